/*
 * Lets game code read and change the skeleton of the calling instance: its animations, skin,
 * attachments, bones, slots and bounds. The usual path is to read the arguments, fetch the
 * caller's skeleton through SkeletonOr or SkeletonOrEmptyText, which also fill in the result when
 * there is none, and then pass the work to the skeleton. Changes go to the instance's own
 * skeleton, except for bone setup values, which are written to the data shared through the sprite.
 * The table near the end ties script names to the functions, and Skeleton_RegisterFunctions hands
 * it over.
 */
#include "engine/physics/skeleton/skeleton_builtins.h"

#include <cmath>
#include <optional>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/values/shared_array.h"
#include "engine/gfx/device/result_arrays.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_bone_maps.h"
#include "engine/physics/skeleton/skeleton_builtin_support.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"
#include "engine/physics/skeleton/skeleton_render.h"
#include "engine/physics/skeleton/skeleton_sprite_attachment.h"
#include "engine/world/instances/instance.h"

// Built-ins of the calling instance's skeleton. Without one each answers the value its
// table row names and does nothing else.
namespace vornak {

// Declared outside the unnamed namespace below, since its definition must be reachable from
// another source file.
void SkeletonSprite_RegisterFunctions();

namespace {

/// The caller's skeleton; without one the result becomes `absent` (a number).
InstanceSkeleton* SkeletonOr(CInstance* self, RValue& result, double absent) {
    // Callers test the pointer and need no else branch: when it is null the result is already set.
    InstanceSkeleton* skeleton = Skeleton_OfInstance(self);
    if (skeleton == nullptr) result = RValue_MakeReal(absent);
    return skeleton;
}

/// The caller's skeleton; without one the result becomes the empty text.
InstanceSkeleton* SkeletonOrEmptyText(CInstance* self, RValue& result) {
    InstanceSkeleton* skeleton = Skeleton_OfInstance(self);
    if (skeleton == nullptr) Builtin_SetText(result, {});
    return skeleton;
}

/// An animation that is not found on track 0 starts the instance's frames over.
void SetAnimationOn(CInstance* self, InstanceSkeleton& skeleton, const char* name, int32_t track) {
    SkeletonInstance& s = skeleton.Skeleton();
    // The name is looked up first because the two outcomes differ: a known animation starts on its
    // track, while an unknown one leaves tracks other than 0 untouched.
    if (skeleton.SkeletonSprite().Data().FindAnimation(name) != nullptr) {
        (void)s.SetAnimationExt(name, track);
        return;
    }
    if (track != 0) return;
    // The instance's image index and the frame of track 0 go back to 0 together, so the two stay
    // in step.
    self->imageIndex = 0;
    s.SetFrame(0, 0, Skeleton_GameRate());
}

// Answers 1 whenever there is a skeleton, even if the animation was not found.
VORNAK_BUILTIN(skeleton_animation_set) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, 0)) {
        SetAnimationOn(self, *skeleton, name, 0);
        result = RValue_MakeReal(1);
    }
}

// Differs from skeleton_animation_set in taking the track and in answering -1, not 0, without a
// skeleton.
VORNAK_BUILTIN(skeleton_animation_set_ext) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const int32_t track = args.Int32(1);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1)) {
        SetAnimationOn(self, *skeleton, name, track);
        result = RValue_MakeReal(1);
    }
}

// Reads track 0, the one skeleton_animation_set writes to.
VORNAK_BUILTIN(skeleton_animation_get) {
    if (InstanceSkeleton* skeleton = SkeletonOrEmptyText(self, result))
        Builtin_SetText(result, skeleton->Skeleton().GetAnimationName(0));
}

VORNAK_BUILTIN(skeleton_animation_get_ext) {
    const BuiltinArgs args(argc, argv);
    const int32_t track = args.Int32(0);
    if (InstanceSkeleton* skeleton = SkeletonOrEmptyText(self, result))
        Builtin_SetText(result, skeleton->Skeleton().GetAnimationName(track));
}

