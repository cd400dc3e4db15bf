// The plotted signals written as a CSV file: a header row of "frame" and the signals' names,
// then a row per frame. The file is written as documents are, whole or not at all.
#ifndef PLOT_EXPORT_H
#define PLOT_EXPORT_H

#include <string>

class PlotStore;

class PlotExport
{
public:
	// "Hovercar_suspension-plot-000512.csv": the scene's plain name and the frame.
	static std::string FileName(const std::string& sceneName, int frame);

	// False, with the failed step and its reason in why, when the file cannot be written.
	static bool Write(const std::string& path, const PlotStore& plots, std::string* why);
};

#endif
