#include "scene/NonFiniteBodies.h"

#include "base/ShownText.h"
#include "document/Box2DLimits.h"
#include "document/NameStore.h"

#include <vector>

namespace
{
const int kNamed = 3;
}

std::string NonFiniteBodies(b2World* world, const NameStore* names)
{
	// The list is newest first: a body's index counts from its end, and the oldest are said.
	std::vector<std::string> labels;
	int position = world->GetBodyCount() - 1;
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext(), --position)
	{
		if (!BodyFinite(body))
		{
			const std::string name = names != nullptr ? names->bodyName(body) : std::string();
			labels.push_back("body " + std::to_string(position) + (name.empty() ? "" : " " + ShownText::Quoted(name)));
		}
	}
	const int count = static_cast<int>(labels.size());
	const int said = count < kNamed ? count : kNamed;
	std::string text;
	for (int i = 0; i < said; ++i)
	{
		const bool last = i == said - 1 && count == said;
		text += (i == 0 ? "" : last ? " and " : ", ") + labels[count - 1 - i];
	}
	if (count > said)
	{
		text += " and " + std::to_string(count - said) + " more " + (count - said == 1 ? "body" : "bodies");
	}
	return text;
}
