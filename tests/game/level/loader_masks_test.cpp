#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/level/loader_test.h"

// The bounding boxes of a level's plain prop sprites: opened to the full frame by the load of a
// new level, and put back by the next one.
namespace vornak::game::testing {
namespace {

/// A plain prop and a breakable one of Shore, and a plain sprite Shore does not list.
constexpr double kShorePlain = 1076;
constexpr double kShoreBreakable = 238;
constexpr double kOtherPlain = 57;

struct Box {
    double left, top, right, bottom, mode;
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& b, std::ostream* out) {
    *out << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << " mode " << b.mode
         << ")";
}

Box BoxOf(double sprite) {
    return {CallBuiltin("sprite_get_bbox_left", sprite).real(),
            CallBuiltin("sprite_get_bbox_top", sprite).real(),
            CallBuiltin("sprite_get_bbox_right", sprite).real(),
            CallBuiltin("sprite_get_bbox_bottom", sprite).real(),
            CallBuiltin("sprite_get_bbox_mode", sprite).real()};
}

class MaskPassTest : public LoaderRunTest {
  protected:
    static Value Masks() { return GetVariable(obj::obj_game_handler, var::asset_data); }
    static Value Field(int32_t entry, const char* key) {
        return CallBuiltin("ds_map_find_value", Masks(), std::to_string(entry) + key);
    }
    static void Record(int32_t entry, double sprite, const Box& box) {
        const std::string k = std::to_string(entry);
        for (const auto& [key, value] :
             {std::pair{"s", sprite}, std::pair{"l", box.left}, std::pair{"t", box.top},
              std::pair{"r", box.right}, std::pair{"b", box.bottom}, std::pair{"m", box.mode}})
            CallBuiltin("ds_map_add", Masks(), k + key, value);
    }
};

TEST_F(MaskPassTest, ANewLevelOpensItsPlainPropBoxesAndTheNextLoadPutsThemBackInOneStep) {
    const Box plain = BoxOf(kShorePlain), breakable = BoxOf(kShoreBreakable);
    LoadLevel("Shore", true);

    const double keys = CallBuiltin("ds_map_size", Masks()).real();
    const auto entries = static_cast<int32_t>(keys / 6);
    ASSERT_GT(entries, 0);
    EXPECT_EQ(keys, entries * 6.0);
    std::vector<double> sprites;
    for (int32_t n = 0; n < entries; ++n)
        sprites.push_back(Field(n, "s").real());
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), kShorePlain), sprites.end());
    EXPECT_EQ(std::find(sprites.begin(), sprites.end(), kShoreBreakable), sprites.end());
    EXPECT_EQ(BoxOf(kShorePlain), (Box{0, 0, CallBuiltin("sprite_get_width", kShorePlain).real() - 1,
                                       CallBuiltin("sprite_get_height", kShorePlain).real() - 1, 1}));
    EXPECT_EQ(BoxOf(kShoreBreakable), breakable);

    // Padded to 300 entries: another plain sprite recorded again and again (the last entry
    // counts), and a breakable sprite, whose box the restore leaves alone.
    for (int32_t n = entries; n < 299; ++n)
        Record(n, kOtherPlain, {static_cast<double>(n % 10), 1, 20, 21, 2});
    Record(299, kShoreBreakable, {1, 2, 3, 4, 2});
    StartLoad("Shore", true);
    for (int i = 0; i < 40 && Phase() != 1; ++i)
        Step();
    ASSERT_EQ(Phase(), 1);
    Step();
    EXPECT_EQ(Phase(), 2) << "all 300 entries in one step";
    EXPECT_EQ(CallBuiltin("ds_map_size", Masks()).real(), 0);
    EXPECT_EQ(GetVariable(Loader()->id, var::load_full, ElementIndex(1, 1)).real(), 50);
    EXPECT_EQ(BoxOf(kShorePlain), plain);
    EXPECT_EQ(BoxOf(kOtherPlain), (Box{8, 1, 20, 21, 2}));
    EXPECT_EQ(BoxOf(kShoreBreakable), breakable);
}

} // namespace
} // namespace vornak::game::testing
