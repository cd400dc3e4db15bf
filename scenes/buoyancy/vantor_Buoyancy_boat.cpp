#include "scenes/buoyancy/vantor_Buoyancy_boat.h"

#include "scenes/common/FollowView.h"
#include "scenes/common/SceneBuilder.h"

#include <climits>

namespace
{
const b2Vec2 kPoleBottom[] = {{0.048039f, -0.491907f}, {0.048039f, 0.491908f}, {-0.0480385f, 0.491908f},
							  {-0.0480385f, -0.491907f}};
const b2Vec2 kSea[] = {{362.61682f, -244.64322f}, {362.61682f, 8.249203f}, {-837.3832f, 8.249203f},
					   {-837.3832f, -244.64322f}};

const b2Vec2 kStern[] = {{1.0135207f, 1.9345655f}, {1.0135207f, 2.470789f}, {0.88676023f, 2.470789f},
						 {0.88676023f, 1.9345655f}};
const b2Vec2 kHull[] = {{15.281832f, 1.9913263f}, {0.110567f, 1.92627f}, {-0.796392f, -0.05357021f},
						{5.31998f, -0.232133f},   {11.7724f, 0.0213815f}, {14.152021f, 0.762375f}};
const b2Vec2 kCabin[] = {{10.60933f, 1.9687698f}, {8.38057f, 3.367011f}, {6.1438303f, 3.367011f},
						 {5.670686f, 1.950999f}};
const b2Vec2 kBallMount[] = {{5.42688f, 2.667344f}, {4.776306f, 2.667344f}, {4.679199f, 1.9525518f},
							 {5.3463745f, 1.9525518f}};

// The boat's fixtures. The hull meets only the sea; the ballast and the trim touch nothing;
// the ball's mount meets the ball and the spray.
const FixtureRow kBoatFixtures[] = {
	{e_polygon, 0.0f, 0.0f, kStern, 4, 0.01f, 0.2f, 0.0f, false, 0x0001, 0x0000},
	{e_polygon, 0.0f, 0.0f, kHull, 6, 0.85f, 0.2f, 0.0f, false, 0x0001, 0xFFFE},
	{e_circle, 0.23143622f, 0.0f, nullptr, 0, 30.0f, 0.2f, 0.0f, false, 0x0001, 0x0000}, // ballast
	{e_polygon, 0.0f, 0.0f, kCabin, 4, 0.01f, 0.2f, 0.0f, false, 0x0001, 0x0000},
	{e_polygon, 0.0f, 0.0f, kBallMount, 4, 0.01f},
};

// The pole's segments touch nothing.
const FixtureRow kPoleTop[] = {
	{e_box, 0.017643452f, 0.553133f, nullptr, 0, 0.01f, 0.2f, 0.0f, false, 0x0001, 0x0000}};
const FixtureRow kPoleMiddle[] = {
	{e_box, 0.031970978f, 0.55313396f, nullptr, 0, 0.01f, 0.2f, 0.0f, false, 0x0001, 0x0000}};
const FixtureRow kPoleBottomFixture[] = {
	{e_polygon, 0.0f, 0.0f, kPoleBottom, 4, 0.01f, 0.2f, 0.0f, false, 0x0001, 0x0000}};
const FixtureRow kBall[] = {{e_circle, 0.5f, 0.0f, nullptr, 0, 0.01f}};
const float kSeaDensity = 2.0f;
// The sea (category 2) spans x = -600 to 600 with its surface at y = 10.
const FixtureRow kSeaFixture[] = {{e_polygon, 0.0f, 0.0f, kSea, 4, kSeaDensity, 0.2f, 0.0f, true, 0x0002}};

const int kBoatBody = 7;

const BodyRow kBodies[] = {
	{b2_staticBody, b2Vec2(1.4513812f, 16.72816f)},
	{b2_dynamicBody, b2Vec2(-6.43084f, 15.682707f), 0.0f, kPoleTop, 1},
	{b2_dynamicBody, b2Vec2(-6.43099f, 14.647635f), 0.0f, kPoleMiddle, 1},
	{b2_dynamicBody, b2Vec2(-6.43099f, 13.6946f), 0.0f, kPoleBottomFixture, 1},
	{b2_staticBody, b2Vec2(248.50948f, 0.0f)},
	{b2_dynamicBody, b2Vec2(-2.2504425f, 14.040004f), 0.0f, kBall, 1}, // sprung ball
	{b2_staticBody, b2Vec2(237.38318f, 1.7507973f), 0.0f, kSeaFixture, 1},
	{b2_dynamicBody, b2Vec2(-7.3804474f, 10.798484f), 0.0f, kBoatFixtures, 5},
};

// A springy three-segment pole on the stern, and a ball on a spring above its mount.
const JointRow kJoints[] = {
	{e_distanceJoint, 7, 3, b2Vec2(-0.008293629f, 2.9029703f), b2Vec2(0.0f, 0.0f), 0.9604416f, 4.0f, 0.5f},
	{e_revoluteJoint, 7, 3, b2Vec2(0.9498f, 2.4375f), b2Vec2(0.000341892f, -0.458617f), 0.0f, 0.0f, 0.0f, true,
	 -0.5235988f, 0.5235988f},
	{e_distanceJoint, 3, 2, b2Vec2(-0.9550929f, 0.9493742f), b2Vec2(0.0f, 0.0f), 0.953035f, 8.0f, 0.5f},
	{e_distanceJoint, 2, 1, b2Vec2(-0.94942665f, 1.0294418f), b2Vec2(0.0f, 0.0f), 0.95062506f, 4.5f, 0.5f},
	{e_revoluteJoint, 2, 1, b2Vec2(7.48634e-05f, 0.517536f), b2Vec2(-7.53403e-05f, -0.517535f), 0.0f, 0.0f, 0.0f,
	 true, -0.6981317f, 0.6981317f},
	{e_revoluteJoint, 3, 2, b2Vec2(0.0f, 0.445905f), b2Vec2(0.0f, -0.507131f), 0.0f, 0.0f, 0.0f, true, -0.5235988f,
	 0.5235988f},
	{e_distanceJoint, 7, 5, b2Vec2(5.1246643f, 3.2374096f), b2Vec2(-0.685638f, 0.00781631f), 0.6806583f, 1.5f, 0.5f},
	{e_revoluteJoint, 7, 5, b2Vec2(5.09277f, 2.58471f), b2Vec2(-0.036438f, -0.656793f), 0.0f, 0.0f, 0.0f, true,
	 -0.607138f, 0.3783507f},
};

const int kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);

