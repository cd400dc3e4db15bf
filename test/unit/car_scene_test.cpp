// The top-down car race: the shipped track, the keys, the speed line, water and walls, and
// what happens without a track document.
#include "base/Box2DAdaptation.h"
#include "document/DocumentSource.h"
#include "document/Tavrel.h"
#include "scenes/car/GroundAreaFUDR.h"
#include "scenes/car/TopdownCar.h"
#include "scenes/car/vantor_TopdownCarRaceTrack.h"

#include "support/SceneText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The speed the scene reports on its text line, or -1 without one.
float ReportedSpeed(const std::vector<std::string>& lines)
{
	for (const std::string& line : lines)
	{
		float speed = 0.0f;
		// The literal prefix has to match before a number is read, so help and notice lines give a
		// count other than 1 and are skipped.
		if (std::sscanf(line.c_str(), "Speed: %f", &speed) == 1)
		{
			return speed;
		}
	}
	return -1.0f;
}

// The caller's settings go into each step, so what the scene writes there, such as the camera
// centre, carries over from one frame to the next.
void StepFrames(Test& scene, RunSettings& settings, int frames)
{
	for (int i = 0; i < frames; ++i)
	{
		scene.Step(&settings);
	}
}

std::vector<b2FrictionJoint*> FrictionJoints(b2World* world)
{
	// Box2D puts new joints at the head of its list, so the front of the result is the joint
	// created last, not the first one in the document.
	std::vector<b2FrictionJoint*> joints;
	for (b2Joint* j = world->GetJointList(); j != nullptr; j = j->GetNext())
	{
		if (j->GetType() == e_frictionJoint)
		{
			joints.push_back(static_cast<b2FrictionJoint*>(j));
		}
	}
	return joints;
}

std::vector<b2Fixture*> GroundAreas(b2World* world)
{
	std::vector<b2Fixture*> areas;
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
		{
			FixtureUserDataR* data = FixtureObject<FixtureUserDataR>(f);
			// Fixtures without user data give null here, so the null test must come before the
			// kind is read.
			if (data != nullptr && data->GetKind() == KIND_GROUND_AREA)
			{
				areas.push_back(f);
			}
		}
	}
	return areas;
}

// Runs the body of a test inside an empty temporary folder, then returns and removes it.
class TemporaryDirectory
{
public:
	TemporaryDirectory() : m_previous(std::filesystem::current_path().string())
	{
		EXPECT_EQ(chdir(m_folder.Path().c_str()), 0);
	}

	~TemporaryDirectory() { EXPECT_EQ(chdir(m_previous.c_str()), 0); }

	void Write(const std::string& text) { m_folder.Write("racetrack.json", text); }

private:
	TempFolder m_folder;
	std::string m_previous;
};

// A small document: a static ground, the given number of barrels, and one water area.
std::string SmallTrack(int barrelCount, bool waterIsSensor)
{
	b2World world(b2Vec2(0.0f, -10.0f));
	world.SetWarmStarting(false);
	world.SetContinuousPhysics(false);
	Tavrel tavrel(false);
	b2BodyDef bd;
	b2Body* ground = world.CreateBody(&bd);
	b2PolygonShape pond;
	pond.SetAsBox(5.0f, 5.0f, b2Vec2(0.0f, 40.0f), 0.0f);
	b2FixtureDef fd;
	fd.shape = &pond;
	fd.isSensor = waterIsSensor;
	tavrel.names().nameFixture(ground->CreateFixture(&fd), "water");
	for (int i = 0; i < barrelCount; ++i)
	{
		bd.type = b2_dynamicBody;
		bd.position.Set(20.0f + 4.0f * i, 0.0f);
		b2Body* barrel = world.CreateBody(&bd);
		b2CircleShape drum;
		drum.m_radius = 1.0f;
		barrel->CreateFixture(&drum, 1.0f);
		tavrel.names().nameBody(barrel, "barrel");
	}
	return tavrel.saveToString(&world);
}

// The chassis and four tires.
const int kCarBodies = 5;
}

