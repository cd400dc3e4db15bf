// No value turns the world to NaN: a spring is bounded where it is made (an edit, a document,
// a recording) by what the solver's arithmetic takes at every step rate and mass, an edit's
// value is compared as the float it becomes, a ray too short for the floats where it is cast
// is not cast, and a world that goes non-finite some other way is paused with the bodies named,
// in a replay as in the session.
#include "base/RandomSequence.h"
#include "base/WorldIndex.h"
#include "scene/Test.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/explosions/vantor_Explosions.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WorldDigest.h"
#include "shell/Shell.h"
#include "shell/WorldEdit.h"

#include "support/CoutCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kExplosions = 0;
const int kHovercar = 6;
const int kSticky = 7;

bool AllFinite(b2World* world)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (!body->GetPosition().IsValid() || !std::isfinite(body->GetAngle()) ||
			!body->GetLinearVelocity().IsValid() || !std::isfinite(body->GetAngularVelocity()))
		{
			return false;
		}
	}
	return true;
}

void Frames(Shell& shell, int count)
{
	for (int i = 0; i < count; ++i)
	{
		shell.StepScene();
	}
}

void ChooseMethod(ExplosionSettings::Method method)
{
	ExplosionSettings::Shared().Reset();
	while (ExplosionSettings::Shared().GetMethod() != method)
	{
		ExplosionSettings::Shared().NextMethod();
	}
}

void RunScene(Shell& shell, int scene)
{
	shell.ChooseScene(scene);
	shell.SwitchToChosenScene();
}

// The first joint of the type with a dynamic body at one end.
int JointOfType(b2World* world, b2JointType type)
{
	for (int index = 0; index < world->GetJointCount(); ++index)
	{
		b2Joint* joint = JointAt(world, index);
		if (joint->GetType() == type &&
			(joint->GetBodyA()->GetType() == b2_dynamicBody || joint->GetBodyB()->GetType() == b2_dynamicBody))
		{
			return index;
		}
	}
	return -1;
}

bool EditJoint(Shell& shell, int joint, const char* field, double value, std::string* why = nullptr)
{
	return shell.Edit(SessionEvent::e_jointObject, joint, 0, field, value, why);
}

bool EditBody(Shell& shell, b2Body* body, const char* field, double value)
{
	return shell.Edit(SessionEvent::e_bodyObject, BodyIndex(body->GetWorld(), body), 0, field, value);
}

// A ground and three boxes of a kilogram, each held to the ground by a joint with a spring: a
// distance joint, a wheel along y and a weld.
class SpringBench : public ::Test
{
public:
	SpringBench()
	{
		b2BodyDef bd;
		b2Body* ground = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(0.5f, 0.5f);
		bd.type = b2_dynamicBody;
		for (int i = 0; i < 3; ++i)
		{
			bd.position.Set(-5.0f + 5.0f * i, 10.0f);
			m_boxes[i] = m_world->CreateBody(&bd);
			m_boxes[i]->CreateFixture(&box, 1.0f);
		}
		b2DistanceJointDef distance;
		distance.Initialize(ground, m_boxes[0], b2Vec2(-5.0f, 15.0f), m_boxes[0]->GetPosition());
		m_world->CreateJoint(&distance);
		b2WheelJointDef wheel;
		wheel.Initialize(ground, m_boxes[1], m_boxes[1]->GetPosition(), b2Vec2(0.0f, 1.0f));
		m_world->CreateJoint(&wheel);
		b2WeldJointDef weld;
		weld.Initialize(ground, m_boxes[2], m_boxes[2]->GetPosition());
		m_world->CreateJoint(&weld);
	}

	b2Body* m_boxes[3];
};

// The greatest value of the field the joint takes, found by halving the gap in powers of ten.
double Stiffest(const EditField& field, b2World* world, int joint)
{
	SessionEvent event;
	event.object = SessionEvent::e_jointObject;
	event.index = joint;
	const EditTarget target = WorldEdit::Resolve(world, event);
	double taken = -40.0;
	double refused = 18.5;
	for (int i = 0; i < 80; ++i)
	{
		const double middle = 0.5 * (taken + refused);
		(WorldEdit::Check(field, target, std::pow(10.0, middle), nullptr) ? taken : refused) = middle;
	}
	return std::pow(10.0, taken);
}
}

