/*
 * Builds a closed room of floating bodies from constant tables and drives its water each frame.
 * The constructor creates the bodies; from then on the contact callbacks keep m_fluidPairs
 * current, and Step turns the pairs into forces and outlines. m_overlaps carries the polygons from
 * ApplyForces to the drawing loop and the Overlaps signal. m_waterDensity, which the panel can
 * change, is written to the water ahead of each world step.
 */
#include "scenes/buoyancy/vantor_Buoyancy.h"

#include "scenes/common/SceneBuilder.h"

namespace
{
// Serves as floor and ceiling. With its body at y = 0 the top face is at 0.5; with its body at y =
// 40 the lower face is at 39.5.
const b2Vec2 kSlab[] = {{20.0f, -0.5f}, {20.0f, 0.5f}, {-54.850616f, 0.5f}, {-54.850616f, -0.5f}};
const b2Vec2 kPlank[] = {{0.09294319f, -1.0f}, {0.09294319f, 1.0f}, {-0.09816074f, 1.0f}, {-0.09816074f, -1.0f}};
const b2Vec2 kOctagon[] = {{1.0f, 0.0f}, {0.707106f, 0.70710754f}, {0.0f, 1.0f}, {-0.707106f, 0.70710754f},
						   {-1.0f, 0.0f}, {-0.707106f, -0.70710754f}, {0.0f, -1.0f}, {0.707108f, -0.70710754f}};
// Placed at (-11.13, 1.75), the water reaches from x = -54.54 to -11.68 and has its surface at y =
// 9.27. Being a sensor it stops nothing, so bodies pass freely through its open right side.
const b2Vec2 kBasin[] = {{-0.5544052f, -1.5151194f}, {-0.5544052f, 7.5164766f}, {-43.41684f, 7.5164766f},
						 {-43.41684f, -1.5151194f}};
const b2Vec2 kTankWall1[] = {{5.4580007f, 1.9322447f}, {4.2315884f, 1.0353827f}, {4.1367183f, -1.9740303f},
							 {5.366769f, -2.0287616f}};
// The tank's body is turned by almost half a circle, so this bar at the top of the local frame
// becomes the bottom, and the side at negative y becomes the open top.
const b2Vec2 kTankWall2[] = {{5.4580007f, 1.9322447f}, {-5.8039627f, 2.0506098f}, {-4.514651f, 1.1057657f},
							 {4.2315884f, 1.0353827f}};
const b2Vec2 kTankWall3[] = {{-4.514651f, 1.1057657f}, {-5.8039627f, 2.0506098f}, {-5.8546104f, -1.8126239f},
							 {-4.601484f, -1.7122719f}};
const b2Vec2 kTankWater[] = {{4.919296f, 1.5304339f}, {-5.1787953f, 1.68321f}, {-5.2252007f, -1.3840507f},
							 {4.8728905f, -1.5368401f}};
const b2Vec2 kBody10[] = {{0.9797759f, -2.595955f}, {0.9797759f, 1.4040451f}, {-1.0202241f, 1.4040451f},
						  {-1.0202241f, -0.5959549f}};
// Eight vertices are the most a Box2D polygon takes by default.
const b2Vec2 kBody11[] = {{2.5959196f, -1.3192912f}, {-2.7771747f, 0.90632343f}, {-1.8619404f, -0.47685432f},
						  {-1.4605098f, -1.0f},      {-0.9373636f, -1.4014359f}, {-0.32814026f, -1.65378f},
						  {0.3256297f, -1.7398472f}, {0.97940445f, -1.65378f}};
// The body's quarter turn clockwise maps local (x, y) to (y, -x). From its position (-20, 20),
// local (20, -35.35) lands at (-55.35, 0) and (-20, -34.35) at (-54.35, 40), which makes an
// upright wall.
const b2Vec2 kLeftWall[] = {{20.0f, -35.350616f}, {20.0f, -34.350616f}, {-20.0f, -34.350616f},
							{-20.0f, -35.350616f}};
const b2Vec2 kBody14a[] = {{3.1465878f, 0.54162407f}, {1.7222428f, -0.40277863f}, {1.7377248f, -1.5329647f},
						   {3.115624f, -1.5329647f}};
const b2Vec2 kBody14b[] = {{3.1465878f, 0.54162407f}, {-3.167481f, 0.5974674f}, {-1.167481f, -0.41826057f},
						   {1.7222428f, -0.40277863f}};
const b2Vec2 kBody14c[] = {{-1.167481f, -1.4025326f}, {-1.167481f, -0.41826057f}, {-3.167481f, 0.5974674f},
						   {-3.167481f, -1.4025326f}};
const b2Vec2 kBody17a[] = {{-0.57879305f, 1.4040451f}, {-1.0202241f, 1.4040451f}, {-1.0202241f, -0.5959549f},
						   {-0.5787935f, -0.46975708f}};
const b2Vec2 kBody17b[] = {{1.5547376f, -3.1894646f}, {1.5547376f, -2.6283188f}, {-0.5787935f, -0.46975708f},
						   {-1.0202241f, -0.5959549f}};

// The basin's and the tank's water.
const float kWaterDensity = 2.0f;

const FixtureRow kBox1[] = {{e_box, 1.0f, 1.0f}};
// As dense as the water at its default, so under the fluid's own gravity a submerged box is just
// balanced.
const FixtureRow kBox2[] = {{e_box, 1.0f, 1.0f, nullptr, 0, 2.0f}};
// At density 1.5 in water of 2, three quarters of the box must be submerged to carry its weight,
// if the world's gravity matches the fluid's.
const FixtureRow kBox15[] = {{e_box, 1.0f, 1.0f, nullptr, 0, 1.5f}};
const FixtureRow kSlabFixture[] = {{e_polygon, 0.0f, 0.0f, kSlab, 4}};
const FixtureRow kPlankFixture[] = {{e_polygon, 0.0f, 0.0f, kPlank, 4, 4.0f}};
const FixtureRow kOctagonFixture[] = {{e_polygon, 0.0f, 0.0f, kOctagon, 8}};
// The fluids: sensors of the water's density.
const FixtureRow kBasinFixture[] = {{e_polygon, 0.0f, 0.0f, kBasin, 4, kWaterDensity, 0.2f, 0.0f, true}};
// Walls and water share one body, so Box2D makes no contact between them and the water does not
// push its own tank. The water's mass counts towards the tank: about 31 units of area at density 2
// add about 62.
const FixtureRow kTank[] = {
	{e_polygon, 0.0f, 0.0f, kTankWall1, 4},
	{e_polygon, 0.0f, 0.0f, kTankWall2, 4},
	{e_polygon, 0.0f, 0.0f, kTankWall3, 4},
	{e_polygon, 0.0f, 0.0f, kTankWater, 4, kWaterDensity, 0.2f, 0.0f, true},
};
const FixtureRow kRightWall[] = {{e_box, 20.0f, 0.5f}};
const FixtureRow kLeftWallFixture[] = {{e_polygon, 0.0f, 0.0f, kLeftWall, 4}};
const FixtureRow kBody10Fixture[] = {{e_polygon, 0.0f, 0.0f, kBody10, 4}};
const FixtureRow kBody11Fixture[] = {{e_polygon, 0.0f, 0.0f, kBody11, 8}};
// Box2D polygons are convex, so a concave body is made of several that share edges. Each piece
// pairs with the water separately, so this one body can give three overlaps.
const FixtureRow kBody14[] = {
	{e_polygon, 0.0f, 0.0f, kBody14a, 4},
	{e_polygon, 0.0f, 0.0f, kBody14b, 4},
	{e_polygon, 0.0f, 0.0f, kBody14c, 4},
};
const FixtureRow kBody17[] = {
	{e_polygon, 0.0f, 0.0f, kBody17a, 4},
	{e_polygon, 0.0f, 0.0f, kBody17b, 4},
};

const BodyRow kBodies[] = {
	{b2_dynamicBody, b2Vec2(-10.156105f, 1.7526531f), 0.0f, kBox1, 1},         // 0: box, density 1
	{b2_staticBody, b2Vec2(0.0f, 0.0f), 0.0f, kSlabFixture, 1},                // 1: floor
	{b2_dynamicBody, b2Vec2(-28.111752f, 35.155106f), -0.7853982f, kPlankFixture, 1}, // 2: plank
	{b2_dynamicBody, b2Vec2(13.439578f, 14.12565f), 0.0f, kOctagonFixture, 1}, // 3: octagon
	{b2_staticBody, b2Vec2(-11.126293f, 1.7507973f), 0.0f, kBasinFixture, 1},  // 4: water basin
	{b2_dynamicBody, b2Vec2(-25.861755f, 35.155106f), 0.0f, kPlankFixture, 1}, // 5: plank
	{b2_dynamicBody, b2Vec2(-23.731136f, 35.1551f), 1.5707964f, kPlankFixture, 1}, // 6: plank
	{b2_staticBody, b2Vec2(20.0f, 20.0f), -1.5707964f, kRightWall, 1},         // 7: right wall
	{b2_dynamicBody, b2Vec2(13.320151f, 2.8232327f), -3.1264646f, kTank, 4},   // 8: tank with its water
	{b2_dynamicBody, b2Vec2(-5.4099784f, 1.763031f), 0.0f, kBox2, 1},          // 9: box, density 2
	{b2_dynamicBody, b2Vec2(-0.65272105f, 2.4096565f), 3.1415927f, kBody10Fixture, 1}, // 10
	{b2_dynamicBody, b2Vec2(-43.229523f, 13.348647f), 0.38248575f, kBody11Fixture, 1}, // 11: eight-sided
	{b2_dynamicBody, b2Vec2(12.921072f, 9.424398f), 0.0f, kOctagonFixture, 1}, // 12: octagon
	{b2_staticBody, b2Vec2(-20.0f, 20.0f), -1.5707964f, kLeftWallFixture, 1},  // 13: left wall
	{b2_dynamicBody, b2Vec2(6.0694385f, 3.9029245f), 1.5707964f, kBody14, 3},  // 14
	{b2_dynamicBody, b2Vec2(-7.782896f, 1.825902f), 0.0f, kBox15, 1},          // 15: box, density 1.5
	{b2_staticBody, b2Vec2(0.0f, 40.0f), 0.0f, kSlabFixture, 1},               // 16: ceiling
	{b2_dynamicBody, b2Vec2(0.85008955f, 2.2404861f), 3.1415927f, kBody17, 2}, // 17
};

const int kBodyCount = sizeof(kBodies) / sizeof(kBodies[0]);

const b2Color kOverlapColor(0.0f, 1.0f, 1.0f);

// The room spans x = -55 to 20 and y = 0 to 40.
const b2Vec2 kStartCenter(-17.5f, 20.0f);
const float kStartZoom = 1.25f;

// What the mouse does in this scene, for the panel's key list.
const MouseAction kMouse[] = {
	{"left drag", "move bodies into and out of the water"},
	{"drag the tank", "what floats in it moves with its water"},
};
}

