/*
 * Calls the skeleton built-ins by name and checks both their answers and what they leave behind in
 * the instance, in the sprite's own skeleton data and in ds lists and maps. The fixture registers
 * the built-ins, puts one skeleton sprite and one plain sprite in the sprite table, and lets
 * object 0 note its animation events. A test spawns an instance, usually gives it a skeleton, then
 * calls built-ins through helpers that reduce a result to a number or a text. Results stay alive
 * until the fixture is destroyed, so arrays and strings can still be read after the call.
 */
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/skeleton/skeleton_builtin_support.h"
#include "engine/physics/skeleton/skeleton_builtins.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/engine/physics/skeleton/skeleton_builtin_fixture.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak::test {
namespace {

using Argument = BuiltinArgument;

/// Instances of object 0 whose sprite is the small skeleton (without page images), with the
/// skeleton built-ins registered; object 0 records its animation events and their maps.
class SkeletonBuiltinsTest : public EventTest {
  protected:
    // Both sprites are in the table before Load runs. The helper fills in m_skeleton as a plain
    // pointer while the sprite in the table keeps ownership. The event action captures this, so
    // the handler writes straight into the fixture of the running test.
    SkeletonBuiltinsTest() {
        Skeleton_RegisterFunctions();
        m_spriteIndex = AddSmallAtlasSkeleton("spr_bones", kSmallSkeleton, m_skeleton);
        auto bitmap = std::make_unique<CSprite>();
        bitmap->name = "spr_plain";
        m_bitmapIndex = Sprite_Add(std::move(bitmap));
        Object(0, -1,
               {{EV_OTHER, On(EV_OTHER, kEventAnimationUpdate)},
                {EV_OTHER, On(EV_OTHER, kEventAnimationEvent, [this](CInstance*) { RecordEvent(); })}});
        Load();
    }
    // Each result was stored once by Call and is freed once here. DS_FreeAll also takes the lists
    // and maps that tests create, which is why no test destroys its own. After Sprite_FreeAll the
    // pointer m_skeleton must not be used.
    ~SkeletonBuiltinsTest() override {
        for (RValue& result : m_results)
            RValue_Free(&result);
        Sprite_FreeAll();
        Function_FreeTable();
        DS_FreeAll();
    }

    /// An instance of object 0 with its own skeleton of the sprite.
    CInstance* WithSkeleton() {
        CInstance* instance = Spawn(0);
        // Spawning does not do this step, so a test that wants an instance without a skeleton
        // calls Spawn directly. The instance owns the new object, which is built on the sprite's
        // skeleton: setup values changed in that skeleton are not private to the instance.
        instance->skeleton = std::make_unique<InstanceSkeleton>(*Sprite_Data(m_spriteIndex), *m_skeleton);
        return instance;
    }

    // The fixture keeps the result and frees it in its destructor; the caller gets a plain copy
    // and must not free it, or the same string or array would be released twice.
    RValue Call(const char* name, std::vector<Argument> values, CInstance* self) {
        m_results.push_back(CallBuiltin(name, values, self));
        return m_results.back();
    }
    // A result of another kind, including the undefined one of a built-in that sets nothing,
    // becomes -1000. No test expects that value, so such a call fails its comparison instead of
    // passing as 0 or -1.
    double Number(const char* name, std::vector<Argument> values, CInstance* self) {
        const RValue result = Call(name, std::move(values), self);
        return RValue_Kind(&result) == KIND_NUMBER ? result.real : -1000;
    }
    // A result that is no string becomes a marker text, so it cannot be mistaken for the name of
    // an animation, skin or attachment.
    std::string Text(const char* name, std::vector<Argument> values, CInstance* self) {
        const RValue result = Call(name, std::move(values), self);
        return RValue_Kind(&result) == KIND_STRING ? RValue_GetCString(&result) : "(not a text)";
    }

