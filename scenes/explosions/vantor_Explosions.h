// Explosions: three ways of making a blast push the bodies around a point.
//
// - proximity: every dynamic body whose centre of mass lies within the blast radius gets
//   one impulse through its centre of mass, even behind walls, and never any spin;
// - raycast: a fan of rays is cast from the blast centre and each ray's closest hit gets an
//   impulse at the hit point, so shadowed bodies are spared and off-centre hits spin;
// - particle: a ring of small fast bullets is fired outwards and their collisions push.
//
// The blast centre is the small ball; drag it about with the mouse. Every frame an overlay
// shows what the current method would reach.
// Keys: a next method, b blast, s/w fewer/more rays (8 to 128), q pause after blast on/off.
#ifndef VANTOR_EXPLOSIONS_H
#define VANTOR_EXPLOSIONS_H

#include "scene/Test.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/explosions/MyQueryCallback.h"

#include <array>
#include <set>
#include <vector>

class vantor_Explosions : public Test
{
public:
	static constexpr int maxParticles = ExplosionSettings::maxRays;
	static constexpr int maxSnapshots = 20;

	// The positions of the particle slots at one moment: (0, 0) for an empty slot.
	using Snapshot = std::array<b2Vec2, maxParticles>;

	vantor_Explosions();

	void KeyPressed(unsigned char key) override;
	SceneTunables Tunables() override;
	std::vector<KeyBinding> Keys() const override;
	std::vector<MouseAction> MouseActions() const override;
	void Step(RunSettings* settings) override;

	SceneSignals Signals() override;

	// The blast impulse: power / distance^2 along the line from the centre to the apply
	// point, at most 500, applied at that point through the log; nothing when the point is
	// at the centre.
	static void ApplyBlastImpulse(ForceLog& log, b2Body* body, const b2Vec2& centre, const b2Vec2& applyPoint,
								  float power);

	b2Body* GetBlastCentre() const { return m_blastCentre; }
	b2Body* GetParticle(int slot) const { return m_particles[slot]; }
	const std::vector<Snapshot>& GetSnapshots() const { return m_snapshots; }

private:
	// What a method does: its blast, and the drawing of what it would reach.
	struct BlastMethod
	{
		void (vantor_Explosions::*blast)();
		void (vantor_Explosions::*draw)();
	};
	// In the order of ExplosionSettings' methods.
	static const BlastMethod methods[ExplosionSettings::e_methodCount];

	void Blast();
	void ProximityBlast();
	void RaycastBlast();
	void ParticleBlast();
	void TakeSnapshot();

	void DrawProximity();
	void DrawRaycast();
	void DrawParticleTrails();

	// Every body with a fixture in the blast radius' bounding box.
	void QueryBlastBox(MyQueryCallback& callback);
	// The dynamic bodies, the ball excepted, whose centre of mass lies within the radius.
	std::vector<b2Body*> BodiesInReach();
	// Ray i of n: straight up for ray 0, then clockwise.
	static b2Vec2 RayDirection(int i, int n);
	// Adds the dynamic bodies the particles touch now to those the particle blast reached.
	void NoteParticleTouches();

	b2Body* m_blastCentre;
	bool m_pausePending;
	float m_blastRadius;
	float m_blastPower;
	// Slot i holds the particle fired along ray i; the world owns the bodies.
	b2Body* m_particles[maxParticles];
	std::vector<Snapshot> m_snapshots;
	// One trail's points and colours, kept to save allocating them every frame.
	std::vector<b2Vec2> m_trailPoints;
	std::vector<b2Color> m_trailColors;
	// The bodies the last blast reached: those a proximity or ray-cast blast pushed, or
	// those the particles have touched since they were fired.
	int m_reachedCount = 0;
	std::set<const b2Body*> m_touchedByParticles;
};

#endif