// The outcome of SetMix is dropped, so 1 means only that the caller has a skeleton.
VORNAK_BUILTIN(skeleton_animation_mix) {
    const BuiltinArgs args(argc, argv);
    const std::string from = args.String(0);
    const char* to = args.String(1);
    const float seconds = args.Float(2);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1)) {
        (void)skeleton->Skeleton().SetMix(from, to, seconds);
        result = RValue_MakeReal(1);
    }
}

// Sets the result only when there is no skeleton. Frames are counted at the game rate, as in
// skeleton_animation_get_frame, so a frame read there can be given back here.
VORNAK_BUILTIN(skeleton_animation_set_frame) {
    const BuiltinArgs args(argc, argv);
    const int32_t track = args.Int32(0);
    const float frame = args.Float(1);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, 0))
        skeleton->Skeleton().SetFrame(track, frame, Skeleton_GameRate());
}

VORNAK_BUILTIN(skeleton_animation_get_frame) {
    const BuiltinArgs args(argc, argv);
    const int32_t track = args.Int32(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1))
        result = RValue_MakeReal(skeleton->Skeleton().GetFrame(track, Skeleton_GameRate()));
}

// Like setting a frame, this writes a result only when the skeleton is missing.
VORNAK_BUILTIN(skeleton_animation_clear) {
    const BuiltinArgs args(argc, argv);
    const int32_t track = args.Int32(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, 0)) skeleton->Skeleton().ClearTrack(track);
}

/// The duration of the named animation, with the warning for a missing one.
std::optional<float> Duration(const InstanceSkeleton& skeleton, const char* name) {
    // An empty optional means the animation is missing, which a duration of 0 does not, so only a
    // missing one is warned about.
    std::optional<float> duration = skeleton.Skeleton().GetAnimationDuration(name);
    if (!duration) DebugConsole().Output("WARNING: Could not find animation \"%s\"\n", name);
    return duration;
}

VORNAK_BUILTIN(skeleton_animation_get_duration) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    // A missing animation answers 0, as a missing skeleton does; only the console warning tells
    // them apart.
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, 0))
        result = RValue_MakeReal(Duration(*skeleton, name).value_or(0));
}

VORNAK_BUILTIN(skeleton_animation_get_frames) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, 0)) {
        const float duration = Duration(*skeleton, name).value_or(0);
        // Adding 0.5 before the cast rounds to the nearest frame. At a rate of 30, 0.99 seconds is
        // 29.7 frames, which becomes 30.2 and then 30; a missing animation gives 0.5 and then 0.
        result = RValue_MakeReal(static_cast<int32_t>(Skeleton_GameRate() * duration + 0.5f));
    }
}

// Answers 1 whether or not the skin could be set, as the outcome of SetSkin is dropped.
VORNAK_BUILTIN(skeleton_skin_set) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1)) {
        (void)skeleton->Skeleton().SetSkin(name);
        result = RValue_MakeReal(1);
    }
}

VORNAK_BUILTIN(skeleton_skin_get) {
    if (InstanceSkeleton* skeleton = SkeletonOrEmptyText(self, result))
        Builtin_SetText(result, skeleton->Skeleton().GetSkinName());
}

// The empty text stands for a missing skeleton here, so the result stays a text in that case too.
VORNAK_BUILTIN(skeleton_attachment_get) {
    const BuiltinArgs args(argc, argv);
    const char* slot = args.String(0);
    if (InstanceSkeleton* skeleton = SkeletonOrEmptyText(self, result))
        Builtin_SetText(result, skeleton->Skeleton().GetAttachment(slot));
}