    // Reads one map entry as text, whatever its kind, so that several can be joined and compared
    // at once. Numbers are multiplied by ten and cut to an integer: 1.5 reads "15" and 90 reads
    // "900". The map must exist, as its pointer is used unchecked.
    static std::string MapText(int32_t map, const char* key) {
        RValue k = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&k, key);
        const DsMapEntry* entry = DS_GetMap(map)->FindEntry(&k);
        // The key is only needed for the lookup; the entry belongs to the map, so it stays
        // readable after the key is freed.
        RValue_Free(&k);
        if (entry == nullptr) return "(missing)";
        if (RValue_Kind(&entry->value) == KIND_STRING) return RValue_GetCString(&entry->value);
        return std::to_string(static_cast<int>(entry->value.real * 10)); // numbers in tenths
    }

    // The list must exist and hold strings only, since each item is read as one without a check of
    // its kind.
    static std::vector<std::string> ListTexts(int32_t list) {
        std::vector<std::string> texts;
        const CDS_List* l = DS_GetList(list);
        for (int32_t i = 0; i < l->Size(); ++i)
            texts.emplace_back(RValue_GetCString(l->GetItem(i)));
        return texts;
    }

    // Runs inside the animation event, the only time the data map has an index of 0 or more. The
    // values are copied into text here because the map no longer exists once the event has been
    // delivered; only its index is kept, so that a test can confirm that.
    void RecordEvent() {
        const int32_t map = Skeleton_EventDataMap();
        ASSERT_GE(map, 0);
        m_events.push_back(MapText(map, "name") + " track " + MapText(map, "track") + " int " +
                           MapText(map, "integer") + " float " + MapText(map, "float") + " " +
                           MapText(map, "string"));
        m_eventMap = map;
    }

    // Owned by the sprite in the sprite table; valid until Sprite_FreeAll.
    CSkeletonSprite* m_skeleton = nullptr;
    int32_t m_spriteIndex = -1, m_bitmapIndex = -1;
    std::vector<std::string> m_events;
    int32_t m_eventMap = -1;
    // Everything Call has returned, waiting to be freed by the destructor.
    std::vector<RValue> m_results;
};

TEST_F(SkeletonBuiltinsTest, PosingForAnInstanceRunsItsUpdateEventEveryTimeAndDeliversAnimationEvents) {
    CInstance* instance = WithSkeleton();
    // The instance holds its skeleton through a base type. The cast is valid because WithSkeleton
    // put an InstanceSkeleton there.
    auto& skeleton = static_cast<InstanceSkeleton&>(*instance->skeleton);
    skeleton.Pose(instance, 0, 50, 50, 1, 1, 0);
    skeleton.Pose(instance, 0, 50, 50, 1, 1, 0);
    EXPECT_EQ(Trace(), "1:7.58 1:7.58") << "an unchanged pose still runs the update event";
    ClearTrace();

    // 10 of the 30 frames of "wave" (one second at the room-less rate of 30) pass its event at 0.25 s.
    skeleton.Pose(instance, 10, 50, 50, 1, 1, 0);
    // The order matters: the animation event comes first, during the pose, and the update event
    // follows it.
    EXPECT_EQ(Trace(), "1:7.59 1:7.58") << "the event fires while the pose is applied";
    ASSERT_EQ(m_events.size(), 1u);
    // The numbers are in tenths, so these are track 0, integer 3 and float 1.5.
    EXPECT_EQ(m_events[0], "step track 0 int 30 float 15 left");
    // Outside a delivery there is no current map, which is what makes the check in RecordEvent
    // meaningful.
    EXPECT_EQ(Skeleton_EventDataMap(), -1);
    EXPECT_EQ(DS_GetMap(m_eventMap), nullptr) << "the event's map is gone after delivery";
}

