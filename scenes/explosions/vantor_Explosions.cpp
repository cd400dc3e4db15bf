/*
 * Builds a walled room of stacks, pendulums, a chain and two mobiles from constant tables, then
 * pushes its bodies with one of three blasts set off by a key. Blast picks the method's row from a
 * table of member functions, and Step uses the same table to draw the overlay after the base's
 * step. Options that outlive the scene come from ExplosionSettings::Shared, while the radius, the
 * power, the particle slots and their snapshots belong to the object. A blast only notes that a
 * pause is wanted; the next Step carries it out before it records trails, advances the world and
 * counts particle touches.
 */
#include "scenes/explosions/vantor_Explosions.h"

#include "document/Box2DLimits.h"
#include "scenes/common/ClosestHitCallback.h"
#include "scenes/common/SceneBuilder.h"

#include <algorithm>
#include <cmath>

namespace
{
const b2Vec2 kChainLink[] = {{0.25021362f, -0.5304661f}, {0.25021362f, 0.53056717f},
							 {-0.24978638f, 0.53056717f}, {-0.24978638f, -0.5304661f}};
const b2Vec2 kShortPendulum[] = {{0.25021362f, -2.1218596f}, {0.25021362f, 2.1222725f},
								 {-0.24978638f, 2.1222725f}, {-0.24978638f, -2.1218596f}};
const b2Vec2 kLongPendulum[] = {{0.25021362f, -8.161001f}, {0.25021362f, 8.162587f},
								{-0.24978638f, 8.162587f}, {-0.24978638f, -8.161001f}};

// Box sizes are half extents: this box is 0.5 wide and 1 high, which is why the stacked bodies in
// kBodies sit exactly 1 apart.
const FixtureRow kStackBox = {e_box, 0.25f, 0.5f};
const FixtureRow kLink = {e_polygon, 0.0f, 0.0f, kChainLink, 4};
const FixtureRow kShortBar = {e_polygon, 0.0f, 0.0f, kShortPendulum, 4};
const FixtureRow kLongBar = {e_polygon, 0.0f, 0.0f, kLongPendulum, 4};
const FixtureRow kWheel = {e_circle, 0.7416508f};
const FixtureRow kMobileBar = {e_box, 0.2f, 0.05f, nullptr, 0, 5.0f};
const FixtureRow kMobileBeam = {e_box, 0.3f, 0.05f, nullptr, 0, 5.0f};
// Group -1: the particles, also group -1, pass through the ball they are fired from.
const FixtureRow kBall = {e_circle, 0.25f, 0.0f, nullptr, 0, 1.0f, 0.5f, 0.25f, false, 0x0001, 0xFFFF, -1};

// Stands the mobiles' bars upright. The turn carries a bar's local -x end to the top, where its
// string is tied.
const float kClockwiseQuarterTurn = -1.5707964f;

// The ground's fixtures: a closed room, two shelves and a slanted strip, and a floor at
// y = 0.5 with an opening down into a small cave.
const b2Vec2 kCeiling[] = {{30.0f, 59.5f}, {30.0f, 60.5f}, {-29.850616f, 60.5f}, {-29.850616f, 59.5f}};
// The inner faces of the walls are at x = -29.43 and x = 29.57, and the ceiling's underside is at
// y = 59.5.
const b2Vec2 kLeftWall[] = {{-29.425308f, 0.07469175f}, {-29.425308f, 59.92531f}, {-30.425308f, 59.92531f},
                            {-30.425308f, 0.074691795f}};
const b2Vec2 kRightWall[] = {{30.574692f, 0.07469f}, {30.574692f, 59.92531f}, {29.574692f, 59.92531f},
                             {29.574692f, 0.074690044f}};
const b2Vec2 kRightShelf[] = {{5.0f, 7.85f}, {5.0f, 8.15f}, {1.5f, 8.15f}, {1.5f, 7.85f}};
const b2Vec2 kSlantedStrip[] = {{1.4032717f, 9.301492f}, {1.3282664f, 9.376497f}, {0.32819515f, 8.376426f},
                                {0.40320033f, 8.30142f}};
// Box2D polygons must be convex, so the floor with its hollow is cut into seven convex pieces that
// share edges. The opening lies between this piece's corner at x = -1.65 and kFloorPiece7's at x =
// -0.10, about 1.55 wide. Moving a shared corner means changing it in each piece that uses it.
const b2Vec2 kFloorPiece1[] = {{-1.6497098f, 0.5f}, {-29.850616f, 0.5f}, {-2.0f, -0.02433384f}};
const b2Vec2 kFloorPiece2[] = {{-1.9660428f, -0.98448336f}, {-2.0f, -0.02433384f}, {-29.850616f, 0.5f}};
const b2Vec2 kFloorPiece3[] = {{-1.4381044f, -1.6187114f}, {-1.9660428f, -0.98448336f}, {-29.850616f, 0.5f},
                               {-29.850616f, -6.5f}};
const b2Vec2 kFloorPiece4[] = {{30.0f, -6.5f}, {1.0025481f, -1.7834102f}, {-1.4381044f, -1.6187114f},
                               {-29.850616f, -6.5f}};
const b2Vec2 kFloorPiece5[] = {{30.0f, -6.5f}, {3.2122302f, -1.7834102f}, {1.0025481f, -1.7834102f}};
const b2Vec2 kFloorPiece6[] = {{30.0f, -6.5f}, {30.0f, 0.5f}, {3.2122302f, -0.56948817f},
                               {3.2122302f, -1.7834102f}};
const b2Vec2 kFloorPiece7[] = {{30.0f, 0.5f}, {-0.100616f, 0.5f}, {-0.376221f, -0.034744084f},
                               {-0.260535f, -0.56948817f}, {3.2122302f, -0.56948817f}};
const b2Vec2 kLeftShelf[] = {{-2.0f, 4.85f}, {-2.0f, 5.15f}, {-6.0f, 5.15f}, {-6.0f, 4.85f}};
// The last number of a row is the vertex count of its array, kept by hand: 3 for a triangle, 5 for
// kFloorPiece7. Change both together.
const FixtureRow kGroundFixtures[] = {
	{e_polygon, 0.0f, 0.0f, kCeiling, 4},
	{e_polygon, 0.0f, 0.0f, kLeftWall, 4},
	{e_polygon, 0.0f, 0.0f, kRightWall, 4},
	{e_polygon, 0.0f, 0.0f, kRightShelf, 4},
	{e_polygon, 0.0f, 0.0f, kSlantedStrip, 4},
	{e_polygon, 0.0f, 0.0f, kFloorPiece1, 3},
	{e_polygon, 0.0f, 0.0f, kFloorPiece2, 3},
	{e_polygon, 0.0f, 0.0f, kFloorPiece3, 4},
	{e_polygon, 0.0f, 0.0f, kFloorPiece4, 4},
	{e_polygon, 0.0f, 0.0f, kFloorPiece5, 3},
	{e_polygon, 0.0f, 0.0f, kFloorPiece6, 4},
	{e_polygon, 0.0f, 0.0f, kFloorPiece7, 5},
	{e_polygon, 0.0f, 0.0f, kLeftShelf, 4},
};

const int32 kGroundFixtureCount = sizeof(kGroundFixtures) / sizeof(kGroundFixtures[0]);

// Joints and the constants below refer to bodies by their row number here. A row inserted in the
// middle shifts all later numbers, so kJoints, kBlastBall and kGround would have to follow.
const BodyRow kBodies[] = {
	{b2_dynamicBody, {20.349089f, 2.02277f}, 0.0f, &kStackBox, 1},        // 0
	{b2_dynamicBody, {20.349089f, 1.02277f}, 0.0f, &kStackBox, 1},        // 1
	{b2_dynamicBody, {12.0f, 15.417498f}, 0.0f, &kLink, 1},               // 2: chain
	{b2_dynamicBody, {12.0f, 16.479858f}, 0.0f, &kLink, 1},               // 3
	{b2_dynamicBody, {12.0f, 17.54222f}, 0.0f, &kLink, 1},                // 4
	{b2_dynamicBody, {12.0f, 18.60458f}, 0.0f, &kLink, 1},                // 5
	{b2_dynamicBody, {7.5f, 17.012875f}, 0.0f, &kShortBar, 1},            // 6: pendulum
	{b2_dynamicBody, {-7.5f, 10.972561f}, 0.0f, &kLongBar, 1},            // 7: pendulum
	{b2_dynamicBody, {-4.408813f, 1.2541134f}, 0.0f, &kWheel, 1},         // 8
	{b2_dynamicBody, {2.1051416f, -1.2386266f}, kClockwiseQuarterTurn, &kMobileBar, 1, 0.25f, 0.25f}, // 9: cave mobile
	{b2_dynamicBody, {2.6051416f, -1.2386266f}, kClockwiseQuarterTurn, &kMobileBar, 1, 0.25f, 0.25f}, // 10
	{b2_dynamicBody, {2.3551416f, -1.2386266f}, kClockwiseQuarterTurn, &kMobileBar, 1, 0.25f, 0.25f}, // 11
	{b2_dynamicBody, {2.3551369f, -0.84055674f}, 0.0f, &kMobileBeam, 1, 0.25f, 0.25f},       // 12
	{b2_dynamicBody, {5.09006f, 7.27693f}, kClockwiseQuarterTurn, &kMobileBar, 1, 0.25f, 0.25f}, // 13: shelf mobile
	{b2_dynamicBody, {4.84006f, 7.27693f}, kClockwiseQuarterTurn, &kMobileBar, 1, 0.25f, 0.25f}, // 14
	{b2_dynamicBody, {4.59006f, 7.27693f}, kClockwiseQuarterTurn, &kMobileBar, 1, 0.25f, 0.25f}, // 15
	{b2_dynamicBody, {4.8400555f, 7.6749997f}, 0.0f, &kMobileBeam, 1, 0.25f, 0.25f},    // 16
	{b2_dynamicBody, {7.5f, 3.02277f}, 0.0f, &kStackBox, 1},              // 17: floor stack
	{b2_dynamicBody, {7.5f, 2.02277f}, 0.0f, &kStackBox, 1},              // 18
	{b2_dynamicBody, {7.5f, 4.02277f}, 0.0f, &kStackBox, 1},              // 19
	{b2_dynamicBody, {7.5f, 1.02277f}, 0.0f, &kStackBox, 1},              // 20
	{b2_dynamicBody, {3.25f, 10.659865f}, 0.0f, &kStackBox, 1},           // 21: right shelf stack
	{b2_dynamicBody, {3.25f, 11.659865f}, 0.0f, &kStackBox, 1},           // 22
	{b2_dynamicBody, {3.25f, 9.659865f}, 0.0f, &kStackBox, 1},            // 23
	{b2_dynamicBody, {3.25f, 8.659865f}, 0.0f, &kStackBox, 1},            // 24
	{b2_dynamicBody, {2.5f, 2.02277f}, 0.0f, &kStackBox, 1},              // 25: floor stack
	{b2_dynamicBody, {2.5f, 4.02277f}, 0.0f, &kStackBox, 1},              // 26
	{b2_dynamicBody, {2.5f, 3.02277f}, 0.0f, &kStackBox, 1},              // 27
	{b2_dynamicBody, {2.5f, 1.02277f}, 0.0f, &kStackBox, 1},              // 28
	{b2_dynamicBody, {-4.0f, 6.6598654f}, 0.0f, &kStackBox, 1},           // 29: left shelf stack
	{b2_dynamicBody, {-4.0f, 8.659865f}, 0.0f, &kStackBox, 1},            // 30
	{b2_dynamicBody, {-4.0f, 7.6598654f}, 0.0f, &kStackBox, 1},           // 31
	{b2_dynamicBody, {-4.0f, 5.6598654f}, 0.0f, &kStackBox, 1},           // 32
	{b2_dynamicBody, {0.0f, 20.0f}, 0.0f, &kBall, 1},                // 33: blast centre
	{b2_staticBody, {0.0f, 0.0f}, 0.0f, kGroundFixtures, kGroundFixtureCount}, // 34: ground
};

const int kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);
const int kBlastBall = 33;
// The ground sits unrotated at the origin, so the joint anchors given on it are world coordinates
// as well.
const int kGround = 34;

