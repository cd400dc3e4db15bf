// testbed_bench: how much of the 16 ms frame each scene uses, what scene documents cost to
// read and write, and whether memory stays flat over many restarts.
//
// Frames run in a real GL context (the X server named by DISPLAY; Xvfb will do) through
// the shell's own per-frame path: clear, Shell::StepScene, the control panel, buffer swap.
// Each frame is timed from the clear until glFinish after the swap returns, so the
// rasteriser's work counts in the frame that caused it. Every scene is measured as it
// starts and, where a scene has one, in its busiest state.
//
// Run it from the build folder (the car race reads racetrack.json from the working
// directory):  xvfb-run -a ./testbed_bench   or   DISPLAY=:0 ./testbed_bench
// Options: --no-panel leaves the control panel out of the frame; --frames N measures N
// frames per state (at least 1000); for a profiler, --scene NAME measures that scene's
// frames and nothing else, --documents the scene documents and nothing else.
//
// Output: a table per section and one "BENCH ..." line per figure for scripts, then one
// "GOAL ..." line per goal with PASS or FAIL. The program always exits with 0 once it has
// run: a slow machine is a figure, not a build failure.

#include "Box2DAdaptation.h"
#include "ControlPanel.h"
#include "DebugDraw.h"
#include "ExplosionSettings.h"
#include "SceneEntry.h"
#include "Shell.h"
#include "Tavrel.h"
#include "Test.h"
#include "vantor_Buoyancy_boat.h"
#include "vantor_Trajectories.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#include <json/json.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

const double kFrameBudgetMs = 16.0;
const double kHeadroomGoal = 4.0;
const double kReaderGoal = 1.2;
const double kWriterGoal = 1.5;
const long kGrowthGoalKb = 1024;

const int kWarmupFrames = 120;
const int kDocumentBodies = 5000;
const int kDocumentRepeats = 7;
const int kRestarts = 500;
const int kFramesPerRestart = 3;

double MillisecondsSince(Clock::time_point start)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
	if (values.empty())
	{
		return 0.0;
	}
	std::sort(values.begin(), values.end());
	size_t n = values.size();
	return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The smallest value that at least 99 % of the values do not exceed.
double Percentile99(std::vector<double> values)
{
	if (values.empty())
	{
		return 0.0;
	}
	std::sort(values.begin(), values.end());
	size_t rank = static_cast<size_t>(std::ceil(0.99 * values.size()));
	return values[std::max<size_t>(rank, 1) - 1];
}

long ResidentKb()
{
	long pages = 0;
	long resident = 0;
	FILE* file = fopen("/proc/self/statm", "r");
	if (file == nullptr)
	{
		return 0;
	}
	if (fscanf(file, "%ld %ld", &pages, &resident) != 2)
	{
		resident = 0;
	}
	fclose(file);
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKb()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	// Linux reports kilobytes. Its high-water mark lags the resident count it is taken
	// from, so the present resident size can be the larger one.
	return std::max(static_cast<long>(usage.ru_maxrss), ResidentKb());
}

const char* PassFail(bool pass)
{
	return pass ? "PASS" : "FAIL";
}

// ---------------------------------------------------------------------------------------
// The window and the shell's frame.

Shell* windowShell = nullptr;

void DisplayNothing()
{
	// Frames are drawn by FramePath, not by the window library's redisplay.
}

void WindowReshaped(int width, int height)
{
	ImGui_ImplGLUT_ReshapeFunc(width, height);
	DebugDraw::SetWindowSize(width, height);
	if (windowShell != nullptr)
	{
		windowShell->Reshape(width, height);
	}
}

// One frame as the shell's display callback does it, timed.
class FramePath
{
public:
	FramePath(Shell* shell, ControlPanel* panel) : m_shell(shell), m_panel(panel) {}

	// Returns the frame time in ms; stepMs receives the world's own step time.
	double Run(double* stepMs)
	{
		Clock::time_point start = Clock::now();
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();

		m_shell->StepScene();

		if (m_panel != nullptr)
		{
			m_panel->Draw();
		}

		glutSwapBuffers();
		glFinish();
		double frameMs = MillisecondsSince(start);

		*stepMs = m_shell->m_scene->GetWorld()->GetProfile().step;
		m_shell->SwitchToChosenScene();
		// Expose and other window events, so the server's queue does not grow.
		glutMainLoopEvent();
		return frameMs;
	}

