#pragma once

#include <string>
#include <vector>

#include "engine/data/skeleton_scramble.h"

#include "engine/physics/skeleton/skeleton_atlas.h"
#include "engine/physics/skeleton/skeleton_data.h"
#include "engine/physics/skeleton/skeleton_pose.h"

namespace vornak::test {

/// One 64 x 32 page with a 16 x 8 region "body" (stored upright at 0, 0) and a 8 x 4 region
/// "hand" stored turned at (32, 0).
inline constexpr const char* kSmallAtlas = R"(
small.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
hand
  rotate: true
  xy: 32, 0
  size: 8, 4
  orig: 8, 4
  offset: 0, 0
  index: -1
)";

/// A root, an arm 10 pixels right of it turned 90 degrees, and slots "body" (on the root) and
/// "hand" (on the arm, added blend, dark colour), with a default skin and a "red" skin; the
/// animation "wave" turns the arm from 0 to 90 degrees over one second, hides the hand at 0.5 and
/// fires "step" at 0.25; "blink" fades the body's colour over two seconds on a stepped curve.
inline constexpr const char* kSmallSkeleton = R"({
  "skeleton": {"spine": "3.7"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "length": 5}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "hand", "blend": "additive", "dark": "102030",
     "color": "ff800040"}
  ],
  "skins": {
    "default": {
      "body": {
        "body": {"width": 16, "height": 8},
        "box": {"type": "boundingbox", "vertexCount": 4, "vertices": [-8, -4, 8, -4, 8, 4, -8, 4]}
      },
      "hand": {"hand": {"width": 8, "height": 4, "x": 2}}
    },
    "red": {"hand": {"hand": {"width": 8, "height": 4, "x": 4, "color": "ff0000ff"}}}
  },
  "events": {"step": {"int": 3, "string": "left"}},
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "slots": {"hand": {"attachment": [{"time": 0.5, "name": null}]}},
      "events": [{"time": 0.25, "name": "step", "float": 1.5}]
    },
    "blink": {
      "slots": {"body": {"color": [{"time": 0, "color": "ffffffff", "curve": "stepped"},
                                   {"time": 2, "color": "ffffff00"}]}}
    }
  }
})";

/// The small atlas read without textures.
inline SkeletonAtlas SmallAtlas() {
    SkeletonAtlas atlas;
    std::string error;
    (void)SkeletonAtlas_Read(kSmallAtlas, nullptr, atlas, error);
    return atlas;
}

/// A text as the game data stores it.
inline std::vector<uint8_t> Scrambled(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    SkeletonText_Scramble(bytes);
    return bytes;
}

/// The small skeleton read from the small atlas, and a pose of it in the setup pose.
struct SmallSkeleton {
    SkeletonAtlas atlas = SmallAtlas();
    SkeletonData data = *SkeletonData_ReadJson(kSmallSkeleton, atlas).data;
    SkeletonPose pose{data};
};

} // namespace vornak::test
