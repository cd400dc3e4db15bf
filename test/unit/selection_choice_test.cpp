// What a select names in the world: a fixture with its body, a joint with the body it moves
// rather than the ground it hangs from, and where the view centres for each.
#include "shell/SelectionChoice.h"

#include <gtest/gtest.h>

namespace
{
// Ground, a box of two fixtures hung from it, and a ball hinged to the box.
struct Hanging
{
	Hanging()
	{
		b2BodyDef def;
		ground = world.CreateBody(&def);
		b2PolygonShape floor;
		floor.SetAsBox(10.0f, 0.5f);
		ground->CreateFixture(&floor, 0.0f);

		def.type = b2_dynamicBody;
		def.position.Set(2.0f, 5.0f);
		box = world.CreateBody(&def);
		b2PolygonShape square;
		square.SetAsBox(1.0f, 1.0f);
		box->CreateFixture(&square, 1.0f);
		square.SetAsBox(0.5f, 0.5f, b2Vec2(3.0f, 0.0f), 0.0f);
		side = box->CreateFixture(&square, 1.0f);

		def.position.Set(2.0f, 2.0f);
		ball = world.CreateBody(&def);
		b2CircleShape round;
		round.m_radius = 0.5f;
		ball->CreateFixture(&round, 1.0f);

		b2RevoluteJointDef hang;
		hang.Initialize(ground, box, b2Vec2(2.0f, 6.0f));
		world.CreateJoint(&hang);
		b2RevoluteJointDef hinge;
		hinge.Initialize(ball, box, b2Vec2(2.0f, 3.0f));
		world.CreateJoint(&hinge);
	}
	b2World world{b2Vec2(0.0f, -10.0f)};
	b2Body* ground;
	b2Body* box;
	b2Fixture* side;
	b2Body* ball;
};

bool Near(const b2Vec2& a, const b2Vec2& b)
{
	return b2Distance(a, b) < 1e-5f;
}
}

TEST(SelectionChoice, EachObjectIsHeldByItsBodyAndCentredOnItself)
{
	Hanging h;
	const SelectionChoice body = SelectionChoice::Find(&h.world, SessionEvent::e_bodyObject, 1, 0);
	EXPECT_EQ(body.body, h.box);
	EXPECT_TRUE(Near(body.centre, h.box->GetWorldCenter()));

	const SelectionChoice fixture = SelectionChoice::Find(&h.world, SessionEvent::e_fixtureObject, 1, 1);
	EXPECT_EQ(fixture.body, h.box);
	EXPECT_EQ(fixture.fixture, h.side);
	EXPECT_TRUE(Near(fixture.centre, b2Vec2(5.0f, 5.0f))) << "the fixture's own box, not the body's centre";

	// Hung from the ground: the box it moves is held. Between two moving bodies: the first.
	const SelectionChoice hang = SelectionChoice::Find(&h.world, SessionEvent::e_jointObject, 0, 0);
	EXPECT_EQ(hang.body, h.box);
	ASSERT_NE(hang.joint, nullptr);
	EXPECT_TRUE(Near(hang.centre, b2Vec2(2.0f, 6.0f)));
	const SelectionChoice hinge = SelectionChoice::Find(&h.world, SessionEvent::e_jointObject, 1, 0);
	EXPECT_EQ(hinge.body, h.ball);
	EXPECT_TRUE(Near(hinge.centre, b2Vec2(2.0f, 3.0f)));
}

TEST(SelectionChoice, WhatTheWorldLacksFindsNoBody)
{
	Hanging h;
	const struct
	{
		SessionEvent::Object object;
		int index;
		int part;
	} cases[] = {
		{SessionEvent::e_noObject, 0, 0},
		{SessionEvent::e_bodyObject, 3, 0},
		{SessionEvent::e_fixtureObject, 4, 0},
		{SessionEvent::e_jointObject, 2, 0},
	};
	for (const auto& c : cases)
	{
		const SelectionChoice choice = SelectionChoice::Find(&h.world, c.object, c.index, c.part);
		EXPECT_EQ(choice.body, nullptr) << c.object << " " << c.index << " " << c.part;
		EXPECT_EQ(choice.fixture, nullptr);
		EXPECT_EQ(choice.joint, nullptr);
	}
}
