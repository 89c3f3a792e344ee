#include <cmath>
#include <string>

#include "game/player/player_acts.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {
namespace {

bool Dead() {
    return Exists(obj::obj_player) && GetVariable(obj::obj_player, var::current_act).real() == kActDead;
}

/// A value in the words of the game's string conversion.
std::string Words(const Value& value) {
    return CallBuiltin("string", value).text();
}

std::string Place() {
    return std::to_string(static_cast<int>(PlayerX())) + ", " + std::to_string(static_cast<int>(PlayerY()));
}

} // namespace

bool PlaythroughTest::Die(int32_t foe, int budget) {
    // How near the foe the player stands to be struck.
    constexpr double kBeside = 48;
    if (!GodMode(false)) return false;
    Walk walk;
    for (int i = 0; i < budget && !Dead(); ++i) {
        const level::test::PathPoint at = m_map.PlaceOf(foe);
        if (!InPlay() || std::hypot(at.x - PlayerX(), at.y - PlayerY()) <= kBeside)
            Hold({});
        else if (!Head(walk, at.x, at.y, kBeside, {true, false}))
            Towards(at.x, at.y, 3);
        Frame();
    }
    Hold({});
    if (!Dead()) return false;
    Note("killed by " + CallBuiltin("object_get_name", foe).text() + " at " + Place());
    return true;
}

bool PlaythroughTest::Rise(int budget) {
    // The prompt has faded in once it stands at full strength.
    constexpr double kPromptShown = 1;
    const auto prompt = [] { return GetVariable(obj::obj_UI, var::death_button).real() >= kPromptShown; };
    // Its confirm starts the black fade that starts the level again.
    if (!Wait(prompt, budget) ||
        !Press(
            input::kKeyEnter, [] { return Exists(obj::obj_fadein_black); }, budget) ||
        !Wait([] { return InPlay() && !Dead(); }, budget))
        return false;
    Note("rose at " + Place());
    return GodMode(true);
}

bool PlaythroughTest::AtTheShrinesFoot() const {
    // The prayer makes the place 32 pixels below the shrine the level's respawn point.
    constexpr double kRespawnBelow = 32, kSlack = 0.5;
    const level::test::PathPoint shrine = m_map.PlaceOf(obj::obj_shrine);
    return std::fabs(PlayerX() - shrine.x) <= kSlack &&
           std::fabs(PlayerY() - shrine.y - kRespawnBelow) <= kSlack;
}

bool PlaythroughTest::WalkToTheStart(int budget) {
    constexpr double kAtTheStart = 24;
    const level::test::PathPoint start = m_map.PlaceOf(obj::obj_player_spawn_default);
    const std::string from = Place();
    if (!WalkTo(start.x, start.y, kAtTheStart, {true, false}, budget)) return false;
    Note("walked from " + from + " to the level's start");
    return true;
}

std::string PlaythroughTest::Belongings() {
    constexpr int kQuests = 19;
    std::string words = "quests";
    for (int id = 0; id < kQuests; ++id)
        words += " " + Words(QuestState(id));
    words += "; potions " + Words(GetVariable(obj::obj_player, var::health_potions)) + " of " +
             Words(Script(scr_data_read, "player", "max_potions", 0, 2));
    // An item is known by its name: its record is made anew when the inventory is read back.
    const Value melee = MeleeWeapon();
    words +=
        "; melee weapon " + (melee == -1 ? std::string("fists") : Script(scr_item_get_name, melee).text());
    return words;
}

std::string PlaythroughTest::Experience() {
    return "level " + Words(GetVariable(obj::obj_levelup_handler, var::player_level)) + ", experience " +
           Words(GetVariable(obj::obj_levelup_handler, var::player_xp));
}

} // namespace vornak::game::testing
