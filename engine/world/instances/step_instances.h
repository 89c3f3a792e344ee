#pragma once

#include <cstdint>

/// The per-instance work of a step outside the event passes: previous positions and animation
/// before the passes, and the motion pass. Main thread only.
namespace vornak {

class CInstance;

/// How sprite animation advances: version-2 games use the sprite's playback speed, per game
/// frame or per second at `framesPerSecond`.
struct AnimationClock {
    bool version2 = false;
    double framesPerSecond = 0;
};

/// What the per-instance work before the passes found.
struct InstancesPrepared {
    bool anyTimeline = false;
    bool anyPath = false;
};

/// For each active instance of the current room in list order: previous position (and previous
/// path position), then the animation advance.
InstancesPrepared Run_PrepareInstances(const AnimationClock& clock);

/// Advances the image index by the image speed (and the sprite's playback speed in version-2
/// games) and wraps it once into the sprite's frames, firing Animation End on a wrap.
void CInstance_AdvanceAnimation(CInstance* instance, const AnimationClock& clock);

/// Moves every active instance of the current room: friction and gravity, one path step (End of
/// Path when the path ended, unless the instance was made during this pass), then the speed.
void Run_MotionPass();

} // namespace vornak
