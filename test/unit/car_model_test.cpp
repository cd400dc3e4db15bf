// The top-down car model: ground areas, the tire's grip budget, drag and spin damping,
// steering, the contact rule and the fixture user data's lifetime.
#include "base/Box2DAdaptation.h"
#include "scene/ForceLog.h"
#include "scenes/car/GroundAreaFUDR.h"
#include "scenes/car/MyDestructionListenerR.h"
#include "scenes/car/TopdownCar.h"
#include "scenes/car/TopdownTire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The drive and resistance tests divide impulses and forces by this mass to get expected velocity
// changes, so a tire of another size or density breaks their numbers.
const float kTireMass = 2.5f; // 1 x 2.5 box, density 1
const float kStep = 1.0f / 60.0f;

// A world without gravity whose fixtures' user data is freed with them, and whose tires
// follow the ground areas they touch.
class CarBench : public b2ContactListener
{
public:
	// The constructor body runs once both members exist, so the world gets the address of a
	// finished listener. The world keeps only the pointers, so the bench has to outlive every step
	// and every body destruction.
	CarBench()
		: m_world(b2Vec2(0.0f, 0.0f))
	{
		m_world.SetDestructionListener(&m_listener);
		m_world.SetContactListener(this);
	}

	~CarBench() override
	{
		// Bodies are destroyed by hand because b2World's own destructor does not call the
		// destruction listener, which would leak the fixture user data. It has to happen here:
		// m_listener is declared after m_world and so is destroyed before it.
		b2Body* body = m_world.GetBodyList();
		while (body != nullptr)
		{
			// DestroyBody frees the body, so its successor is read first.
			b2Body* next = body->GetNext();
			m_world.DestroyBody(body);
			body = next;
		}
	}

	void BeginContact(b2Contact* contact) override { TopdownCar::HandleContact(contact, true); }
	void EndContact(b2Contact* contact) override { TopdownCar::HandleContact(contact, false); }

	// A body moved with SetTransform has its contact begins and ends reported inside Step, so
	// tests move a tire, step, and only then read its traction and drag.
	void Step() { m_world.Step(kStep, 8, 3); }

	// A static sensor box carrying a ground area.
	b2Fixture* AddArea(const b2Vec2& center, float halfWidth, float halfHeight, float traction, float drag)
	{
		// A default body definition is static and at the origin, so the offset given to the box is
		// also its place in the world.
		b2BodyDef bd;
		b2Body* body = m_world.CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(halfWidth, halfHeight, center, 0.0f);
		b2FixtureDef fd;
		fd.shape = &box;
		fd.isSensor = true;
		b2Fixture* fixture = body->CreateFixture(&fd);
		// The fixture takes over the area object. The destruction listener deletes it along with
		// the fixture, so callers must not.
		SetFixtureObject(fixture, new GroundAreaFUDR(traction, drag));
		return fixture;
	}

	b2World m_world;
	MyDestructionListenerR m_listener;
};

// The tire's velocity in its own frame: x sideways (right), y forward.
b2Vec2 LocalVelocity(const TopdownTire& tire)
{
	// GetLocalVector only rotates, so the tire's position does not matter here.
	return tire.GetBody()->GetLocalVector(tire.GetBody()->GetLinearVelocity());
}

void SetLocalVelocity(TopdownTire& tire, float sideways, float forward)
{
	tire.GetBody()->SetLinearVelocity(tire.GetBody()->GetWorldVector(b2Vec2(sideways, forward)));
}
}

