#include "engine/io/buffer_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/function_table.h"
#include "engine/core/shared_string.h"
#include "engine/io/buffer_builtin_args.h"
#include "engine/io/buffer_operations.h"
#include "engine/io/buffer_table.h"

#include <optional>
#include <string>

namespace vornak {
namespace {

void SetText(RValue& result, const std::string& text) {
    RValue_TakeString(&result, SharedString_CreateFromBytes(text.data(), static_cast<int32_t>(text.size())));
}

void SetTextIfAny(RValue& result, const std::optional<std::string>& text) {
    if (text) SetText(result, *text);
}

void F_BufferCopy(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(0);
    BufferOp_Copy(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                  Arg_GetInt32(args, 4));
}

void F_BufferSave(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(0);
    if (IBuffer* buffer = BufferArg_Buffer(args, 0)) buffer->Save(Arg_GetString(args, 1), 0, -1);
}

void F_BufferSaveExt(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        buffer->Save(Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3));
}

void F_BufferLoad(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BufferOp_LoadNew(Arg_GetString(args, 0)));
}

void F_BufferLoadExt(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        buffer->Load(Arg_GetString(args, 1), 0, -1, Arg_GetInt32(args, 2));
}

void F_BufferLoadPartial(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        buffer->Load(Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                     Arg_GetInt32(args, 4));
}

void F_BufferMd5(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        SetTextIfAny(result, buffer->MD5(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_BufferSha1(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        SetTextIfAny(result, buffer->SHA1(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_BufferBase64Encode(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        SetText(result, buffer->Base64Encode(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_BufferBase64Decode(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BufferOp_Base64DecodeNew(Arg_GetString(args, 0)));
}

void F_BufferBase64DecodeExt(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    if (IBuffer* buffer = BufferArg_Buffer(args, 0))
        buffer->Base64Decode(Arg_GetString(args, 1), Arg_GetInt32(args, 2), -1);
}

/// The buffer of a compress or decompress; an invalid index ends the run.
IBuffer& CompressedBufferArg(const RValue* args) {
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) BufferArg_Fatal("Error in buffer_compress(): Illegal Buffer Index");
    return *buffer;
}

void F_BufferCompress(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(
        BufferOp_Compress(CompressedBufferArg(args), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_BufferDecompress(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(BufferOp_Decompress(CompressedBufferArg(args)));
}

} // namespace

namespace detail {

void Builtins_RegisterBufferRanges() {
    Function_Add("buffer_copy", &F_BufferCopy, 5, true);
    Function_Add("buffer_save", &F_BufferSave, 2, true);
    Function_Add("buffer_save_ext", &F_BufferSaveExt, 4, true);
    Function_Add("buffer_load", &F_BufferLoad, 1, true);
    Function_Add("buffer_load_ext", &F_BufferLoadExt, 3, true);
    Function_Add("buffer_load_partial", &F_BufferLoadPartial, 5, true);
    Function_Add("buffer_md5", &F_BufferMd5, 3, true);
    Function_Add("buffer_sha1", &F_BufferSha1, 3, true);
    Function_Add("buffer_base64_encode", &F_BufferBase64Encode, 3, true);
    Function_Add("buffer_base64_decode", &F_BufferBase64Decode, 1, true);
    Function_Add("buffer_base64_decode_ext", &F_BufferBase64DecodeExt, 3, true);
    Function_Add("buffer_compress", &F_BufferCompress, 3, true);
    Function_Add("buffer_decompress", &F_BufferDecompress, 1, true);
}

} // namespace detail
} // namespace vornak
