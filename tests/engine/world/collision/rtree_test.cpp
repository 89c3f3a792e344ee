/*
 * Checks the R-tree by inserting, removing and searching boxes that carry fake instance pointers.
 * Found gathers what a search reports, and CheckNode walks the nodes to confirm the structure.
 * Small hand-made trees pin down splitting, shrinking and early stopping, while a long random run
 * is compared with a plain scan over the stored boxes.
 */
#include "engine/world/collision/rtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vornak {
namespace {

/// Distinct fake instance pointers: the tree never dereferences its data.
CInstance* Data(std::intptr_t i) {
    // Addresses rise with the index and start above null, so sorting pointers also sorts by index.
    return reinterpret_cast<CInstance*>(0x1000 + i * 16);
}

std::vector<CInstance*> Found(const RTree& tree, const RTreeRect& rect) {
    std::vector<CInstance*> hits;
    // The callback captures nothing, so the result vector travels through the context pointer.
    // Returning true keeps the search going.
    tree.Search(
        rect,
        [](CInstance* instance, void* context) {
            static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
            return true;
        },
        &hits);
    // The search order depends on how the nodes have split, so results are sorted before they are
    // compared.
    std::sort(hits.begin(), hits.end());
    return hits;
}

/// Every node below the root holds 2 to 6 branches, and each branch covers its child.
void CheckNode(const RTree::Node* node, bool isRoot) {
    if (!isRoot) {
        EXPECT_GE(node->count, RTree::kMinBranches);
    }
    EXPECT_LE(node->count, RTree::kMaxBranches);
    // Leaf branches carry data and not child nodes, so the walk has to stop before reading child.
    if (node->IsLeaf()) return;
    for (int i = 0; i < node->count; ++i) {
        const RTree::Node* child = node->branches[i].child;
        // Levels drop by exactly one at each step, which keeps all leaves at the same depth.
        EXPECT_EQ(child->level, node->level - 1);
        for (int j = 0; j < child->count; ++j) {
            const RTreeRect& inner = child->branches[j].rect;
            const RTreeRect& outer = node->branches[i].rect;
            EXPECT_TRUE(inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
                        inner.maxY <= outer.maxY);
        }
        CheckNode(child, false);
    }
}

TEST(RTreeTest, SevenDisjointBoxesSplitTheRootLeaf) {
    RTree tree;
    for (int i = 0; i < 6; ++i)
        tree.Insert(RTreeRect{i * 20, 0, i * 20 + 9, 9}, Data(i));
    EXPECT_TRUE(tree.Root()->IsLeaf());
    // A node holds six branches, so the seventh entry forces the split and a new root above the
    // two halves.
    tree.Insert(RTreeRect{140, 0, 149, 9}, Data(6));
    ASSERT_EQ(tree.Root()->level, 1);
    ASSERT_EQ(tree.Root()->count, 2);
    CheckNode(tree.Root(), true);
    EXPECT_EQ(tree.Cover(), (RTreeRect{0, 0, 149, 9}));
    // Touching counts as a hit: the query meets box 0 only at its corner (9, 9) and box 1 only at
    // x = 20.
    EXPECT_EQ(Found(tree, RTreeRect{9, 9, 20, 20}), (std::vector<CInstance*>{Data(0), Data(1)}));
}

TEST(RTreeTest, RemovalsShrinkTheTreeAndTheCoverFindsMovedEntries) {
    RTree tree;
    for (int i = 0; i < 7; ++i)
        tree.Insert(RTreeRect{i * 20, 0, i * 20 + 9, 9}, Data(i));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(tree.Remove(RTreeRect{i * 20, 0, i * 20 + 9, 9}, Data(i)));
    EXPECT_TRUE(tree.Root()->IsLeaf()) << "a root with one inner branch gives way to its child";
    EXPECT_EQ(Found(tree, tree.Cover()), (std::vector<CInstance*>{Data(5), Data(6)}));
    EXPECT_FALSE(tree.Remove(tree.Cover(), Data(6)));
    EXPECT_TRUE(tree.Remove(tree.Cover(), Data(6)));

    RTree deep;
    for (int i = 0; i < 7; ++i)
        deep.Insert(RTreeRect{i * 20, 0, i * 20 + 9, 9}, Data(i));
    // Removal only looks where the given rectangle reaches, so a wrong one misses the entry. The
    // cover reaches the whole tree, which finds an entry whose old box is no longer known.
    EXPECT_TRUE(deep.Remove(RTreeRect{500, 500, 509, 509}, Data(6))) << "an entry that moved away is missed";
    EXPECT_FALSE(deep.Remove(deep.Cover(), Data(6))) << "and found under the cover";
    EXPECT_EQ(Found(deep, deep.Cover()).size(), 6u);
}

TEST(RTreeTest, RandomInsertsAndRemovesMatchBruteForce) {
    RTree tree;
    std::mt19937 random(99);
    std::vector<RTreeRect> rects(400);
    std::vector<bool> present(400, false);
    for (int round = 0; round < 3000; ++round) {
        const int i = static_cast<int>(random() % rects.size());
        // Each round toggles one slot: a present entry is removed with the same box it was
        // inserted under, an absent one gets a new box. The box may be a single point, as random()
        // % 40 can be 0.
        if (present[i]) {
            EXPECT_FALSE(tree.Remove(rects[i], Data(i)));
            present[i] = false;
        } else {
            const int x = static_cast<int>(random() % 1000), y = static_cast<int>(random() % 1000);
            rects[i] =
                RTreeRect{x, y, x + static_cast<int>(random() % 40), y + static_cast<int>(random() % 40)};
            tree.Insert(rects[i], Data(i));
            present[i] = true;
        }
        // Structure and search are checked on rounds 0, 100 and so on up to 2900, 30 times in all.
        if (round % 100 != 0) continue;
        CheckNode(tree.Root(), true);
        const int x = static_cast<int>(random() % 1000), y = static_cast<int>(random() % 1000);
        const RTreeRect query{x, y, x + 120, y + 80};
        std::vector<CInstance*> expected;
        for (std::size_t k = 0; k < rects.size(); ++k) {
            const RTreeRect& r = rects[k];
            if (present[k] && r.maxX >= query.minX && query.maxX >= r.minX && r.maxY >= query.minY &&
                query.maxY >= r.minY)
                expected.push_back(Data(static_cast<std::intptr_t>(k)));
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Found(tree, query), expected) << "round " << round;
    }
}

TEST(RTreeTest, AStoppingCallbackEndsTheSearchAndVerticalLinesFindBoxes) {
    RTree tree;
    for (int i = 0; i < 20; ++i)
        tree.Insert(RTreeRect{i * 10, i * 10, i * 10 + 5, i * 10 + 5}, Data(i));
    int calls = 0;
    const auto stop = [](CInstance*, void* context) {
        ++*static_cast<int*>(context);
        return false;
    };
    // The entry at which the callback stops still counts, so the search returns 1 and not 0.
    EXPECT_EQ(tree.Search(RTreeRect{0, 0, 1000, 1000}, stop, &calls), 1);
    EXPECT_EQ(calls, 1);
    std::vector<CInstance*> hits;
    const auto collect = [](CInstance* instance, void* context) {
        static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
        return true;
    };
    // A vertical line has no finite slope. Boxes span i * 10 to i * 10 + 5, so x = 52 lies in box
    // 5 alone, and x = 57 would fall in a gap.
    tree.SearchLine(52, -100, 52, 300, collect, &hits);
    EXPECT_EQ(hits, std::vector<CInstance*>{Data(5)});
    hits.clear();
    tree.SearchLine(300, 300, 0, 0, collect, &hits);
    EXPECT_EQ(hits.size(), 20u) << "the diagonal crosses every box";
}

} // namespace
} // namespace vornak