TEST(FiniteWorld, TheSpringEditsThatTurnedExplosionsToNaNAreRefusedWithTheReason)
{
	Shell shell;
	b2World* world = shell.GetScene()->GetWorld();
	const int joint = JointOfType(world, e_distanceJoint);
	ASSERT_GE(joint, 0);
	std::string why;
	EXPECT_TRUE(EditJoint(shell, joint, "length", 1000000.0, &why)) << why;

	struct Case
	{
		const char* field;
		double value;
		const char* why;
	};
	const Case cases[] = {
		{"frequency", 9e17, "frequency is 9e+17, outside 0 to 2.25e+17"},
		{"frequency", 1e17,
		 "the spring would be too stiff for the bodies' masses: a stiffness beyond 1e+18 overflows the solver's "
		 "products"},
		{"frequency", 1e-18,
		 "the spring would be too soft for the bodies' masses: a stiffness below 4e-32 overflows the solver's 1 / "
		 "(h (d + h k))"},
		{"dampingRatio", 1e18,
		 "the spring would be too strongly damped for the bodies' masses: a damping beyond 1e+18 overflows the "
		 "solver's products"},
	};
	ASSERT_TRUE(EditJoint(shell, joint, "frequency", 4.0));
	const uint64_t digest = WorldDigest::Of(*world);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
		for (const float hertz : {kLowestHertz, kHighestHertz})
		{
			shell.SetHertz(hertz);
			EXPECT_FALSE(EditJoint(shell, joint, c.field, c.value, &why));
			EXPECT_EQ(why, c.why);
			EXPECT_EQ(WorldDigest::Of(*world), digest);
		}
	}

	// The spring pulls its body out to a million metres, and the next bomb and blast are made.
	shell.SetHertz(60.0f);
	Frames(shell, 60);
	shell.KeyPressed(' ');
	shell.KeyPressed('b');
	Frames(shell, 60);
	EXPECT_TRUE(AllFinite(world));
	EXPECT_EQ(shell.Notice(), "");
}

// However stiff a spring the edits take, stretched as far as they let it be, at the longest and
// the shortest step the settings allow, the world stays finite.
TEST(FiniteWorld, TheStiffestSpringEachJointTakesStretchedAsFarAsTheEditsGoStaysFinite)
{
	const EditField* frequency = WorldEdit::Find(SessionEvent::e_jointObject, "frequency");
	struct Stretch
	{
		const char* field;
		double value;
	};
	const Stretch stretches[] = {{"position-x", -9e17}, {"position-y", 9e17}, {"angle", 9e17}};
	for (int box = 0; box < 3; ++box)
	{
		for (const float hertz : {kLowestHertz, kHighestHertz})
		{
			for (const Stretch& stretch : stretches)
			{
				SCOPED_TRACE("joint " + std::to_string(box) + " at " + std::to_string(hertz) + " Hz, " + stretch.field);
				Shell shell;
				SpringBench* bench = new SpringBench;
				shell.RunScene(bench);
				shell.SetHertz(hertz);
				b2World* world = bench->GetWorld();
				const double stiffest = Stiffest(*frequency, world, box);
				ASSERT_TRUE(EditJoint(shell, box, "frequency", stiffest));
				if (box == 0)
				{
					ASSERT_TRUE(EditJoint(shell, box, "length", 9e17));
				}
				ASSERT_TRUE(EditBody(shell, bench->m_boxes[box], stretch.field, stretch.value));
				Frames(shell, 20);
				EXPECT_TRUE(AllFinite(world));
			}
		}
	}
}

