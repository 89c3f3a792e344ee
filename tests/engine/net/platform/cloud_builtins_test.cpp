#include "engine/net/platform/cloud_builtins.h"

#include <string>
#include <vector>

#include "engine/ds/ds_tables.h"
#include "engine/net/platform/achievement_cache.h"
#include "tests/engine/builtins/builtin_test_support.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

class CloudBuiltins : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        ResetCallRuntime();
        Code_InstallErrorRoutes();
        Builtins_RegisterCloud();
        AchievementCache_Clear();
    }
    void TearDown() override {
        ResetCallRuntime();
        TempSaveRoot::TearDown();
    }

    /// The call's number and the message of the error it showed ("" for none).
    static std::pair<double, std::string> Run(const char* name, std::initializer_list<Value> args) {
        Error_ResetState();
        const Value result = CallBuiltin(name, args);
        EXPECT_EQ(result.kind(), KIND_NUMBER) << name;
        return {result.raw()->real, ReportMessage(SharedString_Text(Error_Last()))};
    }
    ExitTrap m_exitTrap;
};

TEST_F(CloudBuiltins, CloudCallsAnswerTheNextRequestIdWithoutTakingIt) {
    const double next = Async_NextRequestId();
    EXPECT_EQ(Run("cloud_synchronise", {}).first, next);
    EXPECT_EQ(Run("cloud_synchronise", {}).first, next);
    EXPECT_EQ(Run("cloud_string_save", {Value("data"), Value("slot 1")}).first, next);
    WriteText(save + "/profile.sav", "x");
    EXPECT_EQ(Run("cloud_file_save", {Value("profile.sav"), Value("d")}).first, next);
    ClearLines();
    EXPECT_EQ(Run("cloud_file_save", {Value("none.sav"), Value("d")}).first, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ERROR!!! :: Failed to open file: none.sav\n"}));
    EXPECT_EQ(Run("cloud_string_save", {Value("data")}),
              std::make_pair(0.0, std::string("Illegal argument count")));
    EXPECT_EQ(Run("cloud_string_save", {Value(1.0), Value(2.0)}).second, "Illegal argument type");
}

TEST_F(CloudBuiltins, AchievementPostsCheckTheirArgumentsAndReachNoService) {
    EXPECT_EQ(Run("achievement_available", {}).first, 0);
    EXPECT_EQ(Run("achievement_post", {Value(3.0), Value(50.0)}),
              std::make_pair(0.0, std::string("Illegal argument type")));
    EXPECT_EQ(Run("achievement_post", {Value("a"), Value(50.0)}), std::make_pair(0.0, std::string()));
    EXPECT_EQ(Run("Wuzo_PostScore", {Value("board"), Value(10.0), Value(1.0)}).second,
              "Illegal argument count");
    EXPECT_TRUE(AchievementCache_Pending().empty());
}

TEST_F(CloudBuiltins, TheCompletionMapSplitsTheBufferAtTheBytesReceived) {
    auto* record = new HTTP_REQ_CONTEXT(nullptr, 8, nullptr, nullptr, nullptr, true);
    const std::string bytes = "descRESU";
    std::copy(bytes.begin(), bytes.end(), record->resultBuffer.begin());
    record->bytesReceived = 4;
    record->httpStatus = 0;
    ClearLines();
    int32_t map = -1;
    EXPECT_EQ(CloudAsync_Completion(record, nullptr, &map), ev_cloud);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "CloudFuncAsync. nDownloadBufferSize: 8. nDownloadOffset: 4. Buffer: desc.\n"}));
    CDS_Map* result = DS_MapTable().Get(map);
    ASSERT_NE(result, nullptr);
    auto text = [result](const char* key) {
        RValue name{};
        RValue_InitString(&name, key);
        const DsMapEntry* entry = result->FindEntry(&name);
        RValue_Free(&name);
        const char* found = entry != nullptr ? RValue_GetCString(&entry->value) : nullptr;
        return std::string(found != nullptr ? found : "<none>");
    };
    EXPECT_EQ(text("resultString"), "RESU");
    EXPECT_EQ(text("description"), "desc");
    EXPECT_EQ(text("errorString"), "<none>");
    HttpRequest_Unlink(record);
    DS_MapTable().Destroy(map);
}

} // namespace
} // namespace vornak::test
