/*
 * Turns Box2D's newest-first linked lists into positions counted from the oldest item, and back.
 * The public functions pass a list's head and count to shared templates, which step through it
 * with the Next overloads. Indexes hold only while the list is unchanged: destroying an item
 * lowers the index of those made after it by one.
 */
#include "base/WorldIndex.h"

namespace
{
b2Body* Next(b2Body* body)
{
	return body->GetNext();
}

b2Fixture* Next(b2Fixture* fixture)
{
	return fixture->GetNext();
}

b2Joint* Next(b2Joint* joint)
{
	return joint->GetNext();
}

template <typename T>
int CountFrom(T* first)
{
	int count = 0;
	for (T* item = first; item != nullptr; item = Next(item))
	{
		++count;
	}
	return count;
}

// The list holds count items, newest first.
template <typename T>
int IndexIn(T* first, int count, const T* wanted)
{
	// Position counts from the newest: in a list of 3 the head has position 0 and index 2, the
	// tail index 0.
	int position = 0;
	for (T* item = first; item != nullptr; item = Next(item), ++position)
	{
		if (item == wanted)
		{
			return count - 1 - position;
		}
	}
	return -1;
}

// The items of a list, newest first, up to the first that is older: oldest first.
template <typename T, typename Older>
std::vector<T*> InOrder(T* first, const Older& older)
{
	// Gathered newest first, then copied backwards. The walk stops at the first older item, so
	// anything behind it is left out even if older would not hold for it.
	std::vector<T*> items;
	for (T* item = first; item != nullptr && !older(item); item = Next(item))
	{
		items.push_back(item);
	}
	return std::vector<T*>(items.rbegin(), items.rend());
}

// Taking a const void* lets this one predicate serve bodies, fixtures and joints; InOrder then
// walks the whole list.
bool None(const void*)
{
	return false;
}

template <typename T>
T* ItemAt(T* first, int count, int index)
{
	if (index < 0 || index >= count)
	{
		return nullptr;
	}
	T* item = first;
	// Index 0 of 3 takes two steps from the head, index 2 none.
	for (int position = count - 1 - index; item != nullptr && position > 0; --position)
	{
		item = Next(item);
	}
	return item;
}
}

int BodyIndex(b2World* world, const b2Body* body)
{
	return IndexIn(world->GetBodyList(), world->GetBodyCount(), body);
}

int FixtureIndex(b2Body* body, const b2Fixture* fixture)
{
	// A body offers no fixture count, so the list is walked once to count and again to search.
	return IndexIn(body->GetFixtureList(), FixtureCount(body), fixture);
}

int JointIndex(b2World* world, const b2Joint* joint)
{
	return IndexIn(world->GetJointList(), world->GetJointCount(), joint);
}

b2Body* BodyAt(b2World* world, int index)
{
	return ItemAt(world->GetBodyList(), world->GetBodyCount(), index);
}

b2Fixture* FixtureAt(b2Body* body, int index)
{
	return ItemAt(body->GetFixtureList(), FixtureCount(body), index);
}

b2Joint* JointAt(b2World* world, int index)
{
	return ItemAt(world->GetJointList(), world->GetJointCount(), index);
}

int FixtureCount(b2Body* body)
{
	return CountFrom(body->GetFixtureList());
}

std::vector<b2Body*> BodiesInOrder(b2World* world)
{
	return InOrder(world->GetBodyList(), None);
}

std::vector<b2Fixture*> FixturesInOrder(b2Body* body)
{
	return InOrder(body->GetFixtureList(), None);
}

std::vector<b2Joint*> JointsInOrder(b2World* world)
{
	return InOrder(world->GetJointList(), None);
}

std::vector<b2Body*> BodiesMadeAfter(b2World* world, const std::function<bool(const b2Body*)>& older)
{
	return InOrder(world->GetBodyList(), older);
}
