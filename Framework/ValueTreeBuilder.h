// A document sink that builds the JSON value tree, for callers that want the document as
// values rather than text.
#ifndef VALUE_TREE_BUILDER_H
#define VALUE_TREE_BUILDER_H

#include "DocumentSink.h"

#include <json/json.h>

#include <vector>

class ValueTreeBuilder : public DocumentSink
{
public:
	ValueTreeBuilder();

	// The document written so far; the builder is left empty.
	Json::Value release();

	void beginObject(const char* key) override;
	void beginArray(const char* key) override;
	void end() override;
	void writeNull(const char* key) override;
	void writeBool(const char* key, bool b) override;
	void writeInt(const char* key, int i) override;
	void writeReal(const char* key, double d) override;
	void writeString(const char* key, const std::string& text) override;
	void commentAfterLast(const char* comment) override;

private:
	Json::Value& add(const char* key, Json::Value&& value);

	Json::Value m_root;
	// Members are map nodes, so these stay valid while the tree grows.
	std::vector<Json::Value*> m_open;
	Json::Value* m_last;
};

#endif
