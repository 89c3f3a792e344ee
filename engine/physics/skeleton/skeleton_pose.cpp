/*
 * Holds a skeleton's current pose and turns it into world-space geometry. Bones and slots start
 * from the setup data, and animation or callers may then change their local values.
 * UpdateWorldTransform must run after such changes, because the vertex functions read the bones'
 * world matrices and not their local values. Attachments are found by slot and name through the
 * active skin and then the default skin.
 */
#include "engine/physics/skeleton/skeleton_pose.h"

#include <cmath>
#include <numeric>

#include "engine/physics/particles/particle_trig.h"

namespace vornak {

namespace {

// Resets the local values alone; the world matrix keeps its old contents until the next
// UpdateWorldTransform.
void SetupBone(SkeletonBone& bone, const SkeletonBoneData& data) {
    bone.x = data.x, bone.y = data.y, bone.rotation = data.rotation;
    bone.scaleX = data.scaleX, bone.scaleY = data.scaleY;
}

} // namespace

float SkeletonBone::WorldRotationX() const {
    // The pair a, c is the bone's x axis in world space, so its direction gives the rotation and
    // its length gives the x scale. The pair b, d does the same for the y axis.
    return std::atan2(c, a) * kRadiansToDegrees;
}
float SkeletonBone::WorldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float SkeletonBone::WorldScaleY() const {
    return std::sqrt(b * b + d * d);
}

SkeletonPose::SkeletonPose(const SkeletonData& data)
    : m_data(&data), m_bones(data.bones.size()), m_slots(data.slots.size()) {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void SkeletonPose::SetBonesToSetupPose() {
    for (size_t i = 0; i < m_bones.size(); ++i)
        SetupBone(m_bones[i], m_data->bones[i]);
}

void SkeletonPose::SetSlotsToSetupPose() {
    m_drawOrder.resize(m_slots.size());
    // The setup draw order is the slot order: 0, 1, 2 and so on.
    std::iota(m_drawOrder.begin(), m_drawOrder.end(), 0);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SkeletonSlotData& data = m_data->slots[i];
        m_slots[i].colour = data.colour;
        m_slots[i].dark = data.dark;
        // Resolved through the skin active at the time of this call. SetSkin does not look
        // attachments up again, so slots keep their earlier ones until they are set anew.
        m_slots[i].attachment =
            data.attachment.empty() ? nullptr : FindAttachment(static_cast<int32_t>(i), data.attachment);
    }
}

void SkeletonPose::SetSkin(int32_t skin) {
    // An index out of range becomes -1, which leaves the default skin as the sole source of
    // attachments.
    m_skin = skin >= 0 && static_cast<size_t>(skin) < m_data->skins.size() ? skin : -1;
}

const SkeletonAttachment* SkeletonPose::FindAttachment(int32_t slot, std::string_view name) const {
    // The order matters: an attachment in the active skin hides one of the same slot and name in
    // the default skin. A negative index means there is no such skin and is passed over.
    for (const int32_t skin : {m_skin, m_data->defaultSkin}) {
        if (skin < 0) continue;
        if (const SkeletonAttachment* found = m_data->skins[static_cast<size_t>(skin)].Find(slot, name))
            return found;
    }
    return nullptr;
}

bool SkeletonPose::SetAttachment(int32_t slot, std::string_view name) {
    if (slot < 0 || static_cast<size_t>(slot) >= m_slots.size()) return false;
    const SkeletonAttachment* found = name.empty() ? nullptr : FindAttachment(slot, name);
    // An unknown name fails and leaves the slot's attachment in place, whereas an empty name
    // succeeds and clears it.
    if (!name.empty() && found == nullptr) return false;
    m_slots[static_cast<size_t>(slot)].attachment = found;
    return true;
}

void SkeletonPose::UpdateWorldTransform() {
    // Parents must come before their children in the bone array, because a child reads the world
    // matrix its parent received earlier in this same loop.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        SkeletonBone& bone = m_bones[i];
        // The y axis is the x axis turned by 90 degrees. With rotation 0 and unit scale the local
        // matrix comes out as la = 1, lb = 0, lc = 0, ld = 1.
        const UnitVector rx = Degrees_Unit(bone.rotation), ry = Degrees_Unit(bone.rotation + 90.0f);
        const float la = rx.c * bone.scaleX, lb = ry.c * bone.scaleY;
        const float lc = rx.s * bone.scaleX, ld = ry.s * bone.scaleY;
        const int32_t parent = m_data->bones[i].parent;
        if (parent < 0) {
            // The data's y axis points up, the world's down: the root's vertical axis flips.
            const float sx = scaleX, sy = -scaleY;
            bone.a = la * sx, bone.b = lb * sx, bone.c = lc * sy, bone.d = ld * sy;
            bone.worldX = bone.x * sx + x;
            // With a pose y of 100 and a scale of 1, a root bone 10 up in the data lands at 90 in
            // the world.
            bone.worldY = bone.y * sy + y;
            continue;
        }
        const SkeletonBone& p = m_bones[static_cast<size_t>(parent)];
        // The parent's matrix carries the local position into the world, and then multiplies the
        // local matrix. A child therefore inherits the parent's rotation, scale and the root's
        // flip.
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

void SkeletonRegion_WorldVertices(const SkeletonAttachment& r, const SkeletonBone& bone, float out[8]) {
    const SkeletonAtlasRegion* region = r.region;
    const float originalWidth =
        region != nullptr && region->originalWidth > 0 ? region->originalWidth : r.width;
    const float originalHeight =
        region != nullptr && region->originalHeight > 0 ? region->originalHeight : r.height;
    // Converts the image's untrimmed pixels to attachment units: a width of 50 for a 100 pixel
    // original at scale 2 gives 1 unit per pixel. The trim offsets and trimmed size below are
    // measured in those pixels.
    const float regionScaleX = r.width / originalWidth * r.scaleX;
    const float regionScaleY = r.height / originalHeight * r.scaleY;
    // The trimmed image inside the attachment's box, in the bone's space (y up).
    const float left = -r.width / 2 * r.scaleX + (region != nullptr ? region->offsetX : 0) * regionScaleX;
    const float bottom = -r.height / 2 * r.scaleY + (region != nullptr ? region->offsetY : 0) * regionScaleY;
    const float right = left + (region != nullptr ? region->width : originalWidth) * regionScaleX;
    const float top = bottom + (region != nullptr ? region->height : originalHeight) * regionScaleY;
    const UnitVector turn = Degrees_Unit(r.rotation);
    // Bottom-left, top-left, top-right, bottom-right. SkeletonRegion_Uvs uses the same order, so
    // the two must change together or the image is mapped to the wrong corners.
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        // Each corner is turned about the attachment's own origin and then moved to its place on
        // the bone; only after that does the bone's matrix take it to the world.
        const float lx = corners[i] * turn.c - corners[i + 1] * turn.s + r.x;
        const float ly = corners[i] * turn.s + corners[i + 1] * turn.c + r.y;
        out[i] = bone.a * lx + bone.b * ly + bone.worldX;
        out[i + 1] = bone.c * lx + bone.d * ly + bone.worldY;
    }
}

void SkeletonRegion_Uvs(const SkeletonAttachment& r, float out[8]) {
    const SkeletonAtlasRegion* g = r.region;
    // Without an atlas region the whole 0 to 1 texture range is used.
    const float u = g != nullptr ? g->u : 0, v = g != nullptr ? g->v : 0;
    const float u2 = g != nullptr ? g->u2 : 1, v2 = g != nullptr ? g->v2 : 1;
    // Bottom-left, top-left, top-right, bottom-right of the image; a region stored turned a
    // quarter counter-clockwise has the image's top edge up its left side.
    const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
    const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
    std::copy_n(g != nullptr && g->rotate ? turned : upright, 8, out);
}

void SkeletonVertices_World(const SkeletonVertices& vertices, const SkeletonPose& pose,
                            const SkeletonBone& bone, std::vector<float>& out) {
    // Sizing and zeroing first means that vertices whose data runs out stay at 0, 0. The buffer's
    // previous contents are discarded.
    out.assign(static_cast<size_t>(vertices.count) * 2, 0.0f);
    if (!vertices.Weighted()) {
        for (size_t i = 0; i + 1 < vertices.values.size() && i + 1 < out.size(); i += 2) {
            const float lx = vertices.values[i], ly = vertices.values[i + 1];
            out[i] = bone.a * lx + bone.b * ly + bone.worldX;
            out[i + 1] = bone.c * lx + bone.d * ly + bone.worldY;
        }
        return;
    }
    const std::span<const SkeletonBone> bones = pose.Bones();
    size_t b = 0, v = 0;
    for (size_t vertex = 0; vertex < static_cast<size_t>(vertices.count) && b < vertices.bones.size();
         ++vertex) {
        // The bone list is a run of groups, each a count followed by that many bone indices, while
        // the values hold x, y and weight per index. A group of 2, 0, 3 blends bones 0 and 3 and
        // uses up six values.
        const int32_t count = vertices.bones[b++];
        float wx = 0, wy = 0;
        for (int32_t k = 0; k < count; ++k, ++b, v += 3) {
            const SkeletonBone& by = bones[static_cast<size_t>(vertices.bones[b])];
            const float lx = vertices.values[v], ly = vertices.values[v + 1], weight = vertices.values[v + 2];
            // Each position is local to its own bone, so it is taken to the world before blending.
            // The weights are used as given, without normalising, so they need to add up to 1 for
            // the vertex to keep its place.
            wx += (by.a * lx + by.b * ly + by.worldX) * weight;
            wy += (by.c * lx + by.d * ly + by.worldY) * weight;
        }
        out[vertex * 2] = wx;
        out[vertex * 2 + 1] = wy;
    }
}

} // namespace vornak
