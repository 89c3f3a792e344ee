/*
 * Edits the typed text and its character count together, so that the two stay in step whichever
 * way the text changes.
 */
#include "engine/input/keyboard_text.h"

#include "engine/core/strings/utf8_codec.h"

namespace vornak {

void KeyboardText::type(char32_t character) {
    if (character == U'\b') {
        // Backspace on an empty text must not take the unsigned length below 0.
        if (m_length == 0) return;
        Utf8_PopBack(m_utf8);
        --m_length;
        return;
    }
    if (character < 32) return;
    Utf8_Append(m_utf8, character);
    // With 1022 characters stored, the next one makes 1023, so the text is emptied and holds that
    // character alone.
    if (++m_length < kRestartLength) return;
    m_utf8.clear();
    Utf8_Append(m_utf8, character);
    m_length = 1;
}

void KeyboardText::assign(std::string_view utf8) {
    clear();
    for (size_t pos = 0; pos < utf8.size() && m_length < kMaxLength; ++m_length) {
        const char32_t code = Utf8_Next(utf8, pos);
        if (code == 0) return; // the text ends at a zero character, as the recorded form does
        Utf8_Append(m_utf8, code);
    }
}

void KeyboardText::assignCodePoints(const uint32_t* codes, size_t count) {
    clear();
    for (size_t i = 0; i < count && codes[i] != 0 && m_length < kMaxLength; ++i, ++m_length)
        Utf8_Append(m_utf8, codes[i]);
}

void KeyboardText::clear() {
    m_utf8.clear();
    m_length = 0;
}

} // namespace vornak