	void Run()
	{
		double stepMs;
		Run(&stepMs);
	}

private:
	Shell* m_shell;
	ControlPanel* m_panel;
};

// ---------------------------------------------------------------------------------------
// Frame figures.

struct FrameFigure
{
	std::string scene;
	std::string state;
	std::string note;
	double medianMs;
	double p99Ms;
	double stepShare;
	double headroom;
};

// A scene's busiest state: how to get there and what to keep doing while it is measured.
struct BusyState
{
	const char* scene;
	std::function<std::string(class FrameBench&)> prepare;
	std::function<void(class FrameBench&, int frame)> everyFrame;
	std::function<void(class FrameBench&)> finish;
};

class FrameBench
{
public:
	FrameBench(Shell* shell, FramePath* path, int frames) : m_shell(shell), m_path(path), m_frames(frames) {}

	// A fresh scene with the camera reset, as when the user picks it from the list.
	void Choose(int index)
	{
		m_shell->m_chosenIndex = (index + 1) % m_shell->m_sceneCount;
		m_shell->SwitchToChosenScene();
		m_shell->m_chosenIndex = index;
		m_shell->SwitchToChosenScene();
	}

	void Frames(int count)
	{
		for (int i = 0; i < count; ++i)
		{
			m_path->Run();
		}
	}

	FrameFigure Measure(const std::string& scene, const std::string& state,
						const std::function<void(int)>& everyFrame)
	{
		std::vector<double> frameMs;
		frameMs.reserve(m_frames);
		double frameSum = 0.0;
		double stepSum = 0.0;
		for (int i = 0; i < m_frames; ++i)
		{
			if (everyFrame)
			{
				everyFrame(i);
			}
			double stepMs = 0.0;
			double ms = m_path->Run(&stepMs);
			frameMs.push_back(ms);
			frameSum += ms;
			stepSum += stepMs;
		}
		FrameFigure figure;
		figure.scene = scene;
		figure.state = state;
		figure.medianMs = Median(frameMs);
		figure.p99Ms = Percentile99(frameMs);
		figure.stepShare = frameSum > 0.0 ? stepSum / frameSum : 0.0;
		figure.headroom = figure.p99Ms > 0.0 ? kFrameBudgetMs / figure.p99Ms : 0.0;
		return figure;
	}

	// The affine map from window pixels to the world, inverted: the pixel over a world point.
	void WorldToPixel(const b2Vec2& p, int* x, int* y) const
	{
		b2Vec2 origin = m_shell->PixelToWorld(0, 0);
		b2Vec2 alongX = m_shell->PixelToWorld(100, 0) - origin;
		b2Vec2 alongY = m_shell->PixelToWorld(0, 100) - origin;
		b2Vec2 d = p - origin;
		float det = alongX.x * alongY.y - alongX.y * alongY.x;
		float u = (d.x * alongY.y - d.y * alongY.x) / det;
		float v = (alongX.x * d.y - alongX.y * d.x) / det;
		*x = static_cast<int>(std::lround(100.0f * u));
		*y = static_cast<int>(std::lround(100.0f * v));
	}

	// A left-button drag along world points, one frame per point.
	void Drag(const std::vector<b2Vec2>& points)
	{
		int x, y;
		WorldToPixel(points.front(), &x, &y);
		m_shell->MouseButton(Shell::kMouseLeft, Shell::kMouseDown, x, y, false);
		for (const b2Vec2& p : points)
		{
			WorldToPixel(p, &x, &y);
			m_shell->MouseDragged(x, y);
			Frames(1);
		}
		m_shell->MouseButton(Shell::kMouseLeft, Shell::kMouseUp, x, y, false);
	}

	Shell* GetShell() const { return m_shell; }
	Test* GetScene() const { return m_shell->m_scene; }

private:
	Shell* m_shell;
	FramePath* m_path;
	int m_frames;
};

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