TEST(CarRaceScene, ShippedTrackGivesBarrelsFrictionAndWaterDrag)
{
	vantor_TopdownCarRaceTrack scene;
	b2World* world = scene.GetWorld();
	EXPECT_EQ(world->GetGravity().x, 0.0f);
	EXPECT_EQ(world->GetGravity().y, 0.0f);

	std::vector<b2FrictionJoint*> joints = FrictionJoints(world);
	EXPECT_GE(joints.size(), 6u);
	for (b2FrictionJoint* joint : joints)
	{
		b2Body* ground = joint->GetBodyA();
		EXPECT_EQ(ground->GetType(), b2_staticBody);
		EXPECT_EQ(ground->GetFixtureList(), nullptr);
		// Shown for what it is, and counted as the world's.
		EXPECT_EQ(scene.GetNames()->bodyName(ground), "track ground");
		EXPECT_FALSE(scene.IsScaffolding(ground));
		EXPECT_EQ(ground->GetPosition().Length(), 0.0f);
		EXPECT_EQ(joint->GetBodyB()->GetType(), b2_dynamicBody);
		EXPECT_FLOAT_EQ(joint->GetMaxForce(), 400.0f);
		EXPECT_FLOAT_EQ(joint->GetMaxTorque(), 400.0f);
		EXPECT_TRUE(joint->GetCollideConnected());
		EXPECT_EQ(joint->GetLocalAnchorB().Length(), 0.0f);
	}

	std::vector<b2Fixture*> water = GroundAreas(world);
	EXPECT_GE(water.size(), 2u);
	for (b2Fixture* fixture : water)
	{
		EXPECT_TRUE(fixture->IsSensor());
		GroundAreaFUDR* area = FixtureObject<GroundAreaFUDR>(fixture);
		EXPECT_FLOAT_EQ(area->m_tractionFactor, 1.0f);
		EXPECT_FLOAT_EQ(area->m_dragFactor, 30.0f);
	}

	// The car sits at the origin facing +y, clear of everything.
	const TopdownCar* car = scene.GetCar();
	RunSettings settings;
	StepFrames(scene, settings, 30);
	EXPECT_NEAR(car->GetChassis()->GetPosition().Length(), 0.0f, 1e-3f);
	EXPECT_NEAR(car->GetChassis()->GetAngle(), 0.0f, 1e-3f);
}

TEST(CarRaceScene, BarrelsPushedAsideSlideToRest)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	std::vector<b2FrictionJoint*> joints = FrictionJoints(scene.GetWorld());
	ASSERT_FALSE(joints.empty());
	b2Body* barrel = joints.front()->GetBodyB();
	barrel->SetLinearVelocity(b2Vec2(15.0f, 0.0f));
	barrel->SetAngularVelocity(3.0f);
	StepFrames(scene, settings, 6);
	// At most 400 of friction force: the barrel slides on for a while.
	float deceleration = (15.0f - barrel->GetLinearVelocity().Length()) / (6.0f / 60.0f);
	// Six frames are 0.1 s, in which a capped force of 400 takes 40 / mass off the speed. The
	// barrel must still be sliding at the end for this rate to hold, which needs a mass above 40 /
	// 15, about 2.7.
	EXPECT_NEAR(deceleration, 400.0f / barrel->GetMass(), 0.1f * 400.0f / barrel->GetMass());
	StepFrames(scene, settings, 120);
	EXPECT_LT(barrel->GetLinearVelocity().Length(), 1e-3f);
	EXPECT_LT(std::abs(barrel->GetAngularVelocity()), 1e-3f);
}

TEST(CarRaceScene, HoldingWTheSpeedLineGrowsAndTheViewFollows)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	std::vector<std::string> lines = StepWithLog(scene, settings);
	// With its track the scene says nothing of one missing.
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(lines[0], "Press w/a/s/d to control the car");
	EXPECT_EQ(lines.back(), "Speed: 0.00");

	scene.KeyPressed('w');
	float previous = 0.0f;
	for (int i = 0; i < 20; ++i)
	{
		// Taken before the step, because the step moves the camera and the expected value is built
		// from the old centre.
		b2Vec2 centre = settings.cameraCenter;
		lines = StepWithLog(scene, settings);
		float speed = ReportedSpeed(lines);
		EXPECT_GT(speed, previous) << "frame " << i;
		previous = speed;

		const b2Body* chassis = scene.GetCar()->GetChassis();
		b2Vec2 ahead = chassis->GetPosition() + 0.25f * chassis->GetLinearVelocity();
		// The camera covers a tenth of the way each frame to a point a quarter second ahead of the
		// car. From centre y = 0, with the chassis at y = 10 moving at 20, that point is 15 and
		// the new centre 1.5.
		b2Vec2 expected = 0.9f * centre + 0.1f * ahead;
		EXPECT_NEAR(settings.cameraCenter.x, expected.x, 1e-4f);
		EXPECT_NEAR(settings.cameraCenter.y, expected.y, 1e-4f);
	}
	EXPECT_GT(previous, 20.0f);
	EXPECT_GT(settings.cameraCenter.y, 1.0f);
	// The car has driven straight up the y axis, so the reported speed must equal the y velocity
	// alone.
	EXPECT_NEAR(scene.GetCar()->GetChassis()->GetLinearVelocity().y, previous, 0.01f);
}

