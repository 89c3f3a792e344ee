/*
 * Connects an instance's skeleton to the engine's events, collision tests and drawing. The
 * collision queries pose the skeleton from the caller's mask pose and then test the resulting
 * bounds, so a query leaves the skeleton in that pose. Posing with an instance runs its
 * animation-update event and hands it the animation events that fire, while posing without one
 * runs no instance events. The map being delivered sits in a file-wide variable that nested
 * deliveries save and restore. Frame counts follow from the rate chosen here, so they change with
 * the game or room speed.
 */
#include "engine/physics/skeleton/skeleton_of_instance.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

namespace {

constexpr float kRateWithoutRoom = 30;
/// Sprite playback speed counted in frames per game frame.
constexpr int32_t kSpeedPerGameFrame = 1;

// Set just for the duration of a handler run, and -1 when no delivery is under way.
int32_t g_eventDataMap = -1;

float RoomSpeed() {
    const CRoom* room = Room_Current();
    return room != nullptr ? static_cast<float>(room->speed) : kRateWithoutRoom;
}

float GameSpeed() {
    return static_cast<float>(ShellVariables().FrameTimer_GetFPS());
}

/// Runs the instance's animation-event event with the event's map in `event_data`.
void DeliverEvent(CInstance* instance, const SkeletonData& data, int32_t track, const SkeletonEventKey& key) {
    const SkeletonEventData& definition = data.events[static_cast<size_t>(key.event)];
    int32_t map;
    {
        // The lock covers building the map and is released at the end of this block, so the
        // handler below runs without this function holding it.
        std::lock_guard lock(DsMutex());
        map = DS_MapFreeSlot();
        DsMap_AddString(map, "name", definition.name.c_str());
        DsMap_AddInt(map, "track", track);
        DsMap_AddInt(map, "integer", key.intValue);
        DsMap_AddReal(map, "float", key.floatValue);
        // Text on the key overrides the event definition's text, which serves as the default when
        // the key has none. The integer and float are taken from the key alone.
        const std::string& text = key.stringValue.empty() ? definition.stringValue : key.stringValue;
        DsMap_AddString(map, "string", text.c_str());
    }
    // A handler can cause another delivery. Restoring the previous value, rather than -1, lets the
    // outer handler go on reading its own map after the inner one ends.
    const int32_t outer = g_eventDataMap;
    g_eventDataMap = map;
    Event_Perform(instance, instance, EV_OTHER, kEventAnimationEvent);
    g_eventDataMap = outer;
    std::lock_guard lock(DsMutex());
    DS_MapTable().Destroy(map); // the handler may have destroyed it already
}

/// The segments between consecutive points of a closed polygon, the last back to the first.
template <class Visit> bool AnyEdge(const std::vector<float>& points, Visit visit) {
    // Points are stored as x, y pairs, so the count is half the array's length. An empty polygon
    // visits nothing.
    const size_t n = points.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        // The remainder closes the shape: three points give the edges 0-1, 1-2 and 2-0. The walk
        // stops at the first edge for which the visitor returns true.
        const size_t j = (i + 1) % n;
        if (visit(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1])) return true;
    }
    return false;
}

/// Whether some whole pixel of the overlap of `area` and the bounds' box passes `test`.
template <class Test> bool AnyPixel(const SkeletonBounds& bounds, const BoundingBox& area, Test test) {
    // Rounding the low sides down and the high sides up keeps partly covered pixels in the search:
    // bounds from 10.4 to 12.2 are searched from 10 to 13. Both ends are inclusive, and boxes that
    // don't overlap give an empty range, so the result is false.
    const auto left = std::max(area.left, static_cast<int32_t>(std::floor(bounds.minX)));
    const auto top = std::max(area.top, static_cast<int32_t>(std::floor(bounds.minY)));
    const auto right = std::min(area.right, static_cast<int32_t>(std::ceil(bounds.maxX)));
    const auto bottom = std::min(area.bottom, static_cast<int32_t>(std::ceil(bounds.maxY)));
    for (int32_t py = top; py <= bottom; ++py)
        for (int32_t px = left; px <= right; ++px)
            if (test(px, py) && bounds.ContainsPoint(static_cast<float>(px), static_cast<float>(py)))
                return true;
    return false;
}

/// Within the ellipse of a box. A box less than two pixels across has a half size of 0 there
/// (whole-number halves): the ellipse is then its centre line in that direction.
bool InEllipse(const BoundingBox& box, int32_t px, int32_t py) {
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // A box from 0 to 10 has centre 5 and half size 5, so pixels 0 and 10 on the centre line give
    // exactly 1 and still count as inside.
    const int32_t rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    const auto term = [](int32_t d, int32_t r) -> double {
        // A zero half size can't be divided by. The value 2 exceeds the limit of 1 by itself,
        // which rejects a pixel off the centre line whatever the other axis gives.
        if (r == 0) return d == 0 ? 0.0 : 2.0;
        const double t = static_cast<double>(d) / r;
        return t * t;
    };
    return term(px - cx, rx) + term(py - cy, ry) <= 1.0;
}

} // namespace

