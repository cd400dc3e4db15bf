// The recording section: what recording a session costs a frame of every scene in its
// busiest state, and how much faster than real time a 60-second session replays headless.
//
// Cost: the same frames, alternately recorded and not, side by side; the recorder's own time
// (everything it does for a frame, the digest and the flushed line included) is timed too,
// since a difference of two medians of a few hundredths of a millisecond is within the
// frames' noise.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/BusyState.h"
#include "bench/FrameBench.h"
#include "session/ScriptedSession.h"

#include "base/RandomSequence.h"
#include "scenes/SceneEntry.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "shell/Shell.h"
#include "shell/ShellObserver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Held against the recorder's own time as a share of the plain median, not against the recorded
// median minus the plain one.
const double kCostGoalPercent = 1.0;
// Session time over replay time: at 50 times, a 60-second session has to be read and replayed
// within 1.2 seconds.
const double kSpeedGoal = 50.0;
// A 60-second session at one frame per 16 ms tick.
const int kSessionFrames = 60000 / Shell::kTickMillis;

// Passes every call on to the recorder and keeps the time it took.
class TimedObserver : public ShellObserver
{
public:
	// The recorder is borrowed, not owned, so it has to outlive this wrapper.
	explicit TimedObserver(ShellObserver* recorder) : m_recorder(recorder) {}

	void Received(const SessionEvent& event) override { Timed([&] { m_recorder->Received(event); }); }
	void FrameStarting() override { Timed([&] { m_recorder->FrameStarting(); }); }
	void SceneStepped() override { Timed([&] { m_recorder->SceneStepped(); }); }
	void FrameEnded() override { Timed([&] { m_recorder->FrameEnded(); }); }

	double GetMilliseconds() const { return m_ms; }

private:
	// Adds to one running total across all four callbacks; MeasureCost divides it by the recorded
	// frames afterwards.
	template <typename Call>
	void Timed(Call call)
	{
		BenchClock::time_point start = BenchClock::now();
		call();
		m_ms += MillisecondsSince(start);
	}

	ShellObserver* m_recorder;
	double m_ms = 0.0;
};

struct CostFigure
{
	std::string scene;
	std::string state;
	double plainMs;
	double recordedMs;
	double recorderMs;
	double sharePercent;
};

struct SpeedFigure
{
	std::string scene;
	int frames;
	long bytes;
	double replayMs;
	double speed;
	// Whatever the replayer's GetDivergedFrame returns; the replay goal passes only when it is 0.
	int diverged;
};

// Run prints its tables as it measures and keeps a figure for each scene measured; PrintFigures
// and PrintGoals only read those, so they have nothing to print before Run. A scene that cannot be
// recorded or read back leaves no figure, hence no goal line either.
class RecordingSection : public BenchSection
{
public:
	void Run(const BenchOptions& options, FrameBench* bench) override
	{
		char pattern[] = "/tmp/testbed_bench_XXXXXX";
		const char* folder = mkdtemp(pattern);
		if (folder == nullptr)
		{
			printf("\nRecording: no temporary folder\n");
			return;
		}
		// Copied into a string because folder points into the local pattern array, while both
		// Measure methods build their paths from the member.
		m_folder = folder;

		printf("\nRecording (ms; the same frames alternately recorded and not; recorder = its own time "
			   "per recorded frame)\n");
		printf("%-24s %-6s %9s %9s %9s %8s\n", "scene", "state", "plain", "recorded", "recorder", "share");
		// The table ends at the entry whose create is null. An empty scene option selects every
		// scene, otherwise the name must match exactly.
		for (int index = 0; sceneTable[index].create != nullptr; ++index)
		{
			if (options.scene.empty() || options.scene == sceneTable[index].name)
			{
				MeasureCost(index, options.frames, bench);
			}
		}
		// These settings are shared by the whole process, so they are put back before the replays
		// and again after them, and changes made in one part do not carry into the next.
		ExplosionSettings::Shared().Reset();

		printf("\nHeadless replay (a scripted session of %d frames, %d s at one frame per %d ms)\n", kSessionFrames,
			   kSessionFrames * Shell::kTickMillis / 1000, Shell::kTickMillis);
		printf("%-24s %8s %9s %10s %8s %9s\n", "scene", "frames", "kB", "replay ms", "speed", "diverged");
		Shell* shell = bench->GetShell();
		for (int index = 0; sceneTable[index].create != nullptr; ++index)
		{
			if (options.scene.empty() || options.scene == sceneTable[index].name)
			{
				MeasureSpeed(index);
			}
		}
		shell->Reshape(shell->GetWindowWidth(), shell->GetWindowHeight());
		ExplosionSettings::Shared().Reset();

		std::error_code ignored;
		// The error_code overload reports a failed removal instead of throwing, so leftover files
		// cannot end the benchmark.
		std::filesystem::remove_all(m_folder, ignored);
	}

