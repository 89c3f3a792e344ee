/*
 * Keeps a borrowed pointer to the parsed options file and answers look-ups in it, for engine code
 * and for the game's built-in alike. ExtensionOptions_Set has to run first; until then each
 * look-up reports a missing extension. The built-in turns the two kinds of miss into runtime
 * errors.
 */
#include "engine/net/extensions/extension_options.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/ini/ini_file.h"

namespace vornak {

namespace {

const IniFile* g_options = nullptr;

} // namespace

void ExtensionOptions_Set(const IniFile* options) {
    g_options = options;
}

ExtensionOptionLookup ExtensionOptions_Get(std::string_view extension, std::string_view option,
                                           std::string& value) {
    // No options file and no section for the extension give the same answer, so callers need no
    // separate null case.
    if (g_options == nullptr || g_options->FindSection(extension) == nullptr)
        return ExtensionOptionLookup::NoExtension;
    const IniFile::Key* key = g_options->FindKey(extension, option);
    if (key == nullptr) return ExtensionOptionLookup::NoOption;
    // Written on success only: after a miss the caller's `value` keeps what it held. A key with
    // empty text still counts as Found.
    value = key->value;
    return ExtensionOptionLookup::Found;
}

VORNAK_BUILTIN(Builtin_ExtensionGetString) {
    // Set before the checks, so the error returns below leave a text result.
    Builtin_SetText(result, "");
    if (argc != 2) {
        Code_RuntimeError("extension_get_string() - should be passed two parameters");
        return;
    }
    const BuiltinArgs args(argc, argv);
    // Copied at once: a number read as text lives in a scratch buffer the next read reuses.
    const std::string extension = args.String(0);
    const std::string option = args.String(1);
    std::string value;
    switch (ExtensionOptions_Get(extension, option, value)) {
    case ExtensionOptionLookup::NoExtension:
        Code_RuntimeError(
            "extension_get_string() - Extension not found, extension name not listed with options");
        return;
    case ExtensionOptionLookup::NoOption:
        Code_RuntimeError(
            "extension_get_string() - Option name not found, option name not listed with options");
        return;
    case ExtensionOptionLookup::Found:
        Builtin_SetText(result, value);
        return;
    }
}

} // namespace vornak
