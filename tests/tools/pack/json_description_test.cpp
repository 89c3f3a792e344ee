#include "tools/pack/json_description.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/game_data.h"

#include <gtest/gtest.h>

namespace vornak::pack {
namespace {

constexpr std::string_view kDescription = R"({
  "header": {
    "tag": "GEN8", "bytecode_version": 17, "debugger_disabled": true, "file_name": "demo",
    "config_name": "Default", "last_instance_id": 100010, "last_tile_id": 10000000, "game_id": 5,
    "guid": "000102030405060708090a0b0c0d0e0f", "project_name": "Demo", "major_version": 2,
    "window_width": 640, "window_height": 360, "info_flags": 32770, "display_name": "The Demo",
    "function_classification": 4, "steam_app_id": 0, "room_order": [0, 1], "game_speed": 60
  },
  "options": {
    "layout": "new", "bits": 532, "window_colour": 255, "loading_image_alpha": false,
    "constants": [ {"name": "@@SleepMargin", "value": "2"}, {"name": "LIVES", "value": "3"} ]
  },
  "strings": ["hello"],
  "code": [
    {"name": "wzl_Script_start", "bytecode": "0100000002000000", "locals": 1, "arguments": 8194, "extra": 7},
    null
  ],
  "variables": {"global_count": 1, "instance_count": 3, "local_count": 0,
                "entries": [{"name": "score", "kind": -5, "id": 0}]},
  "functions": {"entries": [{"name": "show_message"}], "code_locals": [{"code": "wzl_Script_start", "locals": ["i"]}]},
  "scripts": [{"name": "start", "code": 0}, null],
  "global_init": [0],
  "game_end": []
})";

TEST(JsonDescription, DescribesEveryChunk) {
    const GameDescription d = ReadJsonDescription(kDescription);
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(d), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;

    const GameHeader& h = data->header;
    EXPECT_EQ(h.tag, chunk::kGen8);
    EXPECT_EQ(h.debuggerDisabled, 1);
    EXPECT_EQ(h.displayName, "The Demo");
    EXPECT_EQ(h.guid[15], 0x0F);
    EXPECT_EQ(h.roomOrder, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(h.gameSpeed, 60.0f);
    EXPECT_TRUE(h.GarbageCollection());
    EXPECT_EQ(data->options.bits, 532u);
    EXPECT_FALSE(data->options.loadingImageAlpha);
    EXPECT_EQ(data->options.sleepMargin, 2);
    EXPECT_EQ(data->options.Constants(), (std::vector<OptionConstant>{{"LIVES", "3"}}));
    EXPECT_EQ(data->strings.at(0), "hello");
    ASSERT_EQ(data->code.size(), 2u);
    EXPECT_EQ(data->code[0].ArgumentCount(), 2);
    EXPECT_EQ(data->code[0].extra, 7u);
    EXPECT_EQ(data->code[0].bytecode.size(), 8u);
    EXPECT_EQ(data->code[1].name.data(), nullptr);
    EXPECT_EQ(data->variables.entries.at(0).kind, -5);
    EXPECT_EQ(data->functions.codeLocals.at(0).localNames, (std::vector<std::string_view>{"i"}));
    EXPECT_EQ(data->scripts.at(0)->name, "start");
    EXPECT_FALSE(data->scripts.at(1));
    EXPECT_EQ(data->globalInitCode, (std::vector<int32_t>{0}));
    EXPECT_TRUE(data->gameEndCode.empty());
}

TEST(JsonDescription, FaultsAreNamedByTheirPath) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b", "colour": 1}})",
         "description.header: unknown key \"colour\""},
        {R"({"header": {"bytecode_version": 300, "config_name": "a", "project_name": "b"}})",
         "description.header.bytecode_version: the integer 300 is out of range"},
        {R"({"header": {"bytecode_version": 17, "project_name": "b"}})",
         "description.header: missing key \"config_name\""},
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b"},
             "code": [{"name": "x", "bytecode": "0g"}]})",
         "description.code[0].bytecode: \"0g\" is not hexadecimal"},
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": 3}})",
         "description.header.project_name: expected a string"},
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b", "guid": "00"}})",
         "description.header.guid: the GUID is 16 bytes"},
        {R"({"header": )", "description: not valid JSON"},
        {R"({"header": {}} x)", "description: "},
    };
    for (const auto& [json, message] : cases) {
        try {
            ReadJsonDescription(json);
            ADD_FAILURE() << json;
        } catch (const PackError& e) {
            EXPECT_EQ(std::string_view(e.what()).substr(0, message.size()), message) << e.what();
        }
    }
}

} // namespace
} // namespace vornak::pack
