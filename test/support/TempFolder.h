// A fresh folder under /tmp, removed with everything in it when the fixture goes.
#ifndef TEMP_FOLDER_H
#define TEMP_FOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Owns one directory for its lifetime: the constructor makes it, Write fills it and returns full
// paths that Read takes back.
class TempFolder
{
public:
	TempFolder()
	{
		// mkdtemp overwrites the X's in place, so this must be a writable array.
		char pattern[] = "/tmp/testbed_XXXXXX";
		const char* made = mkdtemp(pattern);
		m_path = made != nullptr ? made : "";
	}
	~TempFolder()
	{
		// With an error code, a failed removal doesn't throw out of the destructor.
		std::error_code ignored;
		std::filesystem::remove_all(m_path, ignored);
	}
	// A copy would remove the same folder twice.
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	const std::string& Path() const { return m_path; }
	std::string File(const std::string& name) const { return m_path + "/" + name; }

	std::string Write(const std::string& name, const std::string& text) const
	{
		std::string path = File(name);
		// The temporary stream closes at the semicolon, so the text is flushed before the path is
		// returned.
		std::ofstream(path, std::ios::binary) << text;
		return path;
	}

	static std::string Read(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

private:
	std::string m_path;
};

#endif
