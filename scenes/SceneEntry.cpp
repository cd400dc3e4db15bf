/*
 * Joins the scenes to the rest of the program through two tables. One pairs a list name with a
 * function that builds the scene, so a scene is constructed when its row's create is called. The
 * other reaches run-wide state, kept in ExplosionSettings::Shared() and drawStickyArrows, through
 * a getter and a setter per option.
 */
#include "scenes/SceneEntry.h"

#include "scenes/RunOption.h"
#include "scenes/sticky/StickyProjectilesDebugDraw.h"

#include "scenes/buoyancy/vantor_Buoyancy.h"
#include "scenes/buoyancy/vantor_Buoyancy_boat.h"
#include "scenes/car/vantor_TopdownCarRaceTrack.h"
#include "scenes/conveyors/vantor_Conveyors.h"
#include "scenes/explosions/vantor_Explosions.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "scenes/oneway/vantor_OneWayWalls.h"
#include "scenes/oneway/vantor_OneWayWalls_demo.h"
#include "scenes/sticky/vantor_StickyProjectiles.h"
#include "scenes/trajectories/vantor_Trajectories.h"

namespace
{
// Each instantiation is a plain function that fits the create pointer. The scene comes straight
// from new, so deleting it falls to the caller.
template <typename Scene>
Test* Create()
{
	return new Scene;
}
}

const SceneEntry sceneTable[] = {
	{"Explosions", Create<vantor_Explosions>},
	{"Buoyancy", Create<vantor_Buoyancy>},
	{"Buoyancy - boat", Create<vantor_Buoyancy_boat>},
	{"One-way walls example", Create<vantor_OneWayWalls_demo>},
	{"One-way walls", Create<vantor_OneWayWalls>},
	{"Top-down car race", Create<vantor_TopdownCarRaceTrack>},
	{"Hovercar suspension", Create<vantor_HovercarSuspension>},
	{"Sticky projectiles", Create<vantor_StickyProjectiles>},
	{"Trajectories", Create<vantor_Trajectories>},
	{"Conveyor belts", Create<vantor_Conveyors>},
	{nullptr, nullptr},
};

// The lambdas capture nothing, which is what lets them convert to RunOption's plain function
// pointers.
const RunOption runOptions[] = {
	{"explosions", "method", false, 0, ExplosionSettings::e_methodCount - 1,
	 [] { return static_cast<int>(ExplosionSettings::Shared().GetMethod()); },
	 [](int method) { ExplosionSettings::Shared().SetMethod(method); }},
	{"explosions", "rays", false, ExplosionSettings::minRays, ExplosionSettings::maxRays,
	 [] { return ExplosionSettings::Shared().GetRayCount(); },
	 [](int rays) { ExplosionSettings::Shared().SetRayCount(rays); }},
	{"explosions", "pauseAfterBlast", true, 0, 1,
	 [] { return ExplosionSettings::Shared().GetPauseAfterBlast() ? 1 : 0; },
	 [](int pause) { ExplosionSettings::Shared().SetPauseAfterBlast(pause != 0); }},
	{nullptr, "arrowPictures", true, 0, 1, [] { return drawStickyArrows ? 1 : 0; },
	 [](int pictures) { drawStickyArrows = pictures != 0; }},
};
const int runOptionCount = sizeof(runOptions) / sizeof(runOptions[0]);

int CountScenes()
{
	int count = 0;
	// The terminating row must stay last: a scene below it would not be counted, and without it
	// the loop would read past the table.
	while (sceneTable[count].create != nullptr)
	{
		++count;
	}
	return count;
}
