#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Sounds tied to animation frames: each entry [sprite, frame, sound, played, gain, pitch] plays
// once per pass of its sprite's animation, when the animation reaches its frame.
namespace vornak::game {
namespace {

constexpr int32_t kSpriteEntry = 0;
constexpr int32_t kFrameEntry = 1;
constexpr int32_t kSoundEntry = 2;
constexpr int32_t kPlayedEntry = 3;
constexpr int32_t kGainEntry = 4;
constexpr int32_t kPitchEntry = 5;

bool IsUnset(const Value& value) {
    return value.kind() == KIND_UNSET || value.kind() == KIND_UNDEFINED;
}

/// A pass starts anew on another sprite, or when the animation wrapped from its last frame to
/// its first (a jump back from further inside is no wrap).
bool PassStarts(const GameCode& code, const Value& sprite, const Value& frame) {
    if (sprite != code.Self(var::animation_sprite_previous)) return true;
    return frame < 1 && code.Call(builtin::ceil, code.Self(var::animation_image_index_previous)) >=
                            code.Call(builtin::sprite_get_number, sprite) - 1;
}

} // namespace

// scr_enemy_add_sound(sound, sprite, frame, [gain = 1], [pitch = 1]): one more entry, and the
// next step treats the animation as new
RValue& scr_enemy_add_sound(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_add_sound", self, other, argc, args);
    code.Line(1);
    const Value sound = code.Argument(0), sprite = code.Argument(1), frame = code.Argument(2);
    const Value gain = argc > 3 ? code.Argument(3) : Value(1);
    const Value pitch = argc > 4 ? code.Argument(4) : Value(1);
    code.Line(2);
    code.Self(var::animation_sprite_previous) = -1;
    code.Self(var::animation_image_index_previous) = 0;
    code.Line(3);
    if (IsUnset(code.Self(var::animation_sounds)))
        code.Self(var::animation_sounds) = code.Call(builtin::array_create, 0);
    code.Line(4);
    const int32_t end = code.Call(builtin::array_length_1d, code.Self(var::animation_sounds)).int32();
    code.Self(var::animation_sounds, end) =
        code.Script(scr_array_create, sprite, frame, sound, 0, gain, pitch);
    return result;
}

// Plays every entry of the shown sprite whose frame the animation has reached and that has not
// played in this pass, at the enemy's position
RValue& scr_enemy_sounds_step(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_sounds_step", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Self(var::sprite_index), frame = code.Self(var::image_index);
    Value sounds = code.Self(var::animation_sounds);
    const int32_t count = code.Call(builtin::array_length_1d, sounds).int32();
    bool changed = false;
    const auto setPlayed = [&](int32_t i, Value entry, double played) {
        entry.set(kPlayedEntry, played);
        sounds.set(i, entry);
        changed = true;
    };
    if (PassStarts(code, sprite, frame)) {
        code.Line(2);
        for (int32_t i = 0; i < count; ++i) {
            const Value entry = Element(sounds, i);
            if (Element(entry, kPlayedEntry) != 0) setPlayed(i, entry, 0);
        }
    }
    code.Line(3);
    for (int32_t i = 0; i < count; ++i) {
        const Value entry = Element(sounds, i);
        if (Element(entry, kPlayedEntry) || Element(entry, kSpriteEntry) != sprite ||
            frame < Element(entry, kFrameEntry))
            continue;
        code.Line(4);
        code.Script(scr_audio_sfx_play_current_position, Element(entry, kSoundEntry),
                    Element(entry, kPitchEntry), Element(entry, kGainEntry));
        setPlayed(i, entry, 1);
    }
    code.Line(5);
    if (changed) code.Self(var::animation_sounds) = sounds;
    code.Self(var::animation_sprite_previous) = sprite;
    code.Self(var::animation_image_index_previous) = frame;
    return result;
}

} // namespace vornak::game
