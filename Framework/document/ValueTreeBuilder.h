// A document sink that builds the JSON value tree, for callers that want the document as
// values rather than text.
#ifndef VALUE_TREE_BUILDER_H
#define VALUE_TREE_BUILDER_H

#include "document/DocumentSink.h"

#include <json/json.h>

#include <vector>

class ValueTreeBuilder : public DocumentSink
{
public:
	ValueTreeBuilder();

	// The document written so far; the builder is left empty.
	Json::Value Release();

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
	Json::Value& Add(const char* key, Json::Value&& value);

	Json::Value m_root;
	// Members are map nodes, so these stay valid while the tree grows.
	std::vector<Json::Value*> m_open;
	Json::Value* m_last;
};

#endif
