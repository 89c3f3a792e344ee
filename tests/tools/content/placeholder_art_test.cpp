#include "tools/content/placeholder_image.h"
#include "tools/content/sound_timbre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vornak::content {
namespace {

Sprite MakeSprite(SpriteRole role, int32_t frames, int32_t width, int32_t height, int32_t originX,
                  int32_t originY) {
    return {.index = 1105,
            .name = "spr_test",
            .frames = frames,
            .width = width,
            .height = height,
            .originX = originX,
            .originY = originY,
            .role = role};
}

Sprite Figure(SpritePose pose, SpriteFamily family = SpriteFamily::Player) {
    Sprite s = MakeSprite(SpriteRole::Figure, 8, 40, 64, 20, 50);
    s.pose = pose;
    s.family = family;
    return s;
}

uint8_t Alpha(const RgbaImage& image, uint32_t x, uint32_t y) {
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

/// The share of the pixels in [x0, x1) x [y0, y1) whose alpha passes `test`.
template <typename Test>
double Share(const RgbaImage& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, Test test) {
    size_t passing = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
            passing += test(Alpha(image, x, y)) ? 1 : 0;
    return static_cast<double>(passing) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

double OpaqueShare(const RgbaImage& image) {
    return Share(image, 0, 0, image.width, image.height, [](uint8_t a) { return a == 255; });
}

bool CornersClear(const RgbaImage& image) {
    const uint32_t r = image.width - 1, b = image.height - 1;
    return Alpha(image, 0, 0) == 0 && Alpha(image, r, 0) == 0 && Alpha(image, 0, b) == 0 &&
           Alpha(image, r, b) == 0;
}

/// The opaque pixels' furthest column to the right and topmost row.
std::pair<uint32_t, uint32_t> RightAndTop(const RgbaImage& image) {
    uint32_t right = 0, top = image.height;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (Alpha(image, x, y) == 255) {
                right = std::max(right, x);
                top = std::min(top, y);
            }
    return {right, top};
}

struct FigureCase {
    const char* what;
    Sprite sprite;
};

TEST(PlaceholderArt, EveryFigureFrameHasClearCornersAndAFifthOfItsBoxOpaque) {
    Sprite guard = Figure(SpritePose::Attack, SpriteFamily::Grove);
    guard.width = 64;
    guard.height = 96;
    guard.originX = 32;
    guard.originY = 88;
    Sprite centred = Figure(SpritePose::Walk, SpriteFamily::Boss);
    centred.width = centred.height = 64;
    centred.originX = centred.originY = 32;
    const FigureCase cases[] = {{"player walking", Figure(SpritePose::Auto)},
                                {"player standing", Figure(SpritePose::Stand)},
                                {"Gardens attacking", Figure(SpritePose::Attack, SpriteFamily::Gardens)},
                                {"NPC dying", Figure(SpritePose::Death, SpriteFamily::Npc)},
                                {"Grove guard attacking, 64 x 96", guard},
                                {"boss with its origin in the middle", centred}};
    for (const FigureCase& c : cases)
        for (int32_t f = 0; f < c.sprite.frames; ++f) {
            const RgbaImage image = PlaceholderFrame(c.sprite, f, false);
            EXPECT_TRUE(CornersClear(image)) << c.what << " frame " << f;
            EXPECT_GE(OpaqueShare(image), 0.2) << c.what << " frame " << f;
        }
}

TEST(PlaceholderArt, AWalkingFigureMovesFromFrameToFrame) {
    const Sprite walker = Figure(SpritePose::Walk);
    for (int32_t f = 0; f + 1 < walker.frames; ++f)
        EXPECT_NE(PlaceholderFrame(walker, f, false).pixels, PlaceholderFrame(walker, f + 1, false).pixels)
            << "frames " << f << " and " << f + 1;
}

TEST(PlaceholderArt, AnAttackReachesForwardAndADeathLeansOver) {
    const auto [standRight, standTop] = RightAndTop(PlaceholderFrame(Figure(SpritePose::Stand), 0, false));
    const auto [attackRight, attackTop] = RightAndTop(PlaceholderFrame(Figure(SpritePose::Attack), 4, false));
    const auto [deathRight, deathTop] = RightAndTop(PlaceholderFrame(Figure(SpritePose::Death), 7, false));
    EXPECT_GE(attackRight, standRight + 8) << "the reaching arm";
    EXPECT_GE(deathTop, standTop + 8) << "the head comes down";
    EXPECT_GE(deathRight, standRight + 8) << "falling forward";
}

// The game draws the player's weapon over his blows, so his reaching arm holds nothing of its own;
// a foe's, drawn alone, holds a blade beyond its hand.
TEST(PlaceholderArt, APlayersBlowIsEmptyHandedWhereAFoesHoldsABlade) {
    constexpr int32_t kMiddleOfTheBlow = 4;
    // Frames wide enough for the whole reach, blade and all.
    const auto reach = [](SpriteFamily family) {
        Sprite figure = Figure(SpritePose::Attack, family);
        figure.width = 96;
        return RightAndTop(PlaceholderFrame(figure, kMiddleOfTheBlow, false)).first;
    };
    const uint32_t fist = reach(SpriteFamily::Player), blade = reach(SpriteFamily::Gardens);
    EXPECT_LT(blade, 95u) << "the frame holds the foe's whole reach";
    EXPECT_GE(blade, fist + 8) << "the foe's blade";
}

/// The colour of a pixel, its alpha left out.
std::array<uint8_t, 3> ColourAt(const RgbaImage& image, uint32_t x, uint32_t y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The game draws the player's weapon at a hand point of its own on each frame of a blow, so a
// frame that places the front hand reaches the arm there, behind him, ahead of him or raised
// over his head: the arm's own shade (an aiming arm's limb shows it) covers each point, where
// the frame reaching out on its own shows something else.
TEST(PlaceholderArt, AnAttackingFigureReachesItsFrontArmToTheHandEachFramePlaces) {
    Sprite placed = Figure(SpritePose::Attack);
    placed.frames = 3;
    placed.width = 56;
    placed.hands = {{5, 32}, {44, 30}, {22, 6}};
    Sprite free = placed;
    free.hands.clear();
    Sprite arm = MakeSprite(SpriteRole::Figure, 3, 10, 7, 2, 3);
    arm.pose = SpritePose::Arm;
    const auto armShade = ColourAt(PlaceholderFrame(arm, 0, false), 2, 3);
    for (int32_t frame = 0; frame < placed.frames; ++frame) {
        const auto [x, y] = placed.hands[static_cast<size_t>(frame)];
        const auto hx = static_cast<uint32_t>(x), hy = static_cast<uint32_t>(y);
        const RgbaImage image = PlaceholderFrame(placed, frame, false);
        EXPECT_EQ(Alpha(image, hx, hy), 255) << frame;
        EXPECT_EQ(ColourAt(image, hx, hy), armShade) << frame;
        EXPECT_NE(ColourAt(PlaceholderFrame(free, frame, false), hx, hy), armShade) << frame;
    }
}

// A roll is a tumble, not a walk: the figure is a ball no higher than about half its standing
// height, turning from frame to frame.
TEST(PlaceholderArt, ARollTumblesLowAndTurnsFromFrameToFrame) {
    const Sprite roll = Figure(SpritePose::Roll);
    const uint32_t standTop = RightAndTop(PlaceholderFrame(Figure(SpritePose::Stand), 0, false)).second;
    for (int32_t f = 0; f < roll.frames; ++f) {
        const RgbaImage frame = PlaceholderFrame(roll, f, false);
        EXPECT_GE(RightAndTop(frame).second, standTop + 16) << "frame " << f << " stays low";
        EXPECT_TRUE(CornersClear(frame)) << "frame " << f;
        EXPECT_NE(frame.pixels, PlaceholderFrame(Figure(SpritePose::Walk), f, false).pixels) << "frame " << f;
        if (f + 1 < roll.frames) {
            EXPECT_NE(frame.pixels, PlaceholderFrame(roll, f + 1, false).pixels)
                << "frames " << f << ", " << f + 1;
        }
    }
}

// An icon strip's labelled frame prints its text where the glyph would be; its other frames keep
// the glyph.
TEST(PlaceholderArt, AnIconsLabelledFrameShowsItsTextInsteadOfTheGlyph) {
    Sprite strip = MakeSprite(SpriteRole::Icon, 3, 64, 64, 32, 32);
    const RgbaImage plain = PlaceholderFrame(strip, 1, false);
    strip.labels = {{1, "HP"}, {2, "LV"}};
    EXPECT_EQ(PlaceholderFrame(strip, 0, false).pixels, plain.pixels) << "an unlabelled frame";
    const RgbaImage health = PlaceholderFrame(strip, 1, false);
    const RgbaImage level = PlaceholderFrame(strip, 2, false);
    EXPECT_NE(health.pixels, plain.pixels);
    EXPECT_NE(health.pixels, level.pixels) << "each label its own text";
}

// An icon kept to its art box draws only there: the frame's bottom row and right column stay
// clear, and the box's middle shows the icon.
TEST(PlaceholderArt, AnIconsArtBoxKeepsTheRestOfTheFrameClear) {
    Sprite icon = MakeSprite(SpriteRole::Icon, 1, 24, 24, 12, 12);
    EXPECT_GT(Share(PlaceholderFrame(icon, 0, false), 0, 20, 24, 24, [](uint8_t a) { return a != 0; }), 0.5)
        << "without a box the icon fills its frame";
    icon.art = std::array{4, 0, 19, 15};
    const RgbaImage art = PlaceholderFrame(icon, 0, false);
    EXPECT_EQ(Share(art, 0, 16, 24, 24, [](uint8_t a) { return a == 0; }), 1.0) << "below the box";
    EXPECT_EQ(Share(art, 0, 0, 4, 24, [](uint8_t a) { return a == 0; }), 1.0) << "left of the box";
    EXPECT_EQ(Share(art, 20, 0, 24, 24, [](uint8_t a) { return a == 0; }), 1.0) << "right of the box";
    EXPECT_EQ(Share(art, 8, 4, 16, 12, [](uint8_t a) { return a == 255; }), 1.0) << "the box's middle";
}

/// The number of pixels whose colour or alpha differs between two frames of the same size.
size_t Differing(const RgbaImage& a, const RgbaImage& b) {
    size_t differing = 0;
    for (size_t p = 0; p < a.pixels.size(); p += 4)
        differing += std::equal(&a.pixels[p], &a.pixels[p + 4], &b.pixels[p]) ? 0 : 1;
    return differing;
}

// Sneaking, a figure crouches below its standing height, its head forward of a standing one's, and
// steps from frame to frame.
TEST(PlaceholderArt, ASneakingFigureCrouchesLowAndSteps) {
    const auto [standRight, standTop] = RightAndTop(PlaceholderFrame(Figure(SpritePose::Stand), 0, false));
    const Sprite sneak = Figure(SpritePose::Sneak);
    for (int32_t f = 0; f < sneak.frames; ++f) {
        const RgbaImage frame = PlaceholderFrame(sneak, f, false);
        const auto [right, top] = RightAndTop(frame);
        EXPECT_GE(top, standTop + 8) << "frame " << f;
        EXPECT_GE(right, standRight + 2) << "frame " << f << " leans forward";
        EXPECT_TRUE(CornersClear(frame)) << "frame " << f;
    }
    EXPECT_NE(PlaceholderFrame(sneak, 1, false).pixels, PlaceholderFrame(sneak, 5, false).pixels);
}

/// The drawn pixels (alpha above 0) of row y: its leftmost and rightmost column, or {width, 0}.
std::pair<uint32_t, uint32_t> DrawnSpan(const RgbaImage& image, uint32_t y) {
    uint32_t left = image.width, right = 0;
    for (uint32_t x = 0; x < image.width; ++x)
        if (Alpha(image, x, y) > 0) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return {left, right};
}

// A swing's trail is a sweep, not a figure: a crescent right of the frame's middle (where the
// figure's body stands), reaching furthest right at the middle row and curving back towards its
// ends, bright where the blade passed and fading inside. Over the frames of an animated one the
// blade goes down the arc: its first frame shows the upper part, its last the lower.
TEST(PlaceholderArt, ASwingTrailIsACrescentBowedForwardThatTheBladeGoesDown) {
    const RgbaImage image = PlaceholderFrame(MakeSprite(SpriteRole::Trail, 1, 64, 64, 32, 32), 0, false);
    EXPECT_EQ(Share(image, 0, 0, 30, 64, [](uint8_t a) { return a > 0; }), 0) << "nothing on the left";
    const auto [middleLeft, middleRight] = DrawnSpan(image, 32);
    const uint32_t upperRight = DrawnSpan(image, 10).second, lowerRight = DrawnSpan(image, 54).second;
    EXPECT_GE(middleRight, 46u);
    EXPECT_GE(middleRight, upperRight + 4) << "curving back above";
    EXPECT_GE(middleRight, lowerRight + 4) << "curving back below";
    EXPECT_GT(Alpha(image, middleRight - 1, 32), 4 * Alpha(image, middleLeft + 1, 32))
        << "bright where the blade passed, fading inside";
    const Sprite sweep = MakeSprite(SpriteRole::Trail, 6, 64, 64, 32, 32);
    const auto drawn = [](const RgbaImage& frame, uint32_t y0, uint32_t y1) {
        return Share(frame, 0, y0, 64, y1, [](uint8_t a) { return a > 0; });
    };
    const RgbaImage first = PlaceholderFrame(sweep, 0, false), last = PlaceholderFrame(sweep, 5, false);
    EXPECT_GT(drawn(first, 0, 32), 0.02);
    EXPECT_EQ(drawn(first, 32, 64), 0) << "the blade has not come down yet";
    EXPECT_GT(drawn(last, 32, 64), 0.02);
    EXPECT_EQ(drawn(last, 0, 32), 0) << "the wake has followed it down";
}

/// The pixels of [x0, x1) x [y0, y1) in the signs' gold.
size_t GoldPixels(const RgbaImage& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    size_t gold = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            gold += p[0] == 0xF2 && p[1] == 0xD1 && p[2] == 0x6B ? 1 : 0;
        }
    return gold;
}

// A journal page's picture fills its frame (the page draws it over its backdrop): a landscape in a
// dark frame, with the page's figure on the left and its sign in gold on the right, or either
// alone.
TEST(PlaceholderArt, AJournalPictureFillsItsFrameWithItsFigureAndSign) {
    Sprite picture = MakeSprite(SpriteRole::Picture, 1, 64, 64, 32, 32);
    const RgbaImage landscape = PlaceholderFrame(picture, 0, false);
    EXPECT_EQ(OpaqueShare(landscape), 1.0);
    EXPECT_EQ(GoldPixels(landscape, 0, 0, 64, 64), 0u) << "no sign";
    picture.glyph = SpriteGlyph::Flask;
    EXPECT_GT(GoldPixels(PlaceholderFrame(picture, 0, false), 20, 20, 44, 56), 40u) << "the sign alone";
    picture.pose = SpritePose::Stand;
    const RgbaImage both = PlaceholderFrame(picture, 0, false);
    EXPECT_EQ(OpaqueShare(both), 1.0);
    EXPECT_GT(GoldPixels(both, 32, 20, 60, 56), 30u) << "the sign on the right";
    EXPECT_EQ(GoldPixels(both, 0, 0, 30, 64), 0u) << "the figure on the left";
    EXPECT_GT(Differing(both, landscape), 200u);
    picture.glyph = SpriteGlyph::Auto;
    EXPECT_GT(Differing(PlaceholderFrame(picture, 0, false), landscape), 150u) << "the figure alone";
}

// In a strip of several items' icons, a frame with a glyph of its own shows it in its own colour:
// two frames of the same glyph differ by their colour, and a frame without one keeps the strip's
// glyph.
TEST(PlaceholderArt, AnIconFrameWithItsOwnGlyphShowsItInItsOwnColour) {
    Sprite strip = MakeSprite(SpriteRole::Icon, 4, 24, 24, 12, 12);
    const RgbaImage plain = PlaceholderFrame(strip, 3, false);
    strip.glyphs = {{1, SpriteGlyph::Shroom, 0xF06028}, {2, SpriteGlyph::Shroom, 0x6CC840}};
    EXPECT_EQ(PlaceholderFrame(strip, 3, false).pixels, plain.pixels) << "a frame without its own glyph";
    const RgbaImage fire = PlaceholderFrame(strip, 1, false), poison = PlaceholderFrame(strip, 2, false);
    EXPECT_GT(Differing(fire, plain), 24u) << "a shroom is not the strip's glyph";
    EXPECT_GT(Differing(fire, poison), 24u) << "each shroom in its colour";
    const auto red = [](const RgbaImage& image, uint32_t x, uint32_t y) {
        return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    };
    EXPECT_EQ(red(fire, 12, 9), 0xF0) << "the cap's middle in the frame's colour";
}

// A sword runs the length of a tall icon, from near its top to near its bottom, and it differs
// from the knife-like blade glyph.
TEST(PlaceholderArt, ASwordRunsTheLengthOfItsIcon) {
    Sprite sword = MakeSprite(SpriteRole::Icon, 1, 24, 48, 12, 24);
    sword.glyph = SpriteGlyph::Sword;
    const RgbaImage image = PlaceholderFrame(sword, 0, false);
    const auto bright = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[0] + p[1] + p[2] > 3 * 0x60;
    };
    EXPECT_TRUE(bright(12, 10)) << "the blade near the top";
    EXPECT_TRUE(bright(12, 24)) << "the blade in the middle";
    EXPECT_TRUE(bright(7, 31) && bright(16, 31)) << "the cross-guard";
    EXPECT_FALSE(bright(6, 24)) << "beside the blade";
    sword.glyph = SpriteGlyph::Blade;
    EXPECT_GT(Differing(image, PlaceholderFrame(sword, 0, false)), 48u);
}

// A rune socket is a small ring round a hollow, with no box around it: frame 0 empty, each later
// frame holding a gem of its own colour.
TEST(PlaceholderArt, ASocketIsARingThatHoldsAGemOfItsFramesColour) {
    Sprite socket = MakeSprite(SpriteRole::Icon, 4, 10, 10, 5, 5);
    socket.glyph = SpriteGlyph::Socket;
    const RgbaImage empty = PlaceholderFrame(socket, 0, false);
    EXPECT_TRUE(CornersClear(empty)) << "round, not boxed";
    EXPECT_EQ(Alpha(empty, 5, 1), 255) << "the rim";
    const auto pixel = [](const RgbaImage& image, uint32_t x, uint32_t y) {
        return std::vector<uint8_t>(&image.pixels[(static_cast<size_t>(y) * image.width + x) * 4],
                                    &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 4]);
    };
    const RgbaImage first = PlaceholderFrame(socket, 1, false), second = PlaceholderFrame(socket, 2, false);
    EXPECT_NE(pixel(first, 5, 5), pixel(empty, 5, 5)) << "a gem in the hollow";
    EXPECT_NE(pixel(first, 5, 5), pixel(second, 5, 5)) << "each frame's gem its own";
    EXPECT_EQ(pixel(first, 5, 1), pixel(empty, 5, 1)) << "the same rim";
}

/// An icon of `width` x `height` that shows `glyph`.
RgbaImage GlyphIcon(SpriteGlyph glyph, int32_t width, int32_t height) {
    Sprite icon = MakeSprite(SpriteRole::Icon, 1, width, height, width / 2, height / 2);
    icon.glyph = glyph;
    return PlaceholderFrame(icon, 0, false);
}

// Each glyph is a sign of its own: in an item's icon of one cell, any two glyphs, from the first
// to the last, differ plainly, so that no two kinds of item look alike.
TEST(PlaceholderArt, EveryGlyphDrawsASignOfItsOwn) {
    std::vector<RgbaImage> drawn;
    for (int32_t glyph = static_cast<int32_t>(SpriteGlyph::Cross);
         glyph <= static_cast<int32_t>(SpriteGlyph::Bag); ++glyph) {
        drawn.push_back(GlyphIcon(static_cast<SpriteGlyph>(glyph), 24, 24));
        for (size_t other = 0; other + 1 < drawn.size(); ++other)
            EXPECT_GT(Differing(drawn.back(), drawn[other]), 16u)
                << "glyphs " << glyph << " and " << other + static_cast<int32_t>(SpriteGlyph::Cross);
    }
}

/// How far an icon's sign reaches along its length (down a tall icon, across a wide one): the
/// first and the last line inside its box that show anything but the box's dark inside.
std::pair<uint32_t, uint32_t> SignReach(const RgbaImage& image) {
    const bool upright = image.height >= image.width;
    const uint32_t length = upright ? image.height : image.width,
                   across = upright ? image.width : image.height;
    const auto pixel = [&](uint32_t along, uint32_t side) {
        const uint32_t x = upright ? side : along, y = upright ? along : side;
        return std::vector<uint8_t>(&image.pixels[(static_cast<size_t>(y) * image.width + x) * 4],
                                    &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 4]);
    };
    const std::vector<uint8_t> inside = pixel(length / 2, 4);
    uint32_t first = length, last = 0;
    for (uint32_t along = 4; along + 4 < length; ++along)
        for (uint32_t side = 4; side + 4 < across; ++side)
            if (pixel(along, side) != inside) {
                first = std::min(first, along);
                last = std::max(last, along);
            }
    return {first, last};
}

