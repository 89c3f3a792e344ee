#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/bosses/bibe/bibe.h"
#include "tests/game/bosses/boss_test.h"
#include "tests/game/render/render_test.h"

/// Bibe made by his own Create event at (500, 300), out of the camera's view, stepped by his own
/// Step event, with a player below him and the enemy animation table built; what he and his
/// minions make is made on the instance layer, as they make it.
namespace vornak::game::testing {

class BibeTest : public BossTest {
  protected:
    static constexpr double kX = 500, kY = 300;

    void SetUp() override {
        BossTest::SetUp();
        Make(obj::obj_boss_bibe, obj_boss_bibe_Step_0, kX, kY);
        Player(kX, kY + 300);
        SetGlobal(var::in_cutscene, 0);
    }
    static int32_t Spawn(int32_t object, double x, double y) {
        return CallBuiltin("instance_create_layer", x, y, "Instances", object).int32();
    }
    static bool Exists(int32_t id) { return static_cast<bool>(CallBuiltin("instance_exists", id)); }
    /// Past his opening, performing, with both minions unhurt beside him.
    void Fighting() {
        SetVariable(m_id, var::active, 1);
        SetAct(kBibeFirstShow);
        m_melee = Spawn(obj::obj_enemy_bibe_minion_melee, kX + 100, kY + 100);
        m_ranged = Spawn(obj::obj_enemy_bibe_minion_ranged, kX - 100, kY + 100);
    }
    /// The sound numbers of the recorded audio_play_sound_on calls, in order.
    static std::vector<int32_t> Sounds(const CallRecorder& recorder) {
        std::vector<int32_t> sounds;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            sounds.push_back(static_cast<int32_t>(call.Numbers()[1]));
        return sounds;
    }
    static void UiPresent() {
        if (InstanceCount(obj::obj_UI) == 0) Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    }
    static std::vector<std::string> QuestTexts() {
        std::vector<std::string> texts;
        const Value list = GetVariable(obj::obj_UI, var::quest_texts);
        const double size = CallBuiltin("ds_list_size", list).real();
        for (double i = 0; i < size; ++i)
            texts.push_back(CallBuiltin("ds_list_find_value", list, i).text());
        return texts;
    }

    int32_t m_melee = -1;
    int32_t m_ranged = -1;
};

} // namespace vornak::game::testing
