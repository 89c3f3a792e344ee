#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_arguments.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/report/stack_trace.h"
#include "engine/core/values/value.h"
#include "engine/world/instances/with_iterator.h"
#include "game/facade/array_reads.h"
#include "game/facade/direct_reads.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_variables_access.h"
#include "game/facade/grid_cells.h"
#include "game/facade/instance_test.h"
#include "game/facade/kind_test.h"
#include "game/facade/list_reads.h"
#include "game/facade/map_reads.h"
#include "game/facade/priority_queues.h"
#include "game/facade/record_copy.h"
#include "game/facade/script_constants.h"
#include "game/facade/variable_ref.h"
#include "game/registry/game_builtins.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"

/// The facade through which hand-written game functions read like the game's script code:
/// values with the script operators (Value), variables by id, built-ins called by name through
/// references resolved once at load, scripts called directly, and the stack-trace frame kept
/// by the object itself. Construct one GameCode at the top of every compiled function.
namespace vornak::game {

/// The arguments of a call as the call path takes them: values on the caller's stack, made for
/// the call alone and side by side (a built-in reads them in place), and an array of pointers to
/// them (null when there are none).
template <size_t N> class PackedArguments {
  public:
    template <typename... Values>
    explicit PackedArguments(Values&&... values) : m_values{std::forward<Values>(values)...} {
        for (size_t i = 0; i < N; ++i) {
            m_pointers[i] = m_values[i].raw();
        }
    }
    int32_t Count() const { return static_cast<int32_t>(N); }
    RValue** Pointers() { return m_pointers; }

  private:
    Value m_values[N];
    RValue* m_pointers[N];
};

/// An argument of a script call as a value of its own: another reference to a value (a number
/// copied inline), anything else converted.
inline Value ScriptArgument(const Value& value) {
    return Value_CopyRecord(*value.raw());
}
template <typename T> Value ScriptArgument(const T& argument) {
    return Value(argument);
}

template <> class PackedArguments<0> {
  public:
    int32_t Count() const { return 0; }
    RValue** Pointers() { return nullptr; }
};

/// The arguments of a built-in call. A built-in only reads its arguments (the call path's
/// copying form hands it bitwise copies it must not free), so a value the caller already holds
/// is read where it is, without a reference taken and given back: no count traffic for the
/// texts game code passes on. Numbers, and variables that hold one, are written as numbers,
/// with nothing to release; other variables and texts become values of their own, as do arrays,
/// whose copy-on-write rules go by their reference count.
template <size_t N> class BuiltinArguments {
  public:
    template <typename... Args> explicit BuiltinArguments(const Args&... arguments) {
        PointAtOwnRecords();
        size_t i = 0;
        (Pack(i++, arguments), ...);
    }
    /// The arguments of a direct path (DirectPath), which reads them and copies what it keeps:
    /// the caller's values other than arrays are read where they are, not even copied bitwise.
    struct InPlace {};
    template <typename... Args>
    [[gnu::always_inline]] explicit BuiltinArguments(InPlace, const Args&... arguments) {
        PointAtOwnRecords();
        size_t i = 0;
        (PackInPlace(i++, arguments), ...);
    }
    /// The values read in place copied as the general call takes them, for it to run after the
    /// direct path declined.
    void CopyInPlace() {
        for (size_t i = 0; i < N; ++i) {
            if (m_pointers[i] != &m_values[i]) {
                m_values[i] = *m_pointers[i];
                m_pointers[i] = &m_values[i];
            }
        }
    }
    [[gnu::always_inline]] ~BuiltinArguments() {
        // Most calls pass numbers and texts read in place: nothing of their own to release.
        if (m_owned == 0) [[likely]]
            return;
        for (size_t i = 0; i < N; ++i) {
            if ((m_owned >> i & 1u) != 0) RValue_Free(&m_values[i]);
        }
    }
    BuiltinArguments(const BuiltinArguments&) = delete;
    BuiltinArguments& operator=(const BuiltinArguments&) = delete;

    int32_t Count() const { return static_cast<int32_t>(N); }
    RValue** Pointers() { return m_pointers; }

  private:
    static_assert(N <= 32, "one ownership bit per argument");

    /// Straight stores, not a loop: a call's few arguments are packed at every call.
    void PointAtOwnRecords() { PointAtOwnRecords(std::make_index_sequence<N>{}); }
    template <size_t... I> void PointAtOwnRecords(std::index_sequence<I...>) {
        ((m_pointers[I] = &m_values[I]), ...);
    }
    void PackInPlace(size_t i, const Value& value) {
        if (value.kind() == KIND_ARRAY) {
            Pack(i, value);
            return;
        }
        // A direct path only reads its arguments.
        m_pointers[i] = const_cast<RValue*>(value.raw());
    }
    template <typename T> [[gnu::always_inline]] void PackInPlace(size_t i, const T& argument) {
        Pack(i, argument);
    }
    void Pack(size_t i, const Value& value) {
        if (value.kind() == KIND_ARRAY) {
            RValue_Copy(&m_values[i], value.raw());
            m_owned |= 1u << i;
            return;
        }
        m_values[i] = *value.raw();
    }
    void Pack(size_t i, int number) { m_values[i] = RValue_MakeReal(number); }
    void Pack(size_t i, double number) { m_values[i] = RValue_MakeReal(number); }
    [[gnu::always_inline]] void Pack(size_t i, const VariableRef& variable) {
        double number;
        if (variable.ReadNumber(&number)) [[likely]] {
            m_values[i] = RValue_MakeReal(number);
            return;
        }
        Own(i, variable.Get());
    }
    template <typename T> void Pack(size_t i, const T& argument) { Own(i, Value(argument)); }
    void Own(size_t i, Value made) {
        m_values[i] = made.Release();
        m_owned |= 1u << i;
    }

    RValue m_values[N];
    RValue* m_pointers[N];
    uint32_t m_owned = 0;
};

template <> class BuiltinArguments<0> {
  public:
    int32_t Count() const { return 0; }
    RValue** Pointers() { return nullptr; }
};

/// The form of a direct path beneath game code's call of a built-in: true when it answered into
/// `result`, false, with nothing done, for the general call to run instead. The arguments may be
/// the caller's own records: a path reads them and copies what it keeps.
using DirectPathFn = bool (*)(const NameIdRecord& reference, RValue* const* args, RValue* result);

/// A direct path that answers nothing of its own (a write), in DirectPathFn's form.
template <bool (*Path)(const NameIdRecord&, RValue* const*)>
bool DirectPath_WithoutResult(const NameIdRecord& reference, RValue* const* args, RValue*) {
    return Path(reference, args);
}

/// The direct path beneath the call of the built-in `Name` and the argument count it serves
/// (game/facade/<family>.h); none for every other built-in.
template <typename Name> struct DirectPath { static constexpr size_t kArguments = SIZE_MAX; };
#define VORNAK_DIRECT_PATH(name, arguments, path)                                                            \
    template <> struct DirectPath<builtin::name##_name> {                                                    \
        static constexpr size_t kArguments = arguments;                                                      \
        static constexpr DirectPathFn kPath = path;                                                          \
    };
