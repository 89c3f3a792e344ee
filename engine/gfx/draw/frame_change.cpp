/*
 * Tells a frame that repeats the one before it from a frame that must be shown. The caller takes
 * the set-up, counts what the events send through a FrameDrawCount and passes both results to
 * FrameChange_EndFrame. That leaves two shared values, the last plain set-up and the unchanged
 * flag, which the later calls read or withdraw.
 */
#include "engine/gfx/draw/frame_change.h"

#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/world/rooms/room.h"

#include <optional>

namespace vornak {

namespace {

struct FrameChangeState {
    /// The set-up of the last frame, when its events drew nothing and it reached the screen (or
    /// showed what the screen showed already).
    std::optional<FrameSetup> lastPlain;
    bool unchanged = false;
};

FrameChangeState g_frames;

uint64_t SentSoFar() {
    // Even the const Sent() submits the open batch, so pending vertices reach the count.
    VertexBatch_Flush();
    return VertexBatch_SubmissionCount() + Draw_ClearCount();
}

} // namespace

FrameSetup FrameChange_Setup(const CRoom* room, uint32_t windowColour, int32_t backWidth, int32_t backHeight,
                             int32_t width, int32_t height, const SurfaceArea& area) {
    FrameSetup setup;
    setup.room = room;
    setup.targets = {backWidth, backHeight, width, height, area.x0, area.y0, area.x1, area.y1};
    if (room == nullptr) return setup;
    setup.room_look = {room->colour,
                       room->showColour,
                       room->clearDisplayBuffer,
                       room->enableViews,
                       room->clearWindowBeforeViews,
                       windowColour};
    for (size_t i = 0; i < setup.views.size(); ++i) {
        const RoomViewSlot& view = room->views[i];
        // A hidden slot stays all zeros, so moving a hidden view's port does not make the frame
        // differ.
        if (view.visible)
            setup.views[i] = {1, view.xport, view.yport, view.wport, view.hport, view.surfaceId};
    }
    return setup;
}

FrameDrawCount::FrameDrawCount() : m_start(SentSoFar()) {}

uint64_t FrameDrawCount::Sent() const {
    return SentSoFar() - m_start;
}

void FrameChange_EndFrame(const FrameSetup& setup, bool eventsDrew) {
    // Compared before lastPlain is overwritten, and an empty lastPlain equals no set-up. Three
    // frames on one set-up, the first drawn and two plain, therefore give false, false, true.
    g_frames.unchanged = !eventsDrew && g_frames.lastPlain == setup;
    g_frames.lastPlain = eventsDrew ? std::nullopt : std::optional<FrameSetup>(setup);
}

void FrameChange_Reset() {
    g_frames = {};
}

bool FrameChange_LastWasPlain() {
    return g_frames.lastPlain.has_value();
}

void FrameChange_NotShown() {
    // The unchanged flag is left as it is; only the next comparison is affected.
    g_frames.lastPlain.reset();
}

void FrameChange_DrawnOver() {
    g_frames.unchanged = false;
    g_frames.lastPlain.reset();
}

bool FrameChange_Unchanged() {
    return g_frames.unchanged;
}

bool FrameChange_TakeUnchanged() {
    const bool unchanged = g_frames.unchanged;
    g_frames.unchanged = false;
    return unchanged;
}

} // namespace vornak
