// Stacks of boxes at rest, for comparing the program's frames with the bare engine.

#include "bench/BoxWorld.h"

#include "document/AtomicFile.h"
#include "document/Tavrel.h"

b2World* BoxWorld::Build(int boxes)
{
	b2World* world = new b2World(b2Vec2(0.0f, -10.0f));
	// Switches a reader would remark on are off; the program and the bare engine both step
	// with the run settings'.
	world->SetWarmStarting(false);
	world->SetContinuousPhysics(false);
	const int stacks = (boxes + kStackHeight - 1) / kStackHeight;
	const float pitch = 1.25f;
	const float half = 0.5f * pitch * stacks + 1.0f;

	b2BodyDef groundDef;
	b2Body* ground = world->CreateBody(&groundDef);
	b2EdgeShape edge;
	edge.SetTwoSided(b2Vec2(-half, 0.0f), b2Vec2(half, 0.0f));
	ground->CreateFixture(&edge, 0.0f);

	b2PolygonShape box;
	box.SetAsBox(0.5f, 0.5f);
	for (int i = 0; i < boxes; ++i)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position.Set(-half + 1.0f + pitch * (i / kStackHeight), 0.5f + (i % kStackHeight));
		b2FixtureDef fd;
		fd.shape = &box;
		fd.density = 1.0f;
		fd.friction = 0.6f;
		world->CreateBody(&bd)->CreateFixture(&fd);
	}
	return world;
}

bool BoxWorld::Write(int boxes, const std::string& path)
{
	b2World* world = Build(boxes);
	Tavrel writer(false);
	std::string why;
	const bool written = AtomicFile::Replace(path, writer.saveToString(world), &why) == AtomicFile::e_written;
	delete world;
	return written;
}
