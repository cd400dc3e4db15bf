#include "document/StyledDocumentWriter.h"

#include <json/json.h>

#include <cstring>

namespace
{
// The styled writers' right margin and indentation.
const uint32_t kRightMargin = 74;
const size_t kIndentSize = 3;

// A string in quotes, escaped as jsoncpp escapes it. Text that needs no escapes is only
// quoted, which is most of a document; text must be terminated after length.
void AppendQuoted(std::string& out, const char* text, size_t length)
{
	bool plain = true;
	for (size_t i = 0; i < length && plain; ++i)
	{
		unsigned char c = static_cast<unsigned char>(text[i]);
		plain = c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
	}
	if (plain)
	{
		out += '"';
		out.append(text, length);
		out += '"';
	}
	else if (std::memchr(text, 0, length) == nullptr)
	{
		out += Json::valueToQuotedString(text);
	}
	else
	{
		// Only the value writers escape a string that holds a zero byte; drop their newline.
		std::string styled = Json::Value(text, text + length).toStyledString();
		out.append(styled, 0, styled.size() - 1);
	}
}
}

StyledDocumentWriter::StyledDocumentWriter() : m_last(0)
{
}

std::string StyledDocumentWriter::StyledText() const
{
	return LayOut(false);
}

std::string StyledDocumentWriter::StreamText() const
{
	return LayOut(true);
}

uint32_t StyledDocumentWriter::AddNode(const char* key, Kind kind)
{
	if (m_open.empty())
	{
		// A new root starts a new document.
		m_nodes.clear();
		m_children.clear();
		m_pending.clear();
		m_leafText.clear();
	}
	uint32_t index = static_cast<uint32_t>(m_nodes.size());
	m_nodes.push_back(Node{key, nullptr, 0, 0, kind});
	if (!m_open.empty())
	{
		m_pending.push_back(index);
	}
	m_last = index;
	return index;
}

void StyledDocumentWriter::AddLeaf(const char* key, const std::string& text)
{
	Node& node = m_nodes[AddNode(key, e_leaf)];
	node.begin = static_cast<uint32_t>(m_leafText.size());
	node.size = static_cast<uint32_t>(text.size());
	m_leafText += text;
}

void StyledDocumentWriter::BeginObject(const char* key)
{
	uint32_t node = AddNode(key, e_object);
	m_open.push_back(Open{node, static_cast<uint32_t>(m_pending.size())});
}

void StyledDocumentWriter::BeginArray(const char* key)
{
	uint32_t node = AddNode(key, e_array);
	m_open.push_back(Open{node, static_cast<uint32_t>(m_pending.size())});
}

void StyledDocumentWriter::End()
{
	Open open = m_open.back();
	m_open.pop_back();
	Node& node = m_nodes[open.node];
	uint32_t* first = m_pending.data() + open.firstPending;
	uint32_t count = static_cast<uint32_t>(m_pending.size()) - open.firstPending;
	node.begin = static_cast<uint32_t>(m_children.size());
	if (node.kind == e_object)
	{
		SortMembers(first, count);
		for (uint32_t i = 0; i < count; ++i)
		{
			// Of members with the same key the last written stays, as in a value tree.
			if (i + 1 < count && std::strcmp(m_nodes[first[i]].key, m_nodes[first[i + 1]].key) == 0)
			{
				continue;
			}
			m_children.push_back(first[i]);
		}
	}
	else
	{
		m_children.insert(m_children.end(), first, first + count);
	}
	node.size = static_cast<uint32_t>(m_children.size()) - node.begin;
	m_pending.resize(open.firstPending);
	m_last = open.node;
}

// Byte-wise key order, as the value tree's member map keeps it; stable, so that the last
// of equal keys stays last. Objects have a few dozen members at most.
void StyledDocumentWriter::SortMembers(uint32_t* first, uint32_t count) const
{
	for (uint32_t i = 1; i < count; ++i)
	{
		uint32_t moving = first[i];
		const char* key = m_nodes[moving].key;
		uint32_t j = i;
		while (j > 0 && std::strcmp(m_nodes[first[j - 1]].key, key) > 0)
		{
			first[j] = first[j - 1];
			--j;
		}
		first[j] = moving;
	}
}

void StyledDocumentWriter::WriteNull(const char* key)
{
	AddLeaf(key, "null");
}

void StyledDocumentWriter::WriteBool(const char* key, bool b)
{
	AddLeaf(key, Json::valueToString(b));
}

void StyledDocumentWriter::WriteInt(const char* key, int i)
{
	AddLeaf(key, Json::valueToString(static_cast<Json::LargestInt>(i)));
}

void StyledDocumentWriter::WriteReal(const char* key, double d)
{
	AddLeaf(key, Json::valueToString(d));
}

void StyledDocumentWriter::WriteString(const char* key, const std::string& text)
{
	Node& node = m_nodes[AddNode(key, e_leaf)];
	node.begin = static_cast<uint32_t>(m_leafText.size());
	AppendQuoted(m_leafText, text.c_str(), text.size());
	node.size = static_cast<uint32_t>(m_leafText.size()) - node.begin;
}

void StyledDocumentWriter::CommentAfterLast(const char* comment)
{
	if (!m_nodes.empty())
	{
		m_nodes[m_last].comment = comment;
	}
}