float Skeleton_PoseRate(const CSprite* sprite) {
    // Without version 2 layers the room speed applies and the sprite's own speed is ignored. With
    // them, a sprite whose speed isn't counted per game frame supplies its own rate; otherwise, or
    // with no sprite, the game speed is used.
    if (!Layer_Version2()) return RoomSpeed();
    if (sprite != nullptr && sprite->playbackSpeedType != kSpeedPerGameFrame) return sprite->playbackSpeed;
    return GameSpeed();
}

float Skeleton_GameRate() {
    // Differs from the pose rate in that the sprite's playback speed plays no part.
    return Layer_Version2() ? GameSpeed() : RoomSpeed();
}

int32_t Skeleton_EventDataMap() {
    return g_eventDataMap;
}

InstanceSkeleton::InstanceSkeleton(const CSprite& sprite, const CSkeletonSprite& skeleton)
    : m_sprite(&sprite), m_skeletonSprite(&skeleton), m_skeleton(skeleton) {}

std::unique_ptr<CSkeletonInstance> InstanceSkeleton::Clone() const {
    // The copy refers to the same sprite and skeleton sprite, so both must outlive it as well. Its
    // pose state is then taken over from this skeleton, along with the present frame count.
    auto copy = std::make_unique<InstanceSkeleton>(*m_sprite, *m_skeletonSprite);
    copy->m_skeleton.CopyFrom(m_skeleton, GetAnimationFrameCount());
    copy->drawCollision = drawCollision;
    return copy;
}

void InstanceSkeleton::Pose(CInstance* instance, float frame, float x, float y, float xscale, float yscale,
                            float angle) {
    const float frames = GetAnimationFrameCount();
    // Without an instance there is nobody to receive events, so neither the listener nor the
    // update callback is passed on.
    if (instance == nullptr) {
        m_skeleton.Pose(frame, x, y, xscale, yscale, angle, frames);
        return;
    }
    const SkeletonData& data = m_skeletonSprite->Data();
    // The listener captures this call's locals by reference, so it must not remain set once the
    // call returns; it is cleared right after posing. Its presence is also what routes fired
    // events to this particular instance.
    m_skeleton.State().listener = [&](int32_t track, const SkeletonEventKey& key) {
        DeliverEvent(instance, data, track, key);
    };
    m_skeleton.Pose(frame, x, y, xscale, yscale, angle, frames,
                    [&] { Event_Perform(instance, instance, EV_OTHER, kEventAnimationUpdate); });
    m_skeleton.State().listener = nullptr;
}

void InstanceSkeleton::PoseAtTime(float seconds, float x, float y, float xscale, float yscale, float angle) {
    const SkeletonAnimation* animation = m_skeleton.CurrentAnimation();
    const float duration = animation != nullptr ? animation->duration : 0;
    const float frames = m_skeleton.FrameCount(Skeleton_GameRate());
    // Rounds to the nearest whole frame: 0.5 seconds into a 2 second animation of 60 frames gives
    // 15. A missing or zero-length animation poses at frame 0, which also avoids the division.
    const float frame = duration > 0 ? std::trunc(seconds / duration * frames + 0.5f) : 0;
    Pose(nullptr, frame, x, y, xscale, yscale, angle);
}

void InstanceSkeleton::Render(uint32_t colour, float alpha) const {
    m_skeletonSprite->Render(m_skeleton.PoseState(), colour, alpha);
    if (drawCollision) Skeleton_DrawBounds(m_skeleton.Bounds());
}

bool InstanceSkeleton::ComputeBoundingBox(CInstance* current, float imageIndex, float x, float y,
                                          float xscale, float yscale, float angle, BoundingBox* box) {
    // The box comes from a real pose, so a non-null instance has its events run by this call.
    Pose(current, imageIndex, x, y, xscale, yscale, angle);
    const SkeletonBounds& bounds = m_skeleton.Bounds();
    // The output box is written only when there are bounds, so the caller must check the result
    // before reading it.
    if (bounds.Empty()) return false;
    const auto rounded = [](float v) { return static_cast<int32_t>(v + 0.5f); };
    *box = {rounded(bounds.minX), rounded(bounds.minY), rounded(bounds.maxX), rounded(bounds.maxY)};
    return true;
}

void InstanceSkeleton::PoseAt(const MaskPose& pose) {
    // Passing no instance keeps collision queries from running instance events, however often a
    // skeleton is tested.
    Pose(nullptr, pose.imageIndex, static_cast<float>(pose.x), static_cast<float>(pose.y), pose.xscale,
         pose.yscale, pose.angle);
}

