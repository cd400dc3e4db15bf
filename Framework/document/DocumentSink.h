// What the scene document writer writes to: a document of objects with keyed members and
// arrays of elements, filled in writing order. Tavrel describes a world once, to a sink; one
// sink builds a JSON value tree from it, another lays the text out directly.
//
// The first object begun is the root. Inside an object every call names its member (keys are
// string literals, so sinks may keep the pointer, and a key written twice replaces the first
// value); inside an array the key is ignored and the value is appended.
#ifndef DOCUMENT_SINK_H
#define DOCUMENT_SINK_H

#include <string>

class DocumentSink
{
public:
	virtual ~DocumentSink() = default;

	virtual void BeginObject(const char* key) = 0;
	virtual void BeginArray(const char* key) = 0;
	// Closes the innermost open object or array.
	virtual void End() = 0;

	virtual void WriteNull(const char* key) = 0;
	virtual void WriteBool(const char* key, bool b) = 0;
	virtual void WriteInt(const char* key, int i) = 0;
	virtual void WriteReal(const char* key, double d) = 0;
	virtual void WriteString(const char* key, const std::string& text) = 0;

	// A comment (a literal starting with "//") after the value just written or just closed,
	// on that value's line.
	virtual void CommentAfterLast(const char* comment) = 0;
};

#endif
