// The control panel's Plot section: the last ten seconds of each plotted signal as a line,
// with its value now, its lowest and its highest; below them the choice of what is plotted
// (the quantities of a dynamic body chosen from a short list, the step time and the running
// scene's own signals) and the export of what is plotted as a CSV file.
#ifndef PLOT_SECTION_H
#define PLOT_SECTION_H

class Shell;

class PlotSection
{
public:
	// The plot lines' colour, which nothing else in the panel has.
	static constexpr float kLineColor[4] = {1.0f, 0.8f, 0.0f, 1.0f};

	static void Draw(Shell* shell);

private:
	static void DrawPlots(Shell* shell);
	static void DrawChoice(Shell* shell);
	static void Export(Shell* shell);
};

#endif
