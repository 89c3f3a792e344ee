#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/app/startup/runner.h"
#include "engine/world/instances/instance_id_map.h"
#include "game/animation/keyframe_property.h"
#include "game/items/item_catalogue.h"
#include "tests/engine/data/packed_frames.h"
#include "tests/game/items/item_database_fixture.h"
#include "tests/game/render/render_test.h"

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

/// A pixel of a frame.
struct Pixel {
    int32_t x, y;
};

/// Where the player's front arm lies in each frame of his attack poses: the pixels of the arm's
/// own shade, which the aiming arm's limb shows too.
class FrontArms {
  public:
    explicit FrontArms(PackedFrames& frames) : m_frames(frames) {
        const RgbaImage limb = frames.Frame(spr::spr_1763, 0);
        m_shade = ShadeAt(limb, CallBuiltin("sprite_get_xoffset", spr::spr_1763).int32(),
                          CallBuiltin("sprite_get_yoffset", spr::spr_1763).int32());
    }

    const std::vector<Pixel>& Of(int32_t sprite, int32_t frame) {
        auto [arm, added] = m_arms.try_emplace({sprite, frame});
        if (added) {
            const RgbaImage image = m_frames.Frame(sprite, frame);
            for (int32_t y = 0; y < static_cast<int32_t>(image.height); ++y)
                for (int32_t x = 0; x < static_cast<int32_t>(image.width); ++x)
                    if (ShadeAt(image, x, y) == m_shade) arm->second.push_back({x, y});
        }
        return arm->second;
    }

  private:
    /// The colour of an opaque pixel; 0 for one that is not.
    static uint32_t ShadeAt(const RgbaImage& image, int32_t x, int32_t y) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[3] == 255 ? static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]) : 0;
    }

    PackedFrames& m_frames;
    uint32_t m_shade = 0;
    std::map<std::pair<int32_t, int32_t>, std::vector<Pixel>> m_arms;
};

/// What the player's Draw event puts on the screen for a frame of a swing: the body, and the
/// held weapon's grip (its origin), horizontal scale and angle.
struct DrawnSwing {
    double bodyX = 0, bodyY = 0;
    double gripX = 0, gripY = 0, xscale = 0, angle = 0;
};

/// The frames whose drawing is wrong, one line each, and how many there are.
struct Faults {
    std::vector<std::string> lines;

    void Add(const std::string& line) { lines.push_back(line); }
    /// The count and the first few, for a failure message.
    std::string Summary() const {
        std::string summary = std::to_string(lines.size()) + " frames, among them:";
        for (size_t i = 0; i < std::min<size_t>(lines.size(), 8); ++i)
            summary += "\n  " + lines[i];
        return summary;
    }
};

