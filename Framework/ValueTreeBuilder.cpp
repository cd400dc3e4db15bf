/*
 * Turns a stream of begin, write and end calls into a Json::Value tree. Every value passes through
 * add, which places it in the innermost open container, the back of m_open, or makes it the root
 * when none is open. Each begin needs its own end, and release hands over the finished tree.
 */
#include "ValueTreeBuilder.h"

#include <utility>

ValueTreeBuilder::ValueTreeBuilder() : m_last(nullptr)
{
}

Json::Value ValueTreeBuilder::release()
{
	// These pointers lead into the tree about to be handed over, so they are dropped first.
	m_open.clear();
	m_last = nullptr;
	Json::Value root;
	root.swap(m_root);
	return root;
}

Json::Value& ValueTreeBuilder::add(const char* key, Json::Value&& value)
{
	if (m_open.empty())
	{
		// The key is ignored here, and a second value written at this level replaces the first.
		m_root = std::move(value);
		m_last = &m_root;
	}
	else if (m_open.back()->isArray())
	{
		m_last = &m_open.back()->append(std::move(value));
	}
	else
	{
		// The keys are literals: the tree points at them instead of copying each one.
		m_last = &(*m_open.back())[Json::StaticString(key)];
		*m_last = std::move(value);
	}
	return *m_last;
}

void ValueTreeBuilder::beginObject(const char* key)
{
	// Pushes the address of the stored element, not of the temporary, so later writes land in the
	// tree.
	m_open.push_back(&add(key, Json::Value(Json::objectValue)));
}

void ValueTreeBuilder::beginArray(const char* key)
{
	m_open.push_back(&add(key, Json::Value(Json::arrayValue)));
}

void ValueTreeBuilder::end()
{
	// The closed container becomes the last value, so a comment written after end attaches to it
	// and not to its final member. Something must be open.
	m_last = m_open.back();
	m_open.pop_back();
}

void ValueTreeBuilder::writeNull(const char* key)
{
	add(key, Json::Value());
}

void ValueTreeBuilder::writeBool(const char* key, bool b)
{
	add(key, Json::Value(b));
}

void ValueTreeBuilder::writeInt(const char* key, int i)
{
	add(key, Json::Value(i));
}

void ValueTreeBuilder::writeReal(const char* key, double d)
{
	add(key, Json::Value(d));
}

void ValueTreeBuilder::writeString(const char* key, const std::string& text)
{
	add(key, Json::Value(text));
}

void ValueTreeBuilder::commentAfterLast(const char* comment)
{
	m_last->setComment(std::string(comment), Json::commentAfterOnSameLine);
}
