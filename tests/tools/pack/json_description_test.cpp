/*
 * Feeds JSON descriptions through the reader, the packer and the loader in turn, and compares the
 * loaded records with the values written in the JSON. One description covers the general parts of
 * a game, the other its paths, timelines, objects and rooms. The last test stops at the reader and
 * matches the start of the error text, which names the place of the fault.
 */
#include "tools/pack/json_description.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/game_data.h"
#include "tests/tools/pack/placeholder_images.h"

#include <gtest/gtest.h>

namespace vornak::pack {
namespace {

// The null entries in "code" and "scripts" stand for empty slots, and are there to show that a
// slot without content survives packing. References are by index: script "start" and "global_init"
// both mean code 0.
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
  "game_end": [],
  "rooms": [{"name": "room_first"}, {"name": "room_second"}]
})";

TEST(JsonDescription, DescribesEveryChunk) {
    const GameDescription d = ReadJsonDescription(kDescription);
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(d), nullptr, data);
    // Stops here on a failed load, with the loader's own message, because everything below reads
    // through data.
    ASSERT_TRUE(status.ok()) << status.error;

    const GameHeader& h = data->header;
    EXPECT_EQ(h.tag, chunk::kGen8);
    EXPECT_EQ(h.debuggerDisabled, 1);
    EXPECT_EQ(h.displayName, "The Demo");
    // The GUID text is taken two digits at a time in order, so its last pair, "0f", is byte 15.
    EXPECT_EQ(h.guid[15], 0x0F);
    EXPECT_EQ(h.roomOrder, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(h.gameSpeed, 60.0f);
    EXPECT_TRUE(h.GarbageCollection());
    EXPECT_EQ(data->options.bits, 532u);
    EXPECT_FALSE(data->options.loadingImageAlpha);
    // The constant "@@SleepMargin" arrives as a number in a field of its own, and the next line
    // shows that Constants() leaves it out and returns just "LIVES".
    EXPECT_EQ(data->options.sleepMargin, 2);
    EXPECT_EQ(data->options.Constants(), (std::vector<OptionConstant>{{"LIVES", "3"}}));
    EXPECT_EQ(data->strings.at(0), "hello");
    ASSERT_EQ(data->code.size(), 2u);
    // The stored value 8194 is 0x2002, and ArgumentCount() gives just the 2 without the higher
    // bit.
    EXPECT_EQ(data->code[0].ArgumentCount(), 2);
    EXPECT_EQ(data->code[0].extra, 7u);
    // Sixteen hexadecimal digits make eight bytes.
    EXPECT_EQ(data->code[0].bytecode.size(), 8u);
    // A null code entry keeps its place in the list and loads with no name at all, which is why
    // the pointer is tested and not the text. Dropping the entry would shift the index of whatever
    // followed it.
    EXPECT_EQ(data->code[1].name.data(), nullptr);
    EXPECT_EQ(data->variables.entries.at(0).kind, -5);
    EXPECT_EQ(data->functions.codeLocals.at(0).localNames, (std::vector<std::string_view>{"i"}));
    EXPECT_EQ(data->scripts.at(0)->name, "start");
    EXPECT_FALSE(data->scripts.at(1));
    EXPECT_EQ(data->globalInitCode, (std::vector<int32_t>{0}));
    EXPECT_TRUE(data->gameEndCode.empty());
}

// Sets some fields away from their defaults and leaves others out, so that both can be seen after
// loading. Colours are written in decimal, as JSON has no hexadecimal numbers: 2164195328 is
// 0x80FF0000 and 4294901760 is 0xFFFF0000.
constexpr std::string_view kWorld = R"({
  "header": {"bytecode_version": 17, "config_name": "Default", "project_name": "World", "major_version": 2},
  "code": [{"name": "wzl_Object_obj_a_Create_0"}, {"name": "wzl_Room_start_Create"}],
  "paths": [{"name": "path_a", "kind": 1, "closed": true, "precision": 6,
             "points": [{"x": 0, "y": 0, "speed": 100}, {"x": 10.5, "y": 4, "speed": 50}]}, null],
  "timelines": [{"name": "tl_a", "moments": [{"step": 5, "code": 0}, {"step": 9, "code": -1}]}],
  "objects": [
    {"name": "obj_a", "sprite": 2, "sprite_marker": true, "solid": true, "depth": -5, "parent": -1, "mask": 2,
     "physics": {"enabled": true, "density": 0.5, "friction": 0.25, "awake": false,
                 "vertices": [{"x": 0, "y": 0}, {"x": 8, "y": 8}]},
     "events": [[{"subtype": 0, "code": 0}], [], [{"subtype": 3, "code": -1}]]},
    null,
    {"name": "obj_b", "parent": 0, "visible": false}
  ],
  "rooms": [{
    "name": "room_start", "caption": "Start", "width": 320, "height": 240, "speed": 60, "colour": 255,
    "creation_code": 1, "views_enabled": true, "keep_display_buffer": true, "format_level": 2,
    "physics": {"enabled": true, "gravity_x": 0, "gravity_y": 9.8, "pixels_to_metres": 0.1},
    "backgrounds": [{"visible": true, "background": 3, "x": 4, "stretch": true}],
    "views": [{"visible": true, "view_width": 160, "port_width": 320, "object": 0}],
    "instances": [{"x": 16, "y": 32, "object": 0, "id": 100001, "pre_creation_code": 0, "colour": 2164195328}],
    "tiles": [{"x": 1, "background": 3, "depth": 100, "id": 10000001, "scale_y": -1}],
    "layers": [
      {"name": "Back", "id": 1, "kind": "background", "depth": 100, "background": {"sprite": 4, "colour": 4294901760}},
      {"name": "Inst", "id": 2, "kind": "instances", "instances": [100001]},
      {"name": "Deco", "id": 3, "kind": "assets", "tiles": [{"x": 8, "width": 16}],
       "sprites": [{"name": "spr_x", "sprite": 1, "angle": 45}]},
      {"name": "Map", "id": 4, "kind": "tiles", "tilemap": {"tile_set": 3, "width": 2, "height": 1, "cells": [1, 4294967295]}},
      {"name": "Empty", "id": 5, "kind": "none"}
    ]
  }]
})";

