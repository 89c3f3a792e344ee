/*
 * Checks the life of a spike heart: what it reads from the store when the level goes live, how
 * damage or a link kills it, and when its links fire. A heart does its work in its own step, so
 * the tests set variables or stored keys first and then call Tick. A death is recorded under a key
 * made from the position and, if there is one, under a key made from the preset. The links go
 * through a holder, which is why a gate reacts one step after the heart is gone.
 */
#include <string>

#include "tests/game/interactables/spikes_test.h"

// The spike heart: struck like an enemy, it saves its death at once and its removal fires its
// links; a heart saved as destroyed goes as soon as the level is live, firing them again.
namespace vornak::game::testing {
namespace {

class SpikeHeartTest : public SpikesTest {
  protected:
    // A preset or links of -1 mean none. They are set after the instance is made but before its
    // first step, which is when the heart looks at the store.
    static CInstance* Heart(double x, double y, double preset = -1, const Value& links = Value(-1)) {
        CInstance* heart = Make(obj::obj_shortcut_spikes_heart, x, y, "Asset_instances");
        SetVariable(heart, var::sprite_index, spr::spr_1737);
        SetVariable(heart, var::preset_id, preset);
        SetVariable(heart, var::linked_with, links);
        return heart;
    }
    // Falls back to 0, so a heart that was never recorded reads the same as one recorded as 0.
    static double Stored(const char* key) { return Script(scr_data_read, "Shore", key, 0, 2).real(); }
    // Leaves the marks of a hit directly on the heart, without the player's blow and so without
    // its resistance; the next step takes the damage.
    static void Strike(const CInstance* heart, double damage) {
        SetVariable(heart, var::damaged, 1);
        SetVariable(heart, var::damage_received, damage);
    }
    /// The profile saves asked for so far (each logged as saved once the file queue has written it).
    int Saves() const {
        // Counts log lines for the current profile, so a test compares the number before and after
        // and does not expect a total.
        return static_cast<int>(LogStartingWith("///////////// SAVE REQUESTED: " +
                                                GetGlobal(var::current_profile).text() + ".vsav")
                                    .size());
    }
};

TEST_F(SpikeHeartTest, AHeartSavedAsDestroyedGoesAtOnceAndItsGateOpens) {
    // Needed before the heart goes, as the holder carries its links on to the gate.
    MakeLinkHolder();
    // The key has to match the position the heart is made at, 1000 and 612.
    Script(scr_data_write, "Shore", "SpikeHeart1000.612", 1, 2);
    CInstance* gate = Gate();
    const int32_t heart = Heart(1000, 612, -1, ListOf({gate}))->id;
    Tick();
    EXPECT_FALSE(WorldObjects::Exists(heart));
    // The first step removes the heart, this second one delivers its link.
    Tick();
    EXPECT_EQ(GetVariable(gate, var::die).real(), 1) << "its link reached the gate";
}

TEST_F(SpikeHeartTest, AHeartWhosePresetWasDestroyedGoesAndWritesThePresetAgain) {
    // A stored 0.75 already counts as destroyed. Being different from 1, it also lets the check
    // below see that the key was written again.
    Script(scr_data_write, "Shore", "SpikeHeart7", 0.75, 2);
    const int32_t heart = Heart(400, 300, 7)->id;
    Tick();
    EXPECT_FALSE(WorldObjects::Exists(heart));
    EXPECT_EQ(Stored("SpikeHeart7"), 1);
    EXPECT_EQ(Stored("SpikeHeart400.300"), 0) << "the position key is written only by a death";
}

TEST_F(SpikeHeartTest, AHeartRemovedAtLoadStillRunsTheRestOfThatStep) {
    Script(scr_data_write, "Shore", "SpikeHeart1000.612", 1, 2);
    CInstance* heart = Heart(1000, 612);
    const int32_t id = heart->id;
    // Struck before its first step, so the hit and the removal on load fall into the same step.
    Strike(heart, 5);
    const CallRecorder recorder({"audio_play_sound_on"});
    Tick();
    EXPECT_FALSE(WorldObjects::Exists(id));
    EXPECT_EQ(recorder.CallsOf("audio_play_sound_on").size(), 1u) << "the hit of that step is still heard";
}

TEST_F(SpikeHeartTest, DuringTheLoadingScreenAHeartReadsNothingAndShowsNoIcon) {
    Script(scr_data_write, "Shore", "SpikeHeart1000.612", 1, 2);
    // Set before the heart exists, so that none of its steps runs with the level live.
    SetGlobal(var::in_loading_screen, Value::Bool(true));
    CInstance* heart = Heart(1000, 612);
    // Read before the steps, to show that the animation goes on while loading is held back.
    const double frame = GetVariable(heart, var::image_index).real();
    Tick(3);
    ASSERT_TRUE(WorldObjects::Exists(heart->id));
    EXPECT_EQ(GetVariable(heart, var::loaded).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 0);
    EXPECT_TRUE(KeptActive(heart)) << "awake until its first look at the store";
    EXPECT_NE(GetVariable(heart, var::image_index).real(), frame) << "it animates meanwhile";
}

TEST_F(SpikeHeartTest, ALivingHeartShowsItsIconAndMaySleep) {
    CInstance* heart = Heart(300, 200);
    Tick();
    ASSERT_EQ(InstanceCount(obj::obj_interactable_icon), 1);
    const CInstance* icon = FirstOf(obj::obj_interactable_icon);
    EXPECT_EQ(GetVariable(icon, var::sprite_index).real(), spr::spr_1662);
    EXPECT_EQ(GetVariable(icon, var::parent_width).real(), 32) << "half the heart's 64 pixels";
    // Having looked at the store and found itself alive, it no longer has to be kept awake.
    EXPECT_FALSE(KeptActive(heart));
}

TEST_F(SpikeHeartTest, TwentyFivePointsOfHitsKillItSaveItAndItsRemovalFiresItsLinks) {
    CInstance* holder = MakeLinkHolder();
    CInstance* gate = Gate(600, 200);
    CInstance* heart = Heart(300, 200, 3, ListOf({gate}));
    const int32_t id = heart->id;
    // The first step loads the heart from the store, so the blows that follow hit one that is
    // live.
    Tick();
    const CallRecorder recorder({"audio_play_sound_on"});
    const int saves = Saves();
    // The heart starts with 25 points: 25 - 20 = 5 leaves it alive and unsaved, and the next 5
    // bring it to 0.
    Strike(heart, 20);
    Tick();
    EXPECT_EQ(GetVariable(id, var::hp).real(), 5);
    EXPECT_EQ(GetVariable(id, var::sprite_index).real(), spr::spr_1737);
    EXPECT_EQ(Stored("SpikeHeart300.200"), 0);
    Strike(heart, 5);
    Tick();
    EXPECT_EQ(GetVariable(id, var::sprite_index).real(), spr::spr_1739);
    // The death is stored under both the position and the preset, while the dying heart is still
    // there.
    EXPECT_EQ(Stored("SpikeHeart300.200"), 1);
    EXPECT_EQ(Stored("SpikeHeart3"), 1);
    EXPECT_TRUE(Logged("Heart with the ID of 3 is destroyed!"));
    EXPECT_EQ(Played(recorder, snd::snd_295), 1);
    EXPECT_EQ(Script(scr_data_read, "bestiary", "World_Feelergate", 0, 2).real(), 2);
    EXPECT_EQ(Saves(), saves + 1) << "saved to the profile file at once";
    EXPECT_EQ(Queued(holder), 0) << "the links fire only when it is gone";
    // The dying sprite plays out before the heart is removed; 40 steps is the limit for it.
    for (int i = 0; i < 40 && WorldObjects::Exists(id); ++i)
        Tick();
    EXPECT_FALSE(WorldObjects::Exists(id));
    Tick();
    EXPECT_EQ(GetVariable(gate, var::die).real(), 1);
    // Counted again after the removal, because a second save there would go unnoticed by the
    // earlier check.
    EXPECT_EQ(Saves(), saves + 1) << "once";
}

// One case of the resistance test: the index of the kind of damage and the points the heart must
// have left.
struct HitRow {
    const char* kind;
    int32_t type;
    double hp;
};

// The player's blows weigh their damage by the heart's resistance: physical blows land, all
// other kinds are resisted, and every blow spills blood and sounds.
TEST_F(SpikeHeartTest, PhysicalBlowsHurtTheHeartAndOtherKindsOfDamageDoNot) {
    for (const HitRow& row : {HitRow{"physical", 0, 15}, HitRow{"fire", 1, 25}, HitRow{"cold", 4, 25}}) {
        // The kind also spaces the hearts, at 300, 400 and 700, so they do not share a place.
        CInstance* heart = Heart(300 + 100 * row.type, 200);
        Tick();
        // Six entries, one for each kind, with 10 in the row's own and 0 in the others. A physical
        // blow gives 25 - 10 = 15, a fire or cold one leaves 25.
        Value damage;
        for (int32_t type = 5; type >= 0; --type)
            damage.set(type, type == row.type ? 10 : 0);
        const CallRecorder recorder({"audio_play_sound_on"});
        Script(scr_player_damage_enemy, damage, 1, ListOf({heart}), 0, 0);
        Tick();
        EXPECT_EQ(GetVariable(heart, var::hp).real(), row.hp) << row.kind;
        // One of three sounds is played for a blow, so their counts are added and the sum has to
        // be 1.
        EXPECT_EQ(Played(recorder, snd::snd_268) + Played(recorder, snd::snd_269) +
                      Played(recorder, snd::snd_270),
                  1)
            << row.kind;
    }
}

TEST_F(SpikeHeartTest, ALinksActivationKillsTheHeartInItsNextStepWithItsSave) {
    CInstance* heart = Heart(300, 200);
    Tick();
    const int saves = Saves();
    // The link's event only marks the heart; the death, the stored key and the save follow in the
    // step below.
    obj_shortcut_spikes_heart_Other_20(heart, heart);
    EXPECT_TRUE(KeptActive(heart)) << "kept awake until it is gone";
    Tick();
    EXPECT_EQ(GetVariable(heart, var::sprite_index).real(), spr::spr_1739);
    EXPECT_EQ(Stored("SpikeHeart300.200"), 1);
    EXPECT_EQ(Saves(), saves + 1);
    // A death by link leaves the same bestiary value as a death by blows.
    EXPECT_EQ(Script(scr_data_read, "bestiary", "World_Feelergate", 0, 2).real(), 2);
}

} // namespace
} // namespace vornak::game::testing
