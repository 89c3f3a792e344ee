/*
 * Drives the display's pop-up, quest and lore queues one GUI pass at a time and reads back fade,
 * hold timer and list length. Messages go straight into the display's lists through ds_list_add,
 * RunGui advances the queues, and HudReal and Size show the result. State carries over from pass
 * to pass within a test, so the order of adding, running, pausing and clearing decides the values
 * expected.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

class HudMessageQueuesTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
    }
    void Add(int32_t list, const char* text) const { CallBuiltin("ds_list_add", Hud(list), text); }
    // Pop-ups keep text and icon in two parallel lists, so both must grow together.
    void AddPopup(const char* text) const {
        Add(var::popup_texts, text);
        CallBuiltin("ds_list_add", Hud(var::popup_icons), 1678);
    }
    double Size(int32_t list) const { return CallBuiltin("ds_list_size", Hud(list)).real(); }
    /// Passes until the queue's front message has gone, at most `cap`.
    int PassesUntilShorter(int32_t list, int cap) const {
        const double size = Size(list);
        for (int pass = 1; pass <= cap; ++pass) {
            RunGui();
            if (Size(list) < size) return pass;
        }
        // -1 means the cap ran out, so a stuck queue fails the caller's lower bound instead of
        // looping forever.
        return -1;
    }
};

TEST_F(HudMessageQueuesTest, EachQueueFadesAtItsRateThenCountsItsHold) {
    const struct {
        int32_t list, alpha, timer;
        std::vector<double> alphas, timers;
    } cases[] = {
        {var::popup_texts, var::popup_alpha, var::popup_timer, {0.25, 0.4375, 0.578125}, {60, 60, 60}},
        {var::quest_texts,
         var::quest_alpha,
         var::quest_timer,
         {0.5, 0.75, 0.875, 0.9375, 0.96875},
         {80, 80, 80, 80, 79}},
        {var::lore_texts,
         var::lore_alpha,
         var::lore_timer,
         {0.5, 0.75, 0.875, 0.9375, 0.96875},
         {60, 60, 60, 60, 59}},
    };
    for (const auto& c : cases) {
        if (c.list == var::popup_texts) {
            AddPopup("#icon00 The Stone of Dibrom grows stronger");
        } else {
            Add(c.list, "A notice");
        }
        std::vector<double> alphas, timers;
        // One pass per expected alpha. A pop-up closes a quarter of the gap to 1 (0.25, then 0.25
        // + 0.75 / 4 = 0.4375), the other two half of it. The timer still stands at 0.9375 and
        // first drops at 0.96875, so the hold begins when the fade is nearly done.
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            RunGui();
            alphas.push_back(HudReal(c.alpha));
            timers.push_back(HudReal(c.timer));
        }
        EXPECT_EQ(alphas, c.alphas) << var::kNames[c.list];
        EXPECT_EQ(timers, c.timers) << var::kNames[c.list];
        // A pop-up left waiting would keep the later lore case at alpha 0.
        CallBuiltin("ds_list_clear", Hud(c.list));
    }
}

TEST_F(HudMessageQueuesTest, AMessageLeavesAfterItsHoldAndTheNextIsHeldLonger) {
    AddPopup("#icon00 first");
    AddPopup("#icon21 second");
    const int first = PassesUntilShorter(var::popup_texts, 400);
    ASSERT_GT(first, 60);
    EXPECT_EQ(Size(var::popup_icons), 1) << "its icon goes with it";
    EXPECT_EQ(HudReal(var::popup_timer), 70);
    EXPECT_EQ(HudReal(var::popup_target), 1);
    const int second = PassesUntilShorter(var::popup_texts, 400);
    // The hold grew from 60 to 70; asking for 9 more passes rather than 10 leaves one of slack.
    EXPECT_GE(second, first + 9) << "ten more thirtieths of hold";
    EXPECT_EQ(Size(var::popup_icons), 0);
}

TEST_F(HudMessageQueuesTest, APauseFreezesTheQueuesButStillDrawsThem) {
    Add(var::quest_texts, "A quest");
    RunGui();
    SetGlobal(var::pause, 1);
    // Recording starts after the unpaused pass, so the two banners counted below come from the two
    // paused ones. Unpaused, alpha would have gone on to 0.75 and 0.875.
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    RunGui();
    EXPECT_EQ(HudReal(var::quest_alpha), 0.5);
    size_t banners = 0;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        banners += call.Numbers()[0] == 1679 && call.Numbers()[1] == 1 ? 1 : 0;
    }
    EXPECT_EQ(banners, 2u);
}

TEST_F(HudMessageQueuesTest, ALoreTextWaitsForTheOtherQueuesUnlessAlreadyShowing) {
    Add(var::lore_texts, "New bestiary entry");
    AddPopup("#icon00 pick-up");
    RunGui();
    EXPECT_EQ(HudReal(var::lore_alpha), 0) << "a pop-up is pending";
    CallBuiltin("ds_list_clear", Hud(var::popup_texts));
    CallBuiltin("ds_list_clear", Hud(var::popup_icons));
    RunGui();
    EXPECT_EQ(HudReal(var::lore_alpha), 0.5);
    Add(var::quest_texts, "A quest");
    RunGui();
    EXPECT_EQ(HudReal(var::lore_alpha), 0.75) << "once above 0.1 it runs on";
}

} // namespace
} // namespace vornak::game::testing
