/*
 * Swaps one owned shell for another; while make runs the holder is empty, so make must not call
 * Get on it.
 */
#include "shell/ShellHolder.h"

#include "shell/Shell.h"

ShellHolder::ShellHolder(std::unique_ptr<Shell> shell) : m_shell(std::move(shell))
{
}

ShellHolder::~ShellHolder() = default;

void ShellHolder::Renew(const std::function<std::unique_ptr<Shell>()>& make)
{
	m_shell.reset();
	m_shell = make();
}