// A long weapon runs the length of its icon: upright in an icon of three cells one above the
// other, lying in one of two cells side by side, from its first fifth to its last.
TEST(PlaceholderArt, ALongWeaponRunsTheLengthOfItsIcon) {
    for (const SpriteGlyph glyph :
         {SpriteGlyph::Sword, SpriteGlyph::Axe, SpriteGlyph::Mace, SpriteGlyph::Spear, SpriteGlyph::Scythe,
          SpriteGlyph::Gun, SpriteGlyph::Crossbow})
        for (const auto& [width, height] : {std::pair{24, 72}, std::pair{48, 24}}) {
            const auto [first, last] = SignReach(GlyphIcon(glyph, width, height));
            const int32_t length = std::max(width, height);
            EXPECT_LT(static_cast<int32_t>(first), length / 5) << static_cast<int32_t>(glyph) << " " << width;
            EXPECT_GT(static_cast<int32_t>(last), length * 4 / 5)
                << static_cast<int32_t>(glyph) << " " << width;
        }
}

// A weapon in the player's hand is drawn through the draw queue, whose alpha test lets only the
// nearly opaque show: each long weapon lies solid along its frame, from its first tenth to its
// last, a shape and not a block, opaque where the hand holds it: a fifth of the way along, on the
// middle row, or for a firearm on its grip under the barrel.
TEST(PlaceholderArt, AHeldWeaponLiesSolidAlongItsFrame) {
    for (const SpriteGlyph glyph :
         {SpriteGlyph::Sword, SpriteGlyph::Axe, SpriteGlyph::Mace, SpriteGlyph::Spear, SpriteGlyph::Scythe,
          SpriteGlyph::Gun, SpriteGlyph::Crossbow}) {
        Sprite held = MakeSprite(SpriteRole::Held, 1, 48, 15, 9, 7);
        held.glyph = glyph;
        const RgbaImage image = PlaceholderFrame(held, 0, false);
        uint32_t first = image.width, last = 0;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                if (Alpha(image, x, y) == 255) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        EXPECT_LT(first, 48u / 10) << static_cast<int32_t>(glyph);
        EXPECT_GT(last, 48u * 9 / 10) << static_cast<int32_t>(glyph);
        const bool firearm = glyph == SpriteGlyph::Gun;
        EXPECT_EQ(Alpha(image, firearm ? 17 : 9, firearm ? 10 : 7), 255) << static_cast<int32_t>(glyph);
        EXPECT_GT(OpaqueShare(image), 0.2) << static_cast<int32_t>(glyph);
        EXPECT_LT(OpaqueShare(image), 0.6) << static_cast<int32_t>(glyph);
    }
}