TEST_F(SkeletonBuiltinsTest, PosingWithoutAnInstanceRunsNoEvent) {
    CInstance* instance = WithSkeleton();
    auto& skeleton = static_cast<InstanceSkeleton&>(*instance->skeleton);
    // Frame 10 passes the event of "wave" just as in the test above, so the silence comes from the
    // null instance and not from a pose without events.
    skeleton.Pose(nullptr, 10, 50, 50, 1, 1, 0);
    EXPECT_EQ(Trace(), "");
    EXPECT_TRUE(m_events.empty());
}

TEST_F(SkeletonBuiltinsTest, AnUnknownAnimationAnswersOneAndStartsTheFramesOver) {
    CInstance* instance = WithSkeleton();
    // Image index and animation frame both start away from 0, so that the reset of each can be
    // seen.
    instance->imageIndex = 5;
    Number("skeleton_animation_set_frame", {0.0, 7.0}, instance);
    ASSERT_NEAR(Number("skeleton_animation_get_frame", {0.0}, instance), 7, 1e-4);
    // The answer 1 does not mean that the animation was found: an unknown name gives 1 as well,
    // and only the name read back tells the two apart.
    EXPECT_EQ(Number("skeleton_animation_set", {std::string("missing")}, instance), 1);
    EXPECT_EQ(instance->imageIndex, 0);
    EXPECT_EQ(Number("skeleton_animation_get_frame", {0.0}, instance), 0);
    EXPECT_EQ(Text("skeleton_animation_get", {}, instance), "wave") << "the playing animation stays";

    EXPECT_EQ(Number("skeleton_animation_set", {std::string("blink")}, instance), 1);
    EXPECT_EQ(Text("skeleton_animation_get", {}, instance), "blink");
    // "blink" lasts two seconds, which at 30 frames a second makes 60.
    EXPECT_EQ(Number("skeleton_animation_get_frames", {std::string("blink")}, instance), 60);
    EXPECT_EQ(Number("skeleton_animation_get_duration", {std::string("missing")}, instance), 0);
}

