// A limit on the size of the files this process writes, until it is lifted: past it a write
// fails with EFBIG, as on a full disk where no disk can be mounted, instead of raising SIGXFSZ.
#ifndef FILE_SIZE_LIMIT_H
#define FILE_SIZE_LIMIT_H

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
	explicit FileSizeLimit(rlim_t bytes)
	{
		if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
		{
			return;
		}
		m_handler = std::signal(SIGXFSZ, SIG_IGN);
		rlimit small = m_old;
		small.rlim_cur = bytes;
		m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
	}
	~FileSizeLimit() { Lift(); }
	FileSizeLimit(const FileSizeLimit&) = delete;
	FileSizeLimit& operator=(const FileSizeLimit&) = delete;

	bool IsSet() const { return m_set; }

	void Lift()
	{
		if (m_set)
		{
			setrlimit(RLIMIT_FSIZE, &m_old);
			std::signal(SIGXFSZ, m_handler);
			m_set = false;
		}
	}

private:
	rlimit m_old = {};
	void (*m_handler)(int) = SIG_DFL;
	bool m_set = false;
};

#endif
