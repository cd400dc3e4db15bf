// How far the read of a document has got, for another thread to show while the read runs:
// the bytes of its text read so far, of how many. The reader writes it, anyone may read it.
#ifndef READ_PROGRESS_H
#define READ_PROGRESS_H

#include <atomic>
#include <cstddef>

class ReadProgress
{
public:
	void Start(size_t total)
	{
		m_over.store(false, std::memory_order_relaxed);
		m_done.store(0, std::memory_order_relaxed);
		m_total.store(total, std::memory_order_relaxed);
	}
	void Reached(size_t done) { m_done.store(done, std::memory_order_relaxed); }
	void Finish() { m_over.store(true, std::memory_order_relaxed); }

	// From 0 to 1, and 1 once the read is over.
	float Share() const
	{
		if (m_over.load(std::memory_order_relaxed))
		{
			return 1.0f;
		}
		const size_t total = m_total.load(std::memory_order_relaxed);
		const size_t done = m_done.load(std::memory_order_relaxed);
		return total == 0 ? 0.0f : static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
	}

private:
	std::atomic<bool> m_over{false};
	std::atomic<size_t> m_done{0};
	std::atomic<size_t> m_total{0};
};

#endif
