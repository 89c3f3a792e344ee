#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vornak {

class CInstance;

/// An inclusive integer rectangle of the collision tree.
struct RTreeRect {
    std::int32_t minX;
    std::int32_t minY;
    std::int32_t maxX;
    std::int32_t maxY;

    bool operator==(const RTreeRect&) const = default;
};

/// A Guttman R-tree with quadratic split over instance boxes: at most 6 and at least 2
/// branches per node, nodes from a pooled allocator (blocks of 1024, never returned to the
/// heap while the tree lives). Not thread-safe.
class RTree {
  public:
    static constexpr int kMaxBranches = 6;
    static constexpr int kMinBranches = 2;

    /// Called for each hit; answers false to stop the search.
    using Callback = bool (*)(CInstance* instance, void* context);

    struct Node;
    struct Branch {
        RTreeRect rect;
        union {
            Node* child;
            CInstance* data;
        };
    };
    struct Node {
        std::int32_t count = 0;
        std::int32_t level = -1; ///< 0 for a leaf
        Branch branches[kMaxBranches];
        bool IsLeaf() const { return level == 0; }
    };

    RTree();
    virtual ~RTree();
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    void Insert(const RTreeRect& rect, CInstance* instance);
    /// Answers true when no leaf held the instance (matched by pointer under branches that
    /// overlap `rect`).
    bool Remove(const RTreeRect& rect, CInstance* instance);
    /// Visits every instance whose rectangle overlaps `rect` (bounds inclusive); answers the
    /// number of hits.
    std::int32_t Search(const RTreeRect& rect, Callback callback, void* context) const;
    /// Visits every instance whose rectangle the line may cross. It never leaves out a box
    /// that the instance line test accepts; the caller runs that test.
    std::int32_t SearchLine(float x1, float y1, float x2, float y2, Callback callback, void* context) const;
    /// The rectangle covering the whole tree.
    RTreeRect Cover() const;
    const Node* Root() const { return m_root; }

  private:
    Node* AllocNode();
    void FreeNode(Node* node);
    bool InsertRect(const Branch& branch, Node* node, Node** newNode, std::int32_t level);
    void InsertAtLevel(const Branch& branch, std::int32_t level);
    bool AddBranch(const Branch& branch, Node* node, Node** newNode);
    void SplitNode(Node* node, const Branch& branch, Node** newNode);
    bool RemoveRect(const RTreeRect& rect, CInstance* instance, Node* node);

    std::vector<std::unique_ptr<Node[]>> m_blocks;
    std::int32_t m_usedInLastBlock = 0;
    std::vector<Node*> m_freeNodes;
    std::vector<Node*> m_reinsert;
    Node* m_root;
};

} // namespace vornak
