/*
 * Rotates unreadable save files through a fixed set of names and works out a slot's damaged state
 * from which files exist, with no flag kept in memory. Both public functions build names through
 * CopyPath, so they agree on where the newest copy lies.
 */
#include "game/boot/damaged_profile.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/boot/log_excerpt.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

// Counts the unnumbered copy too: 3 gives ".damaged", ".damaged.1" and ".damaged.2". It must be at
// least 1, since the oldest index is one less.
constexpr int32_t kKeptCopies = 3;

/// The save-area path of copy `k` of `file`: "<file>.damaged", then "<file>.damaged.1" and on.
Value CopyPath(const GameCode& code, const Value& file, int32_t k) {
    const Value path = "savegame/" + file + ".damaged";
    return k == 0 ? path : path + "." + code.Call(builtin::string, k);
}

/// Whether the text holds nothing but white space (a file cut to nothing, or never written).
bool IsBlank(const GameCode& code, const Value& text) {
    const std::string whole = code.Call(builtin::string, text).text();
    // An empty text counts as blank, as all_of holds over no characters; the cast keeps negative
    // char values out of isspace, where they are undefined.
    return std::all_of(whole.begin(), whole.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

void KeepDamagedFile(const GameCode& code, const char* what, const Value& file, const Value& text,
                     const char* why) {
    const Value oldest = CopyPath(code, file, kKeptCopies - 1);
    if (code.Call(builtin::file_exists, oldest)) code.Call(builtin::file_delete, oldest);
    // Older copies move first, so each target name is already vacated: ".damaged.1" to
    // ".damaged.2", then ".damaged" to ".damaged.1".
    for (int32_t k = kKeptCopies - 2; k >= 0; --k) {
        const Value copy = CopyPath(code, file, k);
        if (code.Call(builtin::file_exists, copy))
            code.Call(builtin::file_rename, copy, CopyPath(code, file, k + 1));
    }
    code.Call(builtin::file_rename, "savegame/" + file, CopyPath(code, file, 0));
    const Value reason = IsBlank(code, text) ? Value("is empty") : Value(why);
    code.Call(builtin::show_debug_message, Value(what) + " damaged (savegame/" + file + " " + reason +
                                               "), kept as " + CopyPath(code, file, 0) + ": " +
                                               LogExcerpt(code, text));
}

bool ProfileSlotIsDamaged(const GameCode& code, int32_t slot) {
    const Value file = "profile" + code.Call(builtin::string, slot) + ".vsav";
    // Writing a new profile ends the damaged state even though the copy stays on disk.
    return bool{code.Call(builtin::file_exists, CopyPath(code, file, 0))} &&
           !code.Call(builtin::file_exists, "savegame/" + file);
}

} // namespace vornak::game
