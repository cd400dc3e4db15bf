// Tavrel's one-pass reading: a well-formed document read while its text is parsed
// (JsonStream), each element of "body" built into its body as soon as it ends and its values
// let go, so that no value tree of the whole text is ever held. The text's order carries no
// meaning and the reader's stays as it is: the world's settings first, then the bodies, the
// joints, the gears after the other joints, and the notes. So the root's other members are
// kept until the root ends, joints that come before the bodies are over are kept until then,
// gears until the end, and the lines are held back and said in the reader's order.
//
// What the pass does not take (see JsonStream) leaves no trace: the world is destroyed and
// the lines forgotten, and the text goes to jsoncpp's parse from the start.
#include "document/Tavrel.h"

#include "document/JsonStream.h"
#include "document/PartTree.h"

#include <cstring>
#include <vector>

class Tavrel::OnePass : public JsonEvents
{
public:
	OnePass(Tavrel& reader, b2World* world) : m_reader(reader), m_world(world) {}

	bool Null() override
	{
		return Value([](JsonEvents& to) { return to.Null(); }, false, true);
	}
	bool Bool(bool b) override
	{
		return Value([b](JsonEvents& to) { return to.Bool(b); }, false, false);
	}
	bool Int(int64_t i) override
	{
		return Value([i](JsonEvents& to) { return to.Int(i); }, false, false);
	}
	bool UInt(uint64_t u) override
	{
		return Value([u](JsonEvents& to) { return to.UInt(u); }, false, false);
	}
	bool Real(double d) override
	{
		return Value([d](JsonEvents& to) { return to.Real(d); }, false, false);
	}
	bool String(const char* text, size_t length) override
	{
		return Value([text, length](JsonEvents& to) { return to.String(text, length); }, false, false);
	}
	bool StartObject() override
	{
		if (m_depth == 0)
		{
			m_depth = 1;
			return m_root.StartObject();
		}
		return Value([](JsonEvents& to) { return to.StartObject(); }, true, false);
	}
	bool StartArray() override
	{
		if (m_depth == 1 && m_candidate != e_none)
		{
			// "body" or "joint": its elements are read one by one.
			m_array = m_candidate;
			m_candidate = e_none;
			m_reading = ArrayReading();
			m_index = 0;
			m_depth = 2;
			return true;
		}
		return Value([](JsonEvents& to) { return to.StartArray(); }, true, false);
	}
	bool Key(const char* text, size_t length) override
	{
		if (m_depth == 1)
		{
			m_candidate = Named(text, length, "body") ? e_bodies : Named(text, length, "joint") ? e_joints : e_none;
			return m_candidate != e_none || m_root.Key(text, length);
		}
		JsonEvents* to = Target();
		return to == nullptr || to->Key(text, length);
	}
	bool EndObject() override
	{
		return End([](JsonEvents& to) { return to.EndObject(); });
	}
	bool EndArray() override
	{
		return End([](JsonEvents& to) { return to.EndArray(); });
	}

	// Once the whole text is read: the root's members, and the joints kept.
	bool Finish()
	{
		if (m_depth != 0 || !m_root.Complete())
		{
			return false;
		}
		m_reader.readRoot(*m_root.Take(), m_world);
		m_reader.m_report.Part(e_jointPart);
		for (int pass = 0; pass < 2; ++pass)
		{
			for (const KeptJoint& kept : m_keptJoints)
			{
				if (Tavrel::isGear(*kept.value) == (pass == 1))
				{
					m_reader.readJoint(m_world, *kept.value, kept.position);
				}
			}
		}
		return true;
	}

private:
	enum Array
	{
		e_none,
		e_bodies,
		e_joints
	};

	struct KeptJoint
	{
		int position;
		const PartValue* value;
	};

	static bool Named(const char* text, size_t length, const char* name)
	{
		return length == std::strlen(name) && std::memcmp(text, name, length) == 0;
	}

	// Where the values inside a root member go: the root's tree, or the element being read
	// (none for an element left out).
	JsonEvents* Target()
	{
		if (m_array == e_none)
		{
			return &m_root;
		}
		return m_element;
	}

