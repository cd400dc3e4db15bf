// The control panel's Scene section, the running scene's tunable constants with a Reset
// button, then the Forces switch and the forces' scale; and its Keys section, the scene's
// keys and what the mouse does in it, followed by the shell's keys and the mouse.
#ifndef SCENE_SECTION_H
#define SCENE_SECTION_H

class SceneTunable;
class Shell;
class Test;

class SceneSection
{
public:
	// Each draws its section, open until the user closes it, into the current ImGui window.
	// Draw returns whether the section is open.
	static bool Draw(Shell* shell);
	static void DrawKeys(const Test* scene);

private:
	static void DrawTunables(Shell* shell);
	// The shell's own rows, which stay as they are from scene to scene.
	static void DrawForceRows(Shell* shell);
	// One row: the control its kind asks for, its tooltip, and the change told to the shell.
	// Numbers in floatFormat; floatFlags are the ImGui slider's.
	static void DrawRow(Shell* shell, const SceneTunable& tunable, const char* floatFormat, int floatFlags);
};

#endif
