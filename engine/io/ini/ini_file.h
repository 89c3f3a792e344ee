#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

/// Named settings in sections, held in memory and written back whole. Sections and the keys in
/// each section are kept in list order: new ones go to the front, so a file read and written
/// back has them reversed. Names compare byte for byte with case; duplicates are all kept and
/// look-ups find the one read last. Game thread only.
class IniFile {
  public:
    struct Key {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys; ///< list order: front first
    };

    /// An ini without a name (never written to a file) and without sections.
    IniFile() = default;
    /// Reads `name` from the save area when it is there, else from the game folder; a file in
    /// neither gives an empty ini with that name.
    explicit IniFile(std::string_view name);

    /// Parses `text` into this ini, after what it already holds. A section header not closed on
    /// its own line or a key without "=" ends the reading: the line it is on is returned, what
    /// came before is kept.
    std::optional<size_t> ParseText(std::string_view text);

    const Section* FindSection(std::string_view section) const;
    const Key* FindKey(std::string_view section, std::string_view key) const;
    int32_t ReadInt(std::string_view section, std::string_view key, int32_t fallback) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

    /// Stores `value` under the key, creating section and key at the front when missing. The
    /// section "SYSTEM_COMMAND" stores nothing: its key "INI_FILE_FLUSH" with the value "NOW"
    /// writes the file at once.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    /// The whole file as text, writing the file first when it is modified and has a name.
    std::string Serialise();
    /// The text of the sections as they stand, CR LF line ends, values quoted.
    std::string Text() const;
    /// Writes the file into the save area when it is modified and has a name. A failed write is
    /// logged, answers false and keeps the modified flag, so the next flush tries again.
    bool WriteFileIfModified();

    bool Modified() const { return m_modified; }
    const std::vector<Section>& Sections() const { return m_sections; }

  private:
    Section* MutableSection(std::string_view section);

    std::optional<std::string> m_name;
    std::vector<Section> m_sections; ///< list order: front first
    bool m_modified = false;
};

} // namespace vornak
