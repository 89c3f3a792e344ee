#include <array>
#include <cstdint>

#include "game/boot/data_slots.h"
#include "game/quests/quest_giver.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The gate slaves keep the passages to Dazaziv, the Felfields and the Necropolis shut: the first
// talk starts the passage's quest, a talk once their three bosses are dead opens the passage by
// their links, and every later visit opens it again at the slave's first step. Gorn and Fern
// serve one passage quest.
namespace vornak::game {
namespace {

constexpr double kPassageStarted = 1;
/// The three bosses are dead and the player has come back: written as that talk starts.
constexpr double kBossesDefeated = 2;
/// A boss's defeat record (its position, written at its death) while none is stored.
constexpr double kNoDefeatRecord = -1;

using RequiredBosses = std::array<int32_t, 3>;
constexpr RequiredBosses kGardenBosses{obj::obj_boss_lorn, obj::obj_boss_tristana, obj::obj_boss_cornelius};
constexpr RequiredBosses kDeepBosses{obj::obj_boss_vulgus_calia, obj::obj_boss_bibe, obj::obj_boss_putrus};

/// A boss counts as defeated by the record its death leaves; a record that is no number (a
/// damaged profile) counts as none.
bool Defeated(GameCode& code, int32_t boss) {
    const Value key = code.Call(builtin::object_get_name, boss) + "x";
    return QuestStore_ReadNumber(code, "enemy", key, kNoDefeatRecord) != kNoDefeatRecord;
}

/// At a talk's start while the passage waits for its bosses: when all three are dead, the talk
/// opens the passage's second tree and its end completes the quest.
void TestBosses(GameCode& code, const QuestGiver& giver, const RequiredBosses& bosses) {
    code.Line(8);
    if (QuestState_Read(code, giver.questId, 0) != kPassageStarted) return;
    for (const int32_t boss : bosses)
        if (!Defeated(code, boss)) return;
    code.Script(scr_data_write, "Quest", Quest_Key(code, giver.questId), kBossesDefeated, kGameStateSlot);
}

void TestGardenBosses(GameCode& code, const QuestGiver& giver) {
    TestBosses(code, giver, kGardenBosses);
}

void TestDeepBosses(GameCode& code, const QuestGiver& giver) {
    TestBosses(code, giver, kDeepBosses);
}

void OpenPassage(GameCode& code) {
    code.Script(scr_link_activate, code.Self(var::linked_with), code.Self(var::x), code.Self(var::y));
}

/// A slave made after its passage was opened opens it again.
bool ReopenPassage(GameCode& code, const QuestGiver& giver) {
    if (QuestState_Read(code, giver.questId, 0) == kQuestCompleted) OpenPassage(code);
    return true;
}

void SlaveTalkEnded(GameCode& code, const QuestGiver& giver, const Value& state) {
    if (state == kQuestCompleted) return;
    if (state == kBossesDefeated) {
        QuestGiver_UnlockEntry(code);
        OpenPassage(code);
        code.Script(scr_quest_complete, giver.questId, giver.reward);
    } else if (state == 0) {
        code.Script(scr_quest_start, giver.questId, kPassageStarted);
    }
    code.Script(scr_game_save);
}

constexpr QuestGiver GateSlave(double passageQuest, void (*testBosses)(GameCode&, const QuestGiver&)) {
    return QuestGiver{.questId = passageQuest,
                      .stateDefault = 0,
                      .endStateDefault = 0,
                      .treeAfterCompletion = kBossesDefeated,
                      .talkEnded = SlaveTalkEnded,
                      .reward = 1500,
                      .firstStep = ReopenPassage,
                      .talkStarting = testBosses,
                      .holdsQuestId = true};
}

constexpr QuestGiver kKern = GateSlave(5, TestGardenBosses);
constexpr QuestGiver kGornAndFern = GateSlave(6, TestGardenBosses);
constexpr QuestGiver kArn = GateSlave(7, TestDeepBosses);

} // namespace

VORNAK_QUEST_GIVER(obj_quest_gateslave_kern, kKern)
VORNAK_QUEST_GIVER(obj_quest_gateslave_gorn, kGornAndFern)
VORNAK_QUEST_GIVER(obj_quest_gateslave_fern, kGornAndFern)
VORNAK_QUEST_GIVER(obj_quest_gateslave_arn, kArn)

} // namespace vornak::game