// The two anchors of a link are 0.53113 + 0.531231 = 1.062361 apart, the same as the spacing of
// the chain's bodies. Link 3's bottom at 16.479858 - 0.53113 and link 2's top at 15.417498 +
// 0.531231 both come to about 15.9487, so the chain starts with its joints closed.
const b2Vec2 kLinkBottom(0.000213623f, -0.53113f);
const b2Vec2 kLinkTop(0.000213623f, 0.531231f);
// In bar coordinates; after the quarter turn this end points up. Bar 11's end is then at y =
// -1.2386 + 0.1997 = -1.0390, and beam 12 is at -0.8406, which leaves the 0.1984 of kBarString
// between them.
const b2Vec2 kBarEnd(-0.19966698f, 0.0f);
const float kBarString = 0.19841504f;

// Distance joints are rigid rods of the given length.
const JointRow kJoints[] = {
	{e_revoluteJoint, 3, 2, kLinkBottom, kLinkTop},
	{e_revoluteJoint, 4, 3, kLinkBottom, kLinkTop},
	{e_distanceJoint, 5, kGround, {0.0f, 0.51506275f}, {12.0f, 19.684086f}, 0.56624097f}, // chain to ceiling
	{e_distanceJoint, 6, kGround, {0.0f, 2.0602548f}, {7.5f, 19.684086f}, 0.6100457f},
	{e_revoluteJoint, 5, 4, kLinkBottom, kLinkTop},
	{e_distanceJoint, 7, kGround, {0.0f, 7.924057f}, {-7.5f, 19.684086f}, 0.79400444f},
	{e_distanceJoint, kGround, 12, {2.3558028f, -0.5186591f}, {0.0f, 0.0f}, 0.32487065f}, // cave mobile
	{e_distanceJoint, 11, 12, kBarEnd, {0.0f, 0.0f}, kBarString},
	{e_distanceJoint, 10, 12, kBarEnd, {0.25f, 0.0f}, kBarString},
	{e_distanceJoint, 9, 12, kBarEnd, {-0.25f, 0.0f}, kBarString},
	{e_distanceJoint, 13, 16, kBarEnd, {0.25f, 0.0f}, kBarString}, // shelf mobile
	{e_distanceJoint, 14, 16, kBarEnd, {0.0f, 0.0f}, kBarString},
	{e_distanceJoint, 15, 16, kBarEnd, {-0.25f, 0.0f}, kBarString},
	{e_distanceJoint, kGround, 16, {4.84006f, 8.0f}, {0.0f, 0.0f}, 0.32487065f},
};

