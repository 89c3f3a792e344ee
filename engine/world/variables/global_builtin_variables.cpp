/*
 * Implements script arguments, constants, room and score variables and captions as getter and
 * setter pairs listed in constant tables, which the functions at the end hand to the registration
 * template. Getters write their result into the value they are given, and setters read from it.
 * The legacy variables share one state object, g_legacy, which Legacy_State exposes and
 * Legacy_Reset restores. Room changes and game events are passed on to the room services, and
 * arguments are looked up in the current script's argument list on each access.
 */
#include "engine/world/variables/global_builtin_variables.h"

#include <bit>
#include <limits>

#include "engine/core/code/script_arguments.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/variables/builtin_variable_values.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

bool g_viewsChanged = true;

// Two marks are kept in step here, the flag above and the one held by the graphics services, so
// code that changes a view should call this and not set the flag alone.
void RoomViews_MarkChanged() {
    g_viewsChanged = true;
    GraphicsVariables().Views_MarkChanged();
}

namespace {

constexpr std::int32_t kEventOther = 7;
constexpr std::int32_t kEventNoMoreLives = 6;
constexpr std::int32_t kEventNoMoreHealth = 9;
constexpr std::int32_t kArgumentVariableCount = 16;

// Before the first Legacy_Reset this holds just the struct's defaults, with captionHealth still
// null.
LegacyGameState g_legacy;

bool GetArgument(VarSelf, VarIndex index, VarValue value) {
    const ScriptArguments& arguments = Script_CurrentArguments();
    if (index < 0 || index >= arguments.count) {
        Error_ShowFatal("illegal access of argument, argument is not provided to script", true);
        // Gives the caller a defined result if the error report returns.
        return VarOut_Undefined(value);
    }
    RValue_Copy(value, arguments.values[index]);
    return true;
}

/// Differs from the script: an argument that was not passed has no storage, so the store is
/// dropped. Otherwise the whole value is stored into the argument.
bool SetArgument(VarSelf, VarIndex index, VarValue value) {
    const ScriptArguments& arguments = Script_CurrentArguments();
    // An index outside 0..15 is redirected to argument 0, while one inside the range but past the
    // passed count is dropped below. With 3 arguments, index 20 overwrites argument 0 and index 5
    // stores nothing.
    if (index < 0 || index >= kArgumentVariableCount) index = 0;
    if (index < arguments.count) RValue_Assign(arguments.values[index], value);
    return true;
}

// Reading a numbered argument that was not passed gives undefined with no error, unlike
// argument[i]. The array index selects an element inside the argument, not the argument itself,
// which N fixes at compile time.
template <std::int32_t N> bool GetArgumentN(VarSelf, VarIndex arrayIndex, VarValue value) {
    const ScriptArguments& arguments = Script_CurrentArguments();
    if (N >= arguments.count) return VarOut_Undefined(value);
    RValue_GetIndexed(value, arguments.values[N], arrayIndex);
    return true;
}

template <std::int32_t N> bool SetArgumentN(VarSelf, VarIndex arrayIndex, VarValue value) {
    const ScriptArguments& arguments = Script_CurrentArguments();
    if (N < arguments.count) RValue_SetIndexed(arguments.values[N], value, arrayIndex);
    return true;
}

// Name and template index come from the same token, so they cannot drift apart: VORNAK_ARGUMENT(3)
// gives "argument3" with GetArgumentN<3> and SetArgumentN<3>.
#define VORNAK_ARGUMENT(n)                                                                                   \
    { "argument" #n, GetArgumentN<n>, SetArgumentN<n> }

const BuiltinVariableEntry kArguments[] = {
    {"argument_relative", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, 0); }, nullptr},
    {"argument", GetArgument, SetArgument},
    VORNAK_ARGUMENT(0),
    VORNAK_ARGUMENT(1),
    VORNAK_ARGUMENT(2),
    VORNAK_ARGUMENT(3),
    VORNAK_ARGUMENT(4),
    VORNAK_ARGUMENT(5),
    VORNAK_ARGUMENT(6),
    VORNAK_ARGUMENT(7),
    VORNAK_ARGUMENT(8),
    VORNAK_ARGUMENT(9),
    VORNAK_ARGUMENT(10),
    VORNAK_ARGUMENT(11),
    VORNAK_ARGUMENT(12),
    VORNAK_ARGUMENT(13),
    VORNAK_ARGUMENT(14),
    VORNAK_ARGUMENT(15),
    {"argument_count",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, Script_CurrentArguments().count); }, nullptr},
};