TEST(CarSurface, TractionIsTheLargestFactorAndDragTheLargestButAtLeastOne)
{
	struct Area
	{
		float traction;
		float drag;
	};
	struct Case
	{
		const char* name;
		std::vector<Area> areas;
		float traction;
		float drag;
	};
	// Traction falls back to 1 only when no area is touched, so ice alone gives 0.2. Drag has a
	// floor of 1 even on areas: for the two slippery areas the largest drag is 0.9, which becomes
	// 1, while traction is the larger of 0.3 and 0.4.
	const Case cases[] = {
		{"bare ground", {}, 1.0f, 1.0f},
		{"water", {{1.0f, 30.0f}}, 1.0f, 30.0f},
		{"water and mud", {{0.5f, 30.0f}, {1.0f, 2.0f}}, 1.0f, 30.0f},
		{"ice alone", {{0.2f, 0.5f}}, 0.2f, 1.0f},
		{"two slippery areas", {{0.3f, 0.1f}, {0.4f, 0.9f}}, 0.4f, 1.0f},
		{"grippy sand", {{1.5f, 4.0f}, {0.5f, 8.0f}}, 1.5f, 8.0f},
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CarBench bench;
		TopdownTire tire(&bench.m_world);
		// The tire is handed raw pointers and areas are removed by address. Holding each area in
		// its own allocation keeps those addresses valid while the vector grows.
		std::vector<std::unique_ptr<GroundAreaFUDR>> areas;
		for (const Area& a : c.areas)
		{
			areas.emplace_back(new GroundAreaFUDR(a.traction, a.drag));
			tire.addSurface(areas.back().get());
			tire.addSurface(areas.back().get()); // a second contact with the same area
		}
		EXPECT_FLOAT_EQ(tire.GetTraction(), c.traction);
		EXPECT_FLOAT_EQ(tire.GetDrag(), c.drag);

		// The first ending contact removes the area; every area gone is bare ground again.
		for (auto& area : areas)
		{
			tire.removeSurface(area.get());
		}
		EXPECT_FLOAT_EQ(tire.GetTraction(), 1.0f);
		EXPECT_FLOAT_EQ(tire.GetDrag(), 1.0f);

		// Removing an area the tire never touched changes nothing.
		GroundAreaFUDR stranger(0.1f, 50.0f);
		tire.removeSurface(&stranger);
		EXPECT_FLOAT_EQ(tire.GetTraction(), 1.0f);
		EXPECT_FLOAT_EQ(tire.GetDrag(), 1.0f);
	}
}

// Water supplies both maxima while it is present. If its entry stayed behind, the result would
// still be 1 and 30 instead of the ice's 0.25 and 2.
TEST(CarSurface, RemovingOneOfTwoAreasLeavesTheOther)
{
	CarBench bench;
	TopdownTire tire(&bench.m_world);
	GroundAreaFUDR water(1.0f, 30.0f);
	GroundAreaFUDR ice(0.25f, 2.0f);
	tire.addSurface(&water);
	tire.addSurface(&ice);
	tire.removeSurface(&water);
	EXPECT_FLOAT_EQ(tire.GetTraction(), 0.25f);
	EXPECT_FLOAT_EQ(tire.GetDrag(), 2.0f);
}

