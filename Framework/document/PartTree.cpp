/*
 * Turns a run of JSON events into a tree of values laid out in reusable memory blocks, and answers
 * typed reads of them. Scalars and finished containers wait in m_pending; m_open remembers where
 * each unfinished container's run begins, and closing one folds its run into a single value. Once
 * Complete() holds, Take() hands out the root. Strings, keys and member arrays are plain pointers
 * into the blocks, so copying a value is shallow and LetGo ends everything built after the mark at
 * once.
 */
#include "document/PartTree.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace
{
// Bodies and joints take a few hundred bytes each; a long vertex list or string gets a block
// of its own size.
const size_t kBlockBytes = 64 * 1024;
// PartMember contains a PartValue, so this alignment suits both, and text as well.
const size_t kAlignment = alignof(PartMember);

const PartValue& NullValue()
{
	// Belongs to no tree, so a reference to it stays valid whatever is let go.
	static const PartValue null;
	return null;
}
}

bool PartValue::isInt() const
{
	switch (m_type)
	{
	case Json::intValue:
		return m_int >= INT_MIN && m_int <= INT_MAX;
	case Json::uintValue:
		return m_uint <= static_cast<uint64_t>(INT_MAX);
	case Json::realValue:
	{
		double whole;
		// 3.0 counts as an int and 3.5 does not; NaN fails the range comparisons before modf is
		// reached.
		return m_real >= INT_MIN && m_real <= INT_MAX && std::modf(m_real, &whole) == 0.0;
	}
	default:
		return false;
	}
}

bool PartValue::asBool() const
{
	switch (m_type)
	{
	case Json::booleanValue:
		return m_bool;
	case Json::intValue:
		return m_int != 0;
	case Json::uintValue:
		return m_uint != 0;
	case Json::realValue:
	{
		// Zero and NaN are false, as in JavaScript.
		const int kind = std::fpclassify(m_real);
		return kind != FP_ZERO && kind != FP_NAN;
	}
	default:
		return false;
	}
}

int PartValue::asInt() const
{
	switch (m_type)
	{
	case Json::intValue:
		return static_cast<int>(m_int);
	case Json::uintValue:
		return static_cast<int>(m_uint);
	case Json::realValue:
		// Drops the fraction, so 2.9 gives 2. The cast is defined only for values within int's
		// range.
		return static_cast<int>(m_real);
	case Json::booleanValue:
		return m_bool ? 1 : 0;
	default:
		return 0;
	}
}

Json::LargestInt PartValue::asLargestInt() const
{
	switch (m_type)
	{
	case Json::intValue:
		return m_int;
	case Json::uintValue:
		return static_cast<Json::LargestInt>(m_uint);
	case Json::realValue:
		return static_cast<Json::LargestInt>(m_real);
	default:
		return 0;
	}
}

Json::LargestUInt PartValue::asLargestUInt() const
{
	switch (m_type)
	{
	case Json::intValue:
		return static_cast<Json::LargestUInt>(m_int);
	case Json::uintValue:
		return m_uint;
	case Json::realValue:
		return static_cast<Json::LargestUInt>(m_real);
	default:
		return 0;
	}
}

double PartValue::asDouble() const
{
	switch (m_type)
	{
	case Json::intValue:
		return static_cast<double>(m_int);
	case Json::uintValue:
		return static_cast<double>(m_uint);
	case Json::realValue:
		return m_real;
	case Json::booleanValue:
		return m_bool ? 1.0 : 0.0;
	default:
		return 0.0;
	}
}

std::string PartValue::asString() const
{
	// Stored text has no terminator, so the length must be given; zero bytes inside survive.
	return m_type == Json::stringValue ? std::string(m_string, m_size) : std::string();
}

const PartValue& PartValue::operator[](Json::ArrayIndex index) const
{
	return isArray() && index < m_size ? m_members[index].value : NullValue();
}

const PartValue* PartValue::find(const char* begin, const char* end) const
{
	if (!isObject())
	{
		return nullptr;
	}
	const size_t length = static_cast<size_t>(end - begin);
	for (uint32_t i = 0; i < m_size; ++i)
	{
		const PartMember& member = m_members[i];
		// Comparing lengths first keeps memcmp inside both keys and stops a prefix from matching.
		if (member.keyLength == length && std::memcmp(member.key, begin, length) == 0)
		{
			return &member.value;
		}
	}
	return nullptr;
}

PartTree::PartTree() = default;

PartTree::~PartTree() = default;

