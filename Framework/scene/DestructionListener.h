// Hears from the world when it destroys a body's fixtures and joints with the body, and tells
// the owning scene.
#ifndef DESTRUCTION_LISTENER_H
#define DESTRUCTION_LISTENER_H

#include <box2d/box2d.h>

class Test;

class DestructionListener : public b2DestructionListener
{
public:
	~DestructionListener() override = default;
	void SayGoodbye(b2Joint* joint) override;
	void SayGoodbye(b2Fixture* fixture) override;

	Test* owner = nullptr;
};

#endif
