#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/game/enemies/enemy_object_test.h"
#include "tests/game/render/render_test.h"

/// A demon (or an elite demon) made by its own Create event at (300, 200) in an open level room
/// inside the view, stepped by its own Step event. Its sprites are 64 x 96 with the origin at the
/// feet. The player, where a test makes one, stands with a 64 px box.
namespace vornak::game::testing {

class DemonTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 200;
    static constexpr int32_t kVanish = 0, kAppear = 1, kLunge = 2, kWalk = 3, kSummon = 4, kDying = 5,
                             kIdle = 6, kKnockback = 7;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        SetGlobal(var::in_loading_screen, 0);
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        MakeDemon(obj::obj_enemy_demon, obj_enemy_demon_Step_0);
    }
    void TearDown() override {
        if (m_irandom != nullptr) Function_Replace("irandom", m_irandom);
        EnemyObjectTest::TearDown();
    }
    void MakeDemon(int32_t object, StepEvent step) {
        Make(object, step, kX, kY);
        SetVariable(m_id, var::demon_visible, 1);
    }
    /// The demon visible (or not), aware of the player (or not), standing in `act` since a while.
    void Pose(int32_t act, bool visible, bool following) {
        Show(act, 0);
        SetVariable(m_id, var::demon_visible, visible ? 1 : 0);
        SetVariable(m_id, var::can_be_damaged, visible ? 1 : 0);
        SetVariable(m_id, var::follow_player, following ? 1 : 0);
    }
    int64_t Act() const { return GetVariable(m_enemy, var::current_act).int64(); }

    /// From now on irandom returns `r` whatever it is asked; the bound it was last asked for is
    /// LastIrandomBound().
    void FixIrandom(double r) {
        if (m_irandom == nullptr) {
            int32_t id = -1;
            Function_Find("irandom", &id);
            m_irandom = Function_Record(id)->function;
        }
        s_fixedR = r;
        Function_Replace("irandom", [](RValue& result, CInstance*, CInstance*, int32_t, RValue* argv) {
            s_lastBound = Value::CopyOf(argv[0]).real();
            result = RValue_MakeReal(s_fixedR);
        });
    }
    static double LastIrandomBound() { return s_lastBound; }

    /// The sounds that `steps` starts, in order; each step opens a new once-per-step window of the
    /// sound pool, as the audio handler's begin step does in the game.
    template <typename Steps> static std::vector<double> SoundsDuring(Steps&& steps) {
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
        CallRecorder recorder({"audio_play_sound_on"});
        steps();
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.Calls())
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }
    /// The sounds that start during `count` steps of the demon, in order.
    std::vector<double> SoundsOfSteps(int count = 1) {
        std::vector<double> sounds;
        for (int i = 0; i < count; ++i)
            for (const double sound : SoundsDuring([&] { StepEnemy(); }))
                sounds.push_back(sound);
        return sounds;
    }

    /// The ids of the orbs whose master is `demon`, in creation order.
    static std::vector<int32_t> OrbsOf(int32_t demon) {
        std::vector<int32_t> orbs;
        const int32_t count = InstanceCount(obj::obj_enemy_demon_projectile);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t orb = CallBuiltin("instance_find", obj::obj_enemy_demon_projectile, i).int32();
            if (GetVariable(orb, var::master).real() == demon) orbs.push_back(orb);
        }
        return orbs;
    }
    /// One step of every orb there is.
    static void StepOrbs() {
        const int32_t count = InstanceCount(obj::obj_enemy_demon_projectile);
        std::vector<CInstance*> orbs;
        for (int32_t i = 0; i < count; ++i)
            orbs.push_back(
                Instance_FindById(CallBuiltin("instance_find", obj::obj_enemy_demon_projectile, i).int32()));
        for (CInstance* orb : orbs)
            if (orb != nullptr) obj_enemy_demon_projectile_Step_0(orb, orb);
    }
    /// Puts the demon into its summon from another sprite and steps it until its ring is made.
    void SummonRing() {
        Show(kSummon, 0);
        SetVariable(m_id, var::sprite_index, spr::spr_1242);
        for (int i = 0; i < 40 && OrbsOf(m_id).empty(); ++i)
            StepEnemy();
    }
    /// An orb of `master` made as a demon makes it, at (x, y).
    static int32_t OrbAt(int32_t master, double x, double y, double angle) {
        const int32_t orb = IdOf(Instance_CreateDepth(obj::obj_enemy_demon_projectile, static_cast<float>(x),
                                                      static_cast<float>(y), 0));
        SetVariable(orb, var::master, master);
        SetVariable(orb, var::current_direction, angle);
        return orb;
    }
    static bool Exists(int32_t id) { return CallBuiltin("instance_exists", id).real() > 0.5; }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    void HealPlayer() const {
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::eye_frames, 0);
    }

    static inline double s_fixedR = 0;
    static inline double s_lastBound = -1;
    BuiltinFn m_irandom = nullptr;
};

} // namespace vornak::game::testing
