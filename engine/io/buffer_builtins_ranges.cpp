/*
 * Binds the script calls that work on whole ranges of a buffer: copying, files, digests, Base64
 * and compression. Handlers that take a buffer look it up from argument 0 and call its method,
 * while copying and the calls that make a new buffer go through the BufferOp functions. With an
 * invalid index most handlers skip the work, but compress and decompress end the run. One table
 * ties script names to handlers and argument counts, and registration adds it as a whole.
 */
#include "engine/io/buffer_builtins.h"

#include "engine/core/builtin.h"
#include "engine/core/function_table.h"
#include "engine/core/shared_string.h"
#include "engine/io/buffer_builtin_args.h"
#include "engine/io/buffer_operations.h"
#include "engine/io/buffer_table.h"

#include <optional>
#include <string>

namespace vornak {
namespace {

// The length is passed along, so the text is not measured by looking for a terminator.
void SetTextBytes(RValue& result, const std::string& text) {
    RValue_TakeString(&result, SharedString_CreateFromBytes(text.data(), static_cast<int32_t>(text.size())));
}

// Without a text the result stays as the caller set it, as for a digest of a buffer of size 0.
void SetTextIfAny(RValue& result, const std::optional<std::string>& text) {
    if (text) SetTextBytes(result, *text);
}

VORNAK_BUILTIN(F_BufferCopy) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    BufferOp_Copy(args.Int32(0), args.Int32(1), args.Int32(2), args.Int32(3), args.Int32(4));
}

// Offset 0 with size -1 covers everything up to the used size. The result is set before the
// lookup, so the script gets 0 for an invalid index too.
VORNAK_BUILTIN(F_BufferSave) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Save(args.String(1), 0, -1);
}

VORNAK_BUILTIN(F_BufferSaveExt) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        buffer->Save(args.String(1), args.Int32(2), args.Int32(3));
}

VORNAK_BUILTIN(F_BufferLoad) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BufferOp_LoadNew(args.String(0)));
}

// Argument 2 is the destination offset, which IBuffer::Load takes last; the file is read from its
// byte 0, and -1 sets no count.
VORNAK_BUILTIN(F_BufferLoadExt) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Load(args.String(1), 0, -1, args.Int32(2));
}

VORNAK_BUILTIN(F_BufferLoadPartial) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        buffer->Load(args.String(1), args.Int32(2), args.Int32(3), args.Int32(4));
}

VORNAK_BUILTIN(F_BufferMd5) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        SetTextIfAny(result, buffer->MD5(args.Int32(1), args.Int32(2)));
}

VORNAK_BUILTIN(F_BufferSha1) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        SetTextIfAny(result, buffer->SHA1(args.Int32(1), args.Int32(2)));
}

VORNAK_BUILTIN(F_BufferBase64Encode) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        SetTextBytes(result, buffer->Base64Encode(args.Int32(1), args.Int32(2)));
}

VORNAK_BUILTIN(F_BufferBase64Decode) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BufferOp_Base64DecodeNew(args.String(0)));
}

// Argument 2 is the destination offset in an existing buffer, unlike buffer_base64_decode, which
// returns a number for a new one. Whether anything was decoded is not passed on to the script.
VORNAK_BUILTIN(F_BufferBase64DecodeExt) {
    const BuiltinArgs args(argc, argv);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Base64Decode(args.String(1), args.Int32(2), -1);
}

/// The buffer of a compress or decompress; an invalid index ends the run.
IBuffer& CompressedBufferArg(BuiltinArgs args) {
    IBuffer* buffer = Buffer_Get(args.Int32(0));
    // The dereference below relies on this call not returning.
    if (buffer == nullptr) BufferArg_Fatal("Error in buffer_compress(): Illegal Buffer Index");
    return *buffer;
}

VORNAK_BUILTIN(F_BufferCompress) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BufferOp_Compress(CompressedBufferArg(args), args.Int32(1), args.Int32(2)));
}

VORNAK_BUILTIN(F_BufferDecompress) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(BufferOp_Decompress(CompressedBufferArg(args)));
}

// The number is the argument count: buffer_copy reads indexes 0 to 4, hence 5. A handler that
// reads a further argument needs its count raised here.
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

void Builtins_RegisterBufferRanges() {
    Builtins_AddAll(kBufferRangeBuiltins);
}

} // namespace detail
} // namespace vornak
