/*
 * Answers the bot's questions by counting instances and reading their variables, and changes
 * nothing in the game. The level and menu reads test that their object exists first; the two
 * position reads do not, so a caller makes sure there is a player.
 */
#include "tests/game/playthrough/game_reads.h"

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {

bool Exists(int32_t object) {
    return Instance_Count(object) > 0;
}

double PlayerX() {
    return GetVariable(obj::obj_player, var::x).real();
}
double PlayerY() {
    return GetVariable(obj::obj_player, var::y).real();
}

std::string CurrentLevel() {
    return Exists(obj::obj_game_handler) ? GetVariable(obj::obj_game_handler, var::current_level).text() : "";
}

bool MenuShows(int32_t menu) {
    // `menu` is a variable's id: what is compared is the value that variable holds. The existence
    // test comes first so that `&&` stops before reading from a missing menu.
    return Exists(obj::obj_pause_menu) && static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)) &&
           GetVariable(obj::obj_pause_menu, var::current_menu) == GetVariable(obj::obj_pause_menu, menu) &&
           !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::fadeout));
}

bool MainMenuShows() {
    return MenuShows(var::main_menu);
}

bool InPlay() {
    return Exists(obj::obj_player) && !Exists(obj::obj_level_loader) && !Exists(obj::obj_active_dialog);
}

} // namespace vornak::game::testing