TEST(JsonDescription, DescribesObjectsRoomsPathsAndTimelines) {
    GameDescription d = ReadJsonDescription(kWorld);
    // The counts follow from the highest indexes used above: sprite 4 in layer "Back" needs five
    // sprites, and background 3 needs four backgrounds. A higher index in the world means raising
    // them.
    test::AddPlaceholderImages(d, 5, 4); // for the sprites and backgrounds the world names
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(d), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    // These four compare whole records before and after packing. Both sides come from the same
    // description, so a value misread from the JSON would still match; the checks further down
    // compare single fields with the JSON for that reason.
    EXPECT_EQ(data->paths, *d.paths);
    EXPECT_EQ(data->timelines, *d.timelines);
    EXPECT_EQ(data->objects, *d.objects);
    EXPECT_EQ(data->rooms, *d.rooms);

    EXPECT_EQ(data->paths.at(0)->points.at(1).x, 10.5f);
    EXPECT_EQ(data->timelines.at(0)->moments.at(1), (TimelineMoment{9, -1}));
    const ObjectRecord& a = *data->objects.at(0);
    EXPECT_TRUE(a.spriteMarker);
    EXPECT_EQ(a.physics.friction, 0.25f);
    EXPECT_FALSE(a.physics.awake);
    // The position in the outer list matters: the empty second list keeps this event at index 2.
    EXPECT_EQ(a.events.at(2), (std::vector<ObjectEvent>{{3, -1}}));
    EXPECT_FALSE(data->objects.at(2)->visible);
    const RoomRecord& r = *data->rooms.at(0);
    // Two separate booleans in the JSON end up as bits of one flags field, and equality also shows
    // that no other bit is set.
    EXPECT_EQ(r.flags, RoomRecord::kViewsEnabled | RoomRecord::kKeepDisplayBuffer);
    EXPECT_EQ(r.physics.gravityY, 9.8f);
    EXPECT_EQ(r.views.at(0).viewWidth, 160);
    EXPECT_EQ(r.views.at(0).viewHeight, 480) << "unset fields keep their defaults";
    EXPECT_EQ(r.instances.at(0).colour, 0x80FF0000u);
    // The instance gives a "pre_creation_code" but no creation code, and -1 is what the omitted
    // one loads as. It also shows that the two are not mixed up.
    EXPECT_EQ(r.instances.at(0).creationCodeId, -1);
    EXPECT_EQ(r.tiles.at(0).tileId, 10000001);
    ASSERT_EQ(r.layers.size(), 5u);
    // std::get throws if the layer holds another kind of data, so these lines check the kind as
    // well as the value. The index has to match the order of the layers in the JSON.
    EXPECT_EQ(std::get<LayerBackground>(r.layers[0].data).colour, 0xFFFF0000u);
    EXPECT_EQ(std::get<LayerAssets>(r.layers[2].data).sprites.at(0).angle, 45.0f);
    // The cell is 4294967295 in the JSON, the largest 32-bit value, so all of its bits have to
    // come through unsigned.
    EXPECT_EQ(std::get<LayerTilemap>(r.layers[3].data).Cell(1), 0xFFFFFFFFu);
    EXPECT_EQ(r.layers[4].kind, 0);
}

// Each case pairs a faulty description with the start of its message, and apart from that fault
// the earlier parts must be acceptable, or another error would come first. The guid "00" is valid
// hexadecimal but one byte long, and the 2 x 2 tile map has one cell instead of four. The key
// "depth" is refused for a tile inside a layer, although a tile of the room itself takes it.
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
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b"},
             "rooms": [{"name": "r", "layers": [{"name": "l", "kind": "paths"}]}]})",
         "description.rooms[0].layers[0].kind: the kind is"},
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b"},
             "rooms": [{"name": "r", "layers": [{"name": "l", "kind": "tiles",
                        "tilemap": {"width": 2, "height": 2, "cells": [1]}}]}]})",
         "description.rooms[0].layers[0].tilemap: a tile map of width x height cells needs that many cells"},
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b"},
             "rooms": [{"name": "r", "layers": [{"name": "l", "kind": "assets", "tiles": [{"depth": 3}]}]}]})",
         "description.rooms[0].layers[0].tiles[0]: unknown key \"depth\""},
        {R"({"header": {"bytecode_version": 17, "config_name": "a", "project_name": "b"},
             "objects": [{"name": "o", "events": [[{"subtype": 0}]]}]})",
         "description.objects[0].events[0][0]: missing key \"code\""},
        {R"({"header": )", "description: not valid JSON"},
        {R"({"header": {}} x)", "description: "},
    };
    // The last case has text after a complete object. Its message must start with "description: "
    // and not "description.header", so the trailing text is refused before the empty header is
    // looked at.
    for (const auto& [json, message] : cases) {
        try {
            ReadJsonDescription(json);
            // Records the failure and goes on, so one accepted description doesn't hide the
            // results of the cases after it.
            ADD_FAILURE() << json;
        } catch (const PackError& e) {
            // Only as many characters as the expected text has are compared, which leaves room for
            // further detail after it. A message shorter than expected still fails, as the cut
            // text is then shorter too.
            EXPECT_EQ(std::string_view(e.what()).substr(0, message.size()), message) << e.what();
        }
    }
}

} // namespace
} // namespace vornak::pack
