// Every scene driven for thousands of frames, drawn in a real GL context, with a fixed-seed
// stream of the inputs a user can give: scene and shell keys, mouse grabs and drags, bombs,
// panning and zoom, restarts, scene switches and every draw switch. Run under the sanitizers
// this finds memory and undefined-behaviour faults; in any build it checks that no scene
// lets its world blow up.
#include "base/SettingsField.h"
#include "scene/DebugDraw.h"
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "shell/Shell.h"
#include "support/GlWindow.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace
{
const int kWidth = 640;
const int kHeight = 480;
const int kFramesPerScene = 500;

class Inputs
{
public:
	explicit Inputs(Shell& shell) : m_shell(shell), m_random(20261222) {}

	// Zero or more input events before a frame, as a user's hands would give them.
	void BeforeFrame()
	{
		std::uniform_int_distribution<int> percent(0, 99);
		int roll = percent(m_random);
		if (roll < 20)
		{
			SceneKey();
		}
		else if (roll < 30)
		{
			Mouse();
		}
		else if (roll < 33)
		{
			ShellKey();
		}
		else if (roll < 35)
		{
			DrawSwitch();
		}
		else if (roll < 36)
		{
			Panel();
		}
	}

private:
	int Pick(int low, int high)
	{
		return std::uniform_int_distribution<int>(low, high)(m_random);
	}

	void SceneKey()
	{
		static const std::string keys = "abdefmqswwwwaaaddddbbqWASDPXZ1 ";
		unsigned char key = static_cast<unsigned char>(keys[Pick(0, static_cast<int>(keys.size()) - 1)]);
		if (Pick(0, 2) == 0)
		{
			m_shell.KeyReleased(key);
		}
		else
		{
			m_shell.KeyPressed(key);
		}
	}

	void Mouse()
	{
		int x = Pick(0, kWidth - Shell::kPanelWidth - 1);
		int y = Pick(0, kHeight - 1);
		switch (Pick(0, 6))
		{
		case 0:
			m_shell.MouseButton(kMouseLeft, kMouseDown, x, y, false);
			m_leftDown = true;
			break;
		case 1:
			m_shell.MouseButton(kMouseLeft, kMouseDown, x, y, true);
			m_leftDown = true;
			break;
		case 2:
			if (m_leftDown)
			{
				m_shell.MouseButton(kMouseLeft, kMouseUp, x, y, false);
				m_leftDown = false;
			}
			break;
		case 3:
			m_shell.MouseButton(kMouseRight, Pick(0, 1) == 0 ? kMouseDown : kMouseUp, x, y,
								false);
			break;
		case 4:
			m_shell.WheelTurned(Pick(0, 1) == 0 ? 1 : -1);
			break;
		default:
			m_shell.MouseDragged(x, y);
			break;
		}
	}

	void ShellKey()
	{
		static const char keys[] = {'r', 'p', 'p', 'x', 'z', ' ', '[', ']', 27};
		unsigned char key = static_cast<unsigned char>(keys[Pick(0, static_cast<int>(sizeof(keys)) - 1)]);
		if (key == '[' || key == ']')
		{
			// Switching is exercised; the scene under soak comes back at once.
			m_shell.KeyPressed(key);
			return;
		}
		m_shell.KeyPressed(key);
		m_shell.CancelQuit();
		if (Pick(0, 3) == 0)
		{
			static const int special[] = {kKeyF1, kKeyLeft, kKeyUp, kKeyRight,
										  kKeyDown, kKeyHome};
			m_shell.SpecialKeyPressed(special[Pick(0, 5)]);
		}
	}

	void DrawSwitch()
	{
		static const char* const switches[] = {
			"showShapes", "showJoints", "showBoxes", "showContactPoints", "showContactNormals",
			"showContactImpulses", "showFrictionImpulses", "showCentersOfMass", "showStatistics",
			"showProfile", "useWarmStarting", "useTimeOfImpact", "useSubStepping", "allowSleeping"};
		const SettingsField& field = *SettingsField::Find(switches[Pick(0, 13)]);
		m_shell.SetSetting(field, !(m_shell.GetSettings().*(field.field)));
	}

	void Panel()
	{
		switch (Pick(0, 3))
		{
		case 0:
			m_shell.PressButton(Shell::e_singleStepButton);
			break;
		case 1:
			m_shell.PressButton(Shell::e_restartButton);
			break;
		case 2:
			m_shell.SetHertz(static_cast<float>(Pick(5, 200)));
			break;
		default:
			m_shell.SetSetting(*SettingsField::Find("velocityIterations"), Pick(1, 500));
			m_shell.SetSetting(*SettingsField::Find("positionIterations"), Pick(0, 100));
			break;
		}
	}

	Shell& m_shell;
	std::mt19937 m_random;
	bool m_leftDown = false;
};

bool WorldIsFinite(b2World* world)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		b2Vec2 p = body->GetPosition();
		if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle()))
		{
			return false;
		}
	}
	return true;
}
}

TEST(Soak, EverySceneSurvivesThousandsOfFramesOfUserInput)
{
	OpenGlWindow("soak", kWidth, kHeight);

	Shell* shell = new Shell;
	shell->SetDrawTarget(&TestDrawing());
	shell->Reshape(kWidth, kHeight);
	Inputs inputs(*shell);

	for (int scene = 0; scene < shell->GetSceneCount(); ++scene)
	{
		shell->ChooseScene(scene);
		shell->SwitchToChosenScene();
		shell->SetSetting(*SettingsField::Find("paused"), 0);
		for (int frame = 0; frame < kFramesPerScene; ++frame)
		{
			inputs.BeforeFrame();
			glClear(GL_COLOR_BUFFER_BIT);
			shell->StepScene();
			GlDrawing::DrawAndClear(TestDrawing());
			glutSwapBuffers();
			if (shell->GetChosenIndex() != scene)
			{
				// Switch away for one frame and come back.
				shell->SwitchToChosenScene();
				shell->StepScene();
				GlDrawing::DrawAndClear(TestDrawing());
				shell->ChooseScene(scene);
				shell->SwitchToChosenScene();
			}
			ASSERT_TRUE(WorldIsFinite(shell->GetScene()->GetWorld()))
				<< sceneTable[scene].name << " frame " << frame;
		}
	}
	delete shell;
}
