#include <algorithm>
#include <array>
#include <optional>

#include "game/bestiary/bestiary_rows.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The tutorial pages: one per tutorial number whose text the localisation holds, until the first
// number without one. Four numbers have no page, and tutorial 22's text closes tutorial 1's.
namespace vornak::game {
namespace {

constexpr int64_t kTutorialCategory = 15;
constexpr double kDefaultIcon = spr::spr_1741;
constexpr double kFirstSpeed = 0.2;
constexpr std::array<int, 4> kSkipped{6, 8, 18, 21};
/// Its text is appended to tutorial 1's page instead.
constexpr int kAppendedToFirst = 22;
/// Differs from the script: the loop has a bound of its own; the texts, not the numbers, are meant
/// to end it, and without them it would never end.
constexpr int kLastNumber = 1000;
/// A description that holds the look-up's placeholder for a tutorial text has a text missing.
constexpr const char* kMissingText = "[Tutorial_Texts | Tutorial";

struct TutorialLook {
    int tutorial;
    double icon;
    std::optional<double> animSpeed; ///< none: the speed of the page before
};
// tutorial, icon, anim_speed; every other number shows the default icon at the speed before
// clang-format off
constexpr std::array<TutorialLook, 17> kLooks{{
    {1, spr::spr_1120, 0.23},
    {2, spr::spr_1108, 0.3},
    {3, spr::spr_1892, 0.4},
    {4, spr::spr_1154, 0.3},
    {5, spr::spr_1157, 0.3},
    {7, spr::spr_1893, 0.2},
    {9, spr::spr_1895, 0.38},
    {10, spr::spr_1894, {}},
    {11, spr::spr_1106, 0.35},
    {12, spr::spr_1901, 0.2},
    {13, spr::spr_1903, 0.25},
    {14, spr::spr_1735, 0.25},
    {15, spr::spr_1715, {}},
    {16, spr::spr_1897, {}},
    {17, spr::spr_1717, {}},
    {19, spr::spr_1906, {}},
    {20, spr::spr_1682, 0},
}};
// clang-format on

Value TutorialText(const GameCode& code, int tutorial) {
    return code.Script(scr_localization_get_text, "Tutorial_Texts",
                       "Tutorial" + code.Call(builtin::string, tutorial));
}

} // namespace

void Bestiary_AddTutorials(const GameCode& code) {
    double animSpeed = kFirstSpeed;
    for (int tutorial = 1;; ++tutorial) {
        if (tutorial > kLastNumber) {
            code.Call(builtin::show_debug_message, "[Warning] Bestiary tutorial loop stopped at " +
                                                       code.Call(builtin::string, kLastNumber));
            return;
        }
        if (std::ranges::find(kSkipped, tutorial) != kSkipped.end()) ++tutorial;
        if (tutorial == kAppendedToFirst) ++tutorial;
        const Value number = code.Call(builtin::string, tutorial);
        const Value name = code.Script(scr_localization_get_text, "BATCH3", "tutorial" + number);
        Value description = TutorialText(code, tutorial);
        if (tutorial == 1)
            description = description + Value(kBestiaryParagraph) + TutorialText(code, kAppendedToFirst);
        if (code.Call(builtin::string_count, kMissingText, description) != 0) return;
        const auto look = std::ranges::find(kLooks, tutorial, &TutorialLook::tutorial);
        const double icon = look != kLooks.end() ? look->icon : kDefaultIcon;
        if (look != kLooks.end() && look->animSpeed) animSpeed = *look->animSpeed;
        code.Script(scr_bestiary_add, Value::Int64(kTutorialCategory), "Tutorial" + number, icon, name,
                    description, animSpeed);
    }
}

} // namespace vornak::game
