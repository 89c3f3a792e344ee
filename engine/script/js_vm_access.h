#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// The interpreter's reads and writes of objects named by value: a target's property by slot
/// (instance code -9) and container[key] (-10). Installed into the interpreter by the runtime.
namespace vornak {

/// The slot is looked up on the target and then along its prototype chain; an accessor is read
/// through its getter; nothing found gives undefined. Primitives are wrapped first; undefined,
/// null and unset targets answer false.
bool JS_ReadPropertyBySlot(const RValue* target, std::int32_t slot, RValue* out);
/// An accessor found along the chain has its setter called; otherwise the target's own slot
/// gets the value (a slot set before keeps its attributes, a new one gets 7).
bool JS_WritePropertyBySlot(const RValue* target, std::int32_t slot, const RValue* value);
/// Engine arrays by the key's index; Arrays by the key's number; other objects by the key's
/// text (a string key is used as it is, without a copy). Absent gives undefined.
bool JS_ReadElement(const RValue* container, const RValue* key, RValue* out);
bool JS_WriteElement(const RValue* container, const RValue* key, const RValue* value);

/// set's kinds 7-15: 7 less, 8 greater, 9 less or equal, 10 greater or equal (an undefined
/// outcome is false), 11 in, 12 ==, 13 !=, 14 ===, 15 !==. A missing (unset) operand throws.
bool JS_CompareForInterpreter(std::uint32_t kind, const RValue* left, const RValue* right);

/// Installs these into the interpreter.
void JS_InstallInterpreterAccess();

} // namespace vornak