// The row's default is the same constant that the constructor and the water fixtures start from;
// keep the three alike, or the first step changes the water.
SceneTunables vantor_Buoyancy::Tunables()
{
	return m_fluidConstants.Tunables(&m_waterDensity, kWaterDensity);
}

vantor_Buoyancy::vantor_Buoyancy() : m_waterDensity(kWaterDensity)
{
	// CreateBodies fills one pointer per row. This scene has no joints to attach, so the array can
	// go; the world owns the bodies.
	b2Body* bodies[kBodyCount];
	CreateBodies(m_world, kBodies, kBodyCount, bodies);
	// The whole room, from the basin on the left to the tank on the right.
	SetStartView(kStartCenter, kStartZoom);
}

SceneSignals vantor_Buoyancy::Signals()
{
	// Counts the overlaps of the last Step, which can be fewer than the pairs held: circles and
	// fixtures that merely touch yield no polygon. The lambda captures this, so the signal must
	// not be read after the scene is gone.
	return {SceneSignal("Overlaps", [this] { return static_cast<float>(m_overlaps.size()); })};
}

const char* vantor_Buoyancy::SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
										   const std::string& field) const
{
	B2_NOT_USED(body);
	B2_NOT_USED(joint);
	return FluidDensitySetsEveryStep(fixture, field);
}

