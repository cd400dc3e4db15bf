// A moving surface: the faces of a fixture whose outward normal, in the fixture's body
// frame, lies strictly between the two angles carry what they touch at the speed. A
// positive speed carries things along the outward normal turned clockwise by 90 degrees.
#ifndef SURFACE_SPEED_H
#define SURFACE_SPEED_H

struct SurfaceSpeed
{
	float minNormalAngle; // radians, exclusive
	float maxNormalAngle; // radians, exclusive
	float speed;		  // metres per second
};

#endif
