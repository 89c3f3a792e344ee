/*
 * Implements the script functions that work on a byte range or on whole contents: copying, saving,
 * loading, hashing, Base64 and compression. Each one unpacks its arguments, finds its buffer where
 * it needs one, and hands the work to an IBuffer method or a BufferOp function. Functions that
 * make a new buffer return its index, or -1 on failure. Where no result is assigned, the one
 * preset by the caller stands.
 */
#include "engine/io/buffers/buffer_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/strings/shared_string.h"
#include "engine/io/buffers/buffer_builtin_args.h"
#include "engine/io/buffers/buffer_operations.h"
#include "engine/io/buffers/buffer_table.h"

#include <optional>
#include <string>

namespace vornak {
namespace {

// The length is passed along with the data, so the string is built from a byte count and not from
// a search for a terminator.
void SetTextBytes(RValue& result, const std::string& text) {
    RValue_TakeString(&result, SharedString_CreateFromBytes(text.data(), static_cast<int32_t>(text.size())));
}

// An empty optional leaves the result untouched, so a hash that could not be made gives the script
// the preset value.
void SetTextIfAny(RValue& result, const std::optional<std::string>& text) {
    if (text) SetTextBytes(result, *text);
}

VORNAK_BUILTIN(F_BufferCopy) {
    const BuiltinArgs args(argc, argv);
    // Set before the copy because BufferOp_Copy returns nothing, and the script gets 0 whether
    // bytes were moved or an error was reported.
    result = RValue_MakeReal(0);
    const auto [source, offset, size, destination, destinationOffset] =
        args.Read<int32_t, int32_t, int32_t, int32_t, int32_t>();
    BufferOp_Copy(source, offset, size, destination, destinationOffset);
}

VORNAK_BUILTIN(F_BufferSave) {
    const BuiltinArgs args(argc, argv);
    // Set before the lookup, so an invalid buffer gives 0 too. What Save reports is not passed on.
    result = RValue_MakeReal(0);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Save(args.String(1), 0, -1);
}

VORNAK_BUILTIN(F_BufferSaveExt) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        // Reading starts at argument 1, since argument 0 was the buffer. The types are listed in
        // the order of the script's arguments.
        const auto [name, offset, size] = args.Read<const char*, int32_t, int32_t>(1);
        buffer->Save(name, offset, size);
    }
}

VORNAK_BUILTIN(F_BufferLoad) {
    const BuiltinArgs args(argc, argv);
    // A file that cannot be read gives -1, so scripts have to test the index before using it.
    result = RValue_MakeReal(BufferOp_LoadNew(args.String(0)));
}

VORNAK_BUILTIN(F_BufferLoadExt) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [name, destinationOffset] = args.Read<const char*, int32_t>(1);
        // The same call as buffer_load_partial with the source range fixed at offset 0 and count
        // -1; only the destination offset comes from the script.
        buffer->Load(name, 0, -1, destinationOffset);
    }
}

VORNAK_BUILTIN(F_BufferLoadPartial) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [name, sourceOffset, count, destinationOffset] =
            args.Read<const char*, int32_t, int32_t, int32_t>(1);
        buffer->Load(name, sourceOffset, count, destinationOffset);
    }
}

VORNAK_BUILTIN(F_BufferMd5) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [offset, size] = args.Read<int32_t, int32_t>(1);
        // The hash comes back as an optional, so the result is set only when there is one.
        SetTextIfAny(result, buffer->MD5(offset, size));
    }
}

VORNAK_BUILTIN(F_BufferSha1) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [offset, size] = args.Read<int32_t, int32_t>(1);
        SetTextIfAny(result, buffer->SHA1(offset, size));
    }
}

VORNAK_BUILTIN(F_BufferBase64Encode) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [offset, size] = args.Read<int32_t, int32_t>(1);
        // Encoding yields a plain string, not an optional, so a valid buffer sets the result even
        // if that string is empty.
        SetTextBytes(result, buffer->Base64Encode(offset, size));
    }
}

VORNAK_BUILTIN(F_BufferBase64Decode) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BufferOp_Base64DecodeNew(args.String(0)));
}

VORNAK_BUILTIN(F_BufferBase64DecodeExt) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) {
        const auto [text, destinationOffset] = args.Read<const char*, int32_t>(1);
        // Decodes into the existing buffer at the given offset and returns no index, unlike
        // buffer_base64_decode, which makes a new one.
        buffer->Base64Decode(text, destinationOffset, -1);
    }
}

/// The buffer of a compress or decompress; an invalid index ends the run.
IBuffer& CompressedBufferArg(BuiltinArgs args) {
    IBuffer* buffer = Buffer_Get(args.Int32(0));
    // Does not come back, which is why a reference can be returned below and the two callers need
    // no null test.
    if (buffer == nullptr) BufferArg_Fatal("Error in buffer_compress(): Illegal Buffer Index");
    return *buffer;
}

VORNAK_BUILTIN(F_BufferCompress) {
    const BuiltinArgs args(argc, argv);
    IBuffer& buffer = CompressedBufferArg(args);
    const auto [offset, size] = args.Read<int32_t, int32_t>(1);
    // The compressed bytes go into a new buffer and the source is taken as const, so the script
    // ends up owning two buffers.
    result = RValue_MakeReal(BufferOp_Compress(buffer, offset, size));
}

VORNAK_BUILTIN(F_BufferDecompress) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BufferOp_Decompress(CompressedBufferArg(args)));
}

// The last number of a row has to equal the count of arguments its function reads, the buffer
// included: buffer_load_partial takes the buffer plus four more, so 5.
constexpr BuiltinEntry kBufferRangeBuiltins[] = {
    {"buffer_copy", F_BufferCopy, 5},
    {"buffer_save", F_BufferSave, 2},
    {"buffer_save_ext", F_BufferSaveExt, 4},
    {"buffer_load", F_BufferLoad, 1},
    {"buffer_load_ext", F_BufferLoadExt, 3},
    {"buffer_load_partial", F_BufferLoadPartial, 5},
    {"buffer_md5", F_BufferMd5, 3},
    {"buffer_sha1", F_BufferSha1, 3},
    {"buffer_base64_encode", F_BufferBase64Encode, 3},
    {"buffer_base64_decode", F_BufferBase64Decode, 1},
    {"buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3},
    {"buffer_compress", F_BufferCompress, 3},
    {"buffer_decompress", F_BufferDecompress, 1},
};

} // namespace

namespace detail {

// Nothing in the table can be called from a script until this has run.
void Builtins_RegisterBufferRanges() {
    Builtins_AddAll(kBufferRangeBuiltins);
}

} // namespace detail
} // namespace vornak
