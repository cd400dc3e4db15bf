// A launch speed changed by the keys stays inside the range its panel row offers, so the keys
// and the slider are one value with one range, and a restart (which clamps carried values to
// the range) keeps what the keys set. Within any range the speed's square stays finite: drag
// grows with the square, and a speed past that point turns the flight's forces, and through
// its contacts the whole world, into NaN.
#ifndef LAUNCH_SPEED_H
#define LAUNCH_SPEED_H

struct LaunchSpeedRange
{
	float low;
	float high;
};

// speed times factor, clamped to the range; speed unchanged where the product's square
// would overflow.
float ScaledLaunchSpeed(float speed, float factor, const LaunchSpeedRange& range);

#endif
