#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/bosses/cornelius/cornelius.h"
#include "tests/game/bosses/boss_test.h"

/// Cornelius made by his own Create event at (400, 300), out of the camera's view, stepped by his
/// own Step event, with the enemy animation table built.
namespace vornak::game::testing {

class CorneliusTest : public BossTest {
  protected:
    static constexpr double kX = 400, kY = 300;

    void SetUp() override {
        BossTest::SetUp();
        Make(obj::obj_boss_cornelius, obj_boss_cornelius_Step_0, kX, kY);
    }
    /// The entry of enemy_animations he plays; -1 for none.
    int32_t Entry() const { return EntryIn(kCorneliusAnimIdle, kCorneliusAnimHaul); }
    /// Broken free and fighting, the camera the player's.
    void Fighting(int64_t act = kCorneliusCloseForCombo) const {
        SetVariable(m_id, var::active, 1);
        SetVariable(m_id, var::update_camera, 0);
        SetAct(act);
    }
    /// One step of his with the once-per-step sound list cleared, so every sound may start anew:
    /// the numbers of the sounds it started, in order.
    std::vector<double> SoundsOfStep() {
        ClearStepSounds();
        CallRecorder recorder({"audio_play_sound_on"});
        StepEnemy();
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.Calls())
            sounds.push_back(call.args[1].real());
        return sounds;
    }
    static void ClearStepSounds() {
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
    }
    /// The hand point of his current weapon pose.
    void Pose(double dx, double dy) const {
        SetVariable(m_id, var::weapon_animation, dx, 1);
        SetVariable(m_id, var::weapon_animation, dy, 2);
    }
};

} // namespace vornak::game::testing
