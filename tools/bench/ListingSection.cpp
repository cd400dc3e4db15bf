// The listing section: what many documents cost the shell. 10,000 documents named on the
// command line are listed (the first one opened) well within a second, and opening
// documents one after another costs each open the same, however many are listed already:
// the shell finds a listed document by the file it leads to, not by comparing it with every
// other.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"

#include "document/AtomicFile.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const int kListed = 10000;
const double kListingGoalMs = 1000.0;
// Opens in the first and the last stretch of the opening run, compared per open.
const int kOpenStretch = 500;
const double kOpeningGrowthGoal = 1.5;

const char* const kDocument = "{\"gravity\": {\"y\": -10}, \"body\": [{\"type\": 2, \"awake\": true, "
							  "\"massData-mass\": 1, \"fixture\": [{\"density\": 1, \"friction\": 0.2, "
							  "\"circle\": {\"radius\": 0.5}}]}]}";

class ListingSection : public BenchSection
{
public:
	void Run(const BenchOptions&, FrameBench*) override
	{
		char folder[] = "/tmp/testbed_bench_XXXXXX";
		if (mkdtemp(folder) == nullptr)
		{
			printf("\nListing documents: no temporary folder\n");
			return;
		}
		std::vector<std::string> paths;
		for (int i = 0; i < kListed; ++i)
		{
			paths.push_back(std::string(folder) + "/d" + std::to_string(i) + ".json");
			std::string why;
			AtomicFile::Replace(paths.back(), kDocument, &why);
		}
		// The reader's notes and the shell's lines would flood the table.
		std::ostringstream quiet;
		std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());

		const CommandLine line = CommandLine::Opening(paths);
		{
			Shell shell;
			BenchClock::time_point start = BenchClock::now();
			shell.TakeArguments(line);
			m_listingMs = MillisecondsSince(start);
			m_listed = static_cast<int>(shell.GetDocuments().size());
		}
		{
			Shell shell;
			std::vector<double> first, last;
			for (int i = 0; i < kListed; ++i)
			{
				BenchClock::time_point start = BenchClock::now();
				shell.OpenDocument(paths[i]);
				double ms = MillisecondsSince(start);
				if (i < kOpenStretch)
				{
					first.push_back(ms);
				}
				else if (i >= kListed - kOpenStretch)
				{
					last.push_back(ms);
				}
			}
			m_firstOpenMs = Median(first);
			m_lastOpenMs = Median(last);
		}
		std::cout.rdbuf(out);
		std::error_code error;
		std::filesystem::remove_all(folder, error);

		m_growth = m_lastOpenMs / m_firstOpenMs;
		printf("\nListing documents (%d on the command line, then opened one by one)\n", kListed);
		printf("  listed in %.1f ms; an open takes %.3f ms among the first %d, %.3f ms among the last %d"
			   " (ratio %.2f)\n",
			   m_listingMs, m_firstOpenMs, kOpenStretch, m_lastOpenMs, kOpenStretch, m_growth);
	}

	void PrintFigures() const override
	{
		printf("BENCH documents=listed count=%d listing_ms=%.1f first_open_ms=%.3f last_open_ms=%.3f growth=%.2f\n",
			   m_listed, m_listingMs, m_firstOpenMs, m_lastOpenMs, m_growth);
	}

	void PrintGoals() const override
	{
		printf("GOAL listing ms=%.1f goal<%.0f %s\n", m_listingMs, kListingGoalMs,
			   PassFail(m_listed == kListed && m_listingMs < kListingGoalMs));
		printf("GOAL opening-growth ratio=%.2f goal<=%.2f %s\n", m_growth, kOpeningGrowthGoal,
			   PassFail(m_growth > 0.0 && m_growth <= kOpeningGrowthGoal));
	}

private:
	int m_listed = 0;
	double m_listingMs = 0.0;
	double m_firstOpenMs = 0.0;
	double m_lastOpenMs = 0.0;
	double m_growth = 0.0;
};
}

std::unique_ptr<BenchSection> CreateListingSection()
{
	return std::make_unique<ListingSection>();
}
