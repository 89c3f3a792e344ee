/*
 * Draws a small skeleton of its own making and compares the submitted vertices with positions
 * worked out by hand. A recorder collects the batches while it is in scope; bounds arrive as line
 * lists and the body as triangles. The tests cover the plain and the shader path for bounds, the
 * collision flag on an instance skeleton, and drawing at a given time.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_builtins.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/physics/skeleton/skeleton_builtin_fixture.h"
#include "tests/engine/physics/skeleton/skeleton_shader.h"

// Drawing skeleton sprites through the drawing built-ins and the collision-draw flag, read from
// what the vertex batch submits.
namespace vornak::test {
namespace {

/// The body region and a triangular bounding box "hit" on a hip bone. "lift" holds the hip
/// 10 up; "walk" moves it 20 right over one second.
constexpr const char* kGuardSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "hip", "parent": "root"}],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body"},
            {"name": "hit", "bone": "hip", "attachment": "hit"}],
  "skins": {"default": {
    "body": {"body": {"width": 16, "height": 8}},
    "hit": {"hit": {"type": "boundingbox", "vertexCount": 3, "vertices": [-8, -4, 8, -4, 0, 6]}}
  }},
  "animations": {
    "lift": {"bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 10}]}}},
    "walk": {"bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 20, "y": 0}]}}}
  }
})";

/// One line as drawn: its two ends.
struct Line {
    float x1, y1, x2, y2;
    // Compares the floats exactly, which lets whole vectors of lines be compared in one
    // expectation.
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print readable coordinates.
std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")";
}

/// The guard skeleton as a sprite of the sprite table, with the skeleton built-ins registered.
class SkeletonDrawTest : public GfxTest {
  protected:
    // The base is set up first and torn down last, so the sprite and the built-ins exist only
    // while the graphics fixture does.
    void SetUp() override {
        GfxTest::SetUp();
        Skeleton_RegisterFunctions();
        m_spriteIndex = AddSmallAtlasSkeleton("spr_guard", kGuardSkeleton, m_skeleton);
    }
    void TearDown() override {
        // A test may end with its shader still set, so it is unset before the shaders are freed.
        Shader_Reset();
        Shader_FreeAll();
        Sprite_FreeAll();
        Function_FreeTable();
        GfxTest::TearDown();
    }

    // Calls without an instance and frees the result at once; only what was drawn matters.
    void Draw(const char* name, const std::vector<BuiltinArgument>& values) {
        RValue result = CallBuiltin(name, values, nullptr);
        RValue_Free(&result);
    }

    /// The lines of every line-list submission, in order.
    static std::vector<Line> Lines(BatchRecorder& recorder) {
        std::vector<Line> lines;
        // A line list arrives as colour vertices on the plain path and as sprite vertices under a
        // shader, so both arrays are read. Other kinds of primitive, such as the body's triangles,
        // are skipped.
        for (const RecordedBatch& batch : recorder.Batches()) {
            if (batch.kind != gpu::PrimitiveKind::LineList) continue;
            // Two vertices make one line. Writing the test as i + 1 < size also keeps it correct
            // for an empty array, where size - 1 would wrap around.
            for (size_t i = 0; i + 1 < batch.colour.size(); i += 2)
                lines.push_back(
                    {batch.colour[i].x, batch.colour[i].y, batch.colour[i + 1].x, batch.colour[i + 1].y});
            for (size_t i = 0; i + 1 < batch.sprite.size(); i += 2)
                lines.push_back(
                    {batch.sprite[i].x, batch.sprite[i].y, batch.sprite[i + 1].x, batch.sprite[i + 1].y});
        }
        return lines;
    }

    CSkeletonSprite* m_skeleton = nullptr;
    int32_t m_spriteIndex = -1;
};

/// The lines moved by `offset` in both directions.
std::vector<Line> Shifted(std::vector<Line> lines, float offset) {
    for (Line& l : lines)
        l = {l.x1 + offset, l.y1 + offset, l.x2 + offset, l.y2 + offset};
    return lines;
}

/// The hit triangle lifted 10 and drawn at (32, 32) twice as wide, y down: (16, 26), (48, 26)
/// and (32, 16). The box from (min x, min y) round, then the triangle's edges from its first point.
const std::vector<Line> kLiftedHitLines = {
    {16, 16, 16, 26}, {16, 26, 48, 26}, {48, 26, 48, 16}, {48, 16, 16, 16},
    {16, 26, 48, 26}, {48, 26, 32, 16}, {32, 16, 16, 26},
};

TEST_F(SkeletonDrawTest, TheCollisionDrawIsTheBoxThenEachPolygonEdgeInTheGivenColour) {
    // The drawing colour differs from the colour argument, so the test can tell which one reaches
    // the vertices and whether the old one is restored.
    Draw_SetColour(0x00FF00);
    BatchRecorder recorder;
    Draw("draw_skeleton_collision",
         {double(m_spriteIndex), std::string("lift"), 0.0, 32.0, 32.0, 2.0, 1.0, 0.0, double(0x0000FF)});
    // The first point (-8, -4) doubles to x = -16 and rises to y = 6, which puts it at (32 - 16,
    // 32 - 6) = (16, 26). The line primitive adds its own offset to that.
    EXPECT_EQ(Lines(recorder), Shifted(kLiftedHitLines, kPrimitiveOffset)) << "the line primitive";
    for (const RecordedBatch& batch : recorder.Batches()) {
        EXPECT_EQ(batch.kind, gpu::PrimitiveKind::LineList);
        // The colour argument with full alpha in the top byte.
        for (const gpu::ColourVertex& v : batch.colour)
            EXPECT_EQ(v.colour, 0xFF0000FFu);
    }
    EXPECT_EQ(Draw_GetColour(), 0xFF00FF00u) << "the drawing colour is back";
}

TEST_F(SkeletonDrawTest, UnderAShaderTheBoundsAreALineListOnTheWhiteTexture) {
    const std::unique_ptr<GameData> game = TintBlackShaderGame();
    ASSERT_NE(game, nullptr);
    Shader_CompileAll(*game);
    ASSERT_TRUE(Shader_Set(0));
    // Alpha and depth are set to values that stand out, because on this path both must show up in
    // the vertices.
    Draw_SetAlpha(0.5f);
    GR_Depth = 40;
    BatchRecorder recorder;
    Draw("draw_skeleton_collision",
         {double(m_spriteIndex), std::string("lift"), 0.0, 32.0, 32.0, 2.0, 1.0, 0.0, double(0x0000FF)});
    // No offset here: under a shader the points are submitted directly and not through the line
    // primitive.
    EXPECT_EQ(Lines(recorder), kLiftedHitLines) << "the points themselves";
    size_t vertices = 0;
    for (const RecordedBatch& batch : recorder.Batches()) {
        EXPECT_EQ(batch.kind, gpu::PrimitiveKind::LineList);
        EXPECT_EQ(batch.texture, GR_WhiteTexture());
        EXPECT_TRUE(batch.colour.empty());
        for (const gpu::SpriteVertex& v : batch.sprite) {
            // The alpha 0.5 becomes 127.5 of 255 and is cut to 127, or 0x7F.
            EXPECT_EQ(v.colour, 0x7F0000FFu) << "the drawing colour with its alpha";
            EXPECT_EQ(v.z, 40);
        }
        vertices += batch.sprite.size();
    }
    // Four box lines and three triangle edges, with two vertices each.
    EXPECT_EQ(vertices, 14u);
}

TEST_F(SkeletonDrawTest, TheCollisionFlagDrawsTheBoundsOverTheSkeleton) {
    for (const bool flag : {false, true}) {
        InstanceSkeleton drawn(*Sprite_Data(m_spriteIndex), *m_skeleton);
        // The two rounds differ in this flag alone, so the extra lines can only come from it.
        drawn.drawCollision = flag;
        (void)drawn.Skeleton().SetAnimation("lift");
        ASSERT_EQ(drawn.Skeleton().GetAnimationName(0), "lift");
        // Rendering uses the last pose, so the pose must come first. It matches the collision draw
        // above, which allows the same expected lines.
        drawn.Pose(nullptr, 0, 32, 32, 2, 1, 0);
        BatchRecorder recorder;
        // The recorder is created just before this call, so the batches are those of the render.
        drawn.Render(0xFFFFFF, 1);
        const std::vector<RecordedBatch>& batches = recorder.Batches();
        ASSERT_FALSE(batches.empty());
        EXPECT_EQ(batches.front().kind, gpu::PrimitiveKind::TriangleList) << "the body first";
        EXPECT_EQ(Lines(recorder), flag ? Shifted(kLiftedHitLines, kPrimitiveOffset) : std::vector<Line>{})
            << "flag " << flag;
    }
}

TEST_F(SkeletonDrawTest, DrawingAtATimePosesThatMomentInTheDrawingColour) {
    struct Case {
        double seconds;
        float left;
    };
    // The body, 16 wide about the hip, the hip 20 pixels a second to the right of (32, 32).
    for (const Case& c : {Case{0.2, 28}, Case{0.5, 34}}) {
        BatchRecorder recorder;
        Draw("draw_skeleton_time", {double(m_spriteIndex), std::string("walk"), std::string(), c.seconds,
                                    32.0, 32.0, 1.0, 1.0, 0.0, double(0x00FF00), 0.5});
        std::vector<float> xs;
        for (const RecordedBatch& batch : recorder.Batches())
            for (const gpu::SpriteVertex& v : batch.sprite) {
                xs.push_back(v.x);
                // The colour and alpha arguments combined: 0.5 gives 0x7F in the top byte.
                EXPECT_EQ(v.colour, 0x7F00FF00u);
            }
        // The "hit" slot adds no vertices, as its bounding box is not part of the normal drawing.
        ASSERT_EQ(xs.size(), 6u) << "the body's two triangles, no bounds";
        EXPECT_FLOAT_EQ(*std::min_element(xs.begin(), xs.end()), c.left) << c.seconds << " s";
        EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), c.left + 16) << c.seconds << " s";
    }
}

} // namespace
} // namespace vornak::test
