// The user-adjustable simulation and drawing settings: one record for the whole run.
// The control panel and the keyboard write into it; every frame the shell hands it to
// the running scene's Step, which may move cameraCenter or set paused.
#ifndef RUN_SETTINGS_H
#define RUN_SETTINGS_H

#include <box2d/box2d.h>

struct RunSettings
{
	RunSettings();

	b2Vec2 cameraCenter;
	float hertz;
	int velocityIterations;
	int positionIterations;
	// Switches are plain ints holding 0 or 1, the type the panel's checkboxes write.
	int showShapes;
	int showJoints;
	int showBoxes;
	int showContactPoints;
	int showContactNormals;
	int showContactImpulses;
	int showFrictionImpulses;
	int showCentersOfMass;
	int showStatistics;
	int showProfile;
	int useWarmStarting;
	int useTimeOfImpact;
	int useSubStepping;
	int allowSleeping;
	int paused;
	int stepPending;
	// The user put the view on something chosen: a scene that follows a body leaves the view
	// where it is until Home (or a new scene) gives it back.
	int viewHeld;
};

#endif
