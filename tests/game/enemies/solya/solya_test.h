#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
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
        SetVariable(m_id, var::image_xscale, 1);
    }
    /// A fresh enemy of `object` in place of the one made before.
    void Remake(int32_t object, StepEvent step) {
        if (m_enemy != nullptr) CallBuiltin("instance_destroy", m_id);
        MakeSolya(object, step);
    }
    /// Lets the enemy decide on this step from `act`: its idle or walk timer runs out now.
    void DecideNow(int32_t act) {
        Show(act, 0);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
    }
    /// The calls of the built-ins `names` during `count` steps, in order. Each step opens a new
    /// once-per-step window of the sound pool, as the audio handler's begin step does in the game.
    std::vector<RecordedCall> CallsOfSteps(std::initializer_list<const char*> names, int count = 1) {
        CallRecorder recorder(names);
        for (int i = 0; i < count; ++i) {
            CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
            StepEnemy();
        }
        return recorder.Calls();
    }
    /// The sounds that start during `count` steps, in order.
    std::vector<double> SoundsOfSteps(int count = 1) {
        std::vector<double> sounds;
        for (const RecordedCall& call : CallsOfSteps({"audio_play_sound_on"}, count))
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }
    /// The blood sprays of a random speed (2 to 8) among `calls`.
    static int SpraysOf(const std::vector<RecordedCall>& calls) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const RecordedCall& call) {
            return call.name == "random_range" && call.Numbers()[0] == 2 && call.Numbers()[1] == 8;
        }));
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
        SetVariable(m_id, var::grid_pos_x, GetVariable(m_id, var::x).real());
        SetVariable(m_id, var::grid_pos_y, GetVariable(m_id, var::y).real());
        SetVariable(IdOf(m_player), var::grid_pos_x, px);
        SetVariable(IdOf(m_player), var::grid_pos_y, py);
    }
    /// A player whose sanity is so low that every dead Solya enemy rises as a ghost.
    void MaddenPlayer() const { SetVariable(IdOf(m_player), var::player_sanity, 1); }
    /// Makes the enemy's parry-test hit land as parried: the player blocks facing it.
    void Parrying() const { SetVariable(IdOf(m_player), var::block_state, 1); }
};

} // namespace vornak::game::testing