TEST(CarRaceScene, OnlyLowerCaseKeysDrive)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	for (unsigned char key : {'W', 'A', 'S', 'D', 'x', ' '})
	{
		scene.KeyPressed(key);
	}
	StepFrames(scene, settings, 60);
	std::vector<std::string> lines = StepWithLog(scene, settings);
	EXPECT_EQ(lines.back(), "Speed: 0.00");
	EXPECT_NEAR(scene.GetCar()->GetChassis()->GetPosition().Length(), 0.0f, 1e-3f);
	// The steering angle is read from the joint's limits, so a lower limit of 0 means the wheels
	// were never turned.
	EXPECT_FLOAT_EQ(scene.GetCar()->GetLeftSteer()->GetLowerLimit(), 0.0f);
}

TEST(CarRaceScene, EachKeyHoldsItsOwnControl)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	const TopdownCar* car = scene.GetCar();

	scene.KeyPressed('w');
	scene.KeyPressed('a');
	scene.KeyReleased('d'); // never pressed: the others stay held
	scene.KeyReleased('s');
	StepFrames(scene, settings, 20);
	// 0.61086524 rad is 35 degrees, the full lock. Positive angles turn counter-clockwise, which
	// is left for a car facing +y, so d below gives the same value negated.
	EXPECT_NEAR(car->GetLeftSteer()->GetLowerLimit(), 0.61086524f, 1e-4f);
	float speed = ReportedSpeed(StepWithLog(scene, settings));
	EXPECT_GT(speed, 10.0f);

	scene.KeyReleased('a');
	scene.KeyPressed('d');
	StepFrames(scene, settings, 20);
	EXPECT_NEAR(car->GetLeftSteer()->GetLowerLimit(), -0.61086524f, 1e-4f);

	// Throttle released: the car rolls on, slowing.
	scene.KeyReleased('w');
	scene.KeyReleased('d');
	float released = ReportedSpeed(StepWithLog(scene, settings));
	StepFrames(scene, settings, 10);
	float later = ReportedSpeed(StepWithLog(scene, settings));
	EXPECT_LT(later, released);
	EXPECT_GT(later, 0.0f);

	// s alone from standstill backs up; the speed line shows its size.
	vantor_TopdownCarRaceTrack reversing;
	reversing.KeyPressed('s');
	StepFrames(reversing, settings, 30);
	EXPECT_LT(reversing.GetCar()->GetChassis()->GetLinearVelocity().y, -5.0f);
	EXPECT_GT(ReportedSpeed(StepWithLog(reversing, settings)), 5.0f);
}

TEST(CarRaceScene, HeldKeysWorkTheTiresWhilePaused)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	settings.paused = 1;
	scene.KeyPressed('w');
	StepFrames(scene, settings, 3);
	const TopdownCar* car = scene.GetCar();
	// The tire gains velocity although no step is counted, so the keys act on it outside the
	// world's advance. Positions change only when the world advances, which keeps the chassis at
	// the origin.
	EXPECT_GT(car->GetTire(TopdownCar::REAR_LEFT)->GetBody()->GetLinearVelocity().y, 1.0f);
	EXPECT_NEAR(car->GetChassis()->GetPosition().Length(), 0.0f, 1e-6f);
	EXPECT_EQ(scene.GetStepsTaken(), 0);
}