// An arm drawn over its figure in pieces, each turned about its joint by the game: the limbs
// reach solid from the origin to the frame's right end, the last frame is the hand, round on the
// origin.
TEST(PlaceholderArt, AnArmIsDrawnInPiecesFromTheirJoints) {
    Sprite arm = MakeSprite(SpriteRole::Figure, 3, 10, 7, 2, 3);
    arm.pose = SpritePose::Arm;
    for (const int32_t frame : {0, 1}) {
        const RgbaImage limb = PlaceholderFrame(arm, frame, false);
        EXPECT_EQ(Alpha(limb, 2, 3), 255) << frame;
        EXPECT_EQ(Alpha(limb, 8, 3), 255) << frame;
        EXPECT_TRUE(CornersClear(limb)) << frame;
    }
    const RgbaImage hand = PlaceholderFrame(arm, 2, false);
    EXPECT_EQ(Alpha(hand, 2, 3), 255);
    EXPECT_EQ(Alpha(hand, 7, 3), 0);
    EXPECT_NE(hand.pixels, PlaceholderFrame(arm, 0, false).pixels);
}

// A rune's grade shows as that many gold marks in a row under its sign: along the marks' row,
// inside the icon's frame, frames of one, two and three marks show as many, and a frame without
// marks none.
TEST(PlaceholderArt, AFramesMarksShowUnderItsGlyph) {
    Sprite runes = MakeSprite(SpriteRole::Icon, 4, 24, 24, 12, 12);
    runes.glyphs = {{0, SpriteGlyph::Rune, 0x4A6CD0, 1},
                    {1, SpriteGlyph::Rune, 0x4A6CD0, 2},
                    {2, SpriteGlyph::Rune, 0x4A6CD0, 3},
                    {3, SpriteGlyph::Rune, 0x4A6CD0, 0}};
    const auto nearer = [](const uint8_t* p, uint32_t a, uint32_t b) {
        const auto distance = [&](uint32_t c) {
            return std::abs(p[0] - static_cast<int>(c >> 16)) +
                   std::abs(p[1] - static_cast<int>(c >> 8 & 0xFF)) +
                   std::abs(p[2] - static_cast<int>(c & 0xFF));
        };
        return distance(a) < distance(b);
    };
    for (int32_t frame = 0; frame < 4; ++frame) {
        const RgbaImage image = PlaceholderFrame(runes, frame, false);
        int32_t marks = 0;
        bool inMark = false;
        for (uint32_t x = 4; x + 4 < image.width; ++x) {
            const bool gold =
                nearer(&image.pixels[(19 * static_cast<size_t>(image.width) + x) * 4], 0xF2D16B, 0x201C28);
            marks += gold && !inMark ? 1 : 0;
            inMark = gold;
        }
        EXPECT_EQ(marks, runes.glyphs[static_cast<size_t>(frame)].marks) << "frame " << frame;
    }
}

