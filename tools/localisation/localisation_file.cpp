/*
 * Expands each English text into a list with one place per language number and serialises the
 * result as JSON. BuildLocalisationFile runs the whole path from reading the source to writing the
 * output, with the JSON complete in memory before the output path is touched.
 */
#include "tools/localisation/localisation_file.h"

#include "tools/pack/file_output.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vornak::localisation {

namespace {

// The caller takes over the returned list. Slots 2, 3, 10 and 17 receive the text and the other 20
// an empty string, so the list has its full length whatever the language.
json_object* EntryList(const std::string& text) {
    json_object* list = json_object_new_array_ext(kLanguageSlots);
    for (int slot = 0; slot < kLanguageSlots; ++slot) {
        const std::string_view value = IsEnglishSlot(slot) ? std::string_view(text) : std::string_view();
        json_object_array_add(list, json_object_new_string_len(value.data(), static_cast<int>(value.size())));
    }
    return list;
}

} // namespace

bool IsEnglishSlot(int slot) {
    return slot == kBaseSlot ||
           std::find(kEnglishSlots.begin(), kEnglishSlots.end(), slot) != kEnglishSlots.end();
}

std::string WriteLocalisationFile(const EnglishTexts& texts) {
    std::unique_ptr<json_object, decltype(&json_object_put)> root(json_object_new_object(), json_object_put);
    for (const EnglishSection& section : texts) {
        json_object* entries = json_object_new_object();
        // Adding a value hands its ownership to the object, which is why only the root needs a
        // smart pointer.
        for (const EnglishEntry& entry : section.entries)
            json_object_object_add(entries, entry.key.c_str(), EntryList(entry.text));
        json_object_object_add(root.get(), section.name.c_str(), entries);
    }
    // The returned characters belong to the root object, so they are copied into the result before
    // the root is released. The flags leave out whitespace and keep "/" unescaped.
    return json_object_to_json_string_ext(root.get(),
                                          JSON_C_TO_STRING_PLAIN | JSON_C_TO_STRING_NOSLASHESCAPE);
}

std::string BuildLocalisationFile(const std::string& englishPath, const std::string& outputPath) {
    std::string json, error;
    if (!pack::ReadTextFile(englishPath, json, error)) return error;
    std::string file;
    try {
        file = WriteLocalisationFile(ReadEnglishTexts(json));
    } catch (const LocalisationError& e) {
        return englishPath + ": " + e.what();
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    return pack::WriteFileAtomically(outputPath, std::span<const uint8_t>(bytes, file.size()));
}

} // namespace vornak::localisation
