/*
 * Checks how skeleton files are read, from the stored bytes to sampled animation values, without
 * sprites or instances. The scramble tests cover the byte transform, the atlas tests turn text
 * into pages and regions, and the JSON tests resolve bones, slots, skins and animations against
 * such an atlas. The curve tests build their keys by hand, so they do not depend on the readers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/data/skeleton_scramble.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

namespace vornak::test {
namespace {

// The two functions undo each other, but neither is its own inverse, so bytes must be unscrambled
// exactly once. Both work in place on the buffer.
TEST(SkeletonScramble, UnscramblingOnceGivesTheTextBackAndTwiceCorruptsIt) {
    const std::string text = kSmallSkeleton;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    SkeletonText_Scramble(bytes);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), text);
    SkeletonText_Unscramble(bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    SkeletonText_Unscramble(bytes);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), text);
}

// The callback runs for each page read, which is where a loader would supply the page's image;
// here it only notes the name.
TEST(SkeletonAtlas, PagesAndRegionsWithTheirTextureCoordinates) {
    std::vector<std::string> loaded;
    SkeletonAtlas atlas;
    std::string error;
    ASSERT_TRUE(SkeletonAtlas_Read(
        kSmallAtlas, [&](SkeletonAtlasPage& page) { loaded.push_back(page.name); }, atlas, error))
        << error;
    ASSERT_EQ(atlas.pages.size(), 1u);
    EXPECT_EQ(loaded, std::vector<std::string>{"small.png"});
    EXPECT_EQ(atlas.pages[0].width, 64);
    EXPECT_EQ(atlas.pages[0].magFilter, "Linear");
    const SkeletonAtlasRegion* body = atlas.FindRegion("body");
    ASSERT_NE(body, nullptr);
    // The region is 16 by 8 pixels at the page's corner, on a page of 64 by 32, so both values
    // come to 0.25.
    EXPECT_FLOAT_EQ(body->u2, 16.0f / 64);
    EXPECT_FLOAT_EQ(body->v2, 8.0f / 32);
    const SkeletonAtlasRegion* hand = atlas.FindRegion("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->rotate);
    EXPECT_FLOAT_EQ(hand->u, 0.5f);
    // The region starts at x = 32 and is 4 high. Turned, those 4 pixels run along x, so it ends at
    // 36.
    EXPECT_FLOAT_EQ(hand->u2, 36.0f / 64) << "a turned region spans its height across the page";
    EXPECT_FLOAT_EQ(hand->v2, 8.0f / 32);
}

TEST(SkeletonAtlas, BadTextsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first text has two values, one of them no number; the second has a single value. Both
    // fail in the size line, and no page callback is given.
    for (const Case c : {Case{"page.png\nsize: 64,x\n", "not a whole number"},
                         Case{"page.png\nsize: 64\n", "needs 2 values"}}) {
        SkeletonAtlas atlas;
        std::string error;
        EXPECT_FALSE(SkeletonAtlas_Read(c.text, nullptr, atlas, error)) << c.text;
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
    }
}

TEST(SkeletonAtlas, PagesBeyondTheStoredImagesReuseTheLast) {
    const uint8_t first[] = {1}, second[] = {2};
    SkeletonPageImages images({{4, 4, first}, {8, 8, second}});
    std::vector<int32_t> widths;
    SkeletonAtlas atlas;
    std::string error;
    ASSERT_TRUE(SkeletonAtlas_Read(
        "a.png\n\nb.png\n\nc.png\n",
        [&](SkeletonAtlasPage& page) {
            // Next hands out the images in order and repeats the last when they run out, so the
            // third page gets the width 8 of the second image.
            const SkeletonPageImage* image = images.Next();
            page.width = image->width;
            widths.push_back(image->width);
        },
        atlas, error));
    EXPECT_EQ(widths, (std::vector<int32_t>{4, 8, 8}));
}

TEST(SkeletonJson, ReadsBonesSlotsSkinsEventsAndAnimations) {
    const SkeletonAtlas atlas = SmallAtlas();
    SkeletonReadResult read = SkeletonData_ReadJson(kSmallSkeleton, atlas);
    ASSERT_TRUE(read.data) << read.error;
    const SkeletonData& data = *read.data;
    EXPECT_FALSE(read.constraintsIgnored);
    ASSERT_EQ(data.bones.size(), 2u);
    // Parents are indices into the bone list; 0 is the root.
    EXPECT_EQ(data.bones[1].parent, 0);
    EXPECT_EQ(data.bones[1].rotation, 90);
    ASSERT_EQ(data.slots.size(), 2u);
    EXPECT_EQ(data.slots[1].blend, SkeletonBlendMode::Additive);
    EXPECT_NEAR(data.slots[1].colour.g, 128.0f / 255, 1e-6);
    // The dark colour is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(data.slots[1].dark);
    EXPECT_NEAR(data.slots[1].dark->b, 48.0f / 255, 1e-6);
    EXPECT_EQ(data.skins.size(), 2u);
    EXPECT_EQ(data.defaultSkin, data.FindSkin("default"));
    // Attachments are looked up by slot index and name; slot 0 is "body".
    const SkeletonAttachment* box = data.skins[0].Find(0, "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, SkeletonAttachmentKind::BoundingBox);
    EXPECT_EQ(box->vertices.count, 4);
    const SkeletonAnimation* wave = data.FindAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1);
    ASSERT_EQ(wave->events.size(), 1u);
    // These are the values that the animation event passes on in its map: 3, 1.5 and "left".
    EXPECT_EQ(wave->events[0].intValue, 3);
    EXPECT_EQ(wave->events[0].floatValue, 1.5f);
    EXPECT_EQ(wave->events[0].stringValue, "left");
    ASSERT_EQ(wave->attachments.size(), 1u);
    // The first key carries no name, so it clears the slot instead of showing an attachment.
    EXPECT_FALSE(wave->attachments[0].names[0]);
    EXPECT_FLOAT_EQ(data.FindAnimation("blink")->duration, 2);
}

TEST(SkeletonJson, RefusesTextsThatDoNotHoldTogether) {
    const SkeletonAtlas atlas = SmallAtlas();
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule and is otherwise acceptable up to that point, so the reason can be
    // matched to its cause. The attachment 'x' gives no type and is therefore taken as a region,
    // which must exist in the atlas.
    for (const Case c : {
             Case{"[1, 2]", "not a JSON object"},
             Case{R"({"bones": []})", "at least one bone"},
             Case{R"({"bones": [{"name": "a", "parent": "b"}]})", "unknown bone 'b'"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz"}]})",
                  "not rrggbb"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                      "skins": {"default": {"s": {"x": {"width": 1}}}}})",
                  "region 'x' is not in the atlas"},
             Case{R"({"bones": [{"name": "a"}], "animations": {"w": {"events": [{"name": "nope"}]}}})",
                  "unknown event 'nope'"},
         }) {
        const SkeletonReadResult read = SkeletonData_ReadJson(c.text, atlas);
        // A refusal leaves the data empty and puts the cause in the error text.
        EXPECT_FALSE(read.data) << c.text;
        EXPECT_THAT(read.error, ::testing::HasSubstr(c.reason));
    }
}

TEST(SkeletonJson, ConstraintsAreLeftOutAndSaidSo) {
    const SkeletonReadResult read = SkeletonData_ReadJson(
        R"({"bones": [{"name": "a"}], "ik": [{"name": "reach", "bones": ["a"], "target": "a"}]})",
        SmallAtlas());
    // Constraints do not make the reading fail: the skeleton is usable, and the flag is the only
    // sign that something was dropped.
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_TRUE(read.constraintsIgnored);
}

TEST(SkeletonCurves, LinearSteppedAndBezierKeys) {
    SkeletonKeys keys;
    keys.times = {0, 1, 2};
    keys.values = {0, 10, 20};
    // The curve of a key shapes the stretch from that key to the next, so the middle one holds the
    // value 10 from time 1 up to time 2.
    keys.curves = {SkeletonCurve{}, SkeletonCurve{SkeletonCurve::Stepped}, SkeletonCurve{}};
    float out = 0;
    keys.Sample(0.25f, &out);
    EXPECT_FLOAT_EQ(out, 2.5f);
    keys.Sample(1.9f, &out);
    EXPECT_FLOAT_EQ(out, 10) << "held until the next key";
    // Past the last key the last value stays.
    keys.Sample(5, &out);
    EXPECT_FLOAT_EQ(out, 20);
    // A curve through (0.25, 0.1) and (0.25, 1) eases in: y at its x of one half lies above 0.5.
    const SkeletonCurve easing{SkeletonCurve::Bezier, 0.25f, 0.1f, 0.25f, 1};
    EXPECT_GT(easing.Ease(0.5f), 0.5f);
    EXPECT_NEAR(easing.Ease(0), 0, 1e-5);
    EXPECT_NEAR(easing.Ease(1), 1, 1e-5);
    SkeletonKeys angles;
    angles.times = {0, 1};
    angles.values = {350, 10};
    angles.curves = {SkeletonCurve{}, SkeletonCurve{}};
    // From 350 to 10 the short way is +20, so halfway gives 360; the result is not wrapped back to
    // 0. As plain numbers the midpoint would be 180.
    angles.angular = true;
    angles.Sample(0.5f, &out);
    EXPECT_FLOAT_EQ(out, 360) << "the short way round";
}

} // namespace
} // namespace vornak::test
