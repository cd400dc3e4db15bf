// A projectile found striking a target during a world step, kept until the step is over.
// Records are equal, and ordered, by their projectile alone, so sorting them and dropping
// equal neighbours leaves one impact per projectile.
#ifndef PENDING_IMPACT_H
#define PENDING_IMPACT_H

#include <box2d/box2d.h>

#include <functional>

struct PendingImpact
{
	b2Body* arrowBody;
	b2Body* targetBody;
};

inline bool operator<(const PendingImpact& a, const PendingImpact& b)
{
	// std::less gives pointers of unrelated objects a total order.
	return std::less<b2Body*>()(a.arrowBody, b.arrowBody);
}

inline bool operator==(const PendingImpact& a, const PendingImpact& b)
{
	return a.arrowBody == b.arrowBody;
}

#endif
