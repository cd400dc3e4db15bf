// What the reader builds, the writer's document gives back whole: written in either float
// mode and read again, a world has the same bodies, fixtures and joints, and in bit-pattern
// mode it writes the same document again. Each document below once failed that, through
// rounding in the library's own arithmetic; the fuzzer's seed corpus holds them too.
#include "document/Tavrel.h"

#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Bodies in list order with their fixtures' shapes (a polygon with its corners), and the
// kinds of the joints (a written document puts gears last, so their order is not kept).
std::string Inventory(b2World* world)
{
	std::string bodies;
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		bodies += " body" + std::to_string(body->GetType());
		for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
		{
			bodies += " shape" + std::to_string(fixture->GetType());
			if (fixture->GetType() == b2Shape::e_polygon)
			{
				const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
				for (int i = 0; i < polygon->m_count; ++i)
				{
					bodies += " " + Tavrel::encodeHexFloat(polygon->m_vertices[i].x) + "," +
							  Tavrel::encodeHexFloat(polygon->m_vertices[i].y);
				}
			}
		}
	}
	std::string joints;
	for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext())
	{
		joints += static_cast<char>('a' + joint->GetType());
	}
	std::sort(joints.begin(), joints.end());
	return bodies + " joints " + joints;
}

// Reads the document, writes the world in both float modes and reads each back.
void ExpectRoundTripKeepsWorld(const std::string& what, const std::string& document)
{
	for (bool decimal : {false, true})
	{
		Tavrel tavrel(decimal);
		CoutCapture capture;
		std::unique_ptr<b2World> world(tavrel.loadFromString(document));
		ASSERT_TRUE(world) << what;
		std::string written = tavrel.saveToString(world.get());
		std::unique_ptr<b2World> again(tavrel.loadFromString(written));
		ASSERT_TRUE(again) << what;
		EXPECT_EQ(Inventory(again.get()), Inventory(world.get())) << what << (decimal ? ", decimal" : ", bit patterns");
		if (!decimal)
		{
			EXPECT_EQ(tavrel.saveToString(again.get()), written) << what;
		}
	}
}

struct Document
{
	const char* what;
	const char* text;
};