// Coasting into the puddle on the start straight: with all four tires in the water the car
// loses speed thirty times as fast as on the road. Driving on, it leaves the water behind.
TEST(CarRaceScene, WaterDragsTheTiresThirtyTimesAsHard)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	const TopdownCar* car = scene.GetCar();
	scene.KeyPressed('w');
	StepFrames(scene, settings, 15);
	scene.KeyReleased('w');

	auto wetTires = [car]() {
		int wet = 0;
		for (int t = 0; t < 4; ++t)
		{
			float drag = car->GetTire(t)->GetDrag();
			// Drag is either the road's 1 or the water's 30, with no blend between them, which is
			// what allows the exact comparison in the count below.
			EXPECT_TRUE(drag == 1.0f || drag == 30.0f);
			EXPECT_FLOAT_EQ(car->GetTire(t)->GetTraction(), 1.0f);
			wet += drag == 30.0f ? 1 : 0;
		}
		return wet;
	};

	float roadRate = 0.0f;
	float waterRate = 0.0f;
	// Zero marks a rate not measured yet. The loop ends at the first step with all four tires wet,
	// while the road rate is overwritten on each dry step and so comes from the last one before
	// the water.
	for (int i = 0; i < 300 && waterRate == 0.0f; ++i)
	{
		// Wetness and speed are both read before the step, so a loss is filed under the state in
		// which the tires entered it. Steps with one to three wet tires mix both drags and are
		// used for neither rate.
		int wet = wetTires();
		float before = car->GetChassis()->GetLinearVelocity().y;
		scene.Step(&settings);
		// Drag is proportional to speed: compare the fraction of speed lost per step.
		float rate = (before - car->GetChassis()->GetLinearVelocity().y) / before;
		if (wet == 0)
		{
			roadRate = rate;
		}
		else if (wet == 4)
		{
			waterRate = rate;
		}
	}
	ASSERT_GT(roadRate, 0.0f);
	ASSERT_GT(waterRate, 0.0f) << "the car never had all four tires in the water";
	EXPECT_NEAR(waterRate / roadRate, 30.0f, 3.0f);

	scene.KeyPressed('w');
	for (int i = 0; i < 300 && wetTires() > 0; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_EQ(wetTires(), 0);
	// Being dry could also mean having rolled back out, so the position confirms that the car went
	// on forwards.
	EXPECT_GT(car->GetChassis()->GetPosition().y, 45.0f);
}

namespace
{
// Casts a ray from the point towards +x and flips the answer at each edge it crosses, so an odd
// count means inside. In a square from 0 to 10, the point (5, 5) crosses only the side at x = 10.
bool Inside(const b2Vec2& p, const b2ChainShape* loop)
{
	bool inside = false;
	const int32 n = loop->m_count;
	// A Box2D loop repeats its first vertex at the end, so the first pair tested here has no
	// length and never counts.
	for (int32 i = 0, j = n - 1; i < n; j = i++)
	{
		const b2Vec2& a = loop->m_vertices[i];
		const b2Vec2& b = loop->m_vertices[j];
		// The first test is true only if the edge's ends lie on different sides of the ray's
		// height. That skips level edges, which keeps the division from having a zero divisor, and
		// counts a shared vertex once.
		if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
		{
			inside = !inside;
		}
	}
	return inside;
}

// Shoelace sum over the edges, relying on the repeated last vertex to close the loop. A square of
// side 10 gives 200 / 2 = 100 counter-clockwise and -100 clockwise, so callers compare absolute
// values.
float Area(const b2ChainShape* loop)
{
	float area = 0.0f;
	for (int32 i = 0; i + 1 < loop->m_count; ++i)
	{
		area += b2Cross(loop->m_vertices[i], loop->m_vertices[i + 1]);
	}
	return 0.5f * area;
}

// The road: inside the larger wall loop, outside the smaller.
struct Road
{
	// Both pointers stay null unless exactly two loops are found, so check them before calling
	// Holds. The shapes belong to the world and must not be used after the scene is gone.
	const b2ChainShape* outer = nullptr;
	const b2ChainShape* inner = nullptr;

	// Chain vertices are in their body's coordinates but are compared with world points as they
	// stand, which relies on the wall bodies sitting unturned at the origin.
	bool Holds(const b2Vec2& p) const { return Inside(p, outer) && !Inside(p, inner); }
};

Road FindRoad(b2World* world)
{
	std::vector<const b2ChainShape*> loops;
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
		{
			if (f->GetType() == b2Shape::e_chain)
			{
				loops.push_back(static_cast<const b2ChainShape*>(f->GetShape()));
			}
		}
	}
	Road road;
	EXPECT_EQ(loops.size(), 2u);
	if (loops.size() == 2)
	{
		bool firstIsOuter = std::abs(Area(loops[0])) > std::abs(Area(loops[1]));
		road.outer = loops[firstIsOuter ? 0 : 1];
		road.inner = loops[firstIsOuter ? 1 : 0];
	}
	return road;
}