const float kBlastRadius = 10.0f;
const float kBlastPower = 1000.0f;
// Keeps the inverse square from growing without bound close to the ball. At the default power and
// 32 rays each ray carries 31.25, so the cap takes over within 0.25 m, where 31.25 / 0.0625 = 500.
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
	// Counts from 1, which leaves 0 free of any action. The values are not separate bits (3 equals
	// 1 | 2), so they can be compared but not combined like a mask of held keys.
	e_nextMethod = 1,
	e_blast,
	e_togglePause,
	e_fewerRays,
	e_moreRays
};
// KeyPressed and Keys both read this table, so the keys listed and the keys obeyed stay the same.
const KeyBinding kKeys[] = {
	{'a', e_nextMethod, "next method"},
	{'b', e_blast, "blast"},
	{'s', e_fewerRays, "fewer rays"},
	{'w', e_moreRays, "more rays"},
	{'q', e_togglePause, "pause after blast on/off"},
};

const b2Color kReachColor(1.0f, 1.0f, 0.0f, 0.5f);
const b2Color kRayColor(0.5f, 0.5f, 0.5f, 0.5f);

// What the mouse does in this scene, for the panel's key list.
const MouseAction kMouse[] = {
	{"drag the small ball", "move the blast centre"},
};
}

vantor_Explosions::vantor_Explosions()
{
	// Filled in the order of kBodies, which is what lets the joint rows and kBlastBall find their
	// bodies by number. The bodies must exist before the joints that connect them.
	b2Body* bodies[kBodyCount];
	CreateBodies(m_world, kBodies, kBodyCount, bodies);
	CreateJoints(m_world, kJoints, sizeof(kJoints) / sizeof(kJoints[0]), bodies);

	m_blastCentre = bodies[kBlastBall];
	m_blastRadius = kBlastRadius;
	m_blastPower = kBlastPower;
	// The slots have to start out null: ParticleBlast destroys whatever a slot that is not null
	// points to.
	std::fill(m_particles, m_particles + maxParticles, nullptr);
	m_pausePending = false;
}

