#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/builtins/builtin.h"
#include "engine/core/values/rvalue.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_handle_table.h"

/// The rules every data-structure built-in shares: the handle check and its message, the
/// legacy flag of the read built-ins, and the ways a container's value becomes the result.
namespace vornak {

inline constexpr const char* kDsBadIndexMessage = "Data structure with index does not exist.";

/// The non-fatal runtime error of a bad handle.
void Ds_ReportBadIndex();

/// The container named by argument `position` (read as a 32-bit integer), or null after
/// reporting the bad handle. Inline: every data-structure built-in starts with it.
template <typename T>
[[gnu::always_inline]] inline T* Ds_ArgContainer(DsHandleTable<T>& table, BuiltinArgs args,
                                                 std::int32_t position) {
    T* container = table.Get(args.Int32(position));
    if (container == nullptr) {
        Ds_ReportBadIndex();
    }
    return container;
}

/// The destroy of the list and map built-ins: an index outside the table is a bad handle, an
/// already empty slot inside it is nothing to do.
template <typename T> void Ds_DestroyLenient(DsHandleTable<T>& table, std::int32_t index) {
    if (index < 0 || index >= table.Count()) {
        Ds_ReportBadIndex();
        return;
    }
    table.Detach(index).reset();
}

/// The legacy flag of a read built-in: only with exactly three arguments, and then when the
/// third, as a 32-bit integer, is above 0.
bool Ds_ArgLegacyFlag(std::int32_t argc, BuiltinArgs args);

inline void Ds_SetReal(RValue& result, double number) {
    result = RValue_MakeReal(number);
}

/// `result` (free) becomes a copy of `value` as stored; nothing when `value` is null.
inline void Ds_SetCopy(RValue& result, const RValue* value) {
    if (value != nullptr) {
        Ds_CopyValue(&result, value);
    }
}
/// `result` (free) becomes a copy of `value` with the nesting marks (the kind word's top byte)
/// cleared; nothing when `value` is null. Inline: every find built-in answers through it.
inline void Ds_SetCopyUnmarked(RValue& result, const RValue* value) {
    if (value == nullptr) return;
    // An unmarked number, the commonest value, is stored whole in one go: a caller that reads
    // the record back at once then takes it straight from that store, which a store of the
    // kind word on top would make it wait for.
    if (value->kind == KIND_NUMBER) {
        result = *value;
        return;
    }
    Ds_CopyValue(&result, value);
    result.kind &= kKindMask;
}
/// `result` becomes a new string holding the container's text form.
void Ds_SetText(RValue& result, const std::unique_ptr<char[]>& text);

/// The built-ins that read or copy a whole container the same way for every kind; `Table` is
/// the kind's table accessor.
template <typename T, DsHandleTable<T>& (*Table)()> struct DsWholeBuiltins {
    static T* Arg(BuiltinArgs args) { return Ds_ArgContainer(Table(), args, 0); }

    /// Destroy that reports an empty slot (stacks, queues, priority queues, grids).
    static VORNAK_BUILTIN(Destroy) {
        const BuiltinArgs args(argc, argv);
        if (Arg(args) != nullptr) {
            Table().Destroy(args.Int32(0));
        }
    }
    static VORNAK_BUILTIN(Clear) {
        const BuiltinArgs args(argc, argv);
        if (T* container = Arg(args)) {
            container->Clear();
        }
    }
    /// The destination's check comes before the source's.
    static VORNAK_BUILTIN(Copy) {
        const BuiltinArgs args(argc, argv);
        T* container = Arg(args);
        if (container == nullptr) {
            return;
        }
        if (const T* source = Ds_ArgContainer(Table(), args, 1)) {
            container->CopyFrom(source);
        }
    }
    static VORNAK_BUILTIN(Size) {
        const BuiltinArgs args(argc, argv);
        if (const T* container = Arg(args)) {
            Ds_SetReal(result, container->Size());
        }
    }
    static VORNAK_BUILTIN(Empty) {
        const BuiltinArgs args(argc, argv);
        if (const T* container = Arg(args)) {
            Ds_SetReal(result, container->Empty() ? 1.0 : 0.0);
        }
    }
    static VORNAK_BUILTIN(Write) {
        const BuiltinArgs args(argc, argv);
        if (const T* container = Arg(args)) {
            Ds_SetText(result, container->WriteText());
        }
    }
    static VORNAK_BUILTIN(Read) {
        const BuiltinArgs args(argc, argv);
        if (T* container = Arg(args)) {
            const char* text = args.String(1);
            container->ReadText(text, Ds_ArgLegacyFlag(argc, args));
        }
    }
};

} // namespace vornak