// The float nearest 1e18 lies below it: a bound of that float compared with the double typed
// refused 1e18 itself, and six digits showed the bound as 1e+18.
TEST(FiniteWorld, AnEditIsComparedAsTheFloatItBecomesAndARefusalNamesTheTrueLimit)
{
	const EditField* x = WorldEdit::Find(SessionEvent::e_bodyObject, "position-x");
	const EditField* density = WorldEdit::Find(SessionEvent::e_fixtureObject, "density");
	const EditField* type = WorldEdit::Find(SessionEvent::e_bodyObject, "type");
	struct Case
	{
		const EditField* field;
		double value;
		const char* why;
	};
	const Case cases[] = {
		{x, 1e18, ""},
		{x, -1e18, ""},
		// Rounds to the same float as 1e18.
		{x, 1.00000001e18, ""},
		{x, 1.0000001e18, "position-x is 1.0000001e+18, outside -1e+18 to 1e+18"},
		{x, -2e18, "position-x is -2e+18, outside -1e+18 to 1e+18"},
		{x, 1e39, "position-x is 1e+39, outside -1e+18 to 1e+18"},
		{density, -1e-30, "density is -1e-30, outside 0 to 1e+18"},
		{type, 2.0000000001, ""},
		{type, 1.5, "type is 1.5, not a whole number"},
	};
	for (const Case& c : cases)
	{
		std::string why;
		EXPECT_EQ(WorldEdit::InRange(*c.field, c.value, &why), *c.why == '\0') << c.value;
		EXPECT_EQ(why, c.why) << c.value;
	}
	Shell shell;
	b2Body* body = shell.GetScene()->GetWorld()->GetBodyList();
	ASSERT_TRUE(EditBody(shell, body, "position-x", 1e18));
	EXPECT_EQ(body->GetPosition().x, 1e18f);
}

// The ray a scene casts from a body too far out for a float to hold the ray's length has no
// length; the library asserts on such a ray.
TEST(FiniteWorld, ScenesCastNoRayTooShortForTheFloatsWhereItIs)
{
	for (const int scene : {kExplosions, kHovercar})
	{
		SCOPED_TRACE(scene);
		ChooseMethod(ExplosionSettings::e_raycast);
		Shell shell;
		RunScene(shell, scene);
		b2World* world = shell.GetScene()->GetWorld();
		for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			if (body->GetType() == b2_dynamicBody)
			{
				ASSERT_TRUE(EditBody(shell, body, "position-x", 9e17));
			}
		}
		Frames(shell, 5);
		shell.KeyPressed('b');
		Frames(shell, 5);
		EXPECT_TRUE(AllFinite(world));
	}
	ExplosionSettings::Shared().Reset();
}

namespace
{
// Three boxes that fall, one named, and at the tenth step velocities the bounds never let in.
class Poisoned : public ::Test
{
public:
	Poisoned()
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		b2PolygonShape box;
		box.SetAsBox(0.5f, 0.5f);
		for (int i = 0; i < 3; ++i)
		{
			bd.position.Set(3.0f * i, 10.0f);
			m_bodies[i] = m_world->CreateBody(&bd);
			m_bodies[i]->CreateFixture(&box, 1.0f);
		}
		NameBody(m_bodies[2], "crate");
	}

	void Step(RunSettings* settings) override
	{
		if (GetStepsTaken() == 9)
		{
			const float nan = std::numeric_limits<float>::quiet_NaN();
			m_bodies[2]->SetLinearVelocity(b2Vec2(nan, 0.0f));
			m_bodies[0]->SetAngularVelocity(nan);
		}
		::Test::Step(settings);
	}

	b2Body* m_bodies[3];
};
}

TEST(FiniteWorld, AStepThatLeavesABodyNonFinitePausesTheWorldAndSaysWhichBodies)
{
	CoutCapture out;
	Shell shell;
	Poisoned* scene = new Poisoned;
	shell.RunScene(scene);
	// Body 0 is the scene's origin body.
	const std::string said = "the step left body 1 and body 3 \"crate\" without a finite position or velocity";
	Frames(shell, 9);
	EXPECT_EQ(shell.Notice(), "");
	Frames(shell, 1);
	EXPECT_EQ(shell.Notice(), "Paused at frame 10: " + said);
	EXPECT_EQ(out.Text(), "Paused at frame 10: " + said + "\n");
	EXPECT_TRUE(shell.GetSettings().paused);

	Frames(shell, 5);
	EXPECT_EQ(scene->GetStepsTaken(), 10) << "paused";
	// Each step taken from there is paused again.
	shell.KeyPressed('p');
	Frames(shell, 1);
	EXPECT_EQ(scene->GetStepsTaken(), 11);
	EXPECT_TRUE(shell.GetSettings().paused);
	EXPECT_EQ(shell.Notice(), "Paused at frame 16: " + said);
}