// One call of applyDrive on a lone tire: the velocity change is the impulse over the mass.
TEST(CarTireDrive, ImpulsesStayWithinTheGripBudget)
{
	ForceLog forces;
	struct Case
	{
		const char* name;
		float driveForce;
		float angle;
		float sideways;
		float forward;
		int controls;
		float traction;
		// Expected velocity change in the tire's frame.
		float deltaSideways;
		float deltaForward;
	};
	// Backward pushes use half the drive force: 0.5 x 950 / 60 is an impulse of 7.92, under the
	// budget of 9, so it is not cut and changes the speed by 3.17. The front tire's 3.33 gives
	// 1.33.
	const float brake = -0.5f * 950.0f / 60.0f / kTireMass;
	const float frontBrake = -0.5f * 400.0f / 60.0f / kTireMass;
	const float fullGrip = 9.0f / kTireMass;
	// The pedals choose a target speed: 300 for throttle, -40 for reverse, 0 for both together.
	// Below the target the tire is pushed forward with the whole force, above it backward with
	// half, and at the target not at all. Sideways speed is cancelled as far as its own limit
	// allows: 1 m/s needs 2.5 and vanishes, 10 m/s needs 25 and is cut to 4.5. When drive 9 and
	// grip 4.5 combine to 10.06, both are scaled by 9 / 10.06, to about 8.05 and 4.02.
	const Case cases[] = {
		{"rear throttle from rest: 15.8 cut to 9", 950.0f, 0.0f, 0.0f, 0.0f, THROTTLE, 1.0f, 0.0f, fullGrip},
		{"front throttle from rest: 6.67", 400.0f, 0.0f, 0.0f, 0.0f, THROTTLE, 1.0f, 0.0f, 400.0f / 60.0f / kTireMass},
		{"throttle on a turned tire", 950.0f, 1.5707964f, 0.0f, 0.0f, THROTTLE, 1.0f, 0.0f, fullGrip},
		{"steering bits do not drive", 950.0f, 0.0f, 0.0f, 0.0f, STEER_LEFT | STEER_RIGHT, 1.0f, 0.0f, 0.0f},
		{"throttle with a steering bit", 950.0f, 0.0f, 0.0f, 0.0f, THROTTLE | STEER_LEFT, 1.0f, 0.0f, fullGrip},
		{"no pedal while rolling", 950.0f, 0.0f, 0.0f, 10.0f, 0, 1.0f, 0.0f, 0.0f},
		{"throttle at top speed", 950.0f, 0.0f, 0.0f, 300.0f, THROTTLE, 1.0f, 0.0f, 0.0f},
		{"throttle above top speed slows", 950.0f, 0.0f, 0.0f, 310.0f, THROTTLE, 1.0f, 0.0f, brake},
		{"reverse from rest", 950.0f, 0.0f, 0.0f, 0.0f, REVERSE, 1.0f, 0.0f, brake},
		{"reverse at top reverse speed", 950.0f, 0.0f, 0.0f, -40.0f, REVERSE, 1.0f, 0.0f, 0.0f},
		{"reverse beyond top reverse speed", 950.0f, 0.0f, 0.0f, -50.0f, REVERSE, 1.0f, 0.0f, fullGrip},
		{"both pedals brake forward motion", 950.0f, 0.0f, 0.0f, 20.0f, THROTTLE | REVERSE, 1.0f, 0.0f, brake},
		{"both pedals brake on a front tire", 400.0f, 0.0f, 0.0f, 20.0f, THROTTLE | REVERSE, 1.0f, 0.0f, frontBrake},
		{"both pedals brake backward motion", 950.0f, 0.0f, 0.0f, -20.0f, THROTTLE | REVERSE, 1.0f, 0.0f, fullGrip},
		{"both pedals at standstill", 950.0f, 0.0f, 0.0f, 0.0f, THROTTLE | REVERSE, 1.0f, 0.0f, 0.0f},
		{"half traction halves the impulse", 950.0f, 0.0f, 0.0f, 0.0f, THROTTLE, 0.5f, 0.0f, 0.5f * fullGrip},
		// Sideways: half the budget (4.5) up to forward speed 30, 9 x speed / 60 beyond it.
		{"slow slide cancelled", 950.0f, 0.0f, 1.0f, 0.0f, 0, 1.0f, -1.0f, 0.0f},
		{"fast slide at rest", 950.0f, 0.0f, 10.0f, 0.0f, 0, 1.0f, -4.5f / kTireMass, 0.0f},
		{"slide the other way", 950.0f, 0.0f, -10.0f, 0.0f, 0, 1.0f, 4.5f / kTireMass, 0.0f},
		{"slide at forward speed 30", 950.0f, 0.0f, 10.0f, 30.0f, 0, 1.0f, -4.5f / kTireMass, 0.0f},
		{"slide at forward speed 40", 950.0f, 0.0f, 10.0f, 40.0f, 0, 1.0f, -6.0f / kTireMass, 0.0f},
		{"slide at forward speed 50 within limit", 950.0f, 0.0f, 2.0f, 50.0f, 0, 1.0f, -2.0f, 0.0f},
		{"slide at forward speed 60", 950.0f, 0.0f, 10.0f, 60.0f, 0, 1.0f, -9.0f / kTireMass, 0.0f},
		{"slide at forward speed 100 cut to the budget", 950.0f, 0.0f, 10.0f, 100.0f, 0, 1.0f, -9.0f / kTireMass, 0.0f},
		{"slide while reversing", 950.0f, 0.0f, 10.0f, -50.0f, 0, 1.0f, -4.5f / kTireMass, 0.0f},
		{"slide on a turned tire", 950.0f, 2.0f, 10.0f, 0.0f, 0, 1.0f, -4.5f / kTireMass, 0.0f},
		// Drive 9 forward and grip 4.5 sideways share the budget of 9.
		{"throttle while sliding", 950.0f, 0.0f, 10.0f, 0.0f, THROTTLE, 1.0f,
		 -4.5f * 9.0f / std::sqrt(81.0f + 20.25f) / kTireMass, 9.0f * 9.0f / std::sqrt(81.0f + 20.25f) / kTireMass},
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CarBench bench;
		TopdownTire tire(&bench.m_world);
		// In order: top forward speed, top reverse speed, drive force, and the largest impulse the
		// tire can pass to the ground in one call at traction 1.
		tire.configure(300.0f, -40.0f, c.driveForce, 9.0f);
		GroundAreaFUDR area(c.traction, 1.0f);
		if (c.traction != 1.0f)
		{
			tire.addSurface(&area);
		}
		// The angle is set before the velocity, because SetLocalVelocity converts through the
		// body's current rotation. In the other order the turned cases would start with the wrong
		// sideways and forward speeds.
		tire.GetBody()->SetTransform(b2Vec2(0.0f, 0.0f), c.angle);
		SetLocalVelocity(tire, c.sideways, c.forward);
		ASSERT_NEAR(tire.GetBody()->GetMass(), kTireMass, 1e-5f);

		tire.applyDrive(c.controls, forces);

		// No world step lies between the call and this reading, so the drive must act as an
		// immediate impulse; a force would not show up yet.
		b2Vec2 v = LocalVelocity(tire);
		EXPECT_NEAR(v.x - c.sideways, c.deltaSideways, 1e-4f);
		EXPECT_NEAR(v.y - c.forward, c.deltaForward, 1e-4f);
		// The budget limits the length of the combined impulse, not each component, and it shrinks
		// with traction: at 0.5 it is 4.5.
		EXPECT_LE(tire.GetBody()->GetMass() * (v - b2Vec2(c.sideways, c.forward)).Length(), 9.0f * c.traction + 1e-4f);
		EXPECT_TRUE(tire.GetBody()->IsAwake());
	}
}