#undef VORNAK_ARGUMENT

bool OutPointer(VarValue value, std::intptr_t address) {
    *value = RValue_MakeEmpty(KIND_PTR);
    // The address goes in after the kind, because the assignment above replaces the whole value.
    value->ptr = reinterpret_cast<void*>(address);
    return true;
}

const BuiltinVariableEntry kConstants[] = {
    {"debug_mode",
     [](VarSelf, VarIndex, VarValue v) {
         // The flag is inverted: debug_mode is 1 while the lowest bit of the header byte is clear,
         // so a byte of 2 gives 1 and a byte of 3 gives 0.
         return VarOut_Flag(v, (ShellVariables().HeaderDebugByte() & 1) == 0);
     },
     nullptr},
    {"pointer_invalid", [](VarSelf, VarIndex, VarValue v) { return OutPointer(v, -1); }, nullptr},
    {"pointer_null", [](VarSelf, VarIndex, VarValue v) { return OutPointer(v, 0); }, nullptr},
    {"undefined", [](VarSelf, VarIndex, VarValue v) { return VarOut_Undefined(v); }, nullptr},
    {"NaN",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, std::bit_cast<double>(0xFFF8000000000000ull)); },
     nullptr},
    {"infinity",
     [](VarSelf, VarIndex, VarValue v) { return VarOut(v, std::numeric_limits<double>::infinity()); },
     nullptr},
};

const BuiltinVariableEntry kRoomAndScore[] = {
    {"room", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, RoomVariables().Room_Current()); },
     [](VarSelf, VarIndex, VarValue v) {
         // Nothing is stored here; the rounded room number is handed to the room services, and the
         // getter keeps reporting whatever they call the current room.
         RoomVariables().Room_GotoChecked(VarIn_Int(v));
         return true;
     }},
    {"room_first", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, RoomVariables().Room_First()); },
     nullptr},
    {"room_last", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, RoomVariables().Room_Last()); },
     nullptr},
    {"transition_kind", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, g_legacy.transitionKind); },
     [](VarSelf, VarIndex, VarValue v) {
         g_legacy.transitionKind = VarIn_Int(v);
         DebugConsole().Output("BUG: Room transitions don't function well - setting to 0 - look at "
                               "Variable_BuiltIn.cpp SV_TransitionKind() .\n");
         // Whatever was assigned, the getter reads 0 afterwards.
         g_legacy.transitionKind = 0;
         return true;
     }},
    {"transition_steps", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, 0); },
     [](VarSelf, VarIndex, VarValue) { return true; }},
    {"score", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, g_legacy.score); },
     [](VarSelf, VarIndex, VarValue v) {
         g_legacy.score = VarIn_Int(v);
         return true;
     }},
    {"lives", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, g_legacy.lives); },
     [](VarSelf, VarIndex, VarValue v) {
         const std::int32_t before = g_legacy.lives;
         g_legacy.lives = VarIn_Int(v);
         // The event fires only on the step from above 0 to below 1, so 3 to 0 fires it, but 0 to
         // -1 or the initial -1 to 0 does not. The new count is stored first, so event code reads
         // it and may assign lives again.
         if (before > 0 && g_legacy.lives < 1)
             RoomVariables().Event_PerformAll(kEventOther, kEventNoMoreLives);
         return true;
     }},
    {"health", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, g_legacy.health); },
     [](VarSelf, VarIndex, VarValue v) {
         const double before = g_legacy.health;
         // Health is not rounded, unlike lives: a drop from 10 to 0.4 fires no event here, while
         // the same assignment to lives rounds to 0 and does.
         g_legacy.health = VarIn_Number(v);
         if (before > 0 && g_legacy.health <= 0)
             RoomVariables().Event_PerformAll(kEventOther, kEventNoMoreHealth);
         return true;
     }},
};

