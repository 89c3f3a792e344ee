/*
 * Finds a sound's Ogg stream and reads its rate, channels and length without playing it. A sound
 * streamed from a file first gets its path resolved if it has none; then the stream, from file or
 * memory, is opened by a temporary decoder, so a channel already playing the sound keeps its
 * place.
 */
#include "engine/audio/ogg/ogg_stream_info.h"

#include <string>

#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/sound.h"
#include "engine/core/report/console.h"
#include "engine/io/files/load_save.h"

namespace vornak {

namespace {

constexpr size_t kGameFolderPathCapacity = 1024;

/// Opens the sound's stream: false (after a message for a file that is not there) when it does
/// not open.
bool OpenStream(CSound& sound, OggDecoder& decoder) {
    if (!sound.streamedFromFile)
        return sound.oggData != nullptr && decoder.Open(sound.oggData, sound.oggSize) == 0;
    // Still empty here means the file was not found; the path is built again just for the message.
    if (sound.resolvedPath.empty()) {
        const std::string built = LoadSave_MakeBundlePath(sound.fileName, kGameFolderPathCapacity);
        DebugConsole().Output("can't find file for %s at %s\n", sound.fileName.c_str(), built.c_str());
        return false;
    }
    return decoder.OpenFile(sound.resolvedPath.c_str()) == 0;
}

} // namespace

void Audio_ResolveStreamFile(CSound& sound) {
    std::string path = LoadSave_MakeBundlePath(sound.fileName, kGameFolderPathCapacity);
    if (LoadSave_FileExists(path)) sound.resolvedPath = std::move(path);
}

void Audio_ReadStreamInfo(CSound& sound) {
    if (sound.streamedFromFile && sound.resolvedPath.empty()) Audio_ResolveStreamFile(sound);
    OggDecoder decoder;
    // The rate stays as it was, so callers that test for a rate of 0 or less will try again.
    if (!OpenStream(sound, decoder)) return;
    const int64_t total = decoder.PcmTotal();
    sound.sampleRate = decoder.Rate();
    sound.channels = decoder.Channels();
    sound.totalSamples = total;
    // The division is done in double and then narrowed: 132300 samples at 44100 Hz give 3 seconds.
    // A negative total is an error code, not a length.
    sound.length = total < 0 || sound.sampleRate <= 0
                       ? 0.0f
                       : static_cast<float>(static_cast<double>(total) / sound.sampleRate);
}

} // namespace vornak
