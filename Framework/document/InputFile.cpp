#include "document/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Closes the descriptor on every way out.
class Descriptor
{
public:
	explicit Descriptor(int fd) : m_fd(fd) {}
	~Descriptor()
	{
		if (m_fd >= 0)
		{
			close(m_fd);
		}
	}
	Descriptor(const Descriptor&) = delete;
	Descriptor& operator=(const Descriptor&) = delete;

	int m_fd;
};

// Whether what info describes may be read; false with the reason.
bool Readable(const struct stat& info, std::string* why)
{
	if (!S_ISREG(info.st_mode))
	{
		*why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
		return false;
	}
	if (static_cast<long long>(info.st_size) > InputFile::kMaxBytes)
	{
		*why = "larger than 256 MB";
		return false;
	}
	return true;
}
}

bool InputFile::Read(const std::string& path, std::string* text, std::string* why)
{
	// A device is not even opened: opening some of them does something. The file is opened
	// without waiting and looked at again, so that a pipe put in its place meanwhile is refused
	// instead of waited for.
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
	{
		*why = std::strerror(errno);
		return false;
	}
	if (!Readable(info, why))
	{
		return false;
	}
	Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
	if (file.m_fd < 0 || fstat(file.m_fd, &info) != 0)
	{
		*why = std::strerror(errno);
		return false;
	}
	if (!Readable(info, why))
	{
		return false;
	}
	// Read in place, with room for a byte more than the file holds: one that grows while it
	// is read is noticed, and held to the limit too.
	std::string content(static_cast<size_t>(info.st_size) + 1, '\0');
	size_t filled = 0;
	for (;;)
	{
		if (filled == content.size())
		{
			if (static_cast<long long>(filled) > kMaxBytes)
			{
				*why = "larger than 256 MB";
				return false;
			}
			content.resize(std::min<size_t>(2 * filled, static_cast<size_t>(kMaxBytes) + 1));
		}
		ssize_t got = read(file.m_fd, &content[filled], content.size() - filled);
		if (got < 0 && errno == EINTR)
		{
			continue;
		}
		if (got < 0)
		{
			*why = std::strerror(errno);
			return false;
		}
		if (got == 0)
		{
			break;
		}
		filled += static_cast<size_t>(got);
	}
	content.resize(filled);
	*text = std::move(content);
	return true;
}
