#include "engine/core/builtins/call_path.h"

#include <algorithm>
#include <memory>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/profile_switch.h"

namespace vornak {
namespace {

[[gnu::cold, gnu::noinline]] void ReportUnknownBuiltin(int32_t index, const char* name) {
    if (name != nullptr) {
        Code_RuntimeError("Unknown built-in function \"%s\" (id %d): the engine does not provide it", name,
                          index);
    } else {
        Code_RuntimeError("Built-in function id %d is not in the table of %d functions", index,
                          Function_Count());
    }
}

/// Bitwise copies of the `count` arguments, then undefined up to `slots`.
inline void CopyArguments(RValue* copies, int32_t count, int32_t slots, RValue** args) {
    for (int32_t i = 0; i < count; ++i) {
        copies[i] = *args[i];
    }
    for (int32_t i = count; i < slots; ++i) {
        copies[i] = RValue_MakeEmpty(KIND_UNDEFINED);
    }
}

[[gnu::noinline]] void CallWithHeapArguments(const BuiltinFunction& record, RValue& result, CInstance* self,
                                             CInstance* other, int32_t count, int32_t slots, RValue** args) {
    const std::unique_ptr<RValue[]> copies(new RValue[static_cast<size_t>(slots)]);
    CopyArguments(copies.get(), count, slots, args);
    record.function(result, self, other, count, copies.get());
}

/// Runs the built-in of `index` on `argv` as the running built-in, its argument texts released
/// after it.
inline void RunRecord(const BuiltinFunction& record, int32_t index, CInstance* self, CInstance* other,
                      RValue& result, int32_t count, RValue* argv) {
    RValue_Clear(&result);
    const ProfileScope timed(kProfileBuiltin, index);
    const CurrentBuiltinScope running(&record);
    const ArgScratchScope scratch;
    record.function(result, self, other, count, argv);
}

/// Calls the built-in of `index`. It sees `count` arguments; a caller that passes fewer than it
/// declares leaves the missing ones undefined, so no built-in ever reads a slot nobody wrote.
inline RValue& CallRecord(const BuiltinFunction& record, int32_t index, CInstance* self, CInstance* other,
                          RValue& result, int32_t count, RValue** args) {
    RValue_Clear(&result);
    const ProfileScope timed(kProfileBuiltin, index);
    const CurrentBuiltinScope running(&record);
    const ArgScratchScope scratch;
    count = std::max(count, 0);
    const int32_t slots = std::max(count, record.argc);
    if (slots == 0) {
        record.function(result, self, other, 0, nullptr);
    } else if (slots <= kInlineCallArguments) {
        RValue copies[kInlineCallArguments];
        CopyArguments(copies, count, slots, args);
        record.function(result, self, other, count, copies);
    } else {
        CallWithHeapArguments(record, result, self, other, count, slots, args);
    }
    return result;
}

/// The record at `index`; null, with `result` undefined and the unknown index reported, when
/// the table has none.
/// Ids from 500000 up name extension functions.
[[gnu::cold]] bool CallExtension(int32_t index, int32_t count, RValue** args, RValue& result) {
    const ExtensionFunctionCaller caller = Function_ExtensionCaller();
    return caller != nullptr && caller(index - kExtensionFunctionIdBase, count, args, &result);
}

/// The built-in of `index`; null when there is none, after calling the extension function the
/// index names or else reporting the index.
inline const BuiltinFunction* RecordOrReport(int32_t index, const char* name, RValue& result, int32_t count,
                                             RValue** args) {
    const BuiltinFunction* record = Function_Record(index);
    if (record == nullptr && index >= kExtensionFunctionIdBase && CallExtension(index, count, args, result)) {
        return nullptr;
    }
    if (record == nullptr) [[unlikely]] {
        RValue_Clear(&result);
        ReportUnknownBuiltin(index, name);
    }
    return record;
}

[[gnu::cold, gnu::noinline]] void ReportArgumentCount(const BuiltinFunction& record, int32_t count) {
    Code_RuntimeError("%s: Illegal argument count (%d given, %d expected)", record.name, count, record.argc);
}

} // namespace

const BuiltinFunction* detail::g_currentBuiltin = nullptr;

RValue& Function_CallByIndex(CInstance* self, CInstance* other, RValue& result, int32_t count, int32_t index,
                             RValue** args) {
    return Function_CallByIndexNamed(self, other, result, count, index, args, nullptr);
}

RValue& Function_CallByIndexNamed(CInstance* self, CInstance* other, RValue& result, int32_t count,
                                  int32_t index, RValue** args, const char* name) {
    const BuiltinFunction* record = RecordOrReport(index, name, result, count, args);
    return record != nullptr ? CallRecord(*record, index, self, other, result, count, args) : result;
}

namespace {

/// The record to call with exactly `count` arguments; null when there is none or the count is
/// not the declared one (reported, `result` undefined).
inline const BuiltinFunction* CountedRecordOrReport(int32_t index, const char* name, RValue& result,
                                                    int32_t count, RValue** args) {
    const BuiltinFunction* record = RecordOrReport(index, name, result, count, args);
    if (record == nullptr) return nullptr;
    if (record->argc >= 0 && count != record->argc) [[unlikely]] {
        RValue_Clear(&result);
        ReportArgumentCount(*record, count);
        return nullptr;
    }
    return record;
}

} // namespace

RValue& Function_CallByIndexChecked(CInstance* self, CInstance* other, RValue& result, int32_t count,
                                    int32_t index, RValue** args, const char* name) {
    const BuiltinFunction* record = CountedRecordOrReport(index, name, result, count, args);
    return record != nullptr ? CallRecord(*record, index, self, other, result, count, args) : result;
}

RValue& Function_CallByIndexInPlace(CInstance* self, CInstance* other, RValue& result, int32_t count,
                                    int32_t index, RValue** args, const char* name) {
    RValue* argv = count > 0 ? args[0] : nullptr;
    const BuiltinFunction* record = Function_Record(index);
    // Nearly every call: a built-in of the table, called with its count, while nothing profiles.
    // It pays for the running built-in and the scratch mark alone.
    if (record != nullptr && (record->argc < 0 || record->argc == count) && !Profiler_ActiveThisFrame())
        [[likely]] {
        RValue_Clear(&result);
        const CurrentBuiltinScope running(record);
        const ArgScratchScope scratch;
        record->function(result, self, other, count, argv);
        return result;
    }
    record = CountedRecordOrReport(index, name, result, count, args);
    if (record != nullptr) RunRecord(*record, index, self, other, result, count, argv);
    return result;
}

} // namespace vornak
