#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vornak {

/// The typed text behind `keyboard_string`: UTF-8 with its length in characters kept alongside,
/// so the limits count characters, not bytes.
class KeyboardText {
  public:
    /// Most characters a stored text keeps (the setter's limit).
    static constexpr size_t kMaxLength = 1024;
    /// Typing that brings the text to this many characters restarts it with the last one.
    static constexpr size_t kRestartLength = 1023;

    /// One typed character: Backspace removes the last character, other characters below 32 are
    /// not stored, the rest are appended.
    void type(char32_t character);
    /// Replaces the text by at most kMaxLength characters of `utf8`, up to a zero character if any;
    /// malformed bytes become U+FFFD.
    void assign(std::string_view utf8);
    /// Replaces the text by code points up to the first zero or `count`, at most kMaxLength.
    void assignCodePoints(const uint32_t* codes, size_t count);
    void clear();

    const std::string& utf8() const { return m_utf8; }
    size_t length() const { return m_length; }

  private:
    std::string m_utf8;
    size_t m_length = 0;
};

} // namespace vornak
