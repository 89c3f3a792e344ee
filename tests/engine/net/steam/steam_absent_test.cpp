#include <cmath>
#include <string>

#include "engine/net/steam/steam_layer.h"
#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

class SteamAbsent : public test::SteamTest {};

/// What a built-in answers without the client: a number, a 64-bit integer, a text or nothing.
struct Absent {
    const char* name;
    std::initializer_list<Value> args;
    RValueKind kind;
    double number;
};

TEST_F(SteamAbsent, EveryBuiltInAnswersItsFixedValue) {
    Steam_SetLibraryLoader({});
    Start();
    const Value text("x");
    const Value id = Value::Int64(5);
    const Absent table[] = {
        {"steam_initialised", {}, KIND_NUMBER, 0},
        {"steam_stats_ready", {}, KIND_NUMBER, -1},
        {"steam_set_achievement", {text}, KIND_NUMBER, -1},
        {"steam_clear_achievement", {text}, KIND_NUMBER, -1},
        {"steam_get_achievement", {text}, KIND_NUMBER, -1},
        {"steam_set_stat_int", {text, 1}, KIND_NUMBER, -1},
        {"steam_set_stat_float", {text, 1}, KIND_NUMBER, -1},
        {"steam_set_stat_avg_rate", {text, 1, 1}, KIND_NUMBER, -1},
        {"steam_get_stat_int", {text}, KIND_NUMBER, -1},
        {"steam_get_stat_float", {text}, KIND_NUMBER, -1},
        {"steam_get_stat_avg_rate", {text}, KIND_NUMBER, -1},
        {"steam_reset_all_stats", {}, KIND_UNDEFINED, 0},
        {"steam_reset_all_stats_achievements", {}, KIND_UNDEFINED, 0},
        {"steam_create_leaderboard", {text, 1, 1}, KIND_NUMBER, -1},
        {"steam_upload_score", {text, 1}, KIND_NUMBER, -1},
        {"steam_upload_score_ext", {text, 1, 1}, KIND_NUMBER, -1},
        {"steam_upload_score_buffer", {text, 1, 0}, KIND_NUMBER, -1},
        {"steam_upload_score_buffer_ext", {text, 1, 0, 1}, KIND_NUMBER, -1},
        {"steam_download_scores", {text, 1, 10}, KIND_NUMBER, -1},
        {"steam_download_scores_around_user", {text, -1, 1}, KIND_NUMBER, -1},
        {"steam_download_friends_scores", {text}, KIND_NUMBER, -1},
        {"steam_is_cloud_enabled_for_app", {}, KIND_NUMBER, -1},
        {"steam_is_cloud_enabled_for_account", {}, KIND_NUMBER, -1},
        {"steam_get_quota_total", {}, KIND_NUMBER, -1},
        {"steam_get_quota_free", {}, KIND_NUMBER, -1},
        {"steam_file_exists", {text}, KIND_NUMBER, -1},
        {"steam_file_persisted", {text}, KIND_NUMBER, -1},
        {"steam_file_size", {text}, KIND_NUMBER, -1},
        {"steam_file_delete", {text}, KIND_NUMBER, -1},
        {"steam_file_write", {text, text, 1}, KIND_NUMBER, -1},
        {"steam_file_write_file", {text, text}, KIND_NUMBER, -1},
        {"steam_file_read", {text}, KIND_STRING, 0},
        {"steam_file_share", {text}, KIND_NUMBER, -1},
        {"steam_activate_overlay", {1}, KIND_NUMBER, -1},
        {"steam_activate_overlay_browser", {text}, KIND_NUMBER, 0},
        {"steam_activate_overlay_store", {1}, KIND_NUMBER, 0},
        {"steam_activate_overlay_user", {text, 1}, KIND_NUMBER, 0},
        {"steam_is_overlay_enabled", {}, KIND_NUMBER, -1},
        {"steam_is_overlay_activated", {}, KIND_NUMBER, -1},
        {"steam_is_screenshot_requested", {}, KIND_NUMBER, -1},
        {"steam_send_screenshot", {text, 1, 1}, KIND_NUMBER, -1},
        {"steam_get_persona_name", {}, KIND_STRING, 0},
        {"steam_get_user_persona_name", {1}, KIND_NUMBER, 0},
        {"steam_get_user_steam_id", {}, KIND_INT64, -1},
        {"steam_get_user_account_id", {}, KIND_NUMBER, -1},
        {"steam_get_app_id", {}, KIND_NUMBER, -1},
        {"steam_is_user_logged_on", {}, KIND_NUMBER, -1},
        {"steam_current_game_language", {0}, KIND_STRING, 0},
        {"steam_available_languages", {0}, KIND_STRING, 0},
        {"steam_ugc_create_item", {1, 0}, KIND_NUMBER, -1},
        {"steam_ugc_start_item_update", {1, id}, KIND_UNDEFINED, 0},
        {"steam_ugc_set_item_title", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_set_item_description", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_set_item_visibility", {id, 0}, KIND_NUMBER, -1},
        {"steam_ugc_set_item_tags", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_set_item_content", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_set_item_preview", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_submit_item_update", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_get_item_update_progress", {id, -1}, KIND_NUMBER, -1},
        {"steam_ugc_subscribe_item", {id}, KIND_NUMBER, -1},
        {"steam_ugc_unsubscribe_item", {id}, KIND_NUMBER, -1},
        {"steam_ugc_num_subscribed_items", {}, KIND_NUMBER, -1},
        {"steam_ugc_get_subscribed_items", {0}, KIND_NUMBER, -1},
        {"steam_ugc_get_item_install_info", {id, -1}, KIND_NUMBER, -1},
        {"steam_ugc_get_item_update_info", {id, -1}, KIND_NUMBER, -1},
        {"steam_ugc_request_item_details", {id, 0}, KIND_NUMBER, -1},
        {"steam_ugc_create_query_user", {0, 0, 0, 1}, KIND_INT64, -1},
        {"steam_ugc_create_query_user_ex", {0, 0, 0, 1, 2, 3, 4}, KIND_INT64, -1},
        {"steam_ugc_create_query_all", {0, 0, 1}, KIND_INT64, -1},
        {"steam_ugc_create_query_all_ex", {0, 0, 1, 2, 3}, KIND_INT64, -1},
        {"steam_ugc_query_set_cloud_filename_filter", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_query_set_match_any_tag", {id, 1}, KIND_NUMBER, -1},
        {"steam_ugc_query_set_search_text", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_query_set_ranked_by_trend_days", {id, 7}, KIND_NUMBER, -1},
        {"steam_ugc_query_add_required_tag", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_query_add_excluded_tag", {id, text}, KIND_NUMBER, -1},
        {"steam_ugc_query_set_return_long_description", {id, 1}, KIND_NUMBER, -1},
        {"steam_ugc_query_set_return_total_only", {id, 1}, KIND_NUMBER, -1},
        {"steam_ugc_query_set_allow_cached_response", {id, 60}, KIND_NUMBER, -1},
        {"steam_ugc_send_query", {id}, KIND_NUMBER, -1},
        {"steam_ugc_download", {id, text}, KIND_NUMBER, -1},
    };
    ClearLines();
    for (const Absent& row : table) {
        SCOPED_TRACE(row.name);
        const Value answer = test::CallBuiltin(row.name, row.args);
        ASSERT_EQ(answer.kind(), row.kind);
        if (row.kind == KIND_NUMBER) {
            EXPECT_EQ(answer.raw()->real, row.number);
        } else if (row.kind == KIND_INT64) {
            EXPECT_EQ(answer.raw()->v64, static_cast<int64_t>(row.number));
        } else if (row.kind == KIND_STRING) {
            EXPECT_EQ(test::TextOf(answer), "");
        }
    }
    EXPECT_EQ(Log(), "") << "nothing is logged without the client";
    EXPECT_TRUE(Events().empty());
}

} // namespace
} // namespace vornak
