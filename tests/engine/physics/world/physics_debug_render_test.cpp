/*
 * Calls the debug drawing built-ins and compares the canvas calls they cause, written as text with
 * pixel coordinates. MakeWorld creates the room's world and hands it the recorder, so it has to
 * run before any drawing and again for each new world. The recorder keeps adding to one list,
 * which a case clears before it draws again and compares the whole list.
 */
#include <string>
#include <vector>

#include "engine/physics/world/physics_debug_render.h"
#include "tests/engine/physics/world/physics_builtins_fixture.h"

namespace vornak::test {
namespace {

/// Keeps every call as text: "colour c", "line x1 y1 x2 y2", "ellipse ...", "triangle ...".
class RecordingCanvas final : public PhysicsDebugCanvas {
  public:
    void SetColour(std::uint32_t colour) override { calls.push_back("colour " + std::to_string(colour)); }
    void Line(float x1, float y1, float x2, float y2) override { Add("line", {x1, y1, x2, y2}); }
    void Ellipse(float x1, float y1, float x2, float y2, bool outline) override {
        Add(outline ? "ellipse" : "disc", {x1, y1, x2, y2});
    }
    void Triangle(float x1, float y1, float x2, float y2, float x3, float y3) override {
        Add("triangle", {x1, y1, x2, y2, x3, y3});
    }

    std::vector<std::string> calls;

  private:
    void Add(const char* name, std::initializer_list<float> values) {
        std::string call = name;
        for (float value : values)
            call += " " + std::to_string(static_cast<int>(value + (value < 0 ? -0.5f : 0.5f)));
        calls.push_back(call);
    }
};

/// Debug drawing of a world of 0.1 metres per pixel into a recorder.
class PhysicsDebugRenderTest : public PhysicsBuiltinsTest {
  protected:
    // The drawing built-ins work on the room's world, so the world held by the base fixture is
    // dropped first.
    PhysicsDebugRenderTest() { m_world.reset(); }

    void MakeWorld(double scale) {
        Call("physics_world_create", {scale});
        World()->DebugRender().SetCanvas(&m_canvas);
    }

