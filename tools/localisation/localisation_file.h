#pragma once

#include "tools/localisation/english_texts.h"

#include <array>
#include <string>

namespace vornak::localisation {

/// Every entry of the localisation file is a list of this many texts, one per language number.
constexpr int kLanguageSlots = 24;
/// The base text, shown when the entry of the current language is empty.
constexpr int kBaseSlot = 2;
/// English in each of the three numberings of the seven languages.
constexpr std::array<int, 3> kEnglishSlots = {3, 10, 17};

/// True for the slots that hold the English text.
bool IsEnglishSlot(int slot);

/// The localisation file's JSON text, {section: {key: [24 texts]}}: the English text in the base
/// slot and in the three English slots, every other language empty so that it falls back to
/// the base text.
std::string WriteLocalisationFile(const EnglishTexts& texts);

/// Reads the English texts at `englishPath` and writes the localisation file at `outputPath`
/// through a temporary file. Returns an empty string on success, otherwise the reason; nothing
/// is written then.
std::string BuildLocalisationFile(const std::string& englishPath, const std::string& outputPath);

} // namespace vornak::localisation
