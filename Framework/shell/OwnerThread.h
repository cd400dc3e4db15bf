// The thread an object belongs to, checked in every build. The shell is used by one thread
// at a time: the one that made it, or the step worker from a job's Start to its Finish,
// which hand it over. A call on any other thread is a data race that shows only now and
// then, so it ends the program at once, naming the call.
#ifndef OWNER_THREAD_H
#define OWNER_THREAD_H

#include <atomic>
#include <thread>

class OwnerThread
{
public:
	// Belongs to the thread that makes it.
	OwnerThread() : m_owner(std::this_thread::get_id()) {}

	// Belongs to that thread from now on.
	void HandTo(std::thread::id thread) { m_owner.store(thread, std::memory_order_relaxed); }
	bool IsMine() const { return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
	// Ends the program unless the calling thread is the owner.
	void Check(const char* call) const
	{
		if (!IsMine())
		{
			Fail(call, "called on a thread that does not own it");
		}
	}

	// Ends the program, saying on standard error which call broke which rule (also for the
	// other checks of the objects handed between threads).
	[[noreturn]] static void Fail(const char* call, const char* rule);

private:
	std::atomic<std::thread::id> m_owner;
};

#endif
