#include <algorithm>
#include <mutex>

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_sync_thread.h"
#include "engine/audio/sound.h"

// The mixing half of a sync group: members decoded half by half and added into the group's
// blocks, each at its own gain. Sync thread only.
namespace vornak {

namespace {

constexpr float kSyncAudibleGain = 0.01f;

} // namespace

void OggSync_MixBlock(int16_t* target, const int16_t* samples, int32_t bytes, float g0, float g1) {
    const int32_t count = bytes / 2;
    for (int32_t i = 0; i < count; ++i) {
        const float gain = g0 + (g1 - g0) * static_cast<float>(i) / static_cast<float>(count);
        const float sum = gain * samples[i] + target[i];
        target[i] = static_cast<int16_t>(std::clamp(sum, -32767.0f, 32767.0f));
    }
}

bool COggSyncThread::OpenChannels(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        SOggChannel& channel = Channel(i);
        channel.previousGain = channel.sound != nullptr ? channel.sound->gain : 0.0f;
        channel.decoder.Close();
        if (channel.OpenDecoder() != 0) {
            ReportError("failed to open stream file!");
            return false;
        }
        channel.playState = m_loop ? OggPlayState::Looped : OggPlayState::Once;
        channel.refillCount = 0;
        channel.sampleLength = channel.decoder.PcmTotal();
        channel.nextHalf = 0;
        // Taken before the member's first fill, which closes a stream that holds no samples.
        if (i == 0) TakeLayout(channel.decoder);
        // A silent member is only opened; it joins at the group's position once audible.
        if (channel.sound->gain < kSyncAudibleGain) continue;
        if (ReadAndMix(channel, Block(m_nextBlock)) == 0) CloseChannel(channel);
    }
    return true;
}

void COggSyncThread::TakeLayout(const OggDecoder& first) {
    m_blockChannels = std::max(first.Channels(), 1);
    m_format = m_blockChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    m_rate = first.Rate();
}

int32_t COggSyncThread::ReadAndMix(SOggChannel& channel, int16_t* target) {
    const int32_t bytes = channel.DecodeHalf(*this, m_loop);
    if (bytes > 0) {
        const float gain = channel.sound->gain;
        OggSync_MixBlock(target, reinterpret_cast<const int16_t*>(channel.NextHalf()), bytes,
                         channel.previousGain, gain);
        channel.previousGain = gain;
    }
    channel.FlipHalf();
    return bytes;
}

void COggSyncThread::MixAll(int16_t* target) {
    const int64_t clock = m_sampleClock;
    for (int32_t i = 0; i < m_openCount; ++i) {
        SOggChannel& channel = Channel(i);
        if (!channel.decoder.IsOpen() || !IsBusy(channel)) continue;
        if (channel.previousGain < kSyncAudibleGain && channel.sound->gain < kSyncAudibleGain) continue;
        ++channel.refillCount;
        // A stream that cannot tell its length keeps its own position: there is nothing to wrap by.
        if (channel.sampleLength > 0) {
            const int64_t expected = clock % channel.sampleLength;
            if (channel.decoder.PcmTell() != expected) channel.decoder.PcmSeek(expected);
        }
        if (ReadAndMix(channel, target) <= 0) channel.playState = OggPlayState::Finished;
        if (channel.playState == OggPlayState::Finished) CloseChannel(channel);
    }
}

void COggSyncThread::CloseChannel(SOggChannel& channel) {
    channel.Close();
    ClearBusy(channel);
}

void COggSyncThread::CloseAll() {
    const std::lock_guard hold(Lock());
    for (int32_t i = 0; i < m_channelCount; ++i) {
        SOggChannel& channel = Channel(i);
        if (channel.playState == OggPlayState::Idle) continue;
        channel.Close();
        channel.busy = false;
    }
}

} // namespace vornak
