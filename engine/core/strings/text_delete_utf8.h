#pragma once

namespace vornak {

/// Deletes `count` characters of a zero-terminated UTF-8 text in place, starting at the
/// 1-based character `index` (the worker of string_delete). Nothing happens for a null text,
/// a count of 0 or less, or an index outside the text.
///
/// A character's length comes from its lead byte alone (below 0x80 one byte, 0xE0-0xEF three,
/// 0xF0-0xF7 four, any other two) and never reaches past the terminator: a sequence cut short
/// by the end of the text is one character made of the bytes that are there. The bytes after
/// the deleted characters move down unchanged, so malformed sequences are kept as they were.
void Text_DeleteUtf8(char* text, int index, int count);

} // namespace vornak
