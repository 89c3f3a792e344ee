#pragma once

#include "game/bestiary/bestiary_records.h"
#include "game/facade/game_code.h"
#include "game_content.h"

// What the bestiary browser's events share: the page's design size and the keys of the open
// category's entries.
namespace vornak::game::bestiary_browser {

inline constexpr double kPageWidth = 1920;
inline constexpr double kPageHeight = 1080;
using namespace bestiary_record;
/// `previous_entry` before any entry is loaded, and `current_entry_max` of a category without
/// entries.
inline constexpr double kNoEntry = -1;
/// `icon_exists` until the portrait has checked the shown entry's sprite.
inline constexpr double kIconUnchecked = -1;

/// The key prefix of entry `number` of the open category: its number after `current_theme`.
inline Value EntryPrefix(const GameCode& code, const Value& number) {
    return code.Self(var::current_theme) + code.Call(builtin::string, number);
}
/// Field `word` of the shown entry in the entry map.
inline Value ShownField(const GameCode& code, const char* word) {
    return code.Call(builtin::ds_map_find_value, code.Self(var::bestiary_data),
                     EntryPrefix(code, code.Self(var::current_entry)) + Value(word));
}
/// False until the step has loaded an entry, and always in a category without entries.
inline bool EntryLoaded(const GameCode& code) {
    return code.Self(var::previous_entry) != kNoEntry;
}

} // namespace vornak::game::bestiary_browser
