#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/world/instances/instance_create.h"
#include "game_content.h"
#include "tests/game/hud/hud_test.h"

/// The game held after its game handler with a fixture player, one heads-up display, the quest
/// handler as the splash makes it and the level-up handler.
namespace vornak::game::testing {

class QuestTest : public HudTest {
  protected:
    /// The player's talking act.
    static constexpr double kTalkAct = 19;
    /// The language the settings' default resolves to.
    static constexpr double kEnglish = 17;

    void SetUp() override {
        HudTest::SetUp();
        // The handler looks its lines up as it is made; the fixture holds the boot before the
        // texts are loaded, so it loads the shipped file itself.
        const std::filesystem::path texts =
            std::filesystem::path(VORNAK_GAME_DATA).parent_path() / "vornak_localisation.txt";
        std::ifstream file(texts, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(text.empty()) << texts;
        SetGlobal(var::localization_data, CallBuiltin(builtin::json_decode, Value(text)));
        SetGlobal(var::language, kEnglish);
        for (const int32_t handler : {obj::obj_quest_handler, obj::obj_levelup_handler})
            if (InstanceCount(handler) == 0) Make(handler);
    }

    static CInstance* Make(int32_t object, double x = 0, double y = 0,
                           const char* layer = "important_instances") {
        return Instance_CreateLayerByName(object, static_cast<float>(x), static_cast<float>(y), layer);
    }

    /// The stored state of a quest; "absent" while none is stored.
    static Value State(double id) {
        return Script(scr_data_read, "Quest", CallBuiltin(builtin::string, id), "absent", 2);
    }
    static void SetState(double id, const Value& state) {
        Script(scr_data_write, "Quest", CallBuiltin(builtin::string, id), state, 2);
    }
    static double Experience() { return GetVariable(obj::obj_levelup_handler, var::player_xp).real(); }

    /// The banners queued on the heads-up display, in order.
    static std::vector<std::string> Banners() {
        std::vector<std::string> texts;
        const Value list = GetVariable(obj::obj_UI, var::quest_texts);
        for (int32_t i = 0; i < CallBuiltin(builtin::ds_list_size, list).int32(); ++i)
            texts.push_back(CallBuiltin(builtin::ds_list_find_value, list, i).text());
        return texts;
    }
    static bool Playing(double sound) { return CallBuiltin("audio_is_playing", sound).real() == 1; }

    static std::string Text(const char* section, const char* key) {
        return Script(scr_localization_get_text, section, key).text();
    }
    static Value QuestData() { return GetVariable(obj::obj_quest_handler, var::quest_data); }
    static Value NpcData() { return GetVariable(obj::obj_quest_handler, var::npc_data); }
    static Value Find(const Value& map, const Value& key) {
        return CallBuiltin(builtin::ds_map_find_value, map, key);
    }
    static int32_t Size(const Value& list) { return CallBuiltin(builtin::ds_list_size, list).int32(); }
    static Value At(const Value& list, int32_t i) {
        return CallBuiltin(builtin::ds_list_find_value, list, i);
    }
    /// The lines of a tree's verse 0.
    static std::vector<std::string> Lines(const Value& tree) {
        const Value entry = Find(tree, Value::Int64(0));
        const Value verse = Find(entry, Value::Int64(0));
        const Value lines = Find(verse, Value::Int64(0));
        std::vector<std::string> texts;
        for (int32_t i = 0; i < CallBuiltin("array_length_1d", lines).int32(); ++i)
            texts.push_back(lines.at(i).text());
        return texts;
    }
};

} // namespace vornak::game::testing