void PrintFrameFigure(const FrameFigure& f)
{
	printf("%-24s %-6s %9.3f %9.3f %8.2f %9.1f  %s\n", f.scene.c_str(), f.state.c_str(), f.medianMs, f.p99Ms,
		   f.stepShare, f.headroom, f.note.c_str());
}

// Every scene, or only the one named (when not empty).
std::vector<FrameFigure> RunFrameFigures(FrameBench& bench, const std::string& only)
{
	const std::vector<BusyState> busyStates = {ExplosionsBusy(), BoatBusy(), TrajectoriesBusy(), CarBusy()};

	printf("\nFrames (ms; step share = b2World::Step / frame; headroom = 16 ms / p99)\n");
	printf("%-24s %-6s %9s %9s %8s %9s  %s\n", "scene", "state", "median", "p99", "step", "headroom", "note");
	std::vector<FrameFigure> figures;
	for (int index = 0; sceneTable[index].create != nullptr; ++index)
	{
		const std::string name = sceneTable[index].name;
		if (!only.empty() && name != only)
		{
			continue;
		}
		bench.Choose(index);
		bench.Frames(kWarmupFrames);
		FrameFigure start = bench.Measure(name, "start", nullptr);
		PrintFrameFigure(start);
		figures.push_back(start);

		for (const BusyState& busy : busyStates)
		{
			if (name != busy.scene)
			{
				continue;
			}
			bench.Choose(index);
			bench.Frames(kWarmupFrames);
			std::string note = busy.prepare(bench);
			std::function<void(int)> everyFrame;
			if (busy.everyFrame)
			{
				everyFrame = [&](int frame) { busy.everyFrame(bench, frame); };
			}
			FrameFigure figure = bench.Measure(name, "busy", everyFrame);
			figure.note = note;
			if (busy.finish)
			{
				busy.finish(bench);
			}
			PrintFrameFigure(figure);
			figures.push_back(figure);
		}
	}
	return figures;
}

// ---------------------------------------------------------------------------------------
// Scene documents.

// A deterministic world of mixed bodies, shapes, joints and names. The same function
// builds the original that is written out and the direct build the reader is compared
// with, so the two worlds are the same world.
class GeneratedWorld
{
public:
	explicit GeneratedWorld(int bodyCount) : m_bodyCount(bodyCount) {}

	// names may be null: the names are then kept in the builder's own map, as a reader
	// keeps them, so that the direct build does the same work.
	b2World* Build(Tavrel* names)
	{
		m_bodyNames.clear();
		m_fixtureNames.clear();
		m_jointNames.clear();

		b2World* world = new b2World(b2Vec2(0.0f, -10.0f));
		// Switches a reader would warn about are off, so reading prints nothing.
		world->SetWarmStarting(false);
		world->SetContinuousPhysics(false);
		world->SetSubStepping(false);

		std::vector<b2Body*> bodies;
		bodies.reserve(m_bodyCount);
		b2Body* ground = AddGround(world, names);
		bodies.push_back(ground);
		for (int i = 1; i < m_bodyCount; ++i)
		{
			bodies.push_back(AddBody(world, i, names));
		}

		std::vector<b2Joint*> revolutes;
		int jointNumber = 0;
		for (int i = 1; i + 1 < m_bodyCount; i += 2)
		{
			b2Joint* joint = AddJoint(world, bodies[i], bodies[i + 1], ground, jointNumber++);
			if (joint == nullptr)
			{
				continue;
			}
			if (joint->GetType() == e_revoluteJoint && joint->GetBodyB()->GetType() == b2_dynamicBody)
			{
				revolutes.push_back(joint);
			}
			if (jointNumber % 10 == 0)
			{
				Name(names, joint, "joint" + std::to_string(jointNumber));
			}
		}
		// A few gears couple neighbouring revolute joints; a gear turns dynamic bodies only.
		for (size_t k = 0; k + 1 < revolutes.size() && k < 40; k += 2)
		{
			b2GearJointDef gd;
			gd.joint1 = revolutes[k];
			gd.joint2 = revolutes[k + 1];
			gd.bodyA = revolutes[k]->GetBodyB();
			gd.bodyB = revolutes[k + 1]->GetBodyB();
			gd.ratio = 2.0f;
			world->CreateJoint(&gd);
		}
		return world;
	}

private:
	void Name(Tavrel* names, b2Body* body, const std::string& name)
	{
		if (names != nullptr)
		{
			names->nameBody(body, name);
		}
		else
		{
			m_bodyNames[body] = name;
		}
	}

