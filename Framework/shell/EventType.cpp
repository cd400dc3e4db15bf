#include "shell/EventType.h"

#include "base/SettingsField.h"
#include "base/ShownText.h"
#include "scenes/SceneEntry.h"
#include "shell/PanelLayout.h"
#include "shell/Shell.h"

#include <iostream>

namespace
{
const int kMaxWindowSize = EventType::kMaxWindowSize;
const int kMaxPixel = EventType::kMaxPixel;
// A tunable's value: any finite number the panel's fields could take.
const double kMaxTunable = 1e30;

using E = SessionEvent;
using M = EventMember;

bool KnownSceneAtIndex(const SessionEvent& event, int*, std::string* why)
{
	// Documents opened so far may be chosen too.
	if (event.index >= CountScenes() || event.name == sceneTable[event.index].name)
	{
		return true;
	}
	*why = "unknown scene " + ShownText::Quoted(event.name) + " at " + std::to_string(event.index);
	return false;
}

bool ListedOpen(const SessionEvent& event, int* listed, std::string* why)
{
	++*listed;
	*why = "an open without a file name";
	return !event.name.empty();
}

bool KnownButton(const SessionEvent& event, int*, std::string* why)
{
	Shell::PanelButton button;
	*why = "unknown button " + ShownText::Quoted(event.name);
	return Shell::ButtonNamed(event.name, &button);
}

bool NamedSignal(const SessionEvent& event, int*, std::string* why)
{
	// Which signals a scene has is the scene's, as with tunables: a name no scene plots gives
	// a plot of gaps.
	*why = "a plot without a signal name";
	return !event.name.empty();
}

void ApplySetting(Shell& shell, const SessionEvent& event)
{
	if (const SettingsField* field = SettingsField::Find(event.name))
	{
		shell.SetSetting(*field, event.value);
	}
}

void ApplyScene(Shell& shell, const SessionEvent& event)
{
	// A document that did not open this time is not listed.
	if (event.index < shell.GetSceneCount())
	{
		shell.ChooseScene(event.index);
	}
}

void ApplyButton(Shell& shell, const SessionEvent& event)
{
	Shell::PanelButton button;
	if (Shell::ButtonNamed(event.name, &button))
	{
		shell.PressButton(button);
	}
}

void ApplyEdit(Shell& shell, const SessionEvent& event)
{
	if (event.object == SessionEvent::e_bodyObject && event.name == "name")
	{
		shell.RenameBody(event.index, event.text);
		return;
	}
	// A session's own edits were taken: one refused here comes from another world or another
	// build, and is where a replay goes its own way.
	std::string why;
	if (!shell.Edit(event.object, event.index, event.part, event.name, event.value, &why))
	{
		const std::string text = "Frame " + std::to_string(shell.GetFrame()) + ": a recorded edit is refused: " + why;
		std::cout << text << "\n" << std::flush;
		shell.ShowNotice(text);
	}
}

// In the order of SessionEvent::Type, a row for each: a type without one is a row without a
// name, which the event table's test finds.
const EventType (&Table())[SessionEvent::e_typeCount]
{
	static const EventType table[SessionEvent::e_typeCount] = {
		{E::e_key, "key", {M::Int("key", &E::key, 0, 255)}, nullptr,
		 // Esc that cleared a selection was told as the selection's change: this one quits.
		 [](Shell& s, const E& e) { s.PressRecordedKey(static_cast<unsigned char>(e.key)); }},
		{E::e_special, "special", {M::Int("key", &E::key, 0, 0xffff)}, nullptr,
		 [](Shell& s, const E& e) { s.SpecialKeyPressed(e.key); }},
		{E::e_release, "release", {M::Int("key", &E::key, 0, 255)}, nullptr,
		 [](Shell& s, const E& e) { s.KeyReleased(static_cast<unsigned char>(e.key)); }},
		{E::e_mouse, "mouse",
		 {M::Int("button", &E::button, 0, 2), M::Int("state", &E::state, 0, 1),
		  M::Int("x", &E::x, -kMaxPixel, kMaxPixel), M::Int("y", &E::y, -kMaxPixel, kMaxPixel),
		  M::Bool("shift", &E::shift)},
		 nullptr, [](Shell& s, const E& e) { s.MouseButton(e.button, e.state, e.x, e.y, e.shift); }},
		{E::e_drag, "drag", {M::Int("x", &E::x, -kMaxPixel, kMaxPixel), M::Int("y", &E::y, -kMaxPixel, kMaxPixel)},
		 nullptr, [](Shell& s, const E& e) { s.MouseDragged(e.x, e.y); }},
		{E::e_wheel, "wheel", {M::Int("direction", &E::direction, -1, 1)}, nullptr,
		 [](Shell& s, const E& e) { s.WheelTurned(e.direction); }},
		{E::e_size, "size",
		 {M::Int("width", &E::width, 1, kMaxWindowSize), M::Int("height", &E::height, 1, kMaxWindowSize)}, nullptr,
		 [](Shell& s, const E& e) { s.Reshape(e.width, e.height); }},
		{E::e_set, "set", {M::Text("name", &E::name), M::Setting("value", &E::value)}, nullptr, ApplySetting},
		{E::e_scene, "scene", {M::ListIndex("index", &E::index), M::Text("name", &E::name)}, KnownSceneAtIndex,
		 ApplyScene},
		{E::e_button, "button", {M::Text("name", &E::name)}, KnownButton, ApplyButton},
		{E::e_open, "open", {M::Text("name", &E::name)}, ListedOpen,
		 [](Shell& s, const E& e) { s.OpenDocument(e.name); }},
		{E::e_save, "save", {M::Text("name", &E::name)}, nullptr, [](Shell& s, const E&) { s.SaveWorld(); }},
		// Which constants a scene has is the scene's: one the running scene lacks changes
		// nothing, and a value out of its range is clamped as the panel clamps it.
		{E::e_tune, "tune",
		 {M::Text("name", &E::name), M::Number("value", &E::value, -kMaxTunable, kMaxTunable, "tunable")}, nullptr,
		 [](Shell& s, const E& e) { s.Tune(e.name, static_cast<float>(e.value)); }},
		{E::e_fileName, "fileName", {M::Text("name", &E::name)}, nullptr,
		 [](Shell& s, const E& e) { s.SetDocumentName(e.name); }},
		{E::e_floats, "floats", {M::Bool("readable", &E::on)}, nullptr,
		 [](Shell& s, const E& e) { s.SetReadableFloats(e.on); }},
		{E::e_plot, "plot", {M::Text("name", &E::name), M::Bool("on", &E::on)}, NamedSignal,
		 [](Shell& s, const E& e) { s.PlotSignal(e.name, e.on); }},
		{E::e_select, "select", {M::Object(true), M::Bool("centre", &E::centre)}, nullptr,
		 [](Shell& s, const E& e) { s.Select(e.object, e.index, e.part, e.centre); }},
		{E::e_edit, "edit", {M::Object(false), M::Edit()}, nullptr, ApplyEdit},
		{E::e_scale, "scale",
		 {M::Amount("value", &E::value, PanelLayout::kLeastScale, PanelLayout::kGreatestScale, "UI scale")}, nullptr,
		 [](Shell& s, const E& e) { s.SetUiScale(static_cast<float>(e.value)); }, 2},
		{E::e_panel, "panel", {M::Int("width", &E::width, 1, PanelLayout::kMaxWidth), M::Bool("shown", &E::on)},
		 nullptr, [](Shell& s, const E& e) { s.SetPanel(e.width, e.on); }, 2},
	};
	return table;
}
}

