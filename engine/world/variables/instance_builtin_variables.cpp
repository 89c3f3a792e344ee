/*
 * Implements the variables that scripts read and write on an instance: motion, identity, image,
 * path and time line, and layer. Most rows in the tables are built from small templates that take
 * a member pointer or flag bit, and separate functions cover variables whose assignment has
 * further effects. Those effects include marking the bounding box out of date, relinking lists,
 * refreshing the drawing shortcut and moving the instance between layers. Every accessor works
 * directly on the instance it is given, which must not be null. The functions at the end register
 * one table each.
 */
#include "engine/world/variables/instance_builtin_variables.h"

#include <cmath>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_state.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"
#include "engine/world/variables/builtin_variable_values.h"
#include "engine/world/variables/variable_access.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

// The box is computed lazily: it is refreshed only when a bbox variable is read while the
// out-of-date flag is set. Code that changes what the box depends on must therefore set that flag.
const BoundingBox& CurrentBox(CInstance* self) {
    if ((self->instanceFlags & kInstanceBoxOutOfDate) != 0) Rooms().CInstance_ComputeBoundingBox(self);
    return self->GetBoundingBox();
}

bool SetSolid(VarSelf self, VarIndex, VarValue value) {
    if (VarIn_FlagB(value)) {
        // Both flags are set before the relink, which works from the instance's flags. The box is
        // recomputed at its next read.
        self->instanceFlags |= kInstanceSolid | kInstanceBoxOutOfDate;
        Rooms().Instance_RelinkFlaggedLists(self);
        return true;
    }
    self->instanceFlags &= ~kInstanceSolid;
    const CObject* object = self->GetObject();
    // Clearing solid takes the instance out of collision only if nothing else keeps it there:
    // neither the global keep setting nor either of these two object flags. An instance without an
    // object has no flags to keep it.
    const bool objectKeeps = object != nullptr && (object->flags & (kObjectSolid | (1u << 3))) != 0;
    if (!Rooms().CollisionKeepInTree() && !objectKeeps) Rooms().Collision_RemoveInstance(self);
    return true;
}

// An index outside the alarm range addresses alarm 0 for reads and writes alike, so alarm[-1] is
// alarm[0].
VarIndex AlarmIndex(VarIndex index) {
    return index < 0 || index >= kInstanceAlarmCount ? 0 : index;
}

template <auto Field> bool GetField(VarSelf s, VarIndex, VarValue v) {
    return VarOut(v, static_cast<double>(s->*Field));
}

// The number is narrowed to single precision, so a script that stores 0.1 in friction reads back
// about 0.1000000015.
template <auto Field> bool SetFloatField(VarSelf s, VarIndex, VarValue v) {
    s->*Field = VarIn_Float(v);
    return true;
}

template <auto Getter> bool GetCall(VarSelf s, VarIndex, VarValue v) {
    return VarOut(v, static_cast<double>((s->*Getter)()));
}

template <void (CInstance::*Setter)(float)> bool SetCall(VarSelf s, VarIndex, VarValue v) {
    (s->*Setter)(VarIn_Float(v));
    return true;
}

/// A setter of a field that the drawing shortcut depends on.
template <void (CInstance::*Setter)(float)> bool SetDrawingCall(VarSelf s, VarIndex i, VarValue v) {
    SetCall<Setter>(s, i, v);
    // This gets only the instance, so the new value has to be stored before the call.
    Instance_UpdatePlainDrawing(s);
    return true;
}

template <std::uint32_t bit> bool GetBit(VarSelf s, VarIndex, VarValue v) {
    return VarOut_Flag(v, (s->instanceFlags & bit) != 0);
}

// Forms A and B differ for negatives: assigning -1 clears a time-line flag through this setter but
// sets visible or persistent through SetBitFormB. Both treat 0.5 as off, since it rounds to 0.
template <std::uint32_t bit> bool SetBitFormA(VarSelf s, VarIndex, VarValue v) {
    Var_SetBits(s->instanceFlags, bit, VarIn_FlagA(v));
    return true;
}

template <std::uint32_t bit> bool SetBitFormB(VarSelf s, VarIndex, VarValue v) {
    Var_SetBits(s->instanceFlags, bit, VarIn_FlagB(v));
    return true;
}

