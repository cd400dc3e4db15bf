/*
 * Works out the path a document is saved under and writes a scene's world there through one Tavrel
 * writer. The writer is filled before saveToFile runs: the scene's names are copied into it, then
 * the scene tells it what to leave out.
 */
#include "shell/WorldSave.h"

#include "base/Counted.h"
#include "document/Tavrel.h"
#include "scene/Test.h"

namespace
{
void CopyNames(const NameStore& from, b2World* world, NameStore* to)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		std::string name = from.bodyName(body);
		if (!name.empty())
		{
			to->nameBody(body, name);
		}
		for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
		{
			name = from.fixtureName(fixture);
			if (!name.empty())
			{
				to->nameFixture(fixture, name);
			}
		}
	}
	for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext())
	{
		std::string name = from.jointName(joint);
		if (!name.empty())
		{
			to->nameJoint(joint, name);
		}
	}
}
}

std::string WorldSave::PathFor(const std::string& name)
{
	std::string path = name;
	// Only the part after the last slash is searched, so "runs.d/world" becomes
	// "runs.d/world.json". Without a slash, rfind gives npos and npos + 1 wraps to 0, which
	// searches the whole name. An empty name stays empty.
	if (!path.empty() && path.find('.', path.rfind('/') + 1) == std::string::npos)
	{
		path += ".json";
	}
	return path;
}

bool WorldSave::Write(Test& scene, const std::string& path, bool readableFloats, std::string* message)
{
	b2World* world = scene.GetWorld();
	Tavrel writer(readableFloats);
	if (scene.GetNames() != nullptr)
	{
		CopyNames(*scene.GetNames(), world, &writer.names());
	}
	scene.LeaveOutScaffolding(writer);
	std::string why;
	if (!writer.saveToFile(world, path.c_str(), &why))
	{
		*message = "Could not save " + path + ": " + why;
		return false;
	}
	*message = "Saved " + Counted(writer.bodiesWritten(), "body", "bodies") + " and " +
			   Counted(writer.jointsWritten(), "joint", "joints") + " to " + path;
	return true;
}
