#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/game/enemies/enemy_object_test.h"
#include "tests/game/render/render_test.h"

/// A tombtender made by its own Create event at (300, 300) in an open level room inside the view,
/// stepped by its own Step event. Its sprites are 64 x 96 with the origin at the feet. Unless a
/// test says otherwise every kind it raises is a fish person, so that no test rests on the
/// behaviour of another kind.
namespace vornak::game::testing {

class TombtenderTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 300, kY = 300;
    static constexpr int32_t kIdle = 0, kRaising = 1, kDying = 2;
    static constexpr int32_t kTiers = 4;
    static constexpr int32_t kDsTypeList = 2;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        SetGlobal(var::in_loading_screen, 0);
        SetGlobal(var::in_cutscene, 0);
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        MakeTombtender();
    }
    void TearDown() override {
        for (const auto& [name, original] : m_replaced)
            Function_Replace(name, original);
        EnemyObjectTest::TearDown();
    }

    void MakeTombtender() {
        Make(obj::obj_enemy_tombtender, obj_enemy_tombtender_Step_0, kX, kY);
        for (int32_t tier = 0; tier < kTiers; ++tier) {
            const Value list = GetVariable(m_id, var::spawn_pool, tier);
            CallBuiltin("ds_list_clear", list);
            CallBuiltin("ds_list_add", list, obj::obj_enemy_fishpeople);
        }
    }
    int64_t Act() const { return GetVariable(m_enemy, var::current_act).int64(); }
    static bool Exists(int32_t id) { return CallBuiltin("instance_exists", id).real() > 0.5; }

    /// Aware of the player, in its raising a step before the burst frame.
    void BeforeBurst() {
        SetVariable(m_id, var::seen_player, 1);
        Show(kRaising, 4.9);
    }
    /// The ids the tombtender keeps of the enemies it raised, in order.
    std::vector<int32_t> Raised() const {
        const Value list = GetVariable(m_id, var::spawn_maggots);
        std::vector<int32_t> ids;
        const int32_t size = CallBuiltin("ds_list_size", list).int32();
        for (int32_t i = 0; i < size; ++i)
            ids.push_back(CallBuiltin("ds_list_find_value", list, i).int32());
        return ids;
    }
    /// A raised enemy of its own, as a burst would have kept it.
    int32_t KeepRaised(double x, double y) const {
        const int32_t raised = IdOf(
            Instance_CreateDepth(obj::obj_enemy_fishpeople, static_cast<float>(x), static_cast<float>(y), 0));
        CallBuiltin("ds_list_add", GetVariable(m_id, var::spawn_maggots), raised);
        return raised;
    }
    /// The lists that exist among the first handles, enough for every list a test makes.
    static int32_t ExistingLists() {
        int32_t count = 0;
        for (int32_t handle = 0; handle < 4096; ++handle)
            count += CallBuiltin("ds_exists", handle, kDsTypeList).real() != 0 ? 1 : 0;
        return count;
    }

    /// From now on irandom gives 0 and random_range the middle of its range: no jitter, the
    /// ring's nearest radius.
    void LowestDraws() {
        Replace("irandom", [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
            result = RValue_MakeReal(0);
        });
        Replace("random_range", [](RValue& result, CInstance*, CInstance*, int32_t, RValue* argv) {
            result = RValue_MakeReal((Value::CopyOf(argv[0]).real() + Value::CopyOf(argv[1]).real()) / 2);
        });
    }

  private:
    void Replace(const char* name, BuiltinFn with) {
        int32_t id = -1;
        Function_Find(name, &id);
        m_replaced.emplace_back(name, Function_Record(id)->function);
        Function_Replace(name, with);
    }
    std::vector<std::pair<const char*, BuiltinFn>> m_replaced;
};

} // namespace vornak::game::testing
