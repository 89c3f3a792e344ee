/*
 * Keeps instance pointers in a tree of nested integer rectangles, so that a search enters just the
 * branches whose rectangle passes its test. An insertion descends to a node of the wanted level; a
 * full node splits in two, which can pass a new branch up as far as a new root. A removal queues
 * nodes left with too few branches, then puts their branches back at the level they came from, so
 * the leaves stay at equal depth. Both searches share one recursive walk and differ in the
 * rectangle test alone. Nodes come from pooled blocks and are recycled through a free list.
 */
#include "engine/world/collision/rtree.h"

#include <algorithm>
#include <limits>

namespace vornak {
namespace {

constexpr std::int32_t kBlockNodes = 1024;
constexpr int kSplitTotal = RTree::kMaxBranches + 1;

// The bounds are inclusive but no 1 is added: {0, 0, 9, 4} gives 36, and a box one unit wide gives
// 0. The result serves for comparing candidates, not as a true size.
float Area(const RTreeRect& r) {
    return static_cast<float>(r.maxX - r.minX) * static_cast<float>(r.maxY - r.minY);
}

RTreeRect Combine(const RTreeRect& a, const RTreeRect& b) {
    return RTreeRect{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                     std::max(a.maxY, b.maxY)};
}

bool Overlap(const RTreeRect& a, const RTreeRect& b) {
    return a.maxX >= b.minX && b.maxX >= a.minX && a.maxY >= b.minY && b.maxY >= a.minY;
}

// The node must hold at least one branch, since branch 0 is read before the count is looked at;
// Cover tests for an empty root first.
RTreeRect NodeCover(const RTree::Node& node) {
    RTreeRect cover = node.branches[0].rect;
    for (std::int32_t i = 1; i < node.count; ++i)
        cover = Combine(cover, node.branches[i].rect);
    return cover;
}

/// The branch that needs the least area growth to take `rect`; ties to the smaller area, then
/// the first.
std::int32_t PickBranch(const RTreeRect& rect, const RTree::Node& node) {
    std::int32_t best = 0;
    float bestIncrease = std::numeric_limits<float>::max();
    float bestArea = 0;
    for (std::int32_t i = 0; i < node.count; ++i) {
        const float area = Area(node.branches[i].rect);
        const float increase = Area(Combine(rect, node.branches[i].rect)) - area;
        if (increase < bestIncrease || (increase == bestIncrease && area < bestArea)) {
            best = i;
            bestIncrease = increase;
            bestArea = area;
        }
    }
    return best;
}

/// Visits the leaf entries under the branches that `enters` accepts, until a callback stops.
template <typename Enters>
std::int32_t SearchTree(const RTree::Node* node, const Enters& enters, RTree::Callback callback,
                        void* context, bool* stop) {
    std::int32_t hits = 0;
    // One stop flag is shared by the whole recursion, so a callback that answers false ends the
    // loops of the parent nodes too.
    for (std::int32_t i = 0; i < node->count && !*stop; ++i) {
        if (!enters(node->branches[i].rect)) continue;
        if (node->IsLeaf()) {
            // Counted before the callback runs, so the hit that stops the search is part of the
            // result.
            ++hits;
            if (!callback(node->branches[i].data, context)) *stop = true;
        } else {
            hits += SearchTree(node->branches[i].child, enters, callback, context, stop);
        }
    }
    return hits;
}

// Fills the gap with the last branch, so branch order is not kept. A loop over the same node must
// not simply go on after this call; RemoveRect returns at once.
void DisconnectBranch(RTree::Node* node, std::int32_t index) {
    node->branches[index] = node->branches[node->count - 1];
    --node->count;
}

/// The quadratic split's workspace: the full node's branches plus the new one.
struct Partition {
    RTree::Branch branches[kSplitTotal];
    float areas[kSplitTotal];
    // The group of each branch, 0 or 1, or -1 while it is unassigned.
    std::int32_t group[kSplitTotal];
    std::int32_t count[2] = {0, 0};
    // Not set until Classify puts a first branch in the group; until then count[g] is 0 and the
    // cover must not be read.
    RTreeRect cover[2];
    float area[2] = {0, 0};

