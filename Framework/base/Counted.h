// A count with its noun, for what the program tells the user: "1 part skipped", "2 parts
// skipped", "1 body".
#ifndef COUNTED_H
#define COUNTED_H

#include <cstddef>
#include <string>

inline std::string Counted(size_t count, const char* one, const char* many)
{
	return std::to_string(count) + " " + (count == 1 ? one : many);
}

#endif