/// A text names the attachment. A sprite names it by its name, and the slot first gets one made
/// of its frame 0 (at its origin) when it has none of that name; a number that names no sprite
/// clears the slot.
VORNAK_BUILTIN(skeleton_attachment_set) {
    const BuiltinArgs args(argc, argv);
    const std::string slot = args.String(0);
    // The kind of the second argument decides how it is read: only a text is taken as a name, and
    // anything else is read as a sprite index.
    const bool byName = args.Kind(1) == KIND_STRING;
    const std::string text = byName ? std::string(args.String(1)) : std::string();
    const CSprite* sprite = byName ? nullptr : Sprite_Data(args.Int32(1));
    InstanceSkeleton* skeleton = SkeletonOr(self, result, -1);
    if (skeleton == nullptr) return;
    SkeletonInstance& s = skeleton->Skeleton();
    // With a number that names no sprite, text is still empty, and that empty name is what clears
    // the slot below.
    const std::string name = sprite != nullptr ? sprite->name : text;
    // Makes the attachment only when it is missing. The first call with a sprite named "hat"
    // creates "hat"; a later call for the same slot finds it and only shows it.
    if (sprite != nullptr && !s.HasAttachment(slot, name)) {
        SpriteAttachmentPlacement at;
        // Only the origin is taken from the sprite; scale, angle, colour and alpha keep the
        // defaults of the placement.
        at.xOrigin = static_cast<float>(sprite->originX);
        at.yOrigin = static_cast<float>(sprite->originY);
        (void)Skeleton_AttachSpriteFrame(s, name, *sprite, 0, at);
    }
    (void)s.SetSlotAttachment(slot, name);
    // Reports that a skeleton was there, not that the slot or the attachment was found.
    result = RValue_MakeReal(1);
}

/// Both forms of skeleton_attachment_create: a missing sprite or a negative subimage answers -1
/// silently, a sprite that is not a bitmap with a message.
void CreateAttachment(RValue& result, CInstance* self, const BuiltinArgs& args, bool withColour) {
    const std::string name = args.String(0);
    const int32_t index = args.Int32(1);
    const int32_t subimage = args.Int32(2);
    SpriteAttachmentPlacement at;
    at.xOrigin = args.Float(3);
    at.yOrigin = args.Float(4);
    at.xscale = args.Float(5);
    at.yscale = args.Float(6);
    at.angle = args.Float(7);
    // Arguments 8 and 9 exist only in the colour form, which is registered with 10 arguments; the
    // plain form has 8 and must not read them.
    if (withColour) {
        at.colour = args.Int32Bits(8);
        at.alpha = args.Float(9);
    }
    InstanceSkeleton* skeleton = SkeletonOr(self, result, -1);
    const CSprite* sprite = Sprite_Data(index);
    // Must come before the kind test, which reads through the sprite pointer. The three silent
    // failures share one exit with -1.
    if (skeleton == nullptr || sprite == nullptr || subimage < 0) {
        result = RValue_MakeReal(-1);
        return;
    }
    // Only bitmap sprites go further; the sprite's name is printed so the author of the game can
    // find it.
    if (sprite->kind != kSpriteKindBitmap) {
        DebugConsole().Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
                              sprite->name.c_str());
        result = RValue_MakeReal(-1);
        return;
    }
    (void)Skeleton_AttachSpriteFrame(skeleton->Skeleton(), name, *sprite, subimage, at);
    // Creates the attachment without showing it: unlike skeleton_attachment_set, no slot is
    // switched to it here.
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(skeleton_attachment_create) {
    CreateAttachment(result, self, BuiltinArgs(argc, argv), false);
}
// Serves both spellings, colour and color, through two rows of the table.
VORNAK_BUILTIN(skeleton_attachment_create_colour) {
    CreateAttachment(result, self, BuiltinArgs(argc, argv), true);
}

/// The bone-map built-ins: `apply(skeleton, bone, map)` answers whether the bone and map exist.
template <class Apply> void BoneMap(RValue& result, CInstance* self, const BuiltinArgs& args, Apply apply) {
    // The result has three values: -1 without a skeleton, 0 when `apply` fails, for instance on an
    // unknown bone or map, and 1 when it worked.
    const std::string bone = args.String(0);
    const int32_t map = args.Int32(1);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1))
        result = RValue_MakeReal(apply(*skeleton, bone, map) ? 1 : 0);
}

