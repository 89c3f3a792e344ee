/*
 * Checks how sound effects are started, paused and modified through the audio handler's 51 rows. A
 * start takes the row at sfx_count, places that row's emitter, and returns a handle with the voice
 * in element 0 and the emitter in element 1. Starts made without a step between them form one
 * stretch in which no row is recycled, and several tests use this to fill every row.
 * DebugLineWriters also records which function wrote each debug line.
 */
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_settings.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/stack_trace.h"
#include "tests/game/audio/audio_test_support.h"

namespace vornak::game::testing {
namespace {

using SfxScriptsTest = AudioTest;

/// While it lives, the compiled function that wrote each debug line, innermost frame first.
class DebugLineWriters {
  public:
    // Saves the builtin before replacing it, since Record passes each call on to it. Only one
    // object may live at a time: a second would save Record itself as the original, and the next
    // debug line would call it without end.
    DebugLineWriters() {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("show_debug_message", &id));
        s_original = Function_Record(id)->function;
        s_writers.clear();
        Function_Replace("show_debug_message", Record);
    }
    ~DebugLineWriters() { Function_Replace("show_debug_message", s_original); }
    // A copy's destructor would put the builtin back while the first object still needs the
    // replacement.
    DebugLineWriters(const DebugLineWriters&) = delete;
    DebugLineWriters& operator=(const DebugLineWriters&) = delete;
    /// The writers of the lines that start with `start`.
    static std::vector<std::string> Of(const std::string& start) {
        std::vector<std::string> writers;
        for (const auto& [line, writer] : s_writers)
            if (line.starts_with(start)) writers.push_back(writer);
        return writers;
    }

  private:
    static void Record(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* argv) {
        // A call without arguments is recorded as an empty line instead of reading past the
        // argument list.
        const Value text = argc > 0 ? Value::CopyOf(argv[0]) : Value("");
        // The head of the stack trace is the innermost running function, the one that called the
        // builtin. A value that is not a string is stored as an empty line.
        s_writers.emplace_back(text.kind() == KIND_STRING ? text.text() : "", StackTrace_Head()->name);
        // The line must still reach the real function, because the tests also look for it in the
        // log.
        s_original(result, self, other, argc, argv);
    }
    // Static because the function table takes a plain function, which has no object to read its
    // state from.
    static inline BuiltinFn s_original = nullptr;
    static inline std::vector<std::pair<std::string, std::string>> s_writers;
};

// Within one step a repeat gets the first handle back and uses no row, so sfx_count stays at 1.
// After a step the same sound gets a new voice on row 1.
TEST_F(SfxScriptsTest, ASoundStartsOncePerStepAndTheRepeatReturnsTheSameHandle) {
    const Value first = Script(scr_audio_sfx_play, snd::snd_42, 100, 200, 1, 1);
    const Value again = Script(scr_audio_sfx_play, snd::snd_42, 300, 400, 1, 1);
    EXPECT_EQ(again.at(0).real(), first.at(0).real());
    EXPECT_EQ(again.at(1).real(), first.at(1).real());
    EXPECT_EQ(Handler(var::sfx_count).real(), 1);
    EXPECT_TRUE(Audio_IsPlaying(first.at(0).int32()));
    EXPECT_FLOAT_EQ(Emitter(first.at(1).int32()).x, 100) << "the repeat's position is ignored";
    Step();
    const Value next = Script(scr_audio_sfx_play, snd::snd_42, 300, 400, 1, 1);
    EXPECT_NE(next.at(0).real(), first.at(0).real());
    EXPECT_EQ(next.at(1).int32(), RowEmitter(1));
    EXPECT_EQ(RowVoice(1).real(), next.at(0).real());
}

// kEffects has 52 sounds for 51 rows, so the last start finds every row playing, takes row 0 and
// writes one line.
TEST_F(SfxScriptsTest, TheStartAfterTheLastRowPlaysOnRowZeroWithALine) {
    const DebugLineWriters writers;
    for (int32_t sound : kEffects)
        Script(scr_audio_sfx_play, sound, 0, 0, 1, 1);
    EXPECT_EQ(DebugLineWriters::Of("Couldn't play SFX!"),
              std::vector<std::string>{"wzl_Script_scr_debug_message"})
        << "the developer console's debug log";
    // Index 51 is the last sound, the one that found no row of its own.
    const std::string name = CallBuiltin(builtin::audio_get_name, kEffects[51]).text();
    EXPECT_TRUE(Logged("Couldn't play SFX! " + name)) << name;
    EXPECT_EQ(LogStartingWith("Couldn't play SFX!").size(), 1u);
    // The count goes on from the row just taken, so the next start would try row 1.
    EXPECT_EQ(Handler(var::sfx_count).real(), 1);
    EXPECT_TRUE(Audio_IsPlaying(RowVoice(0).int32()));
    EXPECT_TRUE(Audio_IsPlaying(RowVoice(50).int32()));
}

/// How row 7 is left for the next start once every row has been taken in one stretch.
enum class RowLeft { kFreed, kEnded };

class SfxPastTheLastRowTest : public AudioTest, public ::testing::WithParamInterface<RowLeft> {};

// Past the last row, rows whose effects still play are passed over: the start takes the first row
// that is free or whose voice has ended, and writes no line.
TEST_P(SfxPastTheLastRowTest, TheStartTakesTheFirstRowLeftWithoutALine) {
    // Stops one sound short of the end: 51 starts fill rows 0 to 50 and leave the last sound for
    // the start under test.
    for (size_t i = 0; i + 1 < std::size(kEffects); ++i)
        Script(scr_audio_sfx_play, kEffects[i], 0, 0, 1, 1);
    if (GetParam() == RowLeft::kFreed) {
        // Marks the row as free, the state in which its voice id is already gone.
        SetRowVoice(7, -1);
    } else {
        // The voice ends but its id stays in the row, so the start must ask whether it still
        // plays.
        CallBuiltin(builtin::audio_stop_sound, RowVoice(7));
    }
    const Value handle = Script(scr_audio_sfx_play, kEffects[51], 0, 0, 1, 1);
    EXPECT_EQ(RowVoice(7).real(), handle.at(0).real());
    EXPECT_EQ(handle.at(1).int32(), RowEmitter(7));
    EXPECT_TRUE(Audio_IsPlaying(handle.at(0).int32()));
    // One past the row that was taken: 7 + 1.
    EXPECT_EQ(Handler(var::sfx_count).real(), 8);
    EXPECT_TRUE(LogStartingWith("Couldn't play SFX!").empty());
}

// The generator gives the two cases readable names in place of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(Rows, SfxPastTheLastRowTest, ::testing::Values(RowLeft::kFreed, RowLeft::kEnded),
                         [](const ::testing::TestParamInfo<RowLeft>& info) {
                             return info.param == RowLeft::kFreed ? "Freed" : "Ended";
                         });

