#pragma once

#include <cstdint>

/// A count of the changes that may change what Function_Find answers for a name: a built-in
/// added, the table freed, a script set or the script table cleared, the extension finder or its
/// packages changed, the code mode switched. Whoever keeps answers by name asks again once it has
/// moved. Main thread only.
namespace vornak {

std::uint32_t Function_FindVersion();
/// Called by whatever makes one of those changes.
void Function_FindMayChange();

} // namespace vornak
