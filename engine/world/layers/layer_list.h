#pragma once

/// Linking of the intrusive lists of layers (in a room) and elements (in a layer): a list has
/// head, tail and count; a node has next and prev.
namespace vornak {

/// Links `node` directly after `after`; a null `after` links it at the head.
template <typename List, typename Node> void LayerList_LinkAfter(List& list, Node* node, Node* after) {
    node->prev = after;
    node->next = after != nullptr ? static_cast<Node*>(after->next) : list.head;
    if (node->next != nullptr) {
        node->next->prev = node;
    } else {
        list.tail = node;
    }
    if (after != nullptr) {
        after->next = node;
    } else {
        list.head = node;
    }
    ++list.count;
}

/// Links `node` directly in front of `before`; a null `before` links it at the tail.
template <typename List, typename Node> void LayerList_LinkBefore(List& list, Node* node, Node* before) {
    LayerList_LinkAfter(list, node, before != nullptr ? static_cast<Node*>(before->prev) : list.tail);
}

template <typename List, typename Node> void LayerList_Unlink(List& list, Node* node) {
    if (node->prev != nullptr) {
        node->prev->next = node->next;
    } else {
        list.head = node->next;
    }
    if (node->next != nullptr) {
        node->next->prev = node->prev;
    } else {
        list.tail = node->prev;
    }
    node->next = nullptr;
    node->prev = nullptr;
    --list.count;
}

} // namespace vornak
