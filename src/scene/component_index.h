// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boxes of a group's components in one contiguous array, and a bounding volume hierarchy
// over them that is walked nearest box first. It knows nothing of optics: it only tells which
// components a ray may meet, in an order that lets the search stop early, and the search keeps
// the plain rules, bit for bit: the nearest hit wins, and a tie goes to the lower index. Built
// from a list of boxes that does not change afterwards; the owner builds it again when a
// component is inserted, deleted or moved.

#include <utility>
#include <vector>

#include "foundation/records.h"
#include "scene/bounding_box.h"
#include "scene/scene_object.h"

class ComponentIndex {
public:
    // Box i belongs to component i.
    void Build(std::vector<BoundBox> boxes);
    int Count() const { return static_cast<int>(boxes_.size()); }
    const BoundBox& Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

    // The component whose hit lies nearest to the ray's start, or -1 for none. For the
    // components the ray may meet, ask(i, dist) says whether component i is hit and puts the
    // distance of its hit in dist; keep(i) is called whenever component i becomes the winner.
    // A component whose box lies farther than the best hit so far is not asked.
    template <class Ask, class Keep>
    int Nearest(const PVec& ray, Ask&& ask, Keep&& keep) const;

private:
    // A leaf holds up to kLeafSize components; an inner node has its two children at `first`
    // and first + 1.
    struct Node {
        BoundBox box;
        int first = 0;
        int count = 0;  // components of a leaf; 0 for an inner node
    };
    static constexpr int kLeafSize = 4;
    // Up to this many components every box is tried at once, without the tree: a few boxes
    // side by side cost less than the walk down to them.
    static constexpr int kFlatUpTo = 16;
    struct Pending {
        double nearest;
        int node;  // a node, or in a leaf a component
    };
    void BuildNode(int node, int begin, int end);
    // A lower bound of the distance at which the ray can meet a hit in the box, or false when
    // it cannot reach the box at all.
    static bool NearestIn(const SlabRay& ray, double len, const BoundBox& box, bool holder,
                          double& nearest);
    // The same bound from the least t at which the ray reaches the box.
    static double NearestAt(double t, double len) {
        // From units of the direction to distances, with room for rounding.
        const double d = t * len;
        return d - (d + 1) * 1e-7;
    }
    // Puts component i among the first `reached` items, kept nearest first.
    static void Queue(Pending* items, int& reached, double nearest, int i) {
        int at = reached++;
        for (; at > 0 && items[at - 1].nearest > nearest; --at) items[at] = items[at - 1];
        items[at] = {nearest, i};
    }
    // Asks the queued components, nearest box first, until a box lies beyond the best hit.
    template <class Ask, class Keep>
    static void AskQueued(const Pending* items, int reached, HReal& best, int& winner, Ask& ask,
                          Keep& keep);
    // The same for items in the order they came, each next one chosen from those left as
    // Queue would have placed it: the search mostly stops after the first few, so sorting
    // them all would be wasted. Only for items without a NaN, which Queue places by its own
    // rule.
    template <class Ask, class Keep>
    static void AskNearestFirst(Pending* items, int reached, HReal& best, int& winner, Ask& ask,
                                Keep& keep);
    // Asks component i and keeps it if its hit is the best so far.
    template <class Ask, class Keep>
    static void AskOne(int i, HReal& best, int& winner, Ask& ask, Keep& keep) {
        HReal dist = 0;
        if (!ask(i, dist)) return;
        if (dist < best || (dist == best && i < winner)) {
            best = dist;
            winner = i;
            keep(i);
        }
    }

    std::vector<BoundBox> boxes_;  // by component index
    BoxColumns columns_;           // the same, side by side, for a few components
    std::vector<int> order_;       // component indices, leaf by leaf
    std::vector<Node> nodes_;      // nodes_[0] is the root
};

