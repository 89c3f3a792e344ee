#include "engine/input/interaction_builtins.h"

#include "engine/io/highscore.h"
#include "engine/input/input.h"
#include "engine/builtins/builtin_call.h"
#include "engine/core/console.h"

namespace vornak {

namespace {

void HighScoreClear() {
    HighScore_Clear();
}
void HighScoreAdd(const char* name, int32_t score) {
    HighScore_Insert(name, score);
}

/// Places outside 1..10 have no entry: the empty name and the score 0.
std::string HighScoreName(int32_t place) {
    const HighScoreEntry* entry = HighScore_At(place);
    return entry ? entry->name : std::string();
}

int32_t HighScoreValue(int32_t place) {
    const HighScoreEntry* entry = HighScore_At(place);
    return entry ? entry->score : 0;
}

void ShowInfo() {
    DebugConsole().Output("show_info(str) not supported\n");
    IO_Clear();
}

int32_t LoadInfo(const char*) {
    DebugConsole().Output("load_info(str) not supported\n");
    return 0;
}

/// The legacy splash settings: their arguments are read (so a wrong kind is reported as before)
/// and nothing on this platform shows a splash that would use them.
template <typename... A> void SplashSetting(A...) {}

/// The legacy show calls: the platform's show hook accepts every file and shows nothing; what a
/// key or click did meanwhile is not seen afterwards.
void ShowFile(const char*) {
    IO_Clear();
}

const BuiltinEntry kInteractionBuiltins[] = {
    {"highscore_clear", Builtin_Call<HighScoreClear>, 0},
    {"highscore_add", Builtin_Call<HighScoreAdd>, 2},
    {"highscore_name", Builtin_Call<HighScoreName>, 1},
    {"highscore_value", Builtin_Call<HighScoreValue>, 1},
    {"show_info", Builtin_Call<ShowInfo>, 0},
    {"load_info", Builtin_Call<LoadInfo>, 1},
    {"splash_set_caption", Builtin_Call<SplashSetting<const char*>>, 1},
    {"splash_set_fullscreen", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_border", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_size", Builtin_Call<SplashSetting<int32_t, int32_t>>, 2},
    {"splash_set_adapt", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_top", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_color", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_main", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_scale", Builtin_Call<SplashSetting<double>>, 1},
    {"splash_set_cursor", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_interrupt", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_stop_key", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"splash_set_stop_mouse", Builtin_Call<SplashSetting<int32_t>>, 1},
    {"show_image", Builtin_Call<ShowFile>, 3},
    {"show_text", Builtin_Call<ShowFile>, 4},
    {"show_video", Builtin_Call<ShowFile>, 3},
    {"splash_show_image", Builtin_Call<ShowFile>, 2},
    {"splash_show_text", Builtin_Call<ShowFile>, 2},
    {"splash_show_video", Builtin_Call<ShowFile>, 2},
};

} // namespace

void Builtins_RegisterInteraction() {
    Builtins_AddAll(kInteractionBuiltins);
}

} // namespace vornak
