/*
 * Adds the platform's named numbers to a ConstantTable and leaves names it already holds alone.
 * Os_RegisterConstants goes through the groups once and sends each name through NewNames, which
 * looks it up before adding it. A run of consecutive values is written as a first number and a
 * list, so a name's place in the list decides its value. The version2 flag drops one name and
 * admits the keyboard groups.
 */
#include "engine/net/platform/os_constants.h"

#include <initializer_list>
#include <string_view>

#include "engine/data/constant_table.h"

namespace vornak {
namespace {

// Holds a reference to the caller's table, so it must not outlive it; here it lives for one
// registration call.
class NewNames {
  public:
    explicit NewNames(ConstantTable& table) : m_table(table) {}

    void Value(std::string_view name, double value) {
        if (m_table.Lookup(name) == nullptr) m_table.Add(name, value);
    }
    /// The names count up by one from `first`.
    void Numbered(double first, std::initializer_list<std::string_view> names) {
        // The count moves on even when Value skips a name the table already has, so the names
        // after it keep their numbers.
        for (std::string_view name : names)
            Value(name, first++);
    }

  private:
    ConstantTable& m_table;
};

} // namespace

void Os_RegisterConstants(ConstantTable& table, bool version2) {
    NewNames add(table);
    add.Value("os_unknown", -1);
    add.Value("os_win32", 0);
    add.Value("os_windows", 0);
    add.Value("os_macosx", 1);
    // Version 2 leaves the value 2 unused instead of closing the gap: the next list starts at 3
    // either way.
    if (!version2) add.Value("os_psp", 2);
    // Runs from os_ios at 3 to os_amazon at 19. A name inserted in the middle would shift all
    // those after it.
    add.Numbered(3, {"os_ios", "os_android", "os_symbian", "os_linux", "os_winphone", "os_tizen",
                     "os_win8native", "os_wiiu", "os_3ds", "os_psvita", "os_bb10", "os_ps4", "os_xboxone",
                     "os_ps3", "os_xbox360", "os_uwp", "os_amazon"});
    add.Numbered(65536, {"os_llvm_win32", "os_llvm_macosx", "os_llvm_psp", "os_llvm_ios", "os_llvm_android",
                         "os_llvm_symbian", "os_llvm_linux", "os_llvm_winphone"});
    add.Numbered(-1, {"device_ios_unknown", "device_ios_iphone", "device_ios_iphone_retina",
                      "device_ios_ipad", "device_ios_ipad_retina", "device_ios_iphone5"});
    add.Value("device_emulator", 256);
    // Shares the value 2 with device_ios_ipad, the fourth name of the list that starts at -1.
    add.Value("device_tablet", 2);
    add.Numbered(-1,
                 {"browser_not_a_browser", "browser_unknown", "browser_ie", "browser_firefox",
                  "browser_chrome", "browser_safari", "browser_safari_mobile", "browser_opera",
                  "browser_android_default", "browser_windows_store", "browser_tizen", "browser_ie_mobile"});
    add.Numbered(0, {"of_challenge_win", "of_challenge_lose", "of_challenge_tie"});
    add.Numbered(0, {"leaderboard_type_number", "leaderboard_type_time_mins_secs"});
    add.Numbered(1002,
                 {"achievement_our_info", "achievement_friends_info", "achievement_leaderboard_info",
                  "achievement_achievement_info", "achievement_pic_loaded", "achievement_challenge_completed",
                  "achievement_challenge_completed_by_remote", "achievement_challenge_received",
                  "achievement_challenge_list_received", "achievement_challenge_launched"});
    // The list above ends at 1011, so this value lies outside its run and is added singly.
    add.Value("achievement_stat_event", 1015);
    add.Numbered(0, {"achievement_filter_all_players", "achievement_filter_friends_only",
                     "achievement_filter_favorites_only", "achievement_filter_friends_alt"});
    add.Numbered(0, {"achievement_type_achievement_challenge", "achievement_type_achievement_score"});
    // Starting at -1 puts asset_object at 0 and asset_timeline at 8.
    add.Numbered(-1, {"asset_unknown", "asset_object", "asset_sprite", "asset_sound", "asset_room",
                      "asset_background", "asset_path", "asset_script", "asset_font", "asset_timeline"});
    add.Numbered(1, {"ds_type_map", "ds_type_list", "ds_type_stack", "ds_type_queue", "ds_type_grid",
                     "ds_type_priority"});
    // A constant meant for both formats has to be added above this return.
    if (!version2) return;
    add.Numbered(0, {"kbv_type_default", "kbv_type_ascii", "kbv_type_url", "kbv_type_email",
                     "kbv_type_numbers", "kbv_type_phone", "kbv_type_phone_name"});
    add.Numbered(0, {"kbv_returnkey_default", "kbv_returnkey_go", "kbv_returnkey_google",
                     "kbv_returnkey_join", "kbv_returnkey_next", "kbv_returnkey_route",
                     "kbv_returnkey_search", "kbv_returnkey_send", "kbv_returnkey_yahoo",
                     "kbv_returnkey_done", "kbv_returnkey_continue", "kbv_returnkey_emergency"});
    add.Numbered(0, {"kbv_autocapitalize_none", "kbv_autocapitalize_words", "kbv_autocapitalize_sentences",
                     "kbv_autocapitalize_characters"});
}

} // namespace vornak
