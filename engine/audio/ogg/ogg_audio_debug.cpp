/*
 * Draws a text and box readout of one sync group, chosen by m_debugSyncGroup: a heading, a row
 * with a box for each block queued on the group's source, then a row for each member. Values are
 * fetched anew on each call, and one y coordinate runs down the rows. Playback is left as it is,
 * but a member sound's missing stream information may be read in on the way.
 */
#include <cstdio>

#include "engine/audio/audio_debug.h"
#include "engine/audio/audio_debug_layout.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_stream.h"
#include "engine/audio/ogg/ogg_stream_info.h"
#include "engine/audio/sound.h"

// The sync-group debug text of COggAudio. The clock, the queued mark and the members' lengths
// are the group thread's; they are read without its lock, as a display can afford.
namespace vornak {

namespace {

// Colours are packed with alpha in the top byte, then blue, green and red, so red is 0xFF0000FF
// and blue is 0xFFFF0000.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kYellow = 0xFF00FFFF;

// The state is that of the group's single source, so paused, stopped and initial colour every row
// alike. In other states the gain tells the rows apart, and a missing sound counts as silent.
uint32_t MemberColour(ALint state, const CSound* sound) {
    if (state == AL_PAUSED) return kBlue;
    if (state == AL_STOPPED) return kMagenta;
    if (state == AL_INITIAL) return kYellow;
    return sound != nullptr && sound->gain > 0.01f ? kGreen : kRed;
}

} // namespace

void COggAudio::DrawSyncGroupDebug(const AudioDebugDrawer& drawer) {
    // -1 turns the display off. Another id that has no group still gets a heading with the number
    // of slots in use.
    if (m_debugSyncGroup == -1) return;
    char text[512];
    COggSyncThread* group = SyncGroup(m_debugSyncGroup);
    if (group == nullptr) {
        std::snprintf(text, sizeof text, "Audio Sync Count %d", m_syncUsed);
        drawer.print(kAudioDebugLeft, kAudioDebugTop, kBlack, kAudioDebugWhite, text);
        return;
    }
    const float line = drawer.lineHeight;
    std::snprintf(text, sizeof text, "Audio Sync Count %d Debug %d, %d channels, %d fails", m_syncUsed,
                  m_debugSyncGroup, group->ChannelCount(), group->RestartCount());
    drawer.print(kAudioDebugLeft, kAudioDebugTop, kBlack, kAudioDebugWhite, text);

    const CSound* first = group->ChannelCount() > 0 ? group->Channel(0).pendingSound : nullptr;
    const int32_t firstChannels = first != nullptr ? first->channels : 1;
    const ALint queued = OggSource_Int(group->Source(), AL_BUFFERS_QUEUED);
    const ALint offset = OggSource_Int(group->Source(), AL_SAMPLE_OFFSET);
    float y = kAudioDebugTop + 2 * line;
    for (ALint i = 0; i < queued; ++i) {
        const float x = kAudioDebugLeft + 105.0f * static_cast<float>(i);
        drawer.drawRect(x, y, 100.0f, line, kAudioDebugWhite);
        // The red line marks the play offset, measured from the left edge of the first box. The
        // offset is in sample frames, so 2 bytes times the channel count makes it bytes (1024
        // stereo frames are 4096), which are then scaled so that one block spans the box's 100
        // units.
        if (i == 0)
            drawer.drawRect(kAudioDebugLeft + static_cast<float>(offset) * 100.0f * 2.0f *
                                                  static_cast<float>(firstChannels) /
                                                  COggSyncThread::kBlockBytes,
                            y, 1.0f, line, kRed);
    }
    std::snprintf(text, sizeof text, "%d buffers queued", queued);
    drawer.print(kAudioDebugLeft, y, kBlack, kAudioDebugWhite, text);

    const ALint state = OggSource_Int(group->Source(), AL_SOURCE_STATE);
    const int64_t clock = group->SampleClock();
    y += 2 * line;
    for (int32_t i = 0; i < group->ChannelCount(); ++i, y += line) {
        SOggChannel& channel = group->Channel(i);
        CSound* sound = channel.pendingSound;
        if (sound != nullptr && sound->sampleRate <= 0) Audio_ReadStreamInfo(*sound);
        const long long total = sound != nullptr && state != AL_INITIAL ? sound->totalSamples : 0;
        const long long length = channel.sampleLength;
        // The last figure is the clock wrapped into the member's own length: at clock 100000 a
        // member of 44100 frames shows 11800. The test keeps a zero length or a negative error
        // code out of the modulo.
        std::snprintf(text, sizeof text, "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)",
                      i, sound != nullptr ? sound->fileName.c_str() : "NULL", total,
                      sound != nullptr ? sound->channels : 1,
                      sound != nullptr ? sound->sampleRate : kSyncGroupDefaultRate, length,
                      length > 0 ? clock % length : clock);
        drawer.print(kAudioDebugLeft, y, kBlack, MemberColour(state, sound), text);
    }
}

} // namespace vornak
