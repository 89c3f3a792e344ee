#include "engine/input/interaction_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/gfx/text/text_draw.h"
#include "engine/input/input.h"
#include "engine/io/files/highscore.h"

namespace vornak {

namespace {

VORNAK_BUILTIN(HighScoreClear) {
    HighScore_Clear();
}
VORNAK_BUILTIN(HighScoreAdd) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    HighScore_Insert(name, args.Int32(1));
}

/// Places outside 1..10 have no entry: the empty name and the score 0.
VORNAK_BUILTIN(HighScoreName) {
    const BuiltinArgs args(argc, argv);
    const HighScoreEntry* entry = HighScore_At(args.Int32(0));
    Builtin_SetText(result, entry ? entry->name : std::string());
}

VORNAK_BUILTIN(HighScoreValue) {
    const BuiltinArgs args(argc, argv);
    const HighScoreEntry* entry = HighScore_At(args.Int32(0));
    result = RValue_MakeReal(entry ? entry->score : 0);
}

/// The ten places from (x1, y1) down, one tenth of the height each (integer division): the name
/// at x1 and the score ending at x2, in the current font, colour and alignment.
VORNAK_BUILTIN(DrawHighScore) {
    const BuiltinArgs args(argc, argv);
    const int32_t x1 = args.Int32(0), y1 = args.Int32(1), x2 = args.Int32(2), y2 = args.Int32(3);
    const int32_t step = (y2 - y1) / kHighScoreCount;
    int32_t y = y1;
    for (int32_t place = 1; place <= kHighScoreCount; ++place, y += step) {
        const HighScoreEntry* entry = HighScore_At(place);
        if (entry == nullptr) continue;
        Text_Draw(static_cast<float>(x1), static_cast<float>(y), entry->name.c_str(), -1, -1);
        const std::string score = std::to_string(entry->score);
        Text_Draw(static_cast<float>(x2) - Text_Width(score.c_str(), -1, -1), static_cast<float>(y),
                  score.c_str(), -1, -1);
    }
}

VORNAK_BUILTIN(ShowInfo) {
    DebugConsole().Output("show_info(str) not supported\n");
    IO_Clear();
}

VORNAK_BUILTIN(LoadInfo) {
    const BuiltinArgs args(argc, argv);
    (void)args.String(0);
    DebugConsole().Output("load_info(str) not supported\n");
    result = RValue_MakeReal(0);
}

/// The legacy splash settings: their arguments are read (so a wrong kind is reported as before)
/// and nothing on this platform shows a splash that would use them.
VORNAK_BUILTIN(SplashText) {
    const BuiltinArgs args(argc, argv);
    (void)args.String(0);
}
VORNAK_BUILTIN(SplashInt) {
    const BuiltinArgs args(argc, argv);
    (void)args.Int32(0);
}
VORNAK_BUILTIN(SplashIntPair) {
    const BuiltinArgs args(argc, argv);
    (void)args.Int32(0);
    (void)args.Int32(1);
}
VORNAK_BUILTIN(SplashReal) {
    const BuiltinArgs args(argc, argv);
    (void)args.Real(0);
}

/// The legacy show calls: the platform's show hook accepts every file and shows nothing; what a
/// key or click did meanwhile is not seen afterwards.
VORNAK_BUILTIN(ShowFile) {
    const BuiltinArgs args(argc, argv);
    (void)args.String(0);
    IO_Clear();
}

constexpr BuiltinEntry kInteractionBuiltins[] = {
    {"highscore_clear", HighScoreClear, 0},
    {"highscore_add", HighScoreAdd, 2},
    {"highscore_name", HighScoreName, 1},
    {"highscore_value", HighScoreValue, 1},
    {"draw_highscore", DrawHighScore, 4},
    {"show_info", ShowInfo, 0},
    {"load_info", LoadInfo, 1},
    {"splash_set_caption", SplashText, 1},
    {"splash_set_fullscreen", SplashInt, 1},
    {"splash_set_border", SplashInt, 1},
    {"splash_set_size", SplashIntPair, 2},
    {"splash_set_adapt", SplashInt, 1},
    {"splash_set_top", SplashInt, 1},
    {"splash_set_color", SplashInt, 1},
    {"splash_set_main", SplashInt, 1},
    {"splash_set_scale", SplashReal, 1},
    {"splash_set_cursor", SplashInt, 1},
    {"splash_set_interrupt", SplashInt, 1},
    {"splash_set_stop_key", SplashInt, 1},
    {"splash_set_stop_mouse", SplashInt, 1},
    {"show_image", ShowFile, 3},
    {"show_text", ShowFile, 4},
    {"show_video", ShowFile, 3},
    {"splash_show_image", ShowFile, 2},
    {"splash_show_text", ShowFile, 2},
    {"splash_show_video", ShowFile, 2},
};

} // namespace

void Builtins_RegisterInteraction() {
    Builtins_AddAll(kInteractionBuiltins);
}

} // namespace vornak