std::vector<MouseAction> vantor_Buoyancy::MouseActions() const
{
	return MouseActionList(kMouse);
}

void vantor_Buoyancy::BeginContact(b2Contact* contact)
{
	// Only the set changes here. The forces wait for Step, when the world step that reports
	// contacts is over.
	m_fluidPairs.BeginContact(contact);
}

void vantor_Buoyancy::EndContact(b2Contact* contact)
{
	m_fluidPairs.EndContact(contact);
}

void vantor_Buoyancy::Step(RunSettings* settings)
{
	// Comes before the world step so that the tank moves with the right mass, and before
	// ApplyForces, which reads the density from the fixture. A change in the panel therefore
	// affects mass and buoyancy in the same frame.
	SetFluidDensity(m_world, m_waterDensity);

	Test::Step(settings);
	WriteLine("Drag bodies into and out of the water with the mouse");

	// The forces act in the next world step.
	m_fluidPairs.ApplyForces(&m_overlaps, m_fluidConstants, Forces());
	// ApplyForces has just refilled the list, so the outlines show where the bodies are after this
	// frame's step.
	for (const std::vector<b2Vec2>& overlap : m_overlaps)
	{
		m_draw.DrawLoop(overlap.data(), static_cast<int32>(overlap.size()), kOverlapColor, 2.0f);
	}
}
