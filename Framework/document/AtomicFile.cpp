#include "document/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string FolderOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// A folder as a message names it: the working folder by its own name.
std::string Shown(const std::string& folder)
{
	if (folder != ".")
	{
		return folder;
	}
	std::vector<char> here(PATH_MAX + 1);
	return getcwd(here.data(), here.size()) != nullptr ? here.data() : folder;
}

// The file a path names once its symbolic links are followed, so that writing through a link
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

// The mode a new file gets: the target's own when it exists, else what the user's
// file-creation mask allows.
mode_t ModeFor(const struct stat* target)
{
	if (target != nullptr)
	{
		return target->st_mode & 07777;
	}
	mode_t mask = umask(0);
	umask(mask);
	return 0666 & ~mask;
}

// A temporary is named ".NAME.PID.XXXXXX": hidden, after its target, with the id of the
// process writing it, so that one left by a process that was killed can be told from one
// being written, and mkstemp's six characters.
const size_t kLongestPid = 10;
const size_t kUniqueLength = 6;

// ".NAME.", where every temporary's name for the target begins. The name is shortened where
// the whole would not fit the folder's longest file name, so that a target whose name just
// fits can still be written; the room kept for the id is its longest, so that every process
// shortens a name alike.
std::string TemporaryStart(const std::string& folder, const std::string& name)
{
	const size_t around = 1 + 1 + kLongestPid + 1 + kUniqueLength;
	long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
	size_t room = longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
	size_t kept = room > around ? room - around : 0;
	return "." + name.substr(0, kept) + ".";
}

std::string InFolder(const std::string& folder, const std::string& name)
{
	return (folder == "/" ? "" : folder) + "/" + name;
}

// The id of the process that made the temporary of this name, or 0 when the name is no
// temporary that begins with start: digits without a leading 0, a dot, then six letters and
// digits.
pid_t WriterOf(const std::string& name, const std::string& start)
{
	const size_t least = start.size() + 1 + 1 + kUniqueLength;
	if (name.size() < least || name.size() > least - 1 + kLongestPid || name.compare(0, start.size(), start) != 0)
	{
		return 0;
	}
	const size_t idEnd = name.size() - 1 - kUniqueLength;
	if (name[start.size()] == '0' || name[idEnd] != '.')
	{
		return 0;
	}
	long long pid = 0;
	for (size_t i = start.size(); i < idEnd; ++i)
	{
		if (name[i] < '0' || name[i] > '9')
		{
			return 0;
		}
		pid = 10 * pid + (name[i] - '0');
	}
	for (size_t i = idEnd + 1; i < name.size(); ++i)
	{
		const char c = name[i];
		if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z'))
		{
			return 0;
		}
	}
	return pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporaries of the target left in the folder by processes that are gone (killed
// while they wrote), which nothing else would ever remove. One whose process lives, or may
// (one of another user's), is being written and stays.
void RemoveAbandoned(const std::string& folder, const std::string& start)
{
	DIR* entries = opendir(folder.c_str());
	if (entries == nullptr)
	{
		return;
	}
	while (const dirent* entry = readdir(entries))
	{
		const std::string name = entry->d_name;
		const pid_t writer = WriterOf(name, start);
		if (writer == 0 || kill(writer, 0) == 0 || errno != ESRCH)
		{
			continue;
		}
		const std::string path = InFolder(folder, name);
		struct stat info;
		if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
		{
			unlink(path.c_str());
		}
	}
	closedir(entries);
}
}

AtomicFile::~AtomicFile()
{
	Close();
}

bool AtomicFile::Fail(const std::string& step, int error)
{
	if (m_error.empty())
	{
		m_error = step + ": " + std::strerror(error);
	}
	return false;
}

bool AtomicFile::Create(const std::string& path)
{
	Close();
	m_error.clear();
	m_committed = false;
	m_target = path;
	if (!FollowLinks(&m_target))
	{
		return Fail("its symbolic links cannot be followed", ELOOP);
	}
	// Only a regular file is replaced: a folder is in the way, and a device or a pipe would
	// be swapped for a plain file.
	struct stat info;
	bool exists = stat(m_target.c_str(), &info) == 0;
	if (exists && !S_ISREG(info.st_mode))
	{
		m_error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
		return false;
	}
	size_t slash = m_target.rfind('/');
	std::string folder = FolderOf(m_target);
	std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
	const std::string start = TemporaryStart(folder, name);
	RemoveAbandoned(folder, start);
	std::string pattern = InFolder(folder, start + std::to_string(getpid()) + "." + std::string(kUniqueLength, 'X'));
	std::vector<char> temporary(pattern.begin(), pattern.end());
	temporary.push_back('\0');
	m_descriptor = mkstemp(temporary.data());
	if (m_descriptor < 0)
	{
		int error = errno;
		return Fail("no temporary file could be made in " + Shown(folder), error);
	}
	m_temporary = temporary.data();
	if (fchmod(m_descriptor, ModeFor(exists ? &info : nullptr)) != 0)
	{
		Fail("the temporary file's mode could not be set", errno);
		Close();
		return false;
	}
	return true;
}

bool AtomicFile::Write(const void* data, size_t size)
{
	if (m_descriptor < 0 || !m_error.empty())
	{
		return false;
	}
	const char* next = static_cast<const char*>(data);
	while (size > 0)
	{
		ssize_t written = write(m_descriptor, next, size);
		if (written < 0 && errno == EINTR)
		{
			continue;
		}
		if (written < 0)
		{
			return Fail("writing failed", errno);
		}
		next += written;
		size -= static_cast<size_t>(written);
	}
	return true;
}

bool AtomicFile::Commit()
{
	if (m_descriptor < 0 || !m_error.empty())
	{
		return false;
	}
	if (fsync(m_descriptor) != 0)
	{
		return Fail("flushing to the disk failed", errno);
	}
	if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
	{
		return Fail("the new file could not be put in its place", errno);
	}
	m_committed = true;
	// The folder's entry for the new file reaches the disk too.
	int folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (folder >= 0)
	{
		fsync(folder);
		close(folder);
	}
	return true;
}

bool AtomicFile::Close()
{
	if (m_descriptor < 0)
	{
		return m_error.empty();
	}
	if (close(m_descriptor) != 0)
	{
		Fail("closing failed", errno);
	}
	m_descriptor = -1;
	if (!m_committed)
	{
		unlink(m_temporary.c_str());
	}
	return m_error.empty();
}

AtomicFile::Result AtomicFile::Replace(const std::string& path, const std::string& text, std::string* error)
{
	AtomicFile file;
	if (!file.Create(path))
	{
		*error = file.GetError();
		return e_notOpened;
	}
	bool written = file.Write(text) && file.Commit();
	if (!file.Close() || !written)
	{
		*error = file.GetError();
		return e_notWritten;
	}
	error->clear();
	return e_written;
}
