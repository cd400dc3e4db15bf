/*
 * Opens a scene document as a scene and fits the view to its shapes. Open reads the text, lets the
 * reader build a world from it and hands that world and its names to the new scene; every way out
 * of it sets the notice, and a failure returns null. FitView measures the shapes where they stand
 * when it is called.
 */
#include "scenes/document/DocumentScene.h"

#include "base/Camera.h"
#include "base/Counted.h"
#include "document/DocumentSource.h"
#include "document/Tavrel.h"

namespace
{
// Room around the fitted box, so that the outermost shapes are not on the edge.
const float kFitMargin = 1.1f;

int FixtureCount(b2World* world)
{
	int count = 0;
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
		{
			++count;
		}
	}
	return count;
}

// What the reader said, summed up: "2 parts skipped, 3 notes", or nothing.
std::string Sum(const TavrelReport& report)
{
	std::string sum;
	if (!report.skipped.empty())
	{
		sum = Counted(report.skipped.size(), "part skipped", "parts skipped");
	}
	if (!report.notes.empty())
	{
		sum += (sum.empty() ? "" : ", ") + Counted(report.notes.size(), "note", "notes");
	}
	return sum;
}
}

DocumentScene* DocumentScene::Open(const std::string& path, std::string* notice, ReadProgress* progress)
{
	const std::string name = Caption(path);
	DocumentText text;
	std::string why;
	if (!DocumentSource::Read(path, &text, &why))
	{
		DocumentSource::ReportUnreadable(path);
		*notice = "Could not open " + path + ": " + why;
		return nullptr;
	}

	Tavrel reader(false);
	reader.reportProgress(progress);
	b2World* world = reader.loadFromText(text.Get(), path);
	// The progress object is the caller's, so it is detached once loading ends, whether or not a
	// world came back.
	reader.reportProgress(nullptr);
	const TavrelReport& report = reader.lastRead();
	if (world == nullptr)
	{
		*notice = report.refused.empty() ? name + " is not a scene document: " + report.failure
										 : "Could not open " + name + ": " + report.refused;
		return nullptr;
	}

	std::string sum = Sum(report);
	// Bodies alone do not count: a world with neither fixtures nor joints is reported as empty,
	// yet it still opens.
	if (FixtureCount(world) == 0 && world->GetJointCount() == 0)
	{
		std::string what = report.skipped.empty() ? "an empty world" : "nothing could be built";
		*notice = "Opened " + name + ": " + what + (sum.empty() ? "" : ", " + sum);
	}
	else
	{
		*notice = "Opened " + name + (sum.empty() ? "" : ": " + sum);
	}
	return new DocumentScene(path, world, std::move(reader.names()));
}

DocumentScene::DocumentScene(const std::string& path, b2World* world, NameStore names)
	: m_path(path)
{
	AdoptWorld(world, std::move(names));
}

std::string DocumentScene::Caption(const std::string& path)
{
	// "scenes/a.json" gives "a.json"; a path without a slash is returned whole.
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool DocumentScene::FitView(float ratio, b2Vec2* center, float* zoom) const
{
	b2AABB box;
	box.lowerBound = box.upperBound = b2Vec2_zero;
	bool any = false;
	for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
		{
			// From the shape itself: a disabled body's fixtures have no boxes in the tree.
			const b2Shape* shape = fixture->GetShape();
			for (int32 child = 0; child < shape->GetChildCount(); ++child)
			{
				b2AABB shapeBox;
				shape->ComputeAABB(&shapeBox, body->GetTransform(), child);
				// The first box replaces the zero box, which would otherwise pull the origin into
				// the fit.
				if (!any)
				{
					box = shapeBox;
					any = true;
				}
				else
				{
					box.Combine(shapeBox);
				}
			}
		}
	}
	// The center and zoom stay untouched when there is no shape or a bound is not finite.
	if (!any || !box.IsValid())
	{
		return false;
	}
	b2Vec2 extents = box.GetExtents();
	// For shapes 40 wide and 10 high at ratio 2, the width needs a half height of 20 / 2 = 10,
	// more than the 5 the height needs, and the margin makes it 11.
	float halfHeight = kFitMargin * b2Max(extents.y, extents.x / b2Max(ratio, b2_epsilon));
	*center = box.GetCenter();
	*zoom = b2Clamp(halfHeight / Camera::kHalfHeight, Camera::kMinKeyZoom, Camera::kMaxWheelZoom);
	return true;
}
