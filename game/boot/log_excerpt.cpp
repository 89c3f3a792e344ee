#include "game/boot/log_excerpt.h"

#include <string>
#include <string_view>

#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

constexpr size_t kExcerptBytes = 200;

bool ContinuesACharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

Value LogExcerpt(const GameCode& code, const Value& text) {
    const std::string whole = code.Call(builtin::string, text).text();
    if (whole.size() <= kExcerptBytes) return Value(std::string_view(whole));
    size_t cut = kExcerptBytes;
    while (cut > 0 && ContinuesACharacter(whole[cut])) {
        --cut;
    }
    return Value(std::string_view(whole).substr(0, cut)) + "...";
}

} // namespace vornak::game
