// The panel's Outline section: every named body, fixture and joint of the running world, and
// the bodies without a name by index and type, with a field that filters them by any part of
// their line (a long name is shown cut, and filtered as it is shown). Choosing one selects it
// and centres the view on it (in a replay it only selects: the view is the recording's). The
// list is made again only when the scene or the world's bodies or names may have changed
// (Test::GetChangeStamp) and only its visible rows are drawn, so a world of thousands of
// bodies costs little a frame.
#ifndef OUTLINE_SECTION_H
#define OUTLINE_SECTION_H

#include "shell/SessionEvent.h"

#include <string>
#include <vector>

class Shell;
class Test;

class OutlineSection
{
public:
	void Draw(Shell* shell, bool replaying);
	// Opens the section at the next frame, as a click on its header does.
	void Open() { m_opening = true; }

private:
	struct Entry
	{
		SessionEvent::Object object;
		int index;
		int part;
		std::string line;
		// The line in lower case, which the filter looks in.
		std::string folded;
	};

	void List(Test* scene);
	void ApplyFilter();

	std::vector<Entry> m_entries;
	int m_stamp = 0;
	const Test* m_listed = nullptr;
	// The filter is the scene's: another entry of the list starts without one.
	int m_sceneIndex = -1;
	std::string m_filter;
	std::vector<int> m_shown;
	bool m_opening = false;
};

#endif