void vantor_Explosions::ApplyBlastImpulse(ForceLog& log, b2Body* body, const b2Vec2& centre,
										  const b2Vec2& applyPoint, float power)
{
	b2Vec2 direction = applyPoint - centre;
	// Normalize returns the length the vector had and leaves a unit vector behind. For a vector
	// shorter than b2_epsilon it returns 0 and changes nothing, which the next test catches before
	// the division.
	float distance = direction.Normalize();
	// No direction to push in when the point is at the centre.
	if (distance < b2_epsilon)
	{
		return;
	}
	float invDistance = 1.0f / distance;
	// With a power of 50, a point 2 m away gets 50 / 4 = 12.5; at 0.2 m the formula gives 1250 and
	// the cap makes it 500.
	float magnitude = b2Min(power * invDistance * invDistance, kMaxBlastImpulse);
	log.ApplyImpulse(body, magnitude * direction, applyPoint, ForceLog::e_blast);
}

b2Vec2 vantor_Explosions::RayDirection(int i, int n)
{
	// The casts matter: i / n in integers would be 0 for every ray. Ray 2 of 8 gives 0.25 * 360 =
	// 90 degrees, and sine for x with cosine for y makes that (1, 0), to the right. n must not be
	// 0.
	float angle = (static_cast<float>(i) / static_cast<float>(n)) * 360.0f * kDegreesToRadians;
	return b2Vec2(sinf(angle), cosf(angle));
}