    void Classify(std::int32_t index, std::int32_t g) {
        group[index] = g;
        cover[g] = count[g] == 0 ? branches[index].rect : Combine(branches[index].rect, cover[g]);
        area[g] = Area(cover[g]);
        ++count[g];
    }

    void PickSeeds() {
        std::int32_t seed0 = 0, seed1 = 1;
        // Waste is negative when boxes overlap heavily (two equal boxes of area 4 give 4 - 4 - 4 =
        // -4), so the search starts from the lowest float.
        float worst = -std::numeric_limits<float>::max();
        for (std::int32_t i = 0; i < kSplitTotal; ++i)
            areas[i] = Area(branches[i].rect);
        for (std::int32_t i = 0; i < kSplitTotal - 1; ++i) {
            for (std::int32_t j = i + 1; j < kSplitTotal; ++j) {
                // The area that a shared cover would add for nothing: {0, 0, 2, 2} and {8, 0, 10,
                // 2} combine to area 20, so the waste is 20 - 4 - 4 = 12. The pair with the most
                // waste is the worst to keep together and seeds the two groups.
                const float waste = Area(Combine(branches[i].rect, branches[j].rect)) - areas[i] - areas[j];
                if (waste > worst) {
                    worst = waste;
                    seed0 = i;
                    seed1 = j;
                }
            }
        }
        Classify(seed0, 0);
        Classify(seed1, 1);
    }

