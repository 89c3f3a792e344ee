#include "game/boot/data_slots.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The quest scripts: every change of a quest's state plays its sound, queues its banner on the
// heads-up display and writes the state. They check no order: the callers read the state first.
namespace vornak::game {
namespace {

constexpr int32_t kReceivedSound = snd::snd_502;
constexpr int32_t kProgressedSound = snd::snd_503;
constexpr int32_t kCompletedSound = snd::snd_501;
/// Ids above this one are side quests.
constexpr double kLastMainQuest = 8;

/// The sound, then the banner of `bannerKey` with the quest's title.
void Announce(GameCode& code, int32_t sound, const char* bannerKey, const Value& id) {
    code.Line(1);
    code.Script(scr_audio_sfx_play_centered, sound, 1, 1);
    code.Line(2);
    const Value text = code.Script(scr_localization_get_text, "BATCH2", bannerKey);
    code.Script(scr_popup_quest, text, code.Script(scr_quest_get_name, id));
}

void WriteState(GameCode& code, const Value& id, const Value& state) {
    code.Line(3);
    code.Script(scr_data_write, "Quest", Quest_Key(code, id), state, kGameStateSlot);
}

} // namespace

// prefix = obj_quest_handler.quest_data[? string(id) + "Title"] (or ""); its "title" entry of the
// main or side quests' descriptions
RValue& scr_quest_get_name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quest_get_name", self, other, argc, args);
    code.Line(1);
    const Value id = code.Argument(0);
    Value prefix("");
    if (code.Call(builtin::instance_exists, obj::obj_quest_handler))
        prefix = code.Script(scr_ds_map_get, code.On(obj::obj_quest_handler, var::quest_data),
                             Quest_Key(code, id) + "Title", "");
    code.Line(2);
    const char* section = id > kLastMainQuest ? "SideQuest_Descriptions" : "MainQuest_Descriptions";
    code.Line(3);
    return code.Return(result, code.Script(scr_localization_get_text, section, prefix + "title"));
}

RValue& scr_quest_start(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quest_start", self, other, argc, args);
    Announce(code, kReceivedSound, "quest_received", code.Argument(0));
    WriteState(code, code.Argument(0), code.Argument(1));
    return code.Return(result, 0);
}

RValue& scr_quest_progress(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quest_progress", self, other, argc, args);
    Announce(code, kProgressedSound, "quest_progressed_general", code.Argument(0));
    WriteState(code, code.Argument(0), code.Argument(1));
    return code.Return(result, 0);
}

// Without a level-up handler the reward is reported, not dropped in silence.
RValue& scr_quest_complete(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quest_complete", self, other, argc, args);
    code.Line(1);
    const Value reward = code.Argument(1);
    if (code.Call(builtin::instance_exists, obj::obj_levelup_handler))
        code.With(obj::obj_levelup_handler, [&] { code.Self(var::player_xp) += reward; });
    else
        code.Script(scr_log_error, "[Warning] Quest reward of " + code.Call(builtin::string, reward) +
                                       " lost: no level-up handler");
    Announce(code, kCompletedSound, "quest_completed", code.Argument(0));
    WriteState(code, code.Argument(0), kQuestCompleted);
    return code.Return(result, 0);
}

// ds_list_add(obj_UI.quest_texts, text with "[QUEST NAME]" and "[QUEST ITEM NAME]" replaced by the
// name); with no heads-up display there is no queue to add to
RValue& scr_popup_quest(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_popup_quest", self, other, argc, args);
    code.Line(1);
    const Value name = code.Argument(1);
    Value text = code.Call(builtin::string_replace_all, code.Argument(0), "[QUEST NAME]", name);
    code.Line(2);
    text = code.Call(builtin::string_replace_all, text, "[QUEST ITEM NAME]", name);
    code.Line(3);
    code.With(obj::obj_UI, [&] { code.Call(builtin::ds_list_add, code.Self(var::quest_texts), text); });
    return code.Return(result, 0);
}

} // namespace vornak::game
