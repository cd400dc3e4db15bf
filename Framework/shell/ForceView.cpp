#include "shell/ForceView.h"

SceneTunables ForceView::Tunables()
{
	return {
		SceneTunable::Switch("Forces", &m_shown, false,
							 "Draw every force and impulse the scene's technique applies in the step, as arrows"),
		SceneTunable::Float("Force scale", &m_scale, ForceDrawing::kDefaultScale, ForceDrawing::kLowestScale,
							ForceDrawing::kHighestScale, "Newtons per metre of arrow: lower draws the arrows longer"),
	};
}
