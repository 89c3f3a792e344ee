#pragma once

#include <cstdint>
#include <string_view>

namespace vornak {

struct CSound;

/// Streams: sounds made at run time from Ogg files, played through the stream threads. Main
/// thread.

/// A stream of the file `name` (save area first, then the game folder, through the save-area
/// rules); its id, or -1 after a message when the file is in neither.
int32_t Audio_CreateStream(std::string_view name);
/// Stops the stream's voices and marks it destroyed: 1, or -1 for an id that names no stream.
int32_t Audio_DestroyStream(int32_t id);
/// The sound system's update of streams: a destroyed stream that `stillPlays` no more is freed and
/// its slot reused.
void Audio_FreeDestroyedStreams(bool (*stillPlays)(const CSound& stream));

} // namespace vornak
