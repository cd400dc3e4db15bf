/*
 * Prints the call and the rule it broke, then aborts.
 */
#include "shell/OwnerThread.h"

#include <cstdio>
#include <cstdlib>

void OwnerThread::Fail(const char* call, const char* rule)
{
	std::fprintf(stderr, "testbed: %s %s\n", call, rule);
	std::fflush(stderr);
	std::abort();
}
