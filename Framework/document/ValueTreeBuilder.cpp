/*
 * Turns the calls of a DocumentSink into a jsoncpp value tree. Add places each value by the
 * innermost open container: as the root when none is open, appended to an array, or under its key
 * in an object. The Begin calls push that container and End pops it, so they must balance.
 */
#include "document/ValueTreeBuilder.h"

#include <utility>

ValueTreeBuilder::ValueTreeBuilder() : m_last(nullptr)
{
}

Json::Value ValueTreeBuilder::Release()
{
	m_open.clear();
	m_last = nullptr;
	Json::Value root;
	// The swap leaves m_root null, so the builder can start another document.
	root.swap(m_root);
	return root;
}

Json::Value& ValueTreeBuilder::Add(const char* key, Json::Value&& value)
{
	if (m_open.empty())
	{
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

void ValueTreeBuilder::BeginObject(const char* key)
{
	m_open.push_back(&Add(key, Json::Value(Json::objectValue)));
}

void ValueTreeBuilder::BeginArray(const char* key)
{
	m_open.push_back(&Add(key, Json::Value(Json::arrayValue)));
}

void ValueTreeBuilder::End()
{
	// The closed container becomes the last value, so a comment written next attaches to it.
	m_last = m_open.back();
	m_open.pop_back();
}

void ValueTreeBuilder::WriteNull(const char* key)
{
	Add(key, Json::Value());
}

void ValueTreeBuilder::WriteBool(const char* key, bool b)
{
	Add(key, Json::Value(b));
}

void ValueTreeBuilder::WriteInt(const char* key, int i)
{
	Add(key, Json::Value(i));
}

void ValueTreeBuilder::WriteReal(const char* key, double d)
{
	Add(key, Json::Value(d));
}

void ValueTreeBuilder::WriteString(const char* key, const std::string& text)
{
	Add(key, Json::Value(text));
}

void ValueTreeBuilder::CommentAfterLast(const char* comment)
{
	m_last->setComment(std::string(comment), Json::commentAfterOnSameLine);
}
