#include "tools/pack/json_description.h"

#include "engine/data/chunk_tags.h"

#include "tools/pack/json_node.h"
#include "tools/pack/json_resources.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace vornak::pack {

namespace {

/// Reads the texts of a description into its own storage.
class DescriptionReader {
  public:
    explicit DescriptionReader(GameDescription& d) : d_(d) {}

    std::string_view Text(const Node& n) { return d_.Keep(n.Text()); }
    std::string_view OptionalText(const Node& parent, const char* key) {
        const std::optional<Node> n = parent.Optional(key);
        return n ? Text(*n) : std::string_view{};
    }

    void Header(const Node& n) {
        n.OnlyKeys({"tag", "debugger_disabled", "bytecode_version", "file_name", "config_name", "last_instance_id",
                    "last_tile_id", "game_id", "guid", "project_name", "major_version", "window_width",
                    "window_height", "info_flags", "display_name", "function_classification", "steam_app_id",
                    "room_order", "game_speed"});
        GameHeader& h = d_.header;
        h.tag = chunk::kGen8;
        if (auto tag = n.Optional("tag")) {
            const std::string text = tag->Text();
            if (text != "GEN8" && text != "GEN7" && text != "GENL") tag->Fail("the header tag is GEN8, GEN7 or GENL");
            h.tag = chunk::Tag({text[0], text[1], text[2], text[3], '\0'});
        }
        if (auto v = n.Optional("debugger_disabled")) h.debuggerDisabled = v->Bool() ? 1 : 0;
        h.bytecodeVersion = static_cast<uint8_t>(n.Field("bytecode_version").Int(0, 255));
        h.fileName = OptionalText(n, "file_name");
        h.configName = Text(n.Field("config_name"));
        h.projectName = Text(n.Field("project_name"));
        h.displayName = OptionalText(n, "display_name");
        if (auto v = n.Optional("last_instance_id")) h.lastInstanceId = v->I32();
        if (auto v = n.Optional("last_tile_id")) h.lastTileId = v->I32();
        if (auto v = n.Optional("game_id")) h.gameId = v->I32();
        if (auto v = n.Optional("guid")) {
            const std::vector<uint8_t> guid = v->Hex();
            if (guid.size() != h.guid.size()) v->Fail("the GUID is 16 bytes (32 hexadecimal digits)");
            std::copy(guid.begin(), guid.end(), h.guid.begin());
        }
        if (auto v = n.Optional("major_version")) h.majorVersion = v->I32();
        if (auto v = n.Optional("window_width")) h.windowWidth = v->I32();
        if (auto v = n.Optional("window_height")) h.windowHeight = v->I32();
        if (auto v = n.Optional("info_flags")) h.infoFlags = v->U32();
        if (auto v = n.Optional("function_classification"))
            h.functionClassification = static_cast<uint64_t>(v->Int(INT64_MIN, INT64_MAX));
        if (auto v = n.Optional("steam_app_id")) h.steamAppId = v->U32();
        if (auto v = n.Optional("room_order"))
            for (const Node& room : v->Items()) h.roomOrder.push_back(room.I32());
        if (auto v = n.Optional("game_speed")) h.gameSpeed = static_cast<float>(v->Number());
    }

    void Options(const Node& n) {
        n.OnlyKeys({"layout", "bits", "scale", "window_colour", "colour_depth", "resolution", "frequency",
                    "vertex_sync", "priority", "loading_image_alpha", "constants"});
        GameOptions& o = d_.options.emplace();
        if (auto v = n.Optional("layout")) {
            const std::string layout = v->Text();
            if (layout != "new" && layout != "old") v->Fail("the layout is \"new\" or \"old\"");
            o.layout = layout == "new" ? GameOptions::Layout::New : GameOptions::Layout::Old;
        }
        const std::pair<const char*, uint32_t GameOptions::*> words[] = {
            {"bits", &GameOptions::bits},           {"scale", &GameOptions::scale},
            {"window_colour", &GameOptions::windowColour}, {"colour_depth", &GameOptions::colourDepth},
            {"resolution", &GameOptions::resolution}, {"frequency", &GameOptions::frequency},
            {"vertex_sync", &GameOptions::vertexSync}, {"priority", &GameOptions::priority}};
        for (const auto& [key, field] : words)
            if (auto v = n.Optional(key)) o.*field = v->U32();
        if (auto v = n.Optional("loading_image_alpha")) o.loadingImageAlpha = v->Bool();
        if (auto v = n.Optional("constants"))
            for (const Node& c : v->Items()) {
                c.OnlyKeys({"name", "value"});
                o.entries.push_back({Text(c.Field("name")), Text(c.Field("value"))});
            }
    }

