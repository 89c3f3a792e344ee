/*
 * Parses ini text into sections and keys, looks them up, edits them and writes them back.
 * IniParser walks the text once with a single position and puts each item at the front of its
 * list, so a forward search meets the latest one first. Edits set m_modified, which
 * WriteFileIfModified clears after a successful write; parsing leaves it alone. Pointers from the
 * Find methods point into the vectors, so an insertion or deletion can invalidate them.
 */
#include "engine/io/ini/ini_file.h"

#include "engine/core/report/console.h"
#include "engine/io/files/load_save.h"

#include <algorithm>
#include <cstdlib>

namespace vornak {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsComment(char c) {
    return c == ';' || c == '#';
}

/// Reads the item syntax of an ini text: sections, keys, quoted and plain values, comments.
class IniParser {
  public:
    IniParser(std::string_view text, std::vector<IniFile::Section>& sections)
        : m_text(text), m_sections(sections) {}

    /// The line (from 1) where reading stopped at a fault, or none when the whole text was read.
    std::optional<size_t> Run() {
        // A UTF-8 byte order mark is stepped over. Reading then starts at the first "[", so keys
        // ahead of it are ignored; without a "[" the position becomes npos and the loop never
        // runs.
        if (m_text.size() > 2 && m_text.substr(0, 3) == "\xEF\xBB\xBF") m_position = 3;
        m_position = m_text.find('[', m_position);
        while (m_position < m_text.size()) {
            SkipBetweenItems();
            if (m_position >= m_text.size()) return std::nullopt;
            const bool read = m_text[m_position] == '[' ? ReadSection() : ReadKey();
            if (!read) return LineAt(m_position);
        }
        return std::nullopt;
    }

  private:
    size_t LineAt(size_t position) const {
        return 1 + static_cast<size_t>(std::count(m_text.begin(), m_text.begin() + position, '\n'));
    }

    /// Skips blanks, line ends and comments; answers whether a line end was crossed.
    bool SkipBetweenItems() {
        bool crossedLine = false;
        while (m_position < m_text.size()) {
            char c = m_text[m_position];
            if (IsBlank(c)) {
                ++m_position;
            } else if (IsLineEnd(c)) {
                crossedLine = true;
                ++m_position;
            } else if (IsComment(c)) {
                // The comment stops short of its line end, so the next round of the loop still
                // records the crossing.
                while (m_position < m_text.size() && !IsLineEnd(m_text[m_position]))
                    ++m_position;
            } else {
                break;
            }
        }
        return crossedLine;
    }

    /// Differs from the script: a header's name ends with its line. A "]" found only on a later
    /// line would make the keys between part of one long name, and a "[" left open would go
    /// unreported.
    bool ReadSection() {
        size_t close = m_position + 1;
        while (close < m_text.size() && m_text[close] != ']' && !IsLineEnd(m_text[close]))
            ++close;
        // The position still stands on the "[" here, so Run reports the header's own line.
        if (close >= m_text.size() || m_text[close] != ']') return false; // an unclosed header ends the text
        std::string name(m_text.substr(m_position + 1, close - m_position - 1));
        // A repeated header starts a section of its own and is not merged with the earlier one.
        m_sections.insert(m_sections.begin(), IniFile::Section{std::move(name), {}});
        m_position = close + 1;
        return true;
    }

    bool ReadKey() {
        size_t equals = m_text.find('=', m_position);
        if (equals == std::string_view::npos) return false;
        // Trims blanks, line ends and comment signs just before the "=", so "speed  =5" is stored
        // under "speed".
        size_t nameEnd = equals;
        while (nameEnd > m_position && (IsBlank(m_text[nameEnd - 1]) || IsLineEnd(m_text[nameEnd - 1]) ||
                                        IsComment(m_text[nameEnd - 1])))
            --nameEnd;
        std::string name(m_text.substr(m_position, nameEnd - m_position));
        m_position = equals + 1;
        // In "a=\nb=1" the skip crosses a line end, so a is dropped and the position already
        // stands on b, ready for the next round.
        if (SkipBetweenItems() || m_position >= m_text.size()) return true; // no value: not stored
        std::string value = ReadValue();
        // The front section is the one whose header was read last, so the key belongs to it.
        if (!m_sections.empty())
            m_sections.front().keys.insert(m_sections.front().keys.begin(),
                                           {std::move(name), std::move(value)});
        return true;
    }

    // Expects the position on the first character after the blanks that follow "=". Both forms
    // leave it at the line end or the end of the text, or, for a plain value, at a comment sign
    // that the next skip consumes.
    std::string ReadValue() {
        char first = m_text[m_position];
        if (first == '"' || first == '\'') {
            size_t start = m_position + 1;
            size_t end = start;
            while (end < m_text.size() && m_text[end] != first && !IsLineEnd(m_text[end]))
                ++end;
            // Whatever follows the closing quote on the line is dropped: "a;b" in quotes followed
            // by a comment gives a;b, as comment signs inside quotes are plain text.
            m_position = end;
            while (m_position < m_text.size() && !IsLineEnd(m_text[m_position]))
                ++m_position;
            return std::string(m_text.substr(start, end - start));
        }
        size_t start = m_position;
        while (m_position < m_text.size() && !IsLineEnd(m_text[m_position]) && !IsComment(m_text[m_position]))
            ++m_position;
        size_t end = m_position;
        // Blanks before a comment or line end are not part of a plain value: "12 ; hp" gives "12".
        while (end > start && IsBlank(m_text[end - 1]))
            --end;
        return std::string(m_text.substr(start, end - start));
    }

