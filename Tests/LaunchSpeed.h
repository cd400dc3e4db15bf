// A launch speed that a held key raises has no upper bound, but it stays a speed whose
// square is finite: drag grows with the square, and a speed past that point turns the
// flight's forces, and through its contacts the whole world, into NaN.
#ifndef LAUNCH_SPEED_H
#define LAUNCH_SPEED_H

// speed times factor, or speed unchanged where the product's square would overflow.
float RaisedLaunchSpeed(float speed, float factor);

#endif