    void Code(const Node& n) {
        auto& code = d_.code.emplace();
        for (const Node& e : n.Items()) {
            CodeEntry& entry = code.emplace_back();
            if (e.IsNull()) continue; // an empty slot
            e.OnlyKeys({"name", "bytecode", "locals", "arguments", "extra"});
            entry.name = Text(e.Field("name"));
            if (auto v = e.Optional("bytecode")) entry.bytecode = d_.Keep(v->Hex());
            if (auto v = e.Optional("locals")) entry.locals = static_cast<uint16_t>(v->Int(0, UINT16_MAX));
            if (auto v = e.Optional("arguments")) entry.arguments = static_cast<uint16_t>(v->Int(0, UINT16_MAX));
            if (auto v = e.Optional("extra")) entry.extra = v->Word();
        }
    }

    void Variables(const Node& n) {
        n.OnlyKeys({"global_count", "instance_count", "local_count", "entries"});
        VariableTable& t = d_.variables.emplace();
        if (auto v = n.Optional("global_count")) t.globalCount = v->I32();
        if (auto v = n.Optional("instance_count")) t.instanceCount = v->I32();
        if (auto v = n.Optional("local_count")) t.localCount = v->I32();
        if (auto v = n.Optional("entries"))
            for (const Node& e : v->Items()) {
                e.OnlyKeys({"name", "kind", "id", "occurrences", "first_occurrence"});
                VariableEntry& entry = t.entries.emplace_back();
                entry.name = Text(e.Field("name"));
                if (auto k = e.Optional("kind")) entry.kind = k->I32();
                if (auto k = e.Optional("id")) entry.id = k->I32();
                Occurrences(e, entry.occurrences, entry.firstOccurrence);
            }
    }

    void Functions(const Node& n) {
        n.OnlyKeys({"entries", "code_locals"});
        FunctionTable& t = d_.functions.emplace();
        if (auto v = n.Optional("entries"))
            for (const Node& e : v->Items()) {
                e.OnlyKeys({"name", "occurrences", "first_occurrence"});
                FunctionEntry& entry = t.entries.emplace_back();
                entry.name = Text(e.Field("name"));
                Occurrences(e, entry.occurrences, entry.firstOccurrence);
            }
        if (auto v = n.Optional("code_locals"))
            for (const Node& e : v->Items()) {
                e.OnlyKeys({"code", "locals"});
                CodeLocals& locals = t.codeLocals.emplace_back();
                locals.codeName = Text(e.Field("code"));
                if (auto names = e.Optional("locals"))
                    for (const Node& name : names->Items()) locals.localNames.push_back(Text(name));
            }
    }

    void Scripts(const Node& n) {
        auto& scripts = d_.scripts.emplace();
        for (const Node& s : n.Items()) {
            std::optional<ScriptRecord>& slot = scripts.emplace_back();
            if (s.IsNull()) continue;
            s.OnlyKeys({"name", "code"});
            slot = ScriptRecord{Text(s.Field("name")), s.Field("code").I32()};
        }
    }

    static std::vector<int32_t> CodeIds(const Node& n) {
        std::vector<int32_t> ids;
        for (const Node& id : n.Items()) ids.push_back(id.I32());
        return ids;
    }

  private:
    static void Occurrences(const Node& e, uint32_t& count, uint32_t& first) {
        if (auto v = e.Optional("occurrences")) count = v->U32();
        if (auto v = e.Optional("first_occurrence")) first = v->U32();
    }

    GameDescription& d_;
};

} // namespace

GameDescription ReadJsonDescription(std::string_view json, std::string_view baseDir) {
    std::unique_ptr<json_tokener, void (*)(json_tokener*)> tokener(json_tokener_new(), &json_tokener_free);
    std::unique_ptr<json_object, int (*)(json_object*)> root(
        json_tokener_parse_ex(tokener.get(), json.data(), static_cast<int>(json.size())), &json_object_put);
    const json_tokener_error error = json_tokener_get_error(tokener.get());
    if (!root || error != json_tokener_success)
        throw PackError("description: not valid JSON (" + std::string(json_tokener_error_desc(error)) + " near byte " +
                        std::to_string(json_tokener_get_parse_end(tokener.get())) + ")");
    if (json_tokener_get_parse_end(tokener.get()) != json.size())
        throw PackError("description: text follows the JSON value");

    GameDescription d;
    DescriptionReader read(d);
    const Node top(root.get(), "description");
    top.OnlyKeys({"header", "options", "strings", "code", "variables", "functions", "scripts", "global_init", "game_end",
                  "textures", "sprites", "backgrounds", "fonts", "shaders", "audio_groups", "sounds"});
    read.Header(top.Field("header"));
    if (auto n = top.Optional("options")) read.Options(*n);
    if (auto n = top.Optional("strings"))
        for (const Node& s : n->Items()) d.strings.push_back(read.Text(s));
    if (auto n = top.Optional("code")) read.Code(*n);
    if (auto n = top.Optional("variables")) read.Variables(*n);
    if (auto n = top.Optional("functions")) read.Functions(*n);
    if (auto n = top.Optional("scripts")) read.Scripts(*n);
    if (auto n = top.Optional("global_init")) d.globalInitCode = DescriptionReader::CodeIds(*n);
    if (auto n = top.Optional("game_end")) d.gameEndCode = DescriptionReader::CodeIds(*n);
    ReadJsonResources(top, d, std::string(baseDir));
    return d;
}

} // namespace vornak::pack
