#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/startup/runner.h"
#include "tests/engine/data/packed_frames.h"
#include "tests/game/items/item_database_fixture.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// The fists, which lie in no inventory (see items_fit_their_cells_test.cpp).
constexpr int32_t kFists = 51;

/// The picture an item's grid slot draws for it: its icon's sprite and the frame drawn (a frame
/// number past the sprite's frames wraps round, as drawing does), as the running game's data holds
/// them.
struct IconPicture {
    int32_t sprite;
    int32_t frame;
    std::vector<uint8_t> pixels;
};

class ItemIconsTest : public ItemDatabaseTest {
  protected:
    static IconPicture PictureOf(PackedFrames& frames, const Value& item) {
        CallRecorder recorder({"draw_sprite"});
        Script(scr_item_draw, item, 0, 0, 1, 0);
        const std::vector<RecordedCall> drawn = recorder.CallsOf("draw_sprite");
        EXPECT_EQ(drawn.size(), 1u);
        if (drawn.empty()) return {-1, -1, {}};
        const auto sprite = static_cast<int32_t>(drawn[0].Numbers()[0]);
        const auto frame =
            static_cast<int32_t>(drawn[0].Numbers()[1]) % CallBuiltin("sprite_get_number", sprite).int32();
        return {sprite, frame, frames.Frame(sprite, frame).pixels};
    }
};

// Any two items a player may hold side by side in the grid have icons that tell them apart: no
// two items of different names draw byte-identical pictures. Records of one name (the same
// weapon found in two places) may share theirs.
TEST_F(ItemIconsTest, ItemsOfDifferentNamesDrawDifferentIcons) {
    ASSERT_NE(Runner_GameData(), nullptr);
    PackedFrames frames(*Runner_GameData());
    std::map<std::vector<uint8_t>, std::set<std::string>> namesByPicture;
    std::map<std::vector<uint8_t>, std::string> where;
    for (int32_t i = 0; i < RecordCount(); ++i) {
        const Value record = RecordAt(i);
        if (Property(record, 1) == kFists) continue;
        const IconPicture picture = PictureOf(frames, Script(scr_item_create, record));
        const std::string name = Property(record, 2).text();
        namesByPicture[picture.pixels].insert(name);
        where[picture.pixels] += " " + name + " (sprite " + std::to_string(picture.sprite) + " frame " +
                                 std::to_string(picture.frame) + ")";
    }
    for (const auto& [pixels, names] : namesByPicture)
        EXPECT_EQ(names.size(), 1u) << "one icon for" << where[pixels];
}

// The item data panel names the stat of each line by an inline icon: the better and worse marks,
// the six percentage stats, the total damage, the attack speed, the six damage types and the two
// drains each show a picture of their own, so that a weapon's damage lines, indented under its
// total, read as the parts of it and not as copies of the lines above.
TEST_F(ItemIconsTest, TheDataPanelsStatIconsDrawPicturesOfTheirOwn) {
    ASSERT_NE(Runner_GameData(), nullptr);
    PackedFrames frames(*Runner_GameData());
    const int32_t icons = GetGlobal(var::icon_sprite).int32();
    std::map<std::vector<uint8_t>, int32_t> shownBy;
    for (int32_t icon = 13; icon <= 30; ++icon) {
        const auto [first, added] = shownBy.try_emplace(frames.Frame(icons, icon).pixels, icon);
        EXPECT_TRUE(added) << "icon " << icon << " shows the picture of icon " << first->second;
    }
}

} // namespace
} // namespace vornak::game::testing
