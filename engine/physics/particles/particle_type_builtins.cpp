/*
 * Lets game code create, change and destroy particle types through built-ins. A setter reads its
 * arguments, finds the type by the index in the first one and does nothing when there is none.
 * Setters with the same argument pattern share a template that takes pointers to the fields.
 * Particles keep just the index of their type, so new increments, gravity or fades reach living
 * particles at their next update, whereas ranges drawn at birth, such as life or starting speed,
 * affect only particles created later.
 */
#include "engine/core/builtins/builtin.h"
#include "engine/physics/particles/particle_builtins.h"
#include "engine/physics/particles/particle_type.h"

namespace vornak {

namespace {

using Real4 = float CParticleType::*;

/// The type named by the first argument, or null (the built-in then does nothing).
CParticleType* TypeArg(BuiltinArgs args) {
    return ParticleType_Get(args.Int32(0));
}

VORNAK_BUILTIN(F_TypeCreate) {
    result = RValue_MakeReal(ParticleType_Create());
}

VORNAK_BUILTIN(F_TypeDestroy) {
    // Particles of a destroyed type stay in their systems. While the slot is empty they still age
    // and die, but they no longer move, fade or spawn.
    ParticleType_Destroy(BuiltinArgs(argc, argv).Int32(0));
}

VORNAK_BUILTIN(F_TypeExists) {
    result = RValue_MakeReal(TypeArg(BuiltinArgs(argc, argv)) != nullptr ? 1.0 : 0.0);
}

VORNAK_BUILTIN(F_TypeClear) {
    if (CParticleType* type = TypeArg(BuiltinArgs(argc, argv))) type->Reset();
}

VORNAK_BUILTIN(F_Shape) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const int32_t shape = args.Int32(1);
    if (type == nullptr) return;
    type->shape = shape;
    // Puts the sprite back to its starting value, so a shape replaces an earlier sprite. The
    // reverse differs: F_Sprite leaves the shape as it was.
    type->sprite = -1;
}

VORNAK_BUILTIN(F_Sprite) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const int32_t sprite = args.Int32(1);
    const bool animate = args.Bool(2), stretch = args.Bool(3), random = args.Bool(4);
    if (type == nullptr) return;
    type->sprite = sprite;
    type->animate = animate;
    type->stretch = stretch;
    // Read when a particle is born, so those already alive keep their frame offset.
    type->randomFrame = random;
}

/// Size, speed and direction: minimum, maximum, increment and wiggle.
template <Real4 Min, Real4 Max, Real4 Increment, Real4 Wiggle> VORNAK_BUILTIN(F_Range) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const float min = args.Float(1), max = args.Float(2), increment = args.Float(3), wiggle = args.Float(4);
    if (type == nullptr) return;
    // Stored as given, without sorting. A birth takes the minimum when the maximum is not above
    // it: 3 and 3 give a fixed 3, while 5 and 2 give 5.
    type->*Min = min;
    type->*Max = max;
    // Added to the particle's own value at each update; for size and speed the sum is held at 0 or
    // above.
    type->*Increment = increment;
    type->*Wiggle = wiggle;
}

// Separate from F_Range because of its extra last argument, the relative flag.
VORNAK_BUILTIN(F_Orientation) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const float min = args.Float(1), max = args.Float(2), increment = args.Float(3), wiggle = args.Float(4);
    const bool relative = args.Bool(5);
    if (type == nullptr) return;
    type->angleMin = min;
    type->angleMax = max;
    type->angleIncrement = increment;
    type->angleWiggle = wiggle;
    type->angleRelative = relative;
}

/// Two reals of the type: scale and gravity.
template <Real4 First, Real4 Second> VORNAK_BUILTIN(F_TwoReals) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const float first = args.Float(1), second = args.Float(2);
    if (type == nullptr) return;
    // For gravity this is a direction in degrees, which has no effect while the amount is 0.
    type->*First = first;
    type->*Second = second;
}

/// Two integers of the type: life (min, max), step and death (count, spawned type).
template <int32_t CParticleType::*First, int32_t CParticleType::*Second> VORNAK_BUILTIN(F_TwoInts) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const int32_t first = args.Int32(1), second = args.Int32(2);
    if (type == nullptr) return;
    // Step and death take the count first and the type second, the reverse of the order in the
    // struct. A count of -4 asks for one particle in one case of four.
    type->*First = first;
    type->*Second = second;
}