// The first parameter picks the vertical axis and the second the far edge on it, so <true, true>
// is the bottom and <false, true> the right.
template <bool top, bool right> bool GetBox(VarSelf s, VarIndex, VarValue v) {
    const BoundingBox& box = CurrentBox(s);
    return VarOut(v, top ? (right ? box.bottom : box.top) : (right ? box.right : box.left));
}

/// The sprite's measure times a scale; 0 when the sprite does not exist.
template <std::int32_t SpriteShape::*Measure, float (CInstance::*Scale)() const>
bool GetSpriteMeasure(VarSelf s, VarIndex, VarValue v) {
    SpriteShape sprite;
    if (!Sprites().Sprite_Get(s->GetSpriteIndex(), &sprite)) return VarOut(v, 0);
    // The sign of the scale is kept: a sprite 32 wide at a scale of -2 reports a sprite_width of
    // -64, and its offsets change sign in the same way.
    return VarOut(v, sprite.*Measure * (s->*Scale)());
}

/// A path or time-line field: `missing` without the state.
template <auto Field, int missing> bool GetPathField(VarSelf s, VarIndex, VarValue v) {
    // Reading never creates the path state. The tables choose -1 as the missing value for
    // path_index and the time-line numbers, and 0 for the other path fields.
    const InstancePathState* state = s->GetPathState();
    return VarOut(v, state == nullptr ? missing : static_cast<double>(state->*Field));
}

// For integer settings given as reals: the number is narrowed to single precision and rounded with
// halves to even, so 2.5 gives 2 and 3.5 gives 4.
template <void (CInstance::*Setter)(std::int32_t)> bool SetIntFromFloatCall(VarSelf s, VarIndex, VarValue v) {
    (s->*Setter)(VarIn_IntFromFloat(v));
    return true;
}

// x and y go through the in-place access functions, with the same identifier their table rows
// carry, and do not touch a field here.
template <BuiltinInPlace Position> bool GetPosition(VarSelf s, VarIndex, VarValue v) {
    Variable_GetInPlace(s, Position, v);
    return true;
}

template <BuiltinInPlace Position> bool SetPosition(VarSelf s, VarIndex, VarValue v) {
    Variable_SetInPlace(s, Position, v);
    return true;
}

/// The direction wraps into [0, 360) by a remainder by 360, plus 360 when negative.
bool SetDirection(VarSelf s, VarIndex, VarValue v) {
    // fmod keeps the sign of its first operand, which is why the next step is needed: -90 stays
    // -90 and then becomes 270, while 450 gives 90 at once.
    float direction = std::fmod(VarIn_Float(v), 360.0f);
    if (direction < 0) direction += 360;
    s->SetDirection(direction);
    return true;
}

bool SetImageSingle(VarSelf s, VarIndex, VarValue v) {
    const float frame = VarIn_Float(v);
    // A negative frame restarts the animation at speed 1 from the current image index. Zero or
    // above freezes it on that frame: assigning 3 sets the speed to 0 and the index to 3, and
    // image_single then reads 3. While the speed is not 0 it reads -1.
    if (frame < 0) {
        s->imageSpeed = 1;
    } else {
        s->imageSpeed = 0;
        s->imageIndex = frame;
    }
    return true;
}

bool SetImageAlpha(VarSelf s, VarIndex, VarValue v) {
    s->imageAlpha = VarIn_Float(v);
    // The field is written directly and not through SetDrawingCall, so the shortcut has to be
    // refreshed here.
    Instance_UpdatePlainDrawing(s);
    return true;
}

bool SetImageBlend(VarSelf s, VarIndex, VarValue v) {
    // Read as unsigned, because VarIn_Int would turn numbers above 2147483647 into INT32_MIN.
    s->imageBlend = Arg_GetUInt32(v, 0);
    Instance_UpdatePlainDrawing(s);
    return true;
}

bool GetLayer(VarSelf s, VarIndex, VarValue v) {
    bool engineMade = false;
    // The order of the tests matters: a negative id is not looked up, and engineMade has a meaning
    // only once Layer_Find has succeeded. An instance on an engine-made layer reads -1, as does
    // one whose layer no longer exists.
    const bool onLayer =
        s->layerId >= 0 && RoomVariables().Layer_Find(s->layerId, &engineMade) && !engineMade;
    return VarOut(v, onLayer ? s->layerId : -1);
}

