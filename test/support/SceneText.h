// Steps a scene for one frame, as the shell does, and hands back the text lines it wrote.
#ifndef SCENE_TEXT_H
#define SCENE_TEXT_H

#include "base/RunSettings.h"
#include "scene/Test.h"

#include <string>
#include <vector>

inline std::vector<std::string> StepWithLog(::Test& scene, RunSettings& settings)
{
	std::vector<std::string> lines;
	scene.GetDraw().SetTextLog(&lines);
	scene.SetTextLine(30);
	scene.Step(&settings);
	scene.GetDraw().SetTextLog(nullptr);
	return lines;
}

#endif
