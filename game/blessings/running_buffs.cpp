#include "game/blessings/blessing_keys.h"
#include "game/facade/game_code.h"
#include "game/player/blessing_cards.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's running buffs: global.player_buffs, a list of [buff id, remaining thirtieths of a
// second], newest last. Starting and expiring a buff both rebuild the player's stats, which read
// the list; time passing alone does not.
namespace vornak::game {
namespace {

constexpr double kThirtiethsPerSecond = 30;
constexpr double kShroomerStep = 0.1;

/// A flag of the entry's definition counts as set above one half.
bool FlagSet(const GameCode& code, const Value& entry, int64_t property) {
    return code.Script(scr_buff_get_property, entry, Value::Int64(property), 0) > 0.5;
}

} // namespace

// entry = [id, duration * 30 (longer with the shroomer card)]; drop the running entry of the same
// id and, for a weapon buff, any other weapon buff; append entry; scr_player_stats_update(). An id
// without a definition lasts -1 second: its entry removes a running one of the same id and goes
// at the next update.
RValue& scr_player_activate_buff(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_player_activate_buff", self, other, argc, args);
    code.Line(1);
    const Value buff = code.Argument(0);
    const Value entry = code.Call(builtin::array_create, 2, 0);
    code.Call(builtin::array_set, entry, 0, buff);
    code.Line(2);
    Value remaining = code.Script(scr_buff_get_property, entry, Value::Int64(buff_property::kDuration), -1) *
                      kThirtiethsPerSecond;
    code.Line(3);
    if (code.Script(scr_blessing_get_equipped, kCardShroomer))
        remaining *= (code.Script(scr_blessing_get_level, kCardShroomer) + 1) * kShroomerStep + 1;
    code.Call(builtin::array_set, entry, 1, remaining);
    code.Line(4);
    const bool exclusive = FlagSet(code, entry, buff_property::kExclusive);
    code.Line(5);
    const Value buffs = code.Global(var::player_buffs);
    for (int32_t i = 0; Value(i) < code.Call(builtin::ds_list_size, buffs); ++i) {
        const Value running = code.Call(builtin::ds_list_find_value, buffs, i);
        if (running.at(0) == buff || (exclusive && FlagSet(code, running, buff_property::kExclusive))) {
            code.Call(builtin::ds_list_delete, buffs, i);
            --i;
        }
    }
    code.Line(6);
    code.Call(builtin::ds_list_add, buffs, entry);
    code.Line(7);
    code.Script(scr_player_stats_update);
    return result;
}

// Each running buff but a permanent one loses delta; one whose time is up goes, a weapon buff with
// its sound. The stats are rebuilt once when anything went.
RValue& scr_buffs_update(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_buffs_update", self, other, argc, args);
    code.Line(1);
    bool changed = false;
    code.Line(2);
    const Value buffs = code.Global(var::player_buffs);
    const Value delta = code.Global(var::delta);
    for (int32_t i = 0; Value(i) < code.Call(builtin::ds_list_size, buffs); ++i) {
        const Value entry = code.Call(builtin::ds_list_find_value, buffs, i);
        if (FlagSet(code, entry, buff_property::kPermanent)) continue;
        // Written into the list's own array: the display reads the same entry.
        const Value remaining = entry.at(1) - delta;
        code.Call(builtin::array_set, entry, 1, remaining);
        if (remaining > 0) continue;
        if (FlagSet(code, entry, buff_property::kExclusive))
            code.Script(scr_audio_sfx_play_centered, snd::snd_438, 1, 0.7);
        code.Call(builtin::ds_list_delete, buffs, i);
        --i;
        changed = true;
    }
    code.Line(3);
    if (changed) code.Script(scr_player_stats_update);
    return result;
}

} // namespace vornak::game
