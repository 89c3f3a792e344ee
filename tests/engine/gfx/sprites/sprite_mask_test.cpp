/*
 * Checks how collision masks and bounding boxes are built from pixels, how the sprite table hands
 * out indices, and how placed masks are tested against points, lines, rectangles and each other.
 * Frames are drawn as rows of '#' and '.', and Show prints a mask in the same form, so expected
 * and actual shapes compare as text. The table and the installed services are global; the table
 * fixture clears both after each test. Tests that ask Sprites() about a mask call
 * Sprites_InstallServices first. The last test compares the fast rectangle test with single-pixel
 * answers.
 */
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_services_impl.h"
#include "engine/gfx/sprites/sprite_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vornak::test {
namespace {

/// A bitmap from rows of '#' (opaque) and '.' (clear).
RgbaImage Bitmap(std::initializer_list<const char*> rows) {
    RgbaImage image;
    image.height = static_cast<uint32_t>(rows.size());
    // The width comes from the first row alone, so there must be at least one row and all rows
    // need the same length.
    image.width = static_cast<uint32_t>(std::string(*rows.begin()).size());
    for (const char* row : rows) {
        for (const char* c = row; *c != 0; ++c) {
            const uint8_t alpha = *c == '#' ? 255 : 0;
            image.pixels.insert(image.pixels.end(), {255, 255, 255, alpha});
        }
    }
    return image;
}

std::string Show(const SpriteMask& mask) {
    std::string out;
    for (int32_t y = 0; y < mask.height; ++y) {
        for (int32_t x = 0; x < mask.width; ++x)
            out += mask.Solid(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(SpriteMaskTest, KindsFillTheirShapeInTheBox) {
    // The two opaque pixels are opposite corners of the box {1, 1, 3, 3}. The precise mask keeps
    // just those two, while the other kinds ignore the pixels and fill their shape in the box.
    const RgbaImage frame = Bitmap({".....", ".#...", ".....", "...#.", "....."});
    struct Case {
        MaskKind kind;
        const char* expected;
    } cases[] = {
        {MaskKind::Precise, ".....\n.#...\n.....\n...#.\n.....\n"},
        {MaskKind::Rectangle, ".....\n.###.\n.###.\n.###.\n.....\n"},
        {MaskKind::Diamond, ".....\n..#..\n.###.\n..#..\n.....\n"},
        {MaskKind::Ellipse, ".....\n.###.\n.###.\n.###.\n.....\n"},
    };
    for (const Case& c : cases) {
        SpriteMask mask;
        SpriteMask_Build(&mask, frame, c.kind, 0, {1, 1, 3, 3}, nullptr);
        EXPECT_EQ(Show(mask), c.expected) << static_cast<int>(c.kind);
    }
}

TEST(SpriteMaskTest, ACopyOfABuiltMaskHoldsItsOwnBytes) {
    auto built = std::make_unique<SpriteMask>();
    SpriteMask_Build(built.get(), Bitmap({"#.", ".#"}), MaskKind::Precise, 0, {0, 0, 1, 1}, nullptr);
    SpriteMask copied(*built);
    SpriteMask assigned;
    assigned = *built;
    // The source is destroyed before the copies are read. A copy that only pointed at the source's
    // bytes would now read freed memory, so construction and assignment are both tried.
    built.reset();
    EXPECT_EQ(Show(copied), "#.\n.#\n");
    EXPECT_EQ(Show(assigned), "#.\n.#\n");
    const SpriteMask moved(std::move(copied));
    EXPECT_EQ(Show(moved), "#.\n.#\n");
}

TEST(SpriteMaskTest, ToleranceAndSharedMasks) {
    CSprite sprite;
    RgbaImage faint = Bitmap({"#..", "...", "..."});
    // Four bytes make a pixel, so byte 3 is the alpha of the first one.
    faint.pixels[3] = 100; // alpha 100 at (0, 0)
    sprite.AddFrame(Bitmap({"...", ".#.", "..."}));
    sprite.AddFrame(faint);
    // With false as the first argument the frames share one mask: (1, 1) comes from frame 0, and
    // (0, 0) from frame 1, since 100 is above the tolerance of 50.
    sprite.BuildCollisionMask(false, 0, {}, MaskKind::Precise, 50);
    ASSERT_EQ(sprite.masks.size(), 2u);
    EXPECT_EQ(Show(sprite.masks[1]), "#..\n.#.\n...\n") << "later frames take the first frame's mask too";
    // With true each frame gets a mask of its own, so the centre pixel of frame 0 no longer
    // appears in the mask of frame 1.
    sprite.BuildCollisionMask(true, 0, {}, MaskKind::Precise, 150);
    EXPECT_EQ(Show(sprite.masks[1]), "...\n...\n...\n") << "alpha 100 is not above tolerance 150";
    // Mode 2 takes the given box. In a 3 x 3 frame {-5, 1, 99, 1} is clamped to {0, 1, 2, 1}, the
    // whole middle row.
    sprite.BuildCollisionMask(true, 2, {-5, 1, 99, 1}, MaskKind::Rectangle, 0);
    EXPECT_EQ(Show(sprite.masks[0]), "...\n###\n...\n") << "manual box clamped into the frame";
}

/// The fields a new or cleared sprite has; playback speed and the rotated-rectangle flag are
/// checked by the callers, since clearing keeps them.
void ExpectEmptyDefaults(const CSprite& sprite) {
    EXPECT_EQ(sprite.kind, kSpriteKindBitmap);
    EXPECT_EQ(sprite.frameCount, 0);
    EXPECT_EQ(sprite.width, 1);
    EXPECT_EQ(sprite.height, 1);
    // Edges are inclusive, so this box of zeros covers one pixel, matching the size of 1 x 1.
    EXPECT_EQ(sprite.bbox, (BoundingBox{0, 0, 0, 0}));
    EXPECT_EQ(sprite.bboxMode, 0);
    EXPECT_EQ(sprite.originX, 0);
    EXPECT_EQ(sprite.originY, 0);
    EXPECT_TRUE(sprite.precise);
    EXPECT_TRUE(sprite.transparent);
    EXPECT_TRUE(sprite.preload);
    EXPECT_FALSE(sprite.smooth);
    EXPECT_TRUE(sprite.bitmaps.empty());
    EXPECT_TRUE(sprite.masks.empty());
    EXPECT_EQ(sprite.vector, nullptr);
}

TEST(SpriteTest, NewAndClearedSpritesAreEmptyPreciseTransparentAndPreloaded) {
    CSprite sprite;
    ExpectEmptyDefaults(sprite);
    EXPECT_EQ(sprite.playbackSpeed, 30.0f);
    EXPECT_EQ(sprite.playbackSpeedType, 0);
    EXPECT_FALSE(sprite.rotatedRectangle);

    // So a first frame added to a new sprite gets its transparent box and a precise mask.
    sprite.AddFrame(Bitmap({"...", ".#.", "..."}));
    EXPECT_EQ(sprite.width, 3);
    EXPECT_EQ(sprite.bbox, (BoundingBox{1, 1, 1, 1}));
    ASSERT_EQ(sprite.masks.size(), 1u);
    EXPECT_EQ(Show(sprite.masks[0]), "...\n.#.\n...\n");

    // The fields are moved away from their defaults first, otherwise the check after Clear would
    // pass even if Clear did nothing.
    sprite.bboxMode = 2;
    sprite.originX = 4;
    sprite.smooth = true;
    sprite.precise = sprite.transparent = sprite.preload = false;
    sprite.playbackSpeed = 12.0f;
    sprite.playbackSpeedType = 1;
    sprite.rotatedRectangle = true;
    sprite.Clear();
    ExpectEmptyDefaults(sprite);
    EXPECT_EQ(sprite.playbackSpeed, 12.0f) << "kept by clearing";
    EXPECT_EQ(sprite.playbackSpeedType, 1);
    EXPECT_TRUE(sprite.rotatedRectangle);
}

TEST(SpriteMaskTest, BoundsFromOpaquePixelsAndRadius) {
    CSprite sprite;
    sprite.transparent = true;
    sprite.AddFrame(Bitmap({"....", "..#.", "....", "...."}));
    sprite.AddFrame(Bitmap({"....", "....", ".#..", "...."}));
    // The box spans the opaque pixels of both frames: (2, 1) from the first and (1, 2) from the
    // second.
    EXPECT_EQ(sprite.bbox, (BoundingBox{1, 1, 2, 2}));
    EXPECT_EQ(sprite.boundingRadius, 6) << "ceil(sqrt(4*4 + 4*4)) from origin (0, 0)";
    sprite.bboxMode = 1;
    // Setting bboxMode does not change the box by itself; it has to be computed again. Mode 1 then
    // takes the full 4 x 4 frame.
    sprite.ComputeBounds();
    EXPECT_EQ(sprite.bbox, (BoundingBox{0, 0, 3, 3}));
}

class SpriteTableTest : public ::testing::Test {
  protected:
    void SetUp() override { Sprite_FreeAll(); }
    void TearDown() override {
        Sprite_FreeAll();
        // Takes away the services that some tests install, so that the next test does not find
        // them in place.
        Sprite_SetServices(nullptr);
    }

    static int32_t AddPrecise(RgbaImage frame, int32_t ox, int32_t oy) {
        auto sprite = std::make_unique<CSprite>();
        // The first true asks for a precise mask; without it a sprite made from a strip gets no
        // masks.
        sprite->SetFromStrip(frame, 1, true, true, false, false, ox, oy);
        return Sprite_Add(std::move(sprite));
    }
};

TEST_F(SpriteTableTest, IndicesStayStableAcrossDeletes) {
    const int32_t a = Sprite_CreateEmpty(), b = Sprite_CreateEmpty(), c = Sprite_CreateEmpty();
    EXPECT_EQ(Sprite_GetName(b), "__newsprite1");
    EXPECT_TRUE(Sprite_Delete(b));
    EXPECT_FALSE(Sprite_Delete(b));
    // Deleting frees the name but not the index, so the sprite behind it keeps both its index and
    // its name.
    EXPECT_EQ(Sprite_FindByName("__newsprite1"), -1);
    EXPECT_EQ(Sprite_FindByName("__newsprite2"), c);
    EXPECT_EQ(Sprite_GetName(b), "<undefined>");
    EXPECT_EQ(Sprite_GetName(-1), "<undefined>");
    EXPECT_EQ(Sprite_CreateEmpty(), 3) << "a new sprite never takes the freed slot";
    EXPECT_EQ(Sprite_Data(c)->tableIndex, c);
    EXPECT_EQ(Sprite_CountUsed(), 3);
    // Four slots were handed out and one of them is empty, so the count of slots is one more than
    // the count in use.
    EXPECT_EQ(Sprite_Count(), 4);
    (void)a;
}

TEST_F(SpriteTableTest, DuplicateAndAssignCopyFrames) {
    const int32_t source = AddPrecise(Bitmap({"#.", ".#"}), 0, 0);
    const int32_t copy = Sprite_Duplicate(source);
    ASSERT_EQ(copy, source + 1);
    EXPECT_EQ(Sprite_Data(copy)->frameCount, 1);
    EXPECT_EQ(Show(Sprite_Data(copy)->masks[0]), "#.\n.#\n");
    const int32_t empty = Sprite_CreateEmpty();
    // Only the contents are taken over: the frame and its size come from the source, while index
    // and name belong to the destination.
    EXPECT_TRUE(Sprite_Assign(empty, source));
    EXPECT_EQ(Sprite_GetName(empty), "__newsprite2") << "the destination keeps its name";
    EXPECT_EQ(Sprite_Data(empty)->width, 2);
    EXPECT_FALSE(Sprite_Assign(99, source));
    EXPECT_EQ(Sprite_Duplicate(42), -1);
}

TEST_F(SpriteTableTest, PixelTestsFollowPositionOriginScaleAndRotation) {
    Sprites_InstallServices();
    // A 4 x 2 sprite whose right column is solid, origin (0, 0).
    const int32_t index = AddPrecise(Bitmap({"...#", "...#"}), 0, 0);
    SpriteShape shape;
    ASSERT_TRUE(Sprites().Sprite_Get(index, &shape));
    EXPECT_EQ(shape.collisionKind, kCollisionKindPrecise);
    // The wide box keeps the box check out of the way, so the answers below depend on the mask
    // alone. At (10, 20) the solid column 3 falls on x = 13.
    MaskPose pose{index, 0, {-100, -100, 100, 100}, 10, 20, 1, 1, 0};
    EXPECT_TRUE(Sprites().SpriteMask_Point(pose, 13, 20));
    EXPECT_FALSE(Sprites().SpriteMask_Point(pose, 12, 20));
    pose.xscale = 2; // the solid column now covers x 16..17
    EXPECT_TRUE(Sprites().SpriteMask_Point(pose, 17, 21));
    EXPECT_FALSE(Sprites().SpriteMask_Point(pose, 15, 21));
    pose.xscale = 1;
    pose.angle = 90; // one pixel right of the origin turns to one pixel above it
    // The solid pixel three to the right of the origin is now three above it, at y = 20 - 3 = 17.
    EXPECT_TRUE(Sprites().SpriteMask_Point(pose, 10, 17));
    EXPECT_FALSE(Sprites().SpriteMask_Point(pose, 13, 20));
    pose.angle = 0;
    // Only the pixel (13, 21) of the sprite lies in this rectangle. The next one ends at x = 12,
    // inclusive, one column short of the solid pixels.
    EXPECT_TRUE(Sprites().SpriteMask_Rectangle(pose, {13, 21, 40, 40}));
    EXPECT_FALSE(Sprites().SpriteMask_Rectangle(pose, {0, 0, 12, 40}));
    // The line ends a billion pixels away, so visiting each of its pixels would be far too slow.
    // Row 20 crosses the solid column, and row 22 is just below the sprite's two rows.
    EXPECT_TRUE(Sprites().SpriteMask_Line(pose, 0, 20, 1000000000, 20));
    EXPECT_FALSE(Sprites().SpriteMask_Line(pose, 0, 22, 1000000000, 22));
    MaskPose other = pose;
    // The frames overlap only in column 13, which is solid in the first but is the clear left
    // column of the second.
    other.x = 13;
    EXPECT_FALSE(Sprites().SpriteMask_Sprite(pose, other)) << "only clear pixels of the other overlap";
    other.x = 10;
    EXPECT_TRUE(Sprites().SpriteMask_Sprite(pose, other));
    pose.box = {0, 0, 12, 40};
    // The pixel (13, 20) is solid, as shown above, but the box now ends at x = 12, and both
    // conditions have to hold.
    EXPECT_FALSE(Sprites().SpriteMask_Point(pose, 13, 20)) << "outside the instance's box";
}

TEST_F(SpriteTableTest, APreciseSpriteMeetsASpriteWithoutMasksByThatSpritesBox) {
    Sprites_InstallServices();
    const int32_t precise = AddPrecise(Bitmap({"...#", "...#"}), 0, 0);
    auto box = std::make_unique<CSprite>();
    box->SetFromStrip(Bitmap({"##", "##"}), 1, false, false, false, false, 0, 0);
    ASSERT_TRUE(box->masks.empty());
    const int32_t plain = Sprite_Add(std::move(box));
    // The solid column is again at x = 13, with rows 20 and 21.
    const MaskPose pose{precise, 0, {10, 20, 13, 21}, 10, 20, 1, 1, 0};
    const struct {
        int32_t left;
        bool meets;
    } cases[] = {{11, false}, {12, true}, {14, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        const MaskPose other{plain, 0, {c.left, 20, c.left + 1, 21}, c.left, 20, 1, 1, 0};
        EXPECT_EQ(Sprites().SpriteMask_Sprite(pose, other), c.meets);
        EXPECT_EQ(Sprites().SpriteMask_Sprite(other, pose), c.meets) << "either way round";
    }
}

// The rectangle test reads an unturned mask a row span at a time; at every scale (mirrored,
// shrunk so that room pixels skip mask columns, stretched so that they repeat them) it must
// answer what the pixels' own tests answer, over rectangles from one pixel to wider than the
// runs of columns it works through at a time.
TEST_F(SpriteTableTest, AnUprightRectangleMeetsWhatItsPixelsMeet) {
    Sprites_InstallServices();
    // The width of 520 is more than two runs of 256 columns, so a whole row cannot be handled in
    // one run at scale 1.
    constexpr int32_t kWide = 520, kTall = 7;
    RgbaImage frame;
    frame.width = kWide;
    frame.height = kTall;
    frame.pixels.assign(static_cast<size_t>(kWide) * kTall * 4, 255);
    // Clears the alpha of the whole frame, so that only the pixels listed below are solid. With
    // one to a row, a missed pixel cannot be hidden by a neighbour.
    for (size_t i = 0; i < frame.pixels.size(); i += 4)
        frame.pixels[i + 3] = 0;
    // At scale 0.5, (35, 6) is alone on its row at room column 23, the last of the fourth run of
    // 256 columns from the box's left.
    const struct {
        int32_t x, y;
    } solids[] = {{0, 0}, {255, 1}, {256, 2}, {257, 3}, {101, 4}, {519, 5}, {35, 6}};
    for (const auto& s : solids)
        frame.pixels[(static_cast<size_t>(s.y) * kWide + static_cast<size_t>(s.x)) * 4 + 3] = 255;
    const int32_t index = AddPrecise(frame, 3, 2);
    // This area is larger than the pose's box of -1000..1000 by -12..12, so hits beyond the box
    // are covered too. At scale 2 the pixel (519, 5) starts at 7 + (519 - 3) * 2 = 1039, outside
    // the box, and must count as clear.
    const BoundingBox reach{-1060, -14, 1060, 14};
    const struct {
        float xscale, yscale;
    } scales[] = {{1, 1}, {2, 3}, {0.5f, 0.5f}, {-1, 1}, {-0.5f, 2}, {1.5f, -1}, {0.3f, 1}};
    // The size 2121 x 1 is one full row of the area (1060 + 1060 + 1), and 29 is its full height.
    const struct { int32_t width, height; } sizes[] = {{1, 1}, {7, 3}, {300, 29}, {2121, 1}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.xscale << " x " << scale.yscale);
        const MaskPose pose{index, 0, {-1000, -12, 1000, 12}, 7, -1, scale.xscale, scale.yscale, 0};
        const int32_t across = reach.right - reach.left + 1;
        // Holds the point test's answer for the area, row by row. It is computed once for each
        // scale, so the many rectangles below only look it up.
        std::vector<bool> pixels;
        for (int32_t y = reach.top; y <= reach.bottom; ++y)
            for (int32_t x = reach.left; x <= reach.right; ++x)
                pixels.push_back(Sprites().SpriteMask_Point(pose, x, y));
        int met = 0, missed = 0;
        for (const auto& size : sizes) {
            // Steps of the rectangle's own size lay the rectangles side by side, covering the area
            // without overlap.
            for (int32_t top = reach.top; top <= reach.bottom; top += size.height) {
                for (int32_t left = reach.left; left <= reach.right; left += size.width) {
                    const BoundingBox r{left, top, left + size.width - 1, top + size.height - 1};
                    bool expected = false;
                    // The last rectangles can stick out of the area, where there are no stored
                    // answers. Clamping loses nothing, as the pose's box lies wholly inside the
                    // area.
                    for (int32_t y = top; y <= std::min(r.bottom, reach.bottom); ++y)
                        for (int32_t x = left; x <= std::min(r.right, reach.right); ++x)
                            expected =
                                expected ||
                                pixels[static_cast<size_t>((y - reach.top) * across + (x - reach.left))];
                    ASSERT_EQ(Sprites().SpriteMask_Rectangle(pose, r), expected)
                        << r.left << "," << r.top << " .. " << r.right << "," << r.bottom;
                    ++(expected ? met : missed);
                }
            }
        }
        // Both answers must have occurred, otherwise a test that always said yes or always said no
        // could pass.
        EXPECT_GT(met, 0);
        EXPECT_GT(missed, 0);
    }
}

} // namespace
} // namespace vornak::test
