// Numbers the bodies of a world in the order they were made, from 0, so that a body keeps its
// number while others come and go. A replay that seeks runs the session again into a new
// world, where the body of the same number is the same body: the census is taken at the end
// of every step, so a body made and destroyed between two steps is never numbered, in either
// run. A body whose address the library hands out again must have been forgotten first.
#ifndef BODY_CENSUS_H
#define BODY_CENSUS_H

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

class BodyCensus
{
public:
	// Numbers the bodies made since the last update; false when there were none. Only the
	// bodies made since are walked.
	bool Update(b2World* world);
	// A body's number, or -1 when the world lacks it. A body made since the last update has
	// the number the next update gives it.
	int NumberOf(b2World* world, const b2Body* body) const;
	// The body of that number, null when it is gone.
	b2Body* BodyNumbered(b2World* world, int number) const;
	void Forget(const b2Body* body);

private:
	// The bodies made since the last update, oldest first.
	std::vector<b2Body*> Unnumbered(b2World* world) const;

	std::unordered_map<const b2Body*, int> m_numbers;
	int m_next = 0;
};

#endif
