/*
 * Keeps the calling instance's id in a list that another object owns, and spawns blood at the
 * caller's position. Both list functions fetch the list anew and look the id up before changing
 * it, so repeated or unpaired calls do no harm.
 */
#include "game/interactables/spikes.h"

#include <optional>

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

/// The handler's list; none outside a level, where nothing is put to sleep.
std::optional<Value> ActiveList(const GameCode& code) {
    // Checked before the read below, since reading a variable of an object that has no instance is
    // a runtime error.
    if (!code.Call(builtin::instance_exists, obj::obj_deactivation_handler)) return std::nullopt;
    return code.On(obj::obj_deactivation_handler, var::active_list).Get();
}

} // namespace

void Spikes_KeepActive(const GameCode& code) {
    const std::optional<Value> list = ActiveList(code);
    if (!list) return;
    const Value id = code.Self(var::id);
    // An index of -1 means absent. Holding one entry per id matters because Spikes_LetGo deletes
    // only one.
    if (code.Call(builtin::ds_list_find_index, *list, id) == -1) code.Call(builtin::ds_list_add, *list, id);
}

void Spikes_LetGo(const GameCode& code) {
    const std::optional<Value> list = ActiveList(code);
    if (!list) return;
    const Value position = code.Call(builtin::ds_list_find_index, *list, code.Self(var::id));
    // A heart lets go on loading and again when destroyed; the second search gives -1 and nothing
    // is deleted.
    if (position != -1) code.Call(builtin::ds_list_delete, *list, position);
}

void Spikes_Bleed(const GameCode& code, int calls) {
    // A gate's 8 calls make 16 particles; zero calls spill nothing.
    for (int i = 0; i < calls; ++i)
        code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2, 90,
                    code.Call(builtin::random_range, 2, 12), 90, 1);
}

} // namespace vornak::game