Sprite PanelOf(std::vector<SpritePart> parts, int32_t width, int32_t height) {
    Sprite s = MakeSprite(SpriteRole::Panel, static_cast<int32_t>(parts.size()), width, height, 0, 0);
    s.parts = std::move(parts);
    return s;
}

TEST(PlaceholderArt, APlateIsOpaqueAndAnOutlineClearInside) {
    for (const auto& [w, h] : {std::pair{304, 360}, std::pair{24, 24}, std::pair{40, 16}}) {
        const Sprite panel = PanelOf({SpritePart::Plate, SpritePart::Outline}, w, h);
        EXPECT_EQ(OpaqueShare(PlaceholderFrame(panel, 0, false)), 1.0) << w << " x " << h;
        const RgbaImage outline = PlaceholderFrame(panel, 1, false);
        const auto cw = static_cast<uint32_t>(w), ch = static_cast<uint32_t>(h);
        EXPECT_EQ(Share(outline, cw / 4, ch / 4, cw * 3 / 4, ch * 3 / 4, [](uint8_t a) { return a == 0; }),
                  1.0)
            << w << " x " << h;
        EXPECT_EQ(Alpha(outline, 0, 0), 255) << "the frame around it";
    }
    EXPECT_EQ(OpaqueShare(PlaceholderFrame(MakeSprite(SpriteRole::Panel, 1, 40, 40, 0, 0), 0, false)), 1.0)
        << "a panel without parts is a plate";
}

