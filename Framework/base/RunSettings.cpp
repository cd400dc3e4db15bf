/*
 * Sets the values a run starts with: 60 steps per simulated second, shapes and joints drawn, warm
 * starting, time of impact and sleeping on, the other switches off.
 */
#include "base/RunSettings.h"

RunSettings::RunSettings()
	: cameraCenter(0.0f, 20.0f),
	  hertz(60.0f),
	  velocityIterations(8),
	  positionIterations(3),
	  showShapes(1),
	  showJoints(1),
	  showBoxes(0),
	  showContactPoints(0),
	  showContactNormals(0),
	  showContactImpulses(0),
	  showFrictionImpulses(0),
	  showCentersOfMass(0),
	  showStatistics(0),
	  showProfile(0),
	  useWarmStarting(1),
	  useTimeOfImpact(1),
	  useSubStepping(0),
	  allowSleeping(1),
	  paused(0),
	  stepPending(0),
	  viewHeld(0)
{
}
