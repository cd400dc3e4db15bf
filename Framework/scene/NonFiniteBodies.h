// The last guard against a world gone to NaN. The document reader and the edits let in only
// values the library's arithmetic can take, but a scene's own code, or a way nobody foresaw,
// may still leave a body without a finite position or velocity; such a world stays so, steps
// many times slower, and the library asserts on the next body made from it. The shell asks
// after every step, so that it can pause the world and say which bodies: a pass over the body
// list, a few comparisons a body.
#ifndef NON_FINITE_BODIES_H
#define NON_FINITE_BODIES_H

#include <box2d/box2d.h>

#include <string>

class NameStore;

// The bodies whose position, angle or velocity is not a finite number, by index and name (names
// from names, when given, cut to a readable length), the first few of them and how many more:
// "body 3 "crate", body 7 and 12 more bodies". Empty when every body is finite.
std::string NonFiniteBodies(b2World* world, const NameStore* names);

#endif