// A page drawn see-through over the level fills its box, dark everywhere and with no lighter frame
// at its edges, so that the level behind it is dimmed evenly and its text stands out.
TEST(PlaceholderArt, ABackdropFillsItsBoxDarkWithoutAFrame) {
    const RgbaImage page = PlaceholderFrame(PanelOf({SpritePart::Backdrop}, 640, 360), 0, false);
    EXPECT_EQ(OpaqueShare(page), 1.0);
    const auto brightest = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &page.pixels[(static_cast<size_t>(y) * page.width + x) * 4];
        return std::max({p[0], p[1], p[2]});
    };
    uint8_t edge = 0, all = 0;
    for (uint32_t y = 0; y < page.height; ++y)
        for (uint32_t x = 0; x < page.width; ++x) {
            all = std::max(all, brightest(x, y));
            if (x < 8 || y < 8 || x >= page.width - 8 || y >= page.height - 8)
                edge = std::max(edge, brightest(x, y));
        }
    EXPECT_LE(all, 20) << "dark everywhere";
    EXPECT_LE(edge, brightest(320, 180)) << "no lighter frame";
}

// Cells laid side by side make one bar: the back and fills are solid, the front edges only its
// long sides (no grid across it), the cap a stroke across its middle.
TEST(PlaceholderArt, ABarsCellsJoinIntoOneSolidBar) {
    const Sprite bar = PanelOf(
        {SpritePart::Back, SpritePart::Health, SpritePart::Cap, SpritePart::Stamina, SpritePart::Front}, 16,
        16);
    for (const int32_t frame : {0, 1, 3})
        EXPECT_EQ(OpaqueShare(PlaceholderFrame(bar, frame, false)), 1.0) << frame;
    const RgbaImage health = PlaceholderFrame(bar, 1, false), stamina = PlaceholderFrame(bar, 3, false);
    EXPECT_NE(health.pixels, stamina.pixels);
    const RgbaImage front = PlaceholderFrame(bar, 4, false);
    EXPECT_EQ(Share(front, 0, 0, 16, 1, [](uint8_t a) { return a == 255; }), 1.0) << "the top edge";
    EXPECT_EQ(Share(front, 0, 15, 16, 16, [](uint8_t a) { return a == 255; }), 1.0) << "the bottom edge";
    EXPECT_EQ(Share(front, 0, 4, 16, 12, [](uint8_t a) { return a == 0; }), 1.0) << "nothing across";
    const RgbaImage cap = PlaceholderFrame(bar, 2, false);
    EXPECT_EQ(Share(cap, 7, 0, 9, 16, [](uint8_t a) { return a == 255; }), 1.0);
    EXPECT_EQ(Share(cap, 0, 0, 4, 16, [](uint8_t a) { return a == 0; }), 1.0);
    Sprite vertical = bar;
    vertical.vertical = true;
    const RgbaImage side = PlaceholderFrame(vertical, 4, false);
    EXPECT_EQ(Share(side, 0, 0, 1, 16, [](uint8_t a) { return a == 255; }), 1.0) << "the left edge";
    EXPECT_EQ(Share(side, 4, 0, 12, 16, [](uint8_t a) { return a == 0; }), 1.0);
}

