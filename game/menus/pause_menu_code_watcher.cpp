#include <algorithm>
#include <string>
#include <string_view>

#include "game/facade/script_constants.h"
#include "game/input/typed_keys.h"
#include "game/menus/pause_menu.h"

// The typed-code watcher at the head of the menu's step: on platforms without a text input of
// their own the menu types into keyboard_string from the keys it sees, and on every platform the
// access code found in that text opens the developer console once. The watcher compares the
// digests of the typed text's 13-letter runs with the configured digest, once for every change of
// the text.
namespace vornak::game::menu {
namespace {

constexpr size_t kAccessCodeLength = 13;

constexpr size_t kDigestLength = 40;

bool IsDigest(std::string_view text) {
    return text.size() == kDigestLength && std::all_of(text.begin(), text.end(), [](char ch) {
               return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
           });
}

bool IsLowerRun(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

/// Whether a run of kAccessCodeLength lower-case letters of `typed` has the digest `digest`.
bool HoldsCode(const GameCode& code, const std::string& typed, const Value& digest) {
    for (size_t start = 0; start + kAccessCodeLength <= typed.size(); ++start) {
        const std::string_view run = std::string_view(typed).substr(start, kAccessCodeLength);
        if (IsLowerRun(run) && code.Call(builtin::sha1_string_utf8, run) == digest) return true;
    }
    return false;
}

} // namespace

// Differs from the script: the code is not built into the program, and the settings hold only its
// SHA-1 digest (the shipped options.ini that of the default code), never the code itself, so
// neither the program nor its settings carry the key to the developer console in the clear (a
// built-in key, a secret in the clear). Without a digest the console cannot be opened this way.
void PauseMenu_ReadAccessCode(GameCode& code) {
    code.Call(builtin::ini_open, "options.ini");
    const Value configured = code.Call(builtin::ini_read_string, "Developer", "access_code_sha1", "");
    code.Call(builtin::ini_close);
    code.Self(var::access_code) = "";
    code.Self(var::access_scanned) = "";
    if (configured == "") return;
    if (!IsDigest(configured.text())) {
        code.Call(builtin::show_debug_message,
                  "Access code refused: \"" + configured + "\" is not a SHA-1 digest of 40 hex digits");
        return;
    }
    code.Self(var::access_code) = configured;
}

void PauseMenu_WatchTypedCode(GameCode& code) {
    if (!code.Self(var::visible) || !code.Self(var::active)) return;
    const Value os = code.Self(var::os_type);
    if (os != kOsWindows && os != kOsMac) Input_TypeHeldKeys(code);
    const Value digest = code.Self(var::access_code);
    if (digest == "" || code.Call(builtin::instance_exists, obj::obj_debugger)) return;
    const Value typed = code.Self(var::keyboard_string);
    if (typed == code.Self(var::access_scanned)) return;
    code.Self(var::access_scanned) = typed;
    if (HoldsCode(code, typed.text(), digest))
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_debugger);
}

} // namespace vornak::game::menu
