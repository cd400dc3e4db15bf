// Builds a scene's literal world from its tables: body rows with their fixture rows, joint
// rows between bodies named by their row, boxes and rooms on a ground body, and the
// motor-held launcher the projectile scenes aim with. A scene's own file then holds only its
// tables and its technique.
//
// Rows leave out what the conventions give: bodies awake, allowed to sleep, angle 0, no
// damping; fixtures of density 1, friction 0.2, restitution 0, solid, category 1, mask
// 0xFFFF, group 0.
#ifndef SCENE_BUILDER_H
#define SCENE_BUILDER_H

#include <box2d/box2d.h>

enum ShapeKind
{
	e_box,
	e_polygon,
	e_circle
};

// A box of half-extents (hx, hy), a circle of radius hx, both centred on the body, or a
// polygon of `count` vertices local to the body.
struct FixtureRow
{
	ShapeKind shape;
	float hx = 0.0f;
	float hy = 0.0f;
	const b2Vec2* vertices = nullptr;
	int32 count = 0;
	float density = 1.0f;
	float friction = 0.2f;
	float restitution = 0.0f;
	bool sensor = false;
	uint16 category = 0x0001;
	uint16 mask = 0xFFFF;
	int16 group = 0;
};

// A body and its `fixtureCount` fixtures, made in their order.
struct BodyRow
{
	b2BodyType type;
	b2Vec2 position;
	float angle = 0.0f;
	const FixtureRow* fixtures = nullptr;
	int32 fixtureCount = 0;
	float linearDamping = 0.0f;
	float angularDamping = 0.0f;
};

// A revolute or distance joint between bodies named by their row. A distance joint of
// frequency 0 is a rigid rod of the given length, otherwise a spring of that rest length; a
// revolute joint may limit its angle.
struct JointRow
{
	b2JointType type;
	int bodyA;
	int bodyB;
	b2Vec2 localAnchorA;
	b2Vec2 localAnchorB;
	float length = 0.0f;
	float frequencyHz = 0.0f;
	float dampingRatio = 0.0f;
	bool enableLimit = false;
	float lowerAngle = 0.0f;
	float upperAngle = 0.0f;
};

// A box of half-extents (hx, hy) about a centre in the body's frame.
struct BoxRow
{
	float hx;
	float hy;
	b2Vec2 center;
};

// A closed room of boxes 2 thick: a floor centred at floorY and a ceiling centred at height,
// both reaching across to the walls' centres at x = -halfWidth and halfWidth, and the walls
// standing from y = 0 to height.
struct RoomRow
{
	float halfWidth;
	float height;
	float floorY;
};

b2Fixture* AddFixture(b2Body* body, const FixtureRow& row);

b2Body* CreateBody(b2World* world, const BodyRow& row);
// One body per row, with its fixtures, into bodies (which holds count pointers).
void CreateBodies(b2World* world, const BodyRow* rows, int32 count, b2Body** bodies);

// Springs take their stiffness from the bodies' masses, so joints come after the fixtures.
void CreateJoints(b2World* world, const JointRow* rows, int32 count, b2Body* const* bodies);

void AddBoxes(b2Body* body, const BoxRow* rows, int32 count, float density, float friction);

// The floor, ceiling, left and right wall, in that order; their fixtures into pieces when
// it is not null.
void AddRoom(b2Body* body, const RoomRow& room, float density, float friction, b2Fixture** pieces = nullptr);

// A circle of radius 2 and density 1 at position, hinged there to the ground body. The
// hinge's motor, at speed 0 and a torque of up to 250, holds whatever angle the mouse
// leaves the launcher at.
b2Body* CreateLauncher(b2World* world, b2Body* ground, const b2Vec2& position, float friction);

// Sends a held projectile off from position at the angle with the velocity, under gravity
// and without spin.
void Launch(b2Body* projectile, const b2Vec2& position, float angle, const b2Vec2& velocity);
// The same from the point offset along the launcher's x axis, at speed along that axis.
void Launch(b2Body* projectile, const b2Body* launcher, const b2Vec2& offset, float speed);

#endif