bool SetLayer(VarSelf s, VarIndex, VarValue v) {
    RoomVariableServices& rooms = RoomVariables();
    // The instance leaves its old layer while layerId still names it, so this must come before the
    // assignment below.
    rooms.Layer_RemoveInstance(s);
    s->layerId = TruncateToInt32(VarIn_Number(v));
    bool engineMade = false;
    // If no such layer exists, the instance keeps the id but is on no layer, and GetLayer gives
    // -1. engineMade is only needed for the call here; it does not affect the assignment.
    if (rooms.Layer_Find(s->layerId, &engineMade)) rooms.Layer_AddInstance(s->layerId, s);
    return true;
}

using C = CInstance;
using PS = InstancePathState;

// The optional last field of a row names the variable for in-place access; rows without it default
// to BuiltinInPlace::kNo. Direction has its own setter for the wrap, while speed and its two
// components go straight to the instance's setters.
const BuiltinVariableEntry kMotion[] = {
    {"x", GetPosition<BuiltinInPlace::kX>, SetPosition<BuiltinInPlace::kX>, BuiltinInPlace::kX},
    {"y", GetPosition<BuiltinInPlace::kY>, SetPosition<BuiltinInPlace::kY>, BuiltinInPlace::kY},
    {"xprevious", GetField<&C::xprevious>, SetFloatField<&C::xprevious>, BuiltinInPlace::kXPrevious},
    {"yprevious", GetField<&C::yprevious>, SetFloatField<&C::yprevious>, BuiltinInPlace::kYPrevious},
    {"xstart", GetField<&C::xstart>, SetFloatField<&C::xstart>},
    {"ystart", GetField<&C::ystart>, SetFloatField<&C::ystart>},
    {"hspeed", GetCall<&C::GetHSpeed>, SetCall<&C::SetHSpeed>},
    {"vspeed", GetCall<&C::GetVSpeed>, SetCall<&C::SetVSpeed>},
    {"direction", GetCall<&C::GetDirection>, SetDirection},
    {"speed", GetCall<&C::GetSpeed>, SetCall<&C::SetSpeed>},
    {"friction", GetField<&C::friction>, SetFloatField<&C::friction>},
    {"gravity", GetField<&C::gravity>, SetFloatField<&C::gravity>},
    {"gravity_direction", GetField<&C::gravityDirection>, SetFloatField<&C::gravityDirection>},
};

const BuiltinVariableEntry kInstanceIdentity[] = {
    {"in_collision_tree", GetBit<kInstanceInCollisionTree>, nullptr},
    {"object_index", GetCall<&C::GetObjectIndex>, nullptr},
    {"id", GetField<&C::id>, nullptr},
    {"alarm", [](VarSelf s, VarIndex i, VarValue v) { return VarOut(v, s->GetAlarm(AlarmIndex(i))); },
     [](VarSelf s, VarIndex i, VarValue v) {
         // The floor comes first, so 2.7 sets 2 and -0.5 sets -1. Var_RoundToInt then sees a whole
         // number and only adds its range check, with NaN giving INT32_MIN.
         s->SetAlarm(AlarmIndex(i), Var_RoundToInt(std::floor(VarIn_Float(v))));
         return true;
     }},
    {"solid", GetBit<kInstanceSolid>, SetSolid},
    {"visible", GetBit<kInstanceVisible>, SetBitFormB<kInstanceVisible>},
    {"persistent", GetBit<kInstancePersistent>, SetBitFormB<kInstancePersistent>},
    {"depth", GetCall<&C::GetDepth>, SetCall<&C::SetDepth>},
    {"bbox_left", GetBox<false, false>, nullptr},
    {"bbox_right", GetBox<false, true>, nullptr},
    {"bbox_top", GetBox<true, false>, nullptr},
    {"bbox_bottom", GetBox<true, true>, nullptr},
};

