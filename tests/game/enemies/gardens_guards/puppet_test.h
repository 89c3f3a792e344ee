#pragma once

#include <cstdint>
#include <vector>

#include "game/enemies/gardens_guards/puppet.h"
#include "tests/game/enemies/gardens_guards/guard_test.h"

/// A puppet on its own events at (400, 400), a link holder that delivers the links, brains
/// linked to the puppet and a player far enough away not to be seen.
namespace vornak::game::testing {

class PuppetTest : public GuardTest {
  protected:
    void SetUp() override {
        GuardTest::SetUp();
        m_holder = Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
        Make(obj::obj_enemy_puppet, obj_enemy_puppet_Step_0, kX, kY);
        Player(kX + 600, kY);
    }
    /// A brain at (x, y) linked to the puppet, or to nothing.
    CInstance* Brain(double x, double y, bool linked = true) {
        CInstance* brain = Instance_CreateDepth(obj::obj_enemy_puppet_brain, static_cast<float>(x),
                                                static_cast<float>(y), 0);
        if (linked) {
            const Value links = CallBuiltin("ds_list_create");
            CallBuiltin("ds_list_add", links, m_id);
            SetVariable(IdOf(brain), var::linked_with, links);
        }
        m_brains.push_back(brain);
        return brain;
    }
    void StepHolder() { obj_link_holder_Step_0(m_holder, m_holder); }
    /// One step of every live brain, then the holder, then the puppet.
    void StepAll(int count = 1) {
        for (int i = 0; i < count; ++i) {
            for (CInstance* brain : m_brains)
                if (Alive(IdOf(brain))) obj_enemy_puppet_brain_Step_0(brain, brain);
            StepHolder();
            if (Alive(m_id)) StepEnemy();
        }
    }
    /// Kills a brain with one heavy blow and steps everything until it is gone.
    void KillBrain(CInstance* brain) {
        SetVariable(IdOf(brain), var::damaged, 1);
        SetVariable(IdOf(brain), var::damage_received, 100);
        for (int i = 0; i < 200 && Alive(IdOf(brain)); ++i)
            StepAll();
        StepHolder();
    }
    static bool Alive(int32_t id) { return CallBuiltin("instance_exists", id).real() != 0; }
    int32_t Act() const { return static_cast<int32_t>(GetVariable(m_id, var::current_act).real()); }
    /// Every live instance of `object`.
    static std::vector<int32_t> All(int32_t object) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < InstanceCount(object); ++i) {
            const int32_t id = CallBuiltin("instance_find", object, i).int32();
            if (Alive(id)) ids.push_back(id);
        }
        return ids;
    }

    CInstance* m_holder = nullptr;
    std::vector<CInstance*> m_brains;
};

} // namespace vornak::game::testing