    std::string_view m_text;
    std::vector<IniFile::Section>& m_sections;
    size_t m_position = 0;
};

/// The quote a value is written in so that it reads back unchanged: double quotes as a rule,
/// single quotes for a value holding a double quote (and no single one).
char QuoteFor(const std::string& value) {
    return value.find('"') != std::string::npos && value.find('\'') == std::string::npos ? '\'' : '"';
}

} // namespace

// The name is kept even when no file is found, so a later write creates it. A file read from the
// game folder is also written to the save area, where the next open finds it first.
IniFile::IniFile(std::string_view name) : m_name(std::string(name)) {
    std::optional<std::vector<uint8_t>> bytes;
    if (LoadSave_SaveFileExists(name)) {
        bytes = LoadSave_ReadSaveFile(name);
    } else if (LoadSave_BundleFileExists(name)) {
        bytes = LoadSave_ReadBundleFile(name);
    }
    if (bytes) ParseText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::optional<size_t> IniFile::ParseText(std::string_view text) {
    return IniParser(text, m_sections).Run();
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
    for (const Section& entry : m_sections) {
        if (entry.name == section) return &entry;
    }
    return nullptr;
}

IniFile::Section* IniFile::MutableSection(std::string_view section) {
    // The cast is sound because this method is not const and the section belongs to its own
    // m_sections.
    return const_cast<Section*>(FindSection(section));
}

const IniFile::Key* IniFile::FindKey(std::string_view section, std::string_view key) const {
    // Only the first matching section is searched; a key that stands in an older section of the
    // same name is not found.
    const Section* found = FindSection(section);
    if (!found) return nullptr;
    for (const Key& entry : found->keys) {
        if (entry.name == key) return &entry;
    }
    return nullptr;
}

int32_t IniFile::ReadInt(std::string_view section, std::string_view key, int32_t fallback) const {
    const Key* found = FindKey(section, key);
    // Takes the leading integer: "12abc" gives 12 and "abc" gives 0. The fallback is used only for
    // a missing key.
    return found ? static_cast<int32_t>(std::strtol(found->value.c_str(), nullptr, 10)) : fallback;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const Key* found = FindKey(section, key);
    return std::string(found ? std::string_view(found->value) : fallback);
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    // Set before the flush command is examined, since WriteFileIfModified does nothing on a clear
    // flag; a flush therefore writes a named ini even when no value changed.
    m_modified = true;
    if (section == "SYSTEM_COMMAND") {
        if (key == "INI_FILE_FLUSH" && value == "NOW") WriteFileIfModified();
        return;
    }
    // Replaces the same entry that a look-up returns, so a following read sees the new value even
    // among duplicates.
    if (const Key* found = FindKey(section, key)) {
        const_cast<Key*>(found)->value = std::string(value);
        return;
    }
    Section* target = MutableSection(section);
    if (!target) {
        m_sections.insert(m_sections.begin(), Section{std::string(section), {}});
        target = &m_sections.front();
    }
    target->keys.insert(target->keys.begin(), Key{std::string(key), std::string(value)});
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Section* found = MutableSection(section);
    if (!found) return false;
    auto entry =
        std::find_if(found->keys.begin(), found->keys.end(), [&](const Key& k) { return k.name == key; });
    if (entry == found->keys.end()) return false;
    // Only the front match goes. After reading "x=1" and then "x=2", deleting x makes 1 the value
    // found. A section left without keys keeps its header.
    found->keys.erase(entry);
    m_modified = true;
    return true;
}

bool IniFile::DeleteSection(std::string_view section) {
    auto entry = std::find_if(m_sections.begin(), m_sections.end(),
                              [&](const Section& s) { return s.name == section; });
    if (entry == m_sections.end()) return false;
    m_sections.erase(entry);
    m_modified = true;
    return true;
}

std::string IniFile::Text() const {
    std::string text;
    // Follows list order: "[a]" with x=1 and then y=2 comes out with y="2" ahead of x="1".
    for (const Section& section : m_sections) {
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Key& key : section.keys) {
            char quote = QuoteFor(key.value);
            text += key.name;
            text += '=';
            text += quote;
            text += key.value;
            text += quote;
            text += "\r\n";
        }
    }
    return text;
}

bool IniFile::WriteFileIfModified() {
    // Having nothing to write counts as success, also for an ini without a name, whose flag then
    // stays set.
    if (!m_modified || !m_name) return true;
    std::string text = Text();
    // The changes stay marked until they are on disk, so the next flush tries again.
    if (!LoadSave_WriteFile(*m_name, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
        DebugConsole().Output("Unable to write ini file %s\n", m_name->c_str());
        return false;
    }
    m_modified = false;
    return true;
}

std::string IniFile::Serialise() {
    // The text is returned whether or not this write succeeds.
    WriteFileIfModified();
    return Text();
}

} // namespace vornak
