// A scripted session on one scene, driven through the shell's own input and frame path as
// the window glue drives it, for the determinism tests and the benchmark's recording costs:
// the scene chosen in the panel, each of its keys pressed and released, a random bomb, a
// body dragged with the mouse, a bomb aimed with Shift, the wheel, a special key, zooming,
// the view dragged, the window resized, the panel's settings, tunable constants and
// buttons, and at the end ] to the next scene. A longer session repeats all that but the
// scene switch, on the one scene, for as many frames as it is asked to last.
#ifndef SCRIPTED_SESSION_H
#define SCRIPTED_SESSION_H

#include "scene/Test.h"
#include "shell/Shell.h"

#include <box2d/box2d.h>

#include <string>

// The keys each registry scene steers with, by row.
inline const char* SceneKeys(int scene)
{
	static const char* const keys[] = {"abswq", "", "a", "adw", "", "wasd", "adw", "qasmw", "qwdfasm", "qeadw"};
	return keys[scene];
}

class SessionScript
{
public:
	static constexpr int kKeyFrames = 12;

	// frames: the length of a repeated session; 0 for one round with the scene switch.
	explicit SessionScript(int scene, int frames = 0) : m_scene(scene), m_keys(SceneKeys(scene)), m_frames(frames)
	{
		m_afterKeys = 10 + kKeyFrames * static_cast<int>(m_keys.size());
	}

	int FrameCount() const { return m_frames > 0 ? m_frames : m_afterKeys + 130; }
	// The frame whose input fires the random bomb.
	int BombFrame() const { return m_afterKeys + 5; }
	// The frame whose input presses the left button on a body.
	int GrabFrame() const { return m_afterKeys + 10; }
	int PauseFrame() const { return m_afterKeys + 70; }
	int SettingsFrame() const { return m_afterKeys + 55; }
	// The frame whose panel turn moves the scene's first tunable constant.
	int TuneFrame() const { return m_afterKeys + 60; }

	// What the user does before frame's step.
	void Input(int frame, Shell* shell)
	{
		frame = Round(frame);
		int k = frame - 10;
		if (k >= 0 && k < kKeyFrames * static_cast<int>(m_keys.size()))
		{
			unsigned char key = static_cast<unsigned char>(m_keys[k / kKeyFrames]);
			if (k % kKeyFrames == 0)
			{
				shell->KeyPressed(key);
			}
			else if (k % kKeyFrames == kKeyFrames / 2)
			{
				shell->KeyReleased(key);
			}
		}
		int t = frame - m_afterKeys;
		if (t == 5)
		{
			shell->KeyPressed(' ');
			shell->KeyReleased(' ');
		}
		else if (t == 10)
		{
			m_grabbed = FindBodyPixel(*shell, &m_x, &m_y);
			shell->MouseButton(kMouseLeft, kMouseDown, m_x, m_y, false);
		}
		else if (t > 10 && t < 26)
		{
			m_x += 3;
			m_y -= 2;
			shell->MouseDragged(m_x, m_y);
		}
		else if (t == 26)
		{
			shell->MouseButton(kMouseLeft, kMouseUp, m_x, m_y, false);
		}
		else if (t == 30)
		{
			m_x = 200;
			m_y = 120;
			shell->MouseButton(kMouseLeft, kMouseDown, m_x, m_y, true);
		}
		else if (t > 30 && t < 36)
		{
			m_x -= 4;
			m_y += 3;
			shell->MouseDragged(m_x, m_y);
		}
		else if (t == 36)
		{
			shell->MouseButton(kMouseLeft, kMouseUp, m_x, m_y, true);
		}
		else if (t == 40)
		{
			shell->WheelTurned(1);
			shell->SpecialKeyPressed(kKeyLeft);
			shell->KeyPressed('x');
			shell->KeyReleased('x');
		}
		else if (t == 43)
		{
			m_x = 300;
			m_y = 200;
			shell->MouseButton(kMouseRight, kMouseDown, m_x, m_y, false);
		}
		else if (t > 43 && t < 49)
		{
			m_x += 5;
			shell->MouseDragged(m_x, m_y);
		}
		else if (t == 49)
		{
			shell->MouseButton(kMouseRight, kMouseUp, m_x, m_y, false);
		}
		else if (t == 50)
		{
			shell->Reshape(800, 600);
		}
		else if (t == 100 && m_frames == 0)
		{
			shell->KeyPressed(']');
			shell->KeyReleased(']');
		}
	}

