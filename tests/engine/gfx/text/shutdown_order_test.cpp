#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/text/font_table.h"
#include "engine/io/files/save_area.h"
#include "tests/engine/gfx/text_fixture.h"

namespace vornak {
namespace {

/// Starts the null device, loads a font and ends the process with it still loaded.
[[noreturn]] void ExitWithAFontLoaded() {
    DisplayConfig config;
    config.device = {gpu::GpuBackend::Null, {}, 64, 64};
    if (!GR_InitDisplay(config)) std::_Exit(2);
    SaveAreaRoots roots;
    roots.saveRoot = roots.gameFolder = roots.workingDirectory = roots.currentDirectory = test::kDejaVuFolder;
    SaveArea_Global().Configure(roots);
    // Looked up, so that it is rendered and holds its texture.
    if (Font_Get(Font_AddFromFile("DejaVuSans.ttf", 12, false, false, 0, 255)) == nullptr) std::_Exit(3);
    std::exit(0);
}

// The font table is a table of static lifetime: a font still loaded when the process exits frees
// its texture through the device then, which must still be there.
TEST(ShutdownOrder, AFontLeftAtExitFreesItsTextureThroughALiveDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithAFontLoaded(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vornak
