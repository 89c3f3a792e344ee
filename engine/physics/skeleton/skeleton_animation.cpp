/*
 * Poses a skeleton from animation keys and keeps the playback state of numbered tracks. Update
 * moves the clocks of the entries and their fades forward; Apply then samples each occupied track
 * in order over the same pose and remembers the time it reached, which opens the next event
 * window. A cross-fade keeps the previous entry inside the new one until the mix duration has
 * passed.
 */
#include "engine/physics/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

float Blend(float current, float target, float alpha) {
    return current + (target - current) * alpha;
}

/// An angle blended the short way round.
float BlendAngle(float current, float target, float alpha) {
    // Whole turns are taken out of the change, leaving it in [-180, 180). From 350 to 10 the
    // change is -340, floor(-160 / 360) is -1, so it becomes 20 and half alpha gives 360. The
    // result itself is not wrapped back into one turn.
    const float change = target - current;
    return current + (change - 360.0f * std::floor((change + 180.0f) / 360.0f)) * alpha;
}

void ApplyBones(const SkeletonAnimation& animation, SkeletonPose& pose, float time, float alpha) {
    const SkeletonData& data = pose.Data();
    float v[2];
    // Each timeline drives one property of one bone; properties without a timeline keep what the
    // pose already holds, which is how tracks layer.
    for (const SkeletonBoneTimeline& timeline : animation.bones) {
        SkeletonBone& bone = pose.Bones()[static_cast<size_t>(timeline.bone)];
        const SkeletonBoneData& setup = data.bones[static_cast<size_t>(timeline.bone)];
        timeline.keys.Sample(time, v);
        // Keys are relative to the setup pose: angles and offsets added, scales multiplied.
        switch (timeline.property) {
        case SkeletonBoneProperty::Rotate:
            bone.rotation = BlendAngle(bone.rotation, setup.rotation + v[0], alpha);
            break;
        case SkeletonBoneProperty::Translate:
            bone.x = Blend(bone.x, setup.x + v[0], alpha);
            bone.y = Blend(bone.y, setup.y + v[1], alpha);
            break;
        case SkeletonBoneProperty::Scale:
            bone.scaleX = Blend(bone.scaleX, setup.scaleX * v[0], alpha);
            bone.scaleY = Blend(bone.scaleY, setup.scaleY * v[1], alpha);
            break;
        }
    }
}

void ApplyColours(const SkeletonAnimation& animation, SkeletonPose& pose, float time, float alpha) {
    float v[4];
    for (const SkeletonSlotColourTimeline& timeline : animation.colours) {
        SkeletonColour& colour = pose.Slots()[static_cast<size_t>(timeline.slot)].colour;
        timeline.keys.Sample(time, v);
        // Colour keys are absolute: unlike bone keys they replace the slot colour without
        // reference to the setup pose.
        colour = {Blend(colour.r, v[0], alpha), Blend(colour.g, v[1], alpha), Blend(colour.b, v[2], alpha),
                  Blend(colour.a, v[3], alpha)};
    }
}

/// The index of the last key at or before `time`, or -1 before the first.
int32_t KeyAt(const std::vector<float>& times, float time) {
    int32_t found = -1;
    // The scan stops at the first later key, so times must be in ascending order. With keys at 0,
    // 1 and 2, time 1.5 answers 1.
    for (size_t i = 0; i < times.size() && times[i] <= time; ++i)
        found = static_cast<int32_t>(i);
    return found;
}

void ApplyAttachmentsAndOrder(const SkeletonAnimation& animation, SkeletonPose& pose, float time) {
    for (const SkeletonAttachmentTimeline& timeline : animation.attachments) {
        const int32_t key = KeyAt(timeline.times, time);
        // Before its first key a timeline leaves the slot's attachment untouched.
        if (key < 0) continue;
        const std::optional<std::string>& name = timeline.names[static_cast<size_t>(key)];
        (void)pose.SetAttachment(timeline.slot, name ? *name : std::string());
    }
    std::vector<float> times;
    for (const SkeletonDrawOrderKey& key : animation.drawOrder)
        times.push_back(key.time);
    const int32_t key = KeyAt(times, time);
    if (key < 0) return;
    const std::vector<int32_t>& order = animation.drawOrder[static_cast<size_t>(key)].order;
    std::vector<int32_t>& drawOrder = pose.DrawOrder();
    // An empty order stands for slots in their natural order, 0, 1, 2 and so on.
    if (order.empty()) {
        for (size_t i = 0; i < drawOrder.size(); ++i)
            drawOrder[i] = static_cast<int32_t>(i);
    } else {
        drawOrder = order;
    }
}

void FireEvents(const SkeletonAnimation& animation, float after, float upTo, int32_t track,
                const SkeletonEventListener& onEvent) {
    // The window is open at the start and closed at the end, so an event exactly on the boundary
    // of two applies fires once. A start of -1 lets an event at time 0 fire.
    for (const SkeletonEventKey& event : animation.events)
        if (event.time > after && event.time <= upTo) onEvent(track, event);
}

} // namespace

