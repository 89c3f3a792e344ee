/*
 * Connects the buffer functions that scripts call to the buffer class and its operations. Each
 * handler finds the buffer from its first argument, converts the remaining ones and stores the
 * outcome as a script value. Where a lookup can fail, the fallback result is usually set first and
 * replaced only when a buffer was found. Registration binds script names to handlers and must run
 * before scripts can use them.
 */
#include "engine/io/buffer_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/function_table.h"
#include "engine/io/buffer_builtin_args.h"
#include "engine/io/buffer_operations.h"

namespace vornak {
namespace {

void F_BufferCreate(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result =
        RValue_MakeReal(BufferOp_Create(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_BufferDelete(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    BufferOp_Delete(Arg_GetInt32(args, 0));
}

void F_BufferExists(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // The quiet lookup is used because a missing buffer is an ordinary answer here; the type and
    // alignment queries use it as well and answer -1.
    result = RValue_MakeBool(BufferArg_BufferQuiet(args, 0) != nullptr);
}

void F_BufferGetType(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IBuffer* buffer = BufferArg_BufferQuiet(args, 0);
    result = RValue_MakeReal(buffer ? buffer->Kind() : -1);
}

void F_BufferGetAlignment(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IBuffer* buffer = BufferArg_BufferQuiet(args, 0);
    result = RValue_MakeReal(buffer ? buffer->Alignment() : -1);
}

void F_BufferGetSize(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // Set before the lookup, so -1 remains when there is no buffer.
    result = RValue_MakeReal(-1);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) result = RValue_MakeReal(buffer->Size());
}

void F_BufferTell(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(-1);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) result = RValue_MakeReal(buffer->Position());
}

void F_BufferGetAddress(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        result = RValue_MakeEmpty(KIND_PTR);
        // The pointer refers to the buffer's present bytes. Resizing the buffer, or a write that
        // makes it grow, moves them, and a pointer fetched earlier must then be fetched again.
        result.ptr = buffer->Data();
    }
}

void F_BufferSizeof(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // Needs no buffer: the argument is a value type, not a handle.
    result = RValue_MakeReal(Buffer_SizeOfType(Arg_GetInt32(args, 0)));
}

void F_BufferWrite(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(-1);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    // The type is read before the value, because it decides how the script value is converted.
    // Poke and fill do the same.
    const int32_t type = Arg_GetInt32(args, 1);
    // The code from Write is handed to the script unchanged, so 0 means success and a script can
    // test for a negative number.
    result = RValue_MakeReal(buffer->Write(type, BufferArg_Value(args, 2, type)));
}

void F_BufferRead(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    // The fallback here is 0, not the -1 used by the size, position, write and seek functions.
    result = RValue_MakeReal(0);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    BufferValue value;
    BufferOp_Read(*buffer, Arg_GetInt32(args, 1), value);
    BufferArg_SetResult(result, value);
}

void F_BufferPeek(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    // A null text is never peeked, so it marks an offset out of range (the result stays undefined).
    BufferValue value = BufferValue::NullText();
    // Arguments 1 and 2 are the offset and the type. Peek leaves the value alone when it refuses
    // either, so the null text set above survives and the test below skips the result.
    buffer->Peek(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), value);
    if (value.kind != BufferValueKind::Text || value.text.data() != nullptr)
        BufferArg_SetResult(result, value);
}

void F_BufferPoke(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t type = Arg_GetInt32(args, 2);
    // Poke takes the offset before the type, as the script does. Nothing is returned, so a refused
    // offset or type goes unreported to the script.
    buffer->Poke(Arg_GetInt32(args, 1), type, BufferArg_Value(args, 3, type));
}

void F_BufferSeek(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(-1);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        result = RValue_MakeReal(buffer->Seek(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_BufferFill(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t type = Arg_GetInt32(args, 2);
    // The order changes on the way: script arguments 1, 2, 3, 4 are passed to Fill as 1, 4, 2, 3.
    buffer->Fill(Arg_GetInt32(args, 1), Arg_GetInt32(args, 4), type, BufferArg_Value(args, 3, type), -1,
                 true);
}

void F_BufferResize(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    // A negative size leaves the buffer as it is, and shrinking to or below the position sends the
    // position back to 0.
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Resize(Arg_GetInt32(args, 1));
}

} // namespace

namespace detail {

// The number in each line is the argument count and must cover the highest index its handler
// reads: F_BufferFill reads args up to index 4, so it is registered with 5. The handlers do not
// check the count they are given.
void Builtins_RegisterBufferValues() {
    Function_Add("buffer_create", &F_BufferCreate, 3, true);
    Function_Add("buffer_delete", &F_BufferDelete, 1, true);
    Function_Add("buffer_exists", &F_BufferExists, 1, true);
    Function_Add("buffer_get_type", &F_BufferGetType, 1, true);
    Function_Add("buffer_get_alignment", &F_BufferGetAlignment, 1, true);
    Function_Add("buffer_get_size", &F_BufferGetSize, 1, true);
    Function_Add("buffer_tell", &F_BufferTell, 1, true);
    Function_Add("buffer_get_address", &F_BufferGetAddress, 1, true);
    Function_Add("buffer_sizeof", &F_BufferSizeof, 1, true);
    Function_Add("buffer_write", &F_BufferWrite, 3, true);
    Function_Add("buffer_read", &F_BufferRead, 2, true);
    Function_Add("buffer_peek", &F_BufferPeek, 3, true);
    Function_Add("buffer_poke", &F_BufferPoke, 4, true);
    Function_Add("buffer_seek", &F_BufferSeek, 3, true);
    Function_Add("buffer_fill", &F_BufferFill, 5, true);
    Function_Add("buffer_resize", &F_BufferResize, 2, true);
}

} // namespace detail

// The single entry point for all buffer functions; it calls the four groups in turn, and the first
// of them is the one defined above.
void Builtins_RegisterBuffers() {
    detail::Builtins_RegisterBufferValues();
    detail::Builtins_RegisterBufferRanges();
    detail::Builtins_RegisterBufferGraphics();
    detail::Builtins_RegisterBufferAsync();
}

} // namespace vornak
