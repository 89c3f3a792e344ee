/*
 * Boots the game until its audio handler exists and gives fixtures access to that handler's
 * variables and its effect rows. Each row of sfx_array pairs a voice id with an emitter id, and a
 * voice of -1 marks the row as free.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_emitter.h"
#include "game/audio/sfx_pool.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

// What the audio tests share: a booted game whose audio handler exists, and its pool rows.
namespace vornak::game::testing {

/// The first effect sounds of the content, all different: one more than the pool has rows.
inline constexpr int32_t kEffects[] = {36, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 54, 55, 56, 57, 58, 59,
                                       60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 77, 78, 79, 80,
                                       82, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 96, 97, 98, 101};

class AudioTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        // The handler appears during the boot, so the game is stepped, at most 20 times, until
        // this log line. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 20));
        ASSERT_EQ(InstanceCount(obj::obj_audio_handler), 1);
    }
    static Value Handler(int32_t slot) { return GetVariable(obj::obj_audio_handler, slot); }
    static void SetHandler(int32_t slot, const Value& value) {
        SetVariable(obj::obj_audio_handler, slot, value);
    }
    static Value RowVoice(int32_t row) {
        return GetVariable(obj::obj_audio_handler, var::sfx_array, ElementIndex(row, kSfxVoiceColumn));
    }
    // Changes only the voice column, so a test can fake a free or ended row while its emitter
    // stays in place.
    static void SetRowVoice(int32_t row, double voice) {
        SetVariable(obj::obj_audio_handler, var::sfx_array, Value(voice), ElementIndex(row, kSfxVoiceColumn));
    }
    static int32_t RowEmitter(int32_t row) {
        return GetVariable(obj::obj_audio_handler, var::sfx_array, ElementIndex(row, kSfxEmitterColumn))
            .int32();
    }
    // An unknown id fails the test but still yields a default emitter, so the caller's checks go
    // on without reading through a null pointer.
    static const CAudioEmitter& Emitter(int32_t id) {
        const CAudioEmitter* emitter = Audio_GetEmitter(id);
        EXPECT_NE(emitter, nullptr);
        static const CAudioEmitter none;
        return emitter != nullptr ? *emitter : none;
    }
};

} // namespace vornak::game::testing
