/*
 * Fills a ConstantTable with fixed pairs of name and number, such as colours, key codes and event
 * numbers. RegisterBuiltins wraps the table in a BuiltinAdder and passes it through five helper
 * functions, whose sequence is the registration order. The flags version2 and steamEffect add or
 * leave out some names without changing the numbers of the others. BuiltinConstantNames builds one
 * shared table with both flags off. Numbers repeat between families and sometimes inside one, so a
 * number alone does not identify a name.
 */
#include "engine/data/constant_table.h"

#include <initializer_list>
#include <string>

namespace vornak {

namespace {

// The name is a borrowed pointer, so its text must last as long as the call that uses the pair.
// String literals do, and AddGestures relies on a temporary that lives just long enough.
struct NamedConstant {
    const char* name;
    double value;
};

/// Adds the built-in constants group by group, in registration order.
class BuiltinAdder {
  public:
    // Keeps a reference, so the table must outlive the adder. RegisterBuiltins meets this with a
    // local adder over *this.
    explicit BuiltinAdder(ConstantTable& table) : m_table(table) {}

    // Each pair carries its own number, which suits families with gaps, aliases or a listing order
    // that differs from the numeric order.
    void Values(std::initializer_list<NamedConstant> list) {
        for (const NamedConstant& n : list)
            m_table.Add(n.name, n.value);
    }
    /// Names numbered from `first` in the order given.
    void Numbered(double first, std::initializer_list<const char*> names) {
        // The post-increment hands out the current number and then raises it, so a list starting
        // at 3 gives 3, 4, 5. A name's place is its number: inserting or removing one in the
        // middle renumbers those after it.
        for (const char* name : names)
            m_table.Add(name, first++);
    }
    /// prefix + from .. prefix + to, numbered from `first`.
    void Range(const char* prefix, int from, int to, double first) {
        // Both ends are included, and the number follows the distance from `from`, not i itself.
        // Range("vk_f", 1, 12, 112) gives vk_f1 = 112 + (1 - 1) = 112 and vk_f12 = 112 + 11 = 123.
        for (int i = from; i <= to; ++i)
            m_table.Add(prefix + std::to_string(i), first + (i - from));
    }

