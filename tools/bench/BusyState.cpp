// The scenes' busiest states: how to get there and what to keep doing while measuring.

#include "bench/BusyState.h"

#include "bench/FrameBench.h"
#include "scene/Test.h"
#include "scenes/buoyancy/vantor_Buoyancy_boat.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/trajectories/vantor_Trajectories.h"
#include "shell/Shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

// Explosions: 128 rays, the particle method, a blast now and every four seconds.
BusyState ExplosionsBusy()
{
	BusyState busy;
	busy.scene = "Explosions";
	busy.prepare = [](FrameBench& bench) {
		ExplosionSettings& options = ExplosionSettings::Shared();
		for (int i = 0; i < 96; ++i)
		{
			bench.GetShell()->KeyPressed('w');
		}
		bench.GetShell()->KeyPressed('a');
		bench.GetShell()->KeyPressed('a');
		char note[96];
		snprintf(note, sizeof(note), "%s blast of %d particles every 240 frames", options.GetMethodName(),
				 options.GetRayCount());
		return std::string(note);
	};
	busy.everyFrame = [](FrameBench& bench, int frame) {
		if (frame % 240 == 0)
		{
			bench.GetShell()->KeyPressed('b');
		}
	};
	busy.finish = [](FrameBench& bench) {
		// The method and ray count belong to the run: put them back as they were.
		for (int i = 0; i < 96; ++i)
		{
			bench.GetShell()->KeyPressed('s');
		}
		bench.GetShell()->KeyPressed('a');
	};
	return busy;
}

// The boat: a held with no release until the hull is in the sea and 40 blocks have flown.
BusyState BoatBusy()
{
	BusyState busy;
	busy.scene = "Buoyancy - boat";
	busy.prepare = [](FrameBench& bench) {
		bench.GetShell()->KeyPressed('a');
		int launched = 0;
		int frames = 0;
		for (; frames < 3000 && launched < 40; ++frames)
		{
			bench.Frames(1);
			auto* boat = dynamic_cast<vantor_Buoyancy_boat*>(bench.GetScene());
			if (boat == nullptr || boat->GetBoat() == nullptr)
			{
				continue;
			}
			// A block just thrown sits exactly at the hull's position until the next step.
			for (int slot = 0; slot < vantor_Buoyancy_boat::kSprayCapacity; ++slot)
			{
				const b2Body* block = boat->GetSprayBlock(slot);
				if (block != nullptr && b2DistanceSquared(block->GetPosition(), boat->GetBoat()->GetPosition()) < 1e-8f)
				{
					++launched;
					break;
				}
			}
		}
		char note[96];
		snprintf(note, sizeof(note), "driving, %d blocks thrown in %d frames before measuring", launched, frames);
		return std::string(note);
	};
	busy.finish = [](FrameBench& bench) { bench.GetShell()->KeyReleased('a'); };
	return busy;
}

// Trajectories: the launcher turned up and the speed raised until the prediction runs to
// its full length, both projectiles in flight.
BusyState TrajectoriesBusy()
{
	BusyState busy;
	busy.scene = "Trajectories";
	busy.prepare = [](FrameBench& bench) {
		auto* scene = dynamic_cast<vantor_Trajectories*>(bench.GetScene());
		if (scene == nullptr)
		{
			return std::string("scene not found");
		}
		// Grab the launcher's rim on the right and swing it up by about 60 degrees.
		b2Vec2 hub = scene->GetLauncher()->GetPosition();
		std::vector<b2Vec2> arc;
		for (int i = 0; i <= 30; ++i)
		{
			float angle = (60.0f * b2_pi / 180.0f) * i / 30.0f;
			arc.push_back(hub + 1.8f * b2Vec2(cosf(angle), sinf(angle)));
		}
		bench.Drag(arc);
		bench.Frames(30);

		// Faster and faster: the path grows until it reaches the ceiling and then shortens.
		const int capacity = vantor_Trajectories::Path::capacity;
		int best = scene->GetPath().count;
		for (int presses = 0; presses < 150 && best < capacity && scene->GetPath().count * 2 > best; ++presses)
		{
			bench.GetShell()->KeyPressed('a');
			bench.Frames(1);
			best = std::max(best, scene->GetPath().count);
		}
		for (int presses = 0; presses < 40 && scene->GetPath().count * 10 < best * 9; ++presses)
		{
			bench.GetShell()->KeyPressed('s');
			bench.Frames(1);
		}
		bench.GetShell()->KeyPressed('q');
		bench.GetShell()->KeyPressed('d');
		char note[96];
		snprintf(note, sizeof(note), "launcher at %.0f deg, prediction of %d of %d points, both projectiles flying",
				 scene->GetLauncher()->GetAngle() * 180.0f / b2_pi, scene->GetPath().count, capacity);
		return std::string(note);
	};
	busy.everyFrame = [](FrameBench& bench, int frame) {
		// Launch again once the last flight is over.
		if (frame > 0 && frame % 300 == 0)
		{
			bench.GetShell()->KeyPressed('q');
			bench.GetShell()->KeyPressed('d');
		}
	};
	return busy;
}

// The car: w held for three seconds first, then kept held.
BusyState CarBusy()
{
	BusyState busy;
	busy.scene = "Top-down car race";
	busy.prepare = [](FrameBench& bench) {
		bench.GetShell()->KeyPressed('w');
		bench.Frames(179);
		std::vector<std::string> lines;
		bench.GetScene()->GetDraw().SetTextLog(&lines);
		bench.Frames(1);
		bench.GetScene()->GetDraw().SetTextLog(nullptr);
		std::string note = "w held 3 s";
		for (const std::string& line : lines)
		{
			if (line.compare(0, 6, "Speed:") == 0)
			{
				note += ", " + line;
			}
		}
		return note;
	};
	busy.finish = [](FrameBench& bench) { bench.GetShell()->KeyReleased('w'); };
	return busy;
}
}

std::vector<BusyState> BusyStates()
{
	return {ExplosionsBusy(), BoatBusy(), TrajectoriesBusy(), CarBusy()};
}

std::function<void(int)> BusyState::EveryFrame(FrameBench& bench) const
{
	if (!everyFrame)
	{
		return nullptr;
	}
	return [this, &bench](int frame) { everyFrame(bench, frame); };
}

const BusyState* FindBusyState(const std::vector<BusyState>& states, const std::string& scene)
{
	for (const BusyState& state : states)
	{
		if (scene == state.scene)
		{
			return &state;
		}
	}
	return nullptr;
}
