#include "game/interactables/world_object.h"
#include "game/quests/quest_giver.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The quest items lying in the world: Finley's bottle, Marlin's jar, the translation stone and
// Zar Uzurad's head. Taking one moves its quest to the stage its giver waits for; nothing goes
// into the inventory. Each looks at its quest once, when it is made: a stage past its own means it
// was taken on an earlier visit, and it removes itself.
namespace vornak::game {
namespace {

enum class ItemGlow {
    /// Only its activation makes one.
    OnActivation,
    /// At creation, before it decides to stay: the glow goes with it when it does not.
    AtCreation,
    /// At creation when it stays.
    WhenKept,
};

struct QuestItem {
    double questId;
    /// The state its taking writes.
    double takenState;
    /// The first stage past the item: a stored state from here on (or past it) removes it.
    double passedFrom;
    /// Whether `passedFrom` itself removes it.
    bool passedAtThreshold;
    /// Whether it shows from its creation; a hidden item waits for its link.
    bool shownAtCreation;
    ItemGlow glow;
    /// Whether its taking saves the game.
    bool savesWhenTaken;
    /// Whether it is drawn with its own scale, facing the way it was left.
    bool drawnScaled;
};

constexpr QuestItem kFinleysBottle{11, 3, 2, true, false, ItemGlow::OnActivation, true, false};
constexpr QuestItem kJarOfWorms{15, 2, 2, true, true, ItemGlow::WhenKept, true, false};
constexpr QuestItem kTranslationStone{12, 1, 1, true, false, ItemGlow::OnActivation, true, false};
constexpr QuestItem kZarUzuradsHead{17, 4, 1, false, true, ItemGlow::AtCreation, false, true};

/// An activated item stands this far below the point its link names.
constexpr double kActivationDrop = 2;

bool Passed(const QuestItem& item, const Value& phase) {
    if (phase == kQuestCompleted) return true;
    return item.passedAtThreshold ? phase >= item.passedFrom : phase > item.passedFrom;
}

void ItemCreate(GameCode& code, const QuestItem& item) {
    code.Line(1);
    code.Self(var::image_speed) = 0;
    code.Line(2);
    code.Self(var::quest_phase) = QuestState_Read(code, item.questId, 0);
    code.Line(3);
    code.Self(var::active) = Value::Bool(item.shownAtCreation);
    code.Line(4);
    code.Self(var::activator_x) = code.Self(var::x);
    code.Self(var::activator_y) = code.Self(var::y);
    code.Line(5);
    if (item.glow == ItemGlow::AtCreation) code.Script(scr_loot_glow_create);
    code.Line(6);
    const bool passed = Passed(item, code.Self(var::quest_phase));
    code.Self(var::destroy) = Value::Bool(passed);
    code.Line(7);
    if (item.glow == ItemGlow::WhenKept && !passed) code.Script(scr_loot_glow_create);
}

void Take(GameCode& code, const QuestItem& item) {
    code.Line(5);
    QuestGiver_UnlockEntry(code);
    code.Line(6);
    code.Script(scr_quest_progress, item.questId, item.takenState);
    code.Line(7);
    if (item.savesWhenTaken) code.Script(scr_game_save);
    code.Line(8);
    code.Call(builtin::instance_destroy);
}

void ItemStep(GameCode& code, const QuestItem& item) {
    code.Line(1);
    if (code.Self(var::destroy)) {
        QuestGiver_UnlockEntry(code);
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(2);
    if (!code.Self(var::active) || !code.Script(scr_inview)) return;
    code.Line(3);
    if (item.drawnScaled)
        WorldObject_QueueSpriteAt(code, QuestObject_DrawKey(code));
    else
        code.Script(scr_draw, QuestObject_DrawKey(code));
    code.Line(4);
    if (!code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) return;
    code.With(obj::obj_player, [&] { code.Self(var::can_loot) = 1; });
    if (WorldObject_PlayerLootsNow(code)) Take(code, item);
}

/// User event 10, the item's link firing: it shows at the activation point with one more glow.
void ItemActivated(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    code.Line(1);
    code.Self(var::active) = Value::Bool(true);
    code.Line(2);
    code.Self(var::x) = code.Self(var::activator_x);
    code.Self(var::y) = code.Self(var::activator_y) + kActivationDrop;
    code.Line(3);
    code.Script(scr_loot_glow_create);
}

} // namespace

#define VORNAK_QUEST_ITEM(name, item)                                                                        \
    void name##_PreCreate_0(CInstance* self, CInstance* other) {                                             \
        WorldObject_InheritPreCreate("wzl_Object_" #name "_PreCreate_0", self, other);                       \
    }                                                                                                        \
    void name##_Create_0(CInstance* self, CInstance* other) {                                                \
        GameCode code("wzl_Object_" #name "_Create_0", self, other);                                         \
        ItemCreate(code, item);                                                                              \
    }                                                                                                        \
    void name##_Step_0(CInstance* self, CInstance* other) {                                                  \
        GameCode code("wzl_Object_" #name "_Step_0", self, other);                                           \
        ItemStep(code, item);                                                                                \
    }

#define VORNAK_LINKED_QUEST_ITEM(name, item)                                                                 \
    VORNAK_QUEST_ITEM(name, item)                                                                            \
    void name##_Other_20(CInstance* self, CInstance* other) {                                                \
        ItemActivated("wzl_Object_" #name "_Other_20", self, other);                                         \
    }

VORNAK_LINKED_QUEST_ITEM(obj_quest_finley_bottle, kFinleysBottle)
VORNAK_LINKED_QUEST_ITEM(obj_quest_old_fishman_jar, kJarOfWorms)
VORNAK_LINKED_QUEST_ITEM(obj_quest_translation_stone, kTranslationStone)
VORNAK_QUEST_ITEM(obj_quest_conrad_head, kZarUzuradsHead)

} // namespace vornak::game