TEST_F(SkeletonBuiltinsTest, WithoutASkeletonEachAnswersItsDefault) {
    // Spawned without WithSkeleton, so each built-in takes its path for an instance that has no
    // skeleton. The defaults differ: setting an animation answers 0 while setting a skin answers
    // -1, so scripts cannot test for one common value.
    CInstance* plain = Spawn(0);
    const std::string a = "a";
    const struct {
        const char* name;
        std::vector<Argument> args;
        double expected;
    } rows[] = {{"skeleton_animation_set", {a}, 0},          {"skeleton_animation_set_ext", {a, 0.0}, -1},
                {"skeleton_animation_mix", {a, a, 1.0}, -1}, {"skeleton_animation_get_frame", {0.0}, -1},
                {"skeleton_animation_get_frames", {a}, 0},   {"skeleton_skin_set", {a}, -1},
                {"skeleton_attachment_set", {a, a}, -1},     {"skeleton_slot_colour_get", {a}, -1},
                {"skeleton_slot_alpha_get", {a}, -1},        {"skeleton_get_num_bounds", {}, 0},
                {"skeleton_collision_draw_set", {1.0}, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(Number(row.name, row.args, plain), row.expected) << row.name;
    EXPECT_EQ(Text("skeleton_skin_get", {}, plain), "");
    EXPECT_EQ(Text("skeleton_animation_get", {}, plain), "");

    // With nothing to report the array still has its two leading elements, a point count of 0 and
    // a name. The pointer check comes first because the reads below go through it.
    RValue bounds = Call("skeleton_get_bounds", {0.0}, plain);
    ASSERT_NE(Array_GetElementPtr(&bounds, 1), nullptr);
    EXPECT_EQ(Array_GetElementPtr(&bounds, 0)->real, 0);
    EXPECT_STREQ(RValue_GetCString(Array_GetElementPtr(&bounds, 1)), "");
    EXPECT_EQ(Array_GetElementPtr(&bounds, 2), nullptr) << "two elements only";
}

TEST_F(SkeletonBuiltinsTest, SlotColoursOfMissingSlotsAndTheirSetter) {
    CInstance* instance = WithSkeleton();
    EXPECT_EQ(Number("skeleton_slot_colour_get", {std::string("nowhere")}, instance), -1);
    // A missing slot reads as fully opaque, whereas an instance without a skeleton answers -1 for
    // the same call.
    EXPECT_EQ(Number("skeleton_slot_alpha_get", {std::string("nowhere")}, instance), 1);
    // The three colour bytes all differ, so swapped channels would show when the value is read
    // back. The alpha 0.5 must return exactly, which a value rounded to a whole step of 1/255
    // could not do.
    EXPECT_EQ(Number("skeleton_slot_colour_set", {std::string("body"), double(0x3020FF), 0.5}, instance), 1);
    EXPECT_EQ(Number("skeleton_slot_colour_get", {std::string("body")}, instance), 0x3020FF);
    EXPECT_EQ(Number("skeleton_slot_alpha_get", {std::string("body")}, instance), 0.5);
}

TEST_F(SkeletonBuiltinsTest, BoundsComeFromThePoseAsNamedPointLists) {
    CInstance* instance = WithSkeleton();
    auto& skeleton = static_cast<InstanceSkeleton&>(*instance->skeleton);
    // The bounds come from bounding box attachments, so the slot's usual image is exchanged for
    // "box" first.
    ASSERT_EQ(Number("skeleton_attachment_set", {std::string("body"), std::string("box")}, instance), 1);
    EXPECT_EQ(Text("skeleton_attachment_get", {std::string("body")}, instance), "box");
    // The points are taken from the last pose, so it has to be set before they are read. The null
    // instance keeps events out of it.
    skeleton.Pose(nullptr, 0, 50, 40, 1, 1, 0);
    EXPECT_EQ(Number("skeleton_get_num_bounds", {}, instance), 1);
    // The array holds the number of points, the attachment's name, then x and y of each point in
    // turn. The first point (-8, -4) gives 50 - 8 = 42 and 40 + 4 = 44.
    RValue bounds = Call("skeleton_get_bounds", {0.0}, instance);
    EXPECT_EQ(Array_GetElementPtr(&bounds, 0)->real, 4);
    EXPECT_STREQ(RValue_GetCString(Array_GetElementPtr(&bounds, 1)), "box");
    EXPECT_EQ(Array_GetElementPtr(&bounds, 2)->real, 42); // (-8, -4) with y flipped about (50, 40)
    EXPECT_EQ(Array_GetElementPtr(&bounds, 3)->real, 44);
    RValue box = Call("skeleton_get_minmax", {}, instance);
    // Left, top, right and bottom: the box reaches 8 to each side of x = 50 and 4 to each side of
    // y = 40.
    const double expected[] = {42, 36, 58, 44};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Array_GetElementPtr(&box, i)->real, expected[i]) << i;

    BoundingBox computed{};
    ASSERT_TRUE(skeleton.ComputeBoundingBox(nullptr, 0, 50, 40, 1, 1, 0, &computed));
    EXPECT_EQ(computed.left, 42);
    EXPECT_EQ(computed.bottom, 44);
    const MaskPose pose{m_spriteIndex, 0, computed, 50, 40, 1, 1, 0};
    EXPECT_TRUE(skeleton.CollisionPoint(pose, 50, 40));
    EXPECT_FALSE(skeleton.CollisionPoint(pose, 70, 40));
    // The rectangle lies between x 48 and 52 while the box runs from 42 to 58. The test looks for
    // crossed edges, so a shape that is fully enclosed does not count as a hit, unlike a single
    // point.
    EXPECT_FALSE(skeleton.CollisionRectangle(pose, {48, 38, 52, 42})) << "wholly inside crosses no edge";
    // Spans x 40 to 44 and so crosses the left edge at 42.
    EXPECT_TRUE(skeleton.CollisionEllipse(pose, {40, 38, 44, 42}));
    // The line at x = 50 from y 30 to 50 crosses the edges at 36 and 44; the one at x = 70 further
    // down passes to the right of the box.
    EXPECT_TRUE(skeleton.CollisionEllipse(pose, {50, 30, 50, 50}))
        << "a zero-wide ellipse is its centre line";
    EXPECT_FALSE(skeleton.CollisionEllipse(pose, {70, 30, 70, 50}));
}

TEST_F(SkeletonBuiltinsTest, BoneMapsReadAndWriteSetupValuesAndState) {
    CInstance* instance = WithSkeleton();
    const auto map = static_cast<int32_t>(DsMap_Create());
    const std::string arm = "arm";
    DsMap_AddReal(map, "stale", 1);
    ASSERT_EQ(Number("skeleton_bone_data_get", {arm, double(map)}, instance), 1);
    EXPECT_EQ(MapText(map, "stale"), "(missing)") << "the map is cleared first";
    // In tenths: length 5, x 10, angle 90 and xscale 1.
    EXPECT_EQ(MapText(map, "length") + " " + MapText(map, "x") + " " + MapText(map, "angle") + " " +
                  MapText(map, "xscale") + " " + MapText(map, "parent"),
              "50 100 900 10 root");
    // An unknown bone and an unknown map both answer 0, without telling which was wrong.
    EXPECT_EQ(Number("skeleton_bone_data_get", {std::string("nobody"), double(map)}, instance), 0);
    EXPECT_EQ(Number("skeleton_bone_data_get", {arm, 999.0}, instance), 0);

    DsMap_ClearIndex(map);
    DsMap_AddReal(map, "length", 7);
    ASSERT_EQ(Number("skeleton_bone_data_set", {arm, double(map)}, instance), 1);
    // Bone data is the setup stored with the sprite's skeleton, so the write shows in m_skeleton
    // and not just in this instance.
    EXPECT_EQ(m_skeleton->Data().bones[1].length, 7);
    EXPECT_EQ(m_skeleton->Data().bones[1].x, 10) << "keys the map lacks stay";

    DsMap_ClearIndex(map);
    DsMap_AddReal(map, "x", 3);
    DsMap_AddReal(map, "angle", 45);
    ASSERT_EQ(Number("skeleton_bone_state_set", {arm, double(map)}, instance), 1);
    auto& skeleton = static_cast<InstanceSkeleton&>(*instance->skeleton);
    // Setting the state changes local values only; world values such as worldX are current after
    // this update.
    skeleton.Skeleton().PoseState().UpdateWorldTransform();
    ASSERT_EQ(Number("skeleton_bone_state_get", {arm, double(map)}, instance), 1);
    EXPECT_EQ(MapText(map, "x") + " " + MapText(map, "angle") + " " + MapText(map, "appliedAngle") + " " +
                  MapText(map, "parent"),
              "30 450 450 root");
    // With the root at the origin, the world x of the arm equals its local x of 3.
    EXPECT_EQ(MapText(map, "worldX"), "30") << "the root sits at the origin before any pose";
}

TEST_F(SkeletonBuiltinsTest, FindSlotPosesTheCallerAndReplacesTheList) {
    CInstance* instance = WithSkeleton(); // at (50, 50)
    const int32_t list = DS_ListCreateAt();
    SkeletonList_AddText(list, "stale");
    // The built-in poses the instance where it stands before looking for slots, so no earlier Pose
    // call is needed. The old entry is dropped from the list.
    Call("skeleton_find_slot", {50.0, 50.0, double(list)}, instance);
    EXPECT_EQ(ListTexts(list), std::vector<std::string>{"body"});
    EXPECT_EQ(Trace(), "1:7.58") << "posing for the caller runs its update event";
    // Nothing lies at this point, and the list is emptied all the same, so the result of the first
    // call does not linger.
    Call("skeleton_find_slot", {90.0, 90.0, double(list)}, instance);
    EXPECT_TRUE(ListTexts(list).empty());
}

TEST_F(SkeletonBuiltinsTest, SpriteListsAndSlotData) {
    const int32_t list = DS_ListCreateAt();
    // The list is filled even though the answer is -1. These calls take a sprite index and work
    // without an instance.
    EXPECT_EQ(Number("skeleton_animation_list", {double(m_spriteIndex), double(list)}, nullptr), -1);
    Number("skeleton_skin_list", {double(m_spriteIndex), double(list)}, nullptr);
    Number("skeleton_bone_list", {double(m_spriteIndex), double(list)}, nullptr);
    Number("skeleton_slot_list", {double(m_spriteIndex), double(list)}, nullptr);
    // Unlike skeleton_find_slot, the four list calls append, so one list collects animations,
    // skins, bones and slots in call order.
    EXPECT_EQ(ListTexts(list),
              (std::vector<std::string>{"wave", "blink", "default", "red", "root", "arm", "body", "hand"}));

    const int32_t slots = DS_ListCreateAt();
    EXPECT_EQ(Number("skeleton_slot_data", {double(m_spriteIndex), double(slots)}, nullptr), 1);
    ASSERT_EQ(DS_GetList(slots)->Size(), 2);
    // Each item of the list is the index of a map describing one slot, held as a number; item 1 is
    // the second slot.
    const auto map = static_cast<int32_t>(DS_GetList(slots)->GetItem(1)->real);
    EXPECT_EQ(MapText(map, "name") + " " + MapText(map, "bone") + " " + MapText(map, "attachment"),
              "hand arm hand");
}

TEST_F(SkeletonBuiltinsTest, AttachmentsAreMadeOnlyOfBitmapSpritesAndWholeSubimages) {
    CInstance* instance = WithSkeleton();
    const auto create = [&](double sprite, double subimage) {
        return Number("skeleton_attachment_create",
                      {std::string("patch"), sprite, subimage, 0.0, 0.0, 1.0, 1.0, 0.0}, instance);
    };
    EXPECT_EQ(create(m_bitmapIndex, -1), -1);
    EXPECT_EQ(create(999, 0), -1);
    EXPECT_EQ(create(m_spriteIndex, 0), -1) << "a skeleton sprite is no attachment";
    // The answer 1 is no proof that an attachment exists, so the check after it tries to put
    // "patch" on a slot and expects that to fail.
    EXPECT_EQ(create(m_bitmapIndex, 0), 1) << "a bitmap without page frames is refused by the skeleton";
    EXPECT_FALSE(
        static_cast<InstanceSkeleton&>(*instance->skeleton).Skeleton().SetSlotAttachment("body", "patch"));

    // The second argument may be a sprite index instead of an attachment name.
    EXPECT_EQ(Number("skeleton_attachment_set", {std::string("body"), 999.0}, instance), 1);
    EXPECT_EQ(Text("skeleton_attachment_get", {std::string("body")}, instance), "")
        << "a number naming no sprite clears the slot";
}

TEST_F(SkeletonBuiltinsTest, DrawingABitmapSpriteAsASkeletonAnswersMinusOne) {
    const auto plain = double(m_bitmapIndex);
    const std::vector<Argument> withSkin = {plain, std::string(), std::string(), 0.0, 0.0, 0.0,
                                            1.0,   1.0,           0.0,           0.0, 1.0};
    // Both calls take the same eleven arguments; the collision variant below has no skin and takes
    // nine.
    EXPECT_EQ(Number("draw_skeleton", withSkin, nullptr), -1);
    EXPECT_EQ(Number("draw_skeleton_time", withSkin, nullptr), -1);
    EXPECT_EQ(
        Number("draw_skeleton_collision", {plain, std::string(), 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}, nullptr),
        -1);
}

TEST_F(SkeletonBuiltinsTest, DrawingWithTheCurrentSkinKeepsTheSlotsAndAnotherSkinResetsThem) {
    CInstance* instance = WithSkeleton();
    // Draws with the instance as self, so the call works on that instance's own skeleton, and
    // returns what its body slot holds afterwards.
    const auto draw = [&](const std::string& skin) {
        Number(
            "draw_skeleton",
            {double(m_spriteIndex), std::string("wave"), skin, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 16777215.0, 1.0},
            instance);
        return Text("skeleton_attachment_get", {std::string("body")}, instance);
    };
    const std::string current = Text("skeleton_skin_get", {}, instance);
    Number("skeleton_attachment_set", {std::string("body"), 999.0}, instance);
    EXPECT_EQ(draw(current), "") << "the skin " << current << " is the current one: the slot stays empty";
    EXPECT_EQ(draw("red"), "body") << "a new skin puts the slots in the setup pose";
    // "red" is now the current skin, so emptying the slot again shows that the reset depends on a
    // change of skin and not on the name.
    Number("skeleton_attachment_set", {std::string("body"), 999.0}, instance);
    EXPECT_EQ(draw("red"), "");
}

TEST_F(SkeletonBuiltinsTest, DrawingAnInstancesSkeletonDrawsACopyAndNamesWhatIsMissing) {
    CInstance* source = WithSkeleton();
    CInstance* plain = Spawn(0);
    // The built-in finds its instance by id, and self is null here, so both instances must be in
    // the id map. They are taken out again at the end of the test.
    InstanceIdMap_Insert(source->id, source);
    InstanceIdMap_Insert(plain->id, plain);
    const auto draw = [&](double id) {
        Number("draw_skeleton_instance",
               {id, std::string("blink"), std::string("red"), 3.0, 0.0, 0.0, 1.0, 1.0, 0.0, 16777215.0, 1.0},
               nullptr);
    };
    testing::internal::CaptureStdout();
    draw(999999);
    draw(plain->id);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "skeleton_draw_instance: could not find specified instance 999999\n"
              "skeleton_draw_instance: specified instance " +
                  std::to_string(plain->id) + " does not have skeleton data\n");
    draw(source->id);
    // The draw asked for "blink", "red" and frame 3; none of that may reach the instance being
    // copied from.
    const SkeletonInstance& kept = static_cast<InstanceSkeleton&>(*source->skeleton).Skeleton();
    EXPECT_EQ(kept.GetAnimationName(0), "wave") << "the copy took the other animation";
    EXPECT_EQ(kept.GetSkinName(), "default");
    EXPECT_EQ(kept.LastFrame(), 0);
    InstanceIdMap_Remove(source->id);
    InstanceIdMap_Remove(plain->id);
}