	// What the panel does after frame's step, through the shell's calls as the panel makes them.
	void Panel(int frame, Shell* shell)
	{
		bool first = frame == 1;
		frame = Round(frame);
		int t = frame - m_afterKeys;
		if (first)
		{
			shell->ChooseScene(m_scene);
		}
		else if (t == 55)
		{
			shell->SetSetting(*SettingsField::Find("velocityIterations"), 12);
			shell->SetHertz(30.0f);
		}
		else if (t == 60 || t == 62)
		{
			// The Scene section: the first constant moved, then Reset.
			const SceneTunables tunables = shell->GetScene()->Tunables();
			if (!tunables.empty() && t == 60)
			{
				const SceneTunable& first = tunables.front();
				shell->Tune(first.GetName(), first.GetLow() + 0.75f * (first.GetHigh() - first.GetLow()));
			}
			else if (!tunables.empty())
			{
				shell->ResetTunables();
			}
		}
		else if (t == 65)
		{
			shell->SetHertz(60.0f);
			shell->SetSetting(*SettingsField::Find("showContactPoints"), 1);
		}
		else if (t == 70 || t == 75 || t == 82)
		{
			shell->PressButton(Shell::e_pauseButton);
		}
		else if (t == 80)
		{
			shell->PressButton(Shell::e_singleStepButton);
		}
		else if (t == 85)
		{
			shell->PressButton(Shell::e_restartButton);
		}
	}

	// One whole frame, in the window glue's order.
	void Frame(int frame, Shell* shell)
	{
		Input(frame, shell);
		shell->StepScene();
		Panel(frame, shell);
		shell->SwitchToChosenScene();
	}

	// Whether the left press of GrabFrame found a body to grab.
	bool Grabbed() const { return m_grabbed; }

private:
	// The frame within the round a repeated session is at; the round ends before the switch.
	int Round(int frame) const { return m_frames > 0 ? (frame - 1) % (m_afterKeys + 100) + 1 : frame; }

	// A pixel over a dynamic body (not the bomb) in view.
	static bool FindBodyPixel(const Shell& shell, int* x, int* y)
	{
		const Camera& camera = shell.GetCamera();
		b2Vec2 lower, upper;
		camera.Bounds(shell.GetSettings().cameraCenter, &lower, &upper);
		const b2World* world = shell.GetScene()->GetWorld();
		for (const b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			if (body->GetType() != b2_dynamicBody || body == shell.GetScene()->GetBomb())
			{
				continue;
			}
			for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
			{
				b2MassData mass;
				fixture->GetShape()->ComputeMass(&mass, 1.0f);
				b2Vec2 p = body->GetWorldPoint(mass.center);
				int px = static_cast<int>((p.x - lower.x) / (upper.x - lower.x) * camera.m_viewportWidth + 0.5f);
				int py = static_cast<int>(camera.m_viewportHeight -
										  (p.y - lower.y) / (upper.y - lower.y) * camera.m_viewportHeight + 0.5f);
				if (px > 0 && px < camera.m_viewportWidth && py > 0 && py < camera.m_viewportHeight &&
					fixture->TestPoint(shell.PixelToWorld(px, py)))
				{
					*x = px;
					*y = py;
					return true;
				}
			}
		}
		*x = 100;
		*y = 100;
		return false;
	}

	int m_scene;
	std::string m_keys;
	int m_frames;
	int m_afterKeys;
	int m_x = 0;
	int m_y = 0;
	bool m_grabbed = false;
};

#endif
