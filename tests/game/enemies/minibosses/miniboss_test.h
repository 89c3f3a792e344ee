#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/enemies/enemy_object_test.h"
#include "tests/game/render/render_test.h"

/// A miniboss made by its own Create event at (300, 200), in view of a camera at (0, 0), stepped
/// by its own Step event, and a player with a 64 px box mask.
namespace vornak::game::testing {

class MinibossTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 200;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
    }
    void MakeMiniboss(int32_t object, StepEvent step) { Make(object, step, kX, kY); }
    int32_t Act() const { return static_cast<int32_t>(GetVariable(m_id, var::current_act).real()); }

    void Player(double x, double y) {
        if (m_player == nullptr) m_player = BoxedPlayerAt(x, y);
        Place(m_player, x, y);
        // What the parent's end step keeps up, and a sight that needs no second look.
        SetVariable(m_id, var::player_exists, 1);
        SetVariable(m_id, var::view_timer, 0);
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }

    /// One step as the game runs it: the engine's pass before the step wraps an animation that
    /// has run past its last frame, then the Step event.
    void StepFrame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            const double frames = GetVariable(m_id, var::image_number).real();
            if (GetVariable(m_id, var::image_index).real() >= frames)
                SetVariable(m_id, var::image_index, GetVariable(m_id, var::image_index).real() - frames);
            StepEnemy();
        }
    }
    /// The miniboss has seen the player and is in `act` (its entry runs on the next step).
    void Awake(int32_t act) {
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::current_act, act);
    }
    /// A link holder that queues the miniboss's link requests, a list of links for it, and a
    /// level-up handler that counts the rewards.
    void LinkAndReward() {
        Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
        if (InstanceCount(obj::obj_levelup_handler) == 0)
            Instance_CreateDepth(obj::obj_levelup_handler, 0, 0, 0);
        SetVariable(obj::obj_levelup_handler, var::player_xp, 0);
        m_links = CallBuiltin("ds_list_create").real();
        SetVariable(m_id, var::linked_with, m_links);
    }
    /// The link requests queued so far: (list, x, copied value, event) of each, -1 for none.
    static std::vector<std::vector<double>> LinkRequests() {
        const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
        std::vector<std::vector<double>> requests;
        for (int i = 0; i < CallBuiltin("ds_list_size", queue).real(); ++i) {
            const Value request = CallBuiltin("ds_list_find_value", queue, i);
            const bool extra = CallBuiltin("array_length_1d", request).real() > 3;
            requests.push_back({request.at(0).real(), request.at(1).real(), extra ? request.at(3).real() : -1,
                                extra ? request.at(4).real() : -1});
        }
        return requests;
    }
    static double Experience() { return GetVariable(obj::obj_levelup_handler, var::player_xp).real(); }
    /// The first instance of `object` that still exists, or -1.
    static int32_t Live(int32_t object) {
        for (int32_t i = 0; i < InstanceCount(object); ++i) {
            const int32_t id = CallBuiltin("instance_find", object, i).int32();
            if (CallBuiltin("instance_exists", id).real() != 0) return id;
        }
        return -1;
    }
    /// The sounds that one step starts, in order.
    std::vector<double> SoundsOfStep() {
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
        CallRecorder recorder({"audio_play_sound_on"});
        StepEnemy();
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.Calls())
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }

    /// Steps until the state is `act`, at most `cap` steps; the steps taken, -1 when never.
    int StepUntilAct(int32_t act, int cap) {
        for (int i = 1; i <= cap; ++i) {
            StepEnemy();
            if (Act() == act) return i;
        }
        return -1;
    }

    double m_links = -1;
};

} // namespace vornak::game::testing
