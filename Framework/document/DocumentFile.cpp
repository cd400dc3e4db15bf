#include "DocumentFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
bool WriteAll(int descriptor, const std::string& text)
{
	const char* data = text.data();
	size_t left = text.size();
	while (left > 0)
	{
		ssize_t written = write(descriptor, data, left);
		if (written < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return false;
		}
		data += written;
		left -= static_cast<size_t>(written);
	}
	return true;
}

std::string FolderOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The file a path names once its symbolic links are followed, so that saving through a link
// replaces the file it points to and the link stays a link. A dangling link names the file it
// would point to: that file is created, in its own folder, if the folder exists. False for a
// cycle or an over-long chain, which has no file to write.
bool FollowLinks(std::string* path)
{
	for (int hop = 0; hop < 40; ++hop)
	{
		struct stat info;
		if (lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
		{
			return true;
		}
		std::vector<char> target(PATH_MAX + 1);
		ssize_t length = readlink(path->c_str(), target.data(), PATH_MAX);
		if (length <= 0)
		{
			return true;
		}
		std::string next(target.data(), static_cast<size_t>(length));
		// A relative target is relative to the folder holding the link.
		std::string folder = FolderOf(*path);
		*path = next[0] == '/' ? next : (folder == "/" ? "" : folder) + "/" + next;
	}
	return false;
}

// The mode a new document gets: the target's own when it exists, else what the user's
// file-creation mask allows.
mode_t ModeFor(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
	{
		return info.st_mode & 07777;
	}
	mode_t mask = umask(0);
	umask(mask);
	return 0666 & ~mask;
}
}

DocumentFile::Result DocumentFile::Replace(const std::string& named, const std::string& text, std::string* why)
{
	std::string path = named;
	if (!FollowLinks(&path))
	{
		*why = std::strerror(ELOOP);
		return e_notOpened;
	}
	size_t slash = path.rfind('/');
	std::string folder = FolderOf(path);
	std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
	std::string pattern = (folder == "/" ? "" : folder) + "/." + name + ".XXXXXX";
	std::vector<char> temporary(pattern.begin(), pattern.end());
	temporary.push_back('\0');

	int descriptor = mkstemp(temporary.data());
	if (descriptor < 0)
	{
		*why = std::strerror(errno);
		return e_notOpened;
	}
	bool written = fchmod(descriptor, ModeFor(path)) == 0 && WriteAll(descriptor, text) && fsync(descriptor) == 0;
	int error = errno;
	if (close(descriptor) != 0 && written)
	{
		written = false;
		error = errno;
	}
	if (written && rename(temporary.data(), path.c_str()) != 0)
	{
		written = false;
		error = errno;
	}
	if (!written)
	{
		unlink(temporary.data());
		*why = std::strerror(error);
		return e_notWritten;
	}
	// The folder's entry for the new file reaches the disk too.
	int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
	if (folderDescriptor >= 0)
	{
		fsync(folderDescriptor);
		close(folderDescriptor);
	}
	why->clear();
	return e_written;
}