bool InstanceSkeleton::CollisionPoint(const MaskPose& self, int32_t px, int32_t py) {
    PoseAt(self);
    return m_skeleton.CollisionPoint(static_cast<float>(px), static_cast<float>(py));
}

bool InstanceSkeleton::CollisionRectangle(const MaskPose& self, const BoundingBox& rectangle) {
    PoseAt(self);
    return m_skeleton.CollisionRectangle(
        static_cast<float>(rectangle.left), static_cast<float>(rectangle.top),
        static_cast<float>(rectangle.right), static_cast<float>(rectangle.bottom));
}

bool InstanceSkeleton::CollisionLine(const MaskPose& self, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    PoseAt(self);
    return m_skeleton.CollisionLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                    static_cast<float>(y2));
}

bool InstanceSkeleton::CollisionEllipse(const MaskPose& self, const BoundingBox& rectangle) {
    PoseAt(self);
    // The ellipse is tested pixel by pixel: a hit needs a whole pixel that lies both in the
    // ellipse and in the skeleton's bounds.
    return AnyPixel(m_skeleton.Bounds(), rectangle,
                    [&](int32_t px, int32_t py) { return InEllipse(rectangle, px, py); });
}

bool InstanceSkeleton::CollisionSkeleton(const MaskPose& self, const CSkeletonInstance& other,
                                         const MaskPose& otherPose) {
    // Just this implementation exposes the polygons needed below, so any other kind of skeleton
    // counts as no collision.
    const auto* theirs = dynamic_cast<const InstanceSkeleton*>(&other);
    if (theirs == nullptr) return false;
    // The other skeleton is read as its last pose put it: the collision pass posed it for its box.
    (void)otherPose;
    PoseAt(self);
    // The other skeleton's edges are tested one at a time as lines against this one, ending at the
    // first hit.
    for (const SkeletonBoundsPolygon& polygon : theirs->m_skeleton.Bounds().Polygons())
        if (AnyEdge(polygon.points, [&](float x1, float y1, float x2, float y2) {
                return m_skeleton.CollisionLine(x1, y1, x2, y2);
            }))
            return true;
    return false;
}

bool InstanceSkeleton::CollisionSpriteMask(const MaskPose& self, const MaskPose& other) {
    PoseAt(self);
    if (m_skeleton.Bounds().Empty()) return false;
    // The other mask's box limits the search, and its own point test decides which of those pixels
    // count.
    return AnyPixel(m_skeleton.Bounds(), other.box,
                    [&](int32_t px, int32_t py) { return Sprites().SpriteMask_Point(other, px, py); });
}

float InstanceSkeleton::GetAnimationFrameCount() const {
    // Computed afresh on each call, since the rate can change with the sprite's speed or the
    // current game speed.
    return m_skeleton.FrameCount(Skeleton_PoseRate(m_sprite));
}

void InstanceSkeleton::ScaleFrame(float factor) {
    m_skeleton.ScaleLastFrame(factor);
}

InstanceSkeleton* Skeleton_OfInstance(CInstance* instance) {
    if (instance == nullptr) return nullptr;
    // Gives null both when the instance has no skeleton and when its skeleton is of another class.
    // The instance keeps ownership of the result.
    return dynamic_cast<InstanceSkeleton*>(instance->skeleton.get());
}

void Skeleton_DrawBounds(const SkeletonBounds& bounds) {
    // A shader reads the textured vertex layout, so under one the lines are textured vertices on
    // the white texture rather than the line primitive's own.
    const bool shaded = Shader_Current() >= 0;
    // The false results keep AnyEdge going through all the edges, since a true result would end
    // the walk early.
    const auto line = [shaded](float x1, float y1, float x2, float y2) {
        if (!shaded) {
            Draw_Line(x1, y1, x2, y2);
            return false;
        }
        gpu::SpriteVertex* v = VertexBatch_AllocSprite(gpu::PrimitiveKind::LineList, GR_WhiteTexture(), 2);
        // When no vertices are handed out, this line is skipped and the remaining ones are still
        // attempted.
        if (v == nullptr) return false;
        const uint32_t colour = Draw_GetColour();
        v[0] = {0, 0, colour, x1, y1, GR_Depth};
        v[1] = {0, 0, colour, x2, y2, GR_Depth};
        return false;
    };
    const float l = bounds.minX, t = bounds.minY, r = bounds.maxX, b = bounds.maxY;
    // The four calls walk round the box and end at the corner where they began.
    line(l, t, l, b);
    line(l, b, r, b);
    line(r, b, r, t);
    line(r, t, l, t);
    for (const SkeletonBoundsPolygon& polygon : bounds.Polygons())
        AnyEdge(polygon.points, line);
}

} // namespace vornak