VORNAK_BUILTIN(skeleton_bone_data_get) {
    // Reads the shared setup values, so the current pose of the caller has no effect on what lands
    // in the map.
    BoneMap(result, self, BuiltinArgs(argc, argv),
            [](InstanceSkeleton& s, const std::string& bone, int32_t map) {
                return SkeletonBone_GetData(s.SkeletonSprite().Data(), bone, map);
            });
}

/// Setup values belong to the sprite's data: every instance of the sprite sees the change.
VORNAK_BUILTIN(skeleton_bone_data_set) {
    BoneMap(result, self, BuiltinArgs(argc, argv),
            [](InstanceSkeleton& s, const std::string& bone, int32_t map) {
                // The instance's sprite is fetched again by its table index to get an object that
                // may be changed.
                CSprite* sprite = Sprite_Data(s.Sprite().tableIndex); // the table's own, to change
                // The edit goes ahead only if the table still holds the very sprite the instance
                // uses and its skeleton is a CSkeletonSprite. Otherwise the pointer is null and
                // the script gets 0, so another sprite now at that index is never altered.
                auto* skeleton =
                    sprite == &s.Sprite() ? dynamic_cast<CSkeletonSprite*>(sprite->skeleton.get()) : nullptr;
                return skeleton != nullptr && SkeletonBone_SetData(skeleton->EditData(), bone, map);
            });
}

// Works on the caller's own pose, unlike the data pair above, so it shows the bone as it is for
// this instance alone.
VORNAK_BUILTIN(skeleton_bone_state_get) {
    BoneMap(result, self, BuiltinArgs(argc, argv),
            [](InstanceSkeleton& s, const std::string& bone, int32_t map) {
                return SkeletonBone_GetState(s.Skeleton().PoseState(), bone, map);
            });
}

// Changes this instance's pose only; other instances of the sprite keep theirs.
VORNAK_BUILTIN(skeleton_bone_state_set) {
    BoneMap(result, self, BuiltinArgs(argc, argv),
            [](InstanceSkeleton& s, const std::string& bone, int32_t map) {
                return SkeletonBone_SetState(s.Skeleton().PoseState(), bone, map);
            });
}

VORNAK_BUILTIN(skeleton_slot_colour_get) {
    const BuiltinArgs args(argc, argv);
    const char* slot = args.String(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1))
        result = RValue_MakeReal(skeleton->Skeleton().GetSlotColour(slot));
}

VORNAK_BUILTIN(skeleton_slot_colour_set) {
    const BuiltinArgs args(argc, argv);
    const std::string slot = args.String(0);
    // Read as raw bits, so the colour arrives as an unsigned 32-bit value.
    const uint32_t colour = args.Int32Bits(1);
    const float alpha = args.Float(2);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1)) {
        // Colour and alpha are separate settings of the slot, and this one call sets both;
        // skeleton_slot_alpha_get reads the alpha back on its own.
        skeleton->Skeleton().SetSlotColour(slot, colour);
        skeleton->Skeleton().SetSlotAlpha(slot, alpha);
        result = RValue_MakeReal(1);
    }
}

VORNAK_BUILTIN(skeleton_slot_alpha_get) {
    const BuiltinArgs args(argc, argv);
    const char* slot = args.String(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1))
        result = RValue_MakeReal(skeleton->Skeleton().GetSlotAlpha(slot));
}

