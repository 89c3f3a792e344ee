/*
 * Parses the JSON into a json-c tree and copies its sections, keys and texts into plain vectors in
 * the order the tree lists them. A value of the wrong type or an empty text throws
 * LocalisationError, so a returned list has been checked from root to leaf.
 */
#include "tools/localisation/english_texts.h"

#include <json-c/json.h>

#include <memory>

namespace vornak::localisation {

namespace {

using JsonPointer = std::unique_ptr<json_object, decltype(&json_object_put)>;

// Strict parsing keeps out what json_decode would read differently (comments, single quotes,
// text after the object), and the UTF-8 check keeps every text drawable.
JsonPointer Parse(std::string_view json) {
    std::unique_ptr<json_tokener, decltype(&json_tokener_free)> tokener(json_tokener_new(),
                                                                        json_tokener_free);
    json_tokener_set_flags(tokener.get(), JSON_TOKENER_STRICT | JSON_TOKENER_VALIDATE_UTF8);
    JsonPointer root(json_tokener_parse_ex(tokener.get(), json.data(), static_cast<int>(json.size())),
                     json_object_put);
    const json_tokener_error error = json_tokener_get_error(tokener.get());
    // json-c answers "continue" when it wants more input, which here means the text was cut off.
    // Empty input ends up here too.
    if (error == json_tokener_continue) throw LocalisationError("the texts end inside a JSON value");
    if (error != json_tokener_success)
        throw LocalisationError(std::string("the texts are not valid JSON: ") +
                                json_tokener_error_desc(error) + " at byte " +
                                std::to_string(json_tokener_get_parse_end(tokener.get())));
    return root;
}

// Gives the errors about single texts one form for their location.
std::string Where(std::string_view section, std::string_view key) {
    return "section \"" + std::string(section) + "\", key \"" + std::string(key) + "\"";
}

// Borrows the value from the tree and copies what it needs, so nothing here is released.
EnglishSection ReadSection(const char* name, json_object* value) {
    if (!json_object_is_type(value, json_type_object))
        throw LocalisationError("section \"" + std::string(name) + "\" is not an object of texts");
    EnglishSection section{name, {}};
    json_object_object_foreach(value, key, text) {
        if (!json_object_is_type(text, json_type_string))
            throw LocalisationError(Where(name, key) + ": the text is not a string");
        if (json_object_get_string_len(text) == 0)
            throw LocalisationError(Where(name, key) + ": the text is empty");
        // The length is passed along with the pointer so that a text holding an escaped NUL
        // character is not cut short at it.
        section.entries.push_back(
            {key, {json_object_get_string(text), static_cast<size_t>(json_object_get_string_len(text))}});
    }
    return section;
}

} // namespace

EnglishTexts ReadEnglishTexts(std::string_view json) {
    // Owns the whole tree. The values visited below belong to it and are freed with it, after
    // their texts have been copied.
    JsonPointer root = Parse(json);
    if (!json_object_is_type(root.get(), json_type_object))
        throw LocalisationError("the texts are not a JSON object of sections");
    EnglishTexts texts;
    json_object_object_foreach(root.get(), name, value) texts.push_back(ReadSection(name, value));
    return texts;
}

} // namespace vornak::localisation
