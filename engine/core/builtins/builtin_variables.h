#pragma once

#include <cstdint>
#include <string>

#include "engine/core/values/rvalue.h"

/// The registry of built-in variables: engine state that scripts read and write as variables
/// through getter and setter functions. A built-in variable's id is its position in the table.
/// Filled once at start-up on the main thread; read-only afterwards.
namespace vornak {

class CInstance;

/// Getter: fills `value` (already unset by the caller) for `self`; always true. Setter: reads
/// `value`; false when it refused the value. `arrayIndex` is the combined index, or
/// kNoArrayIndex when the code wrote none.
using BuiltinVariableGetter = bool (*)(CInstance* self, std::int32_t arrayIndex, RValue* value);

/// The built-in variables the variable access reaches in place, without the getter and setter
/// calls: the instance's position, read and written (keeping every effect of the setter), and the
/// image and previous-position fields that game code reads every step, read only (a write goes
/// through the setter and its effects).
enum class BuiltinInPlace : std::uint8_t {
    kNo,
    kX,
    kY,
    kXPrevious,
    kYPrevious,
    kSpriteIndex,
    kImageIndex,
    kImageNumber,
    kImageXScale,
    kImageYScale,
    kImageAngle,
    kImageSpeed,
};

struct BuiltinVariable {
    std::string name;
    BuiltinVariableGetter getter = nullptr;
    BuiltinVariableGetter setter = nullptr;
    bool canSet = false;
};

constexpr std::int32_t kBuiltinVariableCapacity = 500;
/// Ids at or below this are built-in variables; script variables start at kScriptVariableIdBase.
constexpr std::int32_t kBuiltinVariableIdLimit = 9999;
constexpr std::int32_t kScriptVariableIdBase = 100000;

extern BuiltinVariable g_builtinVariables[kBuiltinVariableCapacity];
/// How each built-in variable is reached in place, by id: a table of its own, one byte an
/// entry, as every built-in variable access of game code asks it.
extern BuiltinInPlace g_builtinInPlace[kBuiltinVariableCapacity];

/// Clears the table and creates the name index (128 entries).
void Variable_BuiltIn_Init();
/// Registers a variable (no setter: read-only). The 501st registration is refused with
/// "INTERNAL ERROR: Adding too many variables" shown through the message box.
void Variable_BuiltIn_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableGetter setter,
                          BuiltinInPlace inPlace = BuiltinInPlace::kNo);
/// The index of `name` (text compared), or -1.
std::int32_t Variable_BuiltIn_Find(const char* name);
/// The name, or "<unknown built-in variable>" outside the table.
const char* Variable_BuiltIn_Name(std::int32_t index);
std::int32_t Variable_BuiltIn_Count();
/// Frees the names; the count becomes 0.
void Variable_BuiltIn_Free();

/// The index where the global block begins (set by BuiltinVariables_RegisterGlobal); the
/// variables before it need an instance.
void Variable_BuiltIn_MarkGlobalBlock();
std::int32_t Variable_BuiltIn_GlobalBlockStart();

/// How the registry shows its message box; the default prints to the release console.
using MessageBoxFn = void (*)(const char* text);
MessageBoxFn Variable_BuiltIn_SetMessageBox(MessageBoxFn show);

} // namespace vornak