// applyResistance then one world step: drag acts as a force over the step, spin damping
// as an immediate impulse.
TEST(CarTireResistance, DragAndSpinDampingFollowTheGround)
{
	ForceLog forces;
	struct Case
	{
		const char* name;
		bool onArea;
		float traction;
		float drag;
		float dragScale; // drag x traction
	};
	// Grip scales the drag as well, so ice with drag 1 and traction 0.5 slows the tire half as
	// much as bare ground.
	const Case cases[] = {
		{"bare ground", false, 1.0f, 1.0f, 1.0f},
		{"water: thirty times the drag", true, 1.0f, 30.0f, 30.0f},
		{"ice: half the grip", true, 0.5f, 1.0f, 0.5f},
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CarBench bench;
		TopdownTire tire(&bench.m_world);
		GroundAreaFUDR area(c.traction, c.drag);
		if (c.onArea)
		{
			tire.addSurface(&area);
		}
		// A slanted heading makes any mix-up between world and tire axes show in the results.
		tire.GetBody()->SetTransform(b2Vec2(0.0f, 0.0f), 0.7f);
		// Rolling forward at 20 while sliding sideways at 3: only the rolling is dragged.
		SetLocalVelocity(tire, 3.0f, 20.0f);
		tire.GetBody()->SetAngularVelocity(5.0f);

		tire.applyResistance(forces);
		// Read before the step. On bare ground a tenth of the spin goes, 5 to 4.5; with traction
		// 0.5 it is a twentieth, 5 to 4.75.
		EXPECT_NEAR(tire.GetBody()->GetAngularVelocity(), 5.0f * (1.0f - 0.1f * c.traction), 1e-4f);

		// The remaining spin is cleared so that the tire keeps its heading during the step.
		// Turning at 4.5 rad/s would swing its frame by 0.075 rad and make about 1.5 of the
		// forward 20 look like sideways speed.
		tire.GetBody()->SetAngularVelocity(0.0f);
		bench.Step();
		b2Vec2 v = LocalVelocity(tire);
		// For water the force is 0.25 x 30 x 20 = 150. On a mass of 2.5 that is 60 m/s², or 1 m/s
		// over one step, so 20 becomes 19.
		EXPECT_NEAR(v.y, 20.0f - 0.25f * c.dragScale * 20.0f / kTireMass * kStep, 1e-4f);
		EXPECT_NEAR(v.x, 3.0f, 1e-4f);
	}
}

