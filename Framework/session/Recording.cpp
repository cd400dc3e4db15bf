#include "session/Recording.h"

#include "document/JsonStream.h"
#include "document/JsonText.h"

#include <box2d/box2d.h>

#include <cstdio>

bool Recording::DocumentParses(const std::string& text, std::string* reason)
{
	// The scene reader's own dialect, comments allowed: read through in one pass where the pass
	// takes the text, without holding its values (a carried document's are held once, by the
	// scene that reads it); jsoncpp judges the rest and says why.
	if (JsonStream::ReadsAsObject(text))
	{
		return true;
	}
	Json::Value root;
	JsonComplaint complaint;
	if (!JsonText::Parse(text, JsonText::e_withComments, &root, &complaint))
	{
		*reason = complaint.Phrase(true);
		return false;
	}
	if (!root.isObject())
	{
		*reason = "its root is not a JSON object";
		return false;
	}
	return true;
}

std::string Recording::ProgramVersion()
{
	char text[64];
	snprintf(text, sizeof(text), "Box2D testbed 1.0 (Box2D %d.%d.%d)", b2_version.major,
			 b2_version.minor, b2_version.revision);
	return text;
}
