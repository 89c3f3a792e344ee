/*
 * Maps a bytecode offset back to script source: a search of the position table gives an entry,
 * whose position, counted in characters, is then walked through the UTF-8 text to find a line
 * number or the line's text. Both source functions accept the search result as it is, null
 * included. Line texts share one static buffer, so each text found overwrites the one before.
 */
#include "engine/vm/bytecode/vm_source_lines.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace vornak {
namespace {

char g_lineText[256];

/// The byte length of the UTF-8 character that starts with `lead`.
size_t CharacterLength(unsigned char lead) {
    // Continuation bytes and invalid leads count as one byte, so a walk over damaged text still
    // moves forward and ends.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

/// The byte position after walking `count` characters of `text` (stopping at its end).
size_t Walk(const char* text, size_t length, int64_t count) {
    size_t at = 0;
    for (int64_t i = 0; i < count && at < length; ++i)
        at += CharacterLength(static_cast<unsigned char>(text[at]));
    // A character cut off by the end of the text can push the position past it, so the result is
    // held to `length`.
    return at < length ? at : length;
}

size_t CountCharacters(const char* text, size_t length) {
    size_t count = 0;
    for (size_t at = 0; at < length; ++count)
        at += CharacterLength(static_cast<unsigned char>(text[at]));
    return count;
}

} // namespace

const CodePosition* DebugInfo_FindPosition(const CodePositionTable* table, int32_t offset) {
    if (table == nullptr || table->count <= 0 || table->entries[0].codeOffset > offset) return nullptr;
    const CodePosition* found = &table->entries[0];
    // The scan stops at the first offset above the wanted one, so entries must be sorted by rising
    // offset. With offsets 0, 8 and 20, offset 12 gives the entry at 8.
    for (int32_t i = 1; i < table->count && table->entries[i].codeOffset <= offset; ++i)
        found = &table->entries[i];
    return found;
}

// `*name` is written only when a directive is found, so the caller must set it to null beforehand
// to tell the two cases apart.
int32_t SourceLine_GetNumber(const CodePosition* entry, const char* source, char** name) {
    if (entry == nullptr || entry->sourcePosition < 0 || source == nullptr) return -1;
    const size_t length = std::strlen(source);
    int64_t count = entry->sourcePosition;
    if (static_cast<size_t>(count) > length) count = static_cast<int64_t>(length) - 1;
    if (count < 0) return -1;
    const size_t end = Walk(source, length, count);
    int32_t n = 0;
    for (size_t at = 0; at < end;) {
        const char c = source[at];
        at += CharacterLength(static_cast<unsigned char>(c));
        if (c != '\n') continue;
        // A directive one character past the newline's successor renumbers the lines.
        const size_t probe = at < length ? at + CharacterLength(static_cast<unsigned char>(source[at])) : at;
        if (probe < length && std::strncmp(source + probe, "#line ", 6) == 0) {
            const char* cursor = source + probe + 6;
            const char* nameEnd = cursor;
            while (*nameEnd != '\0' && *nameEnd != ' ' && *nameEnd != '\t')
                ++nameEnd;
            if (name != nullptr) {
                *name = new char[static_cast<size_t>(nameEnd - cursor) + 1];
                std::memcpy(*name, cursor, static_cast<size_t>(nameEnd - cursor));
                (*name)[nameEnd - cursor] = '\0';
            }
            while (*nameEnd == ' ' || *nameEnd == '\t')
                ++nameEnd;
            // The first directive reached ends the walk, before its newline is added to `n`: with
            // `n` at 2 and a directive number of 10, the result is 2 + 10 - 1 = 11.
            return n + static_cast<int32_t>(std::strtol(nameEnd, nullptr, 10)) - 1;
        }
        ++n;
    }
    return n + 1;
}

const char* SourceLine_GetText(const CodePosition* entry, const char* source) {
    if (entry == nullptr || source == nullptr) return "<unknown source line>";
    const size_t length = std::strlen(source);
    int64_t count = entry->sourcePosition;
    const int64_t characters = static_cast<int64_t>(CountCharacters(source, length));
    if (count > characters) count = characters - 1;
    if (count < 0) count = 0;
    const size_t end = Walk(source, length, count);
    size_t start = 0;
    // Byte steps suffice here because a newline byte never occurs inside a multi-byte UTF-8
    // character. A newline at the position itself is not passed, so it belongs to the line it
    // ends.
    for (size_t at = 0; at < end; ++at)
        if (source[at] == '\n') start = at + 1;
    size_t copied = 0;
    while (start + copied < length && source[start + copied] != '\n' && copied < 255)
        ++copied;
    std::memcpy(g_lineText, source + start, copied);
    g_lineText[copied] = '\0';
    return g_lineText;
}

} // namespace vornak
