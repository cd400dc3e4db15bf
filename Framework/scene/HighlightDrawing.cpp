/*
 * Draws a selected body over the world from its fixtures, joints and origin, all in world
 * coordinates. Draw walks the body's fixture and joint lists; DrawFixture turns each shape into a
 * loop or lines through the body's transform, and DrawJoint links the two bodies through the
 * joint's anchors. Nothing is kept between calls.
 */
#include "scene/HighlightDrawing.h"

#include "scene/DebugDraw.h"

namespace
{
const float kOutlineWidth = 3.0f;
const float kFocusWidth = 5.0f;
const float kAnchorSize = 7.0f;
const int kCircleSegments = 24;
}

const b2Color HighlightDrawing::kBodyColor(1.0f, 0.85f, 0.1f);
const b2Color HighlightDrawing::kJointColor(1.0f, 0.45f, 0.1f);

void HighlightDrawing::Draw(DebugDraw& draw, b2Body* body, const b2Fixture* focus)
{
	for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
	{
		// A null focus equals no fixture in the list, so all of them get the ordinary width.
		DrawFixture(draw, fixture, fixture == focus ? kFocusWidth : kOutlineWidth);
	}
	for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
	{
		DrawJoint(draw, edge->joint);
	}
	// A body without fixtures still shows where it is.
	draw.DrawRoundDot(body->GetPosition(), kAnchorSize, kBodyColor);
}

void HighlightDrawing::DrawFixture(DebugDraw& draw, b2Fixture* fixture, float width)
{
	const b2Transform& xf = fixture->GetBody()->GetTransform();
	switch (fixture->GetType())
	{
	case b2Shape::e_circle:
	{
		const b2CircleShape* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
		const b2Vec2 center = b2Mul(xf, circle->m_p);
		b2Vec2 vertices[kCircleSegments];
		for (int i = 0; i < kCircleSegments; ++i)
		{
			// Each step turns 15 degrees, so i = 6 gives (0, 1), the point straight above the
			// centre. The body's angle enters only through the centre, since turning a circle does
			// not change its outline.
			const b2Rot turn(2.0f * b2_pi * static_cast<float>(i) / kCircleSegments);
			vertices[i] = center + circle->m_radius * b2Vec2(turn.c, turn.s);
		}
		draw.DrawLoop(vertices, kCircleSegments, kBodyColor, width);
		break;
	}
	case b2Shape::e_polygon:
	{
		const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
		// Box2D polygons have at most b2_maxPolygonVertices vertices, so the array holds any of
		// them.
		b2Vec2 vertices[b2_maxPolygonVertices];
		for (int32 i = 0; i < polygon->m_count; ++i)
		{
			vertices[i] = b2Mul(xf, polygon->m_vertices[i]);
		}
		draw.DrawLoop(vertices, polygon->m_count, kBodyColor, width);
		break;
	}
	case b2Shape::e_edge:
	{
		const b2EdgeShape* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
		draw.DrawLine(b2Mul(xf, edge->m_vertex1), kBodyColor, b2Mul(xf, edge->m_vertex2), kBodyColor, width);
		break;
	}
	case b2Shape::e_chain:
	{
		const b2ChainShape* chain = static_cast<const b2ChainShape*>(fixture->GetShape());
		// One line fewer than vertices: four vertices give three lines. A closed chain needs no
		// extra line, because Box2D stores its first vertex again at the end.
		for (int32 i = 0; i + 1 < chain->m_count; ++i)
		{
			draw.DrawLine(b2Mul(xf, chain->m_vertices[i]), kBodyColor, b2Mul(xf, chain->m_vertices[i + 1]), kBodyColor,
						  width);
		}
		break;
	}
	case b2Shape::e_typeCount:
		break;
	}
}

void HighlightDrawing::DrawJoint(DebugDraw& draw, b2Joint* joint)
{
	// Box2D gives the anchors in world coordinates, so they need no transform here.
	const b2Vec2 a = joint->GetAnchorA();
	const b2Vec2 b = joint->GetAnchorB();
	draw.DrawLine(joint->GetBodyA()->GetPosition(), kJointColor, a, kJointColor, kOutlineWidth);
	draw.DrawLine(a, kJointColor, b, kJointColor, kOutlineWidth);
	draw.DrawLine(b, kJointColor, joint->GetBodyB()->GetPosition(), kJointColor, kOutlineWidth);
	draw.DrawRoundDot(a, kAnchorSize, kJointColor);
	draw.DrawRoundDot(b, kAnchorSize, kJointColor);
}