  private:
    ConstantTable& m_table;
};

// Called by both AddBasicsAndDrawing and AddPhysicsAndServices, so one RegisterBuiltins run passes
// these names to Add twice with the same numbers. An edit here takes effect at both places in the
// registration order.
void AddAudio(BuiltinAdder& add) {
    add.Numbered(0, {"audio_falloff_none", "audio_falloff_inverse_distance",
                     "audio_falloff_inverse_distance_clamped", "audio_falloff_linear_distance",
                     "audio_falloff_linear_distance_clamped", "audio_falloff_exponent_distance",
                     "audio_falloff_exponent_distance_clamped"});
    add.Values({{"audio_old_system", 0}, {"audio_new_system", 1}});
    add.Numbered(0, {"audio_mono", "audio_stereo", "audio_3d"});
}

// The names from self to local use negative numbers, with -6 left out, which keeps them apart from
// the 0 and 1 of false and true. As a double, pi comes to about 3.14159274 instead of 3.14159265,
// so a comparison with a double-precision pi fails.
void AddBasicsAndDrawing(BuiltinAdder& add, bool version2) {
    // pi is single-precision pi widened to a double, as the engine always defined it.
    add.Values({{"self", -1},
                {"other", -2},
                {"all", -3},
                {"noone", -4},
                {"global", -5},
                {"local", -7},
                {"true", 1},
                {"false", 0},
                {"pi", static_cast<double>(3.14159265358979323846f)}});
    // Counts from 1, giving pr_pointlist 1 and pr_trianglefan 6; 0 stands for none of these names.
    add.Numbered(1, {"pr_pointlist", "pr_linelist", "pr_linestrip", "pr_trianglelist", "pr_trianglestrip",
                     "pr_trianglefan"});
    // Colours are packed with red in the low byte, then green, then blue. c_orange is 4235519 = 64
    // * 65536 + 160 * 256 + 255, that is blue 64, green 160, red 255. A value written in the web
    // order of red first would swap red and blue.
    add.Values({{"c_aqua", 16776960},
                {"c_black", 0},
                {"c_blue", 16711680},
                {"c_dkgray", 4210752},
                {"c_fuchsia", 16711935},
                {"c_gray", 8421504},
                {"c_green", 32768},
                {"c_lime", 65280},
                {"c_ltgray", 12632256},
                {"c_maroon", 128},
                {"c_navy", 8388608},
                {"c_olive", 32896},
                {"c_purple", 8388736},
                {"c_red", 255},
                {"c_silver", 12632256},
                {"c_teal", 8421376},
                {"c_white", 16777215},
                {"c_yellow", 65535},
                {"c_orange", 4235519}});
    // Two numberings share the bm_ prefix: the first four names run from 0 to 3, and the names
    // from bm_zero on run from 1 to 11. So bm_add and bm_zero are both 1, and bm_subtract equals
    // bm_src_color. The color and colour spellings of a name carry the same number.
    add.Values({{"bm_normal", 0},
                {"bm_add", 1},
                {"bm_max", 2},
                {"bm_subtract", 3},
                {"bm_zero", 1},
                {"bm_one", 2},
                {"bm_src_color", 3},
                {"bm_src_colour", 3},
                {"bm_inv_src_color", 4},
                {"bm_inv_src_colour", 4},
                {"bm_src_alpha", 5},
                {"bm_inv_src_alpha", 6},
                {"bm_dest_alpha", 7},
                {"bm_inv_dest_alpha", 8},
                {"bm_dest_color", 9},
                {"bm_dest_colour", 9},
                {"bm_inv_dest_colour", 10},
                {"bm_src_alpha_sat", 11}});
    if (version2) {
        add.Numbered(0, {"tf_point", "tf_linear", "tf_anisotropic"});
        add.Numbered(0, {"mip_off", "mip_on", "mip_markedonly"});
    }
    AddAudio(add);
    // Horizontal and vertical alignment are counted separately, so fa_left and fa_top are both 0.
    // AddSystem uses the same fa_ prefix for file attributes, where fa_readonly is 1 like
    // fa_center.
    add.Numbered(0, {"fa_left", "fa_center", "fa_right"});
    add.Numbered(0, {"fa_top", "fa_middle", "fa_bottom"});
}

void AddInput(BuiltinAdder& add) {
    add.Values({{"mb_any", -1}, {"mb_none", 0}, {"mb_left", 1}, {"mb_right", 2}, {"mb_middle", 3}});
    // Apart from vk_nokey and vk_anykey these are the Windows virtual-key codes, which explains
    // the gaps and why each number is written out. vk_enter and vk_return are two names for 13.
    add.Values({{"vk_nokey", 0},        {"vk_anykey", 1},    {"vk_enter", 13},   {"vk_return", 13},
                {"vk_shift", 16},       {"vk_control", 17},  {"vk_alt", 18},     {"vk_escape", 27},
                {"vk_space", 32},       {"vk_backspace", 8}, {"vk_tab", 9},      {"vk_pause", 19},
                {"vk_printscreen", 44}, {"vk_left", 37},     {"vk_right", 39},   {"vk_up", 38},
                {"vk_down", 40},        {"vk_home", 36},     {"vk_end", 35},     {"vk_delete", 46},
                {"vk_insert", 45},      {"vk_pageup", 33},   {"vk_pagedown", 34}});
    add.Range("vk_f", 1, 12, 112);
    // Digits 0 to 9 take 96 to 105, ending just below vk_multiply at 106.
    add.Range("vk_numpad", 0, 9, 96);
    // The left and right modifier keys have numbers of their own, 160 to 165, distinct from the
    // plain vk_shift, vk_control and vk_alt at 16 to 18.
    add.Values({{"vk_divide", 111},
                {"vk_multiply", 106},
                {"vk_subtract", 109},
                {"vk_add", 107},
                {"vk_decimal", 110},
                {"vk_lshift", 160},
                {"vk_lcontrol", 162},
                {"vk_lalt", 164},
                {"vk_rshift", 161},
                {"vk_rcontrol", 163},
                {"vk_ralt", 165}});
    // Twenty names count up from 0x8001, which is 32769, so gp_axisrv is 32788. The block lies far
    // above the vk_ numbers, so a button cannot be mistaken for a key.
    add.Numbered(0x8001, {"gp_face1",     "gp_face2",      "gp_face3",      "gp_face4",  "gp_shoulderl",
                          "gp_shoulderr", "gp_shoulderlb", "gp_shoulderrb", "gp_select", "gp_start",
                          "gp_stickl",    "gp_stickr",     "gp_padu",       "gp_padd",   "gp_padl",
                          "gp_padr",      "gp_axislh",     "gp_axislv",     "gp_axisrh", "gp_axisrv"});
}

// Adds thirteen names, each the prefix followed by a suffix, numbered from `first` in the order of
// the suffix list. Both gesture families come from this one list, so a suffix added or moved here
// changes both alike.
void AddGestures(BuiltinAdder& add, const char* prefix, double first) {
    // The joined string is a temporary that lives until the end of the full expression, so the
    // pointer from c_str() stays valid throughout the call to Values. Storing the pair in a
    // variable first would leave that pointer dangling.
    for (const char* suffix :
         {"tap", "double_tap", "drag_start", "dragging", "drag_end", "flick", "pinch_start", "pinch_in",
          "pinch_out", "pinch_end", "rotate_start", "rotating", "rotate_end"})
        add.Values({{(std::string(prefix) + suffix).c_str(), first++}});
}

// Holds the main event numbers and several families of sub-numbers, most of which start again at
// 0. ev_destroy, ev_right_button, ev_boundary and ev_step_begin are all 1, so a sub-number has
// meaning only together with its main event.
void AddEvents(BuiltinAdder& add, bool version2) {
    add.Values({{"ev_create", 0},
                {"ev_destroy", 1},
                {"ev_clean_up", 12},
                {"ev_step", 3},
                {"ev_alarm", 2},
                {"ev_keyboard", 5},
                {"ev_mouse", 6},
                {"ev_collision", 4},
                {"ev_other", 7},
                {"ev_draw", 8},
                {"ev_keypress", 9},
                {"ev_keyrelease", 10},
                {"ev_trigger", 11}});
    // ev_cleanup is a second spelling of ev_clean_up, both 12; the other two names extend the main
    // numbers to 13 and 14.
    if (version2) add.Values({{"ev_cleanup", 12}, {"ev_gesture", 13}, {"ev_pre_create", 14}});
    add.Numbered(0, {"ev_left_button", "ev_right_button", "ev_middle_button", "ev_no_button", "ev_left_press",
                     "ev_right_press", "ev_middle_press", "ev_left_release", "ev_right_release",
                     "ev_middle_release", "ev_mouse_enter", "ev_mouse_leave", "ev_global_press",
                     "ev_global_release"});
    // The directions of the first joystick take 16 to 19 and its buttons 21 to 28. The second
    // joystick repeats the pattern 15 higher, with 31 to 34 and 36 to 43, so the gap at 20 has its
    // match at 35.
    add.Numbered(16, {"ev_joystick1_left", "ev_joystick1_right", "ev_joystick1_up", "ev_joystick1_down"});
    add.Range("ev_joystick1_button", 1, 8, 21);
    add.Numbered(31, {"ev_joystick2_left", "ev_joystick2_right", "ev_joystick2_up", "ev_joystick2_down"});
    add.Range("ev_joystick2_button", 1, 8, 36);
    // Nine names fill 50 to 58; 59 stays unused before the wheel events at 60.
    add.Numbered(50, {"ev_global_left_button", "ev_global_right_button", "ev_global_middle_button",
                      "ev_global_left_press", "ev_global_right_press", "ev_global_middle_press",
                      "ev_global_left_release", "ev_global_right_release", "ev_global_middle_release"});
    add.Values({{"ev_mouse_wheel_up", 60}, {"ev_mouse_wheel_down", 61}});
    // These ten names take 0 to 9, and ev_user0 follows at 10, so an eleventh name here would
    // share its number.
    add.Numbered(0,
                 {"ev_outside", "ev_boundary", "ev_game_start", "ev_game_end", "ev_room_start", "ev_room_end",
                  "ev_no_more_lives", "ev_animation_end", "ev_end_of_path", "ev_no_more_health"});
    // Sixteen user events take 10 to 25.
    add.Range("ev_user", 0, 15, 10);
    add.Values({{"ev_close_button", 30}});
    add.Numbered(0, {"ev_step_normal", "ev_step_begin", "ev_step_end"});
    // The second family lies 64 above the first: ev_gesture_tap is 0 and ev_global_gesture_tap 64,
    // up to 12 and 76 for rotate_end.
    if (version2) {
        AddGestures(add, "ev_gesture_", 0);
        AddGestures(add, "ev_global_gesture_", 64);
    }
    // Written out because 65 is skipped between ev_gui and ev_iap. With version2 set, ev_gui has
    // the same number as ev_global_gesture_tap, 64.
    add.Values({{"ev_async", 62},
                {"ev_dialog", 63},
                {"ev_gui", 64},
                {"ev_iap", 66},
                {"ev_cloud", 67},
                {"ev_networking", 68},
                {"ev_steam", 69},
                {"ev_social", 70},
                {"ev_push_notification", 71},
                {"ev_save_load", 72},
                {"ev_audio_recording", 73},
                {"ev_audio_playback", 74},
                {"ev_system_event", 75}});
}

void AddSystem(BuiltinAdder& add, bool version2, bool steamEffect) {
    add.Values({{"ty_real", 0}, {"ty_string", 1}});
    // With steamEffect set, the two calling-convention names are left out; nothing else here
    // depends on that flag.
    if (!steamEffect) add.Values({{"dll_cdecl", 0}, {"dll_stdcall", 1}});
    // Each attribute is a single bit, so they combine by adding or by a bitwise or: read-only plus
    // archive is 1 + 32 = 33. A new one needs the next free power of two.
    add.Values({{"fa_readonly", 1},
                {"fa_hidden", 2},
                {"fa_sysfile", 4},
                {"fa_volumeid", 8},
                {"fa_directory", 16},
                {"fa_archive", 32}});
    // Cursor numbers run downwards from 0 to -22 with -5 left out, which is why they are not made
    // by Numbered.
    add.Values({{"cr_default", 0},     {"cr_none", -1},      {"cr_arrow", -2},      {"cr_cross", -3},
                {"cr_beam", -4},       {"cr_size_nesw", -6}, {"cr_size_ns", -7},    {"cr_size_nwse", -8},
                {"cr_size_we", -9},    {"cr_uparrow", -10},  {"cr_hourglass", -11}, {"cr_drag", -12},
                {"cr_nodrop", -13},    {"cr_hsplit", -14},   {"cr_vsplit", -15},    {"cr_multidrag", -16},
                {"cr_sqlwait", -17},   {"cr_no", -18},       {"cr_appstart", -19},  {"cr_help", -20},
                {"cr_handpoint", -21}, {"cr_size_all", -22}});
    // Each list from here to the display orientations restarts at 0, so pt_shape_pixel,
    // ps_distr_linear and ef_explosion share that number.
    add.Numbered(0,
                 {"pt_shape_pixel", "pt_shape_disk", "pt_shape_square", "pt_shape_line", "pt_shape_star",
                  "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
                  "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow"});
    add.Numbered(0, {"ps_distr_linear", "ps_distr_gaussian", "ps_distr_invgaussian"});
    add.Numbered(0, {"ps_shape_rectangle", "ps_shape_ellipse", "ps_shape_diamond", "ps_shape_line"});
    add.Numbered(0, {"ps_force_constant", "ps_force_linear", "ps_force_quadratic"});
    add.Numbered(0, {"ps_deflect_vertical", "ps_deflect_horizontal"});
    add.Numbered(0, {"ps_change_all", "ps_change_shape", "ps_change_motion"});
    add.Numbered(0, {"ef_explosion", "ef_ring", "ef_ellipse", "ef_firework", "ef_smoke", "ef_smokeup",
                     "ef_star", "ef_spark", "ef_flare", "ef_cloud", "ef_rain", "ef_snow"});
    add.Numbered(0, {"display_landscape", "display_portrait", "display_landscape_flipped",
                     "display_portrait_flipped"});
    // os_win32 and os_windows both mean 0, so code that turns a number back into a name has to
    // choose between them.
    add.Values({{"os_unknown", -1}, {"os_win32", 0}, {"os_windows", 0}, {"os_macosx", 1}});
    // The version-2 format leaves "os_psp" out; the numbers after it do not move.
    if (!version2) add.Values({{"os_psp", 2}});
    // Starting at a fixed 3 is what keeps os_ios and its successors in place whether or not 2 was
    // added. The list ends with os_uwp at 18; 19 is unused, and os_tvos is set to 20 by itself.
    add.Numbered(3, {"os_ios", "os_android", "os_symbian", "os_linux", "os_winphone", "os_tizen",
                     "os_win8native", "os_wiiu", "os_3ds", "os_psvita", "os_bb10", "os_ps4", "os_xboxone",
                     "os_ps3", "os_xbox360", "os_uwp"});
    add.Values({{"os_tvos", 20}});
}

void AddPhysicsAndServices(BuiltinAdder& add) {
    add.Numbered(0, {"phy_joint_anchor_1_x", "phy_joint_anchor_1_y", "phy_joint_anchor_2_x",
                     "phy_joint_anchor_2_y", "phy_joint_reaction_force_x", "phy_joint_reaction_force_y",
                     "phy_joint_reaction_torque"});
    // Continues after phy_joint_reaction_torque at 6, but lists phy_joint_angle (8) ahead of
    // phy_joint_motor_speed (7), so the numbers must be explicit to keep that registration order.
    add.Values({{"phy_joint_angle", 8},
                {"phy_joint_motor_speed", 7},
                {"phy_joint_motor_torque", 9},
                {"phy_joint_max_motor_torque", 10},
                {"phy_joint_translation", 11},
                {"phy_joint_speed", 12},
                {"phy_joint_motor_force", 13},
                {"phy_joint_max_motor_force", 14},
                {"phy_joint_length_1", 15},
                {"phy_joint_length_2", 16},
                {"phy_joint_damping_ratio", 17},
                {"phy_joint_frequency", 18}});
    // One bit per kind of debug drawing, so several can be combined: shapes and joints give 1 + 2
    // = 3, and all seven give 127.
    add.Values({{"phy_debug_render_shapes", 1},
                {"phy_debug_render_joints", 2},
                {"phy_debug_render_coms", 4},
                {"phy_debug_render_aabb", 8},
                {"phy_debug_render_obb", 16},
                {"phy_debug_render_core_shapes", 32},
                {"phy_debug_render_collision_pairs", 64}});
    AddAudio(add);
    add.Numbered(0, {"matrix_view", "matrix_projection", "matrix_world"});
    add.Numbered(
        0, {"ov_friends", "ov_community", "ov_players", "ov_settings", "ov_gamegroup", "ov_achievements"});
    add.Numbered(0, {"lb_sort_none", "lb_sort_ascending", "lb_sort_descending"});
    add.Numbered(0, {"lb_disp_none", "lb_disp_numeric", "lb_disp_time_sec", "lb_disp_time_ms"});
    add.Values({{"ugc_result_success", 1}});
    add.Numbered(0, {"ugc_filetype_community", "ugc_filetype_microtrans"});
    add.Numbered(0, {"ugc_visibility_public", "ugc_visibility_friends_only", "ugc_visibility_private"});
    // Twelve query kinds take 0 to 11, so ugc_query_RankedByTextSearch is 11; a new kind belongs
    // at the end, where it moves no existing number.
    add.Numbered(
        0, {"ugc_query_RankedByVote", "ugc_query_RankedByPublicationDate",
            "ugc_query_AcceptedForGameRankedByAcceptanceDate", "ugc_query_RankedByTrend",
            "ugc_query_FavoritedByFriendsRankedByPublicationDate",
            "ugc_query_CreatedByFriendsRankedByPublicationDate", "ugc_query_RankedByNumTimesReported",
            "ugc_query_CreatedByFollowedUsersRankedByPublicationDate", "ugc_query_NotYetRated",
            "ugc_query_RankedByTotalVotesAsc", "ugc_query_RankedByVotesUp", "ugc_query_RankedByTextSearch"});
    add.Numbered(0, {"ugc_sortorder_CreationOrderDesc", "ugc_sortorder_CreationOrderAsc",
                     "ugc_sortorder_TitleAsc", "ugc_sortorder_LastUpdatedDesc",
                     "ugc_sortorder_SubscriptionDateDesc", "ugc_sortorder_VoteScoreDesc",
                     "ugc_sortorder_ForModeration"});
    add.Numbered(0, {"ugc_list_Published", "ugc_list_VotedOn", "ugc_list_VotedUp", "ugc_list_VotedDown",
                     "ugc_list_WillVoteLater", "ugc_list_Favorited", "ugc_list_Subscribed",
                     "ugc_list_UsedOrPlayed", "ugc_list_Followed"});
    add.Numbered(0, {"ugc_match_Items", "ugc_match_Items_Mtx", "ugc_match_Items_ReadyToUse",
                     "ugc_match_Collections", "ugc_match_Artwork", "ugc_match_Videos",
                     "ugc_match_Screenshots", "ugc_match_AllGuides", "ugc_match_WebGuides",
                     "ugc_match_IntegratedGuides", "ugc_match_UsableInGame", "ugc_match_ControllerBindings"});
    add.Values({{"timezone_local", 0}, {"timezone_utc", 1}});
    add.Numbered(0, {"buffer_fixed", "buffer_grow", "buffer_wrap", "buffer_fast", "buffer_vbuffer"});
    // Element types count from 1 while the buffer kinds above count from 0, so buffer_grow and
    // buffer_u8 are both 1. buffer_u64 comes after buffer_string at 12, not beside the other
    // integers, and buffer_text is 13.
    add.Numbered(1, {"buffer_u8", "buffer_s8", "buffer_u16", "buffer_s16", "buffer_u32", "buffer_s32",
                     "buffer_f16", "buffer_f32", "buffer_f64", "buffer_bool", "buffer_string", "buffer_u64",
                     "buffer_text"});
    add.Numbered(0, {"buffer_seek_start", "buffer_seek_relative", "buffer_seek_end"});
    add.Values({{"buffer_surface_copy", 0}});
}

} // namespace

// The sequence of these calls decides the registration order, so moving one changes the order in
// which names reach the table even though the numbers stay the same.
void ConstantTable::RegisterBuiltins(bool version2, bool steamEffect) {
    BuiltinAdder add(*this);
    AddBasicsAndDrawing(add, version2);
    AddInput(add);
    AddEvents(add, version2);
    AddSystem(add, version2, steamEffect);
    AddPhysicsAndServices(add);
}

const ConstantTable& BuiltinConstantNames() {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid for callers. C++ makes this initialisation happen once even if several threads
    // arrive together.
    static const ConstantTable table = [] {
        ConstantTable names;
        // With both flags false the table has os_psp and the dll_ names, but not the tf_, mip_ and
        // gesture names that need version2.
        names.RegisterBuiltins(false, false);
        return names;
    }();
    return table;
}

} // namespace vornak
