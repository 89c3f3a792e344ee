#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vornak {

struct SoundRecord;

/// One playable sound: a sound asset of the game data, or a sound made at run time. Main thread,
/// except while the audio-group load thread prepares the sounds of its group.
struct CSound {
    std::string fileName;
    float gain = 1.0f;
    float pitch = 1.0f;
    /// The bytes of the sound's entry in an audio-data table (a WAVE image or an Ogg stream);
    /// empty until bound. They stay in the loaded file, which outlives the sound's use of them.
    std::span<const uint8_t> data;
    int32_t audioIndex = 0;
    /// The AL buffer holding the whole sound; 0 or -1 when there is none.
    int32_t alBuffer = -1;
    float fadeStartGain = 0.0f;
    float fadeTargetGain = 0.0f;
    int64_t fadeStartTime = 0;
    int64_t fadeEndTime = 0; ///< 0: no fade
    bool streamedFromFile = false;
    bool compressed = false;
    bool decompressOnLoad = false;
    const uint8_t* oggData = nullptr;
    uint32_t oggSize = 0;
    float length = 0.0f;
    int32_t sampleRate = 0;
    int32_t channels = 1;
    int64_t totalSamples = 0; ///< sample frames of a streamed sound, once its stream was read
    float startOffset = 0.0f;
    int32_t groupId = 0;
    /// A buffer sound: the game buffer whose bytes it was made from (-1 for other sounds).
    int32_t bufferId = -1;
    /// A play queue: the sample format (buffer_u8 or buffer_s16) and channel layout (mono,
    /// stereo, 3d) of every buffer queued on it.
    int32_t queueFormat = 0;
    int32_t queueChannels = 0;
    /// A sound streamed from a file: where the file was found ("" until found).
    std::string resolvedPath;
    /// A stream destroyed by game code, to be freed once nothing plays it.
    bool destroyed = false;

    /// A sound asset as its SOND record describes it, not yet bound to data.
    static CSound FromRecord(const SoundRecord& record);

    /// Streamed sounds play through the stream threads; all others from one AL buffer.
    bool IsStreamed() const { return streamedFromFile || compressed; }

    /// Makes a bound sound of group `group` playable: an AL buffer over its WAVE image or of its
    /// decoded Ogg data, or its Ogg bytes for the stream threads. With no audio groups in use every
    /// sound counts as group 0. `name` is the sound's name for the decoder's messages.
    void Prepare(int32_t group, bool groupsInUse, const char* name);
    /// Deletes the sound's AL buffer, if it has one.
    void DeleteBuffer();
};

} // namespace vornak
