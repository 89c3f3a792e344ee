/*
 * Connects the gif_* script calls to the GIF writer, reading arguments through a BuiltinArgs view
 * over the count and values. Optional arguments get defaults here, and the writer's return value
 * goes back to the script as a real.
 */
#include "engine/gfx/images/gif_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/runtime_error.h"
#include "engine/gfx/images/gif_writer.h"

namespace vornak {

VORNAK_BUILTIN(Builtin_GifOpen) {
    const BuiltinArgs args(argc, argv);
    // The failure value goes in first, so too few arguments leave -1 as the result.
    result = RValue_MakeReal(-1);
    if (argc < 2) {
        Code_RuntimeError("gif_open: must specify dimensions for gif");
        return;
    }
    const std::int32_t width = args.Int32(0);
    const std::int32_t height = args.Int32(1);
    // Keeps an explicit background of 0 distinct from no background at all.
    const bool hasBackground = argc >= 3;
    const std::uint32_t background = hasBackground ? args.UInt32(2) : 0;
    result = RValue_MakeReal(Gif_Open(width, height, hasBackground, background));
}

VORNAK_BUILTIN(Builtin_GifAddSurface) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (argc < 3) return;
    const std::int32_t id = args.Int32(0);
    const std::int32_t surface = args.Int32(1);
    const std::int32_t delay = args.Int32(2);
    // Both offsets are needed for either to be used; four arguments leave x and y at 0.
    const std::int32_t x = argc >= 5 ? args.Int32(3) : 0;
    const std::int32_t y = argc >= 5 ? args.Int32(4) : 0;
    const std::int32_t quality = argc >= 6 ? args.Int32(5) : kGifDefaultQuality;
    result = RValue_MakeReal(Gif_AddSurface(id, surface, delay, x, y, quality));
}

VORNAK_BUILTIN(Builtin_GifSave) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (argc < 2) return;
    const std::int32_t id = args.Int32(0);
    // Saving also closes the GIF, so its id is no longer valid afterwards.
    result = RValue_MakeReal(Gif_Save(id, args.String(1)));
}

VORNAK_BUILTIN(Builtin_GifSaveBuffer) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (argc < 1) return;
    result = RValue_MakeReal(Gif_SaveBuffer(args.Int32(0)));
}

} // namespace vornak
