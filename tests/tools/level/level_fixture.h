/*
 * Gives the level tests one description as JSON text; they repeat its numbers in their
 * expectations, so both must change together.
 */
#pragma once

#include <string>

/// A small level that uses every part of the description, for the writer's tests.
namespace vornak::level::test {

inline std::string SmallLevel() {
    // Links and attachments name records by index from 0: the first record links to the second,
    // and the third is attached to the first. Reordering the records changes what they mean.
    return R"({
  "name": "Shore",
  "ground": [90, 120, 70],
  "walls": [[0, 0, 4096, 16], [100, 37, 1, 1]],
  "fences": [[512, 512, 64, 8]],
  "materials": [{"code": 2, "areas": [[0, 1024, 2048, 1024]]},
                {"code": 5, "areas": [[2048, 0, 512, 512]]}],
  "props": [{"asset": "obj_57", "piece": [0, 0], "x": 984, "y": 360},
            {"asset": "obj_57", "piece": [1, 0], "x": 0, "y": 0, "mirrored": true},
            {"asset": "obj_58", "piece": [1, 0], "x": 2040, "y": 2040}],
  "records": [{"object": "obj_interactable_loot", "sprite": "spr_1714", "x": 400, "y": 300,
               "mirrored": true, "links": [1]},
              {"object": "obj_editor_loot", "sprite": "spr_1714", "x": 700, "y": 900,
               "extra": [5, "Gate", 3.5]},
              {"object": "obj_mod_elite", "sprite": "spr_57", "x": 1600, "y": 500, "attached": 0}]
})";
}

} // namespace vornak::level::test
