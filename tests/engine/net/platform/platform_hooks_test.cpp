#include "engine/net/platform/platform_hooks.h"

#include <memory>
#include <regex>

#include "platform/system/null/null_system.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

class PlatformHooks : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        Platform_ResetPause();
        auto info = std::make_unique<NullSystemInfo>();
        m_info = info.get();
        System_SetInfo(std::move(info));
    }
    void TearDown() override {
        System_SetInfo(nullptr);
        Platform_ResetPause();
        TempSaveRoot::TearDown();
    }
    NullSystemInfo* m_info = nullptr;
};

TEST_F(PlatformHooks, ADeactivationPausesExactlyTheNextStep) {
    ClearLines();
    Platform_SetFlag();
    EXPECT_FALSE(Platform_IsPaused());
    Platform_PauseEvent();
    EXPECT_TRUE(Platform_IsPaused());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Pause event has been registered for this frame\n"}));
    Platform_PauseEvent();
    EXPECT_FALSE(Platform_IsPaused());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Pause event has been registered for this frame\n",
                                                 "Pause event has been unregistered\n"}));
    Platform_PauseEvent();
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(PlatformHooks, TheDeviceIdIsAGuidOfTheMachineAndTheGame) {
    EXPECT_EQ(Platform_GetDeviceId("game"), "NOT SUPPORTED");
    m_info->SetMachineId("0123456789abcdef0123456789abcdef");
    const std::string id = Platform_GetDeviceId("game");
    EXPECT_TRUE(
        std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(Platform_GetDeviceId("game"), id);
    EXPECT_NE(Platform_GetDeviceId("other game"), id);
    EXPECT_THAT(id, ::testing::Not(::testing::HasSubstr("0123456789abcdef")));
}

TEST_F(PlatformHooks, FixedAnswers) {
    EXPECT_EQ(Platform_ReturnZero(), 0);
    EXPECT_EQ(Platform_ReturnZero2(), 0);
    EXPECT_TRUE(Platform_ShowImageStub());
    EXPECT_TRUE(Platform_ShowVideoStub());
    EXPECT_TRUE(Platform_ShowTextStub());
}

} // namespace
} // namespace vornak::test
