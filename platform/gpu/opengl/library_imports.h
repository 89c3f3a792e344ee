#pragma once

#include <link.h>

#include <string_view>

namespace vornak::gpu {

/// Whether the loaded library that `library` describes (as dl_iterate_phdr hands it over) imports
/// `function`: its dynamic symbol table, read where the library is mapped, lists the name as
/// undefined. Reads memory only, with no call into the dynamic loader.
bool LoadedLibrary_Imports(const dl_phdr_info& library, std::string_view function);

} // namespace vornak::gpu