	// A value other than the root: a scalar, or the start of an object or array (opens).
	template <typename Event>
	bool Value(Event event, bool opens, bool isNull)
	{
		if (m_depth == 0)
		{
			// A root that is no object: jsoncpp's reading says so.
			return false;
		}
		if (m_depth == 1 && m_candidate != e_none)
		{
			// "body" or "joint" that is no array: the reader says so from the root's tree, as
			// it says what the other members hold. No bodies come after it.
			m_bodiesOver = m_bodiesOver || m_candidate == e_bodies;
			const char* name = m_candidate == e_bodies ? "body" : "joint";
			m_candidate = e_none;
			if (!m_root.Key(name, std::strlen(name)))
			{
				return false;
			}
		}
		if (m_depth == 2 && m_array != e_none)
		{
			StartElement(!isNull);
			if (!opens)
			{
				return (m_element == nullptr || event(*m_element)) && EndElement();
			}
		}
		m_depth += opens ? 1 : 0;
		JsonEvents* to = Target();
		return to == nullptr || event(*to);
	}

	template <typename Event>
	bool End(Event event)
	{
		--m_depth;
		if (m_depth == 0)
		{
			return event(m_root);
		}
		if (m_depth == 1 && m_array != e_none)
		{
			m_bodiesOver = m_bodiesOver || m_array == e_bodies;
			m_array = e_none;
			return true;
		}
		JsonEvents* to = Target();
		if (to != nullptr && !event(*to))
		{
			return false;
		}
		return m_depth != 2 || m_array == e_none || EndElement();
	}

	void StartElement(bool present)
	{
		const bool bodies = m_array == e_bodies;
		m_reader.m_report.Part(bodies ? e_bodyArrayPart : e_jointArrayPart);
		const bool read = m_reading.Reads(present, m_index, bodies ? Tavrel::bodyLabel : Tavrel::jointLabel,
										  m_reader.m_report);
		m_element = !read ? nullptr : bodies ? &m_body : &m_joints;
		m_mark = m_joints.Here();
	}

	// A body is made at once. So is a joint other than a gear, once the bodies are all made;
	// the others are kept for the end.
	bool EndElement()
	{
		const int position = m_index++;
		PartTree* element = m_element;
		m_element = nullptr;
		if (element == nullptr)
		{
			return true;
		}
		const PartValue* value = element->Take();
		if (element == &m_body)
		{
			m_reader.m_report.Part(e_bodyPart);
			m_reader.readBody(m_world, *value, position);
			m_body.LetGo();
		}
		else if (m_bodiesOver && !Tavrel::isGear(*value))
		{
			m_reader.m_report.Part(e_jointPart);
			m_reader.readJoint(m_world, *value, position);
			m_joints.LetGo(m_mark);
		}
		else
		{
			m_keptJoints.push_back(KeptJoint{position, value});
		}
		return true;
	}

	Tavrel& m_reader;
	b2World* m_world;
	// Inside the root object is 1; inside an element of a streamed array is 3.
	int m_depth = 0;
	// A root member whose value is read element by element when it is an array.
	Array m_candidate = e_none;
	Array m_array = e_none;
	ArrayReading m_reading;
	int m_index = 0;
	bool m_bodiesOver = false;

	PartTree m_root;
	PartTree m_body;
	PartTree m_joints;
	PartTree* m_element = nullptr;
	PartTree::Mark m_mark{0, 0};
	std::vector<KeptJoint> m_keptJoints;
};

bool Tavrel::readInOnePass(const std::string& text, b2World*& read)
{
	startRead();
	b2World* world = new b2World(b2Vec2(0.0f, 0.0f));
	m_names.forgetWorld(world);
	// The world's settings are read once the root is over. Of them only sleeping acts on bodies
	// as they are made (a world that stops allowing it wakes them all), so it is off, the
	// reader's default, from the start: turned on at the end it wakes none.
	world->SetAllowSleeping(false);
	m_report.Hold();
	{
		OnePass pass(*this, world);
		if (JsonStream::Read(text, pass, m_progress) && pass.Finish())
		{
			m_report.Release();
			m_inOnePass = true;
			read = finishRead(world);
			return true;
		}
	}
	m_report.Drop();
	m_names.forgetWorld(world);
	delete world;
	startRead();
	return false;
}
