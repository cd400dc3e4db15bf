/*
 * Passes one job at a time between a calling thread and a worker, with a mutex over the shared job
 * state and a condition variable for each direction. Calls go Start, WaitUntil until it returns
 * true, then Finish.
 */
#include "shell/StepWorker.h"

#include "shell/OwnerThread.h"
#include "shell/Shell.h"

StepWorker::StepWorker(bool threaded) : m_threaded(threaded)
{
	if (m_threaded)
	{
		// Started in the body, not the initializer list: m_mutex is declared after m_thread and
		// must exist before Run locks it.
		m_thread = std::thread([this] { Run(); });
	}
}

StepWorker::~StepWorker()
{
	if (!m_threaded)
	{
		return;
	}
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		m_quit = true;
	}
	m_wake.notify_one();
	m_thread.join();
}

void StepWorker::Run()
{
	std::unique_lock<std::mutex> lock(m_mutex);
	for (;;)
	{
		m_wake.wait(lock, [this] { return m_quit || m_job; });
		// Quitting counts only when no job is pending, so a job already handed over still runs.
		if (!m_job)
		{
			return;
		}
		std::function<void(Shell&)> job = std::move(m_job);
		m_job = nullptr;
		Shell& shell = *m_shell;
		const std::thread::id caller = m_caller;
		// The job runs unlocked, so that WaitUntil and SecondsRunning can take the mutex
		// meanwhile.
		lock.unlock();
		job(shell);
		// Handed back before m_running falls, so a caller that sees the job done already has the
		// shell.
		shell.HandTo(caller);
		lock.lock();
		m_running = false;
		m_ended = Clock::now();
		m_done.notify_all();
	}
}

void StepWorker::Start(Shell& shell, std::function<void(Shell&)> job)
{
	if (m_busy)
	{
		OwnerThread::Fail("StepWorker::Start", "called before the last job was finished");
	}
	m_busy = true;
	if (!m_threaded)
	{
		m_started = Clock::now();
		job(shell);
		m_ended = Clock::now();
		return;
	}
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		m_caller = std::this_thread::get_id();
		shell.HandTo(m_thread.get_id());
		m_shell = &shell;
		m_job = std::move(job);
		m_running = true;
		m_started = Clock::now();
	}
	m_wake.notify_one();
}

bool StepWorker::WaitUntil(Clock::time_point deadline)
{
	if (!m_threaded)
	{
		return true;
	}
	std::unique_lock<std::mutex> lock(m_mutex);
	return m_done.wait_until(lock, deadline, [this] { return !m_running; });
}

double StepWorker::SecondsRunning() const
{
	std::lock_guard<std::mutex> lock(m_mutex);
	Clock::time_point end = m_running ? Clock::now() : m_ended;
	return std::chrono::duration<double>(end - m_started).count();
}

void StepWorker::Finish(Shell& shell)
{
	if (m_threaded)
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		if (m_running)
		{
			OwnerThread::Fail("StepWorker::Finish", "called while its job still runs");
		}
	}
	shell.GetOwner().Check("StepWorker::Finish");
	m_busy = false;
	// Made in order; a change may keep nothing for later, since no job runs now.
	std::vector<Change> waiting;
	waiting.swap(m_waiting);
	for (Change& change : waiting)
	{
		change.call(shell);
	}
}

void StepWorker::Make(Shell& shell, const std::string& what, std::function<void(Shell&)> call)
{
	if (m_busy)
	{
		m_waiting.push_back(Change{what, std::move(call)});
	}
	else
	{
		call(shell);
	}
}
