// A document sink that lays the document out as text, character for character as jsoncpp's
// styled writers lay out the same document's value tree, without building that tree: three
// spaces per level, members in key order, " : " between key and value, an array of plain
// values on one line while it stays inside the right margin, and a value's comment after it
// on its line. The stream writer layout differs in one way: an object, or an array over
// several lines, that is a member's value starts on a line of its own. (jsoncpp's newer
// stream writer builder cannot make this layout: when it keeps comments it puts every array
// element on a line of its own.)
//
// The writer keeps each value's text and a flat list of the containers' children, sorts
// every object's members when it closes and lays the whole document out at the end, since
// the first member in key order may be the last one written.
#ifndef STYLED_DOCUMENT_WRITER_H
#define STYLED_DOCUMENT_WRITER_H

#include "document/DocumentSink.h"

#include <cstdint>
#include <string>
#include <vector>

class StyledDocumentWriter : public DocumentSink
{
public:
	StyledDocumentWriter();

	// The document as Json::StyledWriter writes it.
	std::string StyledText() const;
	// The document as Json::StyledStreamWriter with three-space indentation writes it.
	std::string StreamText() const;

	void BeginObject(const char* key) override;
	void BeginArray(const char* key) override;
	void End() override;
	void WriteNull(const char* key) override;
	void WriteBool(const char* key, bool b) override;
	void WriteInt(const char* key, int i) override;
	void WriteReal(const char* key, double d) override;
	void WriteString(const char* key, const std::string& text) override;
	void CommentAfterLast(const char* comment) override;

private:
	enum Kind : uint8_t
	{
		e_leaf,
		e_object,
		e_array
	};

	struct Node
	{
		const char* key;
		const char* comment;
		// A leaf's text in m_leafText, or a container's children in m_children.
		uint32_t begin;
		uint32_t size;
		Kind kind;
	};

	struct Open
	{
		uint32_t node;
		uint32_t firstPending;
	};

	// The state of one layout pass, mirroring the styled writers' own.
	struct Layout
	{
		std::string text;
		std::string indentation;
		bool stream;
		bool indented;
	};

	uint32_t AddNode(const char* key, Kind kind);
	void AddLeaf(const char* key, const std::string& text);
	void SortMembers(uint32_t* first, uint32_t count) const;

	std::string LayOut(bool stream) const;
	void LayOutValue(const Node& node, Layout& layout) const;
	void LayOutArray(const Node& node, Layout& layout) const;
	bool IsMultilineArray(const Node& node) const;
	void AppendPlainText(const Node& node, std::string& text) const;
	void WriteIndent(Layout& layout) const;
	void WriteWithIndent(const char* text, size_t length, Layout& layout) const;
	void WriteCommentAfter(const Node& node, Layout& layout) const;

	std::vector<Node> m_nodes;
	std::vector<uint32_t> m_children;
	// The children of the open containers, innermost last.
	std::vector<uint32_t> m_pending;
	std::vector<Open> m_open;
	std::string m_leafText;
	uint32_t m_last;
};

#endif
