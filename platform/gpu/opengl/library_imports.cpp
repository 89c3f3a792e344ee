#include "platform/gpu/opengl/library_imports.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vornak::gpu {

namespace {

/// What the dynamic section says of the library's symbols.
struct SymbolTables {
    const ElfW(Sym) * symbols = nullptr;
    const char* names = nullptr;
    size_t names_size = 0;
    const uint32_t* gnu_hash = nullptr;
    const ElfW(Word) * sysv_hash = nullptr;
};

/// Where an address the dynamic section gives lies in this process: the loader rewrites them in
/// place on most targets; where it leaves them as the file has them, they are from the library's
/// load address.
const void* Mapped(const dl_phdr_info& library, ElfW(Addr) address) {
    return reinterpret_cast<const void*>(address >= library.dlpi_addr ? address
                                                                      : library.dlpi_addr + address);
}

SymbolTables SymbolTablesOf(const dl_phdr_info& library) {
    SymbolTables tables;
    for (ElfW(Half) i = 0; i < library.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = library.dlpi_phdr[i];
        if (segment.p_type != PT_DYNAMIC) continue;
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(library.dlpi_addr + segment.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            switch (entry->d_tag) {
            case DT_SYMTAB:
                tables.symbols = static_cast<const ElfW(Sym)*>(Mapped(library, entry->d_un.d_ptr));
                break;
            case DT_STRTAB:
                tables.names = static_cast<const char*>(Mapped(library, entry->d_un.d_ptr));
                break;
            case DT_STRSZ:
                tables.names_size = entry->d_un.d_val;
                break;
            case DT_GNU_HASH:
                tables.gnu_hash = static_cast<const uint32_t*>(Mapped(library, entry->d_un.d_ptr));
                break;
            case DT_HASH:
                tables.sysv_hash = static_cast<const ElfW(Word)*>(Mapped(library, entry->d_un.d_ptr));
                break;
            default:
                break;
            }
        }
    }
    return tables;
}

/// The symbols of a GNU hash table: its chains run over the symbols from its first hashed one
/// to the last, whose chain word has the low bit set; the undefined ones come before the first.
size_t SymbolsInGnuHash(const uint32_t* table) {
    const uint32_t buckets = table[0], first_hashed = table[1], bloom_words = table[2];
    const auto* bucket =
        reinterpret_cast<const uint32_t*>(reinterpret_cast<const ElfW(Addr)*>(table + 4) + bloom_words);
    const uint32_t* chain = bucket + buckets;
    const uint32_t last_start = buckets == 0 ? 0 : *std::max_element(bucket, bucket + buckets);
    if (last_start < first_hashed) return first_hashed;
    uint32_t last = last_start;
    while ((chain[last - first_hashed] & 1) == 0)
        ++last;
    return size_t{last} + 1;
}

/// The symbols of the table; a SysV hash table has a chain entry for each.
size_t SymbolCount(const SymbolTables& tables) {
    if (tables.gnu_hash != nullptr) return SymbolsInGnuHash(tables.gnu_hash);
    return tables.sysv_hash != nullptr ? tables.sysv_hash[1] : 0;
}

} // namespace

bool LoadedLibrary_Imports(const dl_phdr_info& library, std::string_view function) {
    const SymbolTables tables = SymbolTablesOf(library);
    if (tables.symbols == nullptr || tables.names == nullptr) return false;
    const size_t count = SymbolCount(tables);
    // The first symbol is the null one.
    for (size_t i = 1; i < count; ++i) {
        const ElfW(Sym)& symbol = tables.symbols[i];
        if (symbol.st_shndx != SHN_UNDEF || symbol.st_name >= tables.names_size) continue;
        const char* name = tables.names + symbol.st_name;
        if (std::string_view(name, strnlen(name, tables.names_size - symbol.st_name)) == function)
            return true;
    }
    return false;
}

} // namespace vornak::gpu