VORNAK_DIRECT_PATH(ds_grid_get, 3, GridCells_Get)
VORNAK_DIRECT_PATH(ds_grid_set, 4, DirectPath_WithoutResult<GridCells_Set>)
VORNAK_DIRECT_PATH(ds_map_find_value, 2, MapReads_FindValue)
VORNAK_DIRECT_PATH(ds_exists, 2, ListReads_Exists)
VORNAK_DIRECT_PATH(ds_list_size, 1, ListReads_Size)
VORNAK_DIRECT_PATH(ds_list_find_value, 2, ListReads_FindValue)
VORNAK_DIRECT_PATH(ds_priority_add, 3, DirectPath_WithoutResult<PriorityQueues_Add>)
VORNAK_DIRECT_PATH(ds_priority_delete_min, 1, PriorityQueues_DeleteMin)
VORNAK_DIRECT_PATH(is_undefined, 1, KindTest_IsUndefined)
VORNAK_DIRECT_PATH(irandom, 1, DirectReads_RegisteredForm<1>)
VORNAK_DIRECT_PATH(irandom_range, 2, DirectReads_RegisteredForm<2>)
VORNAK_DIRECT_PATH(point_direction, 4, DirectReads_FloatsOf4)
VORNAK_DIRECT_PATH(point_distance, 4, DirectReads_FloatsOf4)
VORNAK_DIRECT_PATH(random_range, 2, DirectReads_RegisteredForm<2>)
VORNAK_DIRECT_PATH(sprite_get_number, 1, DirectReads_RegisteredForm<1>)
#undef VORNAK_DIRECT_PATH

