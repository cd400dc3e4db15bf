#pragma once

// The benchmark's clock and the statistics its figures are made of.

#include <chrono>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double MillisecondsSince(BenchClock::time_point start);

double Median(std::vector<double> values);

// The smallest value that at least 99 % of the values do not exceed.
double Percentile99(std::vector<double> values);
