// Writes the race track of the top-down car race to the scene document named on the command
// line (the repository keeps its output as racetrack.json):
//   make_racetrack racetrack.json
#include "document/Tavrel.h"
#include "scenes/car/RaceTrackBuilder.h"

#include <cstdio>

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::printf("usage: %s <output document>\n", argv[0]);
		return 2;
	}

	// Hexadecimal floats reproduce every vertex bit for bit.
	Tavrel tavrel(false);
	b2World* world = BuildRaceTrack(tavrel.names());
	// The writer says why when the file could not be written.
	const bool written = tavrel.saveToFile(world, argv[1]);
	delete world;
	return written ? 0 : 1;
}
