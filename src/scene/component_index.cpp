// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/component_index.h"

#include <algorithm>
#include <numeric>

namespace {

BoundBox Union(const BoundBox& a, const BoundBox& b) {
    return BoundBox{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                    std::max(a.maxY, b.maxY)};
}

}  // namespace

void ComponentIndex::Build(std::vector<BoundBox> boxes) {
    boxes_ = std::move(boxes);
    order_.resize(boxes_.size());
    std::iota(order_.begin(), order_.end(), 0);
    nodes_.clear();
    columns_.Clear();
    if (Count() <= kFlatUpTo)
        for (const BoundBox& b : boxes_) columns_.Add(b);
    if (boxes_.empty()) return;
    nodes_.reserve(2 * boxes_.size() / kLeafSize + 2);
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<int>(order_.size()));
}

void ComponentIndex::BuildNode(int node, int begin, int end) {
    const auto boxOf = [&](int k) -> const BoundBox& {
        return boxes_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])];
    };
    BoundBox box = boxOf(begin);
    double cx0 = box.minX + box.maxX, cx1 = cx0, cy0 = box.minY + box.maxY, cy1 = cy0;
    for (int k = begin + 1; k < end; ++k) {
        const BoundBox& b = boxOf(k);
        box = Union(box, b);
        cx0 = std::min(cx0, b.minX + b.maxX), cx1 = std::max(cx1, b.minX + b.maxX);
        cy0 = std::min(cy0, b.minY + b.maxY), cy1 = std::max(cy1, b.minY + b.maxY);
    }
    if (end - begin <= kLeafSize) {
        nodes_[static_cast<std::size_t>(node)] = Node{box, begin, end - begin};
        return;
    }
    // Halves by the middles of the boxes along the wider spread: a balanced tree.
    const bool alongX = cx1 - cx0 >= cy1 - cy0;
    const auto centre = [&](int i) {
        const BoundBox& b = boxes_[static_cast<std::size_t>(i)];
        return alongX ? b.minX + b.maxX : b.minY + b.maxY;
    };
    const int mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](int a, int b) { return centre(a) < centre(b); });
    const int first = static_cast<int>(nodes_.size());
    nodes_[static_cast<std::size_t>(node)] = Node{box, first, 0};
    nodes_.emplace_back();
    nodes_.emplace_back();
    BuildNode(first, begin, mid);
    BuildNode(first + 1, mid, end);
}

bool ComponentIndex::NearestIn(const SlabRay& ray, double len, const BoundBox& box, bool holder,
                               double& nearest) {
    double t = 0;
    if (!(holder ? SlabReachHolder(ray, box, t) : SlabReach(ray, box, t))) return false;
    nearest = NearestAt(t, len);
    return true;
}