// What follows mirrors Json::StyledWriter and Json::StyledStreamWriter step by step; the
// layout flag picks the stream writer's way of indenting where the two differ.
std::string StyledDocumentWriter::LayOut(bool stream) const
{
	Layout layout;
	layout.text.reserve(m_leafText.size() + 24 * m_nodes.size());
	layout.stream = stream;
	layout.indented = true;
	if (m_nodes.empty())
	{
		layout.text += "null";
	}
	else
	{
		LayOutValue(m_nodes[0], layout);
		WriteCommentAfter(m_nodes[0], layout);
	}
	layout.text += '\n';
	return layout.text;
}

void StyledDocumentWriter::LayOutValue(const Node& node, Layout& layout) const
{
	if (node.kind == e_leaf)
	{
		layout.text.append(m_leafText, node.begin, node.size);
		return;
	}
	if (node.kind == e_array)
	{
		LayOutArray(node, layout);
		return;
	}
	if (node.size == 0)
	{
		layout.text += "{}";
		return;
	}
	WriteWithIndent("{", 1, layout);
	layout.indentation.append(kIndentSize, ' ');
	for (uint32_t i = 0; i < node.size; ++i)
	{
		const Node& member = m_nodes[m_children[node.begin + i]];
		WriteWithIndent("", 0, layout);
		AppendQuoted(layout.text, member.key, std::strlen(member.key));
		layout.text += " : ";
		LayOutValue(member, layout);
		if (i + 1 < node.size)
		{
			layout.text += ',';
		}
		WriteCommentAfter(member, layout);
	}
	layout.indentation.resize(layout.indentation.size() - kIndentSize);
	WriteWithIndent("}", 1, layout);
}

void StyledDocumentWriter::LayOutArray(const Node& node, Layout& layout) const
{
	if (node.size == 0)
	{
		layout.text += "[]";
		return;
	}
	if (!IsMultilineArray(node))
	{
		layout.text += "[ ";
		for (uint32_t i = 0; i < node.size; ++i)
		{
			if (i > 0)
			{
				layout.text += ", ";
			}
			AppendPlainText(m_nodes[m_children[node.begin + i]], layout.text);
		}
		layout.text += " ]";
		return;
	}
	WriteWithIndent("[", 1, layout);
	layout.indentation.append(kIndentSize, ' ');
	for (uint32_t i = 0; i < node.size; ++i)
	{
		const Node& element = m_nodes[m_children[node.begin + i]];
		if (layout.stream)
		{
			if (!layout.indented)
			{
				WriteIndent(layout);
			}
			layout.indented = true;
			LayOutValue(element, layout);
			layout.indented = false;
		}
		else
		{
			WriteIndent(layout);
			LayOutValue(element, layout);
		}
		if (i + 1 < node.size)
		{
			layout.text += ',';
		}
		WriteCommentAfter(element, layout);
	}
	layout.indentation.resize(layout.indentation.size() - kIndentSize);
	WriteWithIndent("]", 1, layout);
}

// One line holds an array of plain values (and empty containers) without comments while
// "[ ", the values, their ", " separators and " ]" stay short of the right margin.
bool StyledDocumentWriter::IsMultilineArray(const Node& node) const
{
	bool multiline = node.size * 3 >= kRightMargin;
	for (uint32_t i = 0; i < node.size && !multiline; ++i)
	{
		const Node& element = m_nodes[m_children[node.begin + i]];
		multiline = element.kind != e_leaf && element.size > 0;
	}
	if (!multiline)
	{
		uint32_t lineLength = 4 + (node.size - 1) * 2;
		for (uint32_t i = 0; i < node.size; ++i)
		{
			const Node& element = m_nodes[m_children[node.begin + i]];
			multiline = multiline || element.comment != nullptr;
			lineLength += element.kind == e_leaf ? element.size : 2;
		}
		multiline = multiline || lineLength >= kRightMargin;
	}
	return multiline;
}

void StyledDocumentWriter::AppendPlainText(const Node& node, std::string& text) const
{
	if (node.kind == e_leaf)
	{
		text.append(m_leafText, node.begin, node.size);
	}
	else
	{
		text += node.kind == e_object ? "{}" : "[]";
	}
}

// The string writer looks at what it wrote last: after a space (" : ") it is already in
// place. The stream writer cannot look back and keeps a flag instead.
void StyledDocumentWriter::WriteIndent(Layout& layout) const
{
	if (!layout.stream && !layout.text.empty())
	{
		char last = layout.text.back();
		if (last == ' ')
		{
			return;
		}
		if (last != '\n')
		{
			layout.text += '\n';
		}
	}
	else if (layout.stream)
	{
		layout.text += '\n';
	}
	layout.text += layout.indentation;
}

void StyledDocumentWriter::WriteWithIndent(const char* text, size_t length, Layout& layout) const
{
	if (!layout.stream || !layout.indented)
	{
		WriteIndent(layout);
	}
	layout.indented = false;
	layout.text.append(text, length);
}

void StyledDocumentWriter::WriteCommentAfter(const Node& node, Layout& layout) const
{
	if (node.comment != nullptr)
	{
		layout.text += ' ';
		layout.text += node.comment;
	}
	layout.indented = false;
}