bool CarTouchesWall(b2World* world)
{
	for (b2Contact* c = world->GetContactList(); c != nullptr; c = c->GetNext())
	{
		bool wall = c->GetFixtureA()->GetType() == b2Shape::e_chain || c->GetFixtureB()->GetType() == b2Shape::e_chain;
		// A contact exists as soon as the bounding boxes overlap, so IsTouching is needed to tell
		// a real hit from a near miss. The bodies are not looked at: a barrel against a wall
		// counts too.
		if (wall && c->IsTouching())
		{
			return true;
		}
	}
	return false;
}

bool CarOnRoad(const TopdownCar& car, const Road& road)
{
	// The cast relies on the chassis's first fixture being a polygon. Its corners are tested in
	// world space, the tires by their centres only.
	const b2PolygonShape* outline = static_cast<const b2PolygonShape*>(car.GetChassis()->GetFixtureList()->GetShape());
	for (int32 i = 0; i < outline->m_count; ++i)
	{
		if (!road.Holds(car.GetChassis()->GetWorldPoint(outline->m_vertices[i])))
		{
			return false;
		}
	}
	for (int t = 0; t < 4; ++t)
	{
		if (!road.Holds(car.GetTire(t)->GetBody()->GetWorldCenter()))
		{
			return false;
		}
	}
	return true;
}
}

// Flat out into the walls, both outer and inner: the car bounces and scrapes along them
// but never leaves the road.
TEST(CarRaceScene, WallsHoldTheCarOnTheRoad)
{
	struct Case
	{
		const char* name;
		std::vector<unsigned char> keys;
		int frames;
	};
	const Case cases[] = {
		{"straight on into the first bend", {'w'}, 480},
		{"hard right into the outer wall", {'w', 'd'}, 480},
		{"hard left into the island", {'w', 'a'}, 480},
		{"backwards into the last bend", {'s'}, 360},
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		vantor_TopdownCarRaceTrack scene;
		RunSettings settings;
		Road road = FindRoad(scene.GetWorld());
		ASSERT_NE(road.outer, nullptr);
		const TopdownCar& car = *scene.GetCar();
		// A car that started off the road would make the frame checks below meaningless.
		ASSERT_TRUE(CarOnRoad(car, road));
		for (unsigned char key : c.keys)
		{
			scene.KeyPressed(key);
		}
		int wallFrames = 0;
		float fastest = 0.0f;
		for (int i = 0; i < c.frames; ++i)
		{
			scene.Step(&settings);
			wallFrames += CarTouchesWall(scene.GetWorld()) ? 1 : 0;
			fastest = b2Max(fastest, car.GetChassis()->GetLinearVelocity().Length());
			b2Vec2 p = car.GetChassis()->GetPosition();
			// Checked after every step, so even one frame beyond a wall fails, including when the
			// car would come back later.
			ASSERT_TRUE(CarOnRoad(car, road)) << "frame " << i << " at " << p.x << ", " << p.y;
		}
		// These two show that the case really tested the walls: a car that never reached one, or
		// only crept, would also stay on the road.
		EXPECT_GT(wallFrames, 0);
		EXPECT_GT(fastest, 30.0f);
	}
}

TEST(CarRaceScene, WithoutADocumentTheCarDrivesOnAnEmptyWorld)
{
	// No track anywhere: not here, not beside the program, not in the data folder.
	DocumentSource::SetProvider([](const std::string&, DocumentText*, std::string*) { return false; });
	testing::internal::CaptureStdout();
	vantor_TopdownCarRaceTrack scene;
	std::string output = testing::internal::GetCapturedStdout();
	DocumentSource::SetProvider(nullptr);
	EXPECT_EQ(output, "Could not open file racetrack.json for reading\n");

	b2World* world = scene.GetWorld();
	EXPECT_EQ(world->GetGravity().Length(), 0.0f);
	EXPECT_EQ(world->GetBodyCount(), 1 + kCarBodies);
	EXPECT_EQ(scene.UsersBodyCount(), kCarBodies) << "the origin body holds nothing here";
	EXPECT_EQ(world->GetJointCount(), 4);
	EXPECT_TRUE(GroundAreas(world).empty());

	RunSettings settings;
	// Said on screen from the first frame, where standard output may never be seen.
	const std::vector<std::string> first = StepWithLog(scene, settings);
	ASSERT_FALSE(first.empty());
	EXPECT_EQ(first[0], "No racetrack.json found: driving on an empty world");
	scene.KeyPressed('w');
	StepFrames(scene, settings, 30);
	const std::vector<std::string> lines = StepWithLog(scene, settings);
	EXPECT_GT(ReportedSpeed(lines), 10.0f);
	EXPECT_EQ(lines[0], first[0]);
	EXPECT_NEAR(scene.GetCar()->GetChassis()->GetPosition().x, 0.0f, 1e-3f);
}

