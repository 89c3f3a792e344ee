#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/skeleton/skeleton_pose.h"

/// Playing skeleton animations: applying an animation at a time, and the animation state with
/// its tracks (later tracks over earlier ones), looping, cross-fades over the mix duration set
/// between two animations, and the user events the played keys fire. Main thread only.
namespace vornak {

/// Poses `pose` by `animation` at `time` (seconds), blended over what the pose holds by `alpha`
/// (1: fully). Keys in (lastTime, time] fire `onEvent`; a looping animation wraps both times and
/// fires across the wrap. Attachments and the drawing order follow only with `full` set.
using SkeletonEventListener = std::function<void(int32_t track, const SkeletonEventKey& event)>;
void SkeletonAnimation_Apply(const SkeletonAnimation& animation, SkeletonPose& pose, float lastTime,
                             float time, bool loop, float alpha, bool full, int32_t track,
                             const SkeletonEventListener& onEvent);

struct SkeletonTrackEntry {
    const SkeletonAnimation* animation = nullptr;
    bool loop = false;
    /// Seconds played, and the time of the last apply (-1 before the first).
    float time = 0;
    float lastTime = -1;
    /// The cross-fade from the animation that played before: its entry while fading.
    std::unique_ptr<SkeletonTrackEntry> mixingFrom;
    float mixDuration = 0;
    float mixTime = 0;
};

class SkeletonAnimationState {
  public:
    /// Seconds of cross-fade from `from` to `to` (0 unless set).
    void SetMix(const SkeletonAnimation* from, const SkeletonAnimation* to, float seconds);
    /// Takes every mix duration of `source` (of the same skeleton data).
    void CopyMixesFrom(const SkeletonAnimationState& source) { m_mixes = source.m_mixes; }
    float Mix(const SkeletonAnimation* from, const SkeletonAnimation* to) const;

    /// Plays `animation` on `track` from its start, cross-fading from the track's animation when
    /// a mix is set between them. Answers the new entry.
    SkeletonTrackEntry& SetAnimation(int32_t track, const SkeletonAnimation& animation, bool loop);
    void ClearTrack(int32_t track);
    /// Null for a track that does not exist or is empty.
    SkeletonTrackEntry* Track(int32_t track);
    const SkeletonTrackEntry* Track(int32_t track) const;
    int32_t TrackCount() const { return static_cast<int32_t>(m_tracks.size()); }

    /// Advances every track by `seconds`; finished cross-fades end.
    void Update(float seconds);
    /// Poses the skeleton by every track in order; events go to the listener.
    void Apply(SkeletonPose& pose);

    SkeletonEventListener listener;

  private:
    struct MixEntry {
        const SkeletonAnimation* from;
        const SkeletonAnimation* to;
        float seconds;
    };
    std::vector<std::unique_ptr<SkeletonTrackEntry>> m_tracks;
    std::vector<MixEntry> m_mixes;
};

} // namespace vornak