// Particles made at a ball gone non-finite would trip the library's assertion on the next blast.
TEST(FiniteWorld, ABallGoneNonFiniteBlastsNothing)
{
	ChooseMethod(ExplosionSettings::e_particle);
	CoutCapture out;
	Shell shell;
	vantor_Explosions* scene = static_cast<vantor_Explosions*>(shell.GetScene());
	scene->GetBlastCentre()->SetLinearVelocity(b2Vec2(std::numeric_limits<float>::quiet_NaN(), 0.0f));
	Frames(shell, 1);
	ASSERT_TRUE(shell.GetSettings().paused);
	const int bodies = scene->GetWorld()->GetBodyCount();
	shell.KeyPressed('b');
	EXPECT_EQ(scene->GetWorld()->GetBodyCount(), bodies);
	ExplosionSettings::Shared().Reset();
}

// A view that followed a body gone non-finite would put the next aimed bomb there.
TEST(FiniteWorld, TheViewFollowsNoBodyGoneNonFinite)
{
	CoutCapture out;
	Shell shell;
	RunScene(shell, kHovercar);
	b2Body* car = static_cast<vantor_HovercarSuspension*>(shell.GetScene())->GetCarBody();
	car->SetLinearVelocity(b2Vec2(std::numeric_limits<float>::quiet_NaN(), 0.0f));
	Frames(shell, 3);
	ASSERT_TRUE(shell.GetSettings().paused);
	EXPECT_TRUE(shell.GetSettings().cameraCenter.IsValid());
	shell.MouseButton(kMouseLeft, kMouseDown, 300, 300, true);
	shell.MouseButton(kMouseLeft, kMouseUp, 350, 300, true);
	ASSERT_NE(shell.GetScene()->GetBomb(), nullptr);
	EXPECT_TRUE(shell.GetScene()->GetBomb()->GetPosition().IsValid());
}

// Bodies stacked where a float cannot hold their size collide into NaN: no bound on one value
// prevents it. The replay pauses at the frame the session did, and goes on to the same worlds.
TEST(FiniteWorld, AReplayPausesWhereTheSessionPausedAndStaysWithIt)
{
	TempFolder folder;
	const std::string path = folder.File("stacked.jsonl");
	std::vector<uint64_t> digests;
	std::string session;
	{
		CoutCapture out;
		RandomSequence::Restore(3);
		const uint64_t draws = RandomSequence::Draws();
		SessionRecorder recorder;
		Shell shell;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws))) << recorder.GetError();
		for (int frame = 1; frame <= 12; ++frame)
		{
			shell.StepScene();
			if (frame == 1)
			{
				shell.ChooseScene(kSticky);
			}
			if (frame == 3)
			{
				b2World* world = shell.GetScene()->GetWorld();
				for (const int body : {1, 3, 4})
				{
					for (const char* field : {"position-x", "position-y"})
					{
						ASSERT_TRUE(shell.Edit(SessionEvent::e_bodyObject, body, 0, field, 9e17));
					}
					ASSERT_TRUE(shell.Edit(SessionEvent::e_bodyObject, body, 0, "angularVelocity", -9e17));
				}
				ASSERT_TRUE(AllFinite(world));
			}
			shell.SwitchToChosenScene();
			digests.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
		}
		recorder.Finish();
		ASSERT_EQ(recorder.GetError(), "");
		EXPECT_TRUE(shell.GetSettings().paused);
		session = out.Text();
	}
	ASSERT_NE(session.find("Paused at frame "), std::string::npos) << session;

	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	CoutCapture out;
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	std::vector<uint64_t> replayed;
	while (replayer.PlayFrame(shell.get()))
	{
		replayed.push_back(WorldDigest::Of(*shell->GetScene()->GetWorld()));
	}
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	EXPECT_EQ(replayed, digests);
	EXPECT_EQ(out.Text(), session);
	EXPECT_TRUE(shell->GetSettings().paused);
}