TEST(CarRaceScene, ABrokenDocumentIsReportedAndTheCarStillDrives)
{
	TemporaryDirectory directory;
	directory.Write("{ \"gravity\": ");
	testing::internal::CaptureStdout();
	vantor_TopdownCarRaceTrack scene;
	std::string output = testing::internal::GetCapturedStdout();
	// Searching backwards from position 0 can only match at the start, so this is a test for the
	// prefix; the parser's own details may follow it.
	EXPECT_EQ(output.rfind("Failed to parse racetrack.json", 0), 0u) << output;
	EXPECT_EQ(scene.GetWorld()->GetBodyCount(), 1 + kCarBodies);

	RunSettings settings;
	// A track that is there but cannot be read is not called missing.
	const std::vector<std::string> first = StepWithLog(scene, settings);
	ASSERT_FALSE(first.empty());
	EXPECT_EQ(first[0], "racetrack.json could not be read: driving on an empty world");
	scene.KeyPressed('w');
	StepFrames(scene, settings, 30);
	EXPECT_GT(ReportedSpeed(StepWithLog(scene, settings)), 10.0f);
}

// The shell restarts a scene by building it anew: each build reads the document again.
TEST(CarRaceScene, RestartReadsTheDocumentAgain)
{
	TemporaryDirectory directory;
	directory.Write(SmallTrack(1, true));
	RunSettings settings;
	{
		// The block destroys the first scene before the document is replaced, as a restart in the
		// shell would.
		vantor_TopdownCarRaceTrack scene;
		EXPECT_EQ(FrictionJoints(scene.GetWorld()).size(), 1u);
		EXPECT_EQ(GroundAreas(scene.GetWorld()).size(), 1u);
		EXPECT_EQ(scene.GetWorld()->GetGravity().Length(), 0.0f);
		StepFrames(scene, settings, 5);
	}

	directory.Write(SmallTrack(3, false));
	vantor_TopdownCarRaceTrack scene;
	EXPECT_EQ(FrictionJoints(scene.GetWorld()).size(), 3u);
	std::vector<b2Fixture*> water = GroundAreas(scene.GetWorld());
	ASSERT_EQ(water.size(), 1u);
	EXPECT_FALSE(water[0]->IsSensor());

	// A solid "water" area is still an area, but the car runs into it instead of entering.
	scene.KeyPressed('w');
	StepFrames(scene, settings, 120);
	// The car reaches 10 units ahead of its origin, so its nose may come to the pond's edge at 35,
	// with half a unit of slack, and the chassis stays at or below about 25.5.
	EXPECT_LT(scene.GetCar()->GetChassis()->GetPosition().y + 10.0f, 35.0f + 0.5f);
}

// A bomb held with the mouse and replaced by a new one takes the grab joint with it.
TEST(CarRaceScene, ReplacingAGrabbedBombReleasesTheGrab)
{
	vantor_TopdownCarRaceTrack scene;
	RunSettings settings;
	// Fired with zero velocity and in a world without gravity, the bomb is still at this point
	// when the mouse presses there.
	scene.FireBomb(b2Vec2(0.0f, -30.0f), b2Vec2(0.0f, 0.0f));
	scene.MousePressed(b2Vec2(0.0f, -30.0f));
	ASSERT_NE(scene.GetGrabJoint(), nullptr);
	scene.FireBomb();
	EXPECT_EQ(scene.GetGrabJoint(), nullptr);
	// Box2D destroys a body's joints along with the body, so a grab pointer kept after the
	// replacement would dangle. Moving and releasing the mouse must therefore cope with no grab
	// being held.
	scene.MouseMoved(b2Vec2(1.0f, -30.0f));
	scene.MouseReleased(b2Vec2(1.0f, -30.0f));
	StepFrames(scene, settings, 2);
}
