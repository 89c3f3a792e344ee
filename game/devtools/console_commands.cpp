/*
 * Runs one console line: Console_Execute wraps its words in a Command, finds the table row for the
 * first word and calls that row's function. The functions read their arguments through the Command
 * and act at once, or set a flag or target value for another object to pick up. Self is the
 * console's own instance, which holds switches such as killall, godmode and debug_overlay; other
 * objects are reached through With and On. A function that cannot use its argument returns before
 * it changes anything.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/code/script_call.h"
#include "game/audio/sfx_pool.h"
#include "game/devtools/console_state.h"
#include "game/devtools/console_words.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/level/format/level_table.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The console's commands: the first word names the command, the next ones are its arguments.
// Number arguments are whole words (the point ends a word); a missing or malformed one only
// shows how the command is used, and any number is taken as typed unless it would stop the game.
namespace vornak::game::devtools {
namespace {

// The HUD's slot rows are counted from 1, so these are rows 1 to 3.
constexpr int32_t kQuickUseSlots = 3;
constexpr double kFlushPause = 10;

/// One submitted line: its words and the console that runs it.
class Command {
  public:
    // Keeps a reference to the code, so a Command must not outlive the event that runs it.
    Command(GameCode& code, const Value& words) : m_code(code), m_words(words) {}

    Value WordAt(int32_t i) const { return Word(m_code, m_words, i); }
    // Counts the command word too: "resolution 1280 720" has three words.
    int32_t Words() const { return WordCount(m_code, m_words); }
    GameCode& Code() const { return m_code; }

    /// Word `i` as a number; false (with the usage line in the log) when it is missing or no number.
    bool Number(int32_t i, const char* usage, double& number) const {
        // The whole word has to be consumed: "12x" is refused, and so are "inf" and "nan", which
        // strtod would accept. "-5" and "1e3" pass. `number` is written even on failure, so
        // callers may use it only after true.
        const std::string text = WordAt(i).text();
        char* end = nullptr;
        number = text.empty() ? 0 : std::strtod(text.c_str(), &end);
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(number)) return true;
        Log("Usage: " + Value(usage));
        return false;
    }
    // Goes through the game's own message script, while Output uses the engine's built-in debug
    // message.
    void Log(const Value& line) const { m_code.Script(scr_debug_message, line); }
    void Output(const Value& line) const { m_code.Call(builtin::show_debug_message, line); }

  private:
    GameCode& m_code;
    Value m_words;
};

using CommandFn = void (*)(const Command&);

/// Every player's `slot` = op(value).
template <typename Op> void OnPlayers(GameCode& code, int32_t slot, Op op) {
    // The old value is read first and handed to op, which may add to it or ignore it. Without a
    // player nothing happens.
    code.With(obj::obj_player, [&] { code.Self(slot) = op(Value(code.Self(slot))); });
}

// For flags kept as the numbers 0 and 1; InvertVisible does the same for a boolean. The check
// comes first because reading a variable of an object without instances is an error.
void Invert(GameCode& code, int32_t object, int32_t slot) {
    if (!code.Call(builtin::instance_exists, object)) return;
    const Value inverted = code.On(object, slot) ^ 1;
    code.On(object, slot) = inverted;
}

void InvertVisible(GameCode& code, int32_t object) {
    if (!code.Call(builtin::instance_exists, object)) return;
    const bool shown{code.On(object, var::visible)};
    code.On(object, var::visible) = Value::Bool(!shown);
}

// Deactivated instances are not reached by other code, so the enemy layer is activated before the
// flag is set. The flag sits on the console, and the killing itself is not done here.
void KillAllNextStep(GameCode& code) {
    code.Call(builtin::instance_activate_layer, "Enemy_instances");
    code.Self(var::killall) = 1;
}

void CrashTest(const Command& c) {
    c.Code().Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_crash_catcher);
    c.Log("Crash test started..");
}

/// Every sound-effect emitter of the pool falls off by the factor; the pool's own distances stay.
void SfxFalloff(const Command& c) {
    double factor = 0;
    // Number has already logged the usage line, so a plain return is enough here and in the
    // commands below.
    if (!c.Number(1, "sfx_falloff <factor>", factor)) return;
    GameCode& code = c.Code();
    code.With(obj::obj_audio_handler, [&] {
        // The bound is included: sfx_max is the index of the last row, not the number of rows.
        for (Value row = 0; row <= code.Self(var::sfx_max); row += 1) {
            // The typed factor is not stored anywhere; it lasts until an emitter's falloff is next
            // set.
            code.Call(builtin::audio_emitter_falloff, SfxCell(code, row.int32(), kSfxEmitterColumn),
                      code.Self(var::sfx_falloff_ref_dist), code.Self(var::sfx_falloff_max_dist), factor);
        }
    });
}

void Brightness(const Command& c) {
    double value = 0;
    if (!c.Number(1, "brightness <value>", value)) return;
    c.Code().With(obj::obj_UI, [&] { c.Code().Self(var::brightness) = value; });
}

/// A player with random health, sanity and gas, and a HUD with random quick-use slots.
void Randomise(const Command& c) {
    GameCode& code = c.Code();
    if (code.Call(builtin::instance_exists, obj::obj_player)) {
        const Value most = code.On(obj::obj_player, var::player_hp_max);
        code.With(obj::obj_player, [&] {
            // Both ends of irandom_range can be drawn, so health is at least 10 and can reach the
            // maximum.
            code.Self(var::player_hp) = code.Call(builtin::irandom_range, 10, most);
            code.Self(var::player_sanity) = code.Call(builtin::irandom_range, 0, 100);
            code.Self(var::gas_tanks) = code.Call(builtin::irandom_range, 0, 12);
        });
    }
    const Value images = code.Call(builtin::sprite_get_number, spr::spr_consumable_icons);
    code.With(obj::obj_UI, [&] {
        for (int32_t row = 1; row <= kQuickUseSlots; ++row) {
            code.Self(var::item_slot, ElementIndex(row, 0)) = spr::spr_consumable_icons;
            // The last image is images - 1 because the range includes its end; -1 is one below the
            // first image and names none.
            code.Self(var::item_slot, ElementIndex(row, 1)) =
                code.Call(builtin::irandom_range, -1, images - 1);
            code.Self(var::item_slot, ElementIndex(row, 2)) = code.Call(builtin::irandom_range, 0, 10);
        }
    });
}

void Resolution(const Command& c) {
    double width = 0;
    double height = 0;
    // The resolution handler brings a size the window cannot take into its range.
    const bool valid = c.Words() == 3 && c.Number(1, "resolution <width> <height>", width) &&
                       c.Number(2, "resolution <width> <height>", height);
    if (!valid) {
        // With the wrong number of words this is the only message, since Number is never asked. A
        // malformed number logs the usage line first.
        c.Log("Invalid resolution!");
        return;
    }
    // Only the wanted size is set; the resolution handler applies it.
    c.Code().Global(var::target_resolution_width) = width;
    c.Code().Global(var::target_resolution_height) = height;
}

void Gain(const Command& c, int32_t slot, const char* usage, const char* feedback) {
    double percent = 0;
    if (!c.Number(1, usage, percent)) return;
    // Percent to factor, without a limit: 80 becomes 0.8 and 250 becomes 2.5.
    c.Code().Global(slot) = percent * 0.01;
    c.Output(Value(feedback) + c.WordAt(1));
}

void Sfx(const Command& c) {
    Gain(c, var::gain_sfx, "sfx <percent>", "Changed SFX gain to ");
}
void Music(const Command& c) {
    Gain(c, var::gain_music, "music <percent>", "Changed Music volume to ");
}

/// Texture memory given back and the render surfaces freed: the pool makes the scene's again,
/// and the draw handler waits ten steps for them before it draws.
void Flush(const Command& c) {
    GameCode& code = c.Code();
    c.Output("Textures have been flushed from VRAM..");
    code.Call(builtin::draw_texture_flush);
    code.With(obj::obj_draw_handler, [&] {
        // The variables keep the ids of the freed surfaces, so whoever uses them next has to check
        // that the surface exists.
        for (const int32_t slot : {var::object_surface, var::object_surface_inv, var::object_surface_light,
                                   var::test_surf, var::test2_surf, var::asset_shadow_surf, var::light_surf})
            code.Call(builtin::surface_free, code.Self(slot));
        // Drawing is switched off together with the freeing, so the handler does not draw with
        // surfaces that are gone; the alarm ends the pause.
        code.Self(var::active) = 0;
        code.Self(var::alarm, 0) = kFlushPause;
    });
    code.With(obj::obj_blood_handler, [&] {
        for (const int32_t slot : {var::blood_surface, var::asset_surface, var::surface_holder})
            code.Call(builtin::surface_free, code.Self(slot));
    });
    // Shadows are not freed here but flagged for their handler to rebuild.
    code.With(obj::obj_shadow_handler, [&] { code.Self(var::reset_shadows) = 1; });
}

void Sanity(const Command& c) {
    double value = 0;
    if (!c.Number(1, "sanity <value>", value)) return;
    // The old value is ignored: this sets sanity, where potion and gas add to what is held. The
    // value is not limited.
    OnPlayers(c.Code(), var::player_sanity, [&](const Value&) { return Value(value); });
    c.Output("Setting sanity to " + c.WordAt(1));
}

void Noclip(const Command& c) {
    GameCode& code = c.Code();
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    // Written out instead of using Invert because the new state is reported: "Noclip 1" or "Noclip
    // 0".
    const Value inverted = code.On(obj::obj_player, var::noclip) ^ 1;
    code.On(obj::obj_player, var::noclip) = inverted;
    c.Output("Noclip " + code.Call(builtin::string, inverted));
}

// Only remembers the chosen object on the console; nothing is created or removed here. The name
// reported is read back from the stored object, so it shows what the typed word was resolved to.
void Choose(const Command& c, int32_t slot, const char* feedback) {
    GameCode& code = c.Code();
    code.Self(slot) = code.Script(scr_debug_get_spawn, c.WordAt(1));
    c.Output(Value(feedback) + code.Call(builtin::object_get_name, code.Self(slot)));
}

void Spawn(const Command& c) {
    Choose(c, var::spawn_object, "Spawning ");
}
void Destroy(const Command& c) {
    Choose(c, var::destroy_object, "Destroying ");
}

void Run(const Command& c) {
    GameCode& code = c.Code();
    const Value name = c.WordAt(1);
    // Checked before the call, since the index of a name that is no script must not reach
    // Script_CallByIndex.
    if (code.Call(builtin::asset_get_type, name) != kAssetScript) {
        c.Log("Unknown script " + name);
        return;
    }
    c.Output("Run script: " + name);
    // One argument is always passed, even if none was typed, and it is the word itself, not
    // converted to a number. It is a local because the call takes a pointer to it, which has to
    // stay valid until the script returns.
    Value argument = c.WordAt(2);
    RValue* arguments[] = {argument.raw()};
    Value discarded;
    // The script runs as the console, with the console's self and other, and its result is
    // dropped.
    Script_CallByIndex(code.SelfInstance(), code.OtherInstance(), *discarded.raw(), 1,
                       code.Call(builtin::asset_get_index, name).int32(), arguments);
}

void Fps(const Command& c) {
    double steps = 0;
    if (!c.Number(1, "fps <steps per second>", steps)) return;
    // Differs from the script: a speed of 0 or less is refused; the game would never step again.
    if (steps <= 0) {
        c.Log("Usage: fps <steps per second>, more than 0");
        return;
    }
    c.Code().Self(var::room_speed) = steps;
    c.Output("Change FPS to " + c.WordAt(1));
}

// Carries no level name: callers set the level data first, and the fade only starts the change.
void FadeToLevel(GameCode& code) {
    code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_fadein_black);
}

void Level(const Command& c) {
    GameCode& code = c.Code();
    const Value name = c.WordAt(1);
    // Differs from the script: only a level of the level table is entered, where the script takes
    // any level file; the loader refuses a level it cannot size, and a typed name never becomes a
    // path of its own.
    if (!LevelTable_Knows(name.text()) ||
        !code.Call(builtin::file_exists, code.Self(var::working_directory) + "/" + name + ".VLevel")) {
        c.Log("Level \"" + name + "\" doesn't exist!");
        return;
    }
    c.Output("Go to level " + name);
    // The level is set in two places, on the game handler and in the stored data, and the two must
    // agree.
    code.With(obj::obj_game_handler, [&] { code.Self(var::current_level) = name; });
    code.Self(var::visible) = Value::Bool(false);
    code.Script(scr_data_write, "level", "current", name, 2);
    // The stored spawn point belongs to the level being left, so it is cleared before the new one
    // starts.
    code.Script(scr_data_clear, "level", "spawn_x", 2);
    code.Script(scr_data_clear, "level", "spawn_y", 2);
    FadeToLevel(code);
}

void KillAll(const Command& c) {
    KillAllNextStep(c.Code());
    c.Output("Kill all enemies");
}

void Hurt(const Command& c) {
    double amount = 0;
    if (!c.Number(1, "hurt <amount>", amount)) return;
    GameCode& code = c.Code();
    code.With(obj::obj_player, [&] {
        // The amount is set before the flag. The player's own code takes the damage, so its rules
        // apply, whereas heal writes health directly.
        code.Self(var::damaged_amount) = amount;
        code.Self(var::damaged) = 1;
    });
    c.Output("Hurt player for " + c.WordAt(1) + " hp");
}

void Heal(const Command& c) {
    double amount = 0;
    if (!c.Number(1, "heal <amount>", amount)) return;
    GameCode& code = c.Code();
    code.With(obj::obj_player, [&] {
        // Not capped at player_hp_max, and a negative amount lowers health without the damage
        // flag.
        code.Self(var::player_hp) += amount;
        code.Self(var::current_act) = Value::Int64(0);
    });
    c.Output("Heal player for " + c.WordAt(1) + " hp");
}

void Potion(const Command& c) {
    double count = 0;
    if (!c.Number(1, "potion <count>", count)) return;
    // A negative count takes potions away; there is no lower limit here.
    OnPlayers(c.Code(), var::health_potions, [&](const Value& held) { return held + Value(count); });
    c.Output("Give player " + c.WordAt(1) + " potions");
}

void Gas(const Command& c) {
    double count = 0;
    if (!c.Number(1, "gas <count>", count)) return;
    OnPlayers(c.Code(), var::gas_tanks, [&](const Value& held) { return held + Value(count); });
    c.Output("Give player " + c.WordAt(1) + " gas canisters");
}

/// Switches full screen and reports the sizes as they stand before the switch applies.
void Fullscreen(const Command& c) {
    GameCode& code = c.Code();
    // Only the wanted mode changes here, which is why the sizes below are still the old ones.
    code.Global(var::target_fullscreen) = code.Global(var::target_fullscreen) ^ 1;
    const auto size = [&](const Value& width, const Value& height) {
        return code.Call(builtin::string, width) + "/" + code.Call(builtin::string, height);
    };
    c.Output(
        "Game window: " + size(code.Call(builtin::window_get_width), code.Call(builtin::window_get_height)) +
        "\nView port: " + size(code.Call(builtin::view_get_wport, 0), code.Call(builtin::view_get_hport, 0)) +
        "\nDisplay GUI: " +
        size(code.Call(builtin::display_get_gui_width), code.Call(builtin::display_get_gui_height)));
}

void SurfaceData(const Command& c) {
    c.Code().Script(scr_surface_debug_info);
}

// Unlike level, this leaves the stored level and spawn point as they are.
void Restart(const Command& c) {
    c.Code().Self(var::visible) = Value::Bool(false);
    FadeToLevel(c.Code());
    c.Output("Restart the level");
}

void Godmode(const Command& c) {
    GameCode& code = c.Code();
    // Kept on the console, not on the player, so it does not depend on a player being there.
    code.Self(var::godmode) = code.Self(var::godmode) ^ 1;
    c.Output("Godmode: " + code.Call(builtin::string, code.Self(var::godmode)));
}

void Save(const Command& c) {
    c.Code().Script(scr_editor_save);
}

void ShowEditor(GameCode& code) {
    code.On(obj::obj_ingame_editor, var::visible) = Value::Bool(true);
}

void Load(const Command& c) {
    GameCode& code = c.Code();
    // The old holders go before the load, so the second With runs over the loaded ones only.
    code.With(obj::obj_editor_data_holder, [&] { code.Call(builtin::instance_destroy); });
    code.Script(scr_editor_load);
    code.With(obj::obj_editor_data_holder, [&] {
        // User event 1 runs before 0 on each holder, and the paths are updated only after all
        // holders have had both.
        code.Call(builtin::event_user, 1);
        code.Call(builtin::event_user, 0);
    });
    code.Script(scr_editor_update_paths);
    ShowEditor(code);
    KillAllNextStep(code);
    code.Self(var::visible) = Value::Bool(false);
}

void ToggleEditMode(GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_ingame_editor))
        code.Call(builtin::instance_create_layer, 0, 0, "debug_instances", obj::obj_ingame_editor);
    // A newly created editor is inverted as well, so it shows on the first toggle only if it is
    // created hidden.
    InvertVisible(code, obj::obj_ingame_editor);
    code.Self(var::visible) = Value::Bool(false);
    // Enemies are cleared only when the editor has just been shown, not when it is hidden again.
    if (code.On(obj::obj_ingame_editor, var::visible)) KillAllNextStep(code);
}

void ToggleSolids(GameCode& code) {
    InvertVisible(code, obj::obj_collision_handler);
    // Each of these flags is flipped from its own state, so they stay in step only if they were in
    // step before.
    code.Global(var::show_mask) = Value::Bool(!code.Global(var::show_mask));
    Invert(code, obj::obj_player, var::show_mask);
    code.With(obj::obj_solid_red, [&] { code.Self(var::visible) = Value::Bool(!code.Self(var::visible)); });
    code.With(obj::obj_solid_blue, [&] { code.Self(var::visible) = Value::Bool(!code.Self(var::visible)); });
}

void Toggle(const Command& c) {
    GameCode& code = c.Code();
    const std::string target = c.WordAt(1).text();
    if (target == "solids") {
        ToggleSolids(code);
        c.Output("Toggled solids");
    } else if (target == "hud") {
        InvertVisible(code, obj::obj_UI);
        c.Output("Toggled HUD");
    } else if (target == "fps") {
        code.Self(var::debug_overlay) = code.Self(var::debug_overlay) ^ 1;
        // The console keeps the overlay's state itself and passes it on after each flip.
        code.Call(builtin::show_debug_overlay, code.Self(var::debug_overlay));
        c.Output("Toggled debug overlay");
    } else if (target == "editmode") {
        ToggleEditMode(code);
    } else if (target == "paths") {
        InvertVisible(code, obj::obj_path_handler);
        c.Output("Toggled paths");
    } else if (target == "materials") {
        InvertVisible(code, obj::obj_material_handler);
        c.Output("Toggled materials");
    } else if (target == "blood") {
        Invert(code, obj::obj_blood_handler, var::blood_debug);
        c.Output("Toggled blood");
    } else if (target == "damage") {
        // Returns without a message when there is no player, whereas hud, paths, materials and
        // blood report the toggle even if their object is absent.
        if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
        code.On(obj::obj_player, var::show_damage_values) =
            Value::Bool(!code.On(obj::obj_player, var::show_damage_values));
        c.Output("Toggled damage values");
    } else {
        c.Output("Invalid target! (" + c.WordAt(1) + ")");
    }
}

// The table's array size must match its rows. A larger size would leave entries with an empty word
// and a null function, which an empty first word would match and call.
struct CommandEntry {
    std::string_view word;
    CommandFn run;
};

/// In the order the words are tested; the first match runs.
constexpr std::array<CommandEntry, 27> kCommands{{
    {"crashtest", CrashTest},
    {"sfx_falloff", SfxFalloff},
    {"brightness", Brightness},
    {"random", Randomise},
    {"resolution", Resolution},
    {"sfx", Sfx},
    {"music", Music},
    {"flush", Flush},
    {"sanity", Sanity},
    {"noclip", Noclip},
    {"spawn", Spawn},
    {"destroy", Destroy},
    {"run", Run},
    {"fps", Fps},
    {"level", Level},
    {"killall", KillAll},
    {"hurt", Hurt},
    {"heal", Heal},
    {"potion", Potion},
    {"gas", Gas},
    {"fullscreen", Fullscreen},
    {"surfacedata", SurfaceData},
    {"restart", Restart},
    {"godmode", Godmode},
    {"save", Save},
    {"load", Load},
    {"toggle", Toggle},
}};

} // namespace

void Console_Execute(GameCode& code, const Value& words) {
    const Command command(code, words);
    const Value name = command.WordAt(0);
    const std::string text = name.text();
    for (const CommandEntry& entry : kCommands) {
        // The whole word is compared, with case, so "sfx" and "sfx_falloff" cannot be confused and
        // "Sfx" is unknown.
        if (entry.word != text) continue;
        entry.run(command);
        return;
    }
    // An empty line ends here too, as no row has an empty word.
    command.Log("Unrecognized command \"" + name + "\"");
}

} // namespace vornak::game::devtools
