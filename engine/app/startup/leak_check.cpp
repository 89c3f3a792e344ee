#include "engine/app/startup/leak_check.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "platform/base/heap_replaced.h"

namespace vornak {

void LeakCheck_KeepLibrariesLoaded() {
    if constexpr (!kHeapReplacedBySanitizer) return;
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &names);
    // Not under the walk's lock. The handles are never closed: closing them would not unload the
    // libraries, which are now marked never to be.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace vornak
