/*
 * Draws the mixer's sources as a text table with a strip of boxes for their queues. TakeRows holds
 * the layer's lock just long enough to copy what the display needs into plain rows;
 * Audio_DrawDebug then lays those rows out through the caller's drawer without touching a source
 * or buffer again. Column positions come from measured text widths, so they follow the debug font.
 * The sync group display is passed on to the Ogg audio object.
 */
#include "engine/audio/audio_debug.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/audio_debug_layout.h"
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_objects.h"
#include "engine/audio/mixer/al_state.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/sound_voice.h"

namespace vornak {

namespace {

constexpr uint32_t kPaused = 0xFF00FFFF;
constexpr uint32_t kStopped = 0xFF0000FF;
constexpr uint32_t kLabel = 0xFFFF0000;
constexpr uint32_t kOutline = 0x0FF00000;
constexpr float kBoxWidth = 100.0f;
constexpr float kBoxStride = 105.0f;

struct QueuedBox {
    uint32_t name = 0;
    bool current = false;
    int32_t markerPercent = 0;
};

// Holds copies, the buffer's name included, so a row stays valid after the lock is gone even if
// the mixer unqueues the buffer. The defaults for buffer and bufferName are what the table shows
// for a source that no active voice uses.
struct SourceRow {
    uint32_t colour = kAudioDebugWhite;
    uint32_t name = 0;
    int32_t buffer = -1;
    int32_t processed = 0;
    int32_t queued = 0;
    int32_t gain = 0;
    std::string bufferName = "none";
    uint32_t readPosition = 0;
    std::vector<QueuedBox> boxes;
};

uint32_t StateColour(ALenum state) {
    return state == AL_PAUSED ? kPaused : state == AL_STOPPED ? kStopped : kAudioDebugWhite;
}

/// A voice plays on the source named one above its index.
bool SourceInUse(uint32_t sourceName) {
    // Source 1 belongs to voice 0. For name 0 the subtraction wraps to a huge index, which the
    // checks below turn into false before the table is read.
    const VoiceTable& table = Audio_Voices();
    const size_t index = static_cast<size_t>(sourceName) - 1;
    return sourceName > 0 && index < table.voices.size() && table.voices[index]->active;
}

std::vector<SourceRow> TakeRows(ALCcontext& context) {
    const ALContextLock hold;
    std::vector<SourceRow> rows;
    for (const ALSource* source : context.Sources()) {
        // A source still in its initial state has never been played and gets no row.
        if (source->state == AL_INITIAL) continue;
        SourceRow row;
        row.colour = StateColour(source->state);
        row.name = source->name;
        const ALBuffer* current = source->currentBuffer;
        // A source can keep its current buffer after its voice has ended, so the buffer is named
        // just while the voice is active.
        if (current != nullptr && SourceInUse(source->name)) {
            row.buffer = static_cast<int32_t>(current->name);
            row.bufferName = current->textName;
        }
        row.processed = source->buffersProcessed;
        row.queued = source->buffersQueued;
        // Shows the gain as a whole number with 65536 standing for 1.0, so 0.5 prints as 32768.
        row.gain = static_cast<int32_t>(source->lastAppliedGain * 65536.0f);
        row.readPosition = source->readPosition;
        for (const ALBuffer* queued = source->queueHead; queued != nullptr; queued = queued->queueNext) {
            QueuedBox box{queued->name, queued == current, 0};
            // The frame count is checked first because it is the divisor. The product is taken in
            // 64 bits, since a position past about 42 million frames times 100 no longer fits in
            // 32. Position 11025 of 44100 frames gives 25.
            if (box.current && queued->frames > 0)
                box.markerPercent =
                    static_cast<int32_t>(static_cast<int64_t>(source->readPosition) * 100 / queued->frames);
            row.boxes.push_back(box);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PrintNumber(const AudioDebugDrawer& drawer, float x, float y, uint32_t colour, const char* format,
                 long long value) {
    // Room for the longest 64-bit decimal with its sign and terminator, 21 characters.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    drawer.print(x, y, kOutline, colour, text);
}

} // namespace

void Audio_DrawDebug(const AudioDebugDrawer& drawer) {
    ALCcontext* context = WZOpenAL_CurrentContext();
    if (context == nullptr) return;
    // The lock is released when TakeRows returns, so the slower drawing below runs without it. The
    // drawer's three functions must be set.
    const std::vector<SourceRow> rows = TakeRows(*context);
    const float line = drawer.lineHeight;
    drawer.print(kAudioDebugLeft, kAudioDebugTop, kOutline, kAudioDebugWhite, "Audio Debug!");
    drawer.print(kAudioDebugLeft, kAudioDebugTop + line, kOutline, kAudioDebugWhite, "Active Sources");
    const float w3 = drawer.textWidth("MMM"), w5 = drawer.textWidth("MMMMM"),
                w8 = drawer.textWidth("MMMMMMMM");
    // Four narrow columns, one of five characters for the gain and a double-width one for the
    // buffer name put the read position at x7; the boxes start one w8 further right.
    const float x2 = w3 + kAudioDebugLeft, x3 = x2 + w3, x4 = x3 + w3, x5 = x4 + w3, x6 = x5 + w5,
                x7 = x6 + 2 * w8;
    float y = kAudioDebugTop + 2 * line;
    for (const SourceRow& row : rows) {
        PrintNumber(drawer, kAudioDebugLeft, y, row.colour, "%lld", row.name);
        PrintNumber(drawer, x2, y, row.colour, "%lld", row.buffer);
        PrintNumber(drawer, x3, y, row.colour, "%lld", row.processed);
        PrintNumber(drawer, x4, y, row.colour, "%lld", row.queued);
        PrintNumber(drawer, x5, y, row.colour, "%lld", row.gain);
        char text[64];
        // Pads short names to ten characters; a name too long for the array is cut at 63.
        std::snprintf(text, sizeof text, "%-10s", row.bufferName.c_str());
        drawer.print(x6, y, kOutline, row.colour, text);
        PrintNumber(drawer, x7, y, row.colour, "%08llx", row.readPosition);
        float x = x7 + w8;
        for (const QueuedBox& box : row.boxes) {
            drawer.drawRect(x, y, kBoxWidth, line, row.colour);
            PrintNumber(drawer, x + 40.0f, y, kLabel, "%lld", box.name);
            // The box is 100 units wide, so the percentage serves directly as an offset: 25 puts
            // the marker 25 units from the left edge.
            if (box.current)
                drawer.drawRect(x + static_cast<float>(box.markerPercent), y, 1.0f, line, kLabel);
            // The stride is 5 more than the box width, which leaves a gap between neighbours.
            x += kBoxStride;
        }
        y += line;
    }
}

void Audio_DebugList(const AudioDebugDrawer& drawer) {
    OggAudio().DrawSyncGroupDebug(drawer);
}

} // namespace vornak