	void Name(Tavrel* names, b2Fixture* fixture, const std::string& name)
	{
		if (names != nullptr)
		{
			names->nameFixture(fixture, name);
		}
		else
		{
			m_fixtureNames[fixture] = name;
		}
	}

	void Name(Tavrel* names, b2Joint* joint, const std::string& name)
	{
		if (names != nullptr)
		{
			names->nameJoint(joint, name);
		}
		else
		{
			m_jointNames[joint] = name;
		}
	}

	// A static floor of an edge, a one-sided edge, a chain and a loop.
	b2Body* AddGround(b2World* world, Tavrel* names)
	{
		b2BodyDef bd;
		b2Body* ground = world->CreateBody(&bd);
		Name(names, ground, "ground");

		b2EdgeShape edge;
		edge.SetTwoSided(b2Vec2(-200.0f, -5.0f), b2Vec2(200.0f, -5.0f));
		ground->CreateFixture(&edge, 0.0f);
		edge.SetOneSided(b2Vec2(-210.0f, -6.0f), b2Vec2(-200.0f, -6.0f), b2Vec2(200.0f, -6.0f),
						 b2Vec2(210.0f, -6.0f));
		ground->CreateFixture(&edge, 0.0f);

		std::vector<b2Vec2> points;
		for (int i = 0; i < 60; ++i)
		{
			points.push_back(b2Vec2(200.0f - 7.0f * i, -8.0f + 0.5f * sinf(0.3f * i)));
		}
		b2ChainShape chain;
		chain.CreateChain(points.data(), static_cast<int32>(points.size()), b2Vec2(207.0f, -8.0f),
						  b2Vec2(-220.0f, -8.0f));
		b2Fixture* chainFixture = ground->CreateFixture(&chain, 0.0f);
		Name(names, chainFixture, "track");

		const b2Vec2 square[4] = {b2Vec2(-250.0f, -20.0f), b2Vec2(250.0f, -20.0f), b2Vec2(250.0f, 400.0f),
								  b2Vec2(-250.0f, 400.0f)};
		b2ChainShape loop;
		loop.CreateLoop(square, 4);
		ground->CreateFixture(&loop, 0.0f);
		return ground;
	}

