#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/strings/shared_string.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "engine/world/paths/path.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/exit_trap.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <string>

namespace vornak::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

class DrawPathTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
        // An open straight path from (8, 20) 40 units to the right.
        m_path = Path_Add();
        GamePath* path = Path_Get(m_path);
        path->SetClosed(false);
        path->AddPoint(8, 20, 100);
        path->AddPoint(48, 20, 100);
        Draw_SetColour(0xFF0000FF);
    }
    void TearDown() override {
        Function_FreeTable();
        Path_FreeAll();
        GfxTest::TearDown();
    }

    int32_t m_path = -1;
};

TEST_F(DrawPathTest, DrawsTheStrokeAtItsOwnPlaceOrMovedToStartAtThePoint) {
    struct Case {
        const char* name;
        double x, y, absolute;
        int left, top; ///< where the stroke starts on the target
    };
    // Ten vertices at a tenth of the length each: the stroke of an open path ends one step
    // (4 units) short of its last point. Lines on whole coordinates fall to the row above.
    const Case cases[] = {{"absolute", 0, 0, 1, 8, 20}, {"moved", 2, 40, 0, 2, 40}};
    for (const Case& c : cases) {
        GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
        CallBuiltin("draw_path", {m_path, c.x, c.y, c.absolute});
        const std::vector<Rgba> pixels = ReadBack();
        const Coverage stroke = CountCoverage(pixels, kRed, c.left, c.top, c.left + 37, c.top + 1);
        EXPECT_EQ(stroke.outside, 0) << c.name;
        EXPECT_GE(stroke.inside, 35) << c.name;
    }
}

TEST_F(DrawPathTest, AMissingPathIsFatal) {
    ExitTrap trap;
    try {
        CallBuiltin("draw_path", {m_path + 1, 0, 0, 1});
        ADD_FAILURE() << "a missing path was drawn";
    } catch (const ProcessExited& exited) {
        EXPECT_EQ(exited.code, 1);
    }
    EXPECT_THAT(std::string(SharedString_Text(Error_Last())),
                ::testing::HasSubstr("Trying to drawn non-existing path."));
    Error_ResetState();
}

} // namespace
} // namespace vornak::test
