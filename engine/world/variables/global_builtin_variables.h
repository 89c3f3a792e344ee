#pragma once

#include <cstdint>

#include "engine/core/strings/shared_string.h"

/// The registrations of the global block (and the instance-block variables that read global
/// state), in table order when called in the order BuiltinVariables_Init calls them; and the
/// legacy game state those variables keep.
namespace vornak {

/// The score, lives and health of legacy games and their caption settings.
struct LegacyGameState {
    std::int32_t score = 0;
    std::int32_t lives = -1;
    double health = 100;
    bool showScore = true;
    bool showLives = false;
    bool showHealth = false;
    bool showScoreAssigned = false;
    SharedString* captionScore = nullptr;
    SharedString* captionLives = nullptr;
    SharedString* captionHealth = nullptr;
    std::int32_t fontTexturePageSize = 1024;
    std::int32_t transitionKind = 0;
    std::int32_t cursorSprite = -1;
    std::int32_t viewCurrent = 0;
};

LegacyGameState& Legacy_State();
/// The start-up values (caption_health "Health: "), releasing held captions.
void Legacy_Reset();

/// Whether the view rectangles changed since graphics last looked (set at start-up).
extern bool g_viewsChanged;
void RoomViews_MarkChanged();

// Instance block.
/// async_load, event_data, iap_data.
void GlobalVariables_RegisterEventMaps();
/// display_aa, delta_time, webgl_enabled.
void GlobalVariables_RegisterDisplay();

// Global block.
/// argument_relative .. argument_count.
void GlobalVariables_RegisterArguments();
/// debug_mode .. infinity.
void GlobalVariables_RegisterConstants();
/// room .. health.
void GlobalVariables_RegisterRoomAndScore();
/// game_id .. program_directory.
void GlobalVariables_RegisterIdentity();
/// instance_count .. view_camera.
void GlobalVariables_RegisterRoomState();
/// mouse_x .. keyboard_string.
void GlobalVariables_RegisterInput();
/// cursor_sprite .. caption_health.
void GlobalVariables_RegisterCaptions();
/// fps .. font_texture_page_size.
void GlobalVariables_RegisterSystem();
/// os_type .. browser_height.
void Platform_RegisterBuiltinVariables();

} // namespace vornak
