// Malformed scene documents: each reads without a crash, keeps the sound objects beside the
// bad ones, and says in one line what it left out and why.
#include "document/Tavrel.h"

#include "base/RunSettings.h"
#include "scene/Test.h"
#include "support/CoutCapture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

namespace
{
// Goes through the fixture list of each body in turn, because the world keeps counts of bodies and
// joints but none of fixtures. A chain counts as one fixture however many edges it has.
int FixtureCount(b2World* world)
{
	int count = 0;
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
		{
			++count;
		}
	}
	return count;
}

// One row of the table: scene text to read, and what must be left of it in the world and on the
// output. The texts are raw JSON pieces and not parsed values, so a row can hold wrong types that
// no builder would let through.
struct Malformed
{
	// Names the row in the message of each assertion, since all rows run inside one test.
	const char* what;
	// Goes between the brackets of the array as it stands, so several bodies need commas between
	// them. The position of a body here is the index that joints and printed lines use.
	std::string bodies;	// the members of "body"
	// Empty means the document gets no "joint" member at all, not an empty array.
	std::string joints;	// the members of "joint"
	int bodyCount;
	// The total over all bodies of the world, not the count of the body under test: a row built on
	// the ground and two balls starts from 3.
	int fixtureCount;
	// A joint skipped as a whole lowers this count, while a joint with one unusable member keeps
	// its place and reads that member as its default. So the anchor of 1e20 still leaves 3 joints,
	// and the pulley with ratio 0 leaves 2.
	int jointCount;
	// Compared as a whole, so the order of the lines and the final line break matter. Empty
	// demands that the reader says nothing.
	std::string printed;	// the whole output beyond nothing
};

// A sound dynamic body with mass data, and a fixture next to which a bad one is placed.
const std::string kBall = "{\"type\": 2, \"awake\": true, \"massData-mass\": 1, \"massData-I\": 1,"
						  " \"fixture\": [{\"density\": 1, \"friction\": 0.5, \"circle\": {\"radius\": 0.5}}]}";
// The mass makes the stiffness m (2 pi f)^2 leave the float range altogether. Two such balls act
// as a mass of 5e5, and a frequency of 1e18 gives about 5e5 * 3.9e37 = 2e43, beyond the largest
// float of 3.4e38. With two bodies of mass 1 the same frequency would give about 2e37, which is
// still finite.
const std::string kHeavyBall = "{\"type\": 2, \"awake\": true, \"massData-mass\": 1e6, \"massData-I\": 1e6,"
							   " \"fixture\": [{\"density\": 1, \"friction\": 0.5, \"circle\": {\"radius\": 0.5}}]}";
// Has no type, so it is not dynamic. It is body 0 in the joint rows that use it, where the hinges
// need a fixed partner.
const std::string kGround =
	"{\"fixture\": [{\"friction\": 0.5, \"edge\": {\"vertex1\": {\"x\": -5}, \"vertex2\": {\"x\": 5}}}]}";

// Puts the given members into a second fixture behind a sound circle, so the fixture under test is
// always number 1 and the messages name it so. One fixture left means it was refused, two that it
// was accepted. The text may repeat a member already written here, as the row with density 1e18
// does.
std::string BodyWithFixture(const std::string& shape)
{
	return "{\"type\": 2, \"awake\": true, \"massData-mass\": 1, \"massData-I\": 1, \"fixture\": [{\"density\": 1,"
		   " \"friction\": 0.5, \"circle\": {\"radius\": 0.5}}, {\"density\": 1, \"friction\": 0.5, " + shape + "}]}";
}

// Returns a bare member without outer braces, ready for BodyWithFixture. The coordinates are two
// parallel lists: "0, 1, 0.5" and "0, 0, 0.0000001" give the points (0, 0), (1, 0) and (0.5,
// 1e-7), a triangle with an area of only 5e-8.
std::string Polygon(const std::string& xs, const std::string& ys)
{
	return "\"polygon\": {\"vertices\": {\"x\": [" + xs + "], \"y\": [" + ys + "]}}";
}

// The key is "chain" or "loop"; both lay out their vertices alike. Only a loop joins its last
// vertex to its first, so (0, 0), (1, 0), (1, 1), (0, 0) fails as a loop because the closing edge
// would have no length.
std::string Chain(const char* key, const std::string& xs, const std::string& ys)
{
	return std::string("\"") + key + "\": {\"vertices\": {\"x\": [" + xs + "], \"y\": [" + ys + "]}}";
}

