#include <array>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The boot's alarm: one init phase a step, in an order where every handler finds the ones it
// reads already made (the audio handler's volume defaults before the settings load, the Steam
// cloud before any profile is read).
namespace vornak::game {
namespace {

enum class PhaseKind {
    CreateHandler,   ///< makes the phase's handler
    CreateOnSteam,   ///< makes the handler only where the platform has Steam (os_type 0 or 1)
    SteamCloud,      ///< user event 0 of every Steam handler
    LoadSettings,    ///< asks the game handler for the settings and waits for them
    CreateLocalizer, ///< makes the localisation handler
    WaitLocalizer,   ///< waits for a loaded localisation table
    Finish,          ///< on to the next room
};

struct Phase {
    const char* name; ///< logged as "-> Init Phase: <name>"; null for a silent phase
    PhaseKind kind;
    int32_t object;
};

constexpr std::array kPhases{
    Phase{"File handler", PhaseKind::CreateHandler, obj::obj_file_handler},
    Phase{"Audio handler", PhaseKind::CreateHandler, obj::obj_audio_handler},
    Phase{"Trophy handler", PhaseKind::CreateHandler, obj::obj_trophy_handler},
    Phase{"Game handler", PhaseKind::CreateHandler, obj::obj_game_handler},
    Phase{"Steam handler", PhaseKind::CreateOnSteam, obj::obj_steam_handler},
    Phase{"Steam Cloud", PhaseKind::SteamCloud, obj::obj_steam_handler},
    Phase{"Material handler", PhaseKind::CreateHandler, obj::obj_material_handler},
    Phase{"Path handler", PhaseKind::CreateHandler, obj::obj_path_handler},
    Phase{"Load settings", PhaseKind::LoadSettings, obj::obj_game_handler},
    Phase{"Localization handler", PhaseKind::CreateLocalizer, obj::obj_localization_handler},
    Phase{nullptr, PhaseKind::WaitLocalizer, obj::obj_localization_handler},
    Phase{"Bestiary data", PhaseKind::CreateHandler, obj::obj_bestiary_data},
    Phase{"Attack handler", PhaseKind::CreateHandler, obj::obj_animation_handler},
    Phase{nullptr, PhaseKind::Finish, -1},
};

bool OnSteamPlatform(const GameCode& code) {
    const Value os = code.Self(var::os_type);
    return os == 0 || os == 1;
}

bool LocalizationLoaded(GameCode& code) {
    bool loaded = false;
    code.With(obj::obj_localization_handler, [&] {
        if (Boot_FlagIsTrue(code.Self(var::loaded))) loaded = true;
    });
    return loaded;
}

/// Runs one phase; false when it waits and must run again next step.
bool RunPhase(GameCode& code, const Phase& phase) {
    switch (phase.kind) {
    case PhaseKind::CreateHandler:
        Boot_CreateHandlerOnce(code, phase.object);
        return true;
    case PhaseKind::CreateOnSteam:
        if (OnSteamPlatform(code)) Boot_CreateHandlerOnce(code, phase.object);
        return true;
    case PhaseKind::SteamCloud:
        code.With(phase.object, [&] { code.Call(builtin::event_user, 0); });
        return true;
    case PhaseKind::LoadSettings:
        // Asked for once: the step that applies the settings clears load_settings before this
        // phase sees loaded_settings, and asking again then would load the file a second time.
        if (code.On(phase.object, var::loaded_settings)) return true;
        if (!code.On(phase.object, var::load_settings))
            code.On(phase.object, var::load_settings) = Value::Bool(true);
        return false;
    case PhaseKind::CreateLocalizer:
        if (Boot_CreateHandlerOnce(code, phase.object))
            code.Call(builtin::show_debug_message, "-> Init Phase: Localization handler created");
        return true;
    case PhaseKind::WaitLocalizer:
        return LocalizationLoaded(code);
    case PhaseKind::Finish:
        code.Call(builtin::room_goto_next);
        return true;
    }
    return true;
}

} // namespace

// Each alarm runs the current phase (init_phase), logs it, and moves on when it is done; a
// phase with nothing to do on this platform is passed over in the same step.
void obj_init_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_init_Alarm_0", self, other);
    code.Line(1);
    for (;;) {
        const auto index = static_cast<size_t>(code.Self(var::init_phase).Get().real());
        if (index >= kPhases.size()) return;
        const Phase& phase = kPhases[index];
        code.Line(2);
        if (phase.kind == PhaseKind::CreateOnSteam && !OnSteamPlatform(code)) {
            code.Self(var::init_phase) += 1;
            continue;
        }
        if (phase.name != nullptr)
            code.Call(builtin::show_debug_message, "-> Init Phase: " + Value(phase.name));
        code.Line(3);
        if (RunPhase(code, phase)) code.Self(var::init_phase) += 1;
        code.Line(4);
        if (phase.kind != PhaseKind::Finish) code.Self(var::alarm, 0) = 1;
        return;
    }
}

} // namespace vornak::game
