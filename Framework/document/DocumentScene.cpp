/*
 * Opens a document from disk as a scene and words a one-line notice of how that went. Open reads
 * the text, has a reader build the world from it, and captures what is printed on standard output
 * meanwhile. The notice's skip count and parse error are searched out of that captured text, so
 * the phrases looked for here must match the ones the reader prints. On success the scene takes
 * the world and its reader together, and FitView can then measure that world's shapes to place the
 * camera.
 */
#include "DocumentScene.h"

#include "Camera.h"
#include "DocumentSource.h"
#include "Tavrel.h"

#include <iostream>
#include <sstream>
#include <streambuf>

namespace
{
// Room around the fitted box, so that the outermost shapes are not on the edge.
const float kFitMargin = 1.1f;

// Passes standard output on unchanged while keeping a copy: the reader tells the world
// what it skipped or could not parse, and the notice repeats the gist.
class OutputTee : public std::streambuf
{
public:
	// rdbuf installs this buffer and returns the one it displaces. The destructor must put that
	// one back, or std::cout would go on writing to a destroyed object.
	OutputTee() : m_original(std::cout.rdbuf(this)) {}
	~OutputTee() override { std::cout.rdbuf(m_original); }
	OutputTee(const OutputTee&) = delete;
	OutputTee& operator=(const OutputTee&) = delete;

	const std::string& Text() const { return m_text; }

protected:
	// No put area is set, so single characters arrive here and blocks in xsputn; both must keep
	// the copy.
	int_type overflow(int_type c) override
	{
		if (!traits_type::eq_int_type(c, traits_type::eof()))
		{
			m_text.push_back(traits_type::to_char_type(c));
			return m_original->sputc(traits_type::to_char_type(c));
		}
		return traits_type::not_eof(c);
	}
	std::streamsize xsputn(const char* s, std::streamsize n) override
	{
		m_text.append(s, static_cast<size_t>(n));
		return m_original->sputn(s, n);
	}
	int sync() override { return m_original->pubsync(); }

private:
	std::streambuf* m_original;
	std::string m_text;
};

std::string Trimmed(const std::string& text)
{
	size_t first = text.find_first_not_of(" *\t");
	size_t last = text.find_last_not_of(" \t\r");
	return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The parser's first complaint on one line: "Line 1, Column 9: Missing '}' ...".
std::string FirstParseError(const std::string& output, const std::string& header)
{
	size_t start = output.find(header);
	if (start == std::string::npos)
	{
		return "not JSON";
	}
	std::istringstream lines(output.substr(start + header.size()));
	std::string where, what;
	std::getline(lines, where);
	std::getline(lines, what);
	where = Trimmed(where);
	what = Trimmed(what);
	// A second line that is absent or only refers elsewhere adds nothing, so the position stands
	// alone.
	if (what.empty() || what.rfind("See ", 0) == 0)
	{
		return where;
	}
	return where + ": " + what;
}

int SkippedParts(const std::string& output)
{
	int count = 0;
	for (size_t at = output.find(" skipped: "); at != std::string::npos; at = output.find(" skipped: ", at + 1))
	{
		++count;
	}
	return count;
}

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

std::string Parts(int count)
{
	return std::to_string(count) + (count == 1 ? " part skipped" : " parts skipped");
}
}

// The caller owns the returned scene. Null means failure, and notice, which must not be null, is
// set either way.
DocumentScene* DocumentScene::Open(const std::string& path, std::string* notice)
{
	const std::string name = Caption(path);
	std::string text, why;
	if (!DocumentSource::Read(path, &text, &why))
	{
		DocumentSource::ReportUnreadable(path);
		*notice = "Could not open " + path + ": " + why;
		return nullptr;
	}

	auto reader = std::make_unique<Tavrel>(false);
	b2World* world = nullptr;
	std::string output;
	{
		// The block ends the capture before the notice is worded, and puts std::cout back even if
		// loading throws.
		OutputTee tee;
		world = reader->loadFromText(text, path);
		std::cout << std::flush;
		output = tee.Text();
	}
	if (world == nullptr)
	{
		*notice = name + " is not a scene document: " + FirstParseError(output, "Failed to parse " + path + "\n");
		return nullptr;
	}

	int skipped = SkippedParts(output);
	// Bodies alone do not count: without fixtures or joints the world is reported as empty, or as
	// not built when parts were skipped.
	if (FixtureCount(world) == 0 && world->GetJointCount() == 0)
	{
		*notice = "Opened " + name + (skipped > 0 ? ": nothing could be built, " + Parts(skipped) : ": an empty world");
	}
	else
	{
		*notice = "Opened " + name + (skipped > 0 ? ": " + Parts(skipped) : std::string());
	}
	return new DocumentScene(path, world, std::move(reader));
}

DocumentScene::DocumentScene(const std::string& path, b2World* world, std::unique_ptr<Tavrel> reader)
	: m_path(path)
{
	AdoptWorld(world, std::move(reader));
}

std::string DocumentScene::Caption(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// On false, center and zoom are left as they were.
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
				// The first box replaces the zero one; combining with it would pull the origin
				// into every fit.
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
	if (!any || !box.IsValid())
	{
		return false;
	}
	b2Vec2 extents = box.GetExtents();
	// The tighter direction decides: a box 40 wide and 10 high at ratio 2 needs max(5, 20 / 2) =
	// 10, or 11 with the margin. The epsilon keeps a zero ratio from dividing by zero.
	float halfHeight = kFitMargin * b2Max(extents.y, extents.x / b2Max(ratio, b2_epsilon));
	*center = box.GetCenter();
	*zoom = b2Clamp(halfHeight / Camera::kHalfHeight, Camera::kMinKeyZoom, Camera::kMaxWheelZoom);
	return true;
}
