#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/enemies/enemy_object_test.h"
#include "tests/game/render/render_test.h"

/// A Solya enemy made by its own Create event at (400, 400) in an open level room, facing left,
/// stepped by its own Step event. Its sprites are 64 x 96 with the origin at the feet.
namespace vornak::game::testing {

class SolyaTest : public EnemyObjectTest {
  public:
    using EnemyObjectTest::StepEvent;

  protected:
    static constexpr double kX = 400, kY = 400;

    void MakeSolya(int32_t object, StepEvent step) {
        Make(object, step, kX, kY);
        Set(var::image_xscale, 1);
    }
    /// A fresh enemy of `object` in place of the one made before.
    void Remake(int32_t object, StepEvent step) {
        if (m_enemy != nullptr) CallBuiltin("instance_destroy", m_id);
        MakeSolya(object, step);
    }
    /// The sounds that start during `count` steps, in order. Each step opens a new once-per-step
    /// window of the sound pool, as the audio handler's begin step does in the game.
    std::vector<double> SoundsOfSteps(int count = 1) {
        CallRecorder recorder({"audio_play_sound_on"});
        for (int i = 0; i < count; ++i) {
            CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
            StepEnemy();
        }
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }
    /// The player's damage intake so far, and a fresh start for the next hit.
    double TakeDamage() const {
        const double taken = GetVariable(m_player, var::damaged_amount).real();
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
        return taken;
    }
    /// The path search's start and goal: the enemy's position and the player's at (px, py).
    void GridPositions(double px, double py) const {
        Set(var::grid_pos_x, Get(var::x));
        Set(var::grid_pos_y, Get(var::y));
        SetVariable(IdOf(m_player), var::grid_pos_x, px);
        SetVariable(IdOf(m_player), var::grid_pos_y, py);
    }
    /// A player whose sanity is so low that every dead Solya enemy rises as a ghost.
    void MaddenPlayer() const { SetVariable(IdOf(m_player), var::player_sanity, 1); }
    /// Makes the enemy's parry-test hit land as parried: the player blocks facing it.
    void Parrying() const { SetVariable(IdOf(m_player), var::block_state, 1); }
};

} // namespace vornak::game::testing