TEST(CarTireResistance, NoDragAtStandstill)
{
	ForceLog forces;
	CarBench bench;
	TopdownTire tire(&bench.m_world);
	tire.applyResistance(forces);
	bench.Step();
	// The comparison is exact on purpose: a NaN from dividing by a zero speed would fail it too.
	EXPECT_EQ(tire.GetBody()->GetLinearVelocity().Length(), 0.0f);
	EXPECT_EQ(tire.GetBody()->GetAngularVelocity(), 0.0f);
}

namespace
{
// Steering works by setting a joint's lower and upper limits to the same angle, which forces the
// joint there. Both front joints must agree, so one number describes the steering.
float SteerLimit(const TopdownCar& car)
{
	EXPECT_FLOAT_EQ(car.GetLeftSteer()->GetLowerLimit(), car.GetLeftSteer()->GetUpperLimit());
	EXPECT_FLOAT_EQ(car.GetRightSteer()->GetLowerLimit(), car.GetLeftSteer()->GetLowerLimit());
	EXPECT_FLOAT_EQ(car.GetRightSteer()->GetUpperLimit(), car.GetLeftSteer()->GetUpperLimit());
	return car.GetLeftSteer()->GetLowerLimit();
}

// Holds the controls for a number of frames. Each frame moves the limits at most one turn
// step away from the joint angle it starts from, and never past the lock.
std::vector<float> Steer(CarBench& bench, TopdownCar& car, int controls, int frames)
{
	const float step = 0.09308422f;
	ForceLog forces;
	std::vector<float> limits;
	for (int i = 0; i < frames; ++i)
	{
		// Read before drive, which sets the new limits from this angle. The joint itself moves
		// only in the world step that follows.
		float angleBefore = car.GetLeftSteer()->GetJointAngle();
		car.drive(controls, forces);
		float limit = SteerLimit(car);
		EXPECT_LE(std::fabs(limit - angleBefore), step + 1e-6f) << "frame " << i;
		EXPECT_LE(std::fabs(limit), 0.61086524f + 1e-6f) << "frame " << i;
		// Entry i is the limit set in frame i, before that frame's step has moved the joint to it.
		limits.push_back(limit);
		bench.Step();
	}
	return limits;
}
}

TEST(CarSteering, FrontLimitsStepTowardsTheLockAndBack)
{
	struct Case
	{
		const char* name;
		int controls;
		float lock;
	};
	const Case cases[] = {
		{"left", STEER_LEFT, 0.61086524f},
		{"right", STEER_RIGHT, -0.61086524f},
		{"left while throttling", STEER_LEFT | THROTTLE, 0.61086524f},
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CarBench bench;
		TopdownCar car(&bench.m_world);

		// One step is 5.33 degrees, so 35 degrees take 6.6 of them, seven in whole frames. Entry 5
		// belongs to the sixth frame and can reach at most 6 x 0.0931 = 0.559, still short of the
		// lock. Twenty frames leave room for the joint to lag behind its limits.
		std::vector<float> turning = Steer(bench, car, c.controls, 20);
		// From straight ahead the first step is exactly one turn step.
		EXPECT_FLOAT_EQ(turning.front(), c.lock > 0.0f ? 0.09308422f : -0.09308422f);
		// 35 degrees take seven steps at least, and then the limits stay at the lock.
		EXPECT_LT(std::fabs(turning[5]), 0.61f);
		EXPECT_NEAR(turning.back(), c.lock, 1e-5f);

		// The tires themselves turned against the chassis; the rear ones did not.
		float tireAngle = car.GetTire(TopdownCar::FRONT_LEFT)->GetBody()->GetAngle() - car.GetChassis()->GetAngle();
		EXPECT_NEAR(tireAngle, c.lock, 0.02f);
		EXPECT_NEAR(car.GetTire(TopdownCar::REAR_LEFT)->GetBody()->GetAngle() - car.GetChassis()->GetAngle(), 0.0f, 0.02f);

		// The mask drops the steering bits but keeps the throttle, so the third case also
		// straightens under power. The first limit on the way back is about 0.611 - 0.093 = 0.518.
		std::vector<float> returning = Steer(bench, car, c.controls & THROTTLE, 20);
		EXPECT_GT(std::fabs(returning.front()), 0.5f);
		EXPECT_LT(std::fabs(returning[5]), std::fabs(returning.front()));
		EXPECT_NEAR(returning.back(), 0.0f, 1e-5f);
	}
}

