#include "engine/net/platform/platform_stubs.h"

#include <string>
#include <vector>

#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak::test {
namespace {

void RegisterAll() {
    LiveTile_Register();
    Push_Register();
    ConsoleStubs_Register();
    InertServices_Register();
}

class PlatformStubs : public BuiltinTest {
  protected:
    PlatformStubs() : BuiltinTest(RegisterAll) {}

    /// The call's result and what it wrote on standard output.
    struct Outcome {
        Value result;
        std::string output;
    };
    static Outcome Run(const char* name, const std::vector<Value>& args) {
        testing::internal::CaptureStdout();
        Value result = CallWith(name, args);
        return {result, testing::internal::GetCapturedStdout()};
    }
    /// The message of the script error the call shows (the game goes on); "" when none.
    static std::string ShownError(const char* name, std::initializer_list<Value> args) {
        Error_ResetState();
        Call(name, args);
        return LastErrorMessage();
    }
};

TEST_F(PlatformStubs, FixedAnswersAndLines) {
    struct Case {
        const char* name;
        std::vector<Value> args;
        double answer;
        const char* line;
    };
    const Case cases[] = {
        {"xboxone_get_user_count", {}, -1, ""},
        {"xboxone_get_user_count", {Value(1.0), Value("a"), Value(3.0)}, -1, ""},
        {"switch_get_operation_mode", {Value("x")}, -1, ""},
        {"switch_controller_get_default joycon_assignment", {}, -1, ""},
        {"win8_share_url", {Value("a"), Value("b"), Value("c")}, 0, "Windows8 functionality not supported\n"},
        {"uwp_appbar_enable", {Value(1.0)}, 0, "Windows UWP functionality not supported\n"},
        {"push_get_first_local_notification", {Value(0.0)}, -1, ""},
        {"push_local_notification",
         {Value(0.0), Value(1.0), Value("t"), Value("m")},
         0,
         "Push notification functionality not supported on this platform\n"},
        {"code_is_compiled", {}, 1, ""},
        {"ads_get_display_width", {Value(4.0)}, 0, ""},
        {"Wuzo_GetDevice", {}, -1, ""},
        {"achievement_event", {Value("e")}, 0, "Calling F_Wuzo_AchievementEvent\n"},
        {"winphone_tile_title",
         {Value("t")},
         0,
         "Windows Phone functionality not supported on this platform\n"},
        {"winphone_tile_title", {Value(3.0)}, 0, "incorrect arguments to winphone_tile_title( title )\n"},
        {"winphone_tile_cycle_images",
         {Value("a"), Value("b")},
         0,
         "Windows Phone functionality not supported on this platform\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.name, c.args);
        ASSERT_EQ(outcome.result.kind(), KIND_NUMBER) << c.name;
        EXPECT_EQ(outcome.result.raw()->real, c.answer) << c.name;
        EXPECT_EQ(outcome.output, c.line) << c.name;
    }
}

TEST_F(PlatformStubs, ConsoleNamesTakeAnyCountAndUnsetServicesLeaveTheResult) {
    EXPECT_EQ(RegisteredCount("xboxlive_fire_event"), -1);
    EXPECT_EQ(RegisteredCount("switch_mask_profanity"), -1);
    EXPECT_EQ(RegisteredCount("win8_secondarytile_pin"), 8);
    EXPECT_EQ(RegisteredCount("Wuzo_DisableAds"), 0);
    EXPECT_EQ(Call("clickable_add", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("Wuzo_DisableAds").kind(), KIND_UNDEFINED);
    EXPECT_EQ(Text(Call("openfeint_accept_challenge")), "");
    const Value noText = Call("extension_stubfunc_string");
    ASSERT_EQ(noText.kind(), KIND_STRING);
    EXPECT_EQ(RValue_GetCString(noText.raw()), nullptr);
}

TEST_F(PlatformStubs, AdvertisingSlotsAreZeroToFour) {
    EXPECT_EQ(ShownError("ads_get_display_width", {5.0}), "Illegal advertising slot number");
    EXPECT_EQ(ShownError("ads_move", {0.0, 0.0, -1.0}), "Illegal advertising slot number");
    EXPECT_EQ(ShownError("ads_disable", {4.0}), "");
}

TEST_F(PlatformStubs, AnalyticsPairsAreTextThenNumber) {
    Error_ResetState();
    Call("analytics_event_ext", {"level", "score", 3.0});
    EXPECT_EQ(LastError(), "");
    Call("analytics_event_ext", {"level", 3.0, "score"});
    EXPECT_EQ(LastError(), "malformed analytics parameter must be string, number pair");
}

TEST_F(PlatformStubs, CycleImagesOutsideOneToNineTextsIsAnArgumentCountError) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShownError("winphone_tile_cycle_images", {}), "Illegal argument count");
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                ::testing::HasSubstr("incorrect arguments to winphone_tile_cycle_images"));
}

TEST_F(PlatformStubs, InertReadersRaiseTheArgumentError) {
    EXPECT_NE(MessageOf([] { Call("ads_event", {Value()}); }), "");
}

} // namespace
} // namespace vornak::test
