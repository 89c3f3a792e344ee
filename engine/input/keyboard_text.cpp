#include "engine/input/keyboard_text.h"

#include "engine/core/utf8_codec.h"

namespace vornak {

void KeyboardText::type(char32_t character) {
    if (character == U'\b') {
        if (length_ == 0) return;
        Utf8_PopBack(utf8_);
        --length_;
        return;
    }
    if (character < 32) return;
    Utf8_Append(utf8_, character);
    if (++length_ < kRestartLength) return;
    utf8_.clear();
    Utf8_Append(utf8_, character);
    length_ = 1;
}

void KeyboardText::assign(std::string_view utf8) {
    clear();
    for (size_t pos = 0; pos < utf8.size() && length_ < kMaxLength; ++length_) {
        const char32_t code = Utf8_Next(utf8, pos);
        if (code == 0) return; // the text ends at a zero character, as the recorded form does
        Utf8_Append(utf8_, code);
    }
}

void KeyboardText::assignCodePoints(const uint32_t* codes, size_t count) {
    clear();
    for (size_t i = 0; i < count && codes[i] != 0 && length_ < kMaxLength; ++i, ++length_)
        Utf8_Append(utf8_, codes[i]);
}

void KeyboardText::clear() {
    utf8_.clear();
    length_ = 0;
}

} // namespace vornak
