/*
 * Frees a dialogue tree in two passes: first the verses and choices its entries name, then the
 * entries and the tree itself through scr_dialog_tree_destroy.
 */
#include <algorithm>
#include <vector>

#include "game/dialogue/dialog_maps.h"
#include "game/dialogue/dialog_trees.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

void DialogTree_Release(GameCode& code, const Value& tree) {
    if (!Dialog_IsMap(code, tree)) return;
    std::vector<double> freed;
    // Two entries may name the same map, so a number already in `freed` is passed over: a verse
    // under entries 0 and 3 is destroyed at entry 0.
    const auto freeOnce = [&](const Value& map, auto&& destroy) {
        if (!Dialog_IsMap(code, map) || std::find(freed.begin(), freed.end(), map.real()) != freed.end())
            return;
        freed.push_back(map.real());
        destroy(map);
    };
    Dialog_ForEachValue(code, tree, [&](const Value& entry) {
        freeOnce(Dialog_Find(code, entry, dialog_key::kVerse),
                 [&](const Value& verse) { code.Call(builtin::ds_map_destroy, verse); });
        const Value choices = Dialog_Find(code, entry, dialog_key::kChoices);
        for (int32_t i = 0; Value(i) < code.Call(builtin::array_length_1d, choices); ++i) {
            freeOnce(Element(choices, i),
                     [&](const Value& choice) { code.Script(scr_dialog_choice_destroy, choice); });
        }
    });
    // Must come last: the loop above still reads the entries that this destroys.
    code.Script(scr_dialog_tree_destroy, tree);
}

} // namespace vornak::game