	b2Body* AddBody(b2World* world, int i, Tavrel* names)
	{
		// A grid 100 wide, 3 m apart: nothing overlaps.
		b2BodyDef bd;
		int kind = i % 10;
		bd.type = kind == 8 ? b2_staticBody : (kind == 9 ? b2_kinematicBody : b2_dynamicBody);
		bd.position.Set(-150.0f + 3.0f * (i % 100), 3.0f * (i / 100));
		bd.angle = 0.01f * (i % 628);
		bd.linearVelocity.Set(0.1f * (i % 7), -0.05f * (i % 5));
		bd.angularVelocity = 0.02f * (i % 11);
		bd.linearDamping = (i % 4 == 0) ? 0.5f : 0.0f;
		bd.gravityScale = (i % 13 == 0) ? 0.5f : 1.0f;
		bd.bullet = i % 97 == 0;
		bd.fixedRotation = i % 89 == 0;
		bd.awake = i % 3 != 0;
		b2Body* body = world->CreateBody(&bd);
		if (i % 2 == 0)
		{
			Name(names, body, i % 20 == 0 ? "barrel" : "body" + std::to_string(i));
		}

		b2FixtureDef fd;
		fd.density = 1.0f + 0.25f * (i % 4);
		fd.friction = 0.2f + 0.1f * (i % 5);
		fd.restitution = (i % 6 == 0) ? 0.3f : 0.0f;
		fd.filter.groupIndex = static_cast<int16>(-(i % 3));
		fd.filter.categoryBits = static_cast<uint16>(1 << (i % 4));

		b2CircleShape circle;
		b2PolygonShape polygon;
		switch (i % 5)
		{
		case 0:
			circle.m_radius = 0.5f + 0.01f * (i % 40);
			circle.m_p.Set(0.1f, -0.1f);
			fd.shape = &circle;
			break;
		case 1:
			polygon.SetAsBox(0.5f + 0.01f * (i % 30), 0.4f);
			fd.shape = &polygon;
			break;
		case 2:
		{
			b2Vec2 hexagon[6];
			for (int k = 0; k < 6; ++k)
			{
				float a = k * b2_pi / 3.0f;
				hexagon[k].Set(0.7f * cosf(a), 0.7f * sinf(a));
			}
			polygon.Set(hexagon, 6);
			fd.shape = &polygon;
			break;
		}
		case 3:
		{
			const b2Vec2 triangle[3] = {b2Vec2(-0.6f, -0.4f), b2Vec2(0.6f, -0.4f), b2Vec2(0.0f, 0.7f)};
			polygon.Set(triangle, 3);
			fd.shape = &polygon;
			break;
		}
		default:
			polygon.SetAsBox(0.3f, 0.6f, b2Vec2(0.2f, 0.0f), 0.3f);
			fd.shape = &polygon;
			break;
		}
		b2Fixture* fixture = body->CreateFixture(&fd);
		if (i % 25 == 0)
		{
			Name(names, fixture, "water");
		}

		// Every seventh body has a second, sensor fixture.
		if (i % 7 == 0)
		{
			b2CircleShape sensor;
			sensor.m_radius = 0.3f;
			b2FixtureDef sd;
			sd.shape = &sensor;
			sd.isSensor = true;
			sd.density = 0.0f;
			body->CreateFixture(&sd);
		}
		return body;
	}

	// Pairs of neighbours, every joint type the documents know but the mouse joint.
	b2Joint* AddJoint(b2World* world, b2Body* a, b2Body* b, b2Body* ground, int number)
	{
		b2Vec2 middle = 0.5f * (a->GetPosition() + b->GetPosition());
		switch (number % 9)
		{
		case 0:
		{
			b2RevoluteJointDef jd;
			jd.Initialize(a, b, middle);
			jd.enableLimit = number % 2 == 0;
			jd.lowerAngle = -0.5f;
			jd.upperAngle = 0.5f;
			jd.enableMotor = true;
			jd.maxMotorTorque = 10.0f;
			return world->CreateJoint(&jd);
		}
		case 1:
		{
			b2PrismaticJointDef jd;
			jd.Initialize(a, b, middle, b2Vec2(1.0f, 0.0f));
			jd.enableLimit = true;
			jd.lowerTranslation = -1.0f;
			jd.upperTranslation = 1.0f;
			return world->CreateJoint(&jd);
		}
		case 2:
		{
			b2DistanceJointDef jd;
			jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
			SetDistanceSpring(jd, number % 2 == 0 ? 0.0f : 4.0f, 0.5f);
			return world->CreateJoint(&jd);
		}
		case 3:
		{
			b2WheelJointDef jd;
			jd.Initialize(a, b, b->GetPosition(), b2Vec2(0.0f, 1.0f));
			SetWheelSpring(jd, 4.0f, 0.7f);
			jd.enableMotor = true;
			jd.maxMotorTorque = 20.0f;
			jd.motorSpeed = 1.0f;
			return world->CreateJoint(&jd);
		}
		case 4:
		{
			b2WeldJointDef jd;
			jd.Initialize(a, b, middle);
			jd.referenceAngle = 0.0f;
			return world->CreateJoint(&jd);
		}
		case 5:
		{
			b2FrictionJointDef jd;
			jd.Initialize(a, b, middle);
			jd.maxForce = 10.0f;
			jd.maxTorque = 5.0f;
			return world->CreateJoint(&jd);
		}
		case 6:
		{
			// A rope: a distance joint that only limits the length.
			b2DistanceJointDef jd;
			jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
			jd.minLength = 0.0f;
			jd.maxLength = jd.length;
			jd.stiffness = 0.0f;
			jd.damping = 0.0f;
			return world->CreateJoint(&jd);
		}
		case 7:
		{
			b2PulleyJointDef jd;
			b2Vec2 pa = a->GetPosition();
			b2Vec2 pb = b->GetPosition();
			jd.Initialize(a, b, pa + b2Vec2(0.0f, 5.0f), pb + b2Vec2(0.0f, 5.0f), pa, pb, 1.0f);
			return world->CreateJoint(&jd);
		}
		default:
		{
			// Hinged to the ground.
			b2RevoluteJointDef jd;
			jd.Initialize(ground, a, a->GetPosition());
			return world->CreateJoint(&jd);
		}
		}
	}

