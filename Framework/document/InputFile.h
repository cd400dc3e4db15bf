// Reads a whole file that comes from outside: a scene document or a recording. Only a
// regular file is read, since a folder reads nothing and a device or a pipe may never end,
// and only up to a size whose text its readers can still take in.
#ifndef INPUT_FILE_H
#define INPUT_FILE_H

#include <string>

class InputFile
{
public:
	// Larger files are refused before they are read: a document of this size already takes
	// its reader seconds and gigabytes.
	static constexpr long long kMaxBytes = 256ll * 1024 * 1024;

	// The file's text, or false with the reason ("No such file or directory", "Is a
	// directory", "not a regular file", "larger than 256 MB").
	static bool Read(const std::string& path, std::string* text, std::string* why);
};

#endif
