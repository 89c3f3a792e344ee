/*
 * Builds lists of key strings, in the order of the numbers given, by putting a prefix and a suffix
 * around each number in decimal.
 */
#include "game/quests/quest_database.h"

namespace vornak::game {

std::vector<std::string> QuestKeys(const char* prefix, std::initializer_list<int32_t> numbers,
                                   const char* suffix) {
    std::vector<std::string> keys;
    keys.reserve(numbers.size());
    for (const int32_t n : numbers)
        keys.push_back(prefix + std::to_string(n) + suffix);
    return keys;
}

// `first` leads the list unchanged: "a", "b", {1, 2}, "c" gives a, b1c, b2c.
std::vector<std::string> QuestKeys(const char* first, const char* prefix,
                                   std::initializer_list<int32_t> numbers, const char* suffix) {
    std::vector<std::string> keys{first};
    for (std::string& key : QuestKeys(prefix, numbers, suffix))
        keys.push_back(std::move(key));
    return keys;
}

} // namespace vornak::game
