#ifndef SESSION_EVENT_H
#define SESSION_EVENT_H

#include <string>

// One change the user made, as the shell receives it: a key, a mouse button, the window's
// size, a panel control. Every change reaches the shell as one of these, so that whoever
// watches the shell sees each (a recorder keeps them) and a replay makes them again. What
// each type holds, how a recording writes it and how the shell makes it again is its row of
// the event table (EventType); each member below has one meaning.
struct SessionEvent
{
	enum Type
	{
		e_key,		  // key: a plain key pressed
		e_special,	  // key: a special key pressed
		e_release,	  // key: a plain key released
		e_mouse,	  // button, state, x, y, shift
		e_drag,		  // x, y: the mouse moved with a button held
		e_wheel,	  // direction: the wheel turned
		e_size,		  // width, height: the window's new size
		e_set,		  // name, value: the panel changed a setting
		e_scene,	  // index, name: the panel chose a scene of its list
		e_button,	  // name: a panel button
		e_open,		  // name: the panel opened the document at that path
		e_save,		  // name: the panel saved the world to that file
		e_tune,		  // name, value: the panel's Scene section changed a tunable constant
		e_fileName,	  // name: the Document section's file name, as typed
		e_floats,	  // on: saved documents hold readable floats
		e_plot,		  // name, on: the Plot section plots the signal or stops
		e_select,	  // object, index, part, centre: chosen in the panel, or cleared with Esc
		e_edit,		  // object, index, part, name (the field), value or text: the Inspect section changed the world
		e_scale,	  // value: the UI scale
		e_panel,	  // width, on: the panel's width in pixels as dragged, and whether it is shown
		e_typeCount
	};

	// What a select or an edit is about. A body and a joint go by their index in the world, a
	// fixture by its body's index and its own among the body's fixtures, all counted in the
	// order they were made.
	enum Object
	{
		e_noObject,
		e_bodyObject,
		e_fixtureObject,
		e_jointObject,
		e_objectCount
	};

	// An event of the type with its key (a key, a special key, a release) or its name and
	// value.
	static SessionEvent Key(Type type, int key);
	static SessionEvent Named(Type type, const std::string& name, double value = 0.0);

	// The object's name in a recording, and back (false for an unknown name).
	static const char* ObjectName(Object object);
	static bool ObjectNamed(const std::string& name, Object* object);

	Type type = e_key;
	int key = 0;
	// A mouse button, and whether it went down or up.
	int button = 0;
	int state = 0;
	// Where the mouse was, in window pixels.
	int x = 0;
	int y = 0;
	bool shift = false;
	// The wheel's way, 1 or -1.
	int direction = 0;
	// The window's size in pixels.
	int width = 0;
	int height = 0;
	// A scene's index in the list; a body's or a joint's in the world.
	int index = 0;
	std::string name;
	double value = 0.0;
	// A switch turned on or off.
	bool on = false;
	Object object = e_noObject;
	// A fixture's index among its body's fixtures.
	int part = 0;
	// A name given to a body.
	std::string text;
	// The view moves to what is selected.
	bool centre = false;
};

#endif