TEST(CarSteering, BothSteeringKeysHoldStraight)
{
	CarBench bench;
	TopdownCar car(&bench.m_world);
	std::vector<float> left = Steer(bench, car, STEER_LEFT, 3);
	// Both keys together aim for straight ahead rather than keeping the current angle. Three
	// frames of left reach about 0.28, and eight frames are enough to undo that.
	std::vector<float> both = Steer(bench, car, STEER_LEFT | STEER_RIGHT, 8);
	EXPECT_GT(left.back(), 0.2f);
	EXPECT_LT(both.front(), left.back());
	EXPECT_NEAR(both.back(), 0.0f, 1e-5f);
}

TEST(CarBuild, TiresSitAtTheirMountsAndTheCarDrivesStraight)
{
	ForceLog forces;
	CarBench bench;
	TopdownCar car(&bench.m_world);
	// The chassis and four tires, with one joint for each tire.
	EXPECT_EQ(bench.m_world.GetBodyCount(), 5);
	EXPECT_EQ(bench.m_world.GetJointCount(), 4);
	EXPECT_FLOAT_EQ(car.GetChassis()->GetAngularDamping(), 5.0f);

	// A second without pedals lets the joints pull the tires into place before their positions are
	// measured.
	for (int i = 0; i < 60; ++i)
	{
		car.drive(0, forces);
		bench.Step();
	}
	// Chassis coordinates in tire index order: first the pair at y 0.75, then the pair at y 8.5.
	// The car drives towards +y, so the second pair is the front one.
	const b2Vec2 mounts[] = {b2Vec2(-3.0f, 0.75f), b2Vec2(3.0f, 0.75f), b2Vec2(-3.0f, 8.5f), b2Vec2(3.0f, 8.5f)};
	for (int i = 0; i < 4; ++i)
	{
		b2Vec2 local = car.GetChassis()->GetLocalPoint(car.GetTire(i)->GetBody()->GetPosition());
		EXPECT_NEAR(local.x, mounts[i].x, 0.05f) << "tire " << i;
		EXPECT_NEAR(local.y, mounts[i].y, 0.05f) << "tire " << i;
	}

	// Two seconds of throttle: fast, forward, straight.
	b2Vec2 start = car.GetChassis()->GetPosition();
	for (int i = 0; i < 120; ++i)
	{
		car.drive(THROTTLE, forces);
		bench.Step();
	}
	b2Vec2 v = car.GetChassis()->GetLinearVelocity();
	EXPECT_GT(v.y, 50.0f);
	EXPECT_NEAR(v.x, 0.0f, 0.5f);
	EXPECT_GT(car.GetChassis()->GetPosition().y - start.y, 50.0f);
	EXPECT_NEAR(car.GetChassis()->GetAngle(), 0.0f, 0.02f);

	// Coasting: drag alone slows the car, it does not stop it at once.
	float rolling = v.y;
	for (int i = 0; i < 60; ++i)
	{
		car.drive(0, forces);
		bench.Step();
	}
	float coasted = car.GetChassis()->GetLinearVelocity().y;
	EXPECT_LT(coasted, rolling);
	EXPECT_GT(coasted, 0.5f * rolling);
}

