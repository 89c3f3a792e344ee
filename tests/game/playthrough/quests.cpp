#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

double PlaythroughTest::QuestState(int id) {
    return Script(scr_data_read, "Quest", std::to_string(id), 0, 2).real();
}

bool PlaythroughTest::Talk(int32_t object, int quest, double stage, level::test::GateStage gates,
                           int budget) {
    // How near a figure's place the player stands to talk.
    constexpr double kTalkPlace = 48;
    if (!Use(
            object, kTalkPlace, gates, [&] { return QuestState(quest) == stage; }, budget))
        return false;
    const std::string name = CallBuiltin("object_get_name", object).text();
    Note(stage == kQuestCompleted ? "finished the quest " + std::to_string(quest) + " of " + name
                                  : "the quest " + std::to_string(quest) + " at stage " +
                                        std::to_string(static_cast<int>(stage)) + " through " + name);
    return true;
}

bool PlaythroughTest::PickUp(int32_t object, int quest, double stage, level::test::GateStage gates,
                             int budget) {
    // How near an item's place the player stands to take it, its mask over the item's; and how long a hidden
    // item may take to come out once what keeps it has fallen.
    constexpr double kOnItem = 20;
    constexpr int kComingOut = 30;
    if (!Wait([object] { return Exists(object) && static_cast<bool>(GetVariable(object, var::active)); },
              kComingOut))
        return false;
    if (!Use(
            object, kOnItem, gates, [&] { return QuestState(quest) == stage; }, budget))
        return false;
    Note("picked up " + CallBuiltin("object_get_name", object).text() + ", the quest " +
         std::to_string(quest) + " at stage " + std::to_string(static_cast<int>(stage)));
    return true;
}

bool PlaythroughTest::Pray(int budget) {
    // How near the shrine's place the way leads, and how long the player then walks up to it until
    // it may pray there.
    constexpr double kNearShrine = 96;
    constexpr int kWalkUp = 60;
    constexpr int kMeetThalas = 1;
    constexpr double kPrayed = 2;
    const level::test::PathPoint shrine = m_map.PlaceOf(obj::obj_shrine);
    const auto canPray = [] { return static_cast<bool>(GetVariable(obj::obj_player, var::can_pray)); };
    const auto shrinePage = [] {
        return Exists(obj::obj_pause_menu) &&
               static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)) &&
               GetVariable(obj::obj_pause_menu, var::current_menu) ==
                   GetVariable(obj::obj_pause_menu, var::menu_shrine);
    };
    const auto left = [] {
        return !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)) && InPlay();
    };
    if (!WalkTo(shrine.x, shrine.y, kNearShrine, {true, false}, budget)) return false;
    for (int i = 0; i < kWalkUp && !canPray(); ++i) {
        Towards(shrine.x, shrine.y, 0);
        Frame();
    }
    // The prayer moves Thalas's quest on, and at its prayer frame opens the shrine's page, which
    // the back key leaves.
    if (!Press(
            input::kKeyE, [&] { return QuestState(kMeetThalas) == kPrayed && shrinePage(); }, budget) ||
        !Press(input::kKeyEscape, left, budget))
        return false;
    Note("prayed at the shrine: the quest 1 at stage 2");
    return true;
}

} // namespace vornak::game::testing
