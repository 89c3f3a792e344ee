#include "game/enemies/minibosses/miniboss.h"
#include "game/enemies/minibosses/zar_uzurad.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

// Zar Uzurad speaks before he fights: the first sight of the player opens his line of quest 17,
// and while its box is open the camera stays on him, the heads-up display is hidden and the game
// is in a cutscene. The box closed, the fight opens with a slam.
namespace vornak::game {
namespace {

constexpr double kZarLineQuest = 17;
/// His line is this entry of the quest's dialogue trees.
constexpr int32_t kZarLineEntry = 2;
constexpr double kZarNoIconStrip = -1;
constexpr double kZarKeepTree = 0;
constexpr double kZarClosable = 1;
constexpr double kZarBoxWidth = 960;
constexpr double kZarAfterTalkPause = 30;
constexpr double kZarNoDialogue = -1;

/// The quest's dialogue trees; false while the quest data holds no list with his line.
bool ZarQuestDialogue(GameCode& code, Value& list) {
    if (!code.Call(builtin::instance_exists, obj::obj_quest_handler)) return false;
    const Value quests = code.On(obj::obj_quest_handler, var::quest_data);
    if (!code.Call(builtin::ds_exists, quests, kDsTypeMap)) return false;
    list =
        code.Call(builtin::ds_map_find_value, quests, code.Call(builtin::string, kZarLineQuest) + "Dialog");
    if (code.Call(builtin::is_undefined, list) || !code.Call(builtin::ds_exists, list, kDsTypeList))
        return false;
    return code.Call(builtin::ds_list_size, list) > kZarLineEntry;
}

void ZarShowDisplay(GameCode& code, double alpha) {
    code.On(obj::obj_UI, var::ui_alpha_target) = alpha;
}

void ZarOpenFight(GameCode& code) {
    code.Self(var::current_act) = Value::Int64(kZarSlam);
}

// The first sight: his line opens, or without it (a game without the quest's data) a warning and
// the fight at once.
void ZarStartConversation(GameCode& code) {
    code.Line(31);
    code.Self(var::talked) = 1;
    Value list;
    if (!ZarQuestDialogue(code, list)) {
        code.Call(builtin::show_debug_message, "[Warning] Zar Uzurad: no dialogue for quest 17");
        ZarOpenFight(code);
        Miniboss_StartFight(code);
        return;
    }
    code.Self(var::my_dialog_list) = list;
    ZarShowDisplay(code, 0);
    code.Self(var::my_dialogue) =
        code.Script(scr_dialog_active_initiate, code.Call(builtin::ds_list_find_value, list, kZarLineEntry),
                    kZarNoIconStrip, kZarKeepTree, kZarClosable, kZarBoxWidth);
    Miniboss_StartFight(code);
}

// Every step of the open box; the first step it is gone gives the game back and opens the fight.
void ZarHoldDialogue(GameCode& code) {
    code.Line(33);
    code.Self(var::current_act) = Value::Int64(kZarIdle);
    code.Script(scr_camera_set, 0, code.Self(var::x), code.Self(var::y), 0, 0.8, 0.1, 0);
    code.On(obj::obj_player, var::update_camera) = 0;
    Cutscene_HoldBySelf(code);
    if (code.Call(builtin::instance_exists, code.Self(var::my_dialogue))) return;
    code.Self(var::interact_timer) = kZarAfterTalkPause;
    code.Self(var::my_dialogue) = kZarNoDialogue;
    ZarShowDisplay(code, 1);
    code.Global(var::in_cutscene) = 0;
    ZarOpenFight(code);
}

} // namespace

void ZarUzurad_Conversation(GameCode& code) {
    code.Line(30);
    if (code.Self(var::talked) == 0) {
        code.Self(var::current_act) = Value::Int64(kZarIdle);
        if (code.Self(var::seen_player)) ZarStartConversation(code);
    }
    code.Line(32);
    if (code.Self(var::my_dialogue) != kZarNoDialogue && code.Call(builtin::instance_exists, obj::obj_player))
        ZarHoldDialogue(code);
}

} // namespace vornak::game