    void Choose() {
        std::fill(std::begin(group), std::end(group), -1);
        PickSeeds();
        // 7 - 2 = 5: a group that reaches 5 takes no more, which leaves at least kMinBranches for
        // the other.
        const std::int32_t limit = kSplitTotal - RTree::kMinBranches;
        while (count[0] + count[1] < kSplitTotal && count[0] < limit && count[1] < limit) {
            // Below any absolute difference, so the first unassigned branch is taken even when
            // both groups would grow equally.
            float biggest = -1;
            std::int32_t chosen = -1, better = 0;
            for (std::int32_t i = 0; i < kSplitTotal; ++i) {
                if (group[i] != -1) continue;
                const float growth0 = Area(Combine(branches[i].rect, cover[0])) - area[0];
                const float growth1 = Area(Combine(branches[i].rect, cover[1])) - area[1];
                float diff = growth1 - growth0;
                std::int32_t g = 0;
                if (diff < 0) {
                    g = 1;
                    diff = -diff;
                }
                // The branch with the strongest preference for one group is placed first; the
                // covers change after each placement, so the growths are worked out anew on every
                // round.
                if (diff > biggest) {
                    biggest = diff;
                    chosen = i;
                    better = g;
                } else if (diff == biggest && count[g] < count[better]) {
                    chosen = i;
                    better = g;
                }
            }
            Classify(chosen, better);
        }
        // One group is full, so the rest go to the other whatever the growth: with 5 and 1 placed,
        // the seventh branch makes it 5 and 2.
        if (count[0] + count[1] < kSplitTotal) {
            const std::int32_t rest = count[0] >= limit ? 1 : 0;
            for (std::int32_t i = 0; i < kSplitTotal; ++i)
                if (group[i] == -1) Classify(i, rest);
        }
    }
};

} // namespace

// m_root is declared last in the class, so the block list and its counter are already constructed
// when AllocNode uses them here.
RTree::RTree() : m_root(AllocNode()) {
    m_root->level = 0;
}

RTree::~RTree() = default;

// Takes a recycled node first, then the next one of the newest block. The level comes back as -1,
// so the caller must set it before the node joins the tree.
RTree::Node* RTree::AllocNode() {
    Node* node;
    if (!m_freeNodes.empty()) {
        node = m_freeNodes.back();
        m_freeNodes.pop_back();
    } else {
        if (m_blocks.empty() || m_usedInLastBlock == kBlockNodes) {
            // Growing m_blocks moves the owning pointers, not the node arrays, so node pointers
            // held by the tree stay valid.
            m_blocks.push_back(std::make_unique<Node[]>(kBlockNodes));
            m_usedInLastBlock = 0;
        }
        node = &m_blocks.back()[m_usedInLastBlock++];
    }
    node->count = 0;
    node->level = -1;
    return node;
}

void RTree::FreeNode(Node* node) {
    m_freeNodes.push_back(node);
}

// Answers true when the node was full and has been split; only then is *newNode written, and the
// caller must link that sibling into the tree.
bool RTree::AddBranch(const Branch& branch, Node* node, Node** newNode) {
    if (node->count < kMaxBranches) {
        node->branches[node->count++] = branch;
        return false;
    }
    SplitNode(node, branch, newNode);
    return true;
}

void RTree::SplitNode(Node* node, const Branch& branch, Node** newNode) {
    Partition partition;
    // The branches are copied out first because the node itself is refilled below as group 0. Its
    // address stays valid for the parent, but the parent's rectangle for it must be recomputed.
    std::copy(node->branches, node->branches + kMaxBranches, partition.branches);
    partition.branches[kMaxBranches] = branch;
    partition.Choose();
    const std::int32_t level = node->level;
    node->count = 0;
    Node* sibling = AllocNode();
    sibling->level = level;
    for (std::int32_t i = 0; i < kSplitTotal; ++i) {
        Node* target = partition.group[i] == 0 ? node : sibling;
        target->branches[target->count++] = partition.branches[i];
    }
    *newNode = sibling;
}

// Goes down to the node of the given level: 0 for an instance, higher when a whole subtree is put
// back. Answers true when this node was split, with the new sibling in *newNode.
bool RTree::InsertRect(const Branch& branch, Node* node, Node** newNode, std::int32_t level) {
    if (node->level > level) {
        const std::int32_t index = PickBranch(branch.rect, *node);
        Node* child = node->branches[index].child;
        Node* split = nullptr;
        if (!InsertRect(branch, child, &split, level)) {
            // Without a split the child has only gained a rectangle, so widening the old cover is
            // enough.
            node->branches[index].rect = Combine(branch.rect, node->branches[index].rect);
            return false;
        }
        // A split moved branches out of the child, so its cover is rebuilt and may shrink. The
        // sibling becomes a new branch here, which can split this node in turn.
        node->branches[index].rect = NodeCover(*child);
        Branch added;
        added.rect = NodeCover(*split);
        added.child = split;
        return AddBranch(added, node, newNode);
    }
    return AddBranch(branch, node, newNode);
}

void RTree::InsertAtLevel(const Branch& branch, std::int32_t level) {
    Node* split = nullptr;
    if (!InsertRect(branch, m_root, &split, level)) return;
    // The root itself was split, so a new root one level higher takes both halves. Growing at the
    // top keeps every leaf at the same depth.
    Node* root = AllocNode();
    root->level = m_root->level + 1;
    Branch left;
    left.rect = NodeCover(*m_root);
    left.child = m_root;
    Branch right;
    right.rect = NodeCover(*split);
    right.child = split;
    root->branches[0] = left;
    root->branches[1] = right;
    root->count = 2;
    m_root = root;
}

// Duplicates are not looked for: an instance inserted twice has two entries, and one Remove takes
// out one of them.
void RTree::Insert(const RTreeRect& rect, CInstance* instance) {
    Branch branch;
    branch.rect = rect;
    branch.data = instance;
    InsertAtLevel(branch, 0);
}

// Answers true when the instance was not found under this node. The rectangle only steers the
// descent and the leaf compares pointers, so pass the rectangle the instance was inserted with.
bool RTree::RemoveRect(const RTreeRect& rect, CInstance* instance, Node* node) {
    if (node->IsLeaf()) {
        for (std::int32_t i = 0; i < node->count; ++i) {
            if (node->branches[i].data == instance) {
                DisconnectBranch(node, i);
                return false;
            }
        }
        return true;
    }
    for (std::int32_t i = 0; i < node->count; ++i) {
        if (!Overlap(rect, node->branches[i].rect)) continue;
        Node* child = node->branches[i].child;
        // Sibling rectangles may overlap, so a miss in this child does not end the search.
        if (RemoveRect(rect, instance, child)) continue;
        if (child->count >= kMinBranches) {
            node->branches[i].rect = NodeCover(*child);
        } else {
            // The underfull child leaves the tree with its remaining branches still in it; Remove
            // puts them back once the recursion has unwound.
            m_reinsert.push_back(child);
            DisconnectBranch(node, i);
        }
        return false;
    }
    return true;
}

bool RTree::Remove(const RTreeRect& rect, CInstance* instance) {
    m_reinsert.clear();
    if (RemoveRect(rect, instance, m_root)) return true;
    // Index-based: re-insertion may queue nothing more, but keep the loop safe if it did.
    for (std::size_t q = 0; q < m_reinsert.size(); ++q) {
        Node* node = m_reinsert[q];
        // The node is freed after this loop, not before: a split during re-insertion could
        // otherwise be handed this same node and overwrite branches still to be read.
        for (std::int32_t i = 0; i < node->count; ++i)
            InsertAtLevel(node->branches[i], node->level);
        FreeNode(node);
    }
    m_reinsert.clear();
    // Must follow the re-insertion, which needs a root above the level of each queued node. A root
    // with a single child adds nothing, so the child takes its place.
    if (m_root->count == 1 && !m_root->IsLeaf()) {
        Node* old = m_root;
        m_root = old->branches[0].child;
        FreeNode(old);
    }
    return false;
}

std::int32_t RTree::Search(const RTreeRect& rect, Callback callback, void* context) const {
    bool stop = false;
    return SearchTree(
        m_root, [&](const RTreeRect& branch) { return Overlap(rect, branch); }, callback, context, &stop);
}

namespace {

/// Whether the oriented line may cross the rectangle. The columns l .. r + 1 clip the line;
/// the y values at both clipped ends are taken along the line through either end point with
/// the slope (h + 1) / (w + 1) that the instance line test uses, so a rectangle inside this
/// one that the instance test accepts is never rejected here.
bool LineMayCross(float sx, float sy, float w, float h, const RTreeRect& r) {
    const float left = static_cast<float>(r.minX);
    // One past the inclusive bound, so the right and lower limits are exclusive: maxX 9 covers x
    // up to but not including 10.
    const float right = static_cast<float>(r.maxX + 1);
    const float top = static_cast<float>(r.minY);
    const float below = static_cast<float>(r.maxY + 1);
    const float ex = sx + w;
    const float ey = sy + h;
    if (sx >= right || ex < left) return false;
    if (std::min(sy, ey) >= below || std::max(sy, ey) < top) return false;
    // SearchLine passes w >= 0, so the divisor is at least 1 even for a vertical line.
    const float slope = (h + 1) / (w + 1);
    const float cx1 = std::max(left, sx);
    const float cx2 = std::min(right, ex);
    // The + 1 makes the slope differ from the true one, so the two end points give different
    // lines. From (0, 0) to (9, 4) the slope is 0.5: at x = 9 the first gives 4.5, the second 4.
    // The range over all four values covers both.
    const float ys[4] = {sy + slope * (cx1 - sx), sy + slope * (cx2 - sx), ey + slope * (cx1 - ex),
                         ey + slope * (cx2 - ex)};
    const float lowest = *std::min_element(ys, ys + 4);
    const float highest = *std::max_element(ys, ys + 4);
    return !(highest < top || lowest >= below);
}

} // namespace

std::int32_t RTree::SearchLine(float x1, float y1, float x2, float y2, Callback callback,
                               void* context) const {
    // Left to right; equal x starts at the second point.
    const bool firstStarts = x1 < x2;
    // With the ends ordered by x, w is never negative, while h keeps its sign for a rising or
    // falling line.
    const float sx = firstStarts ? x1 : x2;
    const float sy = firstStarts ? y1 : y2;
    const float w = (firstStarts ? x2 : x1) - sx;
    const float h = (firstStarts ? y2 : y1) - sy;
    bool stop = false;
    return SearchTree(
        m_root, [&](const RTreeRect& branch) { return LineMayCross(sx, sy, w, h, branch); }, callback,
        context, &stop);
}

// An empty tree answers the same rectangle as a tree holding just a box at {0, 0, 0, 0}, so this
// cannot tell whether the tree is empty.
RTreeRect RTree::Cover() const {
    if (m_root->count == 0) return RTreeRect{0, 0, 0, 0};
    return NodeCover(*m_root);
}

} // namespace vornak