template <class Ask, class Keep>
void ComponentIndex::AskQueued(const Pending* items, int reached, HReal& best, int& winner,
                               Ask& ask, Keep& keep) {
    for (int k = 0; k < reached && !(items[k].nearest > best); ++k)
        AskOne(items[k].node, best, winner, ask, keep);
}

template <class Ask, class Keep>
void ComponentIndex::AskNearestFirst(Pending* items, int reached, HReal& best, int& winner,
                                     Ask& ask, Keep& keep) {
    while (reached > 0) {
        // The nearest, the first of equals: where Queue's stable insertion puts it.
        int next = 0;
        for (int k = 1; k < reached; ++k)
            if (items[k].nearest < items[next].nearest) next = k;
        if (items[next].nearest > best) return;
        const int i = items[next].node;
        for (int k = next + 1; k < reached; ++k) items[k - 1] = items[k];
        --reached;
        AskOne(i, best, winner, ask, keep);
    }
}

template <class Ask, class Keep>
int ComponentIndex::Nearest(const PVec& ray, Ask&& ask, Keep&& keep) const {
    const HReal len = Lumo::Leng(ray);
    if (nodes_.empty() || !(len > 0)) return -1;
    const SlabRay slab(ray);
    const double dlen = static_cast<double>(len);
    HReal best = 1e200L;
    int winner = -1;
    if (Count() <= kFlatUpTo) {
        double t[kFlatUpTo];
        const std::uint32_t reach = columns_.Reach(slab, t);
        Pending items[kFlatUpTo];
        int reached = 0;
        bool unordered = false;  // a NaN among the bounds
        for (int i = BoxColumns::FirstOf(reach); i < Count(); i = BoxColumns::NextOf(reach, i)) {
            const double nearest = NearestAt(t[i], dlen);
            unordered = unordered || nearest != nearest;
            items[reached++] = {nearest, i};
        }
        if (!unordered) {
            AskNearestFirst(items, reached, best, winner, ask, keep);
            return winner;
        }
        int queued = 0;
        for (int k = 0; k < reached; ++k) Queue(items, queued, items[k].nearest, items[k].node);
        AskQueued(items, reached, best, winner, ask, keep);
        return winner;
    }
    // Depth first, the nearer child first; the tree is balanced, so its depth is at most about
    // log2 of 65,536 components.
    Pending stack[64];
    int top = 0;
    double rootNearest = 0;
    if (!NearestIn(slab, dlen, nodes_[0].box, true, rootNearest)) return -1;
    stack[top++] = {rootNearest, 0};
    while (top > 0) {
        const Pending p = stack[--top];
        if (p.nearest > best) continue;
        const Node& n = nodes_[static_cast<std::size_t>(p.node)];
        if (n.count > 0) {
            // The few components of a leaf, nearest box first.
            Pending items[kLeafSize];
            int reached = 0;
            for (int k = n.first; k < n.first + n.count; ++k) {
                const int i = order_[static_cast<std::size_t>(k)];
                double nearest = 0;
                if (NearestIn(slab, dlen, boxes_[static_cast<std::size_t>(i)], false, nearest))
                    Queue(items, reached, nearest, i);
            }
            AskQueued(items, reached, best, winner, ask, keep);
            continue;
        }
        Pending near{0, n.first}, far{0, n.first + 1};
        const bool reachA = NearestIn(slab, dlen, nodes_[static_cast<std::size_t>(near.node)].box,
                                      true, near.nearest);
        const bool reachB = NearestIn(slab, dlen, nodes_[static_cast<std::size_t>(far.node)].box,
                                      true, far.nearest);
        if (reachA && reachB && far.nearest < near.nearest) std::swap(near, far);
        // The farther goes below the nearer, so the nearer is walked first.
        if (reachA && reachB) {
            stack[top++] = far;
            stack[top++] = near;
        } else if (reachA) {
            stack[top++] = near;
        } else if (reachB) {
            stack[top++] = far;
        }
    }
    return winner;
}
