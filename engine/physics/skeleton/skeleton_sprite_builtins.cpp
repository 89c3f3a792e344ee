#include <optional>
#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_builtin_support.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"

// Built-ins that name a skeleton sprite: its lists, and drawing it at a pose.
namespace vornak {

void SkeletonSprite_RegisterFunctions();

namespace {

const CSkeletonSprite* SkeletonOf(const CSprite* sprite) {
    return sprite != nullptr ? dynamic_cast<const CSkeletonSprite*>(sprite->skeleton.get()) : nullptr;
}

/// The skeleton sprite of argument 0; anything else ends the game with "<name>: Sprite is not a
/// Skeleton".
const CSkeletonSprite& RequireSkeleton(const BuiltinArgs& args, const char* name) {
    const CSkeletonSprite* skeleton = SkeletonOf(Sprite_Data(args.Int32(0)));
    if (skeleton == nullptr) Skeleton_Fatal(std::string(name) + ": Sprite is not a Skeleton");
    return *skeleton;
}

/// Adds the names of the sprite's `items` to the list of argument 1; answers -1.
template <class Item>
void ListNames(RValue& result, const BuiltinArgs& args, const char* name,
               std::vector<Item> SkeletonData::*items) {
    const CSkeletonSprite& skeleton = RequireSkeleton(args, name);
    const int32_t list = args.Int32(1);
    for (const Item& item : skeleton.Data().*items)
        SkeletonList_AddText(list, item.name);
    result = RValue_MakeReal(-1);
}

VORNAK_BUILTIN(skeleton_animation_list) {
    ListNames(result, BuiltinArgs(argc, argv), "skeleton_animation_list", &SkeletonData::animations);
}
VORNAK_BUILTIN(skeleton_skin_list) {
    ListNames(result, BuiltinArgs(argc, argv), "skeleton_skin_list", &SkeletonData::skins);
}
VORNAK_BUILTIN(skeleton_bone_list) {
    ListNames(result, BuiltinArgs(argc, argv), "skeleton_bone_list", &SkeletonData::bones);
}
VORNAK_BUILTIN(skeleton_slot_list) {
    ListNames(result, BuiltinArgs(argc, argv), "skeleton_slot_list", &SkeletonData::slots);
}

VORNAK_BUILTIN(skeleton_slot_data) {
    const BuiltinArgs args(argc, argv);
    const CSkeletonSprite& skeleton = RequireSkeleton(args, "skeleton_slot_map");
    const int32_t list = args.Int32(1);
    const SkeletonData& data = skeleton.Data();
    SkeletonList_AddSlotMaps(list, data, [&](size_t slot) { return data.slots[slot].attachment; });
    result = RValue_MakeReal(1);
}

/// Where and how a skeleton is drawn: arguments `first` to `first + 5` (x, y, x scale, y scale,
/// angle, colour), then the alpha when `withAlpha`.
struct SpritePlacement {
    float x, y, xscale, yscale, angle;
    uint32_t colour;
    float alpha = 1;

    SpritePlacement(const BuiltinArgs& args, int32_t first, bool withAlpha)
        : x(args.Float(first)), y(args.Float(first + 1)), xscale(args.Float(first + 2)),
          yscale(args.Float(first + 3)), angle(args.Float(first + 4)), colour(args.Int32Bits(first + 5)) {
        if (withAlpha) alpha = args.Float(first + 6);
    }
};

/// Sets the named animation (empty: the first) unless track 0 already plays it, and the named
/// skin (empty: the default) unless it is the current one.
void Choose(SkeletonInstance& skeleton, const std::string& animation,
            const std::optional<std::string>& skin) {
    if (animation.empty() || skeleton.GetAnimationName(0) != animation)
        (void)skeleton.SetAnimation(animation);
    if (!skin) return;
    if (skin->empty() || skeleton.GetSkinName() != *skin) (void)skeleton.SetSkin(*skin);
}

/// The skeleton of a skeleton sprite; for any other sprite the result becomes -1.
const CSkeletonSprite* SkeletonOrMinusOne(const CSprite* sprite, RValue& result) {
    const CSkeletonSprite* skeleton = SkeletonOf(sprite);
    if (skeleton == nullptr) result = RValue_MakeReal(-1);
    return skeleton;
}

/// The caller's own skeleton when its sprite is `sprite`, else `temporary` made of it.
InstanceSkeleton& SkeletonToDraw(CInstance* self, const CSprite& sprite, const CSkeletonSprite& skeleton,
                                 std::optional<InstanceSkeleton>& temporary) {
    InstanceSkeleton* own = Skeleton_OfInstance(self);
    if (own != nullptr && &own->Sprite() == &sprite) return *own;
    return temporary.emplace(sprite, skeleton);
}

/// The eleven arguments of the drawing built-ins: the sprite or instance, the animation and
/// skin names, the frame (whole) or the time in seconds, and the placement.
struct DrawCall {
    int32_t target;
    std::string animation, skin;
    float when;
    SpritePlacement at;

