#pragma once

#include "engine/data/game_data.h"
#include "tools/pack/game_description.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vornak::test {

/// A registry of compiled functions for the tests: every listed name has a function.
class FakeRegistry : public CompiledFunctionLookup {
  public:
    explicit FakeRegistry(std::vector<std::string> names);
    const CompiledFunction* Find(std::string_view name, size_t codeId) const override;
    /// The handle the registry gives for `name` (null when it has none).
    const CompiledFunction* HandleOf(std::string_view name) const { return Find(name, 0); }

  private:
    std::map<std::string, int, std::less<>> m_slots;
    std::vector<int> m_storage;
};

/// A small game of the given bytecode version: header, options, three code entries, scripts,
/// game start and end code, variables and functions (the newer layout from version 15), and
/// paths, timelines, objects (with the physics fields of the version) and rooms, one of them
/// with every list filled and a layer of every kind; sprites and backgrounds without images
/// give every index those records hold something to name.
pack::GameDescription SmallGame(uint8_t bytecodeVersion = 17);

/// Writes and loads `game`, binding against a registry of its code names.
struct Loaded {
    LoadStatus status;
    std::unique_ptr<GameData> data;
    std::unique_ptr<FakeRegistry> registry; ///< what the code was bound against
};
Loaded LoadBytes(std::vector<uint8_t> bytes, const CompiledFunctionLookup* functions = nullptr);
Loaded RoundTrip(const pack::GameDescription& game);

/// Expects the load of `bytes` to fail with "<TAG> chunk, offset <offset>: ..." containing `detail`.
void ExpectRefusedAt(std::vector<uint8_t> bytes, uint32_t tag, size_t offset, std::string_view detail = {});

/// Writes a little-endian word into a file image.
void Poke32(std::vector<uint8_t>& bytes, size_t pos, uint32_t value);
uint32_t Peek32(const std::vector<uint8_t>& bytes, size_t pos);

} // namespace vornak::test
