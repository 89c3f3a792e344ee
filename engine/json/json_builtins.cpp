/*
 * Connects the script's JSON and CSV functions to the codec and the grid loader. json_encode goes
 * straight to Json_MapToText, while json_decode first shapes its argument into a JSON object,
 * since Json_ObjectToNewMap needs one at the top. Builtins_RegisterJson installs the map codec and
 * adds the function table.
 */
#include "engine/json/json_builtins.h"

#include <json-c/json.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/csv_load.h"
#include "engine/ds/ds_common.h"
#include "engine/json/json_codec.h"

namespace vornak {
namespace {

std::string WrapAsDefaultText(std::string_view text) {
    return "{ \"default\" : \"" + std::string(text) + "\" }";
}

/// The text with surrounding white space removed, for the shape test only.
std::string_view Trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values, which the bytes of
    // UTF-8 text can be where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

VORNAK_BUILTIN(F_JsonEncode) {
    const BuiltinArgs args(argc, argv);
    std::string text;
    Json_MapToText(args.Int32(0), &text);
    RValue_SetString(&result, text.c_str());
}

VORNAK_BUILTIN(F_JsonDecode) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Json_Decode(&args.Value(0)));
}

VORNAK_BUILTIN(F_LoadCsv) {
    const BuiltinArgs args(argc, argv);
    const char* name = RValue_GetCString(&args.Value(0));
    if (args.Kind(0) != KIND_STRING || name == nullptr) {
        Error_ShowFatal("load_csv - parameter should be a filename", true);
        return;
    }
    result = RValue_MakeReal(CSV_LoadToGrid(name));
}

constexpr BuiltinEntry kJsonBuiltins[] = {
    {"json_encode", F_JsonEncode, 1},
    {"json_decode", F_JsonDecode, 1},
    {"load_csv", F_LoadCsv, 1},
};

} // namespace

std::int32_t Json_Decode(const RValue* argument) {
    std::string text;
    if (RValue_Kind(argument) == KIND_STRING) {
        text = RValue_GetStringOrEmpty(argument);
    } else {
        // The longest finite double in this format takes a sign, 309 digits and ".00", so 512
        // bytes hold it. The number 2.5 ends up as the text "2.50" under "default".
        char number[512];
        std::snprintf(number, sizeof number, "%.2f", RValue_GetReal(argument));
        text = WrapAsDefaultText(number);
    }
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::string_view shape = Trimmed(body);
    std::string parsed;
    if (shape.starts_with('{') && shape.ends_with('}')) {
        parsed = body;
    } else if (shape.starts_with('[') && shape.ends_with(']')) {
        parsed = "{ \"default\" : " + std::string(body) + " }";
    } else {
        parsed = WrapAsDefaultText(body);
    }
    JsonNode node = Json_Parse(parsed.c_str());
    // A text that only looks like an object gets a second chance as a plain word: "{oops}" fails
    // to parse and then becomes the string "{oops}" under "default".
    if (!node) node = Json_Parse(WrapAsDefaultText(parsed).c_str());
    if (!node || json_object_get_type(node.get()) != json_type_object) return -1;
    return Json_ObjectToNewMap(node.get());
}

void Builtins_RegisterJson() {
    Json_InstallMapCodec();
    Builtins_AddAll(kJsonBuiltins);
}

} // namespace vornak
