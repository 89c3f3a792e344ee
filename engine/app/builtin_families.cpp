/*
 * Lists the builtin function families in a fixed table, each with a name and the function that
 * registers its builtins. Some families gather several registration calls in one function here,
 * others point straight at theirs. Callers walk the table from the begin pointer up to, but not
 * including, the end pointer.
 */
#include "engine/app/builtin_families.h"

#include <iterator>

#include "engine/app/dialog_builtins.h"
#include "engine/app/input_builtins.h"
#include "engine/app/interaction_builtins.h"
#include "engine/app/window_builtins.h"
#include "engine/builtins/array_builtins.h"
#include "engine/builtins/date_builtins.h"
#include "engine/builtins/math_builtins.h"
#include "engine/builtins/random_builtins.h"
#include "engine/builtins/string_builtins.h"
#include "engine/builtins/type_builtins.h"
#include "engine/ds/ds_builtins.h"
#include "engine/gfx/draw_builtins.h"
#include "engine/io/buffer_builtins.h"

namespace vornak {
namespace {

void RegisterMathFamily() {
    Builtins_RegisterMath();
    Builtins_RegisterRandom();
    Builtins_RegisterString();
    Builtins_RegisterArray();
    Builtins_RegisterType();
}

void RegisterGraphicFamily() {
    Builtins_RegisterGraphicsPrimitives();
    Builtins_RegisterWindow();
}

void RegisterInteractionFamily() {
    Builtins_RegisterInput();
    Builtins_RegisterInteraction();
    Builtins_RegisterDialogs();
}

void RegisterMiscFamily() {
    Builtins_RegisterDate();
}

// A null function marks a family with a name and nothing to register, so a caller has to test it
// before calling. The table has static storage, so pointers into it stay valid for the whole run.
constexpr BuiltinFamily kFamilies[] = {
    {"HighScore..", nullptr},
    {"Game..", nullptr},
    {"Math..", RegisterMathFamily},
    {"Graphic..", RegisterGraphicFamily},
    {"Action..", nullptr},
    {"File..", nullptr},
    {"Resource..", nullptr},
    {"Interaction..", RegisterInteractionFamily},
    {"3D..", nullptr},
    {"Particle..", nullptr},
    {"Misc..", RegisterMiscFamily},
    {"DS..", Builtins_RegisterDataStructures},
    {"Sound..", nullptr},
    {"Physics..", nullptr},
    {"Gamepad..", nullptr},
    {"Buffers..", Builtins_RegisterBuffers},
    {"Networking..", nullptr},
    {"Shaders..", nullptr},
    {"Wuzo..", nullptr},
};

} // namespace

const BuiltinFamily* BuiltinFamilies_Begin() {
    return std::begin(kFamilies);
}
const BuiltinFamily* BuiltinFamilies_End() {
    return std::end(kFamilies);
}

} // namespace vornak
