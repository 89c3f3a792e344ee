/*
 * Checks the cache that finds a prerendered shadow image by sprite, frame and facing, by running
 * the shadow scripts in a booted game and reading back their effects. A write puts the value in a
 * map for lookup and appends it to a list, a flush empties both, and a preload renders the images
 * whose keys the map lacks. The tests spell the keys out as text, since the scripts read and write
 * by that text. Silhouettes are compared with a reference drawn row by row.
 */
#include <string>
#include <vector>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game/render/shadow_cache.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"
#include "tests/game/render/silhouette_rows.h"

namespace vornak::game::testing {
namespace {

/// 64 x 64, four frames.
constexpr double kFourFrames = 1664;

class ShadowCacheTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
    }
    static Value Handler(int32_t slot) { return GetVariable(obj::obj_shadow_handler, slot); }
    static std::string Key(double sprite, double frame, double facing) {
        GameCode code("wzl_Script_scr_shadows_draw", nullptr, nullptr);
        return ShadowCache_Key(code, sprite, frame, facing).text();
    }
    // An image's place is stored under its key with X appended, so "1664|2TP" is looked up as
    // "1664|2TPX"; -1 means no place was stored.
    static double PlacedX(const std::string& key) { return Script(scr_shadow_read_tp, key + "X", -1).real(); }
};

// The number after the bar is (frame + 1) times the facing, so frame 2 facing -1 gives -3. Adding
// 1 first lets frame 0 keep its sign.
TEST_F(ShadowCacheTest, KeysJoinSpriteAndSignedFrameInTheEnginesNumberText) {
    EXPECT_EQ(Key(57, 0, 1), "57|1TP");
    EXPECT_EQ(Key(57, 2, -1), "57|-3TP");
    EXPECT_EQ(Key(57, 0, 1.5), "57|1.50TP");
}

TEST_F(ShadowCacheTest, WritesReplaceTheEntryAndAppendEveryValueToTheLog) {
    EXPECT_EQ(Script(scr_shadow_read, "57|1TP", -1).real(), -1);
    Script(scr_shadow_write, "57|1TP", 1);
    EXPECT_EQ(Script(scr_shadow_read, "57|1TP", -1).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_size", Handler(var::shadow_list)).real(), 1);
    Script(scr_shadow_write, "57|1TP", 2);
    EXPECT_EQ(CallBuiltin("ds_map_size", Handler(var::shadow_data)).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_size", Handler(var::shadow_list)).real(), 2);
    Script(scr_shadow_flush);
    EXPECT_EQ(Script(scr_shadow_read, "57|1TP", -1).real(), -1);
    EXPECT_EQ(CallBuiltin("ds_list_size", Handler(var::shadow_list)).real(), 0);
}

TEST_F(ShadowCacheTest, APreloadAddsEveryFrameRightThenMirroredInOrder) {
    Script(scr_shadow_preload_sprite, kFourFrames, 1);
    const std::vector<std::string> order{"1664|1TP",  "1664|2TP",  "1664|3TP",  "1664|4TP",
                                         "1664|-1TP", "1664|-2TP", "1664|-3TP", "1664|-4TP"};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(Script(scr_shadow_read, order[i], -1).real(), 1) << order[i];
        if (i > 0) {
            EXPECT_GT(PlacedX(order[i]), PlacedX(order[i - 1])) << "placed after " << order[i - 1];
        }
    }
    CallRecorder recorder{"draw_sprite_part_ext"};
    Script(scr_shadow_preload_sprite, kFourFrames, 1);
    EXPECT_TRUE(recorder.Calls().empty()) << "a second preload only looks up";
}

TEST_F(ShadowCacheTest, APreloadWithoutMirroringSkipsKeysAlreadyCached) {
    // Storing 0 marks the key as present without placing an image. The missing X afterwards shows
    // that the preload skipped it, and the next frame gets the first place, x 0.
    Script(scr_shadow_write, "1664|1TP", 0);
    Script(scr_shadow_preload_sprite, kFourFrames, 0);
    EXPECT_EQ(PlacedX("1664|1TP"), -1) << "not rendered again";
    EXPECT_EQ(PlacedX("1664|2TP"), 0);
    EXPECT_EQ(Script(scr_shadow_read, "1664|4TP", -1).real(), 1);
    EXPECT_EQ(Script(scr_shadow_read, "1664|-1TP", -1).real(), -1);
}

TEST_F(ShadowCacheTest, TheSilhouetteTakesRowsFromTheBottomUpShearedRight) {
    // The references draw while they are constructed, so they come before the recorder and the
    // capture, which would otherwise take in their rows too.
    const RowByRowSilhouette right(13, 0, 0, 0, 1, kWhite), mirrored(13, 0, 64, 0, -1, kWhite);
    ASSERT_FALSE(right.vertices.empty());
    std::vector<gpu::SpriteVertex> expected = right.vertices;
    expected.insert(expected.end(), mirrored.vertices.begin(), mirrored.vertices.end());
    CallRecorder recorder{"draw_sprite_part_ext", "surface_create"};
    SpriteVertexCapture capture;
    Script(scr_shadow_preload_sprite, 13, 1);
    EXPECT_TRUE(SameVertices(capture.Of(right.texture, kWhite), expected))
        << "each image's rows reach the batch as the row-by-row draws put them there";
    const std::vector<RecordedCall> parts = recorder.CallsOf("draw_sprite_part_ext");
    // 64 rows high: floor(64 / 0.8838835) + 1 rows for each facing.
    ASSERT_EQ(parts.size(), 2u * 73u);
    // The first row has no shift yet, so its numbers compare exactly. Later rows carry fractional
    // steps and need a tolerance.
    EXPECT_EQ(parts[0].Numbers(), (std::vector<double>{13, 0, 0, 64, 64, 1, 0, 64, 1, 1, kWhite, 1}));
    const std::vector<double> second = parts[1].Numbers();
    EXPECT_NEAR(second[3], 64 - 0.8838835, 1e-6);
    EXPECT_NEAR(second[6], 0.70710677, 1e-6);
    EXPECT_NEAR(second[7], 64 - 0.70710677, 1e-6);
    EXPECT_EQ(parts[73].Numbers()[6], 64) << "mirrored rows are drawn from shift + w leftwards";
    EXPECT_EQ(parts[73].Numbers()[8], -1);
    const std::vector<double> size = recorder.CallsOf("surface_create")[0].Numbers();
    EXPECT_NEAR(size[0], 128 * 0.70710677 + 32, 1e-4);
    EXPECT_EQ(size[1], 64);
}

} // namespace
} // namespace vornak::game::testing