class GameCode {
  public:
    /// Pushes the stack-trace frame `name` ("wzl_Script_..." or "wzl_Object_...") for the
    /// function's scope; `argc` and `args` are a script's arguments (none for events).
    GameCode(const char* name, CInstance* self, CInstance* other, int32_t argc = 0,
             RValue** args = nullptr) noexcept
        : m_frame(name), m_self(self), m_other(other), m_argc(argc), m_args(args) {
        HoldNumbers();
    }

    /// Records the source line of the statement about to run (the error report prints it).
    void Line(int32_t line) noexcept { m_frame.Line(line); }

    const StackTraceFrame& Frame() const noexcept { return m_frame.Frame(); }
    CInstance* SelfInstance() const { return m_self; }
    CInstance* OtherInstance() const { return m_other; }

    /// argument[i] of a script. Reading one the caller did not pass is the runtime error
    /// "referencing argument index out of range %d" (in soft-error mode: undefined).
    [[gnu::always_inline]] Value Argument(int32_t i) const {
        if (i >= 0 && i < m_argc) [[likely]]
            return Value_CopyRecord(*m_args[i]);
        return MissingArgument(i);
    }
    int32_t ArgumentCount() const { return m_argc; }

    /// The variable var::<name> of self, of other, of global, or of a target: one of the game's own by its
    /// slot number, or a built-in variable by its reference (the id the load resolved).
    VariableRef Self(int32_t slot, int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetSelf, slot, arrayIndex);
    }
    VariableRef Self(const NameIdRecord& builtin, int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetSelf, builtin, arrayIndex);
    }
    template <BuiltinInPlace InPlace>
    VariableRef Self(const var::BuiltinReference<InPlace>& builtin,
                     int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetSelf, builtin, arrayIndex);
    }
    VariableRef Other(int32_t slot, int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetOther, slot, arrayIndex);
    }
    VariableRef Other(const NameIdRecord& builtin, int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetOther, builtin, arrayIndex);
    }
    template <BuiltinInPlace InPlace>
    VariableRef Other(const var::BuiltinReference<InPlace>& builtin,
                      int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetOther, builtin, arrayIndex);
    }
    VariableRef Global(int32_t slot, int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetGlobal, slot, arrayIndex);
    }
    VariableRef Global(const NameIdRecord& builtin, int32_t arrayIndex = kNoArrayIndex) const {
        return On(kTargetGlobal, builtin, arrayIndex);
    }
    VariableRef On(int32_t target, int32_t slot, int32_t arrayIndex = kNoArrayIndex) const {
        return VariableRef(m_self, m_other, HolderOf(target), target, kGameVariableIdBase + slot, arrayIndex);
    }
    VariableRef On(int32_t target, const NameIdRecord& builtin, int32_t arrayIndex = kNoArrayIndex) const {
        return VariableRef(m_self, m_other, HolderOf(target), target, builtin.id, arrayIndex);
    }
    /// A built-in variable by its typed reference: an access is compiled for the field its type
    /// names, and only checks that the registry reaches the resolved id so (Game_InPlaceFound).
    template <BuiltinInPlace InPlace>
    VariableRef On(int32_t target, const var::BuiltinReference<InPlace>& builtin,
                   int32_t arrayIndex = kNoArrayIndex) const {
        return VariableRef(m_self, m_other, HolderOf(target), target, builtin.id, arrayIndex, InPlace);
    }

    /// Calls the built-in of `reference` (builtin::<name>) with self and other, on the packed
    /// arguments themselves. A name the engine lacks, or a count of arguments other than the
    /// built-in declares, is a runtime error naming it. A call of numbers alone is packed inline,
    /// from where the caller computed them: the draws of a pool's rows pass nine.
    template <typename... Args>
    [[gnu::always_inline]] Value Call(const NameIdRecord& reference, const Args&... arguments) const {
        if constexpr (sizeof...(Args) > 0 && (NumberArgument<Args> && ...)) {
            return CallWithNumbers(reference, static_cast<double>(arguments)...);
        } else {
            return CallPacking(reference, arguments...);
        }
    }
    /// Whether the built-in of `reference` runs no game code: registered so, and not replaced
    /// since (a replacement may run anything).
    static bool RunsNoCode(const NameIdRecord& reference) { return Function_RunsNoCode(reference.id); }
    /// A built-in with a direct path beneath the call (DirectPath) reads as any call and is
    /// answered there when it can; the general call otherwise, and with another count.
    template <typename Name, typename... Args>
    [[gnu::always_inline]] Value Call(const builtin::Reference<Name>& reference,
                                      const Args&... arguments) const {
        if constexpr (DirectPath<Name>::kArguments == sizeof...(Args)) {
            return CallDirect<Name>(reference, arguments...);
        } else {
            return Call(static_cast<const NameIdRecord&>(reference), arguments...);
        }
    }
    /// array_length_1d measures the caller's own value directly when it can
    /// (game/facade/array_reads.h), without packing it; a variable is read by the general call.
    template <typename Array>
    Value Call(const builtin::Reference<builtin::array_length_1d_name>& reference, const Array& array) const {
        if constexpr (std::is_same_v<Array, Value>) {
            Value result;
            if (ArrayReads_Length(reference, array.raw(), result.raw())) return result;
        }
        return Call(static_cast<const NameIdRecord&>(reference), array);
    }

    /// ds_exists(map, ds_type_map), then ds_map_find_value(map, key) for a map that exists: the
    /// read of a map that may be gone, undefined for no map or no key. Both are answered beneath
    /// the calls when they can (MapReads_FindIfExists).
    Value FindInMapIfExists(const Value& map, const Value& key) const {
        Value result;
        BuiltinArguments<2> packed{typename BuiltinArguments<2>::InPlace{}, map, key};
        if (MapReads_FindIfExists(packed.Pointers(), result.raw())) return result;
        if (Call(builtin::ds_exists, map, kDsTypeMap)) result = Call(builtin::ds_map_find_value, map, key);
        return result;
    }

    /// instance_exists reads as any call and walks the target's instances directly when it can
    /// (game/facade/instance_test.h); the general call otherwise.
    template <typename Target>
    Value Call(const builtin::Reference<builtin::instance_exists_name>& reference,
               const Target& target) const {
        Value result;
        BuiltinArguments<1> packed{target};
        if (!InstanceTest_Exists(reference, m_self, m_other, packed.Pointers(), result.raw()))
            CallPacked(reference, packed.Count(), packed.Pointers(), result);
        return result;
    }

    /// As Call, without the count check, for the few built-ins whose registered count is not
    /// what compiled code passes (angle_difference is registered with one argument and reads
    /// two).
    template <typename... Args>
    Value CallUncounted(const NameIdRecord& reference, const Args&... arguments) const {
        Value result;
        BuiltinArguments<sizeof...(Args)> packed{arguments...};
        Function_CallByIndexNamed(m_self, m_other, *result.raw(), packed.Count(), reference.id,
                                  packed.Pointers(), reference.name);
        return result;
    }

    /// Calls a compiled script directly with self and other; it starts from the number 0 and
    /// sees the arguments as argument0... and argument_count too.
    /// scr_ds_map_get, the read of every map with a fallback, is answered beneath the call when
    /// it can (MapReads_GetOrDefault).
    template <typename... Args> Value Script(ScriptFn script, const Args&... arguments) const {
        Value result(0.0);
        PackedArguments<sizeof...(Args)> packed{ScriptArgument(arguments)...};
        if constexpr (sizeof...(Args) == 3) {
            if (script == scr_ds_map_get && MapReads_GetOrDefault(packed.Pointers(), result.raw()))
                return result;
        }
        const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
        script(m_self, m_other, *result.raw(), packed.Count(), packed.Pointers());
        return result;
    }

    /// A script's return: `value` becomes the result.
    [[gnu::always_inline]] RValue& Return(RValue& result, Value value) const {
        RValue_Free(&result);
        result = value.Release();
        return result;
    }

    /// with (target) { body }: runs `body` once for each instance the target names (-1 self,
    /// -2 other, -3 all, an object index, an instance id), with Self() the visited instance and
    /// Other() the instance that ran the with; self and other are restored afterwards.
    template <typename Body> void With(int32_t target, Body&& body) {
        struct Restore {
            GameCode& code;
            WithIterator iterator;
            ~Restore() {
                With_End(&iterator, &code.m_self, &code.m_other);
                code.HoldNumbers();
            }
        } walk{*this, {}};
        const bool any = With_Begin(&walk.iterator, &m_self, &m_other, target) > 0;
        HoldNumbers();
        if (!any) return;
        for (;;) {
            body();
            if (!With_Next(&walk.iterator, &m_self)) return;
            HoldNumbers();
        }
    }

    /// A runtime error from game code; returns only in soft-error mode.
    template <typename... Args> void Error(const char* format, const Args&... arguments) const {
        Code_RuntimeError(format, arguments...);
    }

  private:
    /// Resolves the holders of self's and other's numbers (Game_NumberHolder) for the accesses
    /// that follow, whenever self or other change.
    void HoldNumbers() noexcept {
        m_selfNumbers = Game_NumberHolder(m_self);
        m_otherNumbers = Game_NumberHolder(m_other);
    }
    CInstance* HolderOf(int32_t target) const {
        return target == kTargetSelf ? m_selfNumbers : target == kTargetOther ? m_otherNumbers : nullptr;
    }
    /// Argument's error, out of line, so that the read itself inlines: every script reads its
    /// arguments.
    [[gnu::noinline]] static Value MissingArgument(int32_t i) {
        Code_RuntimeError("referencing argument index out of range %d", i);
        return Value();
    }
    /// A number as Call packs it: ints and doubles, as the number values they make.
    template <typename T>
    static constexpr bool NumberArgument = std::is_same_v<T, int> || std::is_same_v<T, double>;
    template <typename... Args>
    Value CallPacking(const NameIdRecord& reference, const Args&... arguments) const {
        Value result;
        BuiltinArguments<sizeof...(Args)> packed{arguments...};
        CallPacked(reference, packed.Count(), packed.Pointers(), result);
        return result;
    }
    /// Call of numbers alone: records with nothing to release, side by side.
    template <typename... Numbers>
    [[gnu::always_inline]] Value CallWithNumbers(const NameIdRecord& reference, Numbers... numbers) const {
        return CallWithNumbers(reference, std::index_sequence_for<Numbers...>{}, numbers...);
    }
    /// Straight stores, not a loop, as BuiltinArguments packs.
    template <size_t... I, typename... Numbers>
    [[gnu::always_inline]] Value CallWithNumbers(const NameIdRecord& reference, std::index_sequence<I...>,
                                                 Numbers... numbers) const {
        Value result;
        RValue values[]{RValue_MakeReal(numbers)...};
        RValue* pointers[]{&values[I]...};
        CallPacked(reference, static_cast<int32_t>(sizeof...(Numbers)), pointers, result);
        return result;
    }
    /// Call through the direct path of `Name`: one result, made where the caller receives it.
    /// Inline, as Call above it: the packing is a few stores, cheaper than a call around it.
    template <typename Name, typename... Args>
    [[gnu::always_inline]] Value CallDirect(const NameIdRecord& reference, const Args&... arguments) const {
        Value result;
        BuiltinArguments<sizeof...(Args)> packed{typename BuiltinArguments<sizeof...(Args)>::InPlace{},
                                                 arguments...};
        if (!DirectPath<Name>::kPath(reference, packed.Pointers(), result.raw())) [[unlikely]]
            CallAfterDirectPath(reference, packed, result);
        return result;
    }
    /// The general call where a direct path declined, out of line: it is rare, and beside the
    /// direct path it would keep the call's packing from being inlined.
    template <size_t N>
    [[gnu::noinline]] void CallAfterDirectPath(const NameIdRecord& reference, BuiltinArguments<N>& packed,
                                               Value& result) const {
        packed.CopyInPlace();
        CallPacked(reference, packed.Count(), packed.Pointers(), result);
    }
    void CallPacked(const NameIdRecord& reference, int32_t count, RValue** args, Value& result) const {
        Function_CallByIndexInPlace(m_self, m_other, *result.raw(), count, reference.id, args,
                                    reference.name);
    }

    StackTraceGuard m_frame;
    CInstance* m_self;
    CInstance* m_other;
    CInstance* m_selfNumbers;
    CInstance* m_otherNumbers;
    int32_t m_argc;
    RValue** m_args;
};

} // namespace vornak::game
