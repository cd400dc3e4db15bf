// The control panel's Scene section: the running scene's tunable constants with a Reset
// button, the running world's Inspect and Outline sections, then the scene's keys, followed
// by the shell's keys and the mouse.
#ifndef SCENE_SECTION_H
#define SCENE_SECTION_H

class InspectSection;
class OutlineSection;
class Shell;
class Test;

class SceneSection
{
public:
	// Draws the section, open until the user closes it (and again when something new is
	// selected), into the current ImGui window; the world's sections when given. replaying:
	// a replay plays in the window.
	static void Draw(Shell* shell, InspectSection* inspect = nullptr, OutlineSection* outline = nullptr,
					 bool replaying = false);

private:
	static void DrawTunables(Shell* shell);
	static void DrawKeys(const Test* scene);
};

#endif
