// Finds the first fixture of a dynamic body that contains a point: the body the mouse grabs.
#ifndef QUERY_CALLBACK_H
#define QUERY_CALLBACK_H

#include <box2d/box2d.h>

class QueryCallback : public b2QueryCallback
{
public:
	explicit QueryCallback(const b2Vec2& probe) : m_probe(probe) {}
	~QueryCallback() override = default;

	bool ReportFixture(b2Fixture* fixture) override;

	b2Vec2 m_probe;
	b2Fixture* m_found = nullptr;
};

#endif
