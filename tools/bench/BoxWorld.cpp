// Stacks of boxes at rest, for comparing the program's frames with the bare engine.

#include "bench/BoxWorld.h"

#include "document/AtomicFile.h"
#include "document/Tavrel.h"

#include <cmath>

namespace
{
// A ground of the given half width, with switches a reader would remark on off: the program
// and the bare engine both step with the run settings'.
b2World* Ground(float half)
{
	b2World* world = new b2World(b2Vec2(0.0f, -10.0f));
	world->SetWarmStarting(false);
	world->SetContinuousPhysics(false);
	b2BodyDef groundDef;
	b2Body* ground = world->CreateBody(&groundDef);
	b2EdgeShape edge;
	edge.SetTwoSided(b2Vec2(-half, 0.0f), b2Vec2(half, 0.0f));
	ground->CreateFixture(&edge, 0.0f);
	return world;
}

void AddBox(b2World* world, float x, float y)
{
	b2PolygonShape box;
	box.SetAsBox(0.5f, 0.5f);
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position.Set(x, y);
	b2FixtureDef fd;
	fd.shape = &box;
	fd.density = 1.0f;
	fd.friction = 0.6f;
	world->CreateBody(&bd)->CreateFixture(&fd);
}
}

b2World* BoxWorld::Build(int boxes)
{
	const int stacks = (boxes + kStackHeight - 1) / kStackHeight;
	const float pitch = 1.25f;
	const float half = 0.5f * pitch * stacks + 1.0f;
	b2World* world = Ground(half);
	for (int i = 0; i < boxes; ++i)
	{
		AddBox(world, -half + 1.0f + pitch * (i / kStackHeight), 0.5f + (i % kStackHeight));
	}
	return world;
}

b2World* BoxWorld::BuildPile(int boxes)
{
	const int columns = static_cast<int>(std::ceil(2.0 * std::sqrt(static_cast<double>(boxes))));
	const float pitch = 1.2f;
	const float half = 0.5f * pitch * columns + 2.0f;
	b2World* world = Ground(half);
	for (int i = 0; i < boxes; ++i)
	{
		const int row = i / columns;
		AddBox(world, -half + 1.5f + pitch * (i % columns) + 0.5f * (row % 2), 1.0f + pitch * row);
	}
	return world;
}

bool BoxWorld::Write(int boxes, const std::string& path, bool pile)
{
	b2World* world = pile ? BuildPile(boxes) : Build(boxes);
	Tavrel writer(false);
	std::string why;
	const bool written = AtomicFile::Replace(path, writer.saveToString(world), &why) == AtomicFile::e_written;
	delete world;
	return written;
}
