// Runs the world's step on a thread of its own, so that the window goes on drawing and
// hearing its user while a step runs long. A job (a frame's step, or a slice of a replay's
// seek) runs on the worker; from Start until Finish the shell, its scene and its world are
// the job's alone: Start hands the shell to the worker's thread, the worker hands it back when
// the job is done, and the shell checks in its changing calls that they run on the thread
// that has it. A change the user makes meanwhile is kept, in the order made, and made on the
// shell by Finish, after the job and before anything else: inputs still reach the world
// between its steps, in the same order.
#ifndef STEP_WORKER_H
#define STEP_WORKER_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Shell;

class StepWorker
{
public:
	using Clock = std::chrono::steady_clock;

	// A change for the shell: what it is, in words for the window, and the call that makes it.
	struct Change
	{
		std::string what;
		std::function<void(Shell&)> call;
	};

	// Without a thread each job runs at once on the caller's thread, for comparing the two.
	explicit StepWorker(bool threaded = true);
	// Waits for a job that still runs.
	~StepWorker();

	StepWorker(const StepWorker&) = delete;
	StepWorker& operator=(const StepWorker&) = delete;

	// Runs the job on the worker with the shell, which is the worker's until Finish.
	void Start(Shell& shell, std::function<void(Shell&)> job);
	// Waits until the job is done or the deadline passes; true when it is done (or none was
	// started).
	bool WaitUntil(Clock::time_point deadline);
	// A job was started and not yet finished: changes are kept for after it.
	bool IsBusy() const { return m_busy; }
	// How long the job has run, or ran when it is done.
	double SecondsRunning() const;
	// Once the job is done (WaitUntil said so; else the program ends, naming the broken
	// rule): the shell is the caller's again, and the changes kept meanwhile are made on it
	// in order.
	void Finish(Shell& shell);

	// A change the user made: made at once while no job runs, else kept for Finish.
	void Make(Shell& shell, const std::string& what, std::function<void(Shell&)> call);
	// The changes kept for after the job, in order.
	const std::vector<Change>& Waiting() const { return m_waiting; }

private:
	void Run();

	const bool m_threaded;
	std::thread m_thread;
	mutable std::mutex m_mutex;
	std::condition_variable m_wake;
	std::condition_variable m_done;
	std::function<void(Shell&)> m_job;
	Shell* m_shell = nullptr;
	// The thread the shell goes back to when the job is done.
	std::thread::id m_caller;
	bool m_running = false;
	bool m_quit = false;
	Clock::time_point m_started;
	Clock::time_point m_ended;

	// Only the caller's thread touches these.
	bool m_busy = false;
	std::vector<Change> m_waiting;
};

#endif
