/*
 * Drives the blessing screen with key presses and checks the result in three places: the screen's
 * own lists and cursor, the stored profile data, and the sounds and log lines. Stored slots and
 * points are set up first, then the screen opens and reads them. Section 1 is the wheel and -1 the
 * slot row, and the confirm key acts on whichever holds the cursor. The last tests open the screen
 * on damaged data and check how it is put right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/blessings/blessing_screen_test.h"

namespace vornak::game::testing {
namespace {

using input::kKeyDown;
using input::kKeyEnter;
using input::kKeyEscape;
using input::kKeyRight;

constexpr double kKeyE = 69;

class BlessingScreenInputTest : public BlessingScreenTest {
  protected:
    /// The sound of each effect played while `action` runs, with its pitch.
    template <typename Action> std::vector<std::pair<double, double>> SoundsOf(Action&& action) {
        // Recording starts just before the action, so sounds from opening the screen or earlier
        // presses are left out.
        const CallRecorder recorder({"audio_play_sound_on", "audio_emitter_pitch"});
        action();
        std::vector<std::pair<double, double>> sounds;
        const auto plays = recorder.CallsOf("audio_play_sound_on");
        const auto pitches = recorder.CallsOf("audio_emitter_pitch");
        for (size_t i = 0; i < plays.size(); ++i)
            sounds.emplace_back(plays[i].args[1].real(), i < pitches.size() ? pitches[i].args[1].real() : 0);
        return sounds;
    }
    std::vector<double> SoundIds(std::vector<std::pair<double, double>> sounds) {
        std::vector<double> ids;
        for (const auto& sound : sounds)
            ids.push_back(sound.first);
        return ids;
    }
};

TEST_F(BlessingScreenInputTest, EquippingTheOnlyCardEmptiesTheWheelAndMovesTheCursorToTheSlotRow) {
    Store(1, {{"healer", -1}});
    OpenSettled();
    const auto sounds = SoundIds(SoundsOf([&] { Press(kKeyEnter); }));
    EXPECT_TRUE(Wheel().empty());
    EXPECT_EQ(Slots(), std::vector<double>{1});
    // With no card left on the wheel its index becomes -1, and the cursor has to move to slot 0,
    // where the card now is.
    EXPECT_EQ(Screen(var::card_i).real(), -1);
    EXPECT_EQ(Screen(var::selected_card_section).real(), -1);
    EXPECT_EQ(Screen(var::selected_card_slot).real(), 0);
    EXPECT_EQ(Stored("healerslot", -5), 0);
    EXPECT_EQ(sounds, std::vector<double>{snd::snd_508});
}

TEST_F(BlessingScreenInputTest, AnUnequippedCardReturnsToItsCardNumberPlaceOnTheWheel) {
    Store(1, {{"healer", -1}, {"stoutness", 0}, {"recovery", -1}});
    OpenSettled();
    EXPECT_EQ(Wheel(), (std::vector<double>{1, 3}));
    Press(kKeyDown);
    ASSERT_EQ(Screen(var::selected_card_section).real(), -1);
    // The extra step separates the two presses, so the second counts as a new one and not as a key
    // still held.
    Step();
    const auto sounds = SoundIds(SoundsOf([&] { Press(kKeyEnter); }));
    EXPECT_EQ(Wheel(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Slots(), std::vector<double>{0});
    // Stoutness, card 2, goes back between 1 and 3, and the cursor follows it to index 1.
    // Appending it at the end would give {1, 3, 2}.
    EXPECT_EQ(Screen(var::card_i).real(), 1);
    EXPECT_EQ(Screen(var::selected_card_section).real(), 1);
    EXPECT_EQ(Stored("stoutnessslot", -5), -1);
    EXPECT_EQ(sounds, std::vector<double>{snd::snd_506});
}

TEST_F(BlessingScreenInputTest, ARefusedEquipOrUnequipChangesNothingButTheLatch) {
    struct Case {
        const char* name;
        double slot;
        bool toSlotRow;
    } cases[] = {{"every slot taken", 0, false}, {"an empty slot", -1, true}};
    // In the first case stoutness fills the only slot, so healer cannot be equipped. In the second
    // both cards are on the wheel and the cursor stands on an empty slot, so there is nothing to
    // take out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(1, {{"healer", -1}, {"stoutness", c.slot}});
        OpenSettled();
        if (c.toSlotRow) {
            Press(kKeyDown);
            Step();
        }
        // The state is copied just before the press, because moving to the slot row has already
        // changed the section.
        const std::vector<double> wheel = Wheel();
        const std::vector<double> slots = Slots();
        const double section = Screen(var::selected_card_section).real();
        const auto sounds = SoundIds(SoundsOf([&] { Press(kKeyEnter); }));
        EXPECT_EQ(sounds, std::vector<double>{snd::snd_488});
        EXPECT_EQ(Wheel(), wheel);
        EXPECT_EQ(Slots(), slots);
        EXPECT_EQ(Screen(var::selected_card_section).real(), section);
        EXPECT_EQ(Screen(var::key_use).real(), 0);
        CallBuiltin("instance_destroy", m_screen);
    }
}

TEST_F(BlessingScreenInputTest, AnUpgradeCostsTheNewLevelAndIsRefusedPastTheTopOrOnTheEmptyCard) {
    struct Case {
        const char* name;
        double level, points;
        bool onEmptySlot;
        double levelAfter, pointsAfter, sound, pitch, shake;
    } cases[] = {
        {"2 to 3 with 3 points", 2, 3, false, 3, 0, snd::snd_507, 1.3, 0},
        {"2 to 3 with 2 points", 2, 2, false, 2, 2, snd::snd_488, 1, 32},
        {"never stored costs 1", -1, 1, false, 1, 0, snd::snd_507, 1.1, 0},
        {"4 to 5", 4, 9, false, 5, 4, snd::snd_509, 1, 0},
        {"beyond 5", 5, 20, false, 5, 20, snd::snd_488, 1, 32},
        {"the empty card", -1, 20, true, -1, 20, snd::snd_488, 1, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(1, {{"healer", -1}});
        // The profile lives on from case to case, so both levels are cleared; otherwise "never
        // stored" would start from the level the case before it left.
        Script(scr_data_clear, "blessing", "healerlvl", 2);
        Script(scr_data_clear, "blessing", "emptylvl", 2);
        if (c.level >= 0) Script(scr_data_write, "blessing", "healerlvl", c.level, 2);
        SetPoints(c.points);
        OpenSettled();
        // The only slot is empty, so moving down puts the cursor on card 0, whose level key would
        // be "emptylvl".
        if (c.onEmptySlot) {
            Press(kKeyDown);
            Step();
        }
        // The log keeps growing over the cases, so only the difference counts: one more trophy
        // line when level 5 is reached, none otherwise.
        const size_t trophies = LogStartingWith("->Trophy ").size();
        const auto sounds = SoundsOf([&] { Press(kKeyE); });
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].first, c.sound);
        EXPECT_NEAR(sounds[0].second, c.pitch, 1e-9);
        const std::string key = c.onEmptySlot ? "emptylvl" : "healerlvl";
        EXPECT_EQ(Stored(key, -1), c.levelAfter);
        EXPECT_EQ(Points(), c.pointsAfter);
        // Only whether a shake began is compared; the 32 in the table is not checked as a number.
        EXPECT_EQ(Screen(var::point_error_x).real() != 0, c.shake != 0);
        const std::vector<std::string> unlocked = LogStartingWith("->Trophy ");
        ASSERT_EQ(unlocked.size(), trophies + (c.sound == snd::snd_509 ? 1 : 0));
        if (c.sound == snd::snd_509) {
            EXPECT_THAT(unlocked.back(), ::testing::HasSubstr("(1) progression: 100"));
        }
        CallBuiltin("instance_destroy", m_screen);
    }
}

TEST_F(BlessingScreenInputTest, TheOpeningConfirmDoesNothingAndAHeldMoveMovesOnce) {
    Store(1, {{"healer", -1}, {"stoutness", -1}, {"recovery", -1}});
    // Both keys go down before the screen exists, so it meets them as held and has to wait for
    // their release before either counts.
    KeyDown(kKeyEnter);
    KeyDown(kKeyRight);
    Open();
    Step(3);
    EXPECT_EQ(Wheel().size(), 3u) << "the confirm held while the screen opened equips nothing";
    EXPECT_EQ(Screen(var::card_i).real(), 0) << "a move held while the screen opened waits for a release";
    KeyUp(kKeyEnter);
    KeyUp(kKeyRight);
    Step();
    KeyDown(kKeyRight);
    // Four steps with the key down move the cursor once, from 0 to 1; a move per step would reach
    // the end of the wheel.
    Step(4);
    EXPECT_EQ(Screen(var::card_i).real(), 1);
    KeyUp(kKeyRight);
    Step();
    Press(kKeyRight);
    Step();
    // The press before has already reached index 2, the last of three cards, so this one has to
    // leave the cursor there.
    Press(kKeyRight);
    EXPECT_EQ(Screen(var::card_i).real(), 2) << "the wheel does not wrap";
}

TEST_F(BlessingScreenInputTest, GoBackClosesLikeBackWithTheStatsTheSaveAndItsSound) {
    struct Case {
        const char* name;
        bool byRequest;
    } cases[] = {{"back", false}, {"go_back", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(1, {{"healer", 0}});
        // Starts from 0 so that both changes show: opening sets it to 1, and closing has to put
        // back the value found on opening.
        SetGlobal(var::pause_allowed, 0);
        OpenSettled();
        EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 1);
        // The handles are copied while the screen lives, since closing it takes away the variables
        // that hold them.
        const Value lists[] = {Screen(var::card_list), Screen(var::card_slots)};
        const auto sounds = SoundIds(SoundsOf([&] {
            if (c.byRequest) {
                SetScreen(var::go_back, 1);
                Step();
            } else {
                Press(kKeyEscape);
            }
        }));
        EXPECT_EQ(InstanceCount(obj::obj_blessings), 0);
        EXPECT_EQ(sounds, std::vector<double>{snd::snd_490});
        for (const Value& list : lists)
            EXPECT_EQ(CallBuiltin("ds_exists", list, 2).real(), 0) << "both lists are freed";
        // The log is not emptied between the cases, so the second close brings the count to 2, one
        // save for each close.
        EXPECT_EQ(LogStartingWith("///////////// SAVE REQUESTED: Profile1.vsav").size(),
                  c.byRequest ? 2u : 1u);
        EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 0);
    }
}

TEST_F(BlessingScreenInputTest, ADamagedProfilesCardsInNoSlotOrInOneSlotGoBackToTheWheel) {
    // One slot, claimed by two cards, and a third card in slot 5, which does not exist. Neither
    // claimant of slot 0 wins: all three go back to the wheel.
    Store(1, {{"healer", 0}, {"stoutness", 0}, {"recovery", 5}});
    Open();
    EXPECT_EQ(Wheel(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Slots(), std::vector<double>{0});
    for (const char* key : {"healer", "stoutness", "recovery"})
        EXPECT_EQ(Stored(std::string(key) + "slot", -5), -1) << key;
    const auto warnings = LogStartingWith("[Warning] Blessing ");
    EXPECT_EQ(warnings, (std::vector<std::string>{"[Warning] Blessing healer had slot 0; unequipped",
                                                  "[Warning] Blessing stoutness had slot 0; unequipped",
                                                  "[Warning] Blessing recovery had slot 5; unequipped"}));
}

TEST_F(BlessingScreenInputTest, ASlotCountOutsideTheCardsGivesTheScreenOneSlot) {
    // A huge count, a negative one, text, and 28, one more than the 27 cards of the table.
    for (const Value& slots : {Value(1e9), Value(-1e9), Value("x"), Value(28)}) {
        SCOPED_TRACE(slots.typeName());
        Store(1, {{"healer", -1}});
        // Replaces the count of 1 that Store has just set up, so it has to come after that call.
        Script(scr_data_write, "blessing", "slots", slots, 2);
        Open();
        EXPECT_EQ(Screen(var::available_card_slots).real(), 1);
        EXPECT_EQ(Slots(), std::vector<double>{0});
        EXPECT_EQ(Wheel(), std::vector<double>{1});
        CallBuiltin("instance_destroy", m_screen);
    }
}

} // namespace
} // namespace vornak::game::testing