SceneTunables vantor_Explosions::Tunables()
{
	// The method, ray count and pause switch belong to the run, not to this object.
	ExplosionSettings& options = ExplosionSettings::Shared();
	// The fields are edited through these pointers, past the clamping setters, so the limits have
	// to be handed over here. A ray count above maxRays would take ParticleBlast beyond the end of
	// m_particles. The radius and power pointers lead into this object and are good only while it
	// lives.
	return {
		SceneTunable::Float("Blast radius", &m_blastRadius, kBlastRadius, 1.0f, 30.0f,
							"How far from the ball the blast reaches"),
		SceneTunable::Float("Blast power", &m_blastPower, kBlastPower, 0.0f, 5000.0f,
							"Impulse at one metre; it falls with the square of the distance (at most 500)"),
		SceneTunable::Choice("Method", options.MethodField(), ExplosionSettings::defaultMethod,
							 ExplosionSettings::methodNames, ExplosionSettings::e_methodCount,
							 "Proximity, ray-cast or particle blast (key a)"),
		SceneTunable::Int("Rays", options.RayCountField(), ExplosionSettings::defaultRays, ExplosionSettings::minRays,
						  ExplosionSettings::maxRays, "Rays of a ray-cast blast, particles of a particle blast (s/w)"),
		SceneTunable::Switch("Pause after blast", options.PauseAfterBlastField(), ExplosionSettings::defaultPauseAfterBlast,
							 "Pause the simulation right after each blast (key q)"),
	};
}

std::vector<KeyBinding> vantor_Explosions::Keys() const
{
	return KeyList(kKeys);
}

std::vector<MouseAction> vantor_Explosions::MouseActions() const
{
	return MouseActionList(kMouse);
}