// Thrust in the hull's frame: forward along its x axis and a sixteenth of that down. Only a
// boat below this height is in the water.
const float kThrust = 400.0f;
const float kThrustDownShare = 0.0625f;
const float kDriveHeight = 10.1f;

const float kWrapX = 450.0f;
const float kWrapDistance = 900.0f;

// A spray block; each throw puts it where the boat is.
const FixtureRow kSprayBox[] = {{e_box, 0.25f, 0.25f, nullptr, 0, 1.75f}};
const BodyRow kSprayBlock = {b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.0f, kSprayBox, 1};
// Backwards in the hull's frame.
const float kSpraySpeed = 50.0f;
const bool kSpraying = true;

// The key and what it does.
const int32 kKeyDrive = 1;
const KeyBinding kKeys[] = {{'a', kKeyDrive, "drive (hold)"}};

// The sea bed repeats every 300 m; the wrap distance is a multiple of that, so it looks seamless.
const float kSeaBedPeriod = 300.0f;
const float kSeaBedOffsets[] = {-600.0f, -300.0f, 0.0f, 300.0f};
const b2Color kSeaBedColor(0.5f, 0.9f, 0.5f);
}

SceneTunables vantor_Buoyancy_boat::Tunables()
{
	SceneTunables tunables = m_fluidConstants.Tunables(&m_seaDensity, kSeaDensity);
	tunables.push_back(SceneTunable::Float("Thrust", &m_thrust, kThrust, 0.0f, 2000.0f,
										   "Forward push of the motor while a is held and the boat is in the water"));
	tunables.push_back(SceneTunable::Switch("Spray", &m_spraying, kSpraying, "Throw spray blocks out behind the boat"));
	tunables.push_back(SceneTunable::Float("Spray speed", &m_spraySpeed, kSpraySpeed, 0.0f, 150.0f,
										   "How fast the spray leaves the boat backwards"));
	return tunables;
}

SceneSignals vantor_Buoyancy_boat::Signals()
{
	return {
		SceneSignal("Boat speed", [this] { return m_hull->GetLinearVelocity().Length(); }),
		SceneSignal("Thrust", [this] { return m_thrustApplied; }),
	};
}

const char* vantor_Buoyancy_boat::SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
												const std::string& field) const
{
	B2_NOT_USED(body);
	B2_NOT_USED(joint);
	return FluidDensitySetsEveryStep(fixture, field);
}

std::vector<KeyBinding> vantor_Buoyancy_boat::Keys() const
{
	return KeyList(kKeys);
}