	int m_bodyCount;
	std::map<b2Body*, std::string> m_bodyNames;
	std::map<b2Fixture*, std::string> m_fixtureNames;
	std::map<b2Joint*, std::string> m_jointNames;
};

struct DocumentFigures
{
	size_t textBytes;
	int bodies;
	int joints;
	int bodiesRead;
	int jointsRead;
	double readMs;
	double parseMs;
	double releaseMs;
	double buildMs;
	double saveMs;
	double jsonWriteMs;
	double readRatio;
	double writeRatio;
};

DocumentFigures RunDocumentFigures()
{
	GeneratedWorld generator(kDocumentBodies);
	Tavrel writer(true);
	b2World* original = generator.Build(&writer);
	const std::string text = writer.saveToString(original);

	DocumentFigures f;
	f.textBytes = text.size();
	f.bodies = original->GetBodyCount();
	f.joints = original->GetJointCount();
	f.bodiesRead = 0;
	f.jointsRead = 0;

	std::vector<double> read, parse, release, build, save, jsonWrite;
	// The reader's parser settings.
	Json::CharReaderBuilder readerBuilder;
	readerBuilder["allowComments"] = true;
	readerBuilder["stackLimit"] = 64;
	const Json::Value tree = writer.worldToValue(original);
	for (int repeat = 0; repeat < kDocumentRepeats; ++repeat)
	{
		// Reading, then the same two halves done directly.
		{
			Tavrel reader(true);
			Clock::time_point start = Clock::now();
			b2World* world = reader.loadFromString(text);
			read.push_back(MillisecondsSince(start));
			if (world != nullptr)
			{
				f.bodiesRead = world->GetBodyCount();
				f.jointsRead = world->GetJointCount();
			}
			delete world;
		}
		{
			// The tree is released inside the timing, as the reader releases its own.
			auto root = std::make_unique<Json::Value>();
			std::string errors;
			std::unique_ptr<Json::CharReader> parser(readerBuilder.newCharReader());
			Clock::time_point start = Clock::now();
			parser->parse(text.data(), text.data() + text.size(), root.get(), &errors);
			Clock::time_point parsed = Clock::now();
			root.reset();
			parse.push_back(MillisecondsSince(start));
			release.push_back(MillisecondsSince(parsed));
		}
		{
			Clock::time_point start = Clock::now();
			b2World* world = generator.Build(nullptr);
			build.push_back(MillisecondsSince(start));
			delete world;
		}

		// Writing, then jsoncpp's own writing of the same value tree.
		{
			Clock::time_point start = Clock::now();
			std::string written = writer.saveToString(original);
			save.push_back(MillisecondsSince(start));
		}
		{
			Json::StyledWriter styled;
			Clock::time_point start = Clock::now();
			std::string written = styled.write(tree);
			jsonWrite.push_back(MillisecondsSince(start));
		}
	}
	delete original;

	f.readMs = Median(read);
	f.parseMs = Median(parse);
	f.releaseMs = Median(release);
	f.buildMs = Median(build);
	f.saveMs = Median(save);
	f.jsonWriteMs = Median(jsonWrite);
	f.readRatio = f.readMs / (f.parseMs + f.buildMs);
	f.writeRatio = f.saveMs / f.jsonWriteMs;
	return f;
}