// Names body 0, so it fits only rows whose dynamic body comes first. It is expected after the
// lines about that body's fixtures. A body whose mass members are present but unusable gets a line
// about those instead, and not this note.
const std::string kNoMassData =
	"Note: body 0 is dynamic but has no mass data (\"massData-mass\", \"massData-I\"): it gets mass 1 and does not turn,"
	" whatever its fixtures' density.\n";

// Two sound revolute joints (numbered 0 and 1) beside the bad joint under test.
const std::string kHinges = "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1},"
							"{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 2}, ";

// Each row is read into a world of its own and then checked in stages: the printed text, the
// counts, finite values straight after reading, finite values after stepping, and a second reading
// of the saved world. A new kind of bad input needs only a new row.
TEST(TavrelMalformed, BadValuesShapesAndJoints)
{
	// Body 0 is the ground, bodies 1 and 2 are the balls, with one fixture each. The two hinges
	// tie each ball to the ground, so a joint added behind them is number 2, and a gear can name
	// joints 0 and 1. A row that puts another joint in front of the hinges shifts these numbers by
	// one.
	const std::string three = kGround + ", " + kBall + ", " + kBall;
	// The values lie just past a limit that the plain input does not show. Mass 2 with its centre
	// at x = 1 and inertia 1 about the origin leaves 1 - 2 * 1^2 = -1 about the centre. A position
	// and a local centre of 9e17 are each in range, but their sum of 1.8e18 is not. A mouse spring
	// on mass 1 with frequency 5 and damping ratio 1e17 has a damping of 2 * 1e17 * 31.4, about
	// 6e18. Lines follow the order in which the reader takes members, not the order in the text:
	// restitution is reported before friction.
	const Malformed cases[] = {
		{"wrong types everywhere", "5, \"x\", [], {\"type\": \"2\", \"position\": \"abc\", \"angle\": [1],"
		 " \"fixture\": {\"circle\": {\"radius\": 1}}, \"name\": 7}",
		 "{\"type\": 3, \"bodyA\": \"0\"}", 4, 0, 0,
		 "Body 0 skipped: it is not an object, and an empty static body takes its place.\n"
		 "Body 1 skipped: it is not an object, and an empty static body takes its place.\n"
		 "Body 2 skipped: it is not an object, and an empty static body takes its place.\n"
		 "\"type\" of body 3 skipped: it is not a whole number from 0 to 2.\n"
		 "\"position\" of body 3 skipped: it is not a vector.\n"
		 "\"angle\" of body 3 skipped: it is not a number.\n"
		 "\"name\" of body 3 skipped: it is not a string.\n"
		 "\"fixture\" of body 3 skipped: it is not an array.\n"
		 "Joint 0 skipped: its type is not a string.\n"},
		{"non-finite values", "{\"type\": 2, \"awake\": true, \"position\": {\"x\": \"7F800000\", \"y\": \"FFC00000\"},"
		 " \"angularVelocity\": \"7F800000\", \"gravityScale\": \"7FC00001\", \"massData-mass\": \"7F800000\"}", "",
		 1, 0, 0,
		 "\"position\" of body 0 skipped: its x is out of range.\n"
		 "\"angularVelocity\" of body 0 skipped: it is out of range.\n"
		 "\"gravityScale\" of body 0 skipped: it is out of range.\n"
		 "\"massData-mass\" of body 0 skipped: it is out of range.\n"},
		{"polygon with two points", BodyWithFixture(Polygon("0, 1", "0, 0")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: a polygon needs 3 to 8 vertices, this one has 2.\n"},
		{"polygon with nine points", BodyWithFixture(Polygon("0,1,2,3,4,5,6,7,8", "0,1,4,9,16,25,36,49,64")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: a polygon needs 3 to 8 vertices, this one has 9.\n"},
		{"collinear polygon", BodyWithFixture(Polygon("0, 1, 2", "0, 1, 2")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its vertices are collinear.\n"},
		{"polygon of one point thrice", BodyWithFixture(Polygon("1, 1, 1.001", "1, 1, 1")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its vertices are too close together.\n"},
		{"sliver polygon", BodyWithFixture(Polygon("0, 1, 0.5", "0, 0, 0.0000001")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its area is too small.\n"},
		{"polygon without vertices", BodyWithFixture("\"polygon\": {\"vertices\": 3}"), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: a polygon needs 3 to 8 vertices, this one has 0.\n"},
		// A circle of radius 0 is a point, and a missing radius reads as 0.
		{"zero radius", BodyWithFixture("\"circle\": {\"radius\": 0}"), "", 1, 2, 0, ""},
		{"no radius", BodyWithFixture("\"circle\": {}"), "", 1, 2, 0, ""},
		{"negative radius", BodyWithFixture("\"circle\": {\"radius\": -1}"), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: a circle's radius is negative.\n"},
		// Edges and chains have no area: the library leaves a body with only those without mass.
		{"dynamic body of an edge with density",
		 "{\"type\": 2, \"awake\": true, \"fixture\": [{\"density\": 1, \"friction\": 0.5,"
		 " \"edge\": {\"vertex1\": {\"x\": -1}, \"vertex2\": {\"x\": 1}}}]}",
		 "", 1, 1, 0, kNoMassData},
		{"huge circle", BodyWithFixture("\"circle\": {\"radius\": 1e30}"), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its size is out of range.\n"},
		{"huge polygon", BodyWithFixture(Polygon("0, 1e15, 0", "0, 0, 1e15")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its size is out of range.\n"},
		{"zero-length edge", BodyWithFixture("\"edge\": {\"vertex1\": {\"x\": 1}, \"vertex2\": {\"x\": 1.001}}"), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: the edge's two vertices are too close together.\n"},
		{"chain of one point", BodyWithFixture(Chain("chain", "0", "0")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: a chain needs at least 2 vertices, this one has 1.\n"},
		{"chain with a repeated point", BodyWithFixture(Chain("chain", "0, 1, 1, 2", "0, 0, 0, 0")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its vertices 1 and 2 are too close together.\n"},
		{"loop of two points", BodyWithFixture(Chain("loop", "0, 1", "0, 0")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: a loop needs at least 3 vertices, this one has 2.\n"},
		{"loop closing on itself", BodyWithFixture(Chain("loop", "0, 1, 1, 0", "0, 0, 1, 0")), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: its last and first vertices are too close together.\n"},
		{"inertia cancelled far from the origin",
		 "{\"type\": 2, \"awake\": true, \"fixture\": [{\"density\": 1, \"circle\": {\"radius\": 0.001,"
		 " \"center\": {\"x\": 1000}}}]}", "", 1, 0, 0,
		 "Fixture 0 of body 0 skipped: the body's rotational inertia with it would not be positive.\n" + kNoMassData},
		{"mass that overflows", BodyWithFixture("\"density\": 1e18, \"circle\": {\"radius\": 1e9}"), "", 1, 1, 0,
		 "Fixture 1 of body 0 skipped: the body's rotational inertia with it would be out of range.\n"},
		{"mass data without inertia about the centre",
		 "{\"type\": 2, \"awake\": true, \"massData-mass\": 2, \"massData-center\": {\"x\": 1}, \"massData-I\": 1}", "", 1, 0, 0,
		 "Mass data of body 0 skipped: its rotational inertia about the centre of mass is not positive.\n"},
		{"joint on one body twice", three, kHinges + "{\"type\": \"weld\", \"bodyA\": 1, \"bodyB\": 1}", 3, 3, 2,
		 "Joint 2 (weld) skipped: its two bodies are the same body.\n"},
		{"body index out of range", three, kHinges + "{\"type\": \"weld\", \"bodyA\": 1, \"bodyB\": 3}", 3, 3, 2,
		 "Joint 2 (weld) skipped: its bodyB, 3, is not the index of a body.\n"},
		{"gear without its joints", three, kHinges + "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0}", 3, 3, 2,
		 "Joint 2 (gear) skipped: its joint2 is missing or was skipped.\n"},
		{"gear on a gear", three, kHinges + "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1},"
		 " {\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 2}", 3, 3, 3,
		 "Joint 3 (gear) skipped: its joint2 is neither revolute nor prismatic.\n"},
		{"gear on a distance joint", three, "{\"type\": \"distance\", \"bodyA\": 1, \"bodyB\": 2, \"length\": 1}, " + kHinges +
		 "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1}", 3, 3, 3,
		 "Joint 3 (gear) skipped: its joint1 is neither revolute nor prismatic.\n"},
		{"gear on a static body", kGround + ", " + kBall + ", {}",
		 kHinges + "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1}", 3, 2, 2,
		 "Joint 2 (gear) skipped: body B of its joint2 is not dynamic.\n"},
		{"pulley ratio 0", three, kHinges + "{\"type\": \"pulley\", \"bodyA\": 1, \"bodyB\": 2, \"ratio\": 0}", 3, 3, 2,
		 "Joint 2 (pulley) skipped: its ratio is not positive.\n"},
		{"negative friction force", three, kHinges + "{\"type\": \"friction\", \"bodyA\": 1, \"bodyB\": 2, \"maxForce\": -1}",
		 3, 3, 2, "Joint 2 (friction) skipped: its maximum force or torque is negative.\n"},
		{"mouse with negative force", three, kHinges + "{\"type\": \"mouse\", \"bodyA\": 0, \"bodyB\": 2, \"maxForce\": -5}",
		 3, 3, 2, "Joint 2 (mouse) skipped: its maximum force is negative.\n"},
		{"mouse with negative damping", three,
		 kHinges + "{\"type\": \"mouse\", \"bodyA\": 0, \"bodyB\": 2, \"frequency\": 5, \"dampingRatio\": -1}", 3, 3, 2,
		 "Joint 2 (mouse) skipped: its spring frequency or damping ratio is negative.\n"},
		{"spring too stiff", kGround + ", " + kHeavyBall + ", " + kHeavyBall,
		 kHinges + "{\"type\": \"distance\", \"bodyA\": 1, \"bodyB\": 2, \"length\": 1, \"frequency\": 1e18}", 3, 3, 2,
		 "Joint 2 (distance) skipped: its spring is too stiff for the bodies' masses: a stiffness beyond 1e+18 "
		 "overflows the solver's products.\n"},
		// Springs the solver's arithmetic cannot take at every step rate: the bodies would be NaN
		// from the first step that stretched them.
		{"spring that pulls a body to NaN", three,
		 kHinges + "{\"type\": \"distance\", \"bodyA\": 1, \"bodyB\": 2, \"length\": 1000000.0, \"frequency\": 1e17}", 3,
		 3, 2,
		 "Joint 2 (distance) skipped: its spring is too stiff for the bodies' masses: a stiffness beyond 1e+18 "
		 "overflows the solver's products.\n"},
		{"spring too soft", three,
		 kHinges + "{\"type\": \"wheel\", \"bodyA\": 1, \"bodyB\": 2, \"localAxisA\": {\"y\": 1},"
		 " \"springFrequency\": 5e-19}", 3, 3, 2,
		 "Joint 2 (wheel) skipped: its spring is too soft for the bodies' masses: a stiffness below 4e-32 overflows "
		 "the solver's 1 / (h (d + h k)).\n"},
		{"spring too strongly damped", three,
		 kHinges + "{\"type\": \"mouse\", \"bodyA\": 0, \"bodyB\": 2, \"maxForce\": 100, \"frequency\": 5,"
		 " \"dampingRatio\": 1e17}", 3, 3, 2,
		 "Joint 2 (mouse) skipped: its spring is too strongly damped for the bodies' masses: a damping beyond 1e+18 "
		 "overflows the solver's products.\n"},
		{"slider limits the wrong way round", three,
		 kHinges + "{\"type\": \"prismatic\", \"bodyA\": 1, \"bodyB\": 2, \"localAxisA\": {\"x\": 1},"
		 " \"lowerLimit\": 1, \"upperLimit\": -1}", 3, 3, 2,
		 "Joint 2 (prismatic) skipped: its lower limit is above its upper limit.\n"},
		// The library takes a hinge whose limits are the wrong way round, so the reader does too.
		{"hinge limits the wrong way round", three,
		 kHinges + "{\"type\": \"revolute\", \"bodyA\": 1, \"bodyB\": 2, \"lowerLimit\": 1, \"upperLimit\": -1}", 3, 3, 3,
		 ""},
		{"prismatic without an axis", three, kHinges + "{\"type\": \"prismatic\", \"bodyA\": 1, \"bodyB\": 2}", 3, 3, 2,
		 "Joint 2 (prismatic) skipped: its axis has no direction.\n"},
		{"wheel with negative torque", three,
		 kHinges + "{\"type\": \"wheel\", \"bodyA\": 1, \"bodyB\": 2, \"localAxisA\": {\"y\": 1}, \"maxMotorTorque\": -2}",
		 3, 3, 2, "Joint 2 (wheel) skipped: its maximum motor torque is negative.\n"},
		{"gear on a joint to an inactive body", "{\"active\": false}, " + kBall + ", " + kBall,
		 kHinges + "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1}", 3, 2, 2,
		 "Joint 2 (gear) skipped: a body of its joint1 is not active.\n"},
		{"frictions that overflow when mixed",
		 "{\"fixture\": [{\"friction\": 3e38, \"edge\": {\"vertex1\": {\"x\": -5}, \"vertex2\": {\"x\": 5}}}]},"
		 " {\"type\": 2, \"awake\": true, \"position\": {\"y\": 0.45}, \"linearVelocity\": {\"x\": 5},"
		 " \"massData-mass\": 1, \"massData-I\": 1, \"fixture\": [{\"density\": 1, \"friction\": 3e38,"
		 " \"restitution\": 3e38, \"circle\": {\"radius\": 0.5}}]}", "", 2, 2, 0,
		 "\"friction\" of fixture 0 of body 0 skipped: it is out of range.\n"
		 "\"restitution\" of fixture 0 of body 1 skipped: it is out of range.\n"
		 "\"friction\" of fixture 0 of body 1 skipped: it is out of range.\n"},
		{"centre of mass beyond range", "{\"type\": 2, \"awake\": true, \"position\": {\"x\": 9e17}, \"massData-mass\": 1,"
		 " \"massData-center\": {\"x\": 9e17}, \"massData-I\": 1}", "", 1, 0, 0,
		 "Mass data of body 0 skipped: its centre of mass is out of range.\n"},
		// Past 1e18 the solver's squares and products overflow: such values read as their
		// defaults, with a line, and every world stays finite. Below the smallest normal float
		// reciprocals overflow: such values can mean nothing but 0, and read so.
		{"anchor beyond range", three,
		 kHinges + "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1, \"anchorA\": {\"x\": 1e20}}", 3, 3, 3,
		 "\"anchorA\" of joint 2 (revolute) skipped: its x is out of range.\n"},
		{"mass beyond range", "{\"type\": 2, \"awake\": true, \"massData-mass\": 3e38,"
		 " \"fixture\": [{\"density\": 1, \"friction\": 0.5, \"circle\": {\"radius\": 0.5}}]}", "", 1, 1, 0,
		 "\"massData-mass\" of body 0 skipped: it is out of range.\n"},
		{"velocities beyond range", "{\"type\": 2, \"awake\": true, \"linearVelocity\": {\"x\": 3.4e38},"
		 " \"angularVelocity\": -3.4e38, \"massData-mass\": 1, \"massData-I\": 1,"
		 " \"fixture\": [{\"density\": 1, \"friction\": 0.5, \"circle\": {\"radius\": 0.5}}]}, " + kGround,
		 "", 2, 2, 0,
		 "\"linearVelocity\" of body 0 skipped: its x is out of range.\n"
		 "\"angularVelocity\" of body 0 skipped: it is out of range.\n"},
		{"gear ratio beyond range", three,
		 kHinges + "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1, \"ratio\": 3e38}",
		 3, 3, 3, "\"ratio\" of joint 2 (gear) skipped: it is out of range.\n"},
		{"mouse spring frequency below normal floats", three,
		 kHinges + "{\"type\": \"mouse\", \"bodyA\": 0, \"bodyB\": 2, \"maxForce\": 100, \"frequency\": 1e-40,"
		 " \"dampingRatio\": 0.7, \"target\": {\"x\": 1, \"y\": 3}}", 3, 3, 3, ""},
		{"rotational inertia too small", "{\"type\": 2, \"awake\": true, \"massData-mass\": 1, \"massData-I\": 1e-30}", "", 1, 0, 0,
		 "Mass data of body 0 skipped: its rotational inertia about the centre of mass is too small.\n"},
		{"rope of negative length", three, kHinges + "{\"type\": \"rope\", \"bodyA\": 1, \"bodyB\": 2, \"maxLength\": -1}", 3,
		 3, 2, "Joint 2 (rope) skipped: its maximum length is negative.\n"},
	};
	for (const Malformed& c : cases)
	{
		// Only the row's own pieces can be at fault, since everything around them is sound.
		// Gravity pulls down so that the dynamic bodies really move in the steps below.
		std::string text = "{\"gravity\": {\"y\": -10}, \"autoClearForces\": true, \"body\": [" + c.bodies + "]" +
						   (c.joints.empty() ? "" : ", \"joint\": [" + c.joints + "]") + "}";
		Tavrel tavrel(false);
		// Must exist before the load, whose output it collects. A new one for each row keeps the
		// lines of one row out of the next.
		CoutCapture capture;
		// Owns the world, so it is freed at the end of the row, also when an assertion leaves the
		// test early.
		std::unique_ptr<b2World> world(tavrel.loadFromString(text));
		// Ends the whole test and not just this row, because the lines below use the world. The
		// other checks are expectations, so one wrong row does not hide the rest.
		ASSERT_TRUE(world) << c.what;
		EXPECT_EQ(capture.Text(), c.printed) << c.what;
		EXPECT_EQ(world->GetBodyCount(), c.bodyCount) << c.what;
		EXPECT_EQ(FixtureCount(world.get()), c.fixtureCount) << c.what;
		EXPECT_EQ(world->GetJointCount(), c.jointCount) << c.what;
		// Checked before the first step, so that a bad value taken from the document can be told
		// from one the solver produced.
		for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
		{
			EXPECT_TRUE(body->GetPosition().IsValid()) << c.what;
			EXPECT_TRUE(std::isfinite(body->GetAngle())) << c.what;
		}
		// What was built steps, stays finite, and writes out as a document that reads back.
		for (int i = 0; i < 10; ++i)
		{
			world->Step(1.0f / 60.0f, 8, 3);
		}
		// Values that are finite by themselves can still overflow once the solver multiplies them,
		// and the infinity or NaN then shows in the velocity or the position.
		for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
		{
			EXPECT_TRUE(body->GetPosition().IsValid()) << c.what;
			EXPECT_TRUE(body->GetLinearVelocity().IsValid()) << c.what;
			EXPECT_TRUE(std::isfinite(body->GetAngularVelocity())) << c.what;
		}
		// Saves the world as it is after ten steps, so the moved positions and speeds must be
		// readable too. A joint that the reader accepted once but refuses in its own written form
		// shows as a lower joint count.
		std::unique_ptr<b2World> again(tavrel.loadFromString(tavrel.saveToString(world.get())));
		ASSERT_TRUE(again) << c.what;
		EXPECT_EQ(again->GetJointCount(), c.jointCount) << c.what;
	}
}

// Here nothing can be kept, so the result must be null and not an empty world, together with a
// message.
TEST(TavrelMalformed, TextsThatAreNoDocument)
{
	// Some of these are broken JSON, while others, such as [1, 2], 42 and null, are valid JSON
	// whose root is not an object. One has text after a complete object, which must be refused and
	// not ignored.
	const char* texts[] = {"", "{", "[1, 2]", "42", "\"text\"", "null", "{\"a\": 1} {", "{\"a\": nan}"};
	for (const char* text : texts)
	{
		Tavrel tavrel(false);
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromString(text), nullptr) << text;
		// A search backwards from position 0 can match only at the very start, so this gives 0
		// exactly when the output begins with the prefix. What follows the prefix is left open,
		// because the wording depends on the fault.
		EXPECT_EQ(capture.Text().rfind("Failed to parse string\n* ", 0), 0u) << text << ": " << capture.Text();
	}
}

// Without a depth limit, a parser that calls itself for each level could run out of stack here,
// which would end the test program instead of failing one check.
TEST(TavrelMalformed, DeepNestingIsRefused)
{
	// Arrays and objects are tried separately, since a limit that held for one kind would prove
	// nothing about the other. The second text opens an object whose only value is the next
	// object.
	for (const char* open : {"[", "{\"a\":"})
	{
		// Nothing is ever closed, so the text is malformed in any case. The point is that the
		// parser reports this and returns.
		std::string text;
		for (int i = 0; i < 100000; ++i)
		{
			text += open;
		}
		Tavrel tavrel(false);
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromString(text), nullptr);
		// Shows only the first 100 characters on failure, as a message could quote much of the
		// very long input.
		EXPECT_EQ(capture.Text().rfind("Failed to parse string\n* ", 0), 0u) << capture.Text().substr(0, 100);
	}
	// Nesting a scene document needs is read.
	Tavrel tavrel(false);
	// Keeps any output of this load off the console; its text is not checked.
	CoutCapture capture;
	// The other side of the limit: the coordinates of a polygon already sit eight levels deep,
	// counting the root object, and an unrelated member may nest deeper still. A limit set too low
	// would refuse real scenes.
	std::unique_ptr<b2World> world(tavrel.loadFromString(
		"{\"autoClearForces\": true, \"extra\": [[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]],"
		" \"body\": [{\"fixture\": [{\"polygon\": {\"vertices\": {\"x\": [0, 1, 0], \"y\": [0, 0, 1]}}}]}]}"));
	ASSERT_TRUE(world);
	// Shows that the body after the deeply nested member was read as well, down to its polygon.
	EXPECT_EQ(FixtureCount(world.get()), 1);
}

// A scene that runs a world read from a document, as the car race does with its track.
class DocumentScene : public Test
{
public:
	// Takes ownership of the world, so the caller must not delete it. The world must not be null,
	// as it is used at once.
	explicit DocumentScene(b2World* world)
	{
		// The base class has already built a world of its own, which would leak if the pointer
		// were just replaced.
		delete m_world;
		m_world = world;
		// The listener and the debug drawing were set on the deleted world, so the new one needs
		// them again.
		m_world->SetContactListener(this);
		m_world->SetDebugDraw(&m_draw);
		b2BodyDef groundDef;
		// The base class's origin body went with the old world, and its pointer must not be used
		// any more. The replacement is one more static body in the document's world, and it comes
		// first in the body list because Box2D puts new bodies at the front.
		m_originBody = m_world->CreateBody(&groundDef);
	}
};

// Plays a whole grab through the scene's own mouse handling: press on the body, drag the target
// aside, and let the spring pull for 120 steps.
TEST(TavrelMalformed, TheHeaviestBodiesADocumentCanMakeCanBeGrabbed)
{
	// A grab pulls with 1000 times the body's mass on a spring stiffened by it: a mass of 1e36
	// made both infinite, the body NaN, and the car race then tripped a joint-limit assertion.
	const char* bodies[] = {
		"\"massData-mass\": 1e36, \"massData-I\": 1e36, \"fixture\": [{\"density\": 1, \"circle\": {\"radius\": 1}}]",
		"\"massData-mass\": 1e18, \"massData-I\": 1e18, \"fixture\": [{\"density\": 1, \"circle\": {\"radius\": 1}}]",
		"\"fixture\": [{\"density\": 1e18, \"circle\": {\"radius\": 1e4}}]",
	};
	// The first body asks for a mass past the limit of 1e18, the second for one right at it, and
	// the third gives no mass data but a very dense, large circle.
	for (const char* body : bodies)
	{
		std::string text = std::string("{\"gravity\": {\"y\": -10}, \"autoClearForces\": true, \"body\": [{\"type\": 2,"
										" \"awake\": true, \"position\": {\"y\": 5}, ") + body + "}]}";
		Tavrel tavrel(false);
		CoutCapture capture;
		// A plain pointer, since the scene below becomes the owner.
		b2World* world = tavrel.loadFromString(text);
		ASSERT_TRUE(world) << body;
		DocumentScene scene(world);
		b2Body* heavy = world->GetBodyList();
		// Skips the static origin body that the scene added. There is no test for the end of the
		// list, so each text above must yield a dynamic body.
		while (heavy->GetType() != b2_dynamicBody)
		{
			heavy = heavy->GetNext();
		}
		RunSettings settings;
		scene.Step(&settings);
		// The body's origin is also the centre of its circle, so the press surely lands inside a
		// fixture.
		scene.MousePressed(heavy->GetPosition());
		// Without a grab joint the steps below would pass without testing anything, so the test
		// stops here.
		ASSERT_NE(scene.GetGrabJoint(), nullptr) << body;
		// Moves the target 3 units to the side, so that the spring is stretched and pulls with
		// real force.
		scene.MouseMoved(heavy->GetPosition() + b2Vec2(3.0f, 0.0f));
		for (int i = 0; i < 120; ++i)
		{
			scene.Step(&settings);
		}
		// One infinite force or stiffness is enough to turn these into NaN, and they stay NaN in
		// later steps, so looking once at the end suffices.
		EXPECT_TRUE(heavy->GetPosition().IsValid()) << body;
		EXPECT_TRUE(heavy->GetLinearVelocity().IsValid()) << body;
	}
}
}
