/*
 * Builds a scene of stacks, hanging bars and mobiles from constant tables, and sets off one of
 * three kinds of blast around a ball on a key press. The constructor makes the bodies before the
 * joints, because joint rows name bodies by index. KeyPressed changes the shared settings or calls
 * Blast, which picks the method; Step then draws the view for that method, using the same reach
 * test or rays as the blast itself. A particle blast also fills m_particles, whose positions Step
 * records in m_snapshots for the trails.
 */
#include "vantor_Explosions.h"

#include "Box2DAdaptation.h"
#include "RayCastClosestCallback.h"

#include <algorithm>
#include <cmath>

namespace
{
enum ShapeKind
{
	e_box,
	e_polygon,
	e_circle
};

// One fixture: a box of half-extents (hx, hy), a polygon of `count` vertices local to the
// body, or a circle of radius hx centred on the body.
struct FixtureRow
{
	// Decides which of the other fields CreateFixture reads: a polygon ignores hx and hy, a box or
	// circle ignores vertices and count.
	ShapeKind shape;
	float hx;
	float hy;
	const b2Vec2* vertices;
	int32 count;
	float density;
	float friction;
	float restitution;
	// Two fixtures sharing a negative group never collide; 0 leaves the decision to the ordinary
	// filter bits.
	int16 group;
};

// One body. Its position in kBodies is also the number by which joints refer to it.
struct BodyRow
{
	b2BodyType type;
	b2Vec2 position;
	float angle;
	float linearDamping;
	float angularDamping;
	// Null for the ground, whose fixtures are listed in kGround.
	const FixtureRow* fixture;
};

enum JointKind
{
	e_revolute,
	e_distance
};

// Bodies by their row in kBodies. Distance joints are rigid rods of the given length.
struct JointRow
{
	JointKind kind;
	// Inserting or reordering rows in kBodies shifts these numbers, so kJoints and kGround have to
	// change with them.
	int bodyA;
	int bodyB;
	// Each anchor is in its own body's frame. The ground sits unrotated at the origin, so its
	// anchors read as world coordinates.
	b2Vec2 localAnchorA;
	b2Vec2 localAnchorB;
	// Read for distance joints only; the revolute rows carry 0.
	float length;
};

// One convex polygon of the ground. Only the first count entries of vertices are used, and the
// array has room for five.
struct GroundRow
{
	int32 count;
	b2Vec2 vertices[5];
};

// Counter-clockwise bars 0.5 wide. This one is about 1.06 tall, which matches the 1.062 spacing of
// the chain bodies.
const b2Vec2 kChainLink[] = {{0.25021362f, -0.5304661f}, {0.25021362f, 0.53056717f},
							 {-0.24978638f, 0.53056717f}, {-0.24978638f, -0.5304661f}};
const b2Vec2 kShortPendulum[] = {{0.25021362f, -2.1218596f}, {0.25021362f, 2.1222725f},
								 {-0.24978638f, 2.1222725f}, {-0.24978638f, -2.1218596f}};
const b2Vec2 kLongPendulum[] = {{0.25021362f, -8.161001f}, {0.25021362f, 8.162587f},
								{-0.24978638f, 8.162587f}, {-0.24978638f, -8.161001f}};

// Half-extents, so the box is 0.5 wide and 1 tall. Stack centres are therefore 1 apart, and the
// lowest floor box, centred at 1.02277, starts about 0.023 above the floor at 0.5.
const FixtureRow kStackBox = {e_box, 0.25f, 0.5f, nullptr, 0, 1.0f, 0.2f, 0.0f, 0};
const FixtureRow kLink = {e_polygon, 0.0f, 0.0f, kChainLink, 4, 1.0f, 0.2f, 0.0f, 0};
const FixtureRow kShortBar = {e_polygon, 0.0f, 0.0f, kShortPendulum, 4, 1.0f, 0.2f, 0.0f, 0};
const FixtureRow kLongBar = {e_polygon, 0.0f, 0.0f, kLongPendulum, 4, 1.0f, 0.2f, 0.0f, 0};
const FixtureRow kWheel = {e_circle, 0.7416508f, 0.0f, nullptr, 0, 1.0f, 0.2f, 0.0f, 0};
const FixtureRow kMobileBar = {e_box, 0.2f, 0.05f, nullptr, 0, 5.0f, 0.2f, 0.0f, 0};
const FixtureRow kMobileBeam = {e_box, 0.3f, 0.05f, nullptr, 0, 5.0f, 0.2f, 0.0f, 0};
// Group -1: the particles, also group -1, pass through the ball they are fired from.
const FixtureRow kBlastBall = {e_circle, 0.25f, 0.0f, nullptr, 0, 1.0f, 0.5f, 0.25f, -1};

// Minus 90 degrees in radians. It turns a bar's local -x end to the top, which is the end kBarEnd
// hangs it by.
const float kClockwiseQuarterTurn = -1.5707964f;

const BodyRow kBodies[] = {
	{b2_dynamicBody, {20.349089f, 2.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},        // 0
	{b2_dynamicBody, {20.349089f, 1.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},        // 1
	{b2_dynamicBody, {12.0f, 15.417498f}, 0.0f, 0.0f, 0.0f, &kLink},               // 2: chain
	{b2_dynamicBody, {12.0f, 16.479858f}, 0.0f, 0.0f, 0.0f, &kLink},               // 3
	{b2_dynamicBody, {12.0f, 17.54222f}, 0.0f, 0.0f, 0.0f, &kLink},                // 4
	{b2_dynamicBody, {12.0f, 18.60458f}, 0.0f, 0.0f, 0.0f, &kLink},                // 5
	{b2_dynamicBody, {7.5f, 17.012875f}, 0.0f, 0.0f, 0.0f, &kShortBar},            // 6: pendulum
	{b2_dynamicBody, {-7.5f, 10.972561f}, 0.0f, 0.0f, 0.0f, &kLongBar},            // 7: pendulum
	{b2_dynamicBody, {-4.408813f, 1.2541134f}, 0.0f, 0.0f, 0.0f, &kWheel},         // 8
	{b2_dynamicBody, {2.1051416f, -1.2386266f}, kClockwiseQuarterTurn, 0.25f, 0.25f, &kMobileBar}, // 9: cave mobile
	{b2_dynamicBody, {2.6051416f, -1.2386266f}, kClockwiseQuarterTurn, 0.25f, 0.25f, &kMobileBar}, // 10
	{b2_dynamicBody, {2.3551416f, -1.2386266f}, kClockwiseQuarterTurn, 0.25f, 0.25f, &kMobileBar}, // 11
	{b2_dynamicBody, {2.3551369f, -0.84055674f}, 0.0f, 0.25f, 0.25f, &kMobileBeam},       // 12
	{b2_dynamicBody, {5.09006f, 7.27693f}, kClockwiseQuarterTurn, 0.25f, 0.25f, &kMobileBar}, // 13: shelf mobile
	{b2_dynamicBody, {4.84006f, 7.27693f}, kClockwiseQuarterTurn, 0.25f, 0.25f, &kMobileBar}, // 14
	{b2_dynamicBody, {4.59006f, 7.27693f}, kClockwiseQuarterTurn, 0.25f, 0.25f, &kMobileBar}, // 15
	{b2_dynamicBody, {4.8400555f, 7.6749997f}, 0.0f, 0.25f, 0.25f, &kMobileBeam},    // 16
	{b2_dynamicBody, {7.5f, 3.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 17: floor stack
	{b2_dynamicBody, {7.5f, 2.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 18
	{b2_dynamicBody, {7.5f, 4.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 19
	{b2_dynamicBody, {7.5f, 1.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 20
	{b2_dynamicBody, {3.25f, 10.659865f}, 0.0f, 0.0f, 0.0f, &kStackBox},           // 21: right shelf stack
	{b2_dynamicBody, {3.25f, 11.659865f}, 0.0f, 0.0f, 0.0f, &kStackBox},           // 22
	{b2_dynamicBody, {3.25f, 9.659865f}, 0.0f, 0.0f, 0.0f, &kStackBox},            // 23
	{b2_dynamicBody, {3.25f, 8.659865f}, 0.0f, 0.0f, 0.0f, &kStackBox},            // 24
	{b2_dynamicBody, {2.5f, 2.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 25: floor stack
	{b2_dynamicBody, {2.5f, 4.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 26
	{b2_dynamicBody, {2.5f, 3.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 27
	{b2_dynamicBody, {2.5f, 1.02277f}, 0.0f, 0.0f, 0.0f, &kStackBox},              // 28
	{b2_dynamicBody, {-4.0f, 6.6598654f}, 0.0f, 0.0f, 0.0f, &kStackBox},           // 29: left shelf stack
	{b2_dynamicBody, {-4.0f, 8.659865f}, 0.0f, 0.0f, 0.0f, &kStackBox},            // 30
	{b2_dynamicBody, {-4.0f, 7.6598654f}, 0.0f, 0.0f, 0.0f, &kStackBox},           // 31
	{b2_dynamicBody, {-4.0f, 5.6598654f}, 0.0f, 0.0f, 0.0f, &kStackBox},           // 32
	{b2_dynamicBody, {0.0f, 20.0f}, 0.0f, 0.0f, 0.0f, &kBlastBall},                // 33: blast centre
	{b2_staticBody, {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, nullptr},                      // 34: ground
};

// Taken from the table, so the constructor's array of body pointers grows with it.
const int kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);
// The constructor knows the ground by its null fixture, but the joints reach it by this index, so
// both must point at the same row.
const int kGround = 34;

// The ground's fixtures: a closed room, two shelves and a slanted strip, and a floor at
// y = 0.5 with an opening down into a small cave.
const GroundRow kGroundPolygons[] = {
	{4, {{30.0f, 59.5f}, {30.0f, 60.5f}, {-29.850616f, 60.5f}, {-29.850616f, 59.5f}}}, // ceiling
	{4, {{-29.425308f, 0.07469175f}, {-29.425308f, 59.92531f}, {-30.425308f, 59.92531f},
		 {-30.425308f, 0.074691795f}}}, // left wall
	{4, {{30.574692f, 0.07469f}, {30.574692f, 59.92531f}, {29.574692f, 59.92531f},
		 {29.574692f, 0.074690044f}}},                                   // right wall
	{4, {{5.0f, 7.85f}, {5.0f, 8.15f}, {1.5f, 8.15f}, {1.5f, 7.85f}}}, // right shelf
	{4, {{1.4032717f, 9.301492f}, {1.3282664f, 9.376497f}, {0.32819515f, 8.376426f},
		 {0.40320033f, 8.30142f}}}, // slanted strip
	{3, {{-1.6497098f, 0.5f}, {-29.850616f, 0.5f}, {-2.0f, -0.02433384f}}},
	{3, {{-1.9660428f, -0.98448336f}, {-2.0f, -0.02433384f}, {-29.850616f, 0.5f}}},
	{4, {{-1.4381044f, -1.6187114f}, {-1.9660428f, -0.98448336f}, {-29.850616f, 0.5f}, {-29.850616f, -6.5f}}},
	{4, {{30.0f, -6.5f}, {1.0025481f, -1.7834102f}, {-1.4381044f, -1.6187114f}, {-29.850616f, -6.5f}}},
	{3, {{30.0f, -6.5f}, {3.2122302f, -1.7834102f}, {1.0025481f, -1.7834102f}}},
	{4, {{30.0f, -6.5f}, {30.0f, 0.5f}, {3.2122302f, -0.56948817f}, {3.2122302f, -1.7834102f}}},
	{5, {{30.0f, 0.5f}, {-0.100616f, 0.5f}, {-0.376221f, -0.034744084f}, {-0.260535f, -0.56948817f},
		 {3.2122302f, -0.56948817f}}},
	{4, {{-2.0f, 4.85f}, {-2.0f, 5.15f}, {-6.0f, 5.15f}, {-6.0f, 4.85f}}}, // left shelf
};

// Neighbouring links meet at these anchors without a gap: body 3 at 16.479858 less 0.53113 gives
// 15.948728, and body 2 at 15.417498 plus 0.531231 gives 15.948729.
const b2Vec2 kLinkBottom(0.000213623f, -0.53113f);
const b2Vec2 kLinkTop(0.000213623f, 0.531231f);
const b2Vec2 kBarEnd(-0.19966698f, 0.0f);
// The gap between a bar's top end and the beam: for body 11, -1.2386266 + 0.19966698 is about
// -1.0390, and the beam at -0.8406 is 0.1984 above it.
const float kBarString = 0.19841504f;

const JointRow kJoints[] = {
	{e_revolute, 3, 2, kLinkBottom, kLinkTop, 0.0f},
	{e_revolute, 4, 3, kLinkBottom, kLinkTop, 0.0f},
	{e_distance, 5, kGround, {0.0f, 0.51506275f}, {12.0f, 19.684086f}, 0.56624097f}, // chain to ceiling
	{e_distance, 6, kGround, {0.0f, 2.0602548f}, {7.5f, 19.684086f}, 0.6100457f},
	{e_revolute, 5, 4, kLinkBottom, kLinkTop, 0.0f},
	{e_distance, 7, kGround, {0.0f, 7.924057f}, {-7.5f, 19.684086f}, 0.79400444f},
	{e_distance, kGround, 12, {2.3558028f, -0.5186591f}, {0.0f, 0.0f}, 0.32487065f}, // cave mobile
	{e_distance, 11, 12, kBarEnd, {0.0f, 0.0f}, kBarString},
	{e_distance, 10, 12, kBarEnd, {0.25f, 0.0f}, kBarString},
	{e_distance, 9, 12, kBarEnd, {-0.25f, 0.0f}, kBarString},
	{e_distance, 13, 16, kBarEnd, {0.25f, 0.0f}, kBarString}, // shelf mobile
	{e_distance, 14, 16, kBarEnd, {0.0f, 0.0f}, kBarString},
	{e_distance, 15, 16, kBarEnd, {-0.25f, 0.0f}, kBarString},
	{e_distance, kGround, 16, {4.84006f, 8.0f}, {0.0f, 0.0f}, 0.32487065f},
};

const float kBlastRadius = 10.0f;
const float kBlastPower = 1000.0f;
// Caps each single impulse, not the sum a body receives, so a body hit by several rays can take
// more in total.
const float kMaxBlastImpulse = 500.0f;
// The share of the blast power a proximity blast hands to each body.
const float kProximityShare = 0.05f;
// Particle speed as a share of the blast power: 125 m/s.
const float kParticleSpeedShare = 0.125f;
const float kParticleRadius = 0.05f;
// Spread over the particles, so a blast carries the same mass whatever their number.
const float kParticleTotalDensity = 60.0f;
const float kDegreesToRadians = 0.017453292f;
const int kCircleVertices = 32;
const float kPointSize = 8.0f;

// What the keys do.
enum KeyAction
{
	// Plain consecutive numbers for a switch, not bits to combine: e_togglePause is 3, the same as
	// the first two ORed together.
	e_nextMethod = 1,
	e_blast,
	e_togglePause,
	e_fewerRays,
	e_moreRays
};
const KeyBinding kKeys[] = {
	{'a', e_nextMethod, "next method"},
	{'b', e_blast, "blast"},
	{'s', e_fewerRays, "fewer rays"},
	{'w', e_moreRays, "more rays"},
	{'q', e_togglePause, "pause after blast on/off"},
};

const b2Color kReachColor(1.0f, 1.0f, 0.0f, 0.5f);
const b2Color kRayColor(0.5f, 0.5f, 0.5f, 0.5f);

void CreateFixture(b2Body* body, const FixtureRow& row)
{
	// Both shapes are declared outside the switch because fd.shape only points at one of them, and
	// it must still exist when CreateFixture clones it.
	b2PolygonShape polygon;
	b2CircleShape circle;
	b2FixtureDef fd;
	switch (row.shape)
	{
	case e_box:
		polygon.SetAsBox(row.hx, row.hy);
		fd.shape = &polygon;
		break;
	case e_polygon:
		polygon.Set(row.vertices, row.count);
		fd.shape = &polygon;
		break;
	case e_circle:
		// The circle's own centre offset stays at its default of zero, which puts it on the body's
		// origin.
		circle.m_radius = row.hx;
		fd.shape = &circle;
		break;
	}
	fd.density = row.density;
	fd.friction = row.friction;
	fd.restitution = row.restitution;
	fd.filter.groupIndex = row.group;
	body->CreateFixture(&fd);
}

// The newest body (the world lists it first) whose first fixture is a small circle.
b2Body* FindBlastBall(b2World* world)
{
	// The ground comes up before the ball and fails the circle test; the ball then matches with
	// radius 0.25. The wheel, at 0.74, is kept out by the size limit.
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		const b2Fixture* fixture = body->GetFixtureList();
		if (fixture != nullptr && fixture->GetType() == b2Shape::e_circle &&
			fixture->GetShape()->m_radius < 0.3f)
		{
			return body;
		}
	}
	return nullptr;
}
}

vantor_Explosions::vantor_Explosions()
{
	m_world->SetGravity(b2Vec2(0.0f, -10.0f));

	// Keeps every body by its row number until the joints below have been made.
	b2Body* bodies[kBodyCount];
	for (int i = 0; i < kBodyCount; ++i)
	{
		const BodyRow& row = kBodies[i];
		b2BodyDef bd;
		bd.type = row.type;
		bd.position = row.position;
		bd.angle = row.angle;
		bd.linearDamping = row.linearDamping;
		bd.angularDamping = row.angularDamping;
		bodies[i] = m_world->CreateBody(&bd);

		if (row.fixture != nullptr)
		{
			CreateFixture(bodies[i], *row.fixture);
		}
		else
		{
			for (const GroundRow& ground : kGroundPolygons)
			{
				b2PolygonShape polygon;
				polygon.Set(ground.vertices, ground.count);
				// The density has no effect here, since a static body has no mass.
				bodies[i]->CreateFixture(&polygon, 1.0f);
			}
		}
	}

	for (const JointRow& row : kJoints)
	{
		if (row.kind == e_revolute)
		{
			// The anchors are already local and the linked bodies all start at angle 0, so the
			// default reference angle of 0 fits.
			b2RevoluteJointDef jd;
			jd.bodyA = bodies[row.bodyA];
			jd.bodyB = bodies[row.bodyB];
			jd.localAnchorA = row.localAnchorA;
			jd.localAnchorB = row.localAnchorB;
			m_world->CreateJoint(&jd);
		}
		else
		{
			b2DistanceJointDef jd;
			jd.bodyA = bodies[row.bodyA];
			jd.bodyB = bodies[row.bodyB];
			jd.localAnchorA = row.localAnchorA;
			jd.localAnchorB = row.localAnchorB;
			// Comes from the table, not from the anchors: the chain's top anchor starts at
			// 19.119643, 0.5644 below the ceiling anchor, against a stored length of 0.5662.
			jd.length = row.length;
			SetDistanceSpring(jd, 0.0f, 0.0f);
			m_world->CreateJoint(&jd);
		}
	}

	// Has to happen before any particle exists. A particle's radius of 0.05 passes the same test,
	// and being newer it would be found first.
	m_blastCentre = FindBlastBall(m_world);
	m_blastRadius = kBlastRadius;
	m_blastPower = kBlastPower;
	// ParticleBlast destroys whatever a non-null slot points to, so every slot has to start out
	// null.
	std::fill(m_particles, m_particles + maxParticles, nullptr);
	m_pausePending = false;
}

// Pushes the body away from centre with an impulse that falls with the square of the distance. A
// push at a point off the centre of mass also turns the body.
void vantor_Explosions::ApplyBlastImpulse(b2Body* body, const b2Vec2& centre, const b2Vec2& applyPoint,
										  float power)
{
	b2Vec2 direction = applyPoint - centre;
	// Normalize returns the old length and scales the vector to length 1. Below b2_epsilon it
	// returns 0 and leaves the vector alone, which the next test catches.
	float distance = direction.Normalize();
	// No direction to push in when the point is at the centre.
	if (distance < b2_epsilon)
	{
		return;
	}
	float invDistance = 1.0f / distance;
	// With a power of 50, a point 2 m away gets 50 / 4 = 12.5. The cap takes over closer than
	// about 0.32 m, where 50 / distance² passes 500.
	float magnitude = b2Min(power * invDistance * invDistance, kMaxBlastImpulse);
	// The last argument wakes a sleeping body; without it a resting stack would ignore the
	// impulse.
	body->ApplyLinearImpulse(magnitude * direction, applyPoint, true);
}

// Direction i of n evenly spread ones, clockwise from straight up: with n = 4, i = 0 gives (0, 1)
// and i = 1 gives (1, 0). n must not be 0.
b2Vec2 vantor_Explosions::RayDirection(int i, int n)
{
	// The casts matter: integer division would give 0 for every i below n and send all rays
	// straight up.
	float angle = (static_cast<float>(i) / static_cast<float>(n)) * 360.0f * kDegreesToRadians;
	return b2Vec2(sinf(angle), cosf(angle));
}

SceneTunables vantor_Explosions::Tunables()
{
	// The method, ray count and pause switch belong to the run, not to this object.
	ExplosionSettings& options = ExplosionSettings::Shared();
	// The first two entries hold addresses of this object's members, so they must not be used
	// after the scene is gone.
	return {
		SceneTunable::Float("Blast radius", &m_blastRadius, kBlastRadius, 1.0f, 30.0f,
							"How far from the ball the blast reaches"),
		SceneTunable::Float("Blast power", &m_blastPower, kBlastPower, 0.0f, 5000.0f,
							"Impulse at one metre; it falls with the square of the distance (at most 500)"),
		SceneTunable::Choice("Method", options.MethodField(), ExplosionSettings::e_proximity,
							 ExplosionSettings::methodNames, ExplosionSettings::e_methodCount,
							 "Proximity, ray-cast or particle blast (key a)"),
		SceneTunable::Int("Rays", options.RayCountField(), ExplosionSettings::defaultRays, ExplosionSettings::minRays,
						  ExplosionSettings::maxRays, "Rays of a ray-cast blast, particles of a particle blast (s/w)"),
		SceneTunable::Switch("Pause after blast", options.PauseAfterBlastField(), false,
							 "Pause the simulation right after each blast (key q)"),
	};
}

std::vector<KeyBinding> vantor_Explosions::Keys() const
{
	return KeyList(kKeys);
}

void vantor_Explosions::KeyPressed(unsigned char key)
{
	ExplosionSettings& options = ExplosionSettings::Shared();
	switch (BoundKeyBit(key, kKeys))
	{
	case e_nextMethod:
		options.NextMethod();
		break;
	case e_blast:
		Blast();
		break;
	case e_togglePause:
		options.TogglePauseAfterBlast();
		break;
	case e_fewerRays:
		options.ChangeRayCount(-1);
		break;
	case e_moreRays:
		options.ChangeRayCount(1);
		break;
	default:
		break;
	}
}

void vantor_Explosions::Blast()
{
	const ExplosionSettings& options = ExplosionSettings::Shared();
	// Any method other than the first two falls to the particle blast; Step chooses its drawing
	// the same way.
	switch (options.GetMethod())
	{
	case ExplosionSettings::e_proximity:
		ProximityBlast();
		break;
	case ExplosionSettings::e_raycast:
		RaycastBlast();
		break;
	default:
		ParticleBlast();
		break;
	}
	// Only noted here; the next Step does the pausing. Being assigned, not just set, it also drops
	// an earlier pending pause when the switch is off.
	m_pausePending = options.GetPauseAfterBlast();
}

// Gathers what lies in the square around the blast circle. It reads m_blastCentre unchecked, so
// callers must have ruled out null.
void vantor_Explosions::QueryBlastBox(MyQueryCallback& callback)
{
	b2Vec2 centre = m_blastCentre->GetPosition();
	b2Vec2 reach(m_blastRadius, m_blastRadius);
	b2AABB box;
	box.lowerBound = centre - reach;
	box.upperBound = centre + reach;
	m_world->QueryAABB(&callback, box);
}

// The bodies a proximity blast pushes, each listed once. It is shared with DrawProximity, so the
// picture and the blast agree.
std::vector<b2Body*> vantor_Explosions::BodiesInReach()
{
	MyQueryCallback callback;
	QueryBlastBox(callback);

	b2Vec2 centre = m_blastCentre->GetPosition();
	std::vector<b2Body*> reached;
	for (b2Body* body : callback.m_bodies)
	{
		// The ball is not pushed by its own blast, and only dynamic bodies respond to an impulse.
		if (body == m_blastCentre || body->GetType() != b2_dynamicBody)
		{
			continue;
		}
		// Trims the square's corners, which reach 14.1 m for a radius of 10. The centre of mass
		// decides, not the outline: seen from the ball's start at (0, 20), the long pendulum is
		// 11.7 m away and is left out, though its top end is nearer than 10.
		if (b2Distance(centre, body->GetWorldCenter()) >= m_blastRadius)
		{
			continue;
		}
		// The query lists a body once per fixture, but each body takes one blast.
		if (std::find(reached.begin(), reached.end(), body) == reached.end())
		{
			reached.push_back(body);
		}
	}
	return reached;
}

void vantor_Explosions::ProximityBlast()
{
	if (m_blastCentre == nullptr)
	{
		return;
	}
	b2Vec2 centre = m_blastCentre->GetPosition();
	// Nothing checks for obstacles, so a body behind a shelf is pushed as hard as one in the open.
	for (b2Body* body : BodiesInReach())
	{
		// Through the centre of mass: a push without spin.
		ApplyBlastImpulse(body, centre, body->GetWorldCenter(), m_blastPower * kProximityShare);
	}
}

void vantor_Explosions::RaycastBlast()
{
	if (m_blastCentre == nullptr)
	{
		return;
	}
	b2Vec2 centre = m_blastCentre->GetPosition();
	int n = ExplosionSettings::Shared().GetRayCount();
	// Each ray carries an equal share of the power, so more rays refine the blast without
	// strengthening it. A near or wide body catches more rays and so takes more.
	for (int i = 0; i < n; ++i)
	{
		RayCastClosestCallback callback;
		// The ray starts inside the ball, and Box2D reports no hit on a circle from within, so the
		// ball does not block its own rays.
		m_world->RayCast(&callback, centre, centre + m_blastRadius * RayDirection(i, n));
		b2Body* body = callback.m_body;
		// Each ray ends at its first hit. A wall or shelf therefore shelters whatever is behind
		// it, unlike in the proximity blast.
		if (body != nullptr && body != m_blastCentre && body->GetType() == b2_dynamicBody)
		{
			// At the hit point: a hit off the centre of mass spins the body.
			ApplyBlastImpulse(body, centre, callback.m_point, m_blastPower / n);
		}
	}
}

// Throws out a ring of small bodies and leaves the pushing to ordinary collisions. The blast
// radius plays no part; launch speed and damping set the reach.
void vantor_Explosions::ParticleBlast()
{
	for (b2Body*& particle : m_particles)
	{
		if (particle != nullptr)
		{
			// The last blast's particles go first, because their slots are about to be reused and
			// the pointers would be lost.
			m_world->DestroyBody(particle);
			particle = nullptr;
		}
	}
	// Snapshots are indexed by particle slot, so old ones would be drawn as trails of the new
	// particles.
	m_snapshots.clear();

	if (m_blastCentre == nullptr)
	{
		return;
	}
	b2Vec2 centre = m_blastCentre->GetPosition();
	int n = ExplosionSettings::Shared().GetRayCount();
	for (int i = 0; i < n; ++i)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position = centre;
		bd.fixedRotation = true;
		// At 125 m/s and 60 steps a second a particle covers close to 2 m a step, enough to jump a
		// box 0.5 m wide. As a bullet it also gets continuous collision against dynamic bodies.
		bd.bullet = true;
		// Heavy damping: the particles spend their push within a short distance.
		bd.linearDamping = 10.0f;
		// Without gravity the particles fly straight. From 125 m/s, damping of 10 stops a free one
		// after about 125 / 10 = 12.5 m.
		bd.gravityScale = 0.0f;
		bd.linearVelocity = kParticleSpeedShare * m_blastPower * RayDirection(i, n);
		b2Body* particle = m_world->CreateBody(&bd);

		b2CircleShape circle;
		circle.m_radius = kParticleRadius;
		b2FixtureDef fd;
		fd.shape = &circle;
		// With 60 particles the density is 1, with 120 it is 0.5; the total mass stays near 0.47
		// kg.
		fd.density = kParticleTotalDensity / n;
		fd.friction = 0.0f;
		fd.restitution = 0.99f;
		// Never against each other or the ball.
		fd.filter.groupIndex = -1;
		particle->CreateFixture(&fd);

		// The index runs up to the ray count, so maxParticles must be no smaller than the largest
		// count the settings allow.
		m_particles[i] = particle;
	}
}

void vantor_Explosions::TakeSnapshot()
{
	Snapshot snapshot;
	for (int k = 0; k < maxParticles; ++k)
	{
		// The zero for an empty slot is filler that keeps index k tied to particle k.
		// DrawParticleTrails skips empty slots, so it is not drawn.
		snapshot[k] = m_particles[k] != nullptr ? m_particles[k]->GetPosition() : b2Vec2(0.0f, 0.0f);
	}
	m_snapshots.push_back(snapshot);
}

void vantor_Explosions::Step(RunSettings* settings)
{
	const ExplosionSettings& options = ExplosionSettings::Shared();
	WriteLine("Press a to change explosion type (current type: %s)", options.GetMethodName());
	WriteLine("Press b to go bang");
	WriteLine("Press s/w to change the number of rays (current number: %d)", options.GetRayCount());
	WriteLine("Press q to toggle pausing after blast (currently: %s)",
			  options.GetPauseAfterBlast() ? "true" : "false");

	// The frame after a blast stands still, with the blast's velocities already given.
	if (m_pausePending)
	{
		// Set before the recording test and Test::Step below, so both already see the paused state
		// in this frame.
		settings->paused = 1;
		m_pausePending = false;
	}

	// Trails grow while the particles fly, up to a limit; a single step always adds one.
	bool recording = options.GetMethod() == ExplosionSettings::e_particle &&
					 static_cast<int>(m_snapshots.size()) < maxSnapshots && settings->paused == 0;
	bool singleStep = settings->paused != 0 && settings->stepPending != 0;
	if (recording || singleStep)
	{
		// Taken before the world moves: the snapshot holds the positions this step starts from,
		// and drawing adds the current ones afterwards.
		TakeSnapshot();
	}

	Test::Step(settings);

	// The blast methods make this check themselves, but the drawing methods do not, so it has to
	// come before them.
	if (m_blastCentre == nullptr)
	{
		return;
	}
	switch (options.GetMethod())
	{
	case ExplosionSettings::e_proximity:
		DrawProximity();
		break;
	case ExplosionSettings::e_raycast:
		DrawRaycast();
		break;
	default:
		DrawParticleTrails();
		break;
	}
}

void vantor_Explosions::DrawProximity()
{
	b2Vec2 centre = m_blastCentre->GetPosition();
	for (b2Body* body : BodiesInReach())
	{
		b2Vec2 target = body->GetWorldCenter();
		m_draw.DrawLine(centre, kReachColor, target, kReachColor);
		m_draw.DrawRoundDot(target, kPointSize, kReachColor);
	}

	b2Vec2 circle[kCircleVertices];
	for (int j = 0; j < kCircleVertices; ++j)
	{
		// Steps of 11.25 degrees, clockwise from the top: j = 8 gives 90 degrees, the rightmost
		// point.
		float t = j * (1.0f / kCircleVertices) * 360.0f * kDegreesToRadians;
		circle[j] = centre + m_blastRadius * b2Vec2(sinf(t), cosf(t));
	}
	m_draw.DrawLoop(circle, kCircleVertices, kRayColor);
}

void vantor_Explosions::DrawRaycast()
{
	b2Vec2 centre = m_blastCentre->GetPosition();
	int n = ExplosionSettings::Shared().GetRayCount();
	for (int i = 0; i < n; ++i)
	{
		b2Vec2 end = centre + m_blastRadius * RayDirection(i, n);
		m_draw.DrawLine(end, kRayColor, centre, kRayColor, 1.0f);

		// Every first hit is shown, static bodies included.
		RayCastClosestCallback callback;
		// The same ray RaycastBlast would cast, so the dots show where a blast would strike now.
		m_world->RayCast(&callback, centre, end);
		if (callback.m_body != nullptr)
		{
			m_draw.DrawLine(centre, kReachColor, callback.m_point, kReachColor, 2.0f);
			m_draw.DrawRoundDot(callback.m_point, kPointSize, kReachColor);
		}
	}
}

void vantor_Explosions::DrawParticleTrails()
{
	if (m_snapshots.empty())
	{
		return;
	}
	// Each trail fades out towards its oldest recorded position and ends at the particle.
	const int count = static_cast<int>(m_snapshots.size());
	// The early return above guarantees a count of at least 1.
	const float invCount = 1.0f / count;
	m_trailColors.resize(count + 1);
	for (int i = 0; i <= count; ++i)
	{
		// With four snapshots the alphas run 0, 0.25, 0.5, 0.75 and 1. The colours depend only on
		// age, so one array serves all particles.
		m_trailColors[i] = b2Color(1.0f, 1.0f, 0.0f, i == count ? 1.0f : i * invCount);
	}
	m_trailPoints.resize(count + 1);
	for (int k = 0; k < maxParticles; ++k)
	{
		if (m_particles[k] == nullptr)
		{
			continue;
		}
		for (int i = 0; i < count; ++i)
		{
			m_trailPoints[i] = m_snapshots[i][k];
		}
		// The extra last point joins the trail to where the particle is after this frame's step.
		m_trailPoints[count] = m_particles[k]->GetPosition();
		m_draw.DrawStrip(m_trailPoints.data(), m_trailColors.data(), count + 1);
	}
}
