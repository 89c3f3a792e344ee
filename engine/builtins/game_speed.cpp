/*
 * Converts between the script's speed units and the frames per second that the frame timer works
 * in.
 */
#include "engine/builtins/game_speed.h"

#include "engine/core/report/error_report.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

void Game_SetSpeed(double value, std::int32_t type) {
    if (value < 0) {
        Error_Show("game_set_speed() - game time can't run backwards", false);
        return;
    }
    if (value == 0) {
        ShellVariables().FrameTimer_SetFPS(0);
    } else if (type == kGameSpeedFps) {
        ShellVariables().FrameTimer_SetFPS(value);
    } else if (type == kGameSpeedMicroseconds) {
        // Zero was handled above, so the division is defined; 20000 microseconds per frame become
        // 50 frames per second.
        ShellVariables().FrameTimer_SetFPS(1000000.0 / value);
    }
}

double Game_GetSpeed(std::int32_t type) {
    const double rate = ShellVariables().FrameTimer_GetFPS();
    // Negated so that a NaN rate also gives 0.
    if (!(rate > 0)) return 0;
    return type == kGameSpeedFps ? rate : 1000000.0 / rate;
}

} // namespace vornak
