#include <array>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The pose of a held weapon on one frame: where it is relative to the character's origin, how it
// is turned and scaled, which of its images shows, whether it is drawn behind the body and how
// far it turns toward the aim.
namespace vornak::game {
namespace {

/// Where each argument after the third goes in the pose, and its value when not passed.
struct OptionalField {
    int32_t element;
    double fallback;
};

/// Arguments 4 to 8: image, behind, xscale, yscale, aim blend.
constexpr std::array<OptionalField, 5> kOptionalFields{{{4, 0}, {7, 0}, {5, 1}, {6, 1}, {8, 0}}};

} // namespace

// scr_weapon_animation(x, y, angle[, image, behind, xscale, yscale, aim blend]): the pose
// [0, x, y, angle, image, xscale, yscale, behind, aim blend]
RValue& scr_weapon_animation(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_weapon_animation", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0);
    const Value y = code.Argument(1);
    const Value angle = code.Argument(2);
    code.Line(2);
    Value pose = code.Call(builtin::array_create, 0);
    pose.set(1, x);
    pose.set(2, y);
    pose.set(3, angle);
    code.Line(3);
    for (size_t k = 0; k < kOptionalFields.size(); ++k) {
        const auto argument = static_cast<int32_t>(k) + 3;
        const OptionalField& field = kOptionalFields[k];
        pose.set(field.element,
                 code.ArgumentCount() > argument ? code.Argument(argument) : Value(field.fallback));
    }
    return code.Return(result, pose);
}

} // namespace vornak::game
