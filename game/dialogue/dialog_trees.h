#pragma once

#include "game/facade/game_code.h"

/// What owners of dialogue trees use beyond the scripts: the full release of a tree they built
/// and the dialogue handler's scripted trees by id.
namespace vornak::game {

/// Frees a tree with everything it names: each verse (its lines go with it), each choice, the
/// entries and the tree, every map once. scr_dialog_tree_destroy frees only the entries and the
/// tree, which leaves a one-use tree's verses behind. A value that names no map frees nothing.
void DialogTree_Release(GameCode& code, const Value& tree);

/// The scripted tree under `id` in global.dialog_trees; undefined when the map holds none, and
/// also before the dialogue handler has built the map or after a reset has freed it (-1).
Value DialogTrees_Find(GameCode& code, const Value& id);

/// Releases every scripted tree and the map, and leaves global.dialog_trees at -1, so that no
/// later map that reuses the number is taken for it. Nothing to do while it names no map.
void DialogTrees_Free(GameCode& code);

} // namespace vornak::game