	void PrintFigures() const override
	{
		for (const CostFigure& f : m_costs)
		{
			printf("BENCH recording scene=\"%s\" state=%s plain_ms=%.3f recorded_ms=%.3f recorder_ms=%.4f "
				   "share_percent=%.2f\n",
				   f.scene.c_str(), f.state.c_str(), f.plainMs, f.recordedMs, f.recorderMs, f.sharePercent);
		}
		for (const SpeedFigure& f : m_speeds)
		{
			printf("BENCH replay scene=\"%s\" frames=%d bytes=%ld replay_ms=%.1f speed=%.0f diverged=%d\n",
				   f.scene.c_str(), f.frames, f.bytes, f.replayMs, f.speed, f.diverged);
		}
	}

	void PrintGoals() const override
	{
		for (const CostFigure& f : m_costs)
		{
			printf("GOAL recording scene=\"%s\" state=%s share=%.2f%% goal<=%.0f%% %s\n", f.scene.c_str(),
				   f.state.c_str(), f.sharePercent, kCostGoalPercent, PassFail(f.sharePercent <= kCostGoalPercent));
		}
		for (const SpeedFigure& f : m_speeds)
		{
			printf("GOAL replay scene=\"%s\" speed=%.0fx goal>=%.0fx diverged=%d %s\n", f.scene.c_str(), f.speed,
				   kSpeedGoal, f.diverged, PassFail(f.speed >= kSpeedGoal && f.diverged == 0));
		}
	}

private:
	// In the busiest state the frame section measures in, or as the scene starts.
	void MeasureCost(int index, int frames, FrameBench* bench)
	{
		const std::string name = sceneTable[index].name;
		const std::vector<BusyState> states = BusyStates();
		const BusyState* found = FindBusyState(states, name);
		// A scene without a busy state gets one of null members: each hook below is skipped and
		// the state is reported as "start".
		const BusyState busy = found != nullptr ? *found : BusyState{nullptr, nullptr, nullptr, nullptr};
		bench->Choose(index);
		bench->Frames(FrameBench::kWarmupFrames);
		if (busy.prepare)
		{
			busy.prepare(*bench);
		}

		Shell* shell = bench->GetShell();
		SessionRecorder recorder;
		// Started after the warm-up and prepare, so the recording begins from the busy state.
		// Every scene reuses the same file name, since nothing reads this recording back.
		if (!recorder.Start(shell, m_folder + "/cost.jsonl", SessionRecorder::StartOf(*shell, RandomSequence::Draws())))
		{
			printf("%-24s cannot record: %s\n", name.c_str(), recorder.GetError().c_str());
			return;
		}
		TimedObserver timed(&recorder);
		std::vector<double> plain;
		std::vector<double> recorded;
		// Twice the frames, so each side gets the full count: with 300 asked for, 600 run, the
		// even ones recorded and the odd ones plain. Slow drift in the scene then falls on both
		// sides alike.
		for (int i = 0; i < 2 * frames; ++i)
		{
			bool recording = i % 2 == 0;
			// Set before everyFrame, so that events the hook raises in a recorded frame go through
			// the timed observer too.
			shell->SetObserver(recording ? &timed : nullptr);
			if (busy.everyFrame)
			{
				busy.everyFrame(*bench, i);
			}
			double stepMs = 0.0;
			double ms = bench->TimedFrame(&stepMs);
			(recording ? recorded : plain).push_back(ms);
		}
		// The last frame is a plain one and left no observer. The recorder itself goes back in
		// before Finish, which also leaves the shell no pointer to the local wrapper.
		shell->SetObserver(&recorder);
		recorder.Finish();
		if (busy.finish)
		{
			busy.finish(*bench);
		}

		CostFigure figure;
		figure.scene = name;
		figure.state = busy.scene != nullptr ? "busy" : "start";
		figure.plainMs = Median(plain);
		figure.recordedMs = Median(recorded);
		// A mean, unlike the medians beside it: 6 ms over 300 recorded frames is 0.02 ms, which
		// against a plain median of 4 ms is a share of 0.5%.
		figure.recorderMs = timed.GetMilliseconds() / frames;
		figure.sharePercent = figure.plainMs > 0.0 ? 100.0 * figure.recorderMs / figure.plainMs : 0.0;
		printf("%-24s %-6s %9.3f %9.3f %9.4f %7.2f%%\n", figure.scene.c_str(), figure.state.c_str(), figure.plainMs,
			   figure.recordedMs, figure.recorderMs, figure.sharePercent);
		m_costs.push_back(figure);
	}