/// A colour mode and the first `Count` colour parameters; the others keep their values.
template <int32_t Mode, int32_t Count> VORNAK_BUILTIN(F_Colour) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    // Six values, as many as the type holds, so Count may be at most 6.
    int32_t values[6] = {};
    for (int32_t i = 0; i < Count; ++i)
        values[i] = args.Int32(i + 1);
    if (type == nullptr) return;
    // The mode decides how the same six slots are read: slot 1 is the second colour in mode 1 but
    // the upper limit of red in mode 3.
    type->colourMode = Mode;
    for (int32_t i = 0; i < Count; ++i)
        type->colours[i] = values[i];
}

VORNAK_BUILTIN(F_Alpha1) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const float alpha = args.Float(1);
    // Three equal values make the fade over the life constant.
    if (type != nullptr) type->alpha1 = type->alpha2 = type->alpha3 = alpha;
}

VORNAK_BUILTIN(F_Alpha2) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const float first = args.Float(1), last = args.Float(2);
    if (type == nullptr) return;
    type->alpha1 = first;
    // The mean in the middle turns the two-part fade into one straight line: 1 to 0.5 passes
    // through 0.75 at half the life.
    type->alpha2 = (first + last) * 0.5f;
    type->alpha3 = last;
}

VORNAK_BUILTIN(F_Alpha3) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const float a1 = args.Float(1), a2 = args.Float(2), a3 = args.Float(3);
    if (type == nullptr) return;
    type->alpha1 = a1;
    type->alpha2 = a2;
    type->alpha3 = a3;
}

VORNAK_BUILTIN(F_Blend) {
    const BuiltinArgs args(argc, argv);
    CParticleType* type = TypeArg(args);
    const bool additive = args.Bool(1);
    // part_type_clear leaves this flag alone, so a script has to turn it off here.
    if (type != nullptr) type->additive = additive;
}

using T = CParticleType;
// The four fields must come in the order minimum, maximum, increment, wiggle. The pointers share
// one type, so a swapped pair would still compile.
constexpr auto F_Size = F_Range<&T::sizeMin, &T::sizeMax, &T::sizeIncrement, &T::sizeWiggle>;
constexpr auto F_Speed = F_Range<&T::speedMin, &T::speedMax, &T::speedIncrement, &T::speedWiggle>;
constexpr auto F_Direction =
    F_Range<&T::directionMin, &T::directionMax, &T::directionIncrement, &T::directionWiggle>;

// The count in each row includes the type index, so the six limits of part_type_colour_rgb make 7.
// Both spellings of colour need the same template arguments.
constexpr BuiltinEntry kTypeBuiltins[] = {
    {"part_type_create", F_TypeCreate, 0},
    {"part_type_destroy", F_TypeDestroy, 1},
    {"part_type_exists", F_TypeExists, 1},
    {"part_type_clear", F_TypeClear, 1},
    {"part_type_shape", F_Shape, 2},
    {"part_type_sprite", F_Sprite, 5},
    {"part_type_size", F_Size, 5},
    {"part_type_scale", F_TwoReals<&T::xscale, &T::yscale>, 3},
    {"part_type_life", F_TwoInts<&T::lifeMin, &T::lifeMax>, 3},
    {"part_type_step", F_TwoInts<&T::stepCount, &T::stepType>, 3},
    {"part_type_death", F_TwoInts<&T::deathCount, &T::deathType>, 3},
    {"part_type_speed", F_Speed, 5},
    {"part_type_direction", F_Direction, 5},
    {"part_type_orientation", F_Orientation, 6},
    {"part_type_gravity", F_TwoReals<&T::gravityAmount, &T::gravityDirection>, 3},
    {"part_type_colour1", F_Colour<kColourOne, 1>, 2},
    {"part_type_colour2", F_Colour<kColourTwo, 2>, 3},
    {"part_type_colour3", F_Colour<kColourThree, 3>, 4},
    {"part_type_colour_mix", F_Colour<kColourMix, 2>, 3},
    {"part_type_colour_rgb", F_Colour<kColourRgb, 6>, 7},
    {"part_type_colour_hsv", F_Colour<kColourHsv, 6>, 7},
    {"part_type_color1", F_Colour<kColourOne, 1>, 2},
    {"part_type_color2", F_Colour<kColourTwo, 2>, 3},
    {"part_type_color3", F_Colour<kColourThree, 3>, 4},
    {"part_type_color_mix", F_Colour<kColourMix, 2>, 3},
    {"part_type_color_rgb", F_Colour<kColourRgb, 6>, 7},
    {"part_type_color_hsv", F_Colour<kColourHsv, 6>, 7},
    {"part_type_alpha1", F_Alpha1, 2},
    {"part_type_alpha2", F_Alpha2, 3},
    {"part_type_alpha3", F_Alpha3, 4},
    {"part_type_blend", F_Blend, 2},
};

} // namespace

void Particle_RegisterTypeBuiltins() {
    Builtins_AddAll(kTypeBuiltins);
}

} // namespace vornak
