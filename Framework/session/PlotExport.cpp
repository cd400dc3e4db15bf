/*
 * Builds the name of a plot's CSV file and writes the store's text there, any result but e_written
 * counting as failure.
 */
#include "session/PlotExport.h"

#include "document/AtomicFile.h"
#include "scene/PlotStore.h"
#include "shell/SceneList.h"

#include <cstdio>

std::string PlotExport::FileName(const std::string& sceneName, int frame)
{
	// Any int fits: eleven characters and the terminator.
	char number[16];
	snprintf(number, sizeof(number), "%06d", frame);
	return SceneList::PlainName(sceneName) + "-plot-" + number + ".csv";
}

bool PlotExport::Write(const std::string& path, const PlotStore& plots, std::string* why)
{
	return AtomicFile::Replace(path, plots.ToCsv(), why) == AtomicFile::e_written;
}
