/*
 * Parses ini text into sections and keys held in memory, answers lookups, applies edits and turns
 * the result back into text. The constructor loads the bytes and ParseText hands them to
 * IniParser, which fills sections_ directly. New sections and keys go to the front of their
 * vectors and lookups scan from the front, so the last duplicate in a text wins. Write, DeleteKey
 * and DeleteSection set modified_, which WriteFileIfModified tests before it saves.
 */
#include "engine/io/ini_file.h"

#include "engine/io/load_save.h"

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
        : text_(text), sections_(sections) {}

    void Run() {
        if (text_.size() > 2 && text_.substr(0, 3) == "\xEF\xBB\xBF") position_ = 3;
        // Text before the first bracket belongs to no section and is dropped. Without a bracket,
        // find gives npos, which is not below the size, so the loop does not start.
        position_ = text_.find('[', position_);
        while (position_ < text_.size()) {
            SkipBetweenItems();
            if (position_ >= text_.size()) return;
            if (text_[position_] == '[') {
                if (!ReadSection()) return;
            } else if (!ReadKey()) {
                return;
            }
        }
    }

  private:
    /// Skips blanks, line ends and comments; answers whether a line end was crossed.
    bool SkipBetweenItems() {
        bool crossedLine = false;
        while (position_ < text_.size()) {
            char c = text_[position_];
            if (IsBlank(c)) {
                ++position_;
            } else if (IsLineEnd(c)) {
                crossedLine = true;
                ++position_;
            } else if (IsComment(c)) {
                while (position_ < text_.size() && !IsLineEnd(text_[position_]))
                    ++position_;
            } else {
                break;
            }
        }
        return crossedLine;
    }

    // Takes the name between the brackets as it stands, blanks included: "[a b]" at position 0 has
    // close at 4 and gives substr(1, 3). The section goes to the front, where ReadKey puts the
    // keys that follow.
    bool ReadSection() {
        size_t close = text_.find(']', position_ + 1);
        if (close == std::string_view::npos) return false; // an unclosed header ends the text
        std::string name(text_.substr(position_ + 1, close - position_ - 1));
        sections_.insert(sections_.begin(), IniFile::Section{std::move(name), {}});
        position_ = close + 1;
        return true;
    }

    bool ReadKey() {
        size_t equals = text_.find('=', position_);
        if (equals == std::string_view::npos) return false;
        size_t nameEnd = equals;
        // Trailing blanks, line ends and comment signs are cut, so "speed = 5" is stored under
        // "speed". The bound on position_ leaves an empty name for "=5".
        while (nameEnd > position_ && (IsBlank(text_[nameEnd - 1]) || IsLineEnd(text_[nameEnd - 1]) ||
                                       IsComment(text_[nameEnd - 1])))
            --nameEnd;
        std::string name(text_.substr(position_, nameEnd - position_));
        position_ = equals + 1;
        // Crossing a line end here means the key had no value, and position_ already stands on the
        // next item. With "a=" on one line and "b=2" on the next, a is dropped and b is read on
        // the next pass.
        if (SkipBetweenItems() || position_ >= text_.size()) return true; // no value: not stored
        std::string value = ReadValue();
        if (!sections_.empty())
            sections_.front().keys.insert(sections_.front().keys.begin(),
                                          {std::move(name), std::move(value)});
        return true;
    }

    // Expects position_ on the first character of the value, which ReadKey has checked. A quoted
    // value ends at the same quote or at the line end, and the rest of the line is skipped. A
    // plain value also ends at a comment sign and loses its trailing blanks, so a;b gives a, while
    // "a;b" in quotes is kept whole.
    std::string ReadValue() {
        char first = text_[position_];
        if (first == '"' || first == '\'') {
            size_t start = position_ + 1;
            size_t end = start;
            while (end < text_.size() && text_[end] != first && !IsLineEnd(text_[end]))
                ++end;
            position_ = end;
            while (position_ < text_.size() && !IsLineEnd(text_[position_]))
                ++position_;
            return std::string(text_.substr(start, end - start));
        }
        size_t start = position_;
        while (position_ < text_.size() && !IsLineEnd(text_[position_]) && !IsComment(text_[position_]))
            ++position_;
        size_t end = position_;
        while (end > start && IsBlank(text_[end - 1]))
            --end;
        return std::string(text_.substr(start, end - start));
    }

    // The text and the section vector are both borrowed and have to outlive the parser.
    std::string_view text_;
    std::vector<IniFile::Section>& sections_;
    size_t position_ = 0;
};

