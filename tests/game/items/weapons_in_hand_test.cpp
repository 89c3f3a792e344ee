#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/startup/runner.h"
#include "tests/engine/data/packed_frames.h"
#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

/// The draw handler draws the player through its draw queue with this alpha test: a pixel shows
/// only when its alpha is above it.
constexpr uint8_t kQueueAlphaRef = 240;

/// What of a frame drawn over the player the draw queue's alpha test lets show, about its origin.
struct Shown {
    bool atOrigin = false;
    int32_t pixels = 0;
    int32_t behind = 0, ahead = 0; ///< how far it reaches left and right of the origin
};

class WeaponsInHandTest : public ItemDatabaseTest {
  protected:
    /// Whether a frame of one of the animations of the weapon's light attacks poses the weapon in
    /// the hand (the fists' rows pose none: the player holds nothing there).
    static bool PosesItsWeapon(const Value& record) {
        const Value chain = Property(record, 21);
        for (int32_t i = 0; i < Length(chain); ++i) {
            const Value keyframes = CallBuiltin("ds_map_find_value", chain.at(i), 1);
            for (int32_t frame = 0; frame < Length(keyframes); ++frame)
                if (CallBuiltin("ds_map_exists", keyframes.at(frame), 7).real()) return true;
        }
        return false;
    }

    static Shown ShownOf(PackedFrames& frames, int32_t sprite, int32_t frame = 0) {
        const RgbaImage image = frames.Frame(sprite, frame);
        const auto originX = CallBuiltin("sprite_get_xoffset", sprite).int32();
        const auto originY = CallBuiltin("sprite_get_yoffset", sprite).int32();
        const auto width = static_cast<int32_t>(image.width), height = static_cast<int32_t>(image.height);
        const auto shows = [&](int32_t x, int32_t y) {
            return x >= 0 && y >= 0 && x < width && y < height &&
                   image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > kQueueAlphaRef;
        };
        Shown shown{.atOrigin = shows(originX, originY)};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (shows(x, y)) {
                    ++shown.pixels;
                    shown.behind = std::max(shown.behind, originX - x);
                    shown.ahead = std::max(shown.ahead, x - originX);
                }
        return shown;
    }
};

// What the player holds is drawn over him at the hand, turned about its origin: every melee
// weapon whose attacks pose it and every firearm (held while aiming) shows through the draw
// queue's alpha test at its origin, the grip in the hand, and reaches further out to the right of
// it, the way the drawing's angle 0 points, than behind it.
TEST_F(WeaponsInHandTest, EveryHeldWeaponShowsAtTheHandAndPointsRightFromIt) {
    ASSERT_NE(Runner_GameData(), nullptr);
    PackedFrames frames(*Runner_GameData());
    int32_t checked = 0;
    for (int32_t i = 0; i < RecordCount(); ++i) {
        const Value record = RecordAt(i);
        const Value kind = Property(record, 10);
        if (!(kind == 3 || (kind == 2 && PosesItsWeapon(record)))) continue;
        const auto sprite = Property(record, 17).int32();
        const std::string name = Property(record, 2).text() + " (sprite " + std::to_string(sprite) + ")";
        const Shown shown = ShownOf(frames, sprite);
        ++checked;
        EXPECT_TRUE(shown.atOrigin) << name << ": the grip in the hand";
        EXPECT_GE(shown.pixels, 2 * CallBuiltin("sprite_get_width", sprite).int32())
            << name << ": a weapon's length and breadth";
        EXPECT_GT(shown.ahead, shown.behind) << name << ": reaches out ahead of the hand";
    }
    EXPECT_GE(checked, 30) << "the swords, axes, maces, spears and firearms";
}

// Aiming, the arms that hold the firearm are drawn over the player in pieces through the same
// queue, each turned about its joint: the upper arm and the forearm show from the shoulder and the
// elbow at least as far as the game's arm reaches (6 and 5 pixels), the hand round its point.
TEST_F(WeaponsInHandTest, TheAimingArmsPiecesShowFromTheirJoints) {
    ASSERT_NE(Runner_GameData(), nullptr);
    PackedFrames frames(*Runner_GameData());
    ASSERT_EQ(CallBuiltin("sprite_get_number", spr::spr_1763).int32(), 3);
    for (const auto& [frame, reach] : {std::pair{0, 6}, std::pair{1, 5}}) {
        const Shown piece = ShownOf(frames, spr::spr_1763, frame);
        EXPECT_TRUE(piece.atOrigin) << frame;
        EXPECT_GE(piece.ahead, reach) << frame;
        EXPECT_GT(piece.ahead, piece.behind) << frame;
    }
    const Shown hand = ShownOf(frames, spr::spr_1763, 2);
    EXPECT_TRUE(hand.atOrigin);
    EXPECT_GT(hand.pixels, 4);
    EXPECT_LE(hand.ahead, hand.behind + 1) << "round on its point";
}

} // namespace
} // namespace vornak::game::testing