void PrintDocumentFigures(const DocumentFigures& doc)
{
	printf("\nScene documents (%d bodies, %d joints, %zu bytes; medians of %d runs, ms)\n", doc.bodies, doc.joints,
		   doc.textBytes, kDocumentRepeats);
	printf("  read back: %d bodies, %d joints\n", doc.bodiesRead, doc.jointsRead);
	printf("  reader loadFromString %9.2f   jsoncpp parse %9.2f + direct build %9.2f = %9.2f   ratio %.2f\n",
		   doc.readMs, doc.parseMs, doc.buildMs, doc.parseMs + doc.buildMs, doc.readRatio);
	printf("  (the parse includes %.2f ms releasing the value tree)\n", doc.releaseMs);
	printf("  writer saveToString   %9.2f   jsoncpp write %9.2f                                ratio %.2f\n",
		   doc.saveMs, doc.jsonWriteMs, doc.writeRatio);
}

// ---------------------------------------------------------------------------------------
// Memory over restarts.

struct MemoryFigures
{
	long afterFirstKb;
	long afterLastKb;
	long peakKb;
};

MemoryFigures RunMemoryFigures(FrameBench& bench)
{
	Shell* shell = bench.GetShell();
	const int perScene = kRestarts / shell->m_sceneCount;
	MemoryFigures m;
	m.afterFirstKb = 0;
	int restarts = 0;
	for (int index = 0; index < shell->m_sceneCount; ++index)
	{
		bench.Choose(index);
		int count = index + 1 == shell->m_sceneCount ? kRestarts - restarts : perScene;
		for (int i = 0; i < count; ++i)
		{
			shell->KeyPressed('r');
			bench.Frames(kFramesPerRestart);
			if (++restarts == 1)
			{
				m.afterFirstKb = ResidentKb();
			}
		}
	}
	m.afterLastKb = ResidentKb();
	m.peakKb = PeakResidentKb();
	return m;
}

// The frame figures need an X server; without one glutInit would end the program.
bool DisplayNamed()
{
	const char* display = getenv("DISPLAY");
	return display != nullptr && display[0] != '\0';
}
}