VORNAK_BUILTIN(skeleton_slot_data_instance) {
    const BuiltinArgs args(argc, argv);
    const int32_t list = args.Int32(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1)) {
        const SkeletonInstance& s = skeleton->Skeleton();
        const SkeletonData& data = skeleton->SkeletonSprite().Data();
        // Adds one map per slot to the end of the list without clearing it, so calling twice
        // leaves two sets. A list that does not exist gets nothing, yet the result is still 1.
        SkeletonList_AddSlotMaps(list, data,
                                 [&](size_t slot) { return s.GetAttachment(data.slots[slot].name); });
        result = RValue_MakeReal(1);
    }
}

// Only stores the switch on the caller's skeleton; nothing is drawn here.
VORNAK_BUILTIN(skeleton_collision_draw_set) {
    const BuiltinArgs args(argc, argv);
    const bool on = args.Bool(0);
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, -1)) {
        skeleton->drawCollision = on;
        result = RValue_MakeReal(1);
    }
}

// Gives the upper limit for skeleton_get_bounds, whose index runs from 0 to this count minus 1.
VORNAK_BUILTIN(skeleton_get_num_bounds) {
    if (InstanceSkeleton* skeleton = SkeletonOr(self, result, 0))
        result = RValue_MakeReal(static_cast<double>(skeleton->Skeleton().Bounds().Polygons().size()));
}

/// An array of the point count, the box's name and its points; 0 and an empty name for a box
/// that does not exist.
VORNAK_BUILTIN(skeleton_get_bounds) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    // Fetched directly, not through SkeletonOr, because a missing skeleton must still give an
    // array: the same one as an index out of range.
    const InstanceSkeleton* skeleton = Skeleton_OfInstance(self);
    const std::vector<SkeletonBoundsPolygon>* polygons =
        skeleton != nullptr ? &skeleton->Skeleton().Bounds().Polygons() : nullptr;
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    const bool found = polygons != nullptr && index >= 0 && static_cast<size_t>(index) < polygons->size();
    const SkeletonBoundsPolygon* polygon = found ? &(*polygons)[static_cast<size_t>(index)] : nullptr;
    const size_t points = polygon != nullptr ? polygon->points.size() : 0;
    // Drops whatever the result held, so the array is built from nothing. Element 0 is the point
    // count, element 1 the name, and the coordinates start at element 2. A triangle has 6
    // coordinates: the loop writes elements 7 down to 2, and the count is 6 / 2 = 3.
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    // The last element first, so the array grows once.
    for (size_t i = points; i > 0; --i)
        *Array_GetElementForWrite(&result, static_cast<int32_t>(i + 1)) =
            RValue_MakeReal(polygon->points[i - 1]);
    RValue_SetString(Array_GetElementForWrite(&result, 1),
                     polygon != nullptr ? polygon->attachment->name.c_str() : "");
    *Array_GetElementForWrite(&result, 0) = RValue_MakeReal(static_cast<double>(points / 2));
}

VORNAK_BUILTIN(skeleton_get_minmax) {
    const InstanceSkeleton* skeleton = Skeleton_OfInstance(self);
    const bool any = skeleton != nullptr && !skeleton->Skeleton().Bounds().Empty();
    // Stands in when there is no skeleton or no polygon; its four sides start at 0, so the script
    // gets four zeros. It is a named local because b refers to it until the array is built.
    const SkeletonBounds empty;
    const SkeletonBounds& b = any ? skeleton->Skeleton().Bounds() : empty;
    ReturnRealArray(result, {b.minX, b.minY, b.maxX, b.maxY});
}