const Document kDocuments[] = {
	// A far vertex beside three points on a line: the hull of the points passed, the hull of
	// its own vertices did not.
	{"far point beside a line",
	 R"({"body":[{"fixture":[{"polygon":{"vertices":{"x":[0,"3F000000","cF000000","BF000000"],"y":[0,0,"4E800000"]}}}]}]})"},
	{"far point beside a line, nearer",
	 R"({"body":[{"fixture":[{"polygon":{"vertices":{"x":[0,"3F000000","cF000000","BF000000"],"y":[0,0,"3E800000"]}}}]}]})"},
	// Stiffness and damping from frequency and ratio, and back, rounded to other figures.
	{"wheel spring", R"({"body":[{},{"type":2,"massData-mass":7,"massData-I":1}],
		"joint":[{"type":"wheel","bodyA":0,"bodyB":1,"localAxisA":{"y":1},"springFrequency":3,"springDampingRatio":0.7}]})"},
	{"distance spring", R"({"body":[{},{"type":2,"massData-mass":7,"massData-I":1}],
		"joint":[{"type":"distance","bodyA":0,"bodyB":1,"length":1,"frequency":3,"dampingRatio":0.7}]})"},
	// A stiffness so small beside the mass that the damping ratio written back is infinite:
	// the joint is refused at once.
	{"spring too soft for a heavy body", R"({"body":[{},{},{"type":2,"massData-mass":"4F000000"}],
		"joint":[{"type":"wheel","bodyA":2,"bodyB":0,"localAxisA":{"y":1},"springFrequency":"12905075"}]})"},
	// A spring between bodies without mass has no stiffness: it was written as a rope of
	// the largest float, which reads as no length.
	{"spring without mass to move", R"({"body":[{},{"position":{"x":3}}],
		"joint":[{"type":"distance","bodyA":0,"bodyB":1,"length":2,"frequency":3,"dampingRatio":0.5}]})"},
	// The library normalises the axis again on every read.
	{"diagonal axis", R"({"body":[{},{"type":2,"massData-mass":1,"massData-I":1}],
		"joint":[{"type":"prismatic","bodyA":0,"bodyB":1,"localAxisA":{"x":1,"y":1}}]})"},
	// Normalised to just under (1, 0), and kept by the library only with a component below the
	// normal floats, which a document cannot hold.
	{"axis next to a tiny component", R"({"body":[{},{},{}],
		"joint":[{"type":"prismatic","bodyA":0,"bodyB":2,"localAxisA":{"x":41}}]})"},
	// A body without rotational inertia is written with the inertia of its offset alone.
	{"mass off the origin without inertia", R"({"body":[{"type":2,"massData-mass":1,"massData-center":{"y":0.333333343}}]})"},
	// Mass data refused and no fixtures: the library left the body without mass.
	{"mass too small", R"({"body":[{"type":2,"massData-mass":1e-30}]})"},
	// Mass data refused, and fixtures whose mass is more than a document holds.
	{"fixture mass beyond range",
	 R"({"body":[{"type":2,"massData-mass":1e-30,"fixture":[{"density":1,"circle":{"radius":1e5}}]}]})"},
	// The centre of mass's velocity, shifted by the spin when read as the origin's.
	{"spinning body off its centre", R"({"body":[{"type":2,"awake":true,"angularVelocity":2,"linearVelocity":{"x":1},
		"massData-mass":1,"massData-center":{"x":1},"massData-I":2}]})"},
	// A mouse joint's anchor is a world point, kept in body coordinates.
	{"mouse anchor on a turned body", R"({"body":[{},{"type":2,"position":{"x":1.2385451,"y":3.98563385},"angle":0.0210926,
		"massData-mass":1,"massData-I":1}],"joint":[{"type":"mouse","bodyA":0,"bodyB":1,"maxForce":100,
		"anchorB":{"x":7.32157421,"y":0.113069772},"target":{"x":1,"y":3}}]})"},
	// Pulley anchors were written through world coordinates and back.
	{"pulley on a turned body", R"({"body":[{},{"type":2,"position":{"x":1.2385451,"y":3.98563385},"angle":2.1,
		"massData-mass":1,"massData-I":1}],"joint":[{"type":"pulley","bodyA":0,"bodyB":1,"ratio":1,
		"anchorA":{"x":0.1},"anchorB":{"x":-2.345678,"y":0.3456789},"groundAnchorA":{"y":10},"groundAnchorB":{"x":1000,"y":10}}]})"},
};

TEST(TavrelRoundTrip, WhatTheReaderBuildsReadsBackWhole)
{
	for (const Document& document : kDocuments)
	{
		ExpectRoundTripKeepsWorld(document.what, document.text);
	}
}

TEST(TavrelRoundTrip, AWorldOfEveryKindReadsBackWhole)
{
	Tavrel tavrel(false);
	WorldPtr world = EverythingWorld(tavrel);
	ExpectRoundTripKeepsWorld("every shape and joint", tavrel.saveToString(world.get()));
}

// A polygon whose stored vertices would not build it again is refused on the first read,
// with the reason, rather than lost on the second.
TEST(TavrelRoundTrip, AHullThatWouldNotReadBackIsRefusedAtOnce)
{
	Tavrel tavrel(false);
	CoutCapture capture;
	std::unique_ptr<b2World> world(tavrel.loadFromString(kDocuments[0].text));
	ASSERT_TRUE(world);
	EXPECT_EQ(world->GetBodyList()->GetFixtureList(), nullptr);
	EXPECT_NE(capture.Text().find("Fixture 0 of body 0 skipped: its vertices are nearly collinear.\n"), std::string::npos)
		<< capture.Text();
}
}
