#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"

namespace vornak::test {

FakeRegistry::FakeRegistry(std::vector<std::string> names) : storage_(names.size()) {
    for (size_t i = 0; i < names.size(); ++i) slots_.emplace(names[i], static_cast<int>(i));
}

const CompiledFunction* FakeRegistry::Find(std::string_view name, size_t /*codeId*/) const {
    const auto it = slots_.find(name);
    // The loader only stores and compares the handles; any distinct address serves.
    return it == slots_.end() ? nullptr : reinterpret_cast<const CompiledFunction*>(&storage_[it->second]);
}

pack::GameDescription SmallGame(uint8_t version) {
    pack::GameDescription g;
    GameHeader& h = g.header;
    h.tag = chunk::kGen8;
    h.debuggerDisabled = 1;
    h.bytecodeVersion = version;
    h.fileName = "small";
    h.configName = "Default";
    h.lastInstanceId = 100123;
    h.lastTileId = 10000042;
    h.gameId = 77;
    for (size_t i = 0; i < h.guid.size(); ++i) h.guid[i] = static_cast<uint8_t>(0xA0 + i);
    h.projectName = "Small";
    h.majorVersion = 2;
    h.windowWidth = 1280;
    h.windowHeight = 720;
    h.infoFlags = 0x8002;
    if (version >= 10) h.displayName = "Small Game";
    if (version >= 12) h.functionClassification = 0x0200000000000004ull;
    if (version >= 13) h.steamAppId = 4242;
    h.roomOrder = {2, 0, 1};
    if (version >= 14) h.gameSpeed = 60.0f;

    GameOptions& o = g.options.emplace();
    o.bits = GameOptions::kDefaultBits | 1u << 2;
    o.windowColour = 0x123456;
    o.entries = {{"@@SleepMargin", "4"}, {"MAX_LEVEL", "12"}, {"@@DrawColour", "0xFF00FF00"}, {"VersionMajor", "3"}};
    o.sleepMargin = 4;
    o.drawColour = 0xFF00FF00;
    o.versionMajor = 3;

    const bool newLayout = version > 14;
    auto& code = g.code.emplace();
    code.push_back({"wzl_Script_init", g.Keep(std::vector<uint8_t>{1, 0, 0, 0}), 0, 0, 0});
    code.push_back({"wzl_Object_player_Step_0", {}, 0, 0, 0});
    code.push_back({"wzl_Script_end", g.Keep(std::vector<uint8_t>{2, 0, 0, 0, 3, 0, 0, 0}), 0, 0, 0});
    if (newLayout) code[2] = {"wzl_Script_end", code[2].bytecode, 2, 0x2001, 9};

    g.scripts.emplace() = {ScriptRecord{"init", 0}, std::nullopt, ScriptRecord{"end", 2}};
    g.globalInitCode = std::vector<int32_t>{0};
    g.gameEndCode = std::vector<int32_t>{2, 0};

    VariableTable& v = g.variables.emplace();
    if (newLayout) {
        v.globalCount = 1;
        v.instanceCount = 2;
        v.localCount = 1;
        v.entries = {{"score_total", -5, 0, 0, 0}, {"hp", -1, 0, 0, 0}, {"x", -6, -6, 0, 0}};
    } else {
        v.entries = {{"score_total", 0, 0, 0, 0}, {"hp", 0, 0, 0, 0}};
    }
    FunctionTable& f = g.functions.emplace();
    f.entries = {{"instance_create", 0, 0}, {"show_debug_message", 0, 0}};
    if (newLayout) f.codeLocals = {{"wzl_Script_init", {"arguments", "i"}}, {"wzl_Script_end", {}}};

    g.strings = {"first listed", "wzl_Script_init"};
    return g;
}

Loaded LoadBytes(std::vector<uint8_t> bytes, const CompiledFunctionLookup* functions) {
    Loaded loaded;
    loaded.status = GameData_Load(std::move(bytes), functions, loaded.data);
    return loaded;
}

Loaded RoundTrip(const pack::GameDescription& game) {
    std::vector<std::string> names;
    if (game.code)
        for (const CodeEntry& e : *game.code) names.emplace_back(e.name);
    auto registry = std::make_unique<FakeRegistry>(names);
    Loaded loaded = LoadBytes(pack::PackGame(game), registry.get());
    loaded.registry = std::move(registry);
    return loaded;
}

void Poke32(std::vector<uint8_t>& bytes, size_t pos, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(pos + i) = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Peek32(const std::vector<uint8_t>& bytes, size_t pos) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes.at(pos + i)) << (8 * i);
    return v;
}

} // namespace vornak::test