TEST(CarBuild, ReverseBacksUpSlowly)
{
	ForceLog forces;
	CarBench bench;
	TopdownCar car(&bench.m_world);
	// Five seconds is long enough to get close to the reverse limit. The lower bound allows half a
	// metre per second beyond 40.
	for (int i = 0; i < 300; ++i)
	{
		car.drive(REVERSE, forces);
		bench.Step();
	}
	float speed = car.GetChassis()->GetLinearVelocity().y;
	EXPECT_LT(speed, -30.0f);
	EXPECT_GT(speed, -40.5f);
}

TEST(CarBuild, TurningLeftTurnsTheCarCounterClockwise)
{
	ForceLog forces;
	CarBench bench;
	TopdownCar car(&bench.m_world);
	// The car needs speed first, since turned wheels only change its heading while it rolls.
	for (int i = 0; i < 60; ++i)
	{
		car.drive(THROTTLE, forces);
		bench.Step();
	}
	for (int i = 0; i < 30; ++i)
	{
		car.drive(THROTTLE | STEER_LEFT, forces);
		bench.Step();
	}
	// The car starts out facing +y, so a left turn means a growing angle and a drift towards -x.
	EXPECT_GT(car.GetChassis()->GetAngle(), 0.3f);
	EXPECT_LT(car.GetChassis()->GetPosition().x, -1.0f);
}

TEST(CarContact, TiresFollowTheAreasTheyCross)
{
	CarBench bench;
	TopdownTire tire(&bench.m_world);
	// The water covers y 7 to 13 and the second area 9 to 15. Water has the larger traction and
	// the larger drag, so the second area's values can show only after the water's contact has
	// ended.
	b2Fixture* water = bench.AddArea(b2Vec2(0.0f, 10.0f), 5.0f, 3.0f, 1.0f, 30.0f);
	bench.AddArea(b2Vec2(0.0f, 12.0f), 5.0f, 3.0f, 0.5f, 2.0f);

	tire.GetBody()->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
	bench.Step();
	EXPECT_FLOAT_EQ(tire.GetDrag(), 1.0f);

	tire.GetBody()->SetTransform(b2Vec2(0.0f, 8.0f), 0.0f); // water only
	bench.Step();
	EXPECT_FLOAT_EQ(tire.GetTraction(), 1.0f);
	EXPECT_FLOAT_EQ(tire.GetDrag(), 30.0f);

	tire.GetBody()->SetTransform(b2Vec2(0.0f, 11.0f), 0.0f); // both
	bench.Step();
	EXPECT_FLOAT_EQ(tire.GetTraction(), 1.0f);
	EXPECT_FLOAT_EQ(tire.GetDrag(), 30.0f);

	tire.GetBody()->SetTransform(b2Vec2(0.0f, 14.5f), 0.0f); // the slippery one only
	bench.Step();
	EXPECT_FLOAT_EQ(tire.GetTraction(), 0.5f);
	EXPECT_FLOAT_EQ(tire.GetDrag(), 2.0f);

	tire.GetBody()->SetTransform(b2Vec2(0.0f, 30.0f), 0.0f);
	bench.Step();
	EXPECT_FLOAT_EQ(tire.GetTraction(), 1.0f);
	EXPECT_FLOAT_EQ(tire.GetDrag(), 1.0f);
	// Ending a contact only makes the tire forget the area; the area object still belongs to its
	// fixture.
	EXPECT_NE(FixtureObject<GroundAreaFUDR>(water), nullptr);
}

