// The car race's destruction listener: a fixture that goes takes its user-data object with
// it. Fixtures and joints that the world removes along with a body are passed on to another
// listener when one is given (the scene base's, which forgets a grab joint whose body was
// destroyed, a dropped bomb for instance, and the body's selection and names).
#ifndef MY_DESTRUCTION_LISTENER_R_H
#define MY_DESTRUCTION_LISTENER_R_H

#include <box2d/box2d.h>

class MyDestructionListenerR : public b2DestructionListener
{
public:
	~MyDestructionListenerR() override = default;

	void SayGoodbye(b2Joint* joint) override;
	void SayGoodbye(b2Fixture* fixture) override;

	// Null: nothing is passed on.
	void ForwardTo(b2DestructionListener* listener) { m_next = listener; }

private:
	b2DestructionListener* m_next = nullptr;
};

#endif
