#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// The animation tables as data: each row is one animation, written the way the tables give it
// (sprite, base speed, keyframe settings, weapon poses at pixel positions of the sprite, frame
// callbacks), and one builder turns every row into an animation record.
namespace vornak::game {

/// One argument of a frame callback: a number, a layer name, or a list of sounds of which the
/// callback plays one at random.
class RowArgument {
  public:
    RowArgument(double number) : m_number(number) {}
    RowArgument(int number) : m_number(number) {}
    RowArgument(const char* text) : m_text(text) {}
    static RowArgument Sounds(std::initializer_list<int32_t> sounds) {
        RowArgument list(0);
        list.m_sounds.assign(sounds.begin(), sounds.end());
        return list;
    }

    double Number() const { return m_number; }
    const char* Text() const { return m_text; }
    const std::vector<int32_t>& SoundList() const { return m_sounds; }

  private:
    double m_number = 0;
    const char* m_text = nullptr;
    std::vector<int32_t> m_sounds;
};

/// A frame callback: the script number and the arguments, in the order they run on the frame.
struct RowCallback {
    int32_t frame;
    int32_t script;
    std::vector<RowArgument> arguments;
};

/// A keyframe setting: the property code (keyframe_property) and its value on one frame; a
/// negative frame counts from the sprite's last frame.
struct RowSetting {
    int32_t frame;
    int32_t property;
    double value;
};

/// A weapon pose on the frames first to last, at pixel position (x, y) of the sprite.
struct RowPose {
    int32_t first;
    int32_t last;
    double x;
    double y;
    double angle;
    double image = 1;
    double behind = 0;
    double xscale = 1;
    double yscale = 1;
    double aim = 0;

    RowPose Behind() const {
        RowPose pose = *this;
        pose.behind = 1;
        return pose;
    }
    RowPose Scale(double x, double y) const {
        RowPose pose = *this;
        pose.xscale = x;
        pose.yscale = y;
        return pose;
    }
    RowPose Aim(double blend) const {
        RowPose pose = *this;
        pose.aim = blend;
        return pose;
    }
    RowPose Image(double shown) const {
        RowPose pose = *this;
        pose.image = shown;
        return pose;
    }
};

struct AnimationRow {
    int32_t index;
    int32_t sprite;
    double speed;
    std::vector<RowSetting> settings;
    std::vector<RowPose> poses;
    std::vector<RowCallback> callbacks;
    /// Added to the sprite's origin to give the point that pose positions are measured from.
    double correctionX = 0;
    double correctionY = 0;
};

/// The rows of player_animations and enemy_animations, in the order they are built.
const std::vector<AnimationRow>& PlayerAnimationRows();
const std::vector<AnimationRow>& EnemyAnimationRows();

/// The keyframe settings by property, as the tables name them.
inline RowSetting Speed(int32_t frame, double value) {
    return {frame, 0, value};
}
inline RowSetting Roll(int32_t frame, double value) {
    return {frame, 2, value};
}
inline RowSetting HeavyWindow(int32_t frame, double value) {
    return {frame, 3, value};
}
inline RowSetting HeavyAdvantage(int32_t frame, double value) {
    return {frame, 4, value};
}
inline RowSetting Block(int32_t frame, double value) {
    return {frame, 8, value};
}
inline RowSetting Resist(int32_t frame, double value) {
    return {frame, 9, value};
}

/// A pose on one frame, or on the run of frames first to last.
inline RowPose Pose(int32_t frame, double x, double y, double angle) {
    return {frame, frame, x, y, angle};
}
inline RowPose Poses(int32_t first, int32_t last, double x, double y, double angle) {
    return {first, last, x, y, angle};
}

} // namespace vornak::game
