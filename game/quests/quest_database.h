#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/facade/game_code.h"

// The quest handler's database: each quest's trees and title prefix in quest_data, and the
// townsfolk's line sets in npc_data. Each quest block is a table in a file of its own; the
// handler builds them in the game's order.
namespace vornak::game {

/// One tree of one verse: its lines' keys in order, looked up in the block's section unless the
/// tree names its own.
struct QuestTreeLines {
    std::vector<std::string> keys;
    const char* section = nullptr;
};

/// One quest's record: its trees, the order in which its list holds them (a tree may stand twice)
/// and the title-only records the game adds right after it.
struct QuestBlock {
    int64_t id;
    const char* title;
    const char* section;
    std::vector<QuestTreeLines> trees;
    std::vector<int32_t> list;
    std::vector<std::pair<int64_t, const char*>> titlesAfter;
};

/// The keys prefix + n + suffix for each n, in order: the quests' lines are numbered runs with gaps.
std::vector<std::string> QuestKeys(const char* prefix, std::initializer_list<int32_t> numbers,
                                   const char* suffix = "");
/// `first` followed by the numbered run.
std::vector<std::string> QuestKeys(const char* first, const char* prefix,
                                   std::initializer_list<int32_t> numbers, const char* suffix = "");

QuestBlock QuestBlock_Widow();
QuestBlock QuestBlock_Thalas();
std::vector<QuestBlock> QuestBlock_Passages();
QuestBlock QuestBlock_Cult();
QuestBlock QuestBlock_Mammoth();
QuestBlock QuestBlock_TranslationStone();
QuestBlock QuestBlock_OldFishMan();
QuestBlock QuestBlock_FatConrad();

/// A tree of one verse made of the localised lines, with the verse defaults.
Value QuestTree_Build(GameCode& code, const char* section, const std::vector<std::string>& keys);

/// Builds quest_data and npc_data on the calling handler.
void QuestDatabase_Build(GameCode& code);
/// Frees both maps with every tree, verse and list once, and leaves them at -1.
void QuestDatabase_Free(GameCode& code);

/// npc_data's line sets: each set's trees, in list order.
void NpcLineSets_Build(GameCode& code, const Value& map);
/// The largest key of npc_data.
inline constexpr int64_t kLastNpcLineSet = 10;

} // namespace vornak::game