/// The slots under the point, the topmost first, posed at the caller's image.
VORNAK_BUILTIN(skeleton_find_slot) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const int32_t list = args.Int32(2);
    InstanceSkeleton* skeleton = Skeleton_OfInstance(self);
    // Without a skeleton both the list and the result are left as they were.
    if (skeleton == nullptr) return;
    // Emptying comes before posing: the list ends up with this call's slots only, and a list that
    // does not exist costs no pose.
    if (!SkeletonList_Clear(list)) return;
    const float frames = skeleton->GetAnimationFrameCount();
    // Wraps the image index into the animation: with 20 frames, an index of 43 gives frame 3. The
    // test for frames > 0 matters because fmod by 0 gives NaN.
    const float frame = frames > 0 ? std::fmod(self->imageIndex, frames) : self->imageIndex;
    // Must run before FindSlotsAt, which reads the pose made here from the caller's position,
    // scale and angle. The instance's skeleton stays in this pose afterwards.
    skeleton->Pose(self, frame, self->GetX(), self->GetY(), self->GetImageXScale(), self->GetImageYScale(),
                   self->GetImageAngle());
    const SkeletonData& data = skeleton->SkeletonSprite().Data();
    for (const int32_t slot : skeleton->SkeletonSprite().FindSlotsAt(skeleton->Skeleton().PoseState(), x, y))
        SkeletonList_AddText(list, data.slots[static_cast<size_t>(slot)].name);
}

// Script name, function and argument count. The count has to cover the highest argument index the
// function reads, so a new args call means changing it here as well. Names spelled with color
// point to the same functions as those with colour.
constexpr BuiltinEntry kInstanceSkeletonBuiltins[] = {
    {"skeleton_animation_set", skeleton_animation_set, 1},
    {"skeleton_animation_set_ext", skeleton_animation_set_ext, 2},
    {"skeleton_animation_get", skeleton_animation_get, 0},
    {"skeleton_animation_get_ext", skeleton_animation_get_ext, 1},
    {"skeleton_animation_mix", skeleton_animation_mix, 3},
    {"skeleton_animation_set_frame", skeleton_animation_set_frame, 2},
    {"skeleton_animation_get_frame", skeleton_animation_get_frame, 1},
    {"skeleton_animation_clear", skeleton_animation_clear, 1},
    {"skeleton_animation_get_duration", skeleton_animation_get_duration, 1},
    {"skeleton_animation_get_frames", skeleton_animation_get_frames, 1},
    {"skeleton_skin_set", skeleton_skin_set, 1},
    {"skeleton_skin_get", skeleton_skin_get, 0},
    {"skeleton_attachment_get", skeleton_attachment_get, 1},
    {"skeleton_attachment_set", skeleton_attachment_set, 2},
    {"skeleton_attachment_create", skeleton_attachment_create, 8},
    {"skeleton_attachment_create_colour", skeleton_attachment_create_colour, 10},
    {"skeleton_attachment_create_color", skeleton_attachment_create_colour, 10},
    {"skeleton_bone_data_get", skeleton_bone_data_get, 2},
    {"skeleton_bone_data_set", skeleton_bone_data_set, 2},
    {"skeleton_bone_state_get", skeleton_bone_state_get, 2},
    {"skeleton_bone_state_set", skeleton_bone_state_set, 2},
    {"skeleton_slot_colour_get", skeleton_slot_colour_get, 1},
    {"skeleton_slot_color_get", skeleton_slot_colour_get, 1},
    {"skeleton_slot_colour_set", skeleton_slot_colour_set, 3},
    {"skeleton_slot_color_set", skeleton_slot_colour_set, 3},
    {"skeleton_slot_alpha_get", skeleton_slot_alpha_get, 1},
    {"skeleton_slot_data_instance", skeleton_slot_data_instance, 1},
    {"skeleton_collision_draw_set", skeleton_collision_draw_set, 1},
    {"skeleton_get_num_bounds", skeleton_get_num_bounds, 0},
    {"skeleton_get_bounds", skeleton_get_bounds, 1},
    {"skeleton_get_minmax", skeleton_get_minmax, 0},
    {"skeleton_find_slot", skeleton_find_slot, 3},
};

} // namespace

void Skeleton_RegisterFunctions() {
    // The instance built-ins go in first and those of skeleton sprites after them; swapping the
    // calls would change the registration order.
    Builtins_AddAll(kInstanceSkeletonBuiltins);
    SkeletonSprite_RegisterFunctions();
}

} // namespace vornak
