/*
 * Offers the view's three members as named rows built on their addresses, so a change to a row
 * shows in the getters at once; the object must outlive the rows it hands out.
 */
#include "shell/ForceView.h"

SceneTunables ForceView::Tunables()
{
	return {
		SceneTunable::Switch("Forces", &m_shown, false,
							 "Draw every force and impulse the scene's technique applies in the step, as arrows"),
		SceneTunable::Float("Force scale", &m_scale, ForceDrawing::kDefaultScale, ForceDrawing::kLowestScale,
							ForceDrawing::kHighestScale, "Newtons per metre of arrow: lower draws the arrows longer"),
		SceneTunable::Float("Impulse hold", &m_impulseHold, 0.0f, 0.0f, kLongestImpulseHold,
							"Seconds of the world's time an impulse stays drawn after the step it acted in, so that "
							"a blast can be seen: 0 draws it in its own step alone"),
	};
}
