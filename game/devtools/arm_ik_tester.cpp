/*
 * Each step advances the pose loop, measures the direction to the mouse and solves both arms again
 * only if the pose changed or the mouse left the band around the snapped aim. The solution is kept
 * on the instance: arm_data for the right arm, arm_data2 for the left, with current_aim and
 * image_xscale beside them. Drawing only reads these, adding the shoulder positions and the
 * current pose's tilt. The right arm is solved first, because the left hand's target is a point on
 * the item the right hand holds.
 */
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The two-link arm rig's test figure: it stands at the room's centre facing the mouse, its right
// hand holds an item pointing at the mouse and its left hand reaches for a grip further along it,
// both arms solved by the triangle-point script while a pose loop kicks the item up and back.
// The figure is drawn into a white 320 x 240 surface shown at the room's origin.
namespace vornak::game {
namespace {

// The two links can only form a triangle for a hand distance between 1 and 11; the pose lengths, 4
// to 9, all lie inside.
constexpr double kUpperLink = 6, kLowerLink = 5;
constexpr double kLeftReachCap = kUpperLink + kLowerLink;
// Sixteen aim directions. Half a snap is 11.25, and the band below is half a degree wider, so a
// mouse resting on the border between two directions does not make the aim flicker.
constexpr double kAimSnap = 22.5;
/// The mouse moves the aim on once it is this far from the snapped aim.
constexpr double kAimBand = 11.75;
// Room coordinates are used unchanged inside the surface, so the figure shows only while the
// room's centre lies within this size.
constexpr double kSurfaceWidth = 320, kSurfaceHeight = 240;
constexpr int32_t kArmSprite = spr::spr_1763;
constexpr int32_t kHeldSprite = spr::spr_1766;
constexpr int32_t kUpperArm = 0, kForearm = 1, kHand = 2;
/// Pose table columns.
constexpr int32_t kPoseCalibration = 0, kPoseOffset = 1, kPoseLength = 2, kPoseHandle = 3;
/// Arm solution rows and columns.
constexpr int32_t kElbow = 0, kWrist = 1, kSolvedX = 0, kSolvedY = 1, kSolvedDirection = 2;

struct Pose {
    double calibration, offset, length, handle;
};
// Calibration and offset add up to -45 in every row, so the right hand stays 45 degrees off the
// aim throughout the kick. What changes is its distance from the shoulder, 9, 4, 5, 7, 8, and the
// item's tilt, 0, 40, 25, 15, 0.
constexpr Pose kPoses[] = {
    {-45, 0, 9, 10}, {-85, 40, 4, 10}, {-70, 25, 5, 10}, {-60, 15, 7, 10}, {-45, 0, 8, 10}};

// `arm` is the variable slot of a solution, arm_data or arm_data2, which lets one reader serve
// both arms.
Value Solved(const GameCode& code, int32_t arm, int32_t row, int32_t column) {
    return Element(code.Self(arm), ElementIndex(row, column));
}

// The item's tilt, read from the table at each use and mirrored by the facing: 40 becomes -40 when
// facing left, which raises the item on either side. image_xscale must be up to date before the
// call.
Value PoseOffset(const GameCode& code) {
    return code.Self(var::animation_frame,
                     ElementIndex(Value(code.Self(var::animation_frame_current)).int32(), kPoseOffset)) *
           code.Self(var::image_xscale);
}

// Leaves out the offset column, which PoseOffset reads directly.
void LoadPose(GameCode& code, int32_t row) {
    code.Self(var::arm_calibration) = code.Self(var::animation_frame, ElementIndex(row, kPoseCalibration));
    code.Self(var::arm_length) = code.Self(var::animation_frame, ElementIndex(row, kPoseLength));
    code.Self(var::handle_size) = code.Self(var::animation_frame, ElementIndex(row, kPoseHandle));
}

// animation_frame_next is a running clock and animation_frame_current the pose shown. At 0.15 a
// step the clock reads 1.05 after seven steps, and the eighth moves on to pose 1. A speed of 0
// freezes the loop.
void PoseLoop(GameCode& code) {
    code.Line(1);
    if (code.Self(var::animation_frame_speed) == 0) return;
    if (code.Call(builtin::floor, code.Self(var::animation_frame_next)) !=
        code.Self(var::animation_frame_current)) {
        // One pose at a time, however far the clock has run ahead, so no row is skipped.
        if (code.Self(var::animation_frame_current) < code.Self(var::animation_frame_amount)) {
            code.Self(var::animation_frame_current) += 1;
            code.Self(var::update_arm) = 1;
            LoadPose(code, Value(code.Self(var::animation_frame_current)).int32());
        } else {
            // Back to the rest pose, keeping the last pose's values.
            code.Self(var::animation_frame_current) = 0;
            // Keeps the fraction so that the rhythm carries over: 5.1 becomes 0.1. No new solve is
            // asked for here; rows 4 and 0 both have offset 0, so the tilt does not jump.
            code.Self(var::animation_frame_next) =
                code.Self(var::animation_frame_next) -
                code.Call(builtin::floor, code.Self(var::animation_frame_next));
        }
    }
    code.Self(var::animation_frame_next) += code.Self(var::animation_frame_speed);
}

void SolveArms(GameCode& code, const Value& direction) {
    code.Line(4);
    // Taken from the raw direction, not the snapped aim; exactly 90 or 270 counts as facing right.
    // It has to be set before PoseOffset is called, which multiplies by it.
    code.Self(var::image_xscale) = direction > 90 && direction < 270 ? -1 : 1;
    const Value facing = code.Self(var::image_xscale);
    const Value offset = PoseOffset(code);
    code.Self(var::update_arm) = 0;
    // A direction of 100 gives 4.44, rounds to 4 and becomes an aim of 90; from there the aim
    // holds until the mouse reaches 101.75.
    code.Self(var::current_aim) = code.Call(builtin::round, direction / kAimSnap) * kAimSnap;
    const Value aim = code.Self(var::current_aim);
    code.Line(5);
    code.Self(var::arm_data) =
        code.Script(scr_triangle_points, kUpperLink, kLowerLink, code.Self(var::arm_length),
                    aim + code.Self(var::arm_calibration) * facing + offset, facing);
    code.Line(6);
    // The hand relative to the figure's origin. Solutions are offsets from a shoulder, and only
    // the shoulder's x is mirrored.
    const Value handX = code.Self(var::right_pos_x) * facing + Solved(code, var::arm_data, kWrist, kSolvedX);
    const Value handY = code.Self(var::right_pos_y) + Solved(code, var::arm_data, kWrist, kSolvedY);
    code.Line(7);
    // The grip lies handle_size pixels beyond the right hand along the tilted item, so the left
    // hand follows the kick.
    code.Self(var::handle_x) =
        handX + code.Call(builtin::lengthdir_x, code.Self(var::handle_size), aim + offset);
    code.Self(var::handle_y) =
        handY + code.Call(builtin::lengthdir_y, code.Self(var::handle_size), aim + offset);
    code.Line(8);
    const Value sx = code.Self(var::left_pos_x) * facing, sy = code.Self(var::left_pos_y);
    const Value reach =
        code.Call(builtin::point_distance, sx, sy, code.Self(var::handle_x), code.Self(var::handle_y));
    const Value towards =
        code.Call(builtin::point_direction, sx, sy, code.Self(var::handle_x), code.Self(var::handle_y));
    // Beyond 11 pixels the links cannot close a triangle, so the arm is stretched straight towards
    // the grip and the hand stops short of it.
    code.Self(var::arm_data2) = code.Script(scr_triangle_points, kUpperLink, kLowerLink,
                                            code.Call(builtin::min, reach, kLeftReachCap), towards, facing);
}

// The facing goes into the vertical scale, because the angle already points the part to the left
// or right; a horizontal flip would turn it backwards.
void DrawPart(const GameCode& code, int32_t frame, const Value& x, const Value& y, const Value& angle) {
    code.Call(builtin::draw_sprite_ext, kArmSprite, frame, x, y, 1, code.Self(var::image_xscale), angle,
              kWhite, 1);
}

/// An arm from its shoulder: upper arm, forearm at the elbow and hand at the wrist.
void DrawArm(const GameCode& code, int32_t arm, const Value& sx, const Value& sy, const Value& handAngle) {
    DrawPart(code, kUpperArm, sx, sy, Solved(code, arm, kElbow, kSolvedDirection));
    // The wrist row's direction is the forearm's, just as the elbow row's is the upper arm's.
    DrawPart(code, kForearm, sx + Solved(code, arm, kElbow, kSolvedX),
             sy + Solved(code, arm, kElbow, kSolvedY), Solved(code, arm, kWrist, kSolvedDirection));
    // The wrist offset counts from the shoulder, not from the elbow.
    DrawPart(code, kHand, sx + Solved(code, arm, kWrist, kSolvedX), sy + Solved(code, arm, kWrist, kSolvedY),
             handAngle);
}

} // namespace

void obj_triangle_tester_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_triangle_tester_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_triangle_tester_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_triangle_tester_Create_0", self, other);
    code.Line(1);
    code.Self(var::x) = code.Self(var::room_width) / 2;
    code.Self(var::y) = code.Self(var::room_height) / 2;
    code.Line(2);
    // Forces a solve on the first step, even if the mouse is within the band around aim 0.
    code.Self(var::update_arm) = 1;
    code.Self(var::current_aim) = 0;
    code.Self(var::handle_x) = 0;
    code.Self(var::handle_y) = 0;
    code.Self(var::right_pos_x) = -3;
    code.Self(var::right_pos_y) = -22;
    code.Self(var::left_pos_x) = 6;
    code.Self(var::left_pos_y) = -22;
    code.Self(var::arm_calibration) = kPoses[0].calibration;
    code.Self(var::arm_length) = kPoses[0].length;
    code.Self(var::handle_size) = kPoses[0].handle;
    code.Line(3);
    // Gives both arms a valid solution in case something is drawn before the first step.
    code.Self(var::arm_data) =
        code.Script(scr_triangle_points, kUpperLink, kLowerLink, code.Self(var::arm_length), 0, 1);
    code.Self(var::arm_data2) = code.Self(var::arm_data);
    code.Line(4);
    code.Self(var::animation_frame_current) = 0;
    code.Self(var::animation_frame_next) = 0;
    code.Self(var::animation_frame_speed) = 0.15;
    // The index of the last pose, not the number of poses: the rows run from 0 to 4.
    code.Self(var::animation_frame_amount) = 4;
    int32_t row = 0;
    for (const Pose& pose : kPoses) {
        code.Self(var::animation_frame, ElementIndex(row, kPoseCalibration)) = pose.calibration;
        code.Self(var::animation_frame, ElementIndex(row, kPoseOffset)) = pose.offset;
        code.Self(var::animation_frame, ElementIndex(row, kPoseLength)) = pose.length;
        code.Self(var::animation_frame, ElementIndex(row, kPoseHandle)) = pose.handle;
        ++row;
    }
    code.Line(5);
    code.Self(var::image_speed) = 0.3;
    code.Self(var::player_surface) = code.Call(builtin::surface_create, kSurfaceWidth, kSurfaceHeight);
}