	void MeasureSpeed(int index)
	{
		const std::string name = sceneTable[index].name;
		const std::string path = m_folder + "/" + std::to_string(index) + ".jsonl";
		{
			// The inner scope destroys the recording shell and then the recorder before the
			// replay's clock starts, so neither their work nor their teardown is timed.
			SessionScript script(index, kSessionFrames);
			SessionRecorder recorder;
			// Read before the shell is built, so that any draws its construction makes come after
			// the count the recording starts from.
			uint64_t draws = RandomSequence::Draws();
			Shell shell;
			if (!recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)))
			{
				printf("%-24s cannot record: %s\n", name.c_str(), recorder.GetError().c_str());
				return;
			}
			// Script frames are numbered from 1, up to and including FrameCount.
			for (int frame = 1; frame <= script.FrameCount(); ++frame)
			{
				script.Frame(frame, &shell);
			}
			recorder.Finish();
		}

		// What the headless program does: read the file, replay every frame.
		BenchClock::time_point start = BenchClock::now();
		Recording recording;
		RecordingReader reader;
		if (!reader.ReadFile(path, &recording))
		{
			printf("%-24s %s\n", name.c_str(), reader.GetError().c_str());
			return;
		}
		SessionReplayer replayer(recording);
		std::unique_ptr<Shell> shell = replayer.StartShell();
		// PlayFrame does the work in the condition; the loop ends when it returns false.
		while (replayer.PlayFrame(shell.get()))
		{
		}
		double ms = MillisecondsSince(start);

		SpeedFigure figure;
		figure.scene = name;
		figure.frames = replayer.GetFrameCount();
		figure.bytes = static_cast<long>(std::filesystem::file_size(path));
		figure.replayMs = ms;
		// Session time over replay time: 3750 frames of 16 ms are 60000 ms, so a replay of 800 ms
		// runs at 75 times real time.
		figure.speed = ms > 0.0 ? figure.frames * Shell::kTickMillis / ms : 0.0;
		figure.diverged = replayer.GetDivergedFrame();
		printf("%-24s %8d %9.0f %10.1f %7.0fx %9d\n", name.c_str(), figure.frames, figure.bytes / 1024.0, ms,
			   figure.speed, figure.diverged);
		m_speeds.push_back(figure);
	}

	std::string m_folder;
	std::vector<CostFigure> m_costs;
	std::vector<SpeedFigure> m_speeds;
};
}

std::unique_ptr<BenchSection> CreateRecordingSection()
{
	return std::make_unique<RecordingSection>();
}