void SkeletonAnimation_Apply(const SkeletonAnimation& animation, SkeletonPose& pose, float lastTime,
                             float time, bool loop, float alpha, bool full, int32_t track,
                             const SkeletonEventListener& onEvent) {
    const float duration = animation.duration;
    if (loop && duration > 0) {
        // Whole laps played since the last apply wrap the event window round the end.
        const bool wrapped = lastTime >= 0 && std::floor(time / duration) > std::floor(lastTime / duration);
        time = std::fmod(time, duration);
        if (lastTime >= 0) lastTime = std::fmod(lastTime, duration);
        if (onEvent && wrapped) {
            FireEvents(animation, lastTime, duration, track, onEvent);
            lastTime = -1;
        }
    }
    ApplyBones(animation, pose, time, alpha);
    ApplyColours(animation, pose, time, alpha);
    // Attachments and drawing order cannot be blended, so they switch at once whatever alpha is.
    if (full) ApplyAttachmentsAndOrder(animation, pose, time);
    if (onEvent) FireEvents(animation, lastTime, time, track, onEvent);
}

void SkeletonAnimationState::SetMix(const SkeletonAnimation* from, const SkeletonAnimation* to,
                                    float seconds) {
    for (MixEntry& mix : m_mixes) {
        // A mix is matched by animation address and direction; from A to B and from B to A are
        // separate entries, and setting one again overwrites its seconds.
        if (mix.from == from && mix.to == to) {
            mix.seconds = seconds;
            return;
        }
    }
    m_mixes.push_back({from, to, seconds});
}

float SkeletonAnimationState::Mix(const SkeletonAnimation* from, const SkeletonAnimation* to) const {
    for (const MixEntry& mix : m_mixes)
        if (mix.from == from && mix.to == to) return mix.seconds;
    return 0;
}

SkeletonTrackEntry& SkeletonAnimationState::SetAnimation(int32_t track, const SkeletonAnimation& animation,
                                                         bool loop) {
    if (static_cast<size_t>(track) >= m_tracks.size()) m_tracks.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_unique<SkeletonTrackEntry>();
    entry->animation = &animation;
    entry->loop = loop;
    // The reference is taken after the resize, which may move the elements. Tracks added below the
    // requested one stay null.
    std::unique_ptr<SkeletonTrackEntry>& slot = m_tracks[static_cast<size_t>(track)];
    if (slot != nullptr) {
        entry->mixDuration = Mix(slot->animation, &animation);
        if (entry->mixDuration > 0) {
            // This keeps fades one level deep, which is all that Update and Apply follow.
            slot->mixingFrom.reset(); // a fade already under way ends where it is
            entry->mixingFrom = std::move(slot);
        }
    }
    // Without a mix the old entry is destroyed here; with one it has already moved into the new
    // entry.
    slot = std::move(entry);
    return *slot;
}

void SkeletonAnimationState::ClearTrack(int32_t track) {
    // The entry goes together with any fade it holds, but the slot remains so that other tracks
    // keep their numbers.
    if (track >= 0 && static_cast<size_t>(track) < m_tracks.size())
        m_tracks[static_cast<size_t>(track)].reset();
}

SkeletonTrackEntry* SkeletonAnimationState::Track(int32_t track) {
    return track >= 0 && static_cast<size_t>(track) < m_tracks.size()
               ? m_tracks[static_cast<size_t>(track)].get()
               : nullptr;
}

const SkeletonTrackEntry* SkeletonAnimationState::Track(int32_t track) const {
    return track >= 0 && static_cast<size_t>(track) < m_tracks.size()
               ? m_tracks[static_cast<size_t>(track)].get()
               : nullptr;
}

void SkeletonAnimationState::Update(float seconds) {
    for (const std::unique_ptr<SkeletonTrackEntry>& entry : m_tracks) {
        if (entry == nullptr) continue;
        entry->time += seconds;
        if (entry->mixingFrom == nullptr) continue;
        // The outgoing animation keeps playing while it fades.
        entry->mixingFrom->time += seconds;
        entry->mixTime += seconds;
        if (entry->mixTime >= entry->mixDuration) entry->mixingFrom.reset();
    }
}

void SkeletonAnimationState::Apply(SkeletonPose& pose) {
    for (size_t t = 0; t < m_tracks.size(); ++t) {
        SkeletonTrackEntry* entry = m_tracks[t].get();
        if (entry == nullptr || entry->animation == nullptr) continue;
        float alpha = 1;
        if (SkeletonTrackEntry* from = entry->mixingFrom.get()) {
            // The old animation poses fully and the new one fades in over it.
            SkeletonAnimation_Apply(*from->animation, pose, from->lastTime, from->time, from->loop, 1, false,
                                    static_cast<int32_t>(t), nullptr);
            from->lastTime = from->time;
            // At 0.1 seconds into a 0.4 second mix, alpha is 0.25.
            alpha = entry->mixDuration > 0 ? std::min(entry->mixTime / entry->mixDuration, 1.0f) : 1;
        }
        SkeletonAnimation_Apply(*entry->animation, pose, entry->lastTime, entry->time, entry->loop, alpha,
                                true, static_cast<int32_t>(t), listener);
        // Applying again without an Update in between gives an empty window, so no event fires
        // twice.
        entry->lastTime = entry->time;
    }
}

} // namespace vornak
