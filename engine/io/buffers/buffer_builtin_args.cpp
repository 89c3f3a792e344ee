/*
 * Translates between script arguments and the buffer code for the buffer built-ins. On the way in,
 * a lookup turns an index argument into an IBuffer and BufferArg_Value turns a script value into a
 * BufferValue chosen by the buffer type; on the way out, BufferArg_SetResult turns a BufferValue
 * into the built-in's result. The functions keep no state of their own.
 */
#include "engine/io/buffers/buffer_builtin_args.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/strings/shared_string.h"
#include "engine/io/buffers/buffer_table.h"

#include <cstring>

namespace vornak {

// Callers must test for null and return, because the error call does not replace the return here.
IBuffer* BufferArg_Buffer(BuiltinArgs args, int32_t index) {
    const int32_t bufferIndex = args.Int32(index);
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) Code_RuntimeError("Illegal Buffer Index %d", bufferIndex);
    return buffer;
}

IBuffer* BufferArg_BufferQuiet(BuiltinArgs args, int32_t index) {
    // The kind is tested before the conversion, so Int32 is not called on an argument of another
    // kind.
    switch (args.Kind(index)) {
    case KIND_NUMBER:
    case KIND_STRING:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
        return Buffer_Get(args.Int32(index));
    default:
        return nullptr;
    }
}

BufferValue BufferArg_Value(BuiltinArgs args, int32_t index, int32_t type) {
    switch (type) {
    case buffer_string:
    case buffer_text:
        return BufferValue::FromText(args.String(index));
    case buffer_u64:
        return BufferValue::FromInt64(args.Int64(index));
    case buffer_u32:
        // Carried as int64 because the upper half of the uint32 range does not fit an int32:
        // 4294967295 would not survive.
        return BufferValue::FromInt64(args.UInt32(index));
    case buffer_u8:
    case buffer_s8:
    case buffer_u16:
    case buffer_s16:
    case buffer_s32:
        // No range check happens here: 300 written as buffer_u8 leaves this function as 300.
        return BufferValue::FromInt32(args.Int32(index));
    case buffer_bool:
        return BufferValue::FromInt32(args.Bool(index) ? 1 : 0);
    case buffer_f16:
    case buffer_f32:
    case buffer_f64:
        return BufferValue::FromReal(args.Real(index));
    default:
        return BufferValue::FromReal(0.0); // an unknown type writes nothing
    }
}

void BufferArg_SetResult(RValue& result, const BufferValue& value) {
    switch (value.kind) {
    case BufferValueKind::Real:
        result = RValue_MakeReal(value.real);
        break;
    case BufferValueKind::Int32:
        result = RValue_MakeInt32(static_cast<int32_t>(value.integer));
        break;
    case BufferValueKind::Int64:
        result = RValue_MakeInt64(value.integer);
        break;
    case BufferValueKind::Text:
        // A null text becomes an empty string. The length is passed along because a view need not
        // end in a zero byte.
        RValue_TakeString(&result, SharedString_CreateFromBytes(value.text.data() ? value.text.data() : "",
                                                                static_cast<int32_t>(value.text.size())));
        break;
    }
}

void BufferArg_Fatal(const char* message) {
    Error_ShowFatal(message, true);
    // Ends the process even if the report returns, which the [[noreturn]] in the declaration
    // relies on.
    Process_Exit(1);
}

} // namespace vornak
