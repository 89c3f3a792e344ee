#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/enemies/enemy_test.h"
#include "tests/game/render/render_test.h"

/// What the tests of Putrus's attacks share: an open level at delta 1 (the steps of the game's
/// own counts), objects made on the instance layer as their creators make them and stepped by
/// their own Step event, and a player with a 64 px box mask.
namespace vornak::game::testing {

class PutrusAttackTest : public EnemyTest {
  protected:
    using StepEvent = void (*)(CInstance*, CInstance*);

    void SetUp() override {
        EnemyTest::SetUp();
        SetGlobal(var::delta, 1);
        SetGlobal(var::in_cutscene, 0);
    }

    static int32_t Make(int32_t object, double x, double y) {
        return CallBuiltin("instance_create_layer", x, y, "Instances", object).int32();
    }
    static bool Exists(int32_t id) { return static_cast<bool>(CallBuiltin("instance_exists", id)); }
    /// One run of `step` on `id`, while it exists.
    static void StepOf(int32_t id, StepEvent step, int count = 1) {
        for (int i = 0; i < count && Exists(id); ++i) {
            CInstance* instance = Instance_Find(nullptr, nullptr, id, 0);
            step(instance, instance);
        }
    }

    /// The player at (x, y), made on the first call, moved on later ones.
    int32_t Player(double x, double y) {
        if (m_player == nullptr) m_player = BoxedPlayerAt(x, y);
        Place(m_player, x, y);
        return IdOf(m_player);
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    /// A player to the right of its attacker who parries, facing it.
    void Parries() const {
        SetVariable(IdOf(m_player), var::block_state, 3);
        SetVariable(IdOf(m_player), var::image_xscale, -1);
    }
    void Blocks() const {
        SetVariable(IdOf(m_player), var::block_state, 2);
        SetVariable(IdOf(m_player), var::image_xscale, -1);
    }
    void Rolls() const { SetVariable(IdOf(m_player), var::dodging, 1); }
    /// Clears the eye frames a parry gives, so the next blow is tested again.
    void Ready() const { SetVariable(IdOf(m_player), var::eye_frames, 0); }

    /// The sound numbers of the recorded audio_play_sound_on calls, in order.
    static std::vector<int32_t> Sounds(const CallRecorder& recorder) {
        std::vector<int32_t> sounds;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            sounds.push_back(static_cast<int32_t>(call.Numbers()[1]));
        return sounds;
    }

    CInstance* m_player = nullptr;
};

} // namespace vornak::game::testing
