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
		m_done.store(0, std::memory_order_relaxed);
		m_total.store(total, std::memory_order_relaxed);
	}
	void Reached(size_t done) { m_done.store(done, std::memory_order_relaxed); }
	void Finish() { m_done.store(m_total.load(std::memory_order_relaxed), std::memory_order_relaxed); }

	// From 0 to 1; 1 once a read of no text is over.
	float Share() const
	{
		const size_t total = m_total.load(std::memory_order_relaxed);
		const size_t done = m_done.load(std::memory_order_relaxed);
		return total == 0 ? 1.0f : static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
	}

private:
	std::atomic<size_t> m_done{0};
	std::atomic<size_t> m_total{0};
};

#endif