TEST(CarContact, OtherPairingsChangeNothing)
{
	CarBench bench;
	TopdownTire tire(&bench.m_world);
	TopdownTire other(&bench.m_world);
	// An area without user data, and two areas overlapping each other.
	b2BodyDef bd;
	b2Body* plain = bench.m_world.CreateBody(&bd);
	b2PolygonShape box;
	box.SetAsBox(4.0f, 4.0f);
	b2FixtureDef fd;
	fd.shape = &box;
	fd.isSensor = true;
	plain->CreateFixture(&fd);
	bd.type = b2_dynamicBody;
	b2Body* floating = bench.m_world.CreateBody(&bd);
	// This uses the same sensor definition as the plain box, but on a dynamic body: two static
	// bodies would never make a contact with each other.
	b2Fixture* floatingArea = floating->CreateFixture(&fd);
	SetFixtureObject(floatingArea, new GroundAreaFUDR(0.5f, 30.0f));
	// Moved away before the first step, so no contact near the origin is ever reported for this
	// area.
	floating->SetTransform(b2Vec2(40.0f, 0.0f), 0.0f);
	bench.AddArea(b2Vec2(40.0f, 0.0f), 4.0f, 4.0f, 0.5f, 30.0f);

	for (int i = 0; i < 5; ++i)
	{
		bench.Step();
	}
	// Without any contact the checks below would pass without testing the contact rule.
	EXPECT_GT(bench.m_world.GetContactCount(), 0);
	EXPECT_FLOAT_EQ(tire.GetTraction(), 1.0f);
	EXPECT_FLOAT_EQ(tire.GetDrag(), 1.0f);
	EXPECT_FLOAT_EQ(other.GetDrag(), 1.0f);
}

namespace
{
// User data that reports its own deletion.
class Probe : public FixtureUserDataR
{
public:
	explicit Probe(int* deleted)
		: FixtureUserDataR(KIND_GROUND_AREA), m_deleted(deleted)
	{
	}
	// The base destructor is virtual, so deleting through a FixtureUserDataR pointer is counted
	// here. Counting rather than setting a flag exposes a double delete.
	~Probe() override { ++*m_deleted; }

	int* m_deleted;
};

class JointLog : public b2DestructionListener
{
public:
	// Box2D calls this only for joints that die because one of their bodies is destroyed, not for
	// an explicit DestroyJoint. The logged pointers dangle soon afterwards and may only be
	// compared by address.
	void SayGoodbye(b2Joint* joint) override { m_joints.push_back(joint); }
	void SayGoodbye(b2Fixture* fixture) override { m_fixtures.push_back(fixture); }

	std::vector<b2Joint*> m_joints;
	std::vector<b2Fixture*> m_fixtures;
};
}

TEST(CarUserData, TheListenerDeletesFixtureUserDataAndPassesJointsAndFixturesOn)
{
	// The counter and the log are declared outside the inner scope because the bench's destructor
	// still destroys bodies and reports to them.
	int deleted = 0;
	JointLog log;
	{
		CarBench bench;
		bench.m_listener.ForwardTo(&log);
		b2BodyDef bd;
		b2Body* ground = bench.m_world.CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(1.0f, 1.0f);
		SetFixtureObject(ground->CreateFixture(&box, 0.0f), new Probe(&deleted));
		ground->CreateFixture(&box, 0.0f); // no user data

		TopdownCar* car = new TopdownCar(&bench.m_world);
		// Fetched while the car still exists; later it serves only as an address to look for in
		// the log.
		b2Joint* steer = car->GetLeftSteer();
		delete car;
		// The tires went with their joints; the chassis stays.
		EXPECT_EQ(bench.m_world.GetBodyCount(), 2);
		EXPECT_EQ(bench.m_world.GetJointCount(), 0);
		ASSERT_EQ(log.m_joints.size(), 4u);
		// Joints are reported in the order their tires are destroyed, which puts the left steering
		// joint third.
		EXPECT_EQ(log.m_joints[2], steer);
		EXPECT_EQ(log.m_fixtures.size(), 4u) << "each tire's fixture";

		// This body also carries a fixture without user data, so the listener has to cope with an
		// empty entry as well as delete the probe.
		bench.m_world.DestroyBody(ground);
		EXPECT_EQ(deleted, 1);
	}
	// Checked again after the bench is gone: tearing down the world must not delete the probe a
	// second time.
	EXPECT_EQ(deleted, 1);
}
