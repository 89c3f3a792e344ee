/*
 * Turns a sound's stored description into something playable. A record first becomes an unbound
 * CSound; once its data is attached, Prepare chooses between a file stream, Ogg bytes for decoding
 * during play, and one AL buffer. The flags set from the kind code decide that choice.
 */
#include "engine/audio/sound.h"

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/decompress_ogg.h"
#include "engine/data/audio_chunks.h"

namespace vornak {

namespace {

/// The storage flags of a SOND kind code.
void SetKind(CSound& sound, int32_t kind) {
    sound.streamedFromFile = (kind >= 1 && kind <= 100);
    // A file stream also counts as compressed, whatever its code.
    sound.compressed = sound.streamedFromFile || kind == sound_storage::kCompressed;
    sound.decompressOnLoad = kind == sound_storage::kDecodeAtLoad;
}

} // namespace

CSound CSound::FromRecord(const SoundRecord& record) {
    CSound sound;
    sound.fileName = std::string(record.fileName);
    sound.gain = record.gain;
    sound.audioIndex = record.dataIndex;
    sound.alBuffer = 0;
    sound.length = -1.0f;
    sound.groupId = record.group;
    SetKind(sound, record.storage);
    return sound;
}

void CSound::Prepare(int32_t group, bool groupsInUse, const char* name) {
    if (data.empty()) return;
    if (!groupsInUse)
        groupId = 0;
    else if (groupId != group)
        return;
    // Such a sound takes nothing from the bound data, so it gets neither Ogg bytes nor a buffer.
    if (streamedFromFile) return;
    if (decompressOnLoad || compressed) {
        oggData = data.data();
        oggSize = static_cast<uint32_t>(data.size());
    }
    if (decompressOnLoad) {
        alBuffer = static_cast<int32_t>(DecompressOgg(*this, name));
        if (alBuffer > 0) WZOpenAL_SetBufferOwnsData(static_cast<ALuint>(alBuffer));
        return;
    }
    // Compressed sounds are decoded while they play, by the stream threads.
    if (compressed) return;
    // Clears any older error, so the test below judges this buffer alone; on failure alBuffer
    // keeps its former value.
    alGetError();
    const ALuint buffer = WZOpenAL_CreateBufferFromWave(data.data(), static_cast<int32_t>(data.size()));
    if (alGetError() == AL_NO_ERROR && buffer != 0) alBuffer = static_cast<int32_t>(buffer);
}

void CSound::DeleteBuffer() {
    if (alBuffer > 0 && alIsBuffer(static_cast<ALuint>(alBuffer))) {
        const auto name = static_cast<ALuint>(alBuffer);
        alDeleteBuffers(1, &name);
    }
    // Set in every case, so a second call finds nothing to delete.
    alBuffer = -1;
}

} // namespace vornak