class SwingsInHandTest : public WeaponsInHandTest {
  protected:
    void SetUp() override {
        WeaponsInHandTest::SetUp();
        ASSERT_NE(Runner_GameData(), nullptr);
        m_frames = std::make_unique<PackedFrames>(*Runner_GameData());
        m_arms = std::make_unique<FrontArms>(*m_frames);
        m_player = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_player).int32();
        SetVariable(m_player, var::x, 200);
        SetVariable(m_player, var::y, 150);
        SetVariable(m_player, var::current_act, 4);
        SetVariable(m_player, var::show_mask, 0);
        SetGlobal(var::camera_draw_x, 0);
        SetGlobal(var::camera_draw_y, 0);
    }

    /// Every animation the weapon's record plays: its light chain, its heavy chain and its parry.
    static std::vector<Value> AnimationsOf(const Value& record) {
        std::vector<Value> animations;
        for (const double chain : {item_property::kLightChain, item_property::kHeavyChain}) {
            const Value list = Property(record, static_cast<int32_t>(chain));
            for (int32_t i = 0; i < Length(list); ++i)
                animations.push_back(list.at(i));
        }
        const Value parry = Property(record, static_cast<int32_t>(item_property::kParryAnimation));
        animations.push_back(parry.kind() == KIND_UNDEFINED ? Animation(0) : parry);
        return animations;
    }

    /// Whether a keyframe's callbacks deal the blow.
    static bool DealsTheBlow(const Value& keyframe) {
        const Value callbacks = CallBuiltin("ds_map_find_value", keyframe, keyframe_property::kCallbacks);
        for (int32_t i = 0; i < Length(callbacks); ++i)
            if (callbacks.at(i).at(0) == script::scr_player_deal_damage) return true;
        return false;
    }

    /// Frame `frame` of the animation, posed by `pose`, drawn by the Draw event holding `held`
    /// facing `facing` (1 right, -1 left) the way he attacks.
    DrawnSwing Draw(const Value& animation, int32_t frame, const Value& pose, int32_t held,
                    double facing) const {
        SetVariable(m_player, var::current_animation, animation);
        SetVariable(m_player, var::weapon_animation, 1, 0);
        for (int32_t i = 1; i < Length(pose); ++i)
            SetVariable(m_player, var::weapon_animation, pose.at(i), i);
        SetVariable(m_player, var::sprite_index,
                    CallBuiltin("ds_map_find_value", animation, animation_key::kSprite));
        SetVariable(m_player, var::image_index, frame);
        SetVariable(m_player, var::image_xscale, facing);
        SetVariable(m_player, var::current_direction, facing > 0 ? 0 : 180);
        SetVariable(m_player, var::weapon_sprite, held);
        SetVariable(m_player, var::weapon_color, 16777215);
        CallRecorder recorder{"draw_sprite_ext"};
        CInstance* self = Instance_FindById(m_player);
        obj_player_Draw_0(self, self);
        DrawnSwing drawn;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            if (n[0] == held)
                std::tie(drawn.gripX, drawn.gripY, drawn.xscale, drawn.angle) =
                    std::tuple{n[2], n[3], n[4], n[6]};
            else
                std::tie(drawn.bodyX, drawn.bodyY) = std::pair{n[2], n[3]};
        }
        return drawn;
    }

    /// Checks every posed frame of the animation facing either way: the grip lies in the hand of
    /// the frame's arm and, on the frame of the blow, the blade's tip on the side the arm reaches
    /// to about the figure's middle (its origin); `name` names the weapon in the faults.
    void CheckSwing(const Value& animation, int32_t held, const std::string& name) {
        const auto sprite = CallBuiltin("ds_map_find_value", animation, animation_key::kSprite).int32();
        const int32_t originX = CallBuiltin("sprite_get_xoffset", sprite).int32();
        const int32_t originY = CallBuiltin("sprite_get_yoffset", sprite).int32();
        const double bladeLength =
            CallBuiltin("sprite_get_width", held).real() - CallBuiltin("sprite_get_xoffset", held).real();
        const Value keyframes = CallBuiltin("ds_map_find_value", animation, animation_key::kKeyframes);
        for (int32_t frame = 0; frame < Length(keyframes); ++frame) {
            const Value pose =
                CallBuiltin("ds_map_find_value", keyframes.at(frame), keyframe_property::kWeaponAnimation);
            if (pose.kind() == KIND_UNDEFINED) continue;
            const std::vector<Pixel>& arm = m_arms->Of(sprite, frame);
            ASSERT_FALSE(arm.empty()) << "sprite " << sprite << " frame " << frame << " shows the arm";
            const Pixel reach =
                *std::max_element(arm.begin(), arm.end(), [&](const Pixel& a, const Pixel& b) {
                    return std::abs(a.x - originX) < std::abs(b.x - originX);
                });
            for (const double facing : {1.0, -1.0}) {
                const DrawnSwing drawn = Draw(animation, frame, pose, held, facing);
                const std::string where = name + ", sprite " + std::to_string(sprite) + " frame " +
                                          std::to_string(frame) +
                                          (facing > 0 ? " facing right" : " facing left");
                // A point of the screen as a pixel of the frame, which is drawn mirrored facing left.
                const auto frameX = [&](double x) { return originX + (x - drawn.bodyX) * facing; };
                const double gripX = frameX(drawn.gripX), gripY = originY + drawn.gripY - drawn.bodyY;
                double nearest = std::numeric_limits<double>::max();
                for (const Pixel& p : arm)
                    nearest = std::min(nearest, std::hypot(p.x - gripX, p.y - gripY));
                if (nearest > 1)
                    m_away.Add(where + ": the grip at (" + std::to_string(gripX) + ", " +
                               std::to_string(gripY) + "), " + std::to_string(nearest) + " px from the arm");
                if (!DealsTheBlow(keyframes.at(frame))) continue;
                ++m_blows;
                const double radians = drawn.angle * std::numbers::pi / 180;
                const double tipX = frameX(drawn.gripX + bladeLength * drawn.xscale * std::cos(radians));
                if ((tipX > originX) != (reach.x > originX))
                    m_across.Add(where + ": the blade's tip at x " + std::to_string(tipX) +
                                 ", the arm reaching to x " + std::to_string(reach.x) +
                                 ", the figure's middle at x " + std::to_string(originX));
            }
        }
    }

    std::unique_ptr<PackedFrames> m_frames;
    std::unique_ptr<FrontArms> m_arms;
    int32_t m_player = -1;
    int32_t m_blows = 0;
    Faults m_away, m_across;
};

// Through every frame of every swing and parry of every melee weapon that poses what it holds,
// facing either way, the Draw event puts the weapon's grip into the hand of the arm the pose's
// frame shows: the pose's hand point, the mirroring and the frame's art agree. Where the blow
// lands, the blade reaches out on the side the arm reaches to, not across the figure to the other.
TEST_F(SwingsInHandTest, EverySwingHoldsItsWeaponInTheHandOfTheArmItShowsFacingEitherWay) {
    for (int32_t i = 0; i < RecordCount(); ++i) {
        const Value record = RecordAt(i);
        if (!(Property(record, 10) == 2 && PosesItsWeapon(record))) continue;
        const auto held = Property(record, static_cast<int32_t>(item_property::kWeaponSprite)).int32();
        for (const Value& animation : AnimationsOf(record))
            CheckSwing(animation, held, Property(record, 2).text());
    }
    EXPECT_TRUE(m_away.lines.empty()) << "the grip away from the hand: " << m_away.Summary();
    EXPECT_TRUE(m_across.lines.empty()) << "the blade across from the arm: " << m_across.Summary();
    EXPECT_GE(m_blows, 100) << "the blows of the swords, axes, maces and spears, facing either way";
}

} // namespace
} // namespace vornak::game::testing
