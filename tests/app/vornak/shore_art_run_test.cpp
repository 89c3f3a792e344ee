#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/png_codec.h"
#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program entering Shore from the main menu and keeping the frame it shows.
class ShoreArtRunTest : public VornakRunTest {};

/// Shore's ground as its level describes it; the level's light tints it by less than `kTolerance`
/// a channel.
constexpr int32_t kGround[3] = {176, 160, 112};
constexpr int32_t kTolerance = 40;

bool GroundColoured(const RgbaImage& image, uint32_t x, uint32_t y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    for (int32_t c = 0; c < 3; ++c)
        if (std::abs(p[c] - kGround[c]) > kTolerance) return false;
    return true;
}

// The player's sprites and what stands around it are drawn on clear backgrounds, so the ground
// shows between them instead of a pile of boxes and screen-sized overlays.
TEST_F(ShoreArtRunTest, TheGroundShowsAroundThePlayer) {
    WriteProfileAfterTheIntro();
    const std::filesystem::path game(VORNAK_GAME_DATA);
    const std::string png = (SaveRoot() / "shore.png").string();
    const RunResult run = RunVornak("-game data.win --frames 500 --input-script '" VORNAK_ENTER_SHORE_SCRIPT
                                    "' --screenshot '" +
                                        png + "'",
                                    game.parent_path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream file(png, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    RgbaImage image;
    ASSERT_EQ(Png_Decode(bytes, image), "") << run.output;
    // The view follows the player: the middle third of the frame each way is around it.
    size_t ground = 0, all = 0;
    for (uint32_t y = image.height / 3; y < image.height * 2 / 3; ++y)
        for (uint32_t x = image.width / 3; x < image.width * 2 / 3; ++x, ++all)
            ground += GroundColoured(image, x, y) ? 1 : 0;
    EXPECT_GE(static_cast<double>(ground) / static_cast<double>(all), 0.3) << ground << " of " << all;
}

} // namespace
} // namespace vornak::game::testing
