// A view that follows a moving body: each frame the camera centre eases a tenth of the way
// towards the point the body will reach a quarter of a second ahead, so the view leads the
// body a little and never jumps. A view the user holds (RunSettings::viewHeld) stays.
#ifndef FOLLOW_VIEW_H
#define FOLLOW_VIEW_H

#include <box2d/box2d.h>

struct RunSettings;

void FollowInView(RunSettings* settings, const b2Vec2& position, const b2Vec2& velocity);

#endif
