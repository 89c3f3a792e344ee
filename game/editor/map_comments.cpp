/*
 * Builds request URLs for the comment service and judges the replies. The base address is read
 * from the options and checked, and its trailing slash is dropped, so that the fixed service path
 * can be appended directly. The reply functions read the async_load map, so they belong inside an
 * asynchronous event. A caller first matches the event to its request, then tests for success,
 * then takes the text.
 */
#include "game/editor/map_comments.h"

#include <array>
#include <cctype>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game::editor {
namespace {

constexpr std::string_view kCommentServicePath = "/Vornak_online/commentTracker.php";
constexpr int32_t kHttpSuccessFirst = 200;
constexpr int32_t kHttpSuccessLast = 299;
constexpr int32_t kStillLoading = 1; // the status of a progress event

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// can have for bytes above 127.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

/// Scheme, then a host of letters, digits, dots, dashes and an optional port; nothing after but
/// one optional slash, so a setting cannot add a path, a query or credentials of its own.
bool IsPlainBase(std::string_view address) {
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!address.starts_with(scheme)) continue;
        std::string_view host = address.substr(scheme.size());
        // One slash is removed; a second one would fail the character test below and the address
        // would be refused.
        if (host.ends_with('/')) host.remove_suffix(1);
        if (host.empty()) return false;
        for (const char c : host) {
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) == 0 && c != '.' && c != '-' && c != ':') return false;
        }
        return true;
    }
    return false;
}

Value AsyncField(const GameCode& code, const char* key) {
    return code.Call(builtin::ds_map_find_value, code.Self(var::async_load), key);
}

} // namespace

std::optional<std::string> MapComments_ServiceAddress(const GameCode& code) {
    code.Call(builtin::ini_open, "options.ini");
    const std::string address =
        code.Call(builtin::ini_read_string, "Developer", "comment_service", "").text();
    // Closed before any of the returns below, so no path leaves the ini file open.
    code.Call(builtin::ini_close);
    if (address.empty()) return std::nullopt;
    if (!IsPlainBase(address)) {
        code.Call(builtin::show_debug_message,
                  "[EditMode] Comment service refused: not a plain http address");
        return std::nullopt;
    }
    return address.ends_with('/') ? address.substr(0, address.size() - 1) : address;
}

std::string MapComments_Encode(std::string_view text) {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded.push_back(c);
            continue;
        }
        // The high four bits give the first digit and the low four the second: a space is 0x20 and
        // becomes %20. Text goes byte by byte, so a two-byte UTF-8 character gives two such
        // groups.
        encoded.push_back('%');
        encoded.push_back(kHex[byte >> 4]);
        encoded.push_back(kHex[byte & 0xF]);
    }
    return encoded;
}

std::string MapComments_Url(std::string_view base,
                            std::initializer_list<std::pair<const char*, std::string>> pairs) {
    std::string url(base);
    url += kCommentServicePath;
    // The first pair follows a question mark, later ones an ampersand. Keys are added unencoded,
    // so they must be plain query names.
    char separator = '?';
    for (const auto& [key, value] : pairs) {
        url += separator;
        url += key;
        url += '=';
        url += MapComments_Encode(value);
        separator = '&';
    }
    return url;
}

std::string MapComments_LevelName(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_game_handler)) return "";
    return code.Call(builtin::string, code.On(obj::obj_game_handler, var::current_level)).text();
}

bool MapComments_IsReplyTo(const GameCode& code, const Value& request) {
    // A request of -1 stands for none sent, as the fetcher sets it before its call, and matches no
    // event.
    return request != -1 && AsyncField(code, "id") == request && AsyncField(code, "status") != kStillLoading;
}

bool MapComments_ReplySucceeded(const GameCode& code) {
    // Status 0 means the transfer finished, which a 404 answer also does, so the HTTP status must
    // lie in 200 to 299 as well.
    if (AsyncField(code, "status") != 0) return false;
    const Value httpStatus = AsyncField(code, "http_status");
    return httpStatus >= kHttpSuccessFirst && httpStatus <= kHttpSuccessLast;
}

Value MapComments_ReplyText(const GameCode& code) {
    return AsyncField(code, "result");
}

} // namespace vornak::game::editor