vantor_Buoyancy_boat::vantor_Buoyancy_boat()
	: m_hullInSea(false), m_driving(false), m_sprayIndex(0), m_sprayCounter(0), m_seaDensity(kSeaDensity),
	  m_thrust(kThrust), m_spraying(kSpraying), m_spraySpeed(kSpraySpeed), m_thrustApplied(0.0f)
{
	b2Body* bodies[kBodyCount];
	CreateBodies(m_world, kBodies, kBodyCount, bodies);
	CreateJoints(m_world, kJoints, sizeof(kJoints) / sizeof(kJoints[0]), bodies);
	m_hull = bodies[kBoatBody];

	for (int i = 0; i < kSeaBedPointCount; ++i)
	{
		m_seaBed[i].Set(3.0f * i, 3.0f * RandomUnitFloat());
	}

	for (b2Body*& block : m_sprayBlocks)
	{
		block = nullptr;
	}
}

void vantor_Buoyancy_boat::KeyPressed(unsigned char key)
{
	if (BoundKeyBit(key, kKeys) == kKeyDrive)
	{
		m_driving = true;
	}
}

void vantor_Buoyancy_boat::KeyReleased(unsigned char key)
{
	if (BoundKeyBit(key, kKeys) == kKeyDrive)
	{
		m_driving = false;
	}
}

void vantor_Buoyancy_boat::BeginContact(b2Contact* contact)
{
	b2Fixture* floating = m_fluidPairs.BeginContact(contact);

	// The view follows the boat from the moment its hull first touches the sea.
	if (floating != nullptr && floating->GetBody() == m_hull)
	{
		m_hullInSea = true;
	}
}

void vantor_Buoyancy_boat::EndContact(b2Contact* contact)
{
	m_fluidPairs.EndContact(contact);
}

void vantor_Buoyancy_boat::Step(RunSettings* settings)
{
	WriteLine("Press a to drive the boat");

	SetFluidDensity(m_world, m_seaDensity);

	Test::Step(settings);

	m_thrustApplied = 0.0f;
	if (m_hullInSea)
	{
		if (m_driving && m_hull->GetPosition().y < kDriveHeight)
		{
			m_thrustApplied = m_thrust;
			const b2Vec2 thrust(m_thrust, -kThrustDownShare * m_thrust);
			Forces().ApplyForce(m_hull, m_hull->GetWorldVector(thrust), m_hull->GetPosition(), ForceLog::e_drive);
			if (m_spraying)
			{
				Spray();
			}
		}
		else if (m_sprayCounter < INT_MAX)
		{
			++m_sprayCounter;
		}

		FollowInView(settings, m_hull->GetWorldCenter(), m_hull->GetLinearVelocity());

		if (m_hull->GetPosition().x > kWrapX)
		{
			Wrap(settings);
		}
	}

	m_fluidPairs.ApplyForces(nullptr, m_fluidConstants, Forces());

	DrawSeaBed();
}

void vantor_Buoyancy_boat::Spray()
{
	// The first driving frame only arms the spray.
	if (m_sprayCounter < 1)
	{
		++m_sprayCounter;
		return;
	}

	float r = RandomUnitFloat();
	b2Body*& block = m_sprayBlocks[m_sprayIndex];
	if (block == nullptr)
	{
		block = CreateBody(m_world, kSprayBlock);
	}

	block->SetTransform(m_hull->GetPosition(), RandomUnitFloat());
	if (block->GetType() != b2_staticBody)
	{
		// Backwards at the spray speed in the hull's frame, downwards at 20 to 60 m/s.
		block->SetLinearVelocity(m_hull->GetWorldVector(b2Vec2(-m_spraySpeed, -20.0f - 40.0f * r)));
	}

	m_sprayIndex = (m_sprayIndex + 1) % kSprayCapacity;
	m_sprayCounter = 1;
}

void vantor_Buoyancy_boat::Wrap(RunSettings* settings)
{
	// Everything that moves goes together, so no joint is stretched.
	const b2Vec2 shift(kWrapDistance, 0.0f);
	for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body->GetType() == b2_dynamicBody)
		{
			body->SetTransform(body->GetPosition() - shift, body->GetAngle());
		}
	}
	settings->cameraCenter.x -= kWrapDistance;

	// The pointer stays where it is on the screen, so a dragged body keeps being dragged there.
	if (m_grabJoint != nullptr)
	{
		m_grabJoint->SetTarget(m_grabJoint->GetTarget() - shift);
	}
}

void vantor_Buoyancy_boat::DrawSeaBed()
{
	const b2Vec2& first = m_seaBed[0];
	const b2Vec2 closing(first.x + kSeaBedPeriod, first.y);
	for (float d : kSeaBedOffsets)
	{
		const b2Vec2 offset(d, 0.0f);
		for (int i = 0; i + 1 < kSeaBedPointCount; ++i)
		{
			m_draw.DrawSegment(m_seaBed[i] + offset, m_seaBed[i + 1] + offset, kSeaBedColor);
		}
		m_draw.DrawSegment(m_seaBed[kSeaBedPointCount - 1] + offset, closing + offset, kSeaBedColor);
	}
}