int main(int argc, char** argv)
{
	// Each line as it is made, so a long run shows its progress through a pipe.
	setvbuf(stdout, nullptr, _IOLBF, 0);

	bool withPanel = true;
	int frames = 1200;
	std::string only;
	bool documentsOnly = false;
	for (int i = 1; i < argc; ++i)
	{
		if (strcmp(argv[i], "--no-panel") == 0)
		{
			withPanel = false;
		}
		else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
		{
			frames = std::max(1000, atoi(argv[++i]));
		}
		else if (strcmp(argv[i], "--documents") == 0)
		{
			documentsOnly = true;
		}
		else if (strcmp(argv[i], "--scene") == 0 && i + 1 < argc)
		{
			only = argv[++i];
		}
	}
	if (documentsOnly)
	{
		PrintDocumentFigures(RunDocumentFigures());
		return 0;
	}
	if (!DisplayNamed())
	{
		fprintf(stderr, "testbed_bench: DISPLAY names no X server; run it as xvfb-run -a ./testbed_bench\n");
		return 1;
	}

	// A swap must not wait for the screen's refresh, or every frame would take 16 ms.
	setenv("vblank_mode", "0", 0);
	setenv("__GL_SYNC_TO_VBLANK", "0", 0);

	glutInit(&argc, argv);
	glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
	glutInitWindowSize(640, 480);
	glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
	glutCreateWindow("testbed_bench");
	glutDisplayFunc(DisplayNothing);
	glutReshapeFunc(WindowReshaped);

	ControlPanel::CreateContext();
	ImGui_ImplGLUT_Init();
	ImGui_ImplOpenGL2_Init();

	Shell* shell = new Shell;
	windowShell = shell;
	ControlPanel* panel = new ControlPanel(shell);
	WindowReshaped(shell->m_windowWidth, shell->m_windowHeight);

	printf("testbed_bench: %d scenes, %d frames per state after %d warm-up frames, control panel %s\n",
		   shell->m_sceneCount, frames, kWarmupFrames, withPanel ? "drawn" : "left out");
	printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

	FramePath path(shell, withPanel ? panel : nullptr);
	FrameBench bench(shell, &path, frames);
	std::vector<FrameFigure> frameFigures = RunFrameFigures(bench, only);
	if (!only.empty())
	{
		windowShell = nullptr;
		delete panel;
		delete shell;
		return 0;
	}

	const ExplosionSettings& options = ExplosionSettings::Shared();
	printf("Explosion settings after the run: %s, %d rays (the program starts with proximity, 32)\n",
		   options.GetMethodName(), options.GetRayCount());

	MemoryFigures memory = RunMemoryFigures(bench);
	long growth = memory.afterLastKb - memory.afterFirstKb;
	printf("\nMemory (kB)\n");
	printf("  resident after restart 1: %ld, after restart %d: %ld, growth %ld; peak resident %ld\n",
		   memory.afterFirstKb, kRestarts, memory.afterLastKb, growth, memory.peakKb);
	// The rasteriser's and the allocator's pools grow once, when a scene first needs more
	// (the boat's sea filling the screen, say): a second round tells that from a leak.
	MemoryFigures again = RunMemoryFigures(bench);
	long settledGrowth = again.afterLastKb - again.afterFirstKb;
	printf("  a second round of %d restarts: from %ld to %ld, growth %ld\n", kRestarts, again.afterFirstKb,
		   again.afterLastKb, settledGrowth);

	// After the restarts, so that the documents' large worlds do not sit in the heap then.
	DocumentFigures doc = RunDocumentFigures();
	PrintDocumentFigures(doc);

	printf("\n");
	for (const FrameFigure& f : frameFigures)
	{
		printf("BENCH scene=\"%s\" state=%s median_ms=%.3f p99_ms=%.3f step_share=%.2f headroom=%.1f\n",
			   f.scene.c_str(), f.state.c_str(), f.medianMs, f.p99Ms, f.stepShare, f.headroom);
	}
	printf("BENCH document=read bodies=%d joints=%d bytes=%zu reader_ms=%.2f parse_ms=%.2f release_ms=%.2f build_ms=%.2f ratio=%.2f\n",
		   doc.bodies, doc.joints, doc.textBytes, doc.readMs, doc.parseMs, doc.releaseMs, doc.buildMs, doc.readRatio);
	printf("BENCH document=write writer_ms=%.2f jsoncpp_ms=%.2f ratio=%.2f\n", doc.saveMs, doc.jsonWriteMs,
		   doc.writeRatio);
	printf("BENCH memory peak_kb=%ld resident_first_kb=%ld resident_last_kb=%ld growth_kb=%ld restarts=%d\n",
		   memory.peakKb, memory.afterFirstKb, memory.afterLastKb, growth, kRestarts);
	printf("BENCH memory round=2 resident_first_kb=%ld resident_last_kb=%ld growth_kb=%ld restarts=%d\n",
		   again.afterFirstKb, again.afterLastKb, settledGrowth, kRestarts);

	// A scene's busiest state is its busy run when it has one, else its start.
	printf("\n");
	for (const FrameFigure& f : frameFigures)
	{
		bool hasBusy = std::any_of(frameFigures.begin(), frameFigures.end(), [&](const FrameFigure& g) {
			return g.scene == f.scene && g.state == "busy";
		});
		if (hasBusy && f.state != "busy")
		{
			continue;
		}
		printf("GOAL frame scene=\"%s\" state=%s headroom=%.1f goal>=%.1f %s\n", f.scene.c_str(), f.state.c_str(),
			   f.headroom, kHeadroomGoal, PassFail(f.headroom >= kHeadroomGoal));
	}
	printf("GOAL reader ratio=%.2f goal<=%.2f %s\n", doc.readRatio, kReaderGoal, PassFail(doc.readRatio <= kReaderGoal));
	printf("GOAL writer ratio=%.2f goal<=%.2f %s\n", doc.writeRatio, kWriterGoal,
		   PassFail(doc.writeRatio <= kWriterGoal));
	printf("GOAL memory growth_kb=%ld goal<%ld %s\n", growth, kGrowthGoalKb, PassFail(growth < kGrowthGoalKb));

	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	windowShell = nullptr;
	delete panel;
	delete shell;
	DebugDraw::SetWindowSize(0, 0);
	return 0;
}