void obj_triangle_tester_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_triangle_tester_Step_0", self, other);
    PoseLoop(code);
    code.Line(2);
    // Measured from shoulder height on the figure's centre line, so the result does not depend on
    // which way it faces.
    const Value direction = code.Call(builtin::point_direction, code.Self(var::x),
                                      code.Self(var::y) + code.Self(var::right_pos_y),
                                      code.Self(var::mouse_x), code.Self(var::mouse_y));
    code.Line(3);
    // The difference is the signed shortest turn, so 350 against an aim of 0 counts as 10 and not
    // 350.
    const bool leftTheBand{code.Call(builtin::abs, code.CallUncounted(builtin::angle_difference, direction,
                                                                      code.Self(var::current_aim))) >=
                           kAimBand};
    if (!leftTheBand && !code.Self(var::update_arm)) return;
    SolveArms(code, direction);
}

void obj_triangle_tester_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_triangle_tester_Draw_0", self, other);
    code.Line(1);
    // Surfaces live in video memory and can vanish at any time, for instance when the window is
    // minimised, so this is asked on every draw.
    if (!code.Call(builtin::surface_exists, code.Self(var::player_surface)))
        code.Self(var::player_surface) = code.Call(builtin::surface_create, kSurfaceWidth, kSurfaceHeight);
    code.Line(2);
    code.Call(builtin::surface_set_target, code.Self(var::player_surface));
    code.Call(builtin::draw_clear, kWhite);
    code.Line(3);
    // The shoulders sink one pixel on the body's second image. image_index is fractional, hence
    // the floor.
    const Value drop = code.Call(builtin::floor, code.Self(var::image_index)) == 1 ? 1 : 0;
    code.Line(4);
    const Value x = code.Self(var::x), y = code.Self(var::y), facing = code.Self(var::image_xscale);
    const Value rx = x + code.Self(var::right_pos_x) * facing, ry = y + code.Self(var::right_pos_y) + drop;
    const Value lx = x + code.Self(var::left_pos_x) * facing, ly = y + code.Self(var::left_pos_y) + drop;
    const Value handAngle = code.Self(var::current_aim) + PoseOffset(code);
    code.Line(5);
    // Later parts cover earlier ones: left arm, body, item, then the right arm, whose hand closes
    // over the item.
    DrawArm(code, var::arm_data2, lx, ly, handAngle);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index), x, y,
              facing, code.Self(var::image_yscale), 0, kWhite, 1);
    code.Call(builtin::draw_sprite_ext, kHeldSprite, 0, rx + Solved(code, var::arm_data, kWrist, kSolvedX),
              ry + Solved(code, var::arm_data, kWrist, kSolvedY), 1, facing, handAngle, kWhite, 1);
    DrawArm(code, var::arm_data, rx, ry, handAngle);
    code.Line(6);
    // The target must be released before the surface is drawn, or it would be drawn into itself.
    code.Call(builtin::surface_reset_target);
    code.Call(builtin::draw_surface, code.Self(var::player_surface), 0, 0);
}

} // namespace vornak::game