// A bar whose cells keep their art to their lower rows leaves the rows above clear in every part,
// and its parts fill those rows as they fill a whole cell: the back and fill solid, the front the
// band's two edges, the cap a stroke across the band.
TEST(PlaceholderArt, ABarsCellsKeepToTheRowsOfTheirArt) {
    Sprite bar = PanelOf(
        {SpritePart::Back, SpritePart::Health, SpritePart::Cap, SpritePart::Stamina, SpritePart::Front}, 16,
        16);
    bar.art = std::array{0, 6, 15, 15};
    const auto opaque = [](uint8_t a) { return a == 255; };
    const auto clear = [](uint8_t a) { return a == 0; };
    for (int32_t frame = 0; frame < 5; ++frame)
        EXPECT_EQ(Share(PlaceholderFrame(bar, frame, false), 0, 0, 16, 6, clear), 1.0) << frame;
    for (const int32_t frame : {0, 1, 3})
        EXPECT_EQ(Share(PlaceholderFrame(bar, frame, false), 0, 6, 16, 16, opaque), 1.0) << frame;
    const RgbaImage front = PlaceholderFrame(bar, 4, false);
    EXPECT_EQ(Share(front, 0, 6, 16, 7, opaque), 1.0) << "the band's top edge";
    EXPECT_EQ(Share(front, 0, 15, 16, 16, opaque), 1.0) << "its bottom edge";
    EXPECT_EQ(Share(front, 0, 8, 16, 14, clear), 1.0) << "nothing across";
    const RgbaImage cap = PlaceholderFrame(bar, 2, false);
    EXPECT_EQ(Share(cap, 7, 6, 9, 16, opaque), 1.0);
    EXPECT_EQ(Share(cap, 0, 6, 4, 16, clear), 1.0);
}

