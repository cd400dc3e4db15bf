// The explosion scene's options that belong to the whole run rather than to one scene
// object: the blast method, the number of rays (also the number of particles) and whether
// the simulation pauses after a blast. They keep their values when the scene is restarted
// or left and chosen again.
#ifndef EXPLOSION_SETTINGS_H
#define EXPLOSION_SETTINGS_H

class ExplosionSettings
{
public:
	enum Method
	{
		e_proximity = 0,
		e_raycast = 1,
		e_particle = 2,
		e_methodCount = 3
	};

	static constexpr int minRays = 8;
	static constexpr int maxRays = 128;

	// The one record of the run.
	static ExplosionSettings& Shared();

	ExplosionSettings() { Reset(); }

	// Back to the values the program starts with.
	void Reset();

	Method GetMethod() const { return m_method; }
	const char* GetMethodName() const;
	// proximity, raycast, particle, proximity, ...
	void NextMethod();

	int GetRayCount() const { return m_rayCount; }
	// Clamped to minRays .. maxRays, so the count always fits the particle slots.
	void SetRayCount(int count);
	void ChangeRayCount(int delta) { SetRayCount(m_rayCount + delta); }

	bool GetPauseAfterBlast() const { return m_pauseAfterBlast; }
	void TogglePauseAfterBlast() { m_pauseAfterBlast = !m_pauseAfterBlast; }

private:
	Method m_method;
	int m_rayCount;
	bool m_pauseAfterBlast;
};

#endif
