/*
 * Calls the sprite built-ins by name and checks what they leave behind: pixels read back from the
 * target, vertices recorded on their way to the batch, files in a temporary save area, and the
 * state of the sprite table. The fixture registers the functions anew for each test and empties
 * the sprite and function tables around it. Sprites are mostly built in memory from frames of one
 * colour, so the expected pixels and boxes follow from simple sums. The last test compares two
 * built-ins with each other instead of with fixed values.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/gfx/images/image_loader.h"
#include "engine/gfx/sprites/sprite_builtins.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_services_impl.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/io/files/load_save.h"
#include "tests/engine/gfx/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/gfx/temp_save_area.h"

#include <cstring>
#include <functional>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

/// A w x h frame of one colour, alpha 255.
RgbaImage Solid(uint32_t w, uint32_t h, Rgba colour) {
    // All four bytes of a pixel come from `colour`, alpha included, so {0, 0, 0, 0} makes a fully
    // transparent frame.
    RgbaImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 4)};
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        std::copy(colour.begin(), colour.end(), &image.pixels[i]);
    return image;
}

class SpriteBuiltinsTest : public GfxTest {
  protected:
    // The base fixture comes up first and goes down last, so sprites are freed while it is still
    // in place. The function table is emptied before the sprite functions are registered into it.
    void SetUp() override {
        GfxTest::SetUp();
        Sprite_FreeAll();
        Function_FreeTable();
        Builtins_RegisterSprites();
    }
    void TearDown() override {
        Function_FreeTable();
        Sprite_FreeAll();
        GfxTest::TearDown();
    }

    /// A sprite of the frames (all of the first one's size) at origin (ox, oy).
    static int32_t Add(const std::vector<RgbaImage>& frames, int32_t ox = 0, int32_t oy = 0) {
        auto sprite = std::make_unique<CSprite>();
        for (const RgbaImage& frame : frames)
            sprite->AddFrame(frame);
        sprite->originX = ox;
        sprite->originY = oy;
        // Comes after the frames, because the bounds are worked out from them.
        sprite->ComputeBounds();
        return Sprite_Add(std::move(sprite));
    }

    /// A number or a text argument.
    struct Arg {
        // The constructors are implicit so that one braced list can mix whole numbers, fractions
        // and text. A non-null `text` marks a text argument; the pointer is kept, not the
        // characters, so the string must live until the call is over.
        Arg(int n) : number(n) {}
        Arg(double n) : number(n) {}
        Arg(const char* t) : text(t) {}
        double number = 0;
        const char* text = nullptr;
    };
    /// Calls a built-in by name; its registered argument count, unless it takes any, must match.
    RValue Call(const char* name, const std::vector<Arg>& values) {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        if (const BuiltinFunction* record = Function_Record(id); record != nullptr && record->argc >= 0) {
            EXPECT_EQ(record->argc, static_cast<int32_t>(values.size())) << name;
        }
        std::vector<RValue> args;
        for (const Arg& value : values) {
            RValue arg = RValue_MakeEmpty(KIND_UNDEFINED);
            if (value.text == nullptr)
                arg = RValue_MakeReal(value.number);
            else
                RValue_SetString(&arg, value.text);
            // The list takes over the value, and a string in it is freed once, from `args`, after
            // the call.
            args.push_back(arg);
        }
        RValue result = CallBuiltin(name, args);
        for (RValue& arg : args)
            RValue_Free(&arg);
        return result;
    }

    /// The PNG file of the save area, decoded.
    static RgbaImage ReadPng(const char* name) {
        // Failures are reported with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. The caller therefore gets an image even when the file is missing, and
        // has to check its size before indexing pixels.
        RgbaImage image;
        const auto bytes = LoadSave_ReadSaveFile(name);
        EXPECT_TRUE(bytes) << name;
        if (bytes) {
            EXPECT_EQ(Image_Decode(*bytes, image), "");
        }
        return image;
    }

    TempSaveArea m_saveArea{"sprite_builtins_test"};
};

TEST_F(SpriteBuiltinsTest, GeneralDrawsThePartScaledTurnedAndWithCornerColours) {
    const int32_t sprite = Add({Solid(8, 8, kWhite)}, 4, 4);
    // The part (2, 2)-(5, 4) at (10, 40), scaled 2 x 3 and turned 90 degrees: it runs up from
    // (10, 40), 6 wide and 6 high (the origin plays no part).
    Call("draw_sprite_general",
         {double(sprite), 0, 2, 2, 3, 2, 10, 40, 2, 3, 90, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1});
    // The 3 x 2 part becomes 6 x 6 after scaling by 2 and 3. Turned by 90 degrees, its width runs
    // up from y = 40 to y = 34, so the square (10, 34)-(16, 40) holds 36 white pixels and nothing
    // lies outside it.
    const Coverage c = CountCoverage(ReadBack(), kWhite, 10, 34, 16, 40);
    EXPECT_EQ(c.inside, 36);
    EXPECT_EQ(c.outside, 0);

    // Made after the first draw, so it records only the second one.
    BatchRecorder recorder;
    Call("draw_sprite_general",
         {double(sprite), 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0.5});
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].sprite.size(), 6u);
    // Triangles tl, tr, br, br, bl, tl; alpha 0.5 is the byte 127.
    EXPECT_EQ(batches[0].sprite[0].colour, 0x7F0000FFu);
    // The corner colours are given in the order tl, tr, br, bl, so the third one is found at
    // vertex 2 and the fourth at vertex 4. The 24 colour bits pass unchanged below the alpha byte:
    // 0x00FF00 becomes 0x7F00FF00.
    EXPECT_EQ(batches[0].sprite[1].colour, 0x7F00FF00u);
    EXPECT_EQ(batches[0].sprite[2].colour, 0x7FFF0000u);
    EXPECT_EQ(batches[0].sprite[4].colour, 0x7F123456u);
}

TEST_F(SpriteBuiltinsTest, PosStretchesTheFrameOntoItsCornersAndKeepsANegativeSubimage) {
    // The first frame is transparent, so white pixels can only come from the second.
    const int32_t sprite = Add({Solid(4, 4, {0, 0, 0, 0}), Solid(4, 4, kWhite)});
    // Subimage -1 is passed on as is: the last frame.
    Call("draw_sprite_pos", {double(sprite), -1, 5, 6, 15, 6, 15, 10, 5, 10, 1});
    // The corners span x 5 to 15 and y 6 to 10, which is 10 * 4 = 40 pixels.
    const Coverage c = CountCoverage(ReadBack(), kWhite, 5, 6, 15, 10);
    EXPECT_EQ(c.inside, 40);
    EXPECT_EQ(c.outside, 0);
}

TEST_F(SpriteBuiltinsTest, TiledCoversTheAreaOnAGridThroughThePositionMirroredOrNot) {
    // One opaque pixel in a 4 x 4 frame leaves a single mark for each tile, so counting marks
    // counts tiles.
    RgbaImage dot = Solid(4, 4, {0, 0, 0, 0});
    std::fill_n(dot.pixels.begin(), 4, uint8_t{255}); // the frame's pixel (0, 0)
    CSprite sprite;
    sprite.AddFrame(dot);
    Sprite_DrawTiled(sprite, 0, 2, 3, 1, 1, 0xFFFFFF, 1, kSize, kSize);
    std::vector<Rgba> pixels = ReadBack();
    int hits = 0;
    // The grid runs through (2, 3) in steps of 4: marks sit at x = 2, 6 and so on to 62, and at y
    // = 3, 7 and so on to 63, 16 each way.
    for (int y = 3; y < kSize; y += 4)
        for (int x = 2; x < kSize; x += 4)
            hits += pixels[size_t(y) * kSize + size_t(x)] == kWhite ? 1 : 0;
    EXPECT_EQ(hits, 16 * 16);
    // An empty rectangle makes every white pixel count as outside, which gives the total.
    EXPECT_EQ(CountCoverage(pixels, kWhite, 0, 0, 0, 0).outside, 16 * 16) << "nothing else";

    // The base set-up runs again so that the marks of the first draw are not counted with those of
    // the second.
    GfxTest::SetUp();
    // Mirrored, the frame's pixel (0, 0) lands left of each tile's origin.
    Sprite_DrawTiled(sprite, 0, 2, 3, -1, 1, 0xFFFFFF, 1, kSize, kSize);
    pixels = ReadBack();
    // A tile whose origin is x = 2 now extends to the left, so its mark covers 1 to 2 and lands in
    // column 1; the last one moves from 62 to 61.
    EXPECT_EQ(pixels[3 * kSize + 1], kWhite);
    EXPECT_EQ(pixels[3 * kSize + 61], kWhite);
    EXPECT_EQ(CountCoverage(pixels, kWhite, 0, 0, 0, 0).outside, 16 * 16);

    BatchRecorder recorder;
    Call("draw_sprite_tiled", {double(Add({dot})), 0, 0, 0});
    EXPECT_TRUE(recorder.Batches().empty()) << "no room, nothing to cover";
}

TEST_F(SpriteBuiltinsTest, MergeIntoItselfDoublesAndAPageSpriteIsRefused) {
    const int32_t sprite = Add({Solid(4, 4, kWhite), Solid(2, 2, {255, 0, 0, 255})});
    // The sprite is both target and source. Only the two frames present at the start are added, so
    // the count ends at 4.
    Call("sprite_merge", {double(sprite), double(sprite)});
    const CSprite* merged = Sprite_Data(sprite);
    ASSERT_EQ(merged->frameCount, 4);
    EXPECT_EQ(merged->bitmaps[3].width, 4u) << "merged frames take the sprite's size";
    // Frame 3 is the copy of the red frame: red 255 and green 0, where the white one would have
    // 255 in both.
    EXPECT_EQ(merged->bitmaps[3].pixels[0], 255);
    EXPECT_EQ(merged->bitmaps[3].pixels[1], 0);

    // Frames that live on a page only (no bitmaps) cannot be merged into.
    auto onPage = std::make_unique<CSprite>();
    onPage->frameCount = 1;
    onPage->entries.push_back({});
    const int32_t page = Sprite_Add(std::move(onPage));
    // An error raised by a built-in only sets the flag while this scope lives, and the test goes
    // on. The flag is cleared before each refused call, so that it speaks for that call alone.
    SoftErrorScope soft;
    Code_ClearErrorFlag();
    Call("sprite_merge", {double(page), double(sprite)});
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(Sprite_Data(page)->frameCount, 1);
    Code_ClearErrorFlag();
    // A page sprite cannot be the source either, and the refusal must leave the target's 4 frames
    // alone.
    Call("sprite_merge", {double(sprite), double(page)});
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(Sprite_Data(sprite)->frameCount, 4);
    Code_ClearErrorFlag();
}

TEST_F(SpriteBuiltinsTest, SaveWritesOneFrameAndSaveStripAllSideBySide) {
    const int32_t sprite = Add({Solid(3, 2, {255, 0, 0, 255}), Solid(3, 2, {0, 0, 255, 128})});
    // Frame 1 has alpha 128, so the comparison below also shows that saving keeps the colour bytes
    // of half-transparent pixels as they are.
    Call("sprite_save", {double(sprite), 5, "frames/one.png"});
    const RgbaImage one = ReadPng("frames/one.png");
    EXPECT_EQ(one.pixels, Solid(3, 2, {0, 0, 255, 128}).pixels) << "subimage 5 of 2 is frame 1";

    Call("sprite_save_strip", {double(sprite), "strip.png"});
    const RgbaImage strip = ReadPng("strip.png");
    ASSERT_EQ(strip.width, 6u);
    ASSERT_EQ(strip.height, 2u);
    EXPECT_EQ(strip.pixels[0], 255);
    // Byte 14 is the blue of pixel 3 in the top row; the red first frame would have 0 there.
    EXPECT_EQ(strip.pixels[3 * 4 + 2], 255) << "the second frame starts at x = 3";

    // Only one sprite was added, so the next index has none and no file may be written.
    Call("sprite_save", {double(sprite + 1), 0, "missing.png"});
    EXPECT_FALSE(LoadSave_SaveFileExists("missing.png"));
}

TEST_F(SpriteBuiltinsTest, EveryChangeOfACollisionShapeGivesTheSpriteANewVersion) {
    const int32_t sprite = Add({Solid(4, 4, kWhite)});
    const int32_t other = Add({Solid(6, 2, kWhite)}, 1, 1);
    // This 6 x 2 file is what the sprite_replace case loads further down.
    Call("sprite_save", {double(other), 0, "other.png"});
    const SpriteTableServices services;
    // A call and the box the sprite must have after it. The cases run in order on the same sprite,
    // so each starts from what the one before left. Right and bottom are inclusive: assigning the
    // 6 x 2 sprite gives (0, 0, 5, 1), and replacing it with the same image cut into 2 frames of
    // width 3 gives (0, 0, 2, 1). The third case keeps the box and must still give a new version.
    struct Change {
        const char* name;
        std::vector<Arg> args;
        BoundingBox box;
    } changes[] = {
        {"sprite_collision_mask", {double(sprite), 0, 2, 1, 1, 2, 2, 1, 0}, {0, 0, 3, 3}},
        {"sprite_assign", {double(sprite), double(other)}, {0, 0, 5, 1}},
        {"sprite_collision_mask", {double(sprite), 1, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 5, 1}},
        {"sprite_replace", {double(sprite), "other.png", 2, 0, 0, 0, 0}, {0, 0, 2, 1}},
    };
    std::uint32_t seen = services.Sprite_ShapeVersion(sprite);
    // Version 0 is the answer for an index without a sprite, so an existing sprite must have
    // another number.
    EXPECT_NE(seen, 0u);
    EXPECT_NE(seen, services.Sprite_ShapeVersion(other));
    for (const Change& change : changes) {
        Call(change.name, change.args);
        SpriteShape shape;
        ASSERT_TRUE(services.Sprite_Get(sprite, &shape)) << change.name;
        EXPECT_EQ(shape.box, change.box) << change.name;
        EXPECT_NE(shape.version, seen) << change.name;
        EXPECT_EQ(shape.version, services.Sprite_ShapeVersion(sprite)) << change.name;
        // The latest version is one number for the whole table, so right after a change it equals
        // the version of the sprite just changed.
        EXPECT_EQ(shape.version, services.Sprite_LatestShapeVersion()) << change.name;
        // Each change is compared with the state just before it, not with the first one.
        seen = shape.version;
    }
    const std::uint32_t latest = services.Sprite_LatestShapeVersion();
    Call("draw_sprite", {double(sprite), 0, 0, 0});
    EXPECT_EQ(services.Sprite_ShapeVersion(sprite), seen) << "a draw changes no shape";
    EXPECT_EQ(services.Sprite_LatestShapeVersion(), latest);
    EXPECT_EQ(services.Sprite_ShapeVersion(sprite + 5), 0u) << "no sprite";
}

// The frames image_number reads are the whole shape's frame count and kind: for a bitmap and a
// skeleton sprite, after a merge adds frames, and none for a missing sprite.
TEST_F(SpriteBuiltinsTest, TheFramesAreTheShapesFrameCountAndKind) {
    const int32_t single = Add({Solid(2, 2, kWhite)});
    const int32_t skeleton = Add({Solid(2, 2, kWhite), Solid(2, 2, kWhite), Solid(2, 2, kWhite)});
    // Only the kind is switched; the three frames stay plain bitmaps, which is enough for a query
    // that reads the count and the kind.
    Sprite_Data(skeleton)->kind = kSpriteKindSkeleton;
    const SpriteTableServices services;
    // Asks both the short query and the full one and expects them to agree, also on whether the
    // sprite exists. The fields start at -1, so one left unset would show, and an empty list
    // stands for no sprite.
    const auto framesOf = [&](int32_t index) {
        SpriteFrames frames{-1, -1};
        const bool found = services.Sprite_GetFrames(index, &frames);
        SpriteShape shape;
        EXPECT_EQ(found, services.Sprite_Get(index, &shape)) << index;
        if (found) {
            EXPECT_EQ(frames.frameCount, shape.frameCount) << index;
            EXPECT_EQ(frames.kind, shape.kind) << index;
        }
        return found ? std::vector<int32_t>{frames.frameCount, frames.kind} : std::vector<int32_t>{};
    };
    EXPECT_EQ(framesOf(single), (std::vector<int32_t>{1, kSpriteKindBitmap}));
    EXPECT_EQ(framesOf(skeleton), (std::vector<int32_t>{3, kSpriteKindSkeleton}));
    Call("sprite_merge", {double(single), double(single)});
    EXPECT_EQ(framesOf(single), (std::vector<int32_t>{2, kSpriteKindBitmap}));
    // `skeleton` was added last, so the index after it is free.
    EXPECT_EQ(framesOf(skeleton + 1), std::vector<int32_t>{});
}

/// How a case changes the page entries of two 8 x 6 frames.
enum class PartEntry { AsMade, Cropped, StoredAtHalfSize };

// One row of the table below. Rows fill the fields by position, so a field added in the middle
// shifts the values of each row.
struct PartCase {
    const char* name;
    PartEntry entry;
    double subimage, left, top, width, height, x, y, xscale, yscale, colour, alpha;
    // Quads submitted by a single draw: 0 when nothing of the part is left, as with left = 9 in a
    // frame 8 wide.
    size_t quads;
};

// Each case is drawn by the part draw and by the general draw unturned with one colour at
// every corner; their vertices must agree bit for bit (signed zeros included).
const PartCase kPartCases[] = {
    {"the whole frame", PartEntry::AsMade, 0, 0, 0, 8, 6, 10.25, -3.5, 1, 1, 0, 1, 1},
    {"a row of a silhouette", PartEntry::AsMade, 0, 0, 5.1161165, 8, 1, 3.7071068, 12.2928932, 1, 1, 0, 1, 1},
    {"mirrored, tinted and faded", PartEntry::AsMade, 0, 1, 2, 5, 3, 18, 4, -1, 1, 0x123456, 0.5, 1},
    {"odd scales", PartEntry::AsMade, 0, 0.5, 0.25, 6, 4, 3, 3, 2.5, -0.75, 0xFFFFFF, 1, 1},
    {"signed zeros", PartEntry::AsMade, 0, -0.0, -0.0, 8, 6, -0.0, -0.0, -1, 1, 0, 1, 1},
    {"a part beyond the frame is clipped", PartEntry::AsMade, 0, -2, 4, 20, 9, 1, 2, 1, 1, 0, 1, 1},
    {"a part outside the frame draws nothing", PartEntry::AsMade, 0, 9, 0, 4, 4, 1, 2, 1, 1, 0, 1, 0},
    {"no width", PartEntry::AsMade, 0, 0, 0, 0, 6, 1, 2, 1, 1, 0, 1, 0},
    {"a height below 0", PartEntry::AsMade, 0, 0, 0, 8, -1, 1, 2, 1, 1, 0, 1, 0},
    {"a cropped frame", PartEntry::Cropped, 0, 0, 0, 8, 6, 1, 2, 1, 1, 0, 1, 1},
    {"a row outside the cropped image", PartEntry::Cropped, 0, 0, 5.5, 8, 1, 1, 2, 1, 1, 0, 1, 0},
    {"a frame stored smaller than drawn", PartEntry::StoredAtHalfSize, 0, 1, 1, 5, 3, 1, 2, -1, 1, 0, 1, 1},
    {"the second frame, and a subimage that wraps", PartEntry::AsMade, 3, 0, 0, 8, 6, 0, 0, 1, 1, 0, 1, 1},
};

/// Changes the page entries of the sprite's frames as `entry` says.
void ChangeEntries(int32_t sprite, PartEntry entry) {
    for (TexturePageEntry& page : Sprite_Data(sprite)->entries) {
        if (entry == PartEntry::Cropped) {
            // The stored image now covers only x 1 to 6 and y 2 to 5 of the 8 x 6 frame. A row
            // that starts at y = 5.5 lies below it and draws nothing.
            page.cropX = 1, page.cropY = 2, page.cropWidth = 5, page.cropHeight = 3;
            page.width = 5, page.height = 3;
        } else if (entry == PartEntry::StoredAtHalfSize) {
            // Only the stored size changes, to half of 8 x 6; the crop fields keep their values,
            // so the image has to be stretched when drawn.
            page.width = 4, page.height = 3;
        }
    }
}

/// What reaches the batch while `draw` runs.
std::vector<RecordedBatch> Submitted(const std::function<void()>& draw) {
    // The recorder must exist before `draw` runs, and a new one for each call keeps the two sides
    // of a comparison apart.
    BatchRecorder recorder;
    draw();
    return recorder.Batches();
}

size_t Quads(const std::vector<RecordedBatch>& batches) {
    size_t vertices = 0;
    for (const RecordedBatch& batch : batches) {
        vertices += batch.sprite.size();
    }
    // A quad is two separate triangles, so 6 vertices.
    return vertices / 6;
}

TEST_F(SpriteBuiltinsTest, APartDrawGivesTheVerticesOfTheGeneralDrawUnturned) {
    for (const PartCase& c : kPartCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new sprite, because ChangeEntries alters it for good. With two frames,
        // subimage 3 wraps to 3 % 2 = 1.
        const int32_t sprite = Add({Solid(8, 6, kWhite), Solid(8, 6, kWhite)});
        ChangeEntries(sprite, c.entry);
        // Two parts each, so the second joins the batch the first opened.
        const std::vector<RecordedBatch> expected = Submitted([&] {
            for (int i = 0; i < 2; ++i) {
                // Angle 0 and the same colour at all four corners reduce the general draw to what
                // the part draw can do.
                CallNumbers("draw_sprite_general",
                            {double(sprite), c.subimage, c.left, c.top, c.width, c.height, c.x, c.y, c.xscale,
                             c.yscale, 0, c.colour, c.colour, c.colour, c.colour, c.alpha});
            }
        });
        // Checked against the table first, since two draws that both submit nothing would also
        // agree with each other.
        EXPECT_EQ(Quads(expected), 2 * c.quads);
        const std::vector<RecordedBatch> actual = Submitted([&] {
            for (int i = 0; i < 2; ++i) {
                CallNumbers("draw_sprite_part_ext",
                            {double(sprite), c.subimage, c.left, c.top, c.width, c.height, c.x, c.y, c.xscale,
                             c.yscale, c.colour, c.alpha});
            }
        });
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].kind, expected[i].kind);
            EXPECT_EQ(actual[i].texture, expected[i].texture);
            // The sizes must match before the bytes are compared, as memcmp reads the expected
            // length from both arrays.
            ASSERT_EQ(actual[i].sprite.size(), expected[i].sprite.size());
            // Compares bytes because -0.0 == 0.0 holds for floating-point values, which would hide
            // a difference in sign.
            EXPECT_EQ(std::memcmp(actual[i].sprite.data(), expected[i].sprite.data(),
                                  expected[i].sprite.size() * sizeof(gpu::SpriteVertex)),
                      0)
                << "batch " << i;
        }
    }
}

} // namespace
} // namespace vornak::test
