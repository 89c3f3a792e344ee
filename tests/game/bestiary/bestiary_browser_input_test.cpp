/*
 * Holds and releases keys over steps at delta 1 and checks how the bestiary browser moves,
 * scrolls, sounds and saves. A record is 0 for a locked entry, 1 for a viewed one and 2 for one
 * discovered but not yet viewed. Opening a category loads the stored records into the browser's
 * own map, and showing a discovered entry turns its 2 into 1 there. Closing writes the map back
 * and requests a save only if such an entry was shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/bestiary/bestiary_browser_test.h"

namespace vornak::game::testing {
namespace {

using input::kKeyDown;
using input::kKeyEscape;
using input::kKeyLeft;
using input::kKeyRight;
using input::kKeyUp;

constexpr double kShown = snd::snd_495;
constexpr double kClosed = snd::snd_490;

class BestiaryBrowserInputTest : public BestiaryBrowserTest {
  protected:
    /// The Grove's category, every entry viewed, on its first entry.
    void OpenGrove() {
        // Stored before the browser opens, since its first step loads the records.
        ViewAll(kGrove);
        OpenShown(kGrove);
    }
    /// Gives the shown entry a text `height` units tall, so that it scrolls.
    void LongText(double height) const { SetBrowser(var::text_data, Layout(900, height)); }
    // Counts over the whole log so far, so a test compares it with a count taken earlier.
    size_t SaveRequests() const { return LogStartingWith("///////////// SAVE REQUESTED").size(); }
};

TEST_F(BestiaryBrowserInputTest, OpeningTheGroveLoadsItsFifteenRecordsAndShowsTheFirstEntry) {
    StoreRecord(KeyOf(kGrove, 2), 2);
    const std::vector<double> sounds = SoundsOf([&] { OpenShown(kGrove); });
    EXPECT_EQ(Browser(var::current_theme).text(), "3|");
    // This is the highest entry number, not the amount: 15 entries give 14, and a category without
    // entries gives -1.
    EXPECT_EQ(Number(var::current_entry_max), 14);
    EXPECT_EQ(CallBuiltin("ds_map_size", Browser(var::current_bestiary)).real(), 15);
    EXPECT_EQ(Loaded(2).real(), 2);
    EXPECT_EQ(Loaded(0).real(), 0) << "no record reads as locked";
    EXPECT_EQ(sounds, std::vector<double>{kShown});
    EXPECT_EQ(Number(var::icon_offset_x), 164) << "the first portrait slides in from the right";
    // The frame of a thirtieth of a second makes delta 1.00002.
    EXPECT_NEAR(Number(var::text_scroll_cur), 2.25, 1e-3);
    // One step at delta 1 leaves 0.15 of the value: 2.25 * 0.15 = 0.3375.
    StepAtDeltaOne();
    EXPECT_NEAR(Number(var::text_scroll_cur), 0.3375, 1e-3);
}

TEST_F(BestiaryBrowserInputTest, HeldRightMovesAtOnceThenAfterTenStepsThenEveryTwo) {
    OpenGrove();
    KeyDown(kKeyRight);
    std::vector<int> moves;
    // Steps 0 to 16 take in five moves, which end on entry 5, so the last entry, 14, is not
    // reached.
    for (int step = 0; step < 17; ++step) {
        const double before = Number(var::current_entry);
        const std::vector<double> sounds = SoundsOf([&] { StepAtDeltaOne(); });
        if (Number(var::current_entry) == before) {
            EXPECT_TRUE(sounds.empty()) << step;
            continue;
        }
        moves.push_back(step);
        EXPECT_EQ(Number(var::current_entry), before + 1) << step;
        EXPECT_EQ(sounds, std::vector<double>{kShown}) << step;
        // The draw eases the offset, and these steps do not draw the page, so it still has its
        // full starting value here.
        EXPECT_EQ(Number(var::icon_offset_x), 164) << step;
    }
    EXPECT_EQ(moves, (std::vector<int>{0, 10, 12, 14, 16}));
}

TEST_F(BestiaryBrowserInputTest, APressPastEitherEndNudgesThePortraitAndShowsNothing) {
    const struct {
        const char* name;
        int32_t entry;
        double key;
        double nudge;
    } cases[] = {{"right at the last", 14, kKeyRight, 16}, {"left at the first", 0, kKeyLeft, -16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGrove();
        GoTo(c.entry);
        // GoTo takes effect in the next step; without this one, the sound and slide of that move
        // would fall into the step measured below.
        StepAtDeltaOne();
        KeyDown(c.key);
        const std::vector<double> sounds = SoundsOf([&] { StepAtDeltaOne(); });
        EXPECT_EQ(Number(var::current_entry), c.entry);
        EXPECT_EQ(Number(var::icon_offset_x), c.nudge);
        EXPECT_TRUE(sounds.empty());
        // Cleared by hand, as nothing eases it without a draw. The twelve steps that follow
        // include the repeats at steps 10 and 12 after the press, and neither may nudge again.
        SetBrowser(var::icon_offset_x, 0);
        StepAtDeltaOne(12);
        EXPECT_EQ(Number(var::icon_offset_x), 0) << "the repeats are clamped at once";
        KeyUp(c.key);
        // The next case opens its own browser and overwrites m_browser, so this one has to go
        // while its id is still known.
        CallBuiltin("instance_destroy", m_browser);
    }
}

TEST_F(BestiaryBrowserInputTest, BothDirectionsCountAsReleasedAndAReversalMovesAtOnce) {
    OpenGrove();
    KeyDown(kKeyRight);
    // Three held steps make one move, because the first repeat comes ten steps after the press.
    StepAtDeltaOne(3);
    EXPECT_EQ(Number(var::current_entry), 1);
    KeyDown(kKeyLeft);
    StepAtDeltaOne();
    EXPECT_EQ(Number(var::current_entry), 1) << "left and right together";
    EXPECT_EQ(Number(var::horizontal_press), 0);
    // Left has been down all along, but it counts as a fresh press once right is released: the
    // entry goes from 1 to 0 at once.
    KeyUp(kKeyRight);
    StepAtDeltaOne();
    EXPECT_EQ(Number(var::current_entry), 0);
    EXPECT_EQ(Number(var::horizontal_timer), 10);
    KeyUp(kKeyLeft);
    KeyDown(kKeyRight);
    StepAtDeltaOne();
    // No step runs between these two calls, so the browser goes straight from right to left
    // without a step that sees both keys or neither.
    KeyDown(kKeyLeft);
    KeyUp(kKeyRight);
    StepAtDeltaOne();
    EXPECT_EQ(Number(var::current_entry), 0) << "right then left in the next step: there and back";
    EXPECT_EQ(Number(var::horizontal_timer), 10) << "the repeat restarts";
    KeyUp(kKeyLeft);
}

TEST_F(BestiaryBrowserInputTest, HeldDownScrollsFortyAtOnceAndFromTheThirtyFirstStep) {
    OpenGrove();
    LongText(1000);
    KeyDown(kKeyDown);
    std::vector<double> scroll;
    for (int step = 0; step < 33; ++step) {
        StepAtDeltaOne();
        scroll.push_back(Number(var::text_scroll));
    }
    KeyUp(kKeyDown);
    // Index 0 is the press itself. From index 30 each step adds another 40: -80, -120, then -160
    // at index 32.
    EXPECT_EQ(scroll[0], -40);
    EXPECT_EQ(scroll[29], -40);
    EXPECT_EQ(scroll[30], -80);
    EXPECT_EQ(scroll[32], -160);
    SetBrowser(var::text_scroll, -5000);
    StepAtDeltaOne();
    EXPECT_EQ(Number(var::text_scroll), 380 - 35 - 1000) << "the deepest scroll";
    // Here 380 - 35 - 300 gives 45, which is above 0, so the scroll is held at 0.
    LongText(300);
    StepAtDeltaOne();
    EXPECT_EQ(Number(var::text_scroll), 0) << "a text that fits cannot scroll";
}

TEST_F(BestiaryBrowserInputTest, UpStraightAfterDownScrollsOnlyAsTheCountPassesOneAndMinusOne) {
    OpenGrove();
    LongText(1000);
    SetBrowser(var::text_scroll, -200);
    // Only the first of the five steps scrolls, from -200 to -240, but all five count, which
    // leaves the hold count at -5.
    Hold(kKeyDown, 5);
    EXPECT_EQ(Number(var::text_scroll), -240);
    // The keys change over with no step between, so the count runs on from -5 instead of starting
    // again. Up then scrolls by 40 in the step that reaches -1 and in the one that reaches 1.
    KeyDown(kKeyUp);
    KeyUp(kKeyDown);
    std::vector<double> scroll;
    for (int step = 0; step < 8; ++step) {
        StepAtDeltaOne();
        scroll.push_back(Number(var::text_scroll));
    }
    KeyUp(kKeyUp);
    // The count goes -4, -3, -2, -1, 0, 1, 2, 3.
    EXPECT_EQ(scroll, (std::vector<double>{-240, -240, -240, -200, -200, -160, -160, -160}));
}

TEST_F(BestiaryBrowserInputTest, ADiscoveredEntryRevealsOnceAndIsSavedAsViewedOnClosing) {
    ViewAll(kGardens);
    const std::string greyGuard = KeyOf(kGardens, 0);
    // Must follow ViewAll, which would set this record to 1. It leaves entry 0 as the one entry
    // that can reveal.
    StoreRecord(greyGuard, 2);
    OpenShown(kGardens);
    EXPECT_EQ(Number(var::reveal_alpha), 1);
    EXPECT_EQ(Number(var::save_bestiary), 1);
    EXPECT_EQ(Loaded(0).real(), 1);
    EXPECT_EQ(StoredRecord(greyGuard).real(), 2) << "the game state waits for the close";
    // One step to entry 1 and one back. The loaded record is already 1 by then, so the second
    // showing clears the reveal.
    Hold(kKeyRight, 1);
    Hold(kKeyLeft, 1);
    EXPECT_EQ(Number(var::current_entry), 0);
    EXPECT_EQ(Number(var::reveal_alpha), 0) << "shown again, no reveal";
    const size_t saves = SaveRequests();
    TapKey(kKeyEscape);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(StoredRecord(greyGuard).real(), 1);
    // Gives the request a few steps to reach the log and would also show a second one.
    StepAtDeltaOne(5);
    EXPECT_EQ(SaveRequests(), saves + 1);
}

TEST_F(BestiaryBrowserInputTest, ClosingWithoutANewEntryShownWritesAndSavesNothing) {
    const std::string unseen = KeyOf(kGrove, 3);
    StoreRecord(unseen, 2);
    // Shows entry 0, which has no record and is locked. The discovered entry 3 is loaded but not
    // shown, so nothing marks the records for saving.
    OpenShown(kGrove);
    EXPECT_EQ(Number(var::save_bestiary), 0);
    const size_t saves = SaveRequests();
    const std::vector<double> sounds = SoundsOf([&] { TapKey(kKeyEscape); });
    EXPECT_FALSE(IsOpen()) << "gone in the step of the press";
    EXPECT_EQ(sounds, std::vector<double>{kClosed});
    StepAtDeltaOne(5);
    EXPECT_EQ(StoredRecord(unseen).real(), 2);
    // The -1 is the default that StoredRecord passes for an absent key, so no record was made
    // although the browser loaded this entry as 0.
    EXPECT_EQ(StoredRecord(KeyOf(kGrove, 0)).real(), -1) << "a locked entry is never written";
    EXPECT_EQ(SaveRequests(), saves);
}

TEST_F(BestiaryBrowserInputTest, ALockedEntryShowsUndiscoveredButKeepsItsPortraitFields) {
    OpenShown(kGrove);
    EXPECT_EQ(Browser(var::current_name).text(), "Undiscovered");
    EXPECT_EQ(Browser(var::current_description).text(), "");
    EXPECT_EQ(Number(var::current_anim_speed), Field(Table(), kGrove, 0, "anim_speed").real());
    EXPECT_EQ(Number(var::reveal_alpha), 0);
}

TEST_F(BestiaryBrowserInputTest, ACategoryWithoutEntriesIsEmptyAndBackClosesIt) {
    const std::vector<double> sounds = SoundsOf([&] { OpenShown(17); });
    EXPECT_EQ(Number(var::current_entry_max), -1);
    EXPECT_EQ(Number(var::previous_entry), -1) << "no entry loaded";
    EXPECT_TRUE(sounds.empty());
    // With no entry to move to and no text to scroll, held keys must leave previous_entry at -1.
    Hold(kKeyRight, 3);
    Hold(kKeyDown, 3);
    EXPECT_EQ(Number(var::previous_entry), -1);
    TapKey(kKeyEscape);
    EXPECT_FALSE(IsOpen());
}

TEST_F(BestiaryBrowserInputTest, AnEntryWithoutAKeyReadsAsLockedAndIsNeverWrittenBack) {
    // A decoy: if the missing key were used as the text "-1", entry 5 would load as discovered and
    // this record would change on closing.
    StoreRecord("-1", 2);
    // Entry 0 is newly viewed on opening, so closing does write the category back. Otherwise the
    // decoy would stay untouched simply because nothing was written.
    StoreRecord(KeyOf(kGrove, 0), 2);
    CallBuiltin("ds_map_delete", Table(), "3|5");
    OpenShown(kGrove);
    EXPECT_EQ(Loaded(5).real(), 0);
    GoTo(5);
    StepAtDeltaOne();
    EXPECT_EQ(Browser(var::current_name).text(), "Undiscovered");
    TapKey(kKeyEscape);
    EXPECT_EQ(StoredRecord(KeyOf(kGrove, 0)).real(), 1) << "the category was written back";
    EXPECT_EQ(StoredRecord("-1").real(), 2) << "nothing written under the missing key";
}

} // namespace
} // namespace vornak::game::testing