// The window's item grid is part of its plate: each cell a dark square inside a lighter line.
TEST(PlaceholderArt, AWindowsGridCellsAreDrawnIntoItsPlate) {
    Sprite window = PanelOf({SpritePart::Plate}, 120, 80);
    const RgbaImage plain = PlaceholderFrame(window, 0, false);
    window.grid = {10, 20, 3, 2, 24};
    const RgbaImage grid = PlaceholderFrame(window, 0, false);
    const auto red = [](const RgbaImage& image, uint32_t x, uint32_t y) {
        return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    };
    EXPECT_EQ(OpaqueShare(grid), 1.0);
    EXPECT_GT(red(grid, 34, 30), red(grid, 40, 30)) << "the line between the first two cells";
    EXPECT_EQ(red(grid, 100, 70), red(plain, 100, 70)) << "outside the grid";
}

// The backdrop of notices and markers is a white band with round ends, which its users tint:
// opaque along its middle row from near one end to near the other, and clear in its corners.
TEST(PlaceholderArt, ABlobIsAWhiteBandWithRoundEnds) {
    const RgbaImage band = PlaceholderFrame(PanelOf({SpritePart::Blob}, 640, 160), 0, false);
    EXPECT_TRUE(CornersClear(band));
    EXPECT_EQ(Share(band, 16, 60, 624, 100, [](uint8_t a) { return a == 255; }), 1.0) << "its middle rows";
    EXPECT_EQ(band.pixels[(80 * 640 + 320) * 4], 255) << "white";
}

/// A blessing card's frame and face sprites: the body, a body layer in its side's shade, the body
/// again and the level marks from frame 3; and the faces, frame 0 the empty card's.
Sprite CardFrames() {
    Sprite card =
        PanelOf({SpritePart::Card, SpritePart::CardEdge, SpritePart::Card, SpritePart::Level}, 48, 64);
    card.frames = 9;
    return card;
}

// A card is a body stacked in layers; its level frames show its level as that many gold marks
// along its foot, from none at the first to five at the last, and leave the rest clear.
TEST(PlaceholderArt, ACardsLevelFramesShowAMarkALevel) {
    const Sprite card = CardFrames();
    EXPECT_EQ(PlaceholderFrame(card, 0, false).pixels, PlaceholderFrame(card, 2, false).pixels)
        << "the two front layers alike";
    EXPECT_GT(Differing(PlaceholderFrame(card, 1, false), PlaceholderFrame(card, 0, false)), 400u)
        << "the side's shade";
    EXPECT_GT(Share(PlaceholderFrame(card, 0, false), 4, 4, 44, 60, [](uint8_t a) { return a == 255; }), 0.99)
        << "the body";
    for (int32_t frame = 3; frame < card.frames; ++frame) {
        const RgbaImage marks = PlaceholderFrame(card, frame, false);
        EXPECT_EQ(Share(marks, 0, 0, 48, 48, [](uint8_t a) { return a == 0; }), 1.0)
            << "clear above the marks";
        int32_t gold = 0;
        bool inMark = false;
        for (uint32_t x = 0; x < 48; ++x) {
            const uint8_t* p = &marks.pixels[(55 * 48 + x) * 4];
            const bool isGold = p[3] == 255 && p[0] > 200 && p[1] > 170 && p[2] < 140;
            gold += isGold && !inMark ? 1 : 0;
            inMark = isGold;
        }
        EXPECT_EQ(gold, frame - 3) << "frame " << frame;
    }
}

// Each card's face is its own sign in its own colour in a round hollow above the level marks; the
// empty card's face is the hollow alone. No face carries a number.
TEST(PlaceholderArt, EachCardFaceShowsItsOwnSignAndTheEmptyCardNone) {
    Sprite faces = PanelOf({SpritePart::Face}, 48, 64);
    faces.frames = 3;
    faces.glyphs = {{1, SpriteGlyph::Cross, 0xDC4850}, {2, SpriteGlyph::Shroom, 0xAA6EE6}};
    const RgbaImage empty = PlaceholderFrame(faces, 0, false), healer = PlaceholderFrame(faces, 1, false),
                    shroomer = PlaceholderFrame(faces, 2, false);
    EXPECT_GT(Differing(healer, empty), 40u) << "a sign in the hollow";
    EXPECT_GT(Differing(healer, shroomer), 40u) << "each card its own";
    for (const RgbaImage* face : {&empty, &healer, &shroomer})
        EXPECT_EQ(Share(*face, 0, 50, 48, 64, [](uint8_t a) { return a == 0; }), 1.0)
            << "the marks' band clear";
    EXPECT_EQ(healer.pixels[(static_cast<size_t>(28) * 48 + 24) * 4], 0xDC) << "the cross's colour";
}

