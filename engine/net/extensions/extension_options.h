#pragma once

#include <string>
#include <string_view>

#include "engine/core/builtins/builtin_function.h"

/// The options of the game's extensions: one section of the game's options file per extension,
/// one key per option. Main thread only.
namespace vornak {

class IniFile;

/// The options file read at launch (null: there was none); it must outlive its use here.
void ExtensionOptions_Set(const IniFile* options);

enum class ExtensionOptionLookup { Found, NoExtension, NoOption };

/// Extension `extension`'s option `option`: Found with `value` set, or what is missing.
ExtensionOptionLookup ExtensionOptions_Get(std::string_view extension, std::string_view option,
                                           std::string& value);

/// extension_get_string(extension, option): the option's text; a missing extension or option is
/// a runtime error.
VORNAK_BUILTIN(Builtin_ExtensionGetString);

} // namespace vornak
