// The shell a session runs on, and its one owner. A replay's seek back puts a new shell in
// place of the old one: whoever needs the shell (the frame loop, the replay) is handed this
// holder and asks it for the shell when it needs one, so that nobody keeps a shell that is
// gone.
#ifndef SHELL_HOLDER_H
#define SHELL_HOLDER_H

#include <functional>
#include <memory>

class Shell;

class ShellHolder
{
public:
	explicit ShellHolder(std::unique_ptr<Shell> shell = nullptr);
	~ShellHolder();

	ShellHolder(const ShellHolder&) = delete;
	ShellHolder& operator=(const ShellHolder&) = delete;

	bool IsEmpty() const { return m_shell == nullptr; }
	Shell& Get() const { return *m_shell; }
	// The old shell goes first, its world with it, and then the new one is made.
	void Renew(const std::function<std::unique_ptr<Shell>()>& make);

private:
	std::unique_ptr<Shell> m_shell;
};

#endif
