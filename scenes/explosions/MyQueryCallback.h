// Collects the body of every fixture whose box overlaps a query box. A body is listed once
// for each of its fixtures that is reported, so callers must expect repeats.
#ifndef MY_QUERY_CALLBACK_H
#define MY_QUERY_CALLBACK_H

#include <box2d/box2d.h>

#include <vector>

class MyQueryCallback : public b2QueryCallback
{
public:
	bool ReportFixture(b2Fixture* fixture) override;

	std::vector<b2Body*> m_bodies;
};

#endif
