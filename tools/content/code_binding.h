#pragma once

#include "tools/content/manifest.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vornak::content {

struct ScriptSlot {
    std::string name;
    int32_t code = -1;
};

/// The game's code entries and script records: each object event and each game script of the
/// registry gets a code entry named after its compiled function.
struct CodeLayout {
    std::vector<std::string> code;                  ///< stack-trace names, in code-id order
    std::vector<std::vector<int32_t>> objectEvents; ///< per manifest object, per event: its code id
    std::vector<std::optional<ScriptSlot>> scripts; ///< by script number; empty numbers stay empty
};

/// `registered` are the stack-trace names of the compiled-function registry, in registry
/// order; `demoBound` those the engine demo's data binds. Every event of the manifest must be
/// registered and every registered event bound by the manifest or the demo (ManifestError
/// otherwise). Game scripts are the registered ones the demo does not bind: pinned ones keep
/// their numbers, the others fill the free numbers in registry order.
CodeLayout Code_Bind(const Manifest& manifest, std::span<const std::string> registered,
                     std::span<const std::string> demoBound);

/// `wzl_Object_<object>_<event>`.
std::string EventFunctionName(const Object& object, const ObjectEvent& event);

} // namespace vornak::content