// image_index is asymmetric: reads go through CInstance_GetImageIndex, while writes store the raw
// number in the field, so the two need not agree.
const BuiltinVariableEntry kImage[] = {
    {"sprite_index", GetCall<&C::GetSpriteIndex>,
     [](VarSelf s, VarIndex, VarValue v) {
         s->SetSpriteIndex(RValue_GetInt32(v));
         return true;
     },
     BuiltinInPlace::kSpriteIndex},
    {"image_index", [](VarSelf s, VarIndex, VarValue v) { return VarOut(v, CInstance_GetImageIndex(s)); },
     SetFloatField<&C::imageIndex>, BuiltinInPlace::kImageIndex},
    {"image_single",
     [](VarSelf s, VarIndex, VarValue v) { return VarOut(v, s->imageSpeed != 0 ? -1.0f : s->imageIndex); },
     SetImageSingle},
    {"image_number", [](VarSelf s, VarIndex, VarValue v) { return VarOut(v, CInstance_GetImageNumber(s)); },
     nullptr, BuiltinInPlace::kImageNumber},
    {"sprite_width", GetSpriteMeasure<&SpriteShape::width, &C::GetImageXScale>, nullptr},
    {"sprite_height", GetSpriteMeasure<&SpriteShape::height, &C::GetImageYScale>, nullptr},
    {"sprite_xoffset", GetSpriteMeasure<&SpriteShape::originX, &C::GetImageXScale>, nullptr},
    {"sprite_yoffset", GetSpriteMeasure<&SpriteShape::originY, &C::GetImageYScale>, nullptr},
    {"image_xscale", GetCall<&C::GetImageXScale>, SetDrawingCall<&C::SetImageXScale>,
     BuiltinInPlace::kImageXScale},
    {"image_yscale", GetCall<&C::GetImageYScale>, SetDrawingCall<&C::SetImageYScale>,
     BuiltinInPlace::kImageYScale},
    {"image_angle", GetCall<&C::GetImageAngle>, SetDrawingCall<&C::SetImageAngle>,
     BuiltinInPlace::kImageAngle},
    {"image_alpha", GetField<&C::imageAlpha>, SetImageAlpha},
    {"image_blend", GetField<&C::imageBlend>, SetImageBlend},
    {"image_speed", GetField<&C::imageSpeed>, SetFloatField<&C::imageSpeed>, BuiltinInPlace::kImageSpeed},
    {"mask_index", GetCall<&C::GetMaskIndex>, SetIntFromFloatCall<&C::SetMaskIndex>},
};

// path_index is the one read-only row. The two running and loop rows are bits of instanceFlags and
// not part of the path state, so they need no missing value.
const BuiltinVariableEntry kPathAndTimeline[] = {
    {"path_index", GetPathField<&PS::pathIndex, -1>, nullptr},
    {"path_position", GetPathField<&PS::pathPosition, 0>, SetCall<&C::SetPathPosition>},
    {"path_positionprevious", GetPathField<&PS::pathPositionPrevious, 0>,
     SetCall<&C::SetPathPositionPrevious>},
    {"path_speed", GetPathField<&PS::pathSpeed, 0>, SetCall<&C::SetPathSpeed>},
    {"path_scale", GetPathField<&PS::pathScale, 0>, SetCall<&C::SetPathScale>},
    {"path_orientation", GetPathField<&PS::pathOrientation, 0>, SetCall<&C::SetPathOrientation>},
    {"path_endaction", GetPathField<&PS::pathEndAction, 0>, SetIntFromFloatCall<&C::SetPathEndAction>},
    {"timeline_index", GetPathField<&PS::timelineIndex, -1>, SetIntFromFloatCall<&C::SetTimelineIndex>},
    {"timeline_position", GetPathField<&PS::timelinePosition, -1>, SetCall<&C::SetTimelinePosition>},
    {"timeline_speed", GetPathField<&PS::timelineSpeed, -1>, SetCall<&C::SetTimelineSpeed>},
    {"timeline_running", GetBit<kInstanceTimelineRunning>, SetBitFormA<kInstanceTimelineRunning>},
    {"timeline_loop", GetBit<kInstanceTimelineLoop>, SetBitFormA<kInstanceTimelineLoop>},
};

const BuiltinVariableEntry kLayer[] = {
    {"layer", GetLayer, SetLayer},
};

} // namespace

void InstanceVariables_RegisterMotion() {
    BuiltinVariables_Register(kMotion);
}

void InstanceVariables_RegisterIdentity() {
    BuiltinVariables_Register(kInstanceIdentity);
}

void InstanceVariables_RegisterImage() {
    BuiltinVariables_Register(kImage);
}

void InstanceVariables_RegisterPathAndTimeline() {
    BuiltinVariables_Register(kPathAndTimeline);
}

void InstanceVariables_RegisterLayer() {
    BuiltinVariables_Register(kLayer);
}

} // namespace vornak
