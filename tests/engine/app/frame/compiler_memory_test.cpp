/*
 * Feeds QuietFrames one reading per frame, a device address and a number, and compares the frames
 * on which it answers true with a table.
 */
#include "engine/app/frame/compiler_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak {
namespace {

struct Case {
    std::string name;
    int frames;
    int change_at;        ///< the frame from which the reading differs, -1 for none
    bool other_device;    ///< the change is another device, else a surface made
    std::vector<int> due; ///< the frames answered true
};

TEST(QuietFrames, AnswersOnceAfterTheQuietFramesAndAgainAfterTheNextLoad) {
    const int n = kCompilerQuietFrames;
    // Frame 0 only starts the count, so n frames give no answer and n + 1 frames give one at frame
    // n. A change at n / 2 starts again from there and moves the answer to n / 2 + n.
    const Case cases[] = {
        {"one frame short", n, -1, false, {}},
        {"the first reading starts the count", n + 1, -1, false, {n}},
        {"once while nothing is made", 3 * n, -1, false, {n}},
        {"a surface made restarts the count", 3 * n, n / 2, false, {n / 2 + n}},
        {"a surface made after the answer", 3 * n, n + 10, false, {n, n + 10 + n}},
        {"another device", 3 * n, n / 2, true, {n / 2 + n}},
    };
    // Only the addresses matter: two separate objects stand for two devices.
    const int device = 0, other = 0;
    for (const Case& c : cases) {
        QuietFrames quiet;
        std::vector<int> due;
        for (int frame = 0; frame < c.frames; ++frame) {
            const bool changed = c.change_at >= 0 && frame >= c.change_at;
            const void* at = changed && c.other_device ? &other : &device;
            if (quiet.Count(at, changed && !c.other_device ? 7 : 3)) due.push_back(frame);
        }
        EXPECT_EQ(due, c.due) << c.name;
    }
}

} // namespace
} // namespace vornak