// The emitter's gain is the requested gain times the effects volume, 0.5 * 0.4 = 0.2, while the
// pitch passes through unscaled.
TEST_F(SfxScriptsTest, TheGainIsScaledByTheEffectsVolume) {
    SetGlobal(var::gain_sfx, Value(0.4));
    const Value handle = Script(scr_audio_sfx_play, snd::snd_42, 0, 0, 0.9, 0.5);
    EXPECT_FLOAT_EQ(Emitter(handle.at(1).int32()).gain, 0.2f);
    EXPECT_FLOAT_EQ(Emitter(handle.at(1).int32()).pitch, 0.9f);
}

TEST_F(SfxScriptsTest, ACentredEffectStartsAtTheListener) {
    // Moved away from the origin, so an effect left at 0, 0 would fail the checks.
    CallBuiltin(builtin::audio_listener_position, 640, 360, 0);
    const Value handle = Script(scr_audio_sfx_play_centered, snd::snd_43, 1.2, 0.8);
    const CAudioEmitter& emitter = Emitter(handle.at(1).int32());
    EXPECT_FLOAT_EQ(emitter.x, 640);
    EXPECT_FLOAT_EQ(emitter.y, 360);
    EXPECT_FLOAT_EQ(emitter.z, 0);
    EXPECT_FLOAT_EQ(emitter.pitch, 1.2f);
    EXPECT_FLOAT_EQ(emitter.gain, 0.8f);
}

TEST_F(SfxScriptsTest, ACentredEffectWithTheAudioEngineOffPlaysNothingAndStillGivesAHandle) {
    Audio_Settings().noAudio = true;
    const Value handle = Script(scr_audio_sfx_play_centered, snd::snd_43, 1.2, 0.8);
    // Restored before the checks, because the setting is shared by the whole engine.
    Audio_Settings().noAudio = false;
    EXPECT_EQ(handle.kind(), KIND_ARRAY) << "callers read the voice from the handle";
    EXPECT_NE(handle.at(0).kind(), KIND_NUMBER) << "no voice started";
}

// Pausing covers row 0 but not row 50, the last one.
TEST_F(SfxScriptsTest, PauseAllLeavesTheLastRowPlayingAndResumeAllReachesThePaused) {
    // Sends the next start to row 50; the one after it wraps round to row 0.
    SetHandler(var::sfx_count, Value(50));
    const Value last = Script(scr_audio_sfx_play, snd::snd_44, 0, 0, 1, 1);
    const Value first = Script(scr_audio_sfx_play, snd::snd_45, 0, 0, 1, 1);
    // Confirms the wrap, without which the pause checks would look at the wrong rows.
    ASSERT_EQ(RowVoice(0).real(), first.at(0).real());
    Script(scr_audio_sfx_pause_all);
    EXPECT_TRUE(Audio_IsPaused(first.at(0).int32()));
    EXPECT_FALSE(Audio_IsPaused(last.at(0).int32()));
    Script(scr_audio_sfx_resume_all);
    EXPECT_FALSE(Audio_IsPaused(first.at(0).int32()));
}

// The handle alone names the emitter to change. The new gain is scaled by the effects volume
// again: 0.6 * 0.5 = 0.3.
TEST_F(SfxScriptsTest, ModifyMovesAndRetunesTheHandlesEmitter) {
    SetGlobal(var::gain_sfx, Value(0.5));
    const Value handle = Script(scr_audio_sfx_play, snd::snd_46, 0, 0, 1, 1);
    Script(scr_audio_sfx_modify, handle, 30, 40, 1.5, 0.6);
    const CAudioEmitter& emitter = Emitter(handle.at(1).int32());
    EXPECT_FLOAT_EQ(emitter.x, 30);
    EXPECT_FLOAT_EQ(emitter.y, 40);
    EXPECT_FLOAT_EQ(emitter.pitch, 1.5f);
    EXPECT_FLOAT_EQ(emitter.gain, 0.3f);
}

TEST_F(SfxScriptsTest, ALevelGainedPlaysTheLevelUpSoundCentred) {
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(1000));
    Step();
    // The list is emptied when a step begins, so its first entry is a sound started during this
    // step.
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, Handler(var::in_step_sfx), 0).real(), snd::snd_504);
    EXPECT_TRUE(Audio_IsPlaying(RowVoice(0).int32()));
}

} // namespace
} // namespace vornak::game::testing
