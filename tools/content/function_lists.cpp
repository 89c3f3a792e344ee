/*
 * Collects compiled-function names from two sources, a registry list parsed line by line and a
 * JSON description, and returns them in source order as plain strings of the same form.
 */
#include "tools/content/function_lists.h"

#include "tools/content/manifest.h"

#include <json-c/json.h>

#include <memory>
#include <regex>
#include <sstream>

namespace vornak::content {

std::vector<std::string> FunctionList_FromRegistry(const std::string& text) {
    static const std::regex entry(R"(^\s*GAME_(SCRIPT|EVENT)\((\w+)\)\s*$)");
    std::vector<std::string> names;
    std::istringstream lines(text);
    std::string line;
    // Counting every line from 1, blank ones too, keeps the number in the error equal to the line
    // in the file. Lines of spaces and tabs pass, but a comment must have its `//` in the first
    // column.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (std::regex_match(line, m, entry))
            names.push_back((m[1] == "SCRIPT" ? "wzl_Script_" : "wzl_Object_") + m[2].str());
        else if (line.find_first_not_of(" \t") != std::string::npos && line.rfind("//", 0) != 0)
            throw ManifestError("game_functions.def: line " + std::to_string(number) + " is no entry");
    }
    return names;
}

std::vector<std::string> FunctionList_FromDescription(const std::string& json) {
    std::unique_ptr<json_object, int (*)(json_object*)> root(json_tokener_parse(json.c_str()),
                                                             &json_object_put);
    json_object* code = nullptr;
    // Malformed JSON gives a null root, so that test has to come first. `code` is borrowed from
    // the root, which alone is released.
    if (!root || !json_object_object_get_ex(root.get(), "code", &code) ||
        !json_object_is_type(code, json_type_array))
        throw ManifestError("demo description: no code list");
    std::vector<std::string> names;
    for (size_t i = 0; i < json_object_array_length(code); ++i) {
        json_object* name = nullptr;
        // An entry without a `name` is skipped, so the result can be shorter than the list.
        if (json_object_object_get_ex(json_object_array_get_idx(code, i), "name", &name))
            names.emplace_back(json_object_get_string(name));
    }
    return names;
}

} // namespace vornak::content