void* PartTree::Allocate(size_t bytes)
{
	// Rounds up to a multiple of the alignment, so the next piece starts aligned too: with an
	// alignment of 8, 13 bytes take 16.
	bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
	while (m_block < m_blocks.size() && m_used + bytes > m_blocks[m_block].size())
	{
		// Blocks are used in order: what is left of this one stays unused until let go.
		++m_block;
		m_used = 0;
	}
	if (m_block == m_blocks.size())
	{
		// A request above kBlockBytes gets a block of just its size. Growing m_blocks moves the
		// inner vectors but not their buffers, so pointers already handed out hold.
		m_blocks.emplace_back(std::max(bytes, kBlockBytes));
		m_used = 0;
	}
	void* place = m_blocks[m_block].data() + m_used;
	m_used += bytes;
	return place;
}

const char* PartTree::Copy(const char* text, size_t length)
{
	// Empty text still takes a byte, giving it a place inside a block.
	char* copy = static_cast<char*>(Allocate(length == 0 ? 1 : length));
	std::memcpy(copy, text, length);
	return copy;
}

void PartTree::LetGo(const Mark& mark)
{
	// The blocks themselves are kept, and Allocate fills them again from here.
	m_block = mark.block;
	m_used = mark.used;
	// Unfinished work goes too, since its keys and values may point into the memory just released.
	m_pending.clear();
	m_open.clear();
	m_key = nullptr;
	m_keyLength = 0;
}

const PartValue* PartTree::Take()
{
	// The root moves out of m_pending into a block, so it outlasts the events of the next value.
	// Call only once Complete() holds, as back() needs an entry.
	PartValue* value = static_cast<PartValue*>(Allocate(sizeof(PartValue)));
	*value = m_pending.back().value;
	m_pending.clear();
	return value;
}

bool PartTree::Add(const PartValue& value)
{
	m_pending.push_back(PartMember{m_key, m_keyLength, value});
	// A key serves one value; array elements that follow carry none.
	m_key = nullptr;
	m_keyLength = 0;
	return true;
}

bool PartTree::Null()
{
	return Add(PartValue());
}

bool PartTree::Bool(bool b)
{
	PartValue value;
	value.m_type = Json::booleanValue;
	value.m_bool = b;
	return Add(value);
}

bool PartTree::Int(int64_t i)
{
	PartValue value;
	value.m_type = Json::intValue;
	value.m_int = i;
	return Add(value);
}

bool PartTree::UInt(uint64_t u)
{
	PartValue value;
	value.m_type = Json::uintValue;
	value.m_uint = u;
	return Add(value);
}

bool PartTree::Real(double d)
{
	PartValue value;
	value.m_type = Json::realValue;
	value.m_real = d;
	return Add(value);
}

bool PartTree::String(const char* text, size_t length)
{
	PartValue value;
	value.m_type = Json::stringValue;
	value.m_size = static_cast<uint32_t>(length);
	value.m_string = Copy(text, length);
	return Add(value);
}

bool PartTree::StartObject()
{
	// The container's own key is set aside here, because its members' keys will pass through m_key
	// before it closes.
	m_open.push_back(Open{Json::objectValue, m_pending.size(), m_key, m_keyLength});
	m_key = nullptr;
	m_keyLength = 0;
	return true;
}

bool PartTree::Key(const char* text, size_t length)
{
	m_key = Copy(text, length);
	m_keyLength = static_cast<uint32_t>(length);
	return true;
}

bool PartTree::EndObject()
{
	return Close(Json::objectValue);
}

bool PartTree::StartArray()
{
	m_open.push_back(Open{Json::arrayValue, m_pending.size(), m_key, m_keyLength});
	m_key = nullptr;
	m_keyLength = 0;
	return true;
}

bool PartTree::EndArray()
{
	return Close(Json::arrayValue);
}

bool PartTree::Close(Json::ValueType type)
{
	// A copy, as pop_back destroys the entry. For {"a":[1,2]} both containers open at 0; closing
	// the array moves two entries to a block, cuts m_pending back to 0 and adds the array under
	// "a", leaving the object one member.
	const Open open = m_open.back();
	m_open.pop_back();
	const size_t count = m_pending.size() - open.first;
	PartMember* members = static_cast<PartMember*>(Allocate(count * sizeof(PartMember)));
	std::copy(m_pending.begin() + static_cast<std::ptrdiff_t>(open.first), m_pending.end(), members);
	m_pending.resize(open.first);
	PartValue value;
	value.m_type = type;
	value.m_size = static_cast<uint32_t>(count);
	value.m_members = members;
	// Add takes the key from these fields, so the container's own must be back before the call.
	m_key = open.key;
	m_keyLength = open.keyLength;
	return Add(value);
}
