/*
 * Turns a range of a game buffer into a playable sound. Creation checks the arguments, copies the
 * bytes into an OpenAL buffer and files the sound in a slot list; the returned id is a fixed base
 * plus the slot. The sound also holds a reference on the game buffer, which Audio_FreeBufferSound
 * gives back after stopping the voices that play it.
 */
#include "engine/audio/buffer_sound.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/audio/mixer/al.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_table.h"

namespace vornak {

namespace {

constexpr size_t kSlotGrowth = 16;

// Whatever is not 8-bit counts as 16-bit, which holds because the caller has already refused other
// formats. Channel settings other than stereo, audio_3d included, give mono.
ALenum DataFormat(int32_t format, int32_t channels) {
    const bool stereo = channels == kAudioStereo;
    if (format == kAudioFormatU8) return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Only finds a slot and does not reserve it: until the caller stores a sound there, the next call
// returns the same one. A full list of 16 grows to 32 and yields slot 16.
size_t FreeSlot(std::vector<std::unique_ptr<CSound>>& list) {
    const auto empty = std::find(list.begin(), list.end(), nullptr);
    if (empty != list.end()) return static_cast<size_t>(empty - list.begin());
    const size_t first = list.size();
    list.resize(first + kSlotGrowth);
    return first;
}

/// Frames of the data in seconds: `audio_3d` data is mono.
float LengthInSeconds(int64_t bytes, int32_t format, int32_t channels, int32_t rate) {
    const int64_t sampleBytes = format == kAudioFormatS16 ? 2 : 1;
    const int64_t frameBytes = sampleBytes * (channels == kAudioStereo ? 2 : 1);
    // The whole-number division drops an incomplete last frame: 96001 bytes of 16-bit stereo are
    // 24000 frames, or 0.5 seconds at 48000.
    return static_cast<float>(static_cast<double>(bytes / frameBytes) / rate);
}

/// The layer takes a copy of the range as its own: the game may resize or rewrite its buffer
/// while the mixer thread plays the sound.
bool FillLayerBuffer(ALuint name, ALenum format, const uint8_t* bytes, int32_t length, int32_t rate) {
    auto* copy =
        static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<size_t>(length), __FILE__, __LINE__, false));
    std::memcpy(copy, bytes, static_cast<size_t>(length));
    alBufferData(name, format, copy, length, rate);
    // Ownership of the copy is decided here. After an error it is freed at once, and only on
    // success does the layer's buffer take it over, so it is never freed twice.
    if (Audio_CheckALError("Audio_CreateBufferSound(2)") != 0) {
        MemoryManager_Free(copy);
        return false;
    }
    WZOpenAL_SetBufferOwnsData(name);
    return true;
}

} // namespace

int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset,
                                int32_t length, int32_t channels) {
    if (format != kAudioFormatU8 && format != kAudioFormatS16) {
        Code_RuntimeError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferId);
    if (buffer == nullptr) {
        DebugConsole().Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    const int64_t used = buffer->UsedSize();
    if (used == 0) {
        DebugConsole().Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferId);
        return -1;
    }
    // Out-of-range rates are adjusted without a message: 96000 becomes 48000, and the sound's
    // length is computed from the adjusted rate.
    rate = std::clamp(rate, 1000, 48000);
    if (channels < kAudioMono || channels > kAudio3d) {
        Code_RuntimeError(
            "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    offset = std::max(offset, 0);
    // In 64 bits, so a large offset cannot wrap past the check; a negative length is refused.
    const int64_t bytes = length == 0 ? used - offset : length;
    // With 1000 bytes used and offset 200, length 0 takes the remaining 800, while length 900
    // would end at 1100 and is refused. An offset past the end leaves a negative count and fails
    // too.
    if (bytes <= 0 || offset + bytes > used) {
        DebugConsole().Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
            offset, length);
        return -1;
    }
    std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().bufferSounds;
    const size_t slot = FreeSlot(list);
    auto sound = std::make_unique<CSound>();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (Audio_CheckALError("Audio_CreateBufferSound(1)") != 0) return -1;
    // Recorded before filling, so that DeleteBuffer has the name to delete if the fill fails.
    sound->alBuffer = static_cast<int32_t>(name);
    if (!FillLayerBuffer(name, DataFormat(format, channels), buffer->Data() + offset,
                         static_cast<int32_t>(bytes), rate)) {
        sound->DeleteBuffer();
        DebugConsole().Output(
            "audio_create_buffer_sound: can't create buffer from this data - please check the parameters");
        return -1;
    }
    sound->channels = channels == kAudioStereo ? 2 : 1;
    sound->length = LengthInSeconds(bytes, format, channels, rate);
    sound->bufferId = bufferId;
    // Taken only once nothing can fail any more, so the earlier returns have no reference to give
    // back.
    buffer->AddRef();
    list[slot] = std::move(sound);
    return kBufferSoundBase + static_cast<int32_t>(slot);
}

int32_t Audio_FreeBufferSound(int32_t id) {
    std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().bufferSounds;
    // Computed in 64 bits, as subtracting the base from a very negative id could overflow 32.
    const int64_t slot = int64_t{id} - kBufferSoundBase;
    if (slot < 0 || slot >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(slot)]) return 0;
    // Must happen before the buffer is deleted, because OpenAL will not delete one that is
    // attached to a source.
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == id) Audio_StopVoice(voice.get(), true);
    std::unique_ptr<CSound>& sound = list[static_cast<size_t>(slot)];
    // Looked up again by id, so a buffer that no longer exists is simply passed over.
    if (IBuffer* buffer = Buffer_Get(sound->bufferId)) buffer->Release();
    sound->DeleteBuffer();
    // The slot stays in the list, which keeps other sounds' ids valid, and a later sound may
    // receive this id again.
    sound.reset();
    return 1;
}

// Maps an OpenAL buffer name back to the sound id by a linear search, or gives -1 when no buffer
// sound uses it.
int32_t Audio_FindBufferSound(uint32_t alBuffer) {
    const std::vector<std::unique_ptr<CSound>>& list = Audio_Sounds().bufferSounds;
    for (size_t slot = 0; slot < list.size(); ++slot)
        if (list[slot] && static_cast<uint32_t>(list[slot]->alBuffer) == alBuffer)
            return kBufferSoundBase + static_cast<int32_t>(slot);
    return -1;
}

} // namespace vornak
