/*
 * Creates streams as file-backed CSound records in the stream list and removes them in two steps.
 * Destroying stops the voices and sets a flag that hides the stream from id lookups; the record
 * itself is freed by a later pass, once the caller's test says nothing plays it.
 */
#include "engine/audio/sound_stream.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/io/files/load_save.h"

namespace vornak {

int32_t Audio_CreateStream(std::string_view name) {
    const std::string path = LoadSave_FindReadPath(name);
    if (path.empty()) {
        DebugConsole().Output("audio_create_stream : could not file file '%.*s'\n",
                              static_cast<int>(name.size()), name.data());
        return -1;
    }
    std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().streams;
    // The first empty slot is taken, or a new one at the end; slot 3 gives id 300003.
    const auto slot = static_cast<size_t>(std::find(list.begin(), list.end(), nullptr) - list.begin());
    if (slot == list.size()) list.emplace_back();
    auto stream = std::make_unique<CSound>();
    stream->fileName = path;
    stream->resolvedPath = path;
    stream->streamedFromFile = true;
    stream->compressed = true;
    stream->alBuffer = 0;
    list[slot] = std::move(stream);
    const int32_t id = kStreamBase + static_cast<int32_t>(slot);
    DebugConsole().Output("create stream %d\n", id);
    return id;
}

int32_t Audio_DestroyStream(int32_t id) {
    if (id < kStreamBase || id >= kVoiceBase) {
        DebugConsole().Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    CSound* stream = Audio_GetSound(id);
    // Destroying the same stream twice ends here, since a flagged stream is not found.
    if (stream == nullptr) return -1;
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == id) Audio_StopVoice(voice.get(), true);
    stream->destroyed = true;
    return 1;
}

void Audio_FreeDestroyedStreams(bool (*stillPlays)(const CSound& stream)) {
    std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().streams;
    // Testing before decrementing lets the unsigned index stop at 0 without wrapping. Slots are
    // emptied in place, so other streams keep their ids.
    for (size_t slot = list.size(); slot-- > 0;)
        if (list[slot] && list[slot]->destroyed && !stillPlays(*list[slot])) list[slot].reset();
}

} // namespace vornak
