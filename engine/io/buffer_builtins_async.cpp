/*
 * Binds the asynchronous buffer calls of scripts to the BufferAsync functions. Each handler
 * unpacks its arguments by position and forwards them, and all but the group begin hand the
 * returned number back as a real. No state is kept here: whatever a group gathers between its
 * begin and its end lives behind those functions. The handlers are reached through the function
 * table once the registration at the end has run.
 */
#include "engine/io/buffer_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/function_table.h"
#include "engine/io/buffer_async.h"
#include "engine/io/buffer_builtin_args.h"

namespace vornak {
namespace {

void F_BufferSaveAsync(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BufferAsync_Save(Arg_GetInt32(args, 0), Arg_GetString(args, 1),
                                              Arg_GetInt32(args, 2), Arg_GetInt32(args, 3)));
}

void F_BufferLoadAsync(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BufferAsync_Load(Arg_GetInt32(args, 0), Arg_GetString(args, 1),
                                              Arg_GetInt32(args, 2), Arg_GetInt32(args, 3)));
}

// Leaves the result as the caller set it, since there is no number to report.
void F_BufferAsyncGroupBegin(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    BufferAsync_GroupBegin(Arg_GetString(args, 0));
}

void F_BufferAsyncGroupEnd(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    result = RValue_MakeReal(BufferAsync_GroupEnd());
}

/// The options are texts, bools or integers; a string argument is passed as text, anything
/// else as its number.
void F_BufferAsyncGroupOption(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // The kind is tested first so that a text holding digits stays a text: "1" is passed as text,
    // 1 as the real 1.0.
    const BufferValue value = RValue_Kind(&args[1]) == KIND_STRING
                                  ? BufferValue::FromText(Arg_GetString(args, 1))
                                  : BufferValue::FromReal(Arg_GetReal(args, 1));
    result = RValue_MakeReal(BufferAsync_GroupOption(Arg_GetString(args, 0), value));
}

} // namespace

namespace detail {

// Each count is one more than the highest argument index its handler reads, so change the two
// together.
void Builtins_RegisterBufferAsync() {
    Function_Add("buffer_save_async", &F_BufferSaveAsync, 4, true);
    Function_Add("buffer_load_async", &F_BufferLoadAsync, 4, true);
    Function_Add("buffer_async_group_begin", &F_BufferAsyncGroupBegin, 1, true);
    Function_Add("buffer_async_group_end", &F_BufferAsyncGroupEnd, 0, true);
    Function_Add("buffer_async_group_option", &F_BufferAsyncGroupOption, 2, true);
}

} // namespace detail
} // namespace vornak
