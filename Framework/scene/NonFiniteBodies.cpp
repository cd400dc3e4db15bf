/*
 * Walks the world's bodies in order and joins those that fail BodyFinite into one phrase, naming
 * up to kNamed of them and counting the rest.
 */
#include "scene/NonFiniteBodies.h"

#include "base/ShownText.h"
#include "base/WorldIndex.h"
#include "document/Box2DLimits.h"
#include "document/NameStore.h"

#include <vector>

namespace
{
const int kNamed = 3;
}

std::string NonFiniteBodies(b2World* world, const NameStore* names)
{
	// The oldest are said.
	std::vector<std::string> labels;
	const std::vector<b2Body*> bodies = BodiesInOrder(world);
	for (int index = 0; index < static_cast<int>(bodies.size()); ++index)
	{
		if (!BodyFinite(bodies[index]))
		{
			const std::string name = names != nullptr ? names->bodyName(bodies[index]) : std::string();
			labels.push_back("body " + std::to_string(index) + (name.empty() ? "" : " " + ShownText::Quoted(name)));
		}
	}
	const int count = static_cast<int>(labels.size());
	const int said = count < kNamed ? count : kNamed;
	std::string text;
	for (int i = 0; i < said; ++i)
	{
		// The "and" goes before the last label only when no count follows: two labels read "body 3
		// and body 7", while fifteen give three parted by commas, then "and 12 more bodies".
		const bool last = i == said - 1 && count == said;
		text += (i == 0 ? "" : last ? " and " : ", ") + labels[i];
	}
	if (count > said)
	{
		text += " and " + std::to_string(count - said) + " more " + (count - said == 1 ? "body" : "bodies");
	}
	return text;
}
