#pragma once

#include <cstdint>

/// The source-line lookup of a code buffer's debug information, which error reports and the
/// debugger's steps name lines by.
namespace vornak {

/// One entry of a code buffer's debug position table.
struct CodePosition {
    int32_t codeOffset;
    int32_t sourcePosition; ///< in characters of the source text
};

struct CodePositionTable {
    const CodePosition* entries = nullptr;
    int32_t count = 0;
};

/// The last entry whose code offset is not above `offset`; null without a table or before its
/// first entry.
const CodePosition* DebugInfo_FindPosition(const CodePositionTable* table, int32_t offset);
/// The 1-based line holding the entry's position (-1 without one); a "#line" directive in the
/// walk renumbers, and its name is handed back (newly allocated, the caller frees it with
/// delete[]) when `name` is given.
int32_t SourceLine_GetNumber(const CodePosition* entry, const char* source, char** name);
/// The text of the line holding the entry's position, at most 255 bytes, in a static area;
/// "<unknown source line>" without an entry.
const char* SourceLine_GetText(const CodePosition* entry, const char* source);

} // namespace vornak
