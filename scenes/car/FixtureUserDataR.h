// User data of the fixtures that take part in the top-down car's surface model: a tire's
// fixture or a ground area of the track. Objects are created with new and belong to their
// fixture; MyDestructionListenerR deletes them when the fixture goes.
#ifndef FIXTURE_USER_DATA_R_H
#define FIXTURE_USER_DATA_R_H

enum
{
	KIND_GROUND_AREA = 0,
	KIND_CAR_TIRE = 1
};

class FixtureUserDataR
{
public:
	virtual ~FixtureUserDataR();

	int GetKind() const { return m_kind; }

protected:
	explicit FixtureUserDataR(int kind);

	int m_kind;
};

#endif