    RecordingCanvas m_canvas;
};

// Red sits in the low byte, then green, then blue. Full red is 1 * 256 = 256, whose low byte is 0,
// while 0.9 * 256 = 230.4 is cut to 230 and 0.7 * 256 = 179.2 to 179.
TEST(PhysicsDebugColour, ChannelsAreTimes256AndKeepTheirLowByte) {
    const struct {
        float r, g, b;
        std::uint32_t packed;
    } cases[] = {
        {1, 0, 0, 0}, {0.5f, 0.25f, 0, 128 | 64 << 8}, {0.9f, 0.7f, 0.7f, 230 | 179 << 8 | 179 << 16}};
    for (const auto& c : cases)
        EXPECT_EQ(PhysicsDebug_Colour(b2Color(c.r, c.g, c.b)), c.packed) << c.r << " " << c.g << " " << c.b;
}

// The two sets number their bits differently: script value 4 becomes Box2D's centre of mass bit,
// 16. Script values 16 and 32 have no engine bit and give 0.
TEST(PhysicsDebugFlags, ScriptFlagsBecomeEngineFlags) {
    EXPECT_EQ(PhysicsDebug_EngineFlags(1 | 2 | 4 | 8 | 64), 1u | 2u | 16u | 4u | 8u);
    EXPECT_EQ(PhysicsDebug_EngineFlags(16 | 32), 0u);
}

TEST_F(PhysicsDebugRenderTest, OrientedBoxesDrawNothingAndShapesAreFannedInPixels) {
    MakeWorld(0.1);
    World()->BindFixture(Box(5, 5, 0), Spawn(0, 20, 30), 0, 0);
    Call("physics_world_draw_debug", {16});
    EXPECT_TRUE(m_canvas.calls.empty());
    Call("physics_world_draw_debug", {1});
    ASSERT_EQ(m_canvas.calls.size(), 3u);
    // The box's four corners make two triangles, both starting at corner (15, 25).
    EXPECT_EQ(m_canvas.calls[1], "triangle 15 25 25 25 25 35");
    EXPECT_EQ(m_canvas.calls[2], "triangle 15 25 25 35 15 35");
    // The flags last for one draw call and are back at 0 afterwards.
    EXPECT_EQ(World()->DebugRender().GetFlags(), 0u);
}

TEST_F(PhysicsDebugRenderTest, CentresOfMassAreRedAndBlueAxesOfFourTenthsOfAMetre) {
    for (const double scale : {0.1, 0.5}) {
        MakeWorld(scale);
        World()->BindFixture(Box(5, 5, 1), Spawn(0, 20, 30), 0, 0);
        Call("physics_world_draw_debug", {4});
        // At 0.1 metres per pixel the axis is 4 pixels long. At 0.5 it is 0.8 pixels, which rounds
        // to 1 here as it does in the recorder.
        const int length = static_cast<int>(0.4 / scale + 0.5);
        EXPECT_EQ(m_canvas.calls, (std::vector<std::string>{
                                      "colour 255", "line 20 30 " + std::to_string(20 + length) + " 30",
                                      "colour 16711680", "line 20 30 20 " + std::to_string(30 + length)}))
            << scale;
        m_canvas.calls.clear();
        // The next pass needs a world of another scale, so this one has to leave the room first.
        Room_Current()->physicsWorld.reset();
    }
}

TEST_F(PhysicsDebugRenderTest, AnInstanceDrawsItsOutlinesAndJointMarksInTheCurrentColour) {
    MakeWorld(0.1);
    CInstance* bare = Spawn(0);
    // Clears any older error, so that a null afterwards proves that drawing an instance without a
    // body reports nothing.
    Error_SetLast(nullptr);
    Call("physics_draw_debug", {}, bare);
    EXPECT_TRUE(m_canvas.calls.empty());
    EXPECT_EQ(Error_Last(), nullptr);

    CInstance* box = Spawn(0, 20, 30);
    CInstance* ball = Spawn(0, 60, 30);
    World()->BindFixture(Box(5, 5, 0), box, 0, 0);
    PhysicsFixtureDef circle;
    circle.shape = PhysicsShape::Circle;
    circle.circle.m_radius = 0.4f;
    circle.density = 1;
    World()->BindFixture(circle, ball, 0, 0);
    World()->CreateRevoluteJoint(*Body(box), *Body(ball), b2Vec2(4, 3), 0, 0, false, 0, 0, false, false);
    Call("physics_draw_debug", {}, box);
    // The four edges come first, then the joint's mark: its anchor at (4, 3) metres is pixel (40,
    // 30), crossed by two diagonals reaching 2 pixels out. No colour call is made, which leaves
    // the caller's colour in force.
    EXPECT_EQ(m_canvas.calls,
              (std::vector<std::string>{"line 15 25 25 25", "line 25 25 25 35", "line 25 35 15 35",
                                        "line 15 35 15 25", "line 38 28 42 32", "line 38 32 42 28"}));
    m_canvas.calls.clear();
    Call("physics_draw_debug", {}, ball);
    EXPECT_EQ(m_canvas.calls.front(), "ellipse 56 26 64 34");
}

TEST_F(PhysicsDebugRenderTest, ParticlesAreDrawnWithTheShapesInWhiteUntilOneHasAColour) {
    MakeWorld(0.1);
    Call("physics_particle_set_radius", {2});
    Call("physics_particle_create", {0, 20, 30, 0, 0, 0, 0, 0});
    Call("physics_world_draw_debug", {2});
    EXPECT_TRUE(m_canvas.calls.empty());
    Call("physics_world_draw_debug", {1});
    // This particle was created with colour 0 and alpha 0, which counts as having no colour, so
    // white is used.
    EXPECT_EQ(m_canvas.calls, (std::vector<std::string>{"colour 16777215", "ellipse 18 28 22 32"}));
    m_canvas.calls.clear();
    Call("physics_particle_create", {0, 40, 30, 0, 0, 0x00FF80, 1, 0});
    Call("physics_world_draw_debug", {1});
    // Once a second particle brings a colour, the first is drawn in its own value, 0, instead of
    // white. 0x00FF80 is 65408.
    EXPECT_EQ(m_canvas.calls, (std::vector<std::string>{"colour 0", "ellipse 18 28 22 32", "colour 65408",
                                                        "ellipse 38 28 42 32"}));
}

} // namespace
} // namespace vornak::test
