// Pictures of the world area: what the window shows left of the panel, written as a PNG
// file in the working directory, named after the scene and the frame.
#ifndef PICTURE_H
#define PICTURE_H

#include <string>

class Camera;

class Picture
{
public:
	// "Explosions-000512.png"; characters a file name should not hold become '_'.
	static std::string FileName(const char* sceneName, int frame);

	// Reads the world area of the frame drawn so far and writes it to path (through a
	// temporary file, so that a failure leaves any older file of that name as it was). False,
	// with the reason in error, when it cannot.
	static bool WriteWorldArea(const std::string& path, const Camera& camera, std::string* error);
};

#endif
