// The shipped track document: the generator's output, and what the race needs of it.
#include "document/Tavrel.h"
#include "scenes/car/RaceTrackBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool ReadText(const char* path, std::string* text)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		return false;
	}
	std::ostringstream content;
	content << file.rdbuf();
	*text = content.str();
	return true;
}

class QueryAll : public b2QueryCallback
{
public:
	bool ReportFixture(b2Fixture* fixture) override
	{
		m_found.push_back(fixture);
		return true;
	}

	std::vector<b2Fixture*> m_found;
};
}

// The build copies the committed document beside the test program, whose working
// directory is the build folder.
TEST(CarTrack, GeneratorWritesTheCommittedDocument)
{
	std::string committed;
	ASSERT_TRUE(ReadText("racetrack.json", &committed)) << "racetrack.json is not in the working directory";

	Tavrel tavrel(false);
	b2World* world = BuildRaceTrack(tavrel.names());
	TempFolder folder;
	const std::string path = folder.File("racetrack.json");
	tavrel.saveToFile(world, path.c_str());
	delete world;

	std::string generated;
	ASSERT_TRUE(ReadText(path.c_str(), &generated));
	EXPECT_FALSE(generated.empty());
	EXPECT_TRUE(generated == committed) << "racetrack.json is out of date: run make_racetrack racetrack.json";
}

TEST(CarTrack, DocumentHoldsBarrelsWaterAndRoomForTheCar)
{
	testing::internal::CaptureStdout();
	Tavrel tavrel(false);
	b2World* world = tavrel.loadFromFile("racetrack.json");
	std::string output = testing::internal::GetCapturedStdout();
	ASSERT_NE(world, nullptr);
	EXPECT_EQ(output, "") << "the track loads without notes";

	std::vector<b2Body*> barrels;
	EXPECT_GE(tavrel.names().findBodies("barrel", barrels), 6);
	for (b2Body* barrel : barrels)
	{
		EXPECT_EQ(barrel->GetType(), b2_dynamicBody);
		EXPECT_GT(barrel->GetMass(), 0.0f);
	}

	std::vector<b2Fixture*> water;
	EXPECT_GE(tavrel.names().findFixtures("water", water), 2);
	for (b2Fixture* fixture : water)
	{
		EXPECT_TRUE(fixture->IsSensor());
	}

	// Nothing where the car is built: 7 wide, 10 long from the origin up.
	b2AABB carBox;
	carBox.lowerBound.Set(-4.0f, -2.0f);
	carBox.upperBound.Set(4.0f, 11.0f);
	QueryAll query;
	world->QueryAABB(&query, carBox);
	EXPECT_TRUE(query.m_found.empty());

	// Straight ahead lies water before the first bend.
	b2AABB ahead;
	ahead.lowerBound.Set(-1.0f, 11.0f);
	ahead.upperBound.Set(1.0f, 60.0f);
	QueryAll wet;
	world->QueryAABB(&wet, ahead);
	ASSERT_EQ(wet.m_found.size(), 1u);
	EXPECT_NE(std::find(water.begin(), water.end(), wet.m_found[0]), water.end());
	delete world;
}
