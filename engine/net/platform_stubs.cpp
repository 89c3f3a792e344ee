/*
 * Gives the script built-ins of other platforms a name and a fixed answer, so that game code which
 * mentions them still finds a function to call. Two handlers do the work: one writes a console
 * line and answers 0, the other answers -1 without a word. Neither looks at its arguments, and no
 * state is kept between calls. Two constant tables pair names with handlers and argument counts,
 * and a plain list holds the remaining names. Three registration functions pass these to the
 * built-in table and share no data with one another.
 */
#include "engine/net/platform_stubs.h"

#include "engine/core/builtin.h"
#include "engine/core/console.h"

namespace vornak {
namespace {

// The texts are named arrays because a string literal cannot be a template argument, while the
// address of a constant with static storage can. Each text brings its own line end; the handler
// adds nothing to it.
constexpr char kWindows8Line[] = "Windows8 functionality not supported\n";
// Kept apart from the Windows 8 text so that the console tells which family a game called: a uwp_
// name from the table below writes this line, a win8_ name the one above.
constexpr char kUwpLine[] = "Windows UWP functionality not supported\n";
// Used for a single name, push_local_notification. The other push built-ins answer -1 and leave
// the console alone.
constexpr char kPushLine[] = "Push notification functionality not supported on this platform\n";

/// Writes its line and answers 0, whatever the arguments.
template <const char* Line> VORNAK_BUILTIN(NotSupported) {
    // The text goes through %s and is not the format itself, so a percent sign in a later message
    // would be printed and not taken for a conversion without an argument. Nothing here limits how
    // often the line appears: a game that calls such a built-in in each of 60 steps a second asks
    // for 60 lines a second.
    DebugConsole().Output("%s", Line);
    // For a question such as win8_device_touchscreen_available, 0 reads as no. For a command it
    // gives the script no sign that nothing happened; the console line is the sole trace.
    result = RValue_MakeReal(0);
}

// The silent counterpart of NotSupported, behind five push names and the whole console list. With
// no text to choose it needs no template parameter, so one function stands behind all those names.
// A console line or a different answer put in here would show up for every one of them at once; a
// name that needs its own behaviour needs its own handler.
VORNAK_BUILTIN(AnswerMinusOne) {
    // A negative number cannot be mistaken for a count or an index that starts at 0:
    // xboxone_get_user_count answers -1, and a loop that runs from 0 while below that answer does
    // not run at all. The answer is a number even for names that suggest a text, such as
    // psn_name_for_pad, so a script that joins or compares texts has to allow for it.
    result = RValue_MakeReal(-1);
}

// The text is part of the function's type-level identity, so each text yields a separate function
// that fits the plain built-in pointer and has no data to carry along. That is what lets the table
// rows hold it as a constant known at compile time.
constexpr BuiltinFn kWin8 = NotSupported<kWindows8Line>;
// A further family would need a text array and an alias like this one; the handler's code would
// stay as it is.
constexpr BuiltinFn kUwp = NotSupported<kUwpLine>;

// Each row gives the script name, the handler and the number of arguments: win8_secondarytile_pin
// is listed with 8. The two families do not mirror each other, so swapping the prefix does not
// turn one into the other. The appbar_add_element row has 6 arguments for win8_ and 7 for uwp_,
// tile_notification exists only under win8_livetile_, and notification_template_add only under
// uwp_livetile_. Some more uwp_ names, such as uwp_suspend, stand in the console list instead,
// where they answer -1 and write no line.
constexpr BuiltinEntry kLiveTileBuiltins[] = {
    {"win8_livetile_tile_notification", kWin8, 4},
    {"win8_livetile_tile_clear", kWin8, 0},
    {"win8_livetile_badge_notification", kWin8, 1},
    {"win8_livetile_badge_clear", kWin8, 0},
    {"win8_livetile_queue_enable", kWin8, 1},
    {"win8_appbar_enable", kWin8, 1},
    {"win8_appbar_add_element", kWin8, 6},
    {"win8_appbar_remove_element", kWin8, 1},
    {"win8_share_image", kWin8, 3},
    {"win8_share_screenshot", kWin8, 2},
    {"win8_share_file", kWin8, 3},
    {"win8_share_url", kWin8, 3},
    {"win8_share_text", kWin8, 3},
    {"win8_settingscharm_add_entry", kWin8, 2},
    {"win8_settingscharm_add_html_entry", kWin8, 3},
    {"win8_settingscharm_add_xaml_entry", kWin8, 4},
    {"win8_settingscharm_set_xaml_property", kWin8, 4},
    {"win8_settingscharm_get_xaml_property", kWin8, 3},
    {"win8_settingscharm_remove_entry", kWin8, 1},
    {"win8_search_enable", kWin8, 1},
    {"win8_search_disable", kWin8, 0},
    {"win8_search_add_suggestions", kWin8, 1},
    {"win8_device_touchscreen_available", kWin8, 0},
    {"win8_secondarytile_pin", kWin8, 8},
    {"win8_secondarytile_delete", kWin8, 1},
    {"win8_secondarytile_badge_notification", kWin8, 2},
    {"win8_livetile_notification_begin", kWin8, 1},
    {"win8_livetile_notification_secondary_begin", kWin8, 2},
    {"win8_livetile_notification_expiry", kWin8, 1},
    {"win8_livetile_notification_tag", kWin8, 1},
    {"win8_livetile_notification_text_add", kWin8, 1},
    {"win8_livetile_notification_image_add", kWin8, 1},
    {"win8_livetile_notification_end", kWin8, 0},
    {"uwp_livetile_tile_clear", kUwp, 0},
    {"uwp_livetile_badge_notification", kUwp, 1},
    {"uwp_livetile_badge_clear", kUwp, 0},
    {"uwp_livetile_queue_enable", kUwp, 1},
    {"uwp_secondarytile_pin", kUwp, 8},
    {"uwp_secondarytile_delete", kUwp, 1},
    {"uwp_secondarytile_badge_notification", kUwp, 2},
    {"uwp_secondarytile_tile_clear", kUwp, 1},
    {"uwp_secondarytile_badge_clear", kUwp, 1},
    {"uwp_livetile_notification_begin", kUwp, 1},
    {"uwp_livetile_notification_secondary_begin", kUwp, 2},
    {"uwp_livetile_notification_expiry", kUwp, 1},
    {"uwp_livetile_notification_tag", kUwp, 1},
    {"uwp_livetile_notification_text_add", kUwp, 1},
    {"uwp_livetile_notification_image_add", kUwp, 1},
    {"uwp_livetile_notification_end", kUwp, 0},
    {"uwp_livetile_notification_template_add", kUwp, 1},
    {"uwp_appbar_enable", kUwp, 1},
    {"uwp_appbar_add_element", kUwp, 7},
    {"uwp_appbar_remove_element", kUwp, 1},
    {"uwp_device_touchscreen_available", kUwp, 0},
};

// Posting a notification writes the console line and answers 0, while the calls that look up,
// cancel or deal with the badge number answer -1. A script that walks the notifications with first
// and next until it gets a negative number therefore ends its walk at the first call. Swapping the
// handler of a row changes both the answer and the console output, so game code that tests for -1
// would notice.
constexpr BuiltinEntry kPushBuiltins[] = {
    {"push_local_notification", NotSupported<kPushLine>, 4},
    {"push_get_first_local_notification", AnswerMinusOne, 1},
    {"push_get_next_local_notification", AnswerMinusOne, 1},
    {"push_cancel_local_notification", AnswerMinusOne, 1},
    {"push_get_application_badge_number", AnswerMinusOne, 0},
    {"push_set_application_badge_number", AnswerMinusOne, 1},
};

} // namespace

// Adds the win8_ and uwp_ rows together, so neither family can be registered without the other.
// The call is all the set-up these built-ins need, since their handler depends on nothing but its
// text.
void LiveTile_Register() {
    // No length is passed with the table, so a row added to the array or taken from it needs no
    // change here.
    Builtins_AddAll(kLiveTileBuiltins);
}

// Makes the push names known to scripts, with a console trace in front. No notification service is
// opened or asked, and the answers are already fixed by the table's handlers, so there is nothing
// to shut down later.
void Push_Register() {
    // Written before the rows go in, so a log that stops at this text shows that start-up had
    // reached the push names.
    DebugConsole().Output("InitPushFunctions...");
    Builtins_AddAll(kPushBuiltins);
}

// Registers the names that have no table row. They need none, because the handler and the argument
// rule are the same for all, and a list with a loop does the work of hundreds of equal rows. The
// list goes beyond names with a console prefix: the matchmaking_ and video_ names are in it too,
// so video_open answers -1. A name that gains a real implementation has to leave this list, or it
// would be registered twice. The texts are literals that live as long as the program, so the
// pointers handed out stay valid.
void ConsoleStubs_Register() {
    // The names of the console families, in their registration order; one of them really has a
    // blank inside, and game code calling it must find it as written.
    static constexpr const char* kNames[] = {
    "ps4_share_screenshot_enable", "ps4_share_video_enable", "ps4_touchpad_mouse_enable",
    "xboxone_get_user_count", "xboxone_get_user", "xboxone_get_activating_user", "xboxone_user_is_active",
    "xboxone_user_is_guest", "xboxone_user_is_signed_in", "xboxone_user_is_remote",
    "xboxone_gamedisplayname_for_user", "xboxone_appdisplayname_for_user", "xboxone_user_id_for_user",
    "xboxone_agegroup_for_user", "xboxone_gamerscore_for_user", "xboxone_reputation_for_user",
    "xboxone_user_for_pad", "xboxone_pad_count_for_user", "xboxone_pad_for_user", "xboxone_sponsor_for_user",
    "xboxone_show_account_picker", "xboxone_sprite_add_from_gamerpicture",
    "xboxone_show_profile_card_for_user", "xboxone_verify_string_async", "xboxone_generate_player_session_id",
    "xboxone_set_savedata_user", "xboxone_get_savedata_user", "xboxone_get_file_error",
    "xboxone_was_terminated", "xboxone_is_suspending", "xboxone_is_constrained", "xboxone_suspend",
    "xboxone_show_help", "xboxone_check_privilege", "xboxone_fire_event", "xboxone_get_stats_for_user",
    "xboxone_stats_setup", "xboxone_stats_set_stat_real", "xboxone_stats_set_stat_int",
    "xboxone_stats_set_stat_string", "xboxone_stats_delete_stat", "xboxone_stats_get_stat",
    "xboxone_stats_get_stat_names", "xboxone_stats_add_user", "xboxone_stats_remove_user",
    "xboxone_stats_flush_user", "xboxone_stats_get_leaderboard", "xboxone_stats_get_social_leaderboard",
    "xboxone_achievements_set_progress", "xboxone_set_rich_presence", "xboxone_matchmaking_create",
    "xboxone_matchmaking_find", "xboxone_matchmaking_start", "xboxone_matchmaking_stop",
    "xboxone_matchmaking_session_get_users", "xboxone_matchmaking_session_leave",
    "xboxone_matchmaking_send_invites", "xboxone_matchmaking_set_joinable_session",
    "xboxone_matchmaking_join_invite", "xboxone_matchmaking_join_session",
    "xboxone_matchmaking_set_find_timeout", "xboxone_chat_add_user_to_channel",
    "xboxone_chat_remove_user_from_channel", "xboxone_chat_set_muted", "xboxone_chat_get_muted",
    "xboxone_chat_add_user", "xboxone_chat_remove_user", "xboxone_chat_set_communication_relationship",
    "xboxone_set_service_configuration_id", "xboxone_read_player_leaderboard", "xboxlive_get_user_count",
    "xboxlive_get_user", "xboxlive_get_activating_user", "xboxlive_user_is_active", "xboxlive_user_is_guest",
    "xboxlive_user_is_signed_in", "xboxlive_user_is_signing_in", "xboxlive_user_is_remote",
    "xboxlive_gamedisplayname_for_user", "xboxlive_appdisplayname_for_user", "xboxlive_gamertag_for_user",
    "xboxlive_user_id_for_user", "xboxlive_agegroup_for_user", "xboxlive_gamerscore_for_user",
    "xboxlive_reputation_for_user", "xboxlive_user_for_pad", "xboxlive_pad_count_for_user",
    "xboxlive_pad_for_user", "xboxlive_sponsor_for_user", "xboxlive_show_account_picker",
    "xboxlive_sprite_add_from_gamerpicture", "xboxlive_show_profile_card_for_user",
    "xboxlive_verify_string_async", "xboxlive_get_store_id", "xboxlive_get_token_and_signature",
    "xboxlive_generate_player_session_id", "xboxlive_read_player_leaderboard", "xboxlive_set_savedata_user",
    "xboxlive_get_savedata_user", "xboxlive_get_file_error", "uwp_was_terminated", "uwp_is_suspending",
    "uwp_is_constrained", "uwp_suspend", "uwp_show_help", "uwp_check_privilege", "xboxlive_fire_event",
    "xboxlive_get_stats_for_user", "xboxlive_stats_setup", "xboxlive_stats_set_stat_real",
    "xboxlive_stats_set_stat_int", "xboxlive_stats_set_stat_string", "xboxlive_stats_delete_stat",
    "xboxlive_stats_get_stat", "xboxlive_stats_get_stat_names", "xboxlive_stats_add_user",
    "xboxlive_stats_remove_user", "xboxlive_stats_flush_user", "xboxlive_stats_get_leaderboard",
    "xboxlive_stats_get_social_leaderboard", "xboxlive_achievements_set_progress",
    "xboxlive_set_rich_presence", "xboxlive_matchmaking_create", "xboxlive_matchmaking_find",
    "xboxlive_matchmaking_start", "xboxlive_matchmaking_stop", "xboxlive_matchmaking_session_get_users",
    "xboxlive_matchmaking_session_leave", "xboxlive_matchmaking_send_invites",
    "xboxlive_matchmaking_set_joinable_session", "xboxlive_matchmaking_join_invite",
    "xboxlive_matchmaking_join_session", "xboxlive_matchmaking_set_find_timeout",
    "xboxlive_chat_add_user_to_channel", "xboxlive_chat_remove_user_from_channel", "xboxlive_chat_set_muted",
    "xboxlive_chat_get_muted", "xboxlive_chat_add_user", "xboxlive_chat_remove_user",
    "xboxlive_chat_set_communication_relationship", "xboxlive_set_service_configuration_id",
    "psn_get_leaderboard_score_range", "psn_default_user_name", "psn_name_for_pad", "psn_unlock_trophy",
    "psn_get_trophy_unlock_state", "psn_init_np_libs", "psn_exit_np_libs", "psn_get_leaderboard_score",
    "psn_post_leaderboard_score", "psn_post_leaderboard_score_comment", "psn_check_np_availability",
    "psn_tick_error_dialog", "psn_get_friends_scores", "psn_name_for_user", "psn_default_user",
    "psn_user_for_pad", "matchmaking_reset_create_params", "matchmaking_add_create_param",
    "matchmaking_session_create", "matchmaking_session_get_users", "matchmaking_session_get_owner",
    "matchmaking_session_set_closed", "matchmaking_session_set_open", "matchmaking_session_set_hidden",
    "matchmaking_reset_find_params", "matchmaking_add_find_param", "matchmaking_session_find",
    "matchmaking_session_join", "matchmaking_session_leave", "matchmaking_session_update",
    "matchmaking_start", "matchmaking_stop", "matchmaking_session_invite_start",
    "matchmaking_send_invites_no_ui", "matchmaking_send_invites", "matchmaking_tick_invites",
    "matchmaking_join_invite", "psn_np_commerce_dialog_open", "psn_np_commerce_dialog_tick",
    "psn_set_content_restriction", "psn_load_modules", "psn_get_avatar_url", "psn_get_tus_data",
    "psn_set_tus_data", "psn_get_tus_variable", "psn_set_tus_variable", "psn_delete_tus_data",
    "psn_content_restriction_add", "psn_mask_profanity", "psn_tick", "psn_init_trophy",
    "psn_init_leaderboard", "psn_np_status", "psn_show_error_dialog", "ps4_gamepad_reset_color",
    "ps4_gamepad_reset_colour", "ps4_delete_slot", "video_open", "video_close", "video_draw",
    "video_set_volume", "switch_get_operation_mode", "switch_get_performance_mode",
    "switch_set_performance_config", "switch_set_cpu_boost_mode", "switch_get_performance_config",
    "switch_language_get_desired_language", "switch_set_local_network_mode",
    "switch_controller_vibration_permitted", "switch_controller_show_strap_guide",
    "switch_controller_support_show", "switch_controller_support_set_defaults",
    "switch_controller_support_set_all", "switch_controller_support_set_identification_color",
    "switch_controller_support_set_identification_colour", "switch_controller_support_set_show_explain_text",
    "switch_controller_support_set_show_identification_colors",
    "switch_controller_support_set_show_identification_colours", "switch_controller_support_set_left_justify",
    "switch_controller_support_set_permit_joycon_dual", "switch_controller_support_set_singleplayer_only",
    "switch_controller_support_set_maintain_connections", "switch_controller_support_set_player_min",
    "switch_controller_support_set_player_max", "switch_controller_support_set_explain_text",
    "switch_controller_support_get_player_count", "switch_controller_support_get_selected_id",
    "switch_controller_joycon_set_holdtype", "switch_controller_joycon_get_holdtype",
    "switch_controller_joycon_left_connected", "switch_controller_joycon_right_connected",
    "switch_controller_set_supported_styles", "switch_controller_get_supported_styles",
    "switch_controller_set_handheld_activation_mode", "switch_controller_get_handheld_activation_mode",
    "switch_controller_vibrate_hd", "switch_controller_acceleration", "switch_controller_angular_velocity",
    "switch_controller_direction", "switch_controller_angle", "switch_controller_is_at_rest",
    "switch_controller_get_sixaxis_handle_count", "switch_controller_set_gyro_zero_drift_mode",
    "switch_controller_get_gyro_zero_drift_mode", "switch_controller_is_sensor_fusion_enabled",
    "switch_controller_enable_sensor_fusion", "switch_controller_set_sensor_fusion_params",
    "switch_controller_get_sensor_fusion_params", "switch_controller_reset_sensor_fusion_params",
    "switch_screenshot_disable", "switch_screenshot_enable", "switch_screenshot_set_orientation",
    "switch_recording_enable", "switch_recording_disable", "switch_save_data_mount",
    "switch_save_data_commit", "switch_save_data_unmount", "switch_theme_set", "switch_add_ssl_certificate",
    "switch_accounts_get_accounts", "switch_accounts_get_nickname", "switch_accounts_get_handle",
    "switch_accounts_open_preselected_user", "switch_accounts_open_user", "switch_accounts_close_user",
    "switch_accounts_login_user", "switch_accounts_is_user_open", "switch_accounts_is_user_online",
    "switch_accounts_select_account", "switch_accounts_get_online_token",
    "switch_accounts_network_service_available", "switch_irsensor_get_mode", "switch_irsensor_set_mode",
    "switch_accounts_get_netid", "switch_irsensor_common_config_set_all",
    "switch_irsensor_common_config_set_exposure_time", "switch_irsensor_common_config_set_light_target",
    "switch_irsensor_common_config_set_gain", "switch_irsensor_common_config_is_negative_image_used",
    "switch_irsensor_cluster_config_set_defaults", "switch_irsensor_cluster_config_set_window_of_interest",
    "switch_irsensor_cluster_config_set_object_pixel_count_min",
    "switch_irsensor_cluster_config_set_object_pixel_count_max",
    "switch_irsensor_cluster_config_set_object_intensity_min",
    "switch_irsensor_cluster_config_set_external_light_filtering",
    "switch_irsensor_cluster_create_state_buffer", "switch_irsensor_moment_config_set_defaults",
    "switch_irsensor_moment_config_set_window_of_interest", "switch_irsensor_moment_config_set_preprocess",
    "switch_irsensor_moment_config_set_preprocess_intensity_threshold",
    "switch_irsensor_moment_create_state_buffer", "switch_irsensor_image_config_set_defaults",
    "switch_irsensor_image_config_set_format", "switch_irsensor_image_config_set_orig_format",
    "switch_irsensor_image_config_set_trimming_format", "switch_irsensor_image_config_set_trimming_start",
    "switch_irsensor_image_config_set_external_light_filtering", "switch_irsensor_image_create_state_buffers",
    "switch_irsensor_hand_config_set_mode", "switch_irsensor_hand_create_state_buffers", "switch_bnvib_load",
    "switch_bnvib_unload", "switch_bnvib_get_value", "switch_bnvib_is_looping",
    "switch_bnvib_get_loop_end_position", "switch_bnvib_get_loop_interval",
    "switch_bnvib_get_loop_start_position", "switch_bnvib_get_length", "switch_bnvib_get_sampling_rate",
    "switch_matchmaking_start", "switch_matchmaking_stop", "switch_matchmaking_session_create",
    "switch_matchmaking_session_leave", "switch_matchmaking_session_find", "switch_matchmaking_session_join",
    "switch_matchmaking_session_autojoin", "switch_gameserver_login_user", "switch_gameserver_logout_user",
    "switch_controller_get_default joycon_assignment", "switch_controller_set_default_joycon_assignment",
    "switch_controller_start_lr_assignment", "switch_controller_stop_lr_assignment",
    "switch_leaderboard_get_scores", "switch_leaderboard_post_score", "switch_leaderboard_post_common_data",
    "switch_error_show_os_code", "switch_show_store", "switch_show_store_product_details",
    "switch_show_store_aoc_list", "switch_error_get_os_code_info", "switch_error_begin", "switch_error_end",
    "switch_error_set_application_code", "switch_error_set_dialog_message",
    "switch_error_set_fullscreen_message", "switch_error_set_language_code", "switch_query_store",
    "switch_mount_aoc_content", "switch_free_communication_start", "switch_free_communication_end",
    "switch_free_communication_available", "switch_check_profanity", "switch_mask_profanity",
    };
    // The tables state a count for each name; here -1 takes that place. No call can have -1
    // arguments, so it is not a count to match, and the handler reads no argument in any case. The
    // loop runs from front to back, which makes the order of the list the order of registration;
    // sorting the list would change it. Nothing here looks for repeats, so a name listed twice
    // would be added twice.
    for (const char* name : kNames)
        Function_Add(name, AnswerMinusOne, -1, false);
}

} // namespace vornak