/// The quote a value is written in so that it reads back unchanged: double quotes as a rule,
/// single quotes for a value holding a double quote (and no single one).
char QuoteFor(const std::string& value) {
    return value.find('"') != std::string::npos && value.find('\'') == std::string::npos ? '\'' : '"';
}

} // namespace

IniFile::IniFile(std::string_view name) : name_(std::string(name)) {
    std::optional<std::vector<uint8_t>> bytes;
    // A save file hides the bundled file of the same name; the two are not merged. When neither
    // exists, bytes stays unset and nothing is parsed.
    if (LoadSave_SaveFileExists(name)) {
        bytes = LoadSave_ReadSaveFile(name);
    } else if (LoadSave_BundleFileExists(name)) {
        bytes = LoadSave_ReadBundleFile(name);
    }
    // The parser copies names and values into strings, so nothing refers to bytes once the
    // constructor ends.
    if (bytes) ParseText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void IniFile::ParseText(std::string_view text) {
    IniParser(text, sections_).Run();
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
    for (const Section& entry : sections_) {
        if (entry.name == section) return &entry;
    }
    return nullptr;
}

// The pointer lasts only until sections_ gains or loses an entry.
IniFile::Section* IniFile::MutableSection(std::string_view section) {
    return const_cast<Section*>(FindSection(section));
}

const IniFile::Key* IniFile::FindKey(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return nullptr;
    for (const Key& entry : found->keys) {
        if (entry.name == key) return &entry;
    }
    return nullptr;
}

// The fallback serves a missing key only. strtol reads the leading number and ignores what
// follows, so "12.7" gives 12 and "abc" gives 0.
int32_t IniFile::ReadInt(std::string_view section, std::string_view key, int32_t fallback) const {
    const Key* found = FindKey(section, key);
    return found ? static_cast<int32_t>(std::strtol(found->value.c_str(), nullptr, 10)) : fallback;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const Key* found = FindKey(section, key);
    return std::string(found ? std::string_view(found->value) : fallback);
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    // Set before the command test, so a flush request writes a named ini even if nothing has
    // changed since the last save.
    modified_ = true;
    if (section == "SYSTEM_COMMAND") {
        if (key == "INI_FILE_FLUSH" && value == "NOW") WriteFileIfModified();
        return;
    }
    // An existing key is changed in place; only a new one goes to the front.
    if (const Key* found = FindKey(section, key)) {
        const_cast<Key*>(found)->value = std::string(value);
        return;
    }
    Section* target = MutableSection(section);
    if (!target) {
        sections_.insert(sections_.begin(), Section{std::string(section), {}});
        target = &sections_.front();
    }
    target->keys.insert(target->keys.begin(), Key{std::string(key), std::string(value)});
}

// Removes the entry that FindKey would return. The section stays even when its last key goes, and
// modified_ is set only if something was erased.
bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Section* found = MutableSection(section);
    if (!found) return false;
    auto entry =
        std::find_if(found->keys.begin(), found->keys.end(), [&](const Key& k) { return k.name == key; });
    if (entry == found->keys.end()) return false;
    found->keys.erase(entry);
    modified_ = true;
    return true;
}

bool IniFile::DeleteSection(std::string_view section) {
    auto entry =
        std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return s.name == section; });
    if (entry == sections_.end()) return false;
    sections_.erase(entry);
    modified_ = true;
    return true;
}

// Values are written in quotes, numbers too, because a plain value would be cut at a comment sign
// and lose trailing blanks when read again.
std::string IniFile::Text() const {
    std::string text;
    for (const Section& section : sections_) {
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

void IniFile::WriteFileIfModified() {
    // Clearing modified_ makes a second call do nothing until the next edit. An ini without a name
    // has no file to go to and keeps modified_ as it was.
    if (!modified_ || !name_) return;
    modified_ = false;
    std::string text = Text();
    LoadSave_WriteFile(*name_, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string IniFile::Serialise() {
    WriteFileIfModified();
    return Text();
}

} // namespace vornak
