/*
 * Adapts the gif_* script calls to the GIF writer: each function checks the argument count, fills
 * in defaults for optional arguments and returns the writer's number as a real. Scripts keep the
 * id from the open call and pass it to the add and save calls.
 */
#include "engine/gfx/gif_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/runtime_error.h"
#include "engine/gfx/gif_writer.h"

namespace vornak {

void Builtin_GifOpen(RValue& result, CInstance*, CInstance*, std::int32_t argc, RValue* args) {
    // Set before the count check so that an early return still reports -1.
    result = RValue_MakeReal(-1);
    if (argc < 2) {
        Code_RuntimeError("gif_open: must specify dimensions for gif");
        return;
    }
    const std::int32_t width = Arg_GetInt32(args, 0);
    const std::int32_t height = Arg_GetInt32(args, 1);
    // Whether a background was given is passed on separately, because a colour of 0 is also a
    // valid choice.
    const bool hasBackground = argc >= 3;
    const std::uint32_t background = hasBackground ? Arg_GetUInt32(args, 2) : 0;
    result = RValue_MakeReal(Gif_Open(width, height, hasBackground, background));
}

void Builtin_GifAddSurface(RValue& result, CInstance*, CInstance*, std::int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (argc < 3) return;
    const std::int32_t id = Arg_GetInt32(args, 0);
    const std::int32_t surface = Arg_GetInt32(args, 1);
    const std::int32_t delay = Arg_GetInt32(args, 2);
    // The offsets count only as a pair: with four arguments the fourth is ignored and both stay 0.
    const std::int32_t x = argc >= 5 ? Arg_GetInt32(args, 3) : 0;
    const std::int32_t y = argc >= 5 ? Arg_GetInt32(args, 4) : 0;
    const std::int32_t quality = argc >= 6 ? Arg_GetInt32(args, 5) : kGifDefaultQuality;
    result = RValue_MakeReal(Gif_AddSurface(id, surface, delay, x, y, quality));
}

void Builtin_GifSave(RValue& result, CInstance*, CInstance*, std::int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (argc < 2) return;
    const std::int32_t id = Arg_GetInt32(args, 0);
    result = RValue_MakeReal(Gif_Save(id, Arg_GetString(args, 1)));
}

void Builtin_GifSaveBuffer(RValue& result, CInstance*, CInstance*, std::int32_t argc, RValue* args) {
    result = RValue_MakeReal(-1);
    if (argc < 1) return;
    // On success the number is the id of the buffer holding the GIF, which the caller then owns.
    result = RValue_MakeReal(Gif_SaveBuffer(Arg_GetInt32(args, 0)));
}

} // namespace vornak