// The slot row's trim: the end cap a post the height of its frame, the divider a thin post in the
// gap left of its origin, the rest of its frame clear for the card drawn over it.
TEST(PlaceholderArt, TheSlotRowsTrimIsACapAndADivider) {
    Sprite trim = PanelOf({SpritePart::EndCap, SpritePart::Divider}, 8, 72);
    trim.originX = 4;
    const RgbaImage cap = PlaceholderFrame(trim, 0, false), divider = PlaceholderFrame(trim, 1, false);
    EXPECT_EQ(Alpha(cap, 4, 36), 255);
    EXPECT_EQ(Alpha(cap, 4, 4), 255) << "a knob at the top";
    EXPECT_EQ(Alpha(divider, 2, 20), 255);
    EXPECT_EQ(Share(divider, 5, 0, 8, 72, [](uint8_t a) { return a == 0; }), 1.0) << "right of the origin";
}

// An icon of an item of several cells fills its box, not only a square in its middle.
TEST(PlaceholderArt, ATallIconFillsItsBox) {
    const RgbaImage tall = PlaceholderFrame(MakeSprite(SpriteRole::Icon, 1, 24, 72, 12, 36), 0, false);
    EXPECT_EQ(Alpha(tall, 12, 4), 255);
    EXPECT_EQ(Alpha(tall, 12, 67), 255);
}

TEST(PlaceholderArt, WorldThingsStandOnAClearBackgroundAndScreensFillTheirBox) {
    const struct {
        SpriteRole role;
        bool clear;
    } cases[] = {{SpriteRole::Projectile, true},   {SpriteRole::Effect, true},   {SpriteRole::Prop, true},
                 {SpriteRole::Interactable, true}, {SpriteRole::Icon, true},     {SpriteRole::Portrait, true},
                 {SpriteRole::FontLike, true},     {SpriteRole::Loading, false}, {SpriteRole::Tile, false},
                 {SpriteRole::Trail, true},        {SpriteRole::Picture, false}, {SpriteRole::Held, true}};
    for (const auto& c : cases) {
        const RgbaImage image = PlaceholderFrame(MakeSprite(c.role, 1, 64, 48, 32, 24), 0, false);
        EXPECT_EQ(CornersClear(image), c.clear) << static_cast<int>(c.role);
        EXPECT_GT(Share(image, 0, 0, 64, 48, [](uint8_t a) { return a > 0; }), 0.05)
            << static_cast<int>(c.role);
    }
}

TEST(PlaceholderArt, TheSameIndexGivesTheSamePixelsAndAnotherIndexOthers) {
    for (int32_t role = 0; role <= static_cast<int32_t>(SpriteRole::FontLike); ++role) {
        Sprite s = MakeSprite(static_cast<SpriteRole>(role), 4, 48, 48, 24, 40);
        const RgbaImage first = PlaceholderFrame(s, 2, false);
        EXPECT_EQ(first.pixels, PlaceholderFrame(s, 2, false).pixels) << role;
        s.index = 1222;
        if (s.role != SpriteRole::Figure && s.role != SpriteRole::Portrait && s.role != SpriteRole::Panel &&
            s.role != SpriteRole::Trail) {
            EXPECT_NE(first.pixels, PlaceholderFrame(s, 2, false).pixels) << role;
        }
    }
}

// No role's art prints the sprite's index: only the debugging option puts it in the corner.
TEST(PlaceholderArt, TheIndexLabelIsPrintedOnlyWhenAsked) {
    const auto labelled = [](const RgbaImage& image) {
        return Alpha(image, 0, 0) > 0 && Alpha(image, 1, 1) > 0;
    };
    EXPECT_FALSE(labelled(PlaceholderFrame(Figure(SpritePose::Walk), 0, false)));
    EXPECT_TRUE(labelled(PlaceholderFrame(Figure(SpritePose::Walk), 0, true)));
    for (int32_t role = 0; role <= static_cast<int32_t>(SpriteRole::FontLike); ++role) {
        const Sprite s = MakeSprite(static_cast<SpriteRole>(role), 1, 40, 40, 20, 20);
        EXPECT_NE(PlaceholderFrame(s, 0, false).pixels, PlaceholderFrame(s, 0, true).pixels) << role;
    }
}

/// Crossings of zero per second: a rough measure of how bright a sound is.
double CrossingRate(const std::vector<float>& samples) {
    size_t crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    return static_cast<double>(crossings) * kSoundRate / static_cast<double>(samples.size());
}

TEST(PlaceholderSound, EveryRoleFadesInAndOutAndSoundsUnlikeTheOthers) {
    const SoundRole roles[] = {SoundRole::Unset, SoundRole::Hit,   SoundRole::Swing,   SoundRole::Step,
                               SoundRole::Ui,    SoundRole::Voice, SoundRole::Ambience};
    std::vector<std::pair<size_t, double>> measures;
    for (const SoundRole role : roles) {
        const std::vector<float> s = SoundTimbre_Effect(7, role);
        ASSERT_GT(s.size(), 100u);
        const float peak =
            *std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(peak), 0.05f) << static_cast<int>(role);
        EXPECT_LT(std::abs(s.front()), 0.01f) << static_cast<int>(role) << " starts with a click";
        EXPECT_LT(std::abs(s.back()), 0.01f) << static_cast<int>(role) << " ends with a click";
        EXPECT_EQ(s, SoundTimbre_Effect(7, role));
        measures.emplace_back(s.size(), CrossingRate(s));
    }
    // Two roles differ in length or clearly in brightness.
    for (size_t a = 0; a < measures.size(); ++a)
        for (size_t b = a + 1; b < measures.size(); ++b)
            EXPECT_TRUE(measures[a].first != measures[b].first ||
                        std::abs(measures[a].second - measures[b].second) > 0.2 * measures[a].second)
                << a << " and " << b;
}

} // namespace
} // namespace vornak::content
