// Top-down car race: a four-tire car with a tire friction model, driven round a track read
// from the scene document "racetrack.json" in the working directory (or, when there is none
// there, beside the program or in its installed data folder). Keys: w throttle,
// s brake and reverse, a and d steer (lower case). Barrels slide on ground friction; water
// drags at the tires thirty times as hard as the road. The view follows the car. Without a
// track the car drives on an empty world, and the scene says so on screen.
#ifndef VANTOR_TOPDOWNCARRACETRACK_H
#define VANTOR_TOPDOWNCARRACETRACK_H

#include "scene/Test.h"
#include "scenes/car/MyDestructionListenerR.h"
#include "scenes/car/TopdownCar.h"

class vantor_TopdownCarRaceTrack : public Test
{
public:
	vantor_TopdownCarRaceTrack();
	~vantor_TopdownCarRaceTrack() override;

	void BeginContact(b2Contact* contact) override;
	void EndContact(b2Contact* contact) override;
	void Step(RunSettings* settings) override;
	void KeyPressed(unsigned char key) override;
	void KeyReleased(unsigned char key) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
							  const std::string& field) const override;
	std::vector<KeyBinding> Keys() const override;

	const TopdownCar* GetCar() const { return m_car; }

private:
	// Hands the tuned values to the tires and the water before the car drives.
	void ApplyTuning();
	// The chassis's speed along its length, either way.
	float Speed() const;

	// Why the car drives on an empty world, or null when the track was read.
	const char* m_trackMissing;
	int m_controls;
	MyDestructionListenerR m_userDataListener;
	TopdownCar* m_car;
	TopdownCar::TireSpec m_rearTires;
	TopdownCar::TireSpec m_frontTires;
	float m_rollingDrag;
	float m_waterTraction;
	float m_waterDrag;
	// The water factors the areas were last given.
	float m_areaTraction;
	float m_areaDrag;
};

#endif