EventMember EventMember::Int(const char* name, int SessionEvent::*whole, int low, int high)
{
	EventMember member{name, e_int};
	member.whole = whole;
	member.low = low;
	member.high = high;
	return member;
}

EventMember EventMember::ListIndex(const char* name, int SessionEvent::*whole)
{
	EventMember member{name, e_listIndex};
	member.whole = whole;
	return member;
}

EventMember EventMember::Bool(const char* name, bool SessionEvent::*flag)
{
	EventMember member{name, e_bool};
	member.flag = flag;
	return member;
}

EventMember EventMember::Text(const char* name, std::string SessionEvent::*text)
{
	EventMember member{name, e_text};
	member.text = text;
	return member;
}

EventMember EventMember::Number(const char* name, double SessionEvent::*number, double low, double high,
								const char* what)
{
	EventMember member{name, e_number};
	member.number = number;
	member.low = low;
	member.high = high;
	member.what = what;
	return member;
}

EventMember EventMember::Amount(const char* name, double SessionEvent::*number, double low, double high,
								const char* what)
{
	EventMember member = Number(name, number, low, high, what);
	member.kind = e_amount;
	return member;
}

EventMember EventMember::Setting(const char* name, double SessionEvent::*number)
{
	EventMember member{name, e_setting};
	member.number = number;
	member.what = "setting";
	return member;
}

EventMember EventMember::Object(bool noneAllowed)
{
	return EventMember{"object", noneAllowed ? e_anyObject : e_object};
}

EventMember EventMember::Edit()
{
	return EventMember{"field", e_edit};
}

const EventType& EventType::Of(SessionEvent::Type type)
{
	return Table()[type];
}

const EventType* EventType::Named(const std::string& name)
{
	for (const EventType& row : Table())
	{
		if (name == row.name)
		{
			return &row;
		}
	}
	return nullptr;
}