void vantor_Explosions::KeyPressed(unsigned char key)
{
	ExplosionSettings& options = ExplosionSettings::Shared();
	switch (BoundKeyBit(key, kKeys))
	{
	case e_nextMethod:
		options.NextMethod();
		break;
	// The blast happens at the key press and not inside the world's step. A particle blast depends
	// on that, as Box2D asserts that the world is not locked when bodies are created or destroyed.
	case e_blast:
		Blast();
		break;
	case e_togglePause:
		options.TogglePauseAfterBlast();
		break;
	// SetRayCount clamps the result, so at the limit the key changes nothing: 8 - 1 = 7 goes back
	// to 8.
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

// Blast and Step index this table with the method's number. A new method needs an enumerator, a
// name in methodNames and a row here, all at the same position.
const vantor_Explosions::BlastMethod vantor_Explosions::methods[ExplosionSettings::e_methodCount] = {
	{&vantor_Explosions::ProximityBlast, &vantor_Explosions::DrawProximity},
	{&vantor_Explosions::RaycastBlast, &vantor_Explosions::DrawRaycast},
	{&vantor_Explosions::ParticleBlast, &vantor_Explosions::DrawParticleTrails},
};

void vantor_Explosions::Blast()
{
	const ExplosionSettings& options = ExplosionSettings::Shared();
	// Signals adds the two tallies, so both start from nothing. Otherwise bodies touched by an
	// earlier particle blast would still count after a ray-cast one.
	m_reachedCount = 0;
	m_touchedByParticles.clear();
	(this->*methods[options.GetMethod()].blast)();
	// Only noted here, since the run settings that hold the pause are handed to Step. With the
	// option off, this also drops a pause still pending.
	m_pausePending = options.GetPauseAfterBlast();
}

void vantor_Explosions::QueryBlastBox(MyQueryCallback& callback)
{
	// The box is a square of twice the radius: from the ball's start at (0, 20) with radius 10 it
	// spans (-10, 10) to (10, 30). Its corners lie beyond the circle and Box2D compares enlarged
	// fixture boxes, so callers must still test the distance.
	b2Vec2 centre = m_blastCentre->GetPosition();
	b2Vec2 reach(m_blastRadius, m_blastRadius);
	b2AABB box;
	box.lowerBound = centre - reach;
	box.upperBound = centre + reach;
	m_world->QueryAABB(&callback, box);
}

// Serves both the proximity blast and its overlay, which therefore agree on who is reached. The
// ball is used without a null test, so callers must have made one.
std::vector<b2Body*> vantor_Explosions::BodiesInReach()
{
	MyQueryCallback callback;
	QueryBlastBox(callback);

	b2Vec2 centre = m_blastCentre->GetPosition();
	std::vector<b2Body*> reached;
	for (b2Body* body : callback.m_bodies)
	{
		if (body == m_blastCentre || body->GetType() != b2_dynamicBody)
		{
			continue;
		}
		// Measured to the centre of mass, and a distance equal to the radius is out. At the start
		// the long pendulum overlaps the query box, but its centre is 11.7 from the ball, so it is
		// dropped; the short pendulum at 8.07 stays.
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

// At the default power each body's share is 1000 * 0.05 = 50 before distance counts. The short
// pendulum, 8.07 m from the ball at the start, gets about 50 / 65.2 = 0.77.
void vantor_Explosions::ProximityBlast()
{
	if (m_blastCentre == nullptr)
	{
		return;
	}
	b2Vec2 centre = m_blastCentre->GetPosition();
	const std::vector<b2Body*> reached = BodiesInReach();
	m_reachedCount = static_cast<int>(reached.size());
	for (b2Body* body : reached)
	{
		// Through the centre of mass: a push without spin.
		ApplyBlastImpulse(Forces(), body, centre, body->GetWorldCenter(), m_blastPower * kProximityShare);
	}
}

// The power is divided among the rays, 1000 / 32 = 31.25 each, so more rays make a finer fan and
// not a stronger blast. A body struck by several rays takes an impulse from each of them.
void vantor_Explosions::RaycastBlast()
{
	if (m_blastCentre == nullptr)
	{
		return;
	}
	b2Vec2 centre = m_blastCentre->GetPosition();
	int n = ExplosionSettings::Shared().GetRayCount();
	// Used only for the tally, where a body counts once however many rays strike it.
	std::vector<const b2Body*> reached;
	for (int i = 0; i < n; ++i)
	{
		// A ball too far out for a float to hold the radius reaches nothing.
		const b2Vec2 end = centre + m_blastRadius * RayDirection(i, n);
		// A fresh callback for each ray, so that a hit cannot carry over to a ray that finds
		// nothing or is not cast.
		ClosestHitCallback callback;
		// Box2D asserts that a ray is longer than zero.
		if (RayHasLength(centre, end))
		{
			m_world->RayCast(&callback, centre, end);
		}
		b2Body* body = callback.m_hitBody;
		// A static first hit uses up the ray: its share of the power is lost and whatever stands
		// behind gets nothing from it.
		if (body != nullptr && body != m_blastCentre && body->GetType() == b2_dynamicBody)
		{
			// At the hit point: a hit off the centre of mass spins the body.
			ApplyBlastImpulse(Forces(), body, centre, callback.m_hitPoint, m_blastPower / n);
			if (std::find(reached.begin(), reached.end(), body) == reached.end())
			{
				reached.push_back(body);
			}
		}
	}
	m_reachedCount = static_cast<int>(reached.size());
}

// Replaces the previous ring with a new one of n particles, one per slot from slot 0; the slots
// from n up stay null. Old particles remain in the world until this runs again, even when another
// method is chosen meanwhile. The blast radius plays no part here.
void vantor_Explosions::ParticleBlast()
{
	// Taken by reference, so that the slot itself is cleared and not a copy of the pointer.
	for (b2Body*& particle : m_particles)
	{
		if (particle != nullptr)
		{
			m_world->DestroyBody(particle);
			particle = nullptr;
		}
	}
	// Snapshots are kept by slot, so old ones would join the new particles' trails to the paths of
	// those just destroyed.
	m_snapshots.clear();

	// Particles made at a ball gone non-finite would trip the library's assertion; the shell
	// has paused such a world.
	if (m_blastCentre == nullptr || !BodyFinite(m_blastCentre))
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
		// At 125 m/s a particle covers about 2 m in a sixtieth of a second, some forty times its
		// radius. As a bullet it gets continuous collision against moving bodies too, instead of
		// skipping through them.
		bd.bullet = true;
		// Heavy damping: the particles spend their push within a short distance.
		bd.linearDamping = 10.0f;
		// Without gravity the ring spreads evenly. A particle that hits nothing flies straight and
		// comes to rest after about speed / damping = 125 / 10 = 12.5 m.
		bd.gravityScale = 0.0f;
		b2Body* particle = m_world->CreateBody(&bd);

		b2CircleShape circle;
		circle.m_radius = kParticleRadius;
		b2FixtureDef fd;
		fd.shape = &circle;
		// 32 particles get a density of 60 / 32 = 1.875 each, 8 particles 7.5 each.
		fd.density = kParticleTotalDensity / n;
		// Box2D mixes friction as the square root of the product, so 0 here makes every contact of
		// a particle frictionless. It takes the larger restitution, so the 0.99 below holds
		// against duller bodies as well.
		fd.friction = 0.0f;
		fd.restitution = 0.99f;
		// Never against each other or the ball.
		fd.filter.groupIndex = -1;
		particle->CreateFixture(&fd);
		// The blast's push is the particles' momentum.
		Forces().SetVelocity(particle, kParticleSpeedShare * m_blastPower * RayDirection(i, n), ForceLog::e_blast);

		m_particles[i] = particle;
	}
}

SceneSignals vantor_Explosions::Signals()
{
	// The function captures this and reads the tallies when it is called, so it must not be used
	// after the scene is gone.
	return {SceneSignal("Bodies reached", [this] {
		return static_cast<float>(m_reachedCount + static_cast<int>(m_touchedByParticles.size()));
	})};
}

void vantor_Explosions::NoteParticleTouches()
{
	for (b2Body* particle : m_particles)
	{
		if (particle == nullptr)
		{
			continue;
		}
		for (const b2ContactEdge* edge = particle->GetContactList(); edge != nullptr; edge = edge->next)
		{
			// The particles never touch one another nor the ball they are fired from.
			const b2Body* other = edge->other;
			// Box2D keeps a contact as soon as two fixtures' enlarged boxes overlap; IsTouching
			// tells whether the shapes really meet. Walls and shelves are static and are not
			// counted.
			if (edge->contact->IsTouching() && other->GetType() == b2_dynamicBody)
			{
				// A set, so a body touched by several particles, or over many steps, counts once.
				m_touchedByParticles.insert(other);
			}
		}
	}
}

void vantor_Explosions::TakeSnapshot()
{
	Snapshot snapshot;
	for (int k = 0; k < maxParticles; ++k)
	{
		// The (0, 0) of an empty slot is never drawn: DrawParticleTrails skips null slots, and
		// slots are filled only by ParticleBlast, which clears the snapshots first.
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
		// Set before the recording test and the base's step, so both already see the pause.
		// Clearing the flag afterwards lets the user resume without being stopped again.
		settings->paused = 1;
		m_pausePending = false;
	}

	// Trails grow while the particles fly, up to a limit; a single step always adds one.
	bool recording = options.GetMethod() == ExplosionSettings::e_particle &&
					 static_cast<int>(m_snapshots.size()) < maxSnapshots && settings->paused == 0;
	// Neither the limit nor the chosen method holds this back, so stepping by hand can make trails
	// longer than maxSnapshots.
	bool singleStep = settings->paused != 0 && settings->stepPending != 0;
	if (recording || singleStep)
	{
		// Taken before the world moves, so the first snapshot after a blast holds the particles at
		// the ball. The position after the step is added only when the trail is drawn.
		TakeSnapshot();
	}

	Test::Step(settings);
	if (options.GetMethod() == ExplosionSettings::e_particle)
	{
		// After the base's step, when the contacts reflect the positions just reached.
		NoteParticleTouches();
	}

	// DrawProximity and DrawRaycast use the ball without testing it and rely on this check.
	if (m_blastCentre != nullptr)
	{
		(this->*methods[options.GetMethod()].draw)();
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
		// Neighbouring vertices are 360 / 32 = 11.25 degrees apart, going clockwise from the top
		// like the rays.
		float t = j * (1.0f / kCircleVertices) * 360.0f * kDegreesToRadians;
		circle[j] = centre + m_blastRadius * b2Vec2(sinf(t), cosf(t));
	}
	m_draw.DrawLoop(circle, kCircleVertices, kRayColor);
}

// Casts the same rays as RaycastBlast on every frame but pushes nothing, so the overlay follows
// the ball as it is dragged.
void vantor_Explosions::DrawRaycast()
{
	b2Vec2 centre = m_blastCentre->GetPosition();
	int n = ExplosionSettings::Shared().GetRayCount();
	for (int i = 0; i < n; ++i)
	{
		b2Vec2 end = centre + m_blastRadius * RayDirection(i, n);
		m_draw.DrawLine(end, kRayColor, centre, kRayColor, 1.0f);

		// Every first hit is shown, static bodies included.
		ClosestHitCallback callback;
		if (RayHasLength(centre, end))
		{
			m_world->RayCast(&callback, centre, end);
		}
		if (callback.m_hitBody != nullptr)
		{
			m_draw.DrawLine(centre, kReachColor, callback.m_hitPoint, kReachColor, 2.0f);
			m_draw.DrawRoundDot(callback.m_hitPoint, kPointSize, kReachColor);
		}
	}
}

void vantor_Explosions::DrawParticleTrails()
{
	if (m_snapshots.empty())
	{
		// Also keeps the division by count below from dividing by zero.
		return;
	}
	// Each trail fades out towards its oldest recorded position and ends at the particle.
	const int count = static_cast<int>(m_snapshots.size());
	const float invCount = 1.0f / count;
	// One entry per snapshot plus one for the present position. The colours are the same for each
	// trail, so they are worked out once, before the loop over the slots.
	m_trailColors.resize(count + 1);
	for (int i = 0; i <= count; ++i)
	{
		// With 4 snapshots the opacities run 0, 0.25, 0.5, 0.75 and 1. The last is set outright,
		// as count * invCount may round to slightly off 1.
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
			// The first index is the moment, oldest first, and the second the particle's slot.
			m_trailPoints[i] = m_snapshots[i][k];
		}
		m_trailPoints[count] = m_particles[k]->GetPosition();
		m_draw.DrawStrip(m_trailPoints.data(), m_trailColors.data(), count + 1);
	}
}
