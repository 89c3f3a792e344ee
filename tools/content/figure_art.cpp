#include "tools/content/figure_art.h"

#include <array>
#include <numbers>
#include <optional>
#include <vector>

namespace vornak::content {

namespace {

struct Palette {
    Rgba body, legs, head, accent;
};

constexpr std::array<Palette, 6> kPalettes{{
    {Colour(0x3A6EA5), Colour(0x2B3A55), Colour(0xE8C39E), Colour(0xDDE6F0)}, // player
    {Colour(0xC8A040), Colour(0x6B4E1E), Colour(0xD9B38C), Colour(0xFFF0A0)}, // Solya
    {Colour(0x3F7A3A), Colour(0x2A4A22), Colour(0x9AA878), Colour(0xC8C8C8)}, // Grove
    {Colour(0x7A6A8A), Colour(0x4A3F55), Colour(0xB8C0A8), Colour(0x9AE070)}, // Gardens
    {Colour(0x8A1E2A), Colour(0x3A0E14), Colour(0xD8D0C0), Colour(0xFFB040)}, // boss
    {Colour(0xA07050), Colour(0x5A4030), Colour(0xE0B890), Colour(0xF0E0B0)}, // NPC
}};
constexpr Rgba kFigureOutline = Colour(0x18141C);

/// One limb or the trunk: a capsule (a circle when both ends meet), drawn back to front.
struct Part {
    Point a, b;
    double radius;
    Rgba colour;
};

/// The middle of a rolling figure's ball, about which it turns; its parts lie within 4.4 of it.
constexpr Point kBallCentre{0.4, 4.4};

/// The figure tucked into a ball: knees to the chest, head down in front, arms round the shins.
std::vector<Part> Tucked(const Palette& p) {
    const Point hip{-1.2, 3.2}, shoulder{0.8, 5.8}, head{2.4, 4.9};
    return {
        {{1.9, 2.6}, shoulder, 0.8, Shade(p.body, 0.7)},
        {{1.2, 1.6}, hip, 1.0, Shade(p.legs, 0.75)},
        {hip, shoulder, 2.4, p.body},
        {{1.8, 2.2}, hip, 1.0, p.legs},
        {head, head, 1.9, p.head},
        {{head.x + 0.9, head.y - 0.5}, {head.x + 0.9, head.y - 0.5}, 0.45, kFigureOutline},
        {{2.3, 2.9}, shoulder, 0.8, Shade(p.body, 1.15)},
    };
}

/// Where an upright figure's joints are, in units of a sixteenth of its height, x to the front and
/// y up from the feet.
struct Joints {
    Point backFoot, frontFoot, hip, shoulder, head, backHand, frontHand;
};

/// The upright figure's limbs, trunk and head on its joints, back to front.
std::vector<Part> Limbs(const Palette& p, const Joints& j) {
    const Point eye{j.head.x + 1.1, j.head.y + 0.3};
    return {
        {j.backHand, j.shoulder, 0.8, Shade(p.body, 0.7)},
        {j.backFoot, j.hip, 1.0, Shade(p.legs, 0.75)},
        {j.frontFoot, j.hip, 1.0, p.legs},
        {j.hip, j.shoulder, 2.5, p.body},
        {j.head, j.head, 2.1, p.head},
        {eye, eye, 0.45, kFigureOutline},
        {j.frontHand, j.shoulder, 0.8, Shade(p.body, 1.15)},
    };
}

/// The figure's parts in units of a sixteenth of its height, x to the front and y up from the feet.
/// An attacking foe's front arm holds a blade; the player's reaches out empty-handed, since the game
/// draws what he holds (his fists, a sword, a spear) over him, to `hand` where the frame places it.
std::vector<Part> Pose(const Palette& p, SpriteFamily family, SpritePose pose, double t,
                       const std::optional<Point>& hand) {
    if (pose == SpritePose::Roll) return Tucked(p);
    const double swing = std::sin(2 * std::numbers::pi * t);
    // Sneaking: crouched low and leaning forward, stepping slowly on wide-set feet, the hands low
    // before it.
    if (pose == SpritePose::Sneak)
        return Limbs(
            p,
            {{-3.2, 0}, {2.8 + 0.5 * swing, 0}, {0, 4.8}, {1.8, 8.8}, {2.9, 10.6}, {-0.6, 5.8}, {3.8, 6.2}});
    const bool walking = pose == SpritePose::Walk, attacking = pose == SpritePose::Attack;
    const double stride = walking ? 3 * swing : attacking ? 2.5 : 0.6;
    const double bob = walking ? 0.4 * std::abs(swing) : pose == SpritePose::Stand ? 0.3 * swing : 0;
    const auto lift = [&](double s) { return walking ? std::max(0.0, s) * 1.2 : 0.0; };
    // An attack reaches out over its frames and comes back.
    const double reach = attacking ? 0.35 + 0.65 * std::sin(std::numbers::pi * t) : 0;
    const Point frontHand = attacking && hand ? *hand
                            : attacking       ? Point{1.5 + 4.5 * reach, 11.5 + bob}
                                              : Point{-2.2 * swing, 7.5 + bob};
    std::vector<Part> parts = Limbs(p, {{-stride, lift(-swing)},
                                        {stride, lift(swing)},
                                        {0, 7 + bob},
                                        {0, 12 + bob},
                                        {0.4, 14 + bob},
                                        {attacking ? -2.0 : 2.2 * swing, 7.5 + bob},
                                        frontHand});
    if (attacking && family != SpriteFamily::Player)
        parts.push_back({frontHand, {frontHand.x + 2.5 + 2 * reach, frontHand.y + 0.6}, 0.45, p.accent});
    return parts;
}

/// A piece of the figure's arm, one a frame, which the game turns and lays along the arm over the
/// figure, through the draw queue, whose alpha test lets only the nearly opaque show: every frame
/// but the last a solid limb from the origin to the frame's right end, the last the hand, round on
/// the origin.
void ArmPiece(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    const Palette& p = kPalettes[static_cast<size_t>(sprite.family)];
    constexpr double kOutline = 1;
    const Point joint{sprite.originX + 0.5, sprite.originY + 0.5};
    const double radius = std::max(1.0, canvas.Height() / 2.0 - 0.5 - kOutline);
    if (frame == sprite.frames - 1) {
        canvas.Ellipse(joint, radius + kOutline, radius + kOutline, kFigureOutline);
        return canvas.Ellipse(joint, radius, radius, p.head);
    }
    const Point end{canvas.Width() - 0.5 - kOutline - radius, joint.y};
    canvas.Capsule(joint, end, radius + kOutline, kFigureOutline);
    canvas.Capsule(joint, end, radius, Shade(p.body, 1.15));
}

} // namespace

void FigureArt_DrawPosed(ArtCanvas& canvas, SpriteFamily family, SpritePose pose, int32_t frame,
                         int32_t frames, Point feet, double unit, const std::optional<Point>& hand) {
    const double t = static_cast<double>(frame) / frames;
    // A dying figure leans forward, further each frame, turning about its feet, which slide back
    // to keep it in the box.
    const double lean = pose == SpritePose::Death ? 1.0 * (frame + 1) / frames : 0;
    const double cosLean = std::cos(lean), sinLean = std::sin(lean), back = 7 * unit * sinLean;
    // A rolling ball turns forward (clockwise, facing right) once over the frames on the ground.
    const double turn = pose == SpritePose::Roll ? 2 * std::numbers::pi * t : 0;
    const double cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    const auto place = [&](Point q) {
        const Point r{kBallCentre.x + (q.x - kBallCentre.x) * cosTurn + (q.y - kBallCentre.y) * sinTurn,
                      kBallCentre.y - (q.x - kBallCentre.x) * sinTurn + (q.y - kBallCentre.y) * cosTurn};
        return Point{feet.x - back + unit * (r.x * cosLean + r.y * sinLean),
                     feet.y - unit * (r.y * cosLean - r.x * sinLean)};
    };
    const std::vector<Part> parts = Pose(kPalettes[static_cast<size_t>(family)], family, pose, t, hand);
    const double outline = std::max(0.8, unit * 0.3);
    for (const Part& part : parts)
        canvas.Capsule(place(part.a), place(part.b), part.radius * unit + outline, kFigureOutline);
    for (const Part& part : parts)
        canvas.Capsule(place(part.a), place(part.b), part.radius * unit, part.colour);
}

void FigureArt_Draw(ArtCanvas& canvas, const Sprite& sprite, int32_t frame) {
    if (sprite.pose == SpritePose::Arm) return ArmPiece(canvas, sprite, frame);
    const SpritePose pose = sprite.pose != SpritePose::Auto ? sprite.pose
                            : sprite.frames > 1             ? SpritePose::Walk
                                                            : SpritePose::Stand;
    const int32_t w = canvas.Width(), h = canvas.Height();
    const bool originIsFeet = sprite.originY >= h * 6 / 10 && sprite.originY <= h;
    const Point feet{originIsFeet && sprite.originX > 0 && sprite.originX < w ? sprite.originX : w / 2.0,
                     originIsFeet ? sprite.originY - 1.0 : h - 2.0};
    const double unit = std::min((feet.y - 1) / 16.5, w / 11.0);
    std::optional<Point> hand;
    if (!sprite.hands.empty()) {
        // The hand's pixel, its middle in the figure's units.
        const auto [x, y] = sprite.hands[static_cast<size_t>(frame)];
        hand = Point{(x + 0.5 - feet.x) / unit, (feet.y - y - 0.5) / unit};
    }
    FigureArt_DrawPosed(canvas, sprite.family, pose, frame, sprite.frames, feet, unit, hand);
}

void FigureArt_DrawPortrait(ArtCanvas& canvas, const Sprite& sprite) {
    const Palette& p = kPalettes[static_cast<size_t>(sprite.family)];
    const double w = canvas.Width(), h = canvas.Height(), outline = std::max(1.0, std::min(w, h) / 40);
    const Point shoulders{w / 2, h * 1.02}, head{w / 2, h * 0.42};
    const double headRadius = std::min(w, h) * 0.24;
    canvas.Ellipse(shoulders, w * 0.42 + outline, h * 0.36 + outline, kFigureOutline);
    canvas.Ellipse(shoulders, w * 0.42, h * 0.36, p.body);
    canvas.Ellipse(head, headRadius + outline, headRadius * 1.15 + outline, kFigureOutline);
    canvas.Ellipse(head, headRadius, headRadius * 1.15, p.head);
    canvas.Ellipse({head.x + headRadius * 0.4, head.y - headRadius * 0.1}, headRadius * 0.12,
                   headRadius * 0.12, kFigureOutline);
}

} // namespace vornak::content
