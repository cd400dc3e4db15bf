// One part of a scene document held as values while the one-pass reader goes through its
// text: a body, a joint, the world's own members. The part is built from the pass's events
// (see JsonStream) into memory of its own, which the next part takes over once it is read.
//
// A PartValue answers the calls the scene reader makes of a Json::Value exactly as the
// Json::Value jsoncpp reads from the same text would, so that the reader's rules are written
// once for both.
#ifndef PART_TREE_H
#define PART_TREE_H

#include "document/JsonStream.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PartMember;

class PartValue
{
public:
	PartValue() : m_type(Json::nullValue), m_size(0), m_int(0) {}

	Json::ValueType type() const { return m_type; }
	bool isNull() const { return m_type == Json::nullValue; }
	bool isBool() const { return m_type == Json::booleanValue; }
	bool isInt() const;
	bool isNumeric() const
	{
		return m_type == Json::intValue || m_type == Json::uintValue || m_type == Json::realValue;
	}
	bool isString() const { return m_type == Json::stringValue; }
	bool isArray() const { return m_type == Json::arrayValue; }
	bool isObject() const { return m_type == Json::objectValue; }

	// As jsoncpp converts, for the values the reader converts; anything else is a fault of
	// the caller's, as it is jsoncpp's.
	bool asBool() const;
	int asInt() const;
	Json::LargestInt asLargestInt() const;
	Json::LargestUInt asLargestUInt() const;
	double asDouble() const;
	std::string asString() const;

	// An array's elements or an object's members; 0 for anything else.
	Json::ArrayIndex size() const { return isArray() || isObject() ? m_size : 0; }
	// An array's element, or a null value past its end.
	const PartValue& operator[](Json::ArrayIndex index) const;
	// An object's member of that name, or null.
	const PartValue* find(const char* begin, const char* end) const;

private:
	friend class PartTree;

	Json::ValueType m_type;
	// A string's length, or how many elements or members.
	uint32_t m_size;
	union
	{
		int64_t m_int;
		uint64_t m_uint;
		double m_real;
		bool m_bool;
		const char* m_string;
		// An array's elements, whose keys are unused, or an object's members.
		const PartMember* m_members;
	};
};

struct PartMember
{
	const char* key;
	uint32_t keyLength;
	PartValue value;
};

// Builds parts from the pass's events, each value of the text as it comes, and keeps them
// until they are let go.
class PartTree : public JsonEvents
{
public:
	PartTree();
	~PartTree() override;
	PartTree(const PartTree&) = delete;
	PartTree& operator=(const PartTree&) = delete;

	// Whether the events so far made one whole value, and that value: it lasts until the
	// memory it is in is let go.
	bool Complete() const { return m_open.empty() && m_pending.size() == 1; }
	const PartValue* Take();

	// Where the memory stands, and letting go of all that was built since (or of all).
	struct Mark
	{
		size_t block;
		size_t used;
	};
	Mark Here() const { return Mark{m_block, m_used}; }
	void LetGo(const Mark& mark);
	void LetGo() { LetGo(Mark{0, 0}); }

	bool Null() override;
	bool Bool(bool b) override;
	bool Int(int64_t i) override;
	bool UInt(uint64_t u) override;
	bool Real(double d) override;
	bool String(const char* text, size_t length) override;
	bool StartObject() override;
	bool Key(const char* text, size_t length) override;
	// An object's members, or an array's elements, are those given since its start; the
	// count the text gives is not needed.
	bool EndObject() override;
	bool StartArray() override;
	bool EndArray() override;

private:
	struct Open
	{
		Json::ValueType type;
		size_t first;
		const char* key;
		uint32_t keyLength;
	};

	void* Allocate(size_t bytes);
	const char* Copy(const char* text, size_t length);
	bool Add(const PartValue& value);
	bool Close(Json::ValueType type);

	// Memory in blocks, used one after another.
	std::vector<std::vector<char>> m_blocks;
	size_t m_block = 0;
	size_t m_used = 0;

	// The values of the containers being built, in order, and where each container's start.
	std::vector<PartMember> m_pending;
	std::vector<Open> m_open;
	const char* m_key = nullptr;
	uint32_t m_keyLength = 0;
};

#endif
