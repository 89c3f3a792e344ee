/*
 * Exposes the asynchronous buffer saves, loads and groups to scripts. Each built-in unpacks its
 * arguments and forwards them to the matching BufferAsync function, which owns the pending state
 * and the error reports. Scripts bracket grouped requests with the begin and end calls and get the
 * group's request id from the end call.
 */
#include "engine/io/buffers/buffer_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/io/buffers/buffer_async.h"
#include "engine/io/buffers/buffer_builtin_args.h"

namespace vornak {
namespace {

VORNAK_BUILTIN(F_BufferSaveAsync) {
    const BuiltinArgs args(argc, argv);
    const auto [buffer, name, offset, size] = args.Read<int32_t, const char*, int32_t, int32_t>();
    // The name only has to last for this call, as the request keeps its own copy. While a group is
    // open the result is -1 even when the save was queued.
    result = RValue_MakeReal(BufferAsync_Save(buffer, name, offset, size));
}

VORNAK_BUILTIN(F_BufferLoadAsync) {
    const BuiltinArgs args(argc, argv);
    const auto [buffer, name, offset, size] = args.Read<int32_t, const char*, int32_t, int32_t>();
    // The buffer's contents are not loaded yet when this returns; they change once the queue
    // processes the request.
    result = RValue_MakeReal(BufferAsync_Load(buffer, name, offset, size));
}

// Sets no result, so a refused group name shows only as the runtime error.
VORNAK_BUILTIN(F_BufferAsyncGroupBegin) {
    const BuiltinArgs args(argc, argv);
    BufferAsync_GroupBegin(args.String(0));
}

VORNAK_BUILTIN(F_BufferAsyncGroupEnd) {
    result = RValue_MakeReal(BufferAsync_GroupEnd());
}

/// The options are texts, bools or integers; a string argument is passed as text, anything
/// else as its number.
VORNAK_BUILTIN(F_BufferAsyncGroupOption) {
    const BuiltinArgs args(argc, argv);
    // The kind matters later: "temprloc" acts only on a text, so a number given for it is ignored.
    const BufferValue value = args.Kind(1) == KIND_STRING ? BufferValue::FromText(args.String(1))
                                                          : BufferValue::FromReal(args.Real(1));
    result = RValue_MakeReal(BufferAsync_GroupOption(args.String(0), value));
}

// The end call reads no arguments and is listed with 0.
constexpr BuiltinEntry kBufferAsyncBuiltins[] = {
    {"buffer_save_async", F_BufferSaveAsync, 4},
    {"buffer_load_async", F_BufferLoadAsync, 4},
    {"buffer_async_group_begin", F_BufferAsyncGroupBegin, 1},
    {"buffer_async_group_end", F_BufferAsyncGroupEnd, 0},
    {"buffer_async_group_option", F_BufferAsyncGroupOption, 2},
};

} // namespace

namespace detail {

// Reached through Builtins_RegisterBuffers, which calls it last.
void Builtins_RegisterBufferAsync() {
    Builtins_AddAll(kBufferAsyncBuiltins);
}

} // namespace detail
} // namespace vornak