TEST_F(SkeletonBuiltinsTest, ACloneKeepsTheAnimationSkinAndPose) {
    CInstance* instance = WithSkeleton();
    auto& skeleton = static_cast<InstanceSkeleton&>(*instance->skeleton);
    Number("skeleton_animation_set", {std::string("blink")}, instance);
    Number("skeleton_skin_set", {std::string("red")}, instance);
    // Animation, skin, frame and position all differ from those of a fresh skeleton, so a clone
    // that merely started over would fail.
    skeleton.Pose(nullptr, 12, 30, 20, 1, 1, 0);
    const std::unique_ptr<CSkeletonInstance> copy = skeleton.Clone();
    const auto& cloned = static_cast<const InstanceSkeleton&>(*copy);
    EXPECT_EQ(cloned.Skeleton().GetAnimationName(0), "blink");
    EXPECT_EQ(cloned.Skeleton().GetSkinName(), "red");
    EXPECT_EQ(cloned.Skeleton().LastFrame(), 12);
    EXPECT_EQ(cloned.Skeleton().PoseState().x, 30);
    EXPECT_FLOAT_EQ(cloned.Skeleton().PoseState().Slots()[0].colour.a,
                    skeleton.Skeleton().PoseState().Slots()[0].colour.a);
}

} // namespace
} // namespace vornak::test
