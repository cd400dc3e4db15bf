// The benchmark's clock and the statistics its figures are made of.

#include "bench/BenchStatistics.h"

#include <algorithm>
#include <cmath>

// Measures elapsed milliseconds and reduces samples to one figure, sorting a by-value copy so the
// caller's order stays; no samples give 0.
double MillisecondsSince(BenchClock::time_point start)
{
	return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double Median(std::vector<double> values)
{
	if (values.empty())
	{
		return 0.0;
	}
	std::sort(values.begin(), values.end());
	size_t n = values.size();
	// An even count averages the middle two: 1, 2, 4, 9 gives 3.
	return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double Percentile99(std::vector<double> values)
{
	if (values.empty())
	{
		return 0.0;
	}
	std::sort(values.begin(), values.end());
	// The rank counts from 1: 150 values give 148.5, rounded up to 149, so index 148.
	size_t rank = static_cast<size_t>(std::ceil(0.99 * values.size()));
	return values[std::max<size_t>(rank, 1) - 1];
}
