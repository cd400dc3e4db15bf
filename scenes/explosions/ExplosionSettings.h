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
	static constexpr int defaultRays = 32;
	static constexpr Method defaultMethod = e_proximity;
	static constexpr bool defaultPauseAfterBlast = false;
	static const char* const methodNames[e_methodCount];

	// The one record of the run.
	static ExplosionSettings& Shared();

	ExplosionSettings() { Reset(); }

	// Back to the values the program starts with.
	void Reset();

	Method GetMethod() const { return static_cast<Method>(m_method); }
	const char* GetMethodName() const;
	// proximity, raycast, particle, proximity, ...
	void NextMethod();
	// Clamped to the methods there are.
	void SetMethod(int method);

	int GetRayCount() const { return m_rayCount; }
	// Clamped to minRays .. maxRays, so the count always fits the particle slots.
	void SetRayCount(int count);
	void ChangeRayCount(int delta) { SetRayCount(m_rayCount + delta); }

	bool GetPauseAfterBlast() const { return m_pauseAfterBlast; }
	void TogglePauseAfterBlast() { m_pauseAfterBlast = !m_pauseAfterBlast; }
	void SetPauseAfterBlast(bool pause) { m_pauseAfterBlast = pause; }

	// The options themselves, for the panel to edit in place within their ranges.
	int* MethodField() { return &m_method; }
	int* RayCountField() { return &m_rayCount; }
	bool* PauseAfterBlastField() { return &m_pauseAfterBlast; }

private:
	// A Method.
	int m_method;
	int m_rayCount;
	bool m_pauseAfterBlast;
};

#endif