// A null caption still yields a string value, never undefined, so scripts can use the result as
// text straight away.
bool OutCaption(VarValue value, const SharedString* caption) {
    if (caption == nullptr) {
        RValue_InitString(value, "");
    } else {
        *value = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetStringFromRecord(value, const_cast<SharedString*>(caption));
    }
    return true;
}

/// Keeps another reference to a string value's text; other kinds change nothing.
bool StoreCaption(SharedString*& caption, const RValue* value) {
    if (RValue_Kind(value) != KIND_STRING) return true;
    SharedString* record = value->str;
    // The new reference is taken before the old one is released, so assigning a caption its own
    // record cannot bring the count to zero in between. A string value without a record stores
    // null.
    if (record != nullptr) SharedString_AddRef(record);
    SharedString_ReleaseIfAny(caption);
    caption = record;
    return true;
}

// The member pointer is a template parameter so that each flag gets a plain function with the
// getter signature the table needs; the three templates below do the same.
template <bool LegacyGameState::*Flag> bool GetShow(VarSelf, VarIndex, VarValue v) {
    return VarOut_Flag(v, g_legacy.*Flag);
}

template <bool LegacyGameState::*Flag> bool SetShow(VarSelf, VarIndex, VarValue v) {
    // Form A needs a rounded value of at least 1: 0.6 turns the flag on, while 0.5 and -1 turn it
    // off.
    g_legacy.*Flag = VarIn_FlagA(v);
    return true;
}

template <SharedString* LegacyGameState::*Caption> bool GetCaption(VarSelf, VarIndex, VarValue v) {
    return OutCaption(v, g_legacy.*Caption);
}

template <SharedString* LegacyGameState::*Caption> bool SetCaption(VarSelf, VarIndex, VarValue v) {
    return StoreCaption(g_legacy.*Caption, v);
}

using L = LegacyGameState;

const BuiltinVariableEntry kCaptions[] = {
    {"cursor_sprite", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, g_legacy.cursorSprite); },
     [](VarSelf, VarIndex, VarValue v) {
         g_legacy.cursorSprite = VarIn_Int(v);
         return true;
     }},
    {"show_score", GetShow<&L::showScore>,
     [](VarSelf s, VarIndex i, VarValue v) {
         // Set even if the assigned value equals the current one, so a show_score the game wrote
         // can be told from the default.
         g_legacy.showScoreAssigned = true;
         return SetShow<&L::showScore>(s, i, v);
     }},
    {"show_lives", GetShow<&L::showLives>, SetShow<&L::showLives>},
    {"show_health", GetShow<&L::showHealth>, SetShow<&L::showHealth>},
    {"caption_score", GetCaption<&L::captionScore>, SetCaption<&L::captionScore>},
    {"caption_lives", GetCaption<&L::captionLives>, SetCaption<&L::captionLives>},
    {"caption_health", GetCaption<&L::captionHealth>, SetCaption<&L::captionHealth>},
};

} // namespace

LegacyGameState& Legacy_State() {
    return g_legacy;
}

void Legacy_Reset() {
    // The captions own references, so they must be released before the struct assignment below
    // overwrites the pointers.
    SharedString_ReleaseIfAny(g_legacy.captionScore);
    SharedString_ReleaseIfAny(g_legacy.captionLives);
    SharedString_ReleaseIfAny(g_legacy.captionHealth);
    g_legacy = LegacyGameState{};
    // Must follow the struct assignment, which sets the pointer to null. The other two captions
    // stay null.
    g_legacy.captionHealth = SharedString_CreateFromText("Health: ");
}

// The array length is deduced by the template, so a new row in the table needs no count changed
// elsewhere.
void GlobalVariables_RegisterArguments() {
    BuiltinVariables_Register(kArguments);
}

void GlobalVariables_RegisterConstants() {
    BuiltinVariables_Register(kConstants);
}

void GlobalVariables_RegisterRoomAndScore() {
    BuiltinVariables_Register(kRoomAndScore);
}

void GlobalVariables_RegisterCaptions() {
    BuiltinVariables_Register(kCaptions);
}

} // namespace vornak
