/*
 * Keeps one skeleton's animation, skin and slot state and turns an instance's frame, position,
 * scale and angle into posed bones and bounds. The setters change the tracks, slots or current
 * animation; Pose then advances time by the distance between the last frame and the new one,
 * applies the animations, and refreshes world transforms and bounds in that order. Collision
 * queries read those bounds, so they answer for the last Pose. Created attachments are owned here,
 * because slots hold plain pointers to them.
 */
#include "engine/physics/skeleton/skeleton_instance.h"

#include <cmath>

namespace vornak {

namespace {

/// value modulo `modulus`, kept positive.
float PositiveMod(float value, float modulus) {
    // std::fmod keeps the sign of the value, so a negative remainder is moved up by one modulus:
    // -1 modulo 10 gives -1, then 9. The modulus must be above zero, which the callers check
    // first.
    const float r = std::fmod(value, modulus);
    return r < 0 ? r + modulus : r;
}

// Truncates and does not round: 0.5 gives 127.5 and so 127.
uint32_t Byte(float channel) {
    return static_cast<uint32_t>(channel * 255.0f);
}

} // namespace

// Needs at least one bone, since the first is taken as the root. Its setup scale is saved here
// because Pose overwrites the root's scale with the combined magnitude and could not recover the
// original from it.
SkeletonInstance::SkeletonInstance(const CSkeletonSprite& sprite)
    : m_data(sprite.Data()), m_pose(sprite.Data()) {
    m_setupScaleX = m_data.bones[0].scaleX;
    m_setupScaleY = m_data.bones[0].scaleY;
    if (!m_data.animations.empty()) SetAnimation({});
    m_pose.SetSkin(m_data.defaultSkin);
    m_pose.SetSlotsToSetupPose();
}

bool SkeletonInstance::SetAnimationExt(std::string_view name, int32_t track) {
    if (track < 0) return false;
    const SkeletonAnimation* animation = name.empty()
                                             ? (m_data.animations.empty() ? nullptr : &m_data.animations[0])
                                             : m_data.FindAnimation(name);
    if (animation == nullptr) return false;
    const SkeletonTrackEntry& entry = m_state.SetAnimation(track, *animation, true);
    // The current animation and last frame follow track 0 alone, because Pose measures its advance
    // with them.
    if (track != 0) return false;
    m_current = animation;
    // During a cross-fade the last frame is kept, so the next Pose measures its step from the
    // frame already shown and not from 0.
    if (entry.mixingFrom != nullptr) return true;
    m_lastFrame = 0;
    return false;
}

bool SkeletonInstance::SetAnimation(std::string_view name) {
    return SetAnimationExt(name, 0);
}

void SkeletonInstance::ClearTrack(int32_t track) {
    m_state.ClearTrack(track);
}

// The mix belongs to the ordered pair, so the way back needs its own call. Both names are looked
// up before anything is stored, and an empty name does not stand for the first animation here.
bool SkeletonInstance::SetMix(std::string_view from, std::string_view to, float seconds) {
    const SkeletonAnimation* a = m_data.FindAnimation(from);
    const SkeletonAnimation* b = m_data.FindAnimation(to);
    if (a == nullptr || b == nullptr) return false;
    m_state.SetMix(a, b, seconds);
    return true;
}

std::string SkeletonInstance::GetAnimationName(int32_t track) const {
    const SkeletonTrackEntry* entry = m_state.Track(track);
    return entry != nullptr ? entry->animation->name : std::string();
}

float SkeletonInstance::GetFrame(int32_t track, float rate) const {
    const SkeletonTrackEntry* entry = m_state.Track(track);
    if (entry == nullptr || rate <= 0) return 0;
    // Frames in one pass: 2 seconds at 30 frames a second make 60, so a track at 2.5 seconds is at
    // frame 75 and answers 15. A zero-length animation answers 0 and avoids a modulo by zero.
    const float pass = entry->animation->duration * rate;
    return pass > 0 ? PositiveMod(entry->time * rate, pass) : 0;
}

void SkeletonInstance::SetFrame(int32_t track, float frame, float rate) {
    SkeletonTrackEntry* entry = m_state.Track(track);
    if (entry == nullptr || rate <= 0) return;
    const float pass = entry->animation->duration * rate;
    // With a pass of 60 frames at rate 30, frame 75 wraps to 15 and becomes 0.5 seconds; frame -15
    // wraps to 45 and becomes 1.5 seconds.
    entry->time = pass > 0 ? PositiveMod(frame, pass) / rate : 0;
    // Pose compares frame, position, scale and angle but not track time, so without the flag it
    // could return early and miss this change.
    m_dirty = true;
}

std::optional<float> SkeletonInstance::GetAnimationDuration(std::string_view name) const {
    const SkeletonAnimation* animation = m_data.FindAnimation(name);
    return animation != nullptr ? std::optional<float>(animation->duration) : std::nullopt;
}

float SkeletonInstance::FrameCount(float rate) const {
    const SkeletonTrackEntry* entry = m_state.Track(0);
    return entry != nullptr ? entry->animation->duration * rate : 0;
}

bool SkeletonInstance::SetSkin(std::string_view name) {
    const int32_t skin = name.empty() ? m_data.defaultSkin : m_data.FindSkin(name);
    // The test spares the empty name because the default skin may itself be negative when the data
    // has none; that is accepted and leaves no skin set.
    if (!name.empty() && skin < 0) return false;
    m_pose.SetSkin(skin);
    // Replaces attachments shown earlier, so a caller that wants its own must set them after the
    // skin, as CopyFrom does.
    m_pose.SetSlotsToSetupPose();
    return true;
}

std::string SkeletonInstance::GetSkinName() const {
    const int32_t skin = m_pose.Skin();
    return skin >= 0 ? m_data.skins[static_cast<size_t>(skin)].name : std::string();
}

std::string SkeletonInstance::GetAttachment(std::string_view slot) const {
    const int32_t index = m_data.FindSlot(slot);
    if (index < 0) return {};
    const SkeletonAttachment* attachment = m_pose.Slots()[static_cast<size_t>(index)].attachment;
    return attachment != nullptr ? attachment->name : std::string();
}

bool SkeletonInstance::SetSlotAttachment(std::string_view slot, std::string_view name) {
    const int32_t index = m_data.FindSlot(slot);
    // An attachment from the skins wins over a created one of the same name; created ones are
    // looked at when the pose finds none.
    if (m_pose.SetAttachment(index, name)) return true;
    const SkeletonAttachment* created = FindCreatedAttachment(name);
    if (index < 0 || created == nullptr) return false;
    m_pose.Slots()[static_cast<size_t>(index)].attachment = created;
    return true;
}

void SkeletonInstance::AddCreatedAttachment(const SkeletonAtlasRegion& region,
                                            SkeletonAttachment attachment) {
    // Held on the heap so that growth of the vector moves the pointers and not the attachments
    // that slots refer to.
    auto created = std::make_unique<CreatedAttachment>(CreatedAttachment{region, std::move(attachment)});
    // Points the attachment at the region copy stored beside it, so the caller's region need not
    // outlive the call. This waits until the object is at its final address.
    created->attachment.region = &created->region;
    m_created.push_back(std::move(created));
}

const SkeletonAttachment* SkeletonInstance::FindCreatedAttachment(std::string_view name) const {
    // Searches from the newest back, which makes a later attachment hide an earlier one of the
    // same name.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
        if ((*it)->attachment.name == name) return &(*it)->attachment;
    return nullptr;
}

int32_t SkeletonInstance::GetSlotColour(std::string_view slot) const {
    const int32_t index = m_data.FindSlot(slot);
    if (index < 0) return -1;
    const SkeletonColour& c = m_pose.Slots()[static_cast<size_t>(index)].colour;
    // Red 1, green 0.5 and blue 0 give 255 | 127 << 8, which is 32767. Alpha is left out and has
    // its own getter.
    return static_cast<int32_t>(Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16);
}

float SkeletonInstance::GetSlotAlpha(std::string_view slot) const {
    const int32_t index = m_data.FindSlot(slot);
    return index < 0 ? 1.0f : m_pose.Slots()[static_cast<size_t>(index)].colour.a;
}

void SkeletonInstance::SetSlotColour(std::string_view slot, uint32_t colour) {
    const int32_t index = m_data.FindSlot(slot);
    if (index < 0) return;
    SkeletonColour& c = m_pose.Slots()[static_cast<size_t>(index)].colour;
    // Undoes the packing of GetSlotColour: red from the low byte, then green, then blue. Bits
    // above the low 24 are ignored and the slot's alpha stays as it was.
    c.r = static_cast<float>(colour & 0xFF) / 255.0f;
    c.g = static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
    c.b = static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
}

void SkeletonInstance::SetSlotAlpha(std::string_view slot, float alpha) {
    const int32_t index = m_data.FindSlot(slot);
    if (index >= 0) m_pose.Slots()[static_cast<size_t>(index)].colour.a = alpha;
}

void SkeletonInstance::Pose(float frame, float x, float y, float xscale, float yscale, float angle,
                            float frameCount, const std::function<void()>& onUpdate) {
    // The sign and the size of the scale are stored apart: a setup scale of 2 with xscale -3 gives
    // -6, kept as 6 on the root bone and -1 on the pose.
    const float sx = m_setupScaleX * xscale, sy = m_setupScaleY * yscale;
    const float flipX = sx < 0 ? -1.0f : 1.0f, flipY = sy < 0 ? -1.0f : 1.0f;
    const float rotation = -angle;
    SkeletonBone& root = m_pose.Bones()[0];
    // Exact float comparison works here because the right-hand values are those stored by the last
    // full pose, so the same input gives the same numbers.
    const bool unchanged = !m_dirty && frame == m_lastFrame && x == m_pose.x && y == m_pose.y &&
                           std::fabs(sx) == root.scaleX && std::fabs(sy) == root.scaleY &&
                           flipX == m_pose.scaleX && flipY == m_pose.scaleY && rotation == root.rotation;
    if (unchanged && !onUpdate) return;
    if (!unchanged) {
        const float n = frameCount;
        if (n > 0 && m_current != nullptr) {
            // Frames play forward, backward or round the end smoothly; a jump of half the
            // animation or more plays as a step forward.
            float b = PositiveMod(frame, n);
            // Example with 10 frames: going from 9 to 1 after forward motion gives b = 1 and c =
            // 9, b becomes 11, and the step is 2 frames forward instead of 8 back.
            const float c = PositiveMod(m_lastFrame, n);
            const int32_t direction = std::fabs(b - c) < n / 2 ? (b > c ? 1 : b < c ? -1 : 0) : 0;
            // Uses the direction of the previous call, so it must run before m_direction takes the
            // new one.
            if (m_direction > 0 && b < c) b += n;
            m_direction = direction;
            // Catches the wrap from last frame to first when no forward motion was recorded: from
            // 9 to 0 of 10, c - b is 9, b becomes 10 and the step is one frame.
            if (c - b >= n - 1) b += n;
            // Turns the step in frames into seconds: 2 of 10 frames in a 3 second animation
            // advance 0.6. A negative step runs time backward.
            m_state.Update((b - c) / n * m_current->duration);
        }
        // Comes before the root is written below, so the instance's scale and rotation stand
        // whatever the animation put on the root bone.
        m_state.Apply(m_pose);
        m_lastFrame = frame;
        m_pose.x = x, m_pose.y = y;
        m_pose.scaleX = flipX, m_pose.scaleY = flipY;
        root.scaleX = std::fabs(sx), root.scaleY = std::fabs(sy);
        root.rotation = rotation;
        m_dirty = false;
    }
    // Runs between the local pose and the world transforms, so changes the callback makes to bones
    // still reach the transforms and the bounds.
    if (onUpdate) onUpdate();
    m_pose.UpdateWorldTransform();
    m_bounds.Update(m_pose);
}

// The order matters: the skin resets the slots, so it precedes the attachments, and created
// attachments are copied before slots look for them by name. Going by name makes each slot point
// at this skeleton's own copy, not at one the source owns.
void SkeletonInstance::CopyFrom(const SkeletonInstance& source, float frameCount) {
    if (source.m_current != nullptr) SetAnimation(source.m_current->name);
    SetSkin(source.GetSkinName());
    for (const std::unique_ptr<CreatedAttachment>& created : source.m_created)
        AddCreatedAttachment(created->region, created->attachment);
    const std::span<const SkeletonSlot> slots = source.m_pose.Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].attachment != nullptr)
            (void)SetSlotAttachment(m_data.slots[i].name, slots[i].attachment->name);
    m_state.CopyMixesFrom(source.m_state);
    const SkeletonBone& root = source.m_pose.Bones()[0];
    // Divides the setup scale out again because Pose multiplies it in: a stored 6 with flip -1 and
    // setup 2 gives back -3. A zero setup scale gives 0 and avoids the division.
    const auto unscaled = [](float scale, float setup) { return setup != 0 ? scale / setup : 0.0f; };
    // Forces the full pose even when the source's values equal the ones already held here.
    m_dirty = true;
    Pose(source.m_lastFrame, source.m_pose.x, source.m_pose.y,
         unscaled(root.scaleX * source.m_pose.scaleX, m_setupScaleX),
         unscaled(root.scaleY * source.m_pose.scaleY, m_setupScaleY), -root.rotation, frameCount);
    // Drops the direction the posing step may have recorded, so the copy's next backward step is
    // not taken for a wrap round the end.
    m_direction = 0;
}

bool SkeletonInstance::CollisionRectangle(float x1, float y1, float x2, float y2) const {
    // A rectangle wholly inside a polygon crosses no edge: only its diagonal and edges count.
    const float segments[5][4] = {
        {x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    // Stops at the first hit. The corners may come in any order: swapped ones give the same four
    // edges, though swapping just one axis tests the other diagonal.
    for (const auto& s : segments)
        if (m_bounds.IntersectsSegment(s[0], s[1], s[2], s[3])) return true;
    return false;
}

} // namespace vornak
