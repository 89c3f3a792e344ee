#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornak::localisation {

/// A text file the localisation tool refuses; the message names the section and key at fault.
class LocalisationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct EnglishEntry {
    std::string key;
    std::string text;
};

struct EnglishSection {
    std::string name;
    std::vector<EnglishEntry> entries;
};

/// The game's English texts in the order the source file lists them.
using EnglishTexts = std::vector<EnglishSection>;

/// Reads the source of the English texts, {section: {key: "text"}}, as UTF-8 JSON. Throws
/// LocalisationError for text that is not such an object, a text that is not a string and an
/// empty text.
EnglishTexts ReadEnglishTexts(std::string_view json);

} // namespace vornak::localisation
