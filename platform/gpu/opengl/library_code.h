#pragma once

#include <cstddef>
#include <string_view>

namespace vornak::gpu {

/// Hands back to the system the resident pages of the code of the loaded libraries whose file
/// name starts with `name`: the executable mappings of their files that hold no page of their
/// own (a debugger's breakpoint, say), which would be lost. Such pages are read from the file
/// again, mostly from the system's cache, when the code next runs. Answers the bytes handed back.
size_t LibraryCode_Release(std::string_view name);

} // namespace vornak::gpu
