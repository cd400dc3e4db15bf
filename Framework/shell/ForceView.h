// The shell's own constants of the Scene section, which last from scene to scene: whether the
// running scene's forces are drawn, at how many newtons per metre of arrow, and for how long
// an impulse stays drawn after the step it acted in. The Scene
// section lists them after the scene's, and Tune finds them by name as it does the scene's.
#ifndef FORCE_VIEW_H
#define FORCE_VIEW_H

#include "scene/ForceDrawing.h"
#include "scene/SceneTunable.h"

class ForceView
{
public:
	static constexpr float kLongestImpulseHold = 5.0f;

	// Its constants as the Scene section's rows, which change it.
	SceneTunables Tunables();
	bool IsShown() const { return m_shown; }
	float GetScale() const { return m_scale; }
	float GetImpulseHold() const { return m_impulseHold; }

private:
	bool m_shown = false;
	float m_scale = ForceDrawing::kDefaultScale;
	// Seconds of the world's time.
	float m_impulseHold = 0.0f;
};

#endif
