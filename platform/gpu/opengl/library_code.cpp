#include "platform/gpu/opengl/library_code.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace vornak::gpu {

namespace {

struct CodeMapping {
    unsigned long begin = 0;
    unsigned long end = 0;
    size_t resident_kb = 0;
    size_t own_kb = 0; ///< pages written since mapped: the only copy of their bytes
};

/// Whether the path at the end of a mapping's line names a file that starts with `name`.
bool NamesLibrary(const char* line, std::string_view name) {
    const char* path = std::strchr(line, '/');
    if (path == nullptr) return false;
    const char* file = std::strrchr(path, '/') + 1;
    return std::string_view(file).substr(0, name.size()) == name;
}

/// The executable mappings of the libraries named `name`, from /proc/self/smaps.
std::vector<CodeMapping> CodeMappings(std::string_view name) {
    std::vector<CodeMapping> mappings;
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (smaps == nullptr) return mappings;
    char line[1024];
    bool in_code = false;
    while (std::fgets(line, sizeof line, smaps) != nullptr) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%lx-%lx %4s", &begin, &end, perms) == 3) {
            in_code = std::strcmp(perms, "r-xp") == 0 && NamesLibrary(line, name);
            if (in_code) mappings.push_back({begin, end});
            continue;
        }
        if (!in_code) continue;
        size_t kb = 0;
        if (std::sscanf(line, "Rss: %zu kB", &kb) == 1) mappings.back().resident_kb = kb;
        if (std::sscanf(line, "Anonymous: %zu kB", &kb) == 1) mappings.back().own_kb = kb;
    }
    std::fclose(smaps);
    return mappings;
}

} // namespace

size_t LibraryCode_Release(std::string_view name) {
    size_t released = 0;
    for (const CodeMapping& code : CodeMappings(name)) {
        if (code.own_kb != 0 || code.resident_kb == 0) continue;
        if (::madvise(reinterpret_cast<void*>(code.begin), code.end - code.begin, MADV_DONTNEED) == 0)
            released += code.resident_kb * 1024;
    }
    return released;
}

} // namespace vornak::gpu
