/*
 * Registers script built-ins for services this platform does not have, so that a game calling them
 * still runs and gets a fixed answer. The table at the end pairs each script name with a function,
 * and many names share one instantiation of a template. A call reads or checks its arguments where
 * its function asks for that, then writes the fixed answer or leaves the result as preset. The
 * functions keep no state between calls, so a script may call them in any order. The phone-tile
 * and achievement-event functions also write a line on the debug console.
 */
#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/net/platform/platform_stubs.h"

namespace vornak {
namespace {

/// What an inert built-in reads from each position before it answers: the reads raise the
/// usual script error for a value of the wrong kind.
enum class Read : uint8_t { Text, Number, Flag };
/// What it answers; Unset leaves the result as the caller preset it.
enum class Answer : uint8_t { Unset, Zero, One, MinusOne, EmptyText, NoText };

// A missing argument is skipped, so a read list may be longer than the arguments a call brings.
// The value is discarded, since the read is made only for the error it can raise. Kind is fixed at
// compile time, so each instantiation contains just one of the three reads.
template <Read Kind> void ReadOne(const BuiltinArgs& args, std::int32_t index) {
    if (!args.Has(index)) return;
    if constexpr (Kind == Read::Text) {
        (void)args.String(index);
    } else if constexpr (Kind == Read::Number) {
        (void)args.Real(index);
    } else {
        (void)args.Bool(index);
    }
}

// Unset returns without touching result, so the preset value reaches the script. NoText passes a
// null pointer where EmptyText passes an empty string, which keeps them two separate answers.
// There is no default label, so a compiler that warns about unhandled enumerators points here when
// Answer grows.
void Give(Answer answer, RValue& result) {
    switch (answer) {
    case Answer::Unset:
        return;
    case Answer::Zero:
        result = RValue_MakeReal(0);
        return;
    case Answer::One:
        result = RValue_MakeReal(1);
        return;
    case Answer::MinusOne:
        result = RValue_MakeReal(-1);
        return;
    case Answer::EmptyText:
        RValue_SetString(&result, "");
        return;
    case Answer::NoText:
        RValue_SetString(&result, nullptr);
        return;
    }
}

/// Reads the arguments the absent service would take, in order, and gives the fixed answer.
template <Answer A, Read... Kinds> VORNAK_BUILTIN(Inert) {
    const BuiltinArgs args(argc, argv);
    // The fold over the comma operator runs left to right, so index++ gives each kind its own
    // position: for kMapLeaderboard the reads are text at 0, text at 1 and number at 2. With no
    // kinds the fold does nothing and only Give runs.
    std::int32_t index = 0;
    (ReadOne<Kinds>(args, index++), ...);
    Give(A, result);
}

constexpr std::int32_t kAdSlots = 5;

/// Advertising slots are 0 to 4; a call without the slot (the registration without arguments)
/// checks none.
template <Answer A, std::int32_t SlotPosition> VORNAK_BUILTIN(AdSlot) {
    const BuiltinArgs args(argc, argv);
    // Reads the numbers in front of the slot. For ads_move SlotPosition is 2, so positions 0 and 1
    // are read here and the slot is taken from position 2; for SlotPosition 0 the loop does not
    // run.
    for (std::int32_t i = 0; i < SlotPosition && args.Has(i); ++i)
        (void)args.Real(i);
    if (args.Has(SlotPosition)) {
        const std::int32_t slot = args.Int32(SlotPosition);
        // The slot is signed, so both ends are tested: -1 and 5 are refused, 0 and 4 pass. The
        // refusal returns before Give, so result keeps its preset value even in the Zero variant.
        if (slot < 0 || slot >= kAdSlots) {
            Error_ShowFatal("Illegal advertising slot number", true);
            return;
        }
    }
    Give(A, result);
}

// Checks what follows the event name as pairs of text and number, and sends nothing. For
// "level_end", "score", 120, "time", 35 the loop looks at positions 1 and 2, then 3 and 4, and
// ends at 5. The first malformed pair raises one error and ends the check. No path writes result.
VORNAK_BUILTIN(AnalyticsEventExt) {
    const BuiltinArgs args(argc, argv);
    // The table gives this built-in no fixed argument count, so even the name may be missing.
    if (args.Has(0)) (void)args.String(0);
    for (std::int32_t i = 1; i < argc; i += 2) {
        if (args.Kind(i) != KIND_STRING || args.Kind(i + 1) != KIND_NUMBER) {
            Error_Show("malformed analytics parameter must be string, number pair", false);
            return;
        }
    }
}

// The text is read only for its kind check and does not appear in the console line. There is no
// Has test as in ReadOne, so this relies on the count of 1 in its table row.
VORNAK_BUILTIN(AchievementEvent) {
    const BuiltinArgs args(argc, argv);
    (void)args.String(0);
    DebugConsole().Output("Calling F_Wuzo_AchievementEvent\n");
    result = RValue_MakeReal(0);
}

constexpr char kPhoneLine[] = "Windows Phone functionality not supported on this platform\n";

// The count is tested first, so Kind is asked about position 0 only when that argument exists.
bool OneText(std::int32_t argc, const RValue* argv) {
    return argc == 1 && BuiltinArgs(argc, argv).Kind(0) == KIND_STRING;
}

/// A phone tile setter: the not-supported line for one text, else its own usage line.
template <const char* Usage> VORNAK_BUILTIN(PhoneTile) {
    // winphone_tile_title("Hi") writes kPhoneLine and winphone_tile_title(5) writes Usage; both
    // answer 0 and neither raises an error here. The text goes through "%s", so a percent sign in
    // a usage line would not be taken as a format.
    DebugConsole().Output("%s", OneText(argc, argv) ? kPhoneLine : Usage);
    result = RValue_MakeReal(0);
}

// Looks at no argument, unlike PhoneTile, so every call gets the same line; A decides only what
// happens to result.
template <Answer A> VORNAK_BUILTIN(PhoneNotSupported) {
    DebugConsole().Output("%s", kPhoneLine);
    Give(A, result);
}

// Inclusive: a call with nine file names is still accepted.
constexpr std::int32_t kMaxCycleImages = 9;

VORNAK_BUILTIN(PhoneCycleImages) {
    const BuiltinArgs args(argc, argv);
    // Set before the checks, so the accepted and the refused call both leave 0. Only the first
    // argument's kind is tested; the other names are not looked at.
    result = RValue_MakeReal(0);
    if (argc >= 1 && argc <= kMaxCycleImages && args.Kind(0) == KIND_STRING) {
        DebugConsole().Output("%s", kPhoneLine);
        return;
    }
    DebugConsole().Output(
        "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to "
        "filename9 )\n");
    // PhoneTile stops at the usage line, but this built-in raises an error as well. A call with no
    // file name or with ten ends here.
    Error_ShowFatal("Illegal argument count", true);
}

// The usage lines are named arrays because a string literal cannot be a template argument
// directly, while an array with static storage can. Each one gives PhoneTile its own
// instantiation, which is how a plain function knows its text.
constexpr char kTitle[] = "incorrect arguments to winphone_tile_title( title )\n";
constexpr char kBackTitle[] = "incorrect arguments to winphone_tile_back_title( title )\n";
constexpr char kBackContent[] = "incorrect arguments to winphone_tile_back_content( content )\n";
constexpr char kBackContentWide[] = "incorrect arguments to winphone_tile_back_content_wide( content )\n";
constexpr char kSmallBackground[] =
    "incorrect arguments to winphone_tile_small_background_image( filename )\n";
constexpr char kBackImage[] = "incorrect arguments to winphone_tile_back_image( filename )\n";
constexpr char kBackImageWide[] = "incorrect arguments to winphone_tile_back_image_wide( filename )\n";
constexpr char kFrontImage[] = "incorrect arguments to winphone_tile_front_image( filename )\n";
constexpr char kFrontImageSmall[] = "incorrect arguments to winphone_tile_front_image_small( filename )\n";
constexpr char kFrontImageWide[] = "incorrect arguments to winphone_tile_front_image_wide( filename )\n";
constexpr char kIconImage[] = "incorrect arguments to winphone_tile_icon_image( filename )\n";
constexpr char kSmallIconImage[] = "incorrect arguments to winphone_tile_small_icon_image( filename )\n";

using R = Read;
using A = Answer;
// Names for the instantiations that several rows share, or whose argument lists would clutter the
// table. Each says which positions are read and what is answered.
constexpr BuiltinFn kUnset = Inert<A::Unset>;
constexpr BuiltinFn kZero = Inert<A::Zero>;
constexpr BuiltinFn kOneText = Inert<A::Unset, R::Text>;
constexpr BuiltinFn kThreeTexts = Inert<A::Unset, R::Text, R::Text, R::Text>;
// Serves ads_disable, which has one argument, and Wuzo_DisableAds, which has none; the Has test in
// AdSlot makes both work.
constexpr BuiltinFn kAdsDisable = AdSlot<A::Unset, 0>;
constexpr BuiltinFn kThreeNumbers = Inert<A::Unset, R::Number, R::Number, R::Number>;
constexpr BuiltinFn kMapAchievement = Inert<A::Unset, R::Text, R::Text>;
constexpr BuiltinFn kMapLeaderboard = Inert<A::Unset, R::Text, R::Text, R::Number>;
constexpr BuiltinFn kNumberText = Inert<A::Unset, R::Number, R::Text>;
constexpr BuiltinFn kLeaveRating = Inert<A::Unset, R::Text, R::Text, R::Text, R::Text>;
// Also used for winphone_tile_count. It leaves result as preset, whereas
// winphone_tile_wide_content takes the Zero variant.
constexpr BuiltinFn kBackgroundColour = PhoneNotSupported<A::Unset>;

// Each row holds the script name, the function and the argument count, with -1 for the two
// functions that go by argc instead. The count can exceed the reads: Wuzo_EnableAds has 5, but
// only its first two arguments are read, so a wrong kind in the others raises nothing here. Where
// two names stand for one call, such as Wuzo_OF_SendInvite and openfeint_send_invite, both rows
// must keep the same function for their answers to agree.
constexpr BuiltinEntry kInertBuiltins[] = {
    {"clickable_add", kUnset, 6},
    {"clickable_add_ext", kUnset, 8},
    {"clickable_change", kUnset, 4},
    {"clickable_change_ext", kUnset, 5},
    {"clickable_delete", kUnset, 1},
    {"clickable_exists", kUnset, 1},
    {"clickable_set_style", kUnset, 2},
    {"code_is_compiled", Inert<A::One>, 0},
    {"extension_stubfunc_real", kZero, 0},
    {"extension_stubfunc_string", Inert<A::NoText>, 0},
    {"ads_engagement_active", kZero, 1},
    {"ads_engagement_available", kZero, 1},
    {"ads_engagement_launch", kUnset, 1},
    {"ads_set_reward_callback", kUnset, 1},
    {"ads_setup", kOneText, 2},
    {"ads_event", kOneText, 1},
    {"ads_event_preload", kOneText, 1},
    {"ads_interstitial_available", kZero, 0},
    {"ads_interstitial_display", kZero, 0},
    {"ads_enable", kThreeNumbers, 3},
    {"Wuzo_EnableAds", Inert<A::Unset, R::Number, R::Number>, 5},
    {"ads_disable", kAdsDisable, 1},
    {"Wuzo_DisableAds", kAdsDisable, 0},
    {"ads_get_display_width", AdSlot<A::Zero, 0>, 1},
    {"ads_get_display_height", AdSlot<A::Zero, 0>, 1},
    {"ads_move", AdSlot<A::Unset, 2>, 3},
    {"analytics_event", kOneText, 1},
    {"analytics_event_ext", AnalyticsEventExt, -1},
    {"Wuzo_LoginAchievements", kUnset, 0},
    {"achievement_login", kUnset, 0},
    {"Wuzo_LogoutAchievements", kUnset, 0},
    {"achievement_logout", kUnset, 0},
    {"achievement_reset", kUnset, 0},
    {"achievement_get_challenges", kUnset, 0},
    {"achievement_load_friends", kUnset, 0},
    {"achievement_show_achievements", kUnset, 0},
    {"achievement_show_leaderboards", kUnset, 0},
    {"Wuzo_OF_IsOnline", kZero, 0},
    {"achievement_login_status", kZero, 0},
    {"achievement_load_progress", kZero, 0},
    {"achievement_event", AchievementEvent, 1},
    {"achievement_get_info", Inert<A::Zero, R::Text>, 1},
    {"achievement_get_pic", kOneText, 1},
    {"achievement_load_leaderboard", Inert<A::Zero, R::Text, R::Number, R::Number, R::Number>, 4},
    {"achievement_send_challenge", Inert<A::Zero, R::Text, R::Text, R::Number, R::Number, R::Text>, 5},
    {"achievement_show_challenge_notifications", kThreeNumbers, 3},
    {"achievement_show", kNumberText, 2},
    {"Wuzo_OF_AddAchievement", kMapAchievement, 2},
    {"achievement_map_achievement", kMapAchievement, 2},
    {"Wuzo_OF_AddLeaderboard", kMapLeaderboard, 3},
    {"achievement_map_leaderboard", kMapLeaderboard, 3},
    {"Wuzo_OF_AcceptChallenge", Inert<A::EmptyText>, 0},
    {"openfeint_accept_challenge", Inert<A::EmptyText>, 0},
    {"Wuzo_OF_SendChallenge", kThreeTexts, 3},
    {"openfeint_send_challenge", kThreeTexts, 3},
    {"Wuzo_OF_SendChallengeResult", kNumberText, 2},
    {"openfeint_send_result", kNumberText, 2},
    {"Wuzo_OF_SendInvite", kOneText, 1},
    {"openfeint_send_invite", kOneText, 1},
    {"Wuzo_OF_SendSocial", kThreeTexts, 3},
    {"openfeint_send_social", kThreeTexts, 3},
    {"Wuzo_OF_SetURL", kOneText, 1},
    {"openfeint_set_url", kOneText, 1},
    {"Wuzo_OF_StartDashboard", kUnset, 0},
    {"openfeint_start", kUnset, 0},
    {"Wuzo_LeaveRating", kLeaveRating, 4},
    {"shop_leave_rating", kLeaveRating, 4},
    {"os_check_permission", kZero, 1},
    {"os_request_permission", kZero, 1},
    {"os_powersave_enable", Inert<A::Unset, R::Flag>, 1},
    {"Wuzo_GetCPUDetails", kZero, 0},
    {"Wuzo_GetDevice", Inert<A::MinusOne>, 0},
    {"Wuzo_GetPlatform", kZero, 0},
    {"Wuzo_GetSessionKey", kZero, 0},
    {"winphone_tile_title", PhoneTile<kTitle>, 1},
    {"winphone_tile_back_title", PhoneTile<kBackTitle>, 1},
    {"winphone_tile_back_content", PhoneTile<kBackContent>, 1},
    {"winphone_tile_back_content_wide", PhoneTile<kBackContentWide>, 1},
    {"winphone_tile_small_background_image", PhoneTile<kSmallBackground>, 1},
    {"winphone_tile_back_image", PhoneTile<kBackImage>, 1},
    {"winphone_tile_back_image_wide", PhoneTile<kBackImageWide>, 1},
    {"winphone_tile_front_image", PhoneTile<kFrontImage>, 1},
    {"winphone_tile_front_image_small", PhoneTile<kFrontImageSmall>, 1},
    {"winphone_tile_front_image_wide", PhoneTile<kFrontImageWide>, 1},
    {"winphone_tile_icon_image", PhoneTile<kIconImage>, 1},
    {"winphone_tile_small_icon_image", PhoneTile<kSmallIconImage>, 1},
    {"winphone_tile_count", kBackgroundColour, 1},
    {"winphone_tile_background_colour", kBackgroundColour, 1},
    {"winphone_tile_background_color", kBackgroundColour, 1},
    {"winphone_tile_wide_content", PhoneNotSupported<A::Zero>, 2},
    {"winphone_tile_cycle_images", PhoneCycleImages, -1},
};

} // namespace

// Adds the whole table at once, so a further inert built-in needs only a row in it.
void InertServices_Register() {
    Builtins_AddAll(kInertBuiltins);
}

} // namespace vornak
