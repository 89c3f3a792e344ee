#include "game/interactables/world_object.h"
#include "game/quests/quest_database.h"
#include "game/registry/game_functions.h"

// The quest handler holds the quest database from the splash screen to the end of the game.
namespace vornak::game {

void obj_quest_handler_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_quest_handler_PreCreate_0", self, other);
}

void obj_quest_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_handler_Create_0", self, other);
    QuestDatabase_Build(code);
}

void obj_quest_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_handler_Destroy_0", self, other);
    QuestDatabase_Free(code);
}

} // namespace vornak::game