    DrawCall(const BuiltinArgs& args, bool inSeconds)
        : target(args.Int32(0)), animation(args.String(1)), skin(args.String(2)),
          when(inSeconds ? args.Float(3) : static_cast<float>(args.Int32(3))), at(args, 4, true) {}

    /// Chooses the animation and skin, poses at the frame and renders.
    void DrawAtFrame(InstanceSkeleton& drawn) const {
        Choose(drawn.Skeleton(), animation, skin);
        drawn.Pose(nullptr, when, at.x, at.y, at.xscale, at.yscale, at.angle);
        drawn.Render(at.colour, at.alpha);
    }
};

VORNAK_BUILTIN(draw_skeleton) {
    const DrawCall call(BuiltinArgs(argc, argv), false);
    const CSprite* sprite = Sprite_Data(call.target);
    const CSkeletonSprite* skeleton = SkeletonOrMinusOne(sprite, result);
    if (skeleton == nullptr) return;
    std::optional<InstanceSkeleton> temporary;
    call.DrawAtFrame(SkeletonToDraw(self, *sprite, *skeleton, temporary));
}

VORNAK_BUILTIN(draw_skeleton_time) {
    const DrawCall call(BuiltinArgs(argc, argv), true);
    const CSprite* sprite = Sprite_Data(call.target);
    const CSkeletonSprite* skeleton = SkeletonOrMinusOne(sprite, result);
    if (skeleton == nullptr) return;
    InstanceSkeleton drawn(*sprite, *skeleton);
    Choose(drawn.Skeleton(), call.animation, call.skin);
    const SpritePlacement& at = call.at;
    drawn.PoseAtTime(call.when, at.x, at.y, at.xscale, at.yscale, at.angle);
    drawn.Render(at.colour, at.alpha);
}

/// The bounds in `colour`; the drawing colour is back afterwards.
VORNAK_BUILTIN(draw_skeleton_collision) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const std::string animation = args.String(1);
    const auto frame = static_cast<float>(args.Int32(2));
    const SpritePlacement at(args, 3, false);
    const CSprite* sprite = Sprite_Data(index);
    const CSkeletonSprite* skeleton = SkeletonOrMinusOne(sprite, result);
    if (skeleton == nullptr) return;
    InstanceSkeleton drawn(*sprite, *skeleton);
    Choose(drawn.Skeleton(), animation, std::nullopt);
    drawn.Pose(nullptr, frame, at.x, at.y, at.xscale, at.yscale, at.angle);
    const uint32_t previous = Draw_GetColour();
    Draw_SetColour(at.colour);
    Skeleton_DrawBounds(drawn.Skeleton().Bounds());
    Draw_SetColour(previous);
}

VORNAK_BUILTIN(draw_skeleton_instance) {
    const DrawCall call(BuiltinArgs(argc, argv), false);
    CInstance* source = Instance_FindById(call.target);
    if (source == nullptr) {
        DebugConsole().Output("skeleton_draw_instance: could not find specified instance %d\n", call.target);
        return;
    }
    const InstanceSkeleton* skeleton = Skeleton_OfInstance(source);
    if (skeleton == nullptr) {
        DebugConsole().Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n",
                              call.target);
        return;
    }
    const std::unique_ptr<CSkeletonInstance> copy = skeleton->Clone();
    call.DrawAtFrame(static_cast<InstanceSkeleton&>(*copy));
}

constexpr BuiltinEntry kSkeletonSpriteBuiltins[] = {
    {"skeleton_animation_list", skeleton_animation_list, 2},
    {"skeleton_skin_list", skeleton_skin_list, 2},
    {"skeleton_bone_list", skeleton_bone_list, 2},
    {"skeleton_slot_list", skeleton_slot_list, 2},
    {"skeleton_slot_data", skeleton_slot_data, 2},
    {"draw_skeleton", draw_skeleton, 11},
    {"draw_skeleton_time", draw_skeleton_time, 11},
    {"draw_skeleton_collision", draw_skeleton_collision, 9},
    {"draw_skeleton_instance", draw_skeleton_instance, 11},
};

} // namespace

void SkeletonSprite_RegisterFunctions() {
    Builtins_AddAll(kSkeletonSpriteBuiltins);
}

} // namespace vornak
