// Collects what is printed on standard output while it lives.
#ifndef COUT_CAPTURE_H
#define COUT_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

class CoutCapture
{
public:
	CoutCapture() : m_old(std::cout.rdbuf(m_text.rdbuf())) {}
	~CoutCapture() { std::cout.rdbuf(m_old); }
	std::string Text() const { return m_text.str(); }

private:
	std::ostringstream m_text;
	std::streambuf* m_old;
};

#endif
