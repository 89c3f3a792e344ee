/*
 * Writes pictures to disk for the console's hotkeys. A screenshot goes to the first free number in
 * its day's folder, while the surface dump walks the handler's pool grid and saves the occupied
 * rows.
 */
#include "game/devtools/console_state.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The console's picture hotkeys: a numbered screenshot in a folder of the day, and the surface
// pool's surfaces as files of their names.
namespace vornak::game::devtools {
namespace {

constexpr int32_t kScreenshotNames = 100;

void EnsureFolder(const GameCode& code, const Value& folder) {
    if (!code.Call(builtin::directory_exists, folder)) code.Call(builtin::directory_create, folder);
}

} // namespace

void Console_Screenshot(const GameCode& code) {
    // The parts are not zero-padded: month 3 gives "3", not "03".
    const Value date = code.Call(builtin::string, code.Self(var::current_day)) + "." +
                       code.Call(builtin::string, code.Self(var::current_month)) + "." +
                       code.Call(builtin::string, code.Self(var::current_year));
    const Value folder = "Screenshots/" + date;
    EnsureFolder(code, "Screenshots");
    EnsureFolder(code, folder);
    const auto nameOf = [&](int32_t n) {
        return folder + "/Screenshot " + code.Call(builtin::string, n) + ".png";
    };
    // Counts up from 0 to the first unused name: with 0 and 1 present the shot becomes 2, and a
    // deleted number is filled again.
    int32_t n = 0;
    while (n < kScreenshotNames && code.Call(builtin::file_exists, nameOf(n)))
        ++n;
    code.Call(builtin::screen_save, nameOf(n));
}

void Console_DumpSurfaces(GameCode& code) {
    code.With(obj::obj_surface_handler, [&] {
        code.Call(builtin::directory_create, code.Self(var::working_directory) + "/surfaces");
        const Value pool = code.Self(var::surface_data);
        for (int32_t i = 0; code.Self(var::max_surfaces) > i; ++i) {
            // Column 0 holds -1 in an unused row, which has no surface to save. Column 1 holds the
            // surface and column 3 the name used for its file.
            if (code.Call(builtin::ds_grid_get, pool, 0, i) == -1) continue;
            code.Call(builtin::surface_save, code.Call(builtin::ds_grid_get, pool, 1, i),
                      "surfaces/" + code.Call(builtin::string, code.Call(builtin::ds_grid_get, pool, 3, i)) +
                          ".png");
        }
    });
}

} // namespace vornak::game::devtools
