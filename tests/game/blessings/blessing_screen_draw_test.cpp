/*
 * Checks the sprites the blessing screen draws: the wheel of cards, the slot row below it and the
 * shake after a refusal. Each test opens the screen with eleven unlocked cards, sets its variables
 * to a known state, runs the draw event directly and inspects the recorded draw calls. Positions
 * in the recording carry meaning, since the wheel's cards come first and each takes a fixed number
 * of sprites. Drawing also moves the animation on, so the number of draws is part of some tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "tests/game/blessings/blessing_screen_test.h"

namespace vornak::game::testing {
namespace {

/// The first eleven cards after the empty one, all on the wheel.
constexpr const char* kElevenCards[] = {"healer",  "stoutness",  "recovery", "fitness",
                                        "knight",  "carpenter",  "paladin",  "sentinel",
                                        "brawler", "gunslinger", "armorer"};
// Turns a card's place in the drawing order into an index: its body is the first of its twelve
// sprites and its face the last.
constexpr size_t kLayersPerCard = 12;

class BlessingScreenDrawTest : public BlessingScreenTest {
  protected:
    // Slots and unlocks are stored before the screen opens, so that it finds them when it builds
    // its wheel and slot row.
    void OpenWithElevenCards(double slots) {
        Script(scr_data_write, "blessing", "slots", slots, 2);
        for (const char* key : kElevenCards)
            Script(scr_data_write, "blessing", std::string(key) + "unlocked", 1, 2);
        Open();
        Step();
    }
    void Draw() const {
        CInstance* screen = Instance_Find(nullptr, nullptr, m_screen, 0);
        obj_blessings_Draw_0(screen, screen);
    }
    std::vector<RecordedCall> Sprites() const {
        // The recorder has to exist before Draw runs, and the calls are fetched while it is still
        // alive.
        const CallRecorder recorder({"draw_sprite_ext"});
        Draw();
        return recorder.CallsOf("draw_sprite_ext");
    }
};

TEST_F(BlessingScreenDrawTest, TheWheelStandsOnTheLowerHalfOfAnEllipse) {
    OpenWithElevenCards(1);
    // Index 5 is the middle of the eleven cards, which puts five on each side, k from -5 to 5.
    SetScreen(var::card_i, 5);
    SetScreen(var::card_switch_offset, 0);
    SetScreen(var::card_section_off, 0);
    const struct {
        int k;
        double x, y, tilt, xscale, yscale;
    } rows[] = {
        {0, 960.0, 180.0, 0, 3.0, 3.0},           {-1, 770.1, 171.2, 0.285, 2.146, 2.146},
        {1, 1149.9, 171.2, -0.285, 2.146, 2.146}, {-2, 598.9, 145.6, 0.542, 1.375, 2.0},
        {2, 1321.1, 145.6, -0.542, 1.375, 2.0},   {-3, 462.9, 105.8, 0.746, 0.763, 2.0},
        {3, 1457.1, 105.8, -0.746, 0.763, 2.0},   {-4, 375.7, 55.6, 0.877, 0.371, 2.0},
        {4, 1544.3, 55.6, -0.877, 0.371, 2.0},    {-5, 345.6, 0.0, 0.922, 0.3, 2.0},
        {5, 1574.4, 0.0, -0.922, 0.3, 2.0},
    };
    const std::vector<RecordedCall> sprites = Sprites();
    // Guards the indexing below, which reaches sprite 131; the slot row adds more after the wheel.
    ASSERT_GE(sprites.size(), 11 * kLayersPerCard);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.k);
        // Cards are drawn from left to right, so k = 0 starts at sprite 60 and its face is sprite
        // 71.
        const size_t first = static_cast<size_t>(row.k + 5) * kLayersPerCard;
        const std::vector<double> body = sprites[first].Numbers();
        const std::vector<double> face = sprites[first + kLayersPerCard - 1].Numbers();
        EXPECT_EQ(body[0], spr::spr_1664);
        EXPECT_EQ(face[0], spr::spr_1665);
        EXPECT_EQ(face[1], row.k + 6) << "the face of its card number";
        EXPECT_NEAR(body[2], row.x + 10 * row.tilt, 0.1) << "the body layer 10 tilts inwards";
        EXPECT_NEAR(face[2], row.x - 6 * row.tilt, 0.1) << "the face layer 6 tilts outwards";
        EXPECT_NEAR(body[3], row.y, 0.1);
        EXPECT_NEAR(body[4], row.xscale, 0.002);
        EXPECT_NEAR(body[5], row.yscale, 0.002);
    }
}

TEST_F(BlessingScreenDrawTest, AtRestTheAreasStandWhereTheCursorIs) {
    const struct { double section, cardY, rowY; } cases[] = {{1, 228, 918}, {-1, 132, 822}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        OpenWithElevenCards(1);
        SetScreen(var::selected_card_section, c.section);
        // The offset starts at its resting value, 48 down or up: the wheel's 180 becomes 228 or
        // 132. The hundred draws then show that it stays there.
        SetScreen(var::card_section_off, 48 * c.section);
        for (int i = 0; i < 100; ++i)
            Draw();
        const std::vector<RecordedCall> sprites = Sprites();
        EXPECT_DOUBLE_EQ(sprites[0].Numbers()[2], 960);
        EXPECT_DOUBLE_EQ(sprites[0].Numbers()[3], c.cardY);
        // With the first card in the middle, only it and the five to its right are drawn, so the
        // slot row begins at sprite 72.
        const std::vector<double> cap = sprites[6 * kLayersPerCard].Numbers();
        EXPECT_EQ(cap[0], spr::spr_1669);
        EXPECT_NEAR(cap[3], c.rowY - 24, 1e-9);
        const std::vector<double> slot = sprites[6 * kLayersPerCard + 2].Numbers();
        EXPECT_NEAR(slot[3], c.section == 1 ? c.rowY : c.rowY - 52, 1e-6) << "the selected slot lifts";
        CallBuiltin("instance_destroy", m_screen);
    }
}

TEST_F(BlessingScreenDrawTest, TheSlotRowHasEndCapsAndADividerBetweenSlots) {
    const struct {
        // A row of n slots has n - 1 dividers, but an empty row has none and still keeps both
        // caps.
        double slots;
        size_t dividers;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        OpenWithElevenCards(c.slots);
        size_t caps = 0;
        size_t dividers = 0;
        for (const RecordedCall& call : Sprites()) {
            // Caps and dividers share one sprite and differ by image: 0 is a cap, anything else a
            // divider.
            if (call.Numbers()[0] != spr::spr_1669) continue;
            (call.Numbers()[1] == 0 ? caps : dividers) += 1;
        }
        EXPECT_EQ(caps, 2u);
        EXPECT_EQ(dividers, c.dividers);
        CallBuiltin("instance_destroy", m_screen);
    }
}

TEST_F(BlessingScreenDrawTest, TheRefusalShakeSettlesAtEveryFrameRate) {
    const struct {
        double delta, start;
        std::vector<double> sequence;
    } cases[] = {
        {1, 32, {-27, 23, -19, 17, -14, 12, -10, 9, -7, 6, -5, 5, -4, 4, -3, 3, -2, 2, -1, 1, 0, 0}},
        {0.5, 10, {-4, 2, 0, 0}},
        {1.75, 32, {-27, 23, -19, 17, -14, 12, -10, 9, -7, 6, -5, 5, -4, 4, -3, 3, -2, 2, -1, 1, 0, 0}},
    };
    OpenWithElevenCards(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        SetGlobal(var::delta, c.delta);
        SetScreen(var::point_error_x, c.start);
        std::vector<double> sequence;
        for (size_t i = 0; i < c.sequence.size(); ++i) {
            Draw();
            sequence.push_back(Screen(var::point_error_x).real());
        }
        EXPECT_EQ(sequence, c.sequence);
    }
}

} // namespace
} // namespace vornak::game::testing
