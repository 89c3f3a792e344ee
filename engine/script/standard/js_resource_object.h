#pragma once

#include <cstdint>
#include <span>
#include <string>

/// The global `resource` object: every asset name of the loaded game mapped to its index in its
/// family. Main thread only.
namespace vornak {

/// One family of assets as the loaded tables give it.
struct JSResourceFamily {
    std::int32_t (*count)();
    bool (*exists)(std::int32_t index);
    std::string (*name)(std::int32_t index);
};

/// Builds the object from the families in order (a later name wins over an earlier one), each
/// asset that exists entered as a read-only enumerable number, and adds it to the global object
/// as "resource" (attributes 1). Nothing without a global object.
void JS_CreateResourceObject(std::span<const JSResourceFamily> families);

} // namespace vornak
