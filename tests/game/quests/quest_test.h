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
/// handler as the splash makes it, the level-up handler and the link holder.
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
        for (const int32_t handler : {obj::obj_quest_handler, obj::obj_levelup_handler, obj::obj_link_holder})
            if (InstanceCount(handler) == 0) Make(handler);
    }

    static CInstance* Make(int32_t object, double x = 0, double y = 0,
                           const char* layer = "important_instances") {
        return Instance_CreateLayerByName(object, static_cast<float>(x), static_cast<float>(y), layer);
    }

    /// The stored state of a quest; "absent" while none is stored.
    static Value State(double id) {
        const Value stored = Script(scr_data_read, "Quest", CallBuiltin(builtin::string, id), Value(), 2);
        return stored.kind() == KIND_UNDEFINED ? Value("absent") : stored;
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

    /// A talker and the Step event the engine would run on it.
    struct Talker {
        CInstance* instance;
        void (*step)(CInstance*, CInstance*);
        int32_t id;
        void Step() const { step(instance, instance); }
        bool Exists() const { return CallBuiltin(builtin::instance_exists, id).real() != 0; }
    };
    /// Places a talker in view with the fixture player beside it and runs its first step.
    Talker Place(int32_t object, void (*step)(CInstance*, CInstance*)) const {
        CInstance* const instance = Make(object, 200, 200, "Instances");
        const Talker talker{instance, step, instance->id};
        SetVariable(m_player, var::x, 240);
        SetVariable(m_player, var::y, 200);
        return talker;
    }
    /// One talk: the player starts it and reads it to the end; the lines the box opened with.
    std::vector<std::string> Talk(const Talker& talker) const {
        SetVariable(talker.instance, var::interact_timer, 0);
        SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
        talker.Step();
        const int32_t box = GetVariable(talker.instance, var::my_dialogue).int32();
        EXPECT_NE(box, -1) << "no talk opened";
        if (box == -1) return {};
        const std::vector<std::string> lines = Lines(GetVariable(box, var::active_dialog_tree));
        CallBuiltin(builtin::instance_destroy, box);
        talker.Step();
        if (talker.Exists()) {
            EXPECT_EQ(GetVariable(talker.instance, var::my_dialogue).real(), -1);
        }
        return lines;
    }
    /// The lines of tree `tree` of quest `id`.
    static std::vector<std::string> TreeLines(double id, int32_t tree) {
        return Lines(At(Find(QuestData(), CallBuiltin(builtin::string, id) + Value("Dialog")), tree));
    }

    /// Whether the profile's entry `name` has been discovered.
    static bool Unlocked(const char* name) {
        return Script(scr_data_read, "bestiary", name, 0, 2).real() == 2;
    }
    /// The discovery notices queued on the heads-up display.
    static int32_t Notices() { return Size(GetVariable(obj::obj_UI, var::lore_texts)); }

    /// Lets SavedSince() tell whether the game was saved: the save copies the experience into a
    /// probe of the game state, after whatever changed it before the save.
    static void WatchSaves() {
        Script(scr_game_add_value, "probe", "xp", "obj_levelup_handler", "player_xp", 0);
        Script(scr_data_write, "probe", "xp", "unsaved", 2);
    }
    /// The experience the last save since WatchSaves() recorded; "unsaved" when none came.
    static Value SavedSince() {
        const Value saved = Script(scr_data_read, "probe", "xp", Value(), 2);
        Script(scr_data_write, "probe", "xp", "unsaved", 2);
        return saved;
    }

    /// The activations queued with the link holder, each as (link, x, y).
    static std::vector<std::vector<double>> Activations() {
        std::vector<std::vector<double>> queued;
        const Value list = GetVariable(obj::obj_link_holder, var::link_list);
        for (int32_t i = 0; i < Size(list); ++i) {
            const Value request = At(list, i);
            queued.push_back({request.at(0).real(), request.at(1).real(), request.at(2).real()});
        }
        return queued;
    }

    /// The banner `key` of section "BATCH2" for quest `id`, as the quest scripts fill it in.
    static std::string Banner(const char* key, double id) {
        const Value name = Script(scr_quest_get_name, id);
        const Value text =
            CallBuiltin(builtin::string_replace_all, Text("BATCH2", key), "[QUEST NAME]", name);
        return CallBuiltin(builtin::string_replace_all, text, "[QUEST ITEM NAME]", name).text();
    }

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
