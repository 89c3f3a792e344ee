/*
 * Binds the buffer_* script functions for creating, querying, reading, writing and resizing
 * buffers to the engine's buffer operations. A typical built-in wraps its arguments in
 * BuiltinArgs, sets a fallback result where it has one, looks up the buffer through argument 0 and
 * forwards the call. The fallback has to be set before the lookup, since a null buffer ends the
 * built-in early. Builtins_RegisterBuffers adds this table and those of the other buffer groups to
 * the function table.
 */
#include "engine/io/buffers/buffer_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/io/buffers/buffer_builtin_args.h"
#include "engine/io/buffers/buffer_operations.h"

namespace vornak {
namespace {

VORNAK_BUILTIN(F_BufferCreate) {
    const BuiltinArgs args(argc, argv);
    const auto [size, kind, alignment] = args.Read<int32_t, int32_t, int32_t>();
    result = RValue_MakeReal(BufferOp_Create(size, kind, alignment));
}

// The index goes to BufferOp_Delete without a lookup here.
VORNAK_BUILTIN(F_BufferDelete) {
    const BuiltinArgs args(argc, argv);
    BufferOp_Delete(args.Int32(0));
}

// Uses the quiet lookup, so asking about an index with no buffer gives false and raises no error.
VORNAK_BUILTIN(F_BufferExists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(BufferArg_BufferQuiet(args, 0) != nullptr);
}

VORNAK_BUILTIN(F_BufferGetType) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_BufferQuiet(args, 0);
    // An invalid buffer gives -1 without a runtime error, unlike buffer_get_size and buffer_tell,
    // which report the error and then keep their -1.
    result = RValue_MakeReal(buffer ? buffer->Kind() : -1);
}

VORNAK_BUILTIN(F_BufferGetAlignment) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_BufferQuiet(args, 0);
    result = RValue_MakeReal(buffer ? buffer->Alignment() : -1);
}

VORNAK_BUILTIN(F_BufferGetSize) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) result = RValue_MakeReal(buffer->Size());
}

VORNAK_BUILTIN(F_BufferTell) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) result = RValue_MakeReal(buffer->Position());
}

// Hands out the raw data pointer without raising the buffer's in-use count, so the script's
// pointer does not keep the buffer alive.
VORNAK_BUILTIN(F_BufferGetAddress) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        result = RValue_MakeEmpty(KIND_PTR);
        result.ptr = buffer->Data();
    }
}

// Argument 0 is a buffer type here, not a buffer index.
VORNAK_BUILTIN(F_BufferSizeof) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Buffer_SizeOfType(args.Int32(0)));
}

VORNAK_BUILTIN(F_BufferWrite) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    // The type is read before the value because it decides how BufferArg_Value converts argument
    // 2.
    const int32_t type = args.Int32(1);
    result = RValue_MakeReal(buffer->Write(type, BufferArg_Value(args, 2, type)));
}

VORNAK_BUILTIN(F_BufferRead) {
    const BuiltinArgs args(argc, argv);
    // The 0 remains only for an illegal buffer; otherwise the value filled by BufferOp_Read
    // replaces it.
    result = RValue_MakeReal(0);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    BufferValue value;
    BufferOp_Read(*buffer, args.Int32(1), value);
    BufferArg_SetResult(result, value);
}

VORNAK_BUILTIN(F_BufferPeek) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    // A null text is never peeked, so it marks an offset out of range (the result stays undefined).
    BufferValue value = BufferValue::NullText();
    // The 1 is the first argument to read, so offset is argument 1 and type argument 2. Poke, seek
    // and fill use the same form.
    const auto [offset, type] = args.Read<int32_t, int32_t>(1);
    // Peek's return value is not used; whether `value` still holds the null text tells if anything
    // was read. A peeked empty text must therefore have non-null data to count as a result.
    buffer->Peek(offset, type, value);
    if (value.kind != BufferValueKind::Text || value.text.data() != nullptr)
        BufferArg_SetResult(result, value);
}

VORNAK_BUILTIN(F_BufferPoke) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    const auto [offset, type] = args.Read<int32_t, int32_t>(1);
    // The value is argument 3, after offset and type, whereas buffer_write has no offset and takes
    // it from argument 2.
    buffer->Poke(offset, type, BufferArg_Value(args, 3, type));
}

VORNAK_BUILTIN(F_BufferSeek) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [base, offset] = args.Read<int32_t, int32_t>(1);
        result = RValue_MakeReal(buffer->Seek(base, offset));
    }
}

VORNAK_BUILTIN(F_BufferFill) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = BufferArg_Buffer(args, 0);
    if (buffer == nullptr) return;
    const auto [offset, type] = args.Read<int32_t, int32_t>(1);
    const BufferValue value = BufferArg_Value(args, 3, type);
    // The script order is offset, type, value, size, while Fill takes the size second, so the
    // arguments change places here.
    buffer->Fill(offset, args.Int32(4), type, value, -1, true);
}

VORNAK_BUILTIN(F_BufferResize) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Resize(args.Int32(1));
}

// Each row gives the script name, the function and its argument count. The count has to cover the
// highest index the function reads: buffer_fill reads argument 4 and so needs 5.
constexpr BuiltinEntry kBufferValueBuiltins[] = {
    {"buffer_create", F_BufferCreate, 3},
    {"buffer_delete", F_BufferDelete, 1},
    {"buffer_exists", F_BufferExists, 1},
    {"buffer_get_type", F_BufferGetType, 1},
    {"buffer_get_alignment", F_BufferGetAlignment, 1},
    {"buffer_get_size", F_BufferGetSize, 1},
    {"buffer_tell", F_BufferTell, 1},
    {"buffer_get_address", F_BufferGetAddress, 1},
    {"buffer_sizeof", F_BufferSizeof, 1},
    {"buffer_write", F_BufferWrite, 3},
    {"buffer_read", F_BufferRead, 2},
    {"buffer_peek", F_BufferPeek, 3},
    {"buffer_poke", F_BufferPoke, 4},
    {"buffer_seek", F_BufferSeek, 3},
    {"buffer_fill", F_BufferFill, 5},
    {"buffer_resize", F_BufferResize, 2},
};

} // namespace

namespace detail {

void Builtins_RegisterBufferValues() {
    Builtins_AddAll(kBufferValueBuiltins);
}

} // namespace detail

// A new group of buffer built-ins needs its own call here to reach the function table.
void Builtins_RegisterBuffers() {
    detail::Builtins_RegisterBufferValues();
    detail::Builtins_RegisterBufferRanges();
    detail::Builtins_RegisterBufferGraphics();
    detail::Builtins_RegisterBufferAsync();
}

} // namespace vornak
