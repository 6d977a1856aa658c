// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/kept_bundle.h"

#include <algorithm>
#include <cstring>

#include "foundation/real_bits.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"

KeptBundle::Real10 KeptBundle::Real10::Of(const HReal& v) {
    Real10 r;
    StoreBits(r.bytes, v);
    return r;
}

HReal KeptBundle::Real10::Value() const { return LoadBits(bytes); }

namespace {

// Every fill has a number of its own, so that a thread's cursor left from another knows it.
std::atomic<std::uint64_t> fills{0};

std::uint64_t NewFill() { return fills.fetch_add(1) + 1; }

}  // namespace

template <class T>
std::uint32_t KeptBundle::Store<T>::Take(Cursor& c, std::uint32_t n, T*& out) {
    if (n == 0) {
        out = nullptr;
        return 0;
    }
    if (c.left < n) {
        const std::lock_guard lock(mutex_);
        const std::uint32_t blocks = (n + kBlock - 1) / kBlock;
        T* piece = nullptr;
        if (blocks == 1 && reused_ < ones_) {
            piece = pieces_[reused_++].items.get();
        } else {
            pieces_.push_back(
                {std::make_unique_for_overwrite<T[]>(std::size_t(blocks) * kBlock), blocks});
            piece = pieces_.back().items.get();
            held_ += blocks;
            if (blocks == 1) {
                // Blocks of one first, so that the next fill finds them together.
                std::swap(pieces_.back(), pieces_[ones_]);
                ++ones_;
                ++reused_;
            }
        }
        c.number = static_cast<std::uint32_t>(blocks_.size()) << kShift;
        for (std::uint32_t k = 0; k < blocks; ++k)
            blocks_.push_back(piece + std::size_t(k) * kBlock);
        c.at = piece;
        c.left = blocks * kBlock;
    }
    out = c.at;
    const std::uint32_t first = c.number;
    c.at += n;
    c.number += n;
    c.left -= n;
    return first;
}

template <class T>
void KeptBundle::Store<T>::Reuse() {
    // Pieces of several blocks were one ray's; the next fill may not need them.
    for (std::size_t k = ones_; k < pieces_.size(); ++k) held_ -= pieces_[k].blocks;
    pieces_.resize(ones_);
    blocks_.clear();
    reused_ = 0;
}

template <class T>
void KeptBundle::Store<T>::Trim() {
    held_ -= ones_ - reused_;
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(reused_),
                  pieces_.begin() + static_cast<std::ptrdiff_t>(ones_));
    ones_ = reused_;
    blocks_.shrink_to_fit();
}

template <class T>
void KeptBundle::Store<T>::Clear() {
    std::vector<T*>().swap(blocks_);
    std::vector<Piece>().swap(pieces_);
    reused_ = ones_ = held_ = 0;
}

template <class T>
std::size_t KeptBundle::Store<T>::Bytes() const {
    return held_ * kBlock * sizeof(T) + blocks_.capacity() * sizeof(T*);
}

KeptBundle::KeptBundle()
    : hits_(std::make_unique<Store<Hit>>()), leaves_(std::make_unique<Store<Leave>>()) {}
KeptBundle::~KeptBundle() = default;
KeptBundle::KeptBundle(KeptBundle&&) noexcept = default;
KeptBundle& KeptBundle::operator=(KeptBundle&&) noexcept = default;

void KeptBundle::Clear() {
    // Given back, not only emptied: a bundle may have held a great deal.
    rays_.reset();
    capacity_ = count_ = hitCount_ = 0;
    hits_->Clear();
    leaves_->Clear();
    fill_ = NewFill();
}

void KeptBundle::Reuse() {
    count_ = hitCount_ = 0;
    hits_->Reuse();
    leaves_->Reuse();
    fill_ = NewFill();
}

void KeptBundle::Trim() {
    hits_->Trim();
    leaves_->Trim();
    if (capacity_ <= 2 * count_ + 1024) return;
    auto fewer = std::make_unique_for_overwrite<Ray[]>(count_);
    if (count_ > 0) std::memcpy(fewer.get(), rays_.get(), count_ * sizeof(Ray));
    rays_ = std::move(fewer);
    capacity_ = count_;
}

void KeptBundle::Reserve(std::int64_t rays) {
    const auto wanted = static_cast<std::size_t>(rays);
    if (wanted <= capacity_) return;
    const std::size_t grown = std::max(wanted, capacity_ + capacity_ / 2);
    auto more = std::make_unique_for_overwrite<Ray[]>(grown);
    if (count_ > 0) std::memcpy(more.get(), rays_.get(), count_ * sizeof(Ray));
    rays_ = std::move(more);
    capacity_ = grown;
}

void KeptBundle::Put(std::int64_t place, const RayPath& path, Store<Hit>::Cursor& hits,
                     Store<Leave>::Cursor& leaves) {
    Ray r{};
    r.startX = Real10::Of(path.start.X);
    r.startY = Real10::Of(path.start.Y);
    r.lastX = Real10::Of(path.last.X);
    r.lastY = Real10::Of(path.last.Y);
    r.lastV = Real10::Of(path.last.V);
    r.lastU = Real10::Of(path.last.U);
    r.source = path.source;
    r.index = path.index;
    r.passes = path.passes;
    r.color = static_cast<std::uint8_t>(path.color);
    r.end = path.end;
    const auto count = static_cast<std::uint32_t>(path.hits.size());
    // Compared bit for bit: a leave point that only differs in the sign of a zero still draws
    // differently.
    const auto elsewhere = [](const HitRecord& h) {
        return !SameBits(h.leaveX, h.x) || !SameBits(h.leaveY, h.y);
    };
    std::uint32_t others = 0;
    for (const HitRecord& h : path.hits) others += elsewhere(h);
    Hit* hit = nullptr;
    Leave* leave = nullptr;
    r.hitCount = count;
    r.firstHit = hits_->Take(hits, count, hit);
    r.leaveCount = others;
    r.firstLeave = leaves_->Take(leaves, others, leave);
    for (std::uint32_t k = 0; k < count; ++k) {
        const HitRecord& h = path.hits[k];
        const bool away = elsewhere(h);
        hit[k] = {h.component,
                  Real10::Of(h.x),
                  Real10::Of(h.y),
                  static_cast<std::int16_t>(h.surface),
                  h.event,
                  static_cast<std::uint8_t>((h.entering ? kEntering : 0) |
                                            (away ? kLeavesElsewhere : 0))};
        if (away) *leave++ = {k, Real10::Of(h.leaveX), Real10::Of(h.leaveY)};
    }
    rays_[static_cast<std::size_t>(place)] = r;
}

void KeptBundle::Add(const RayPath& path) {
    if (addHits_.fill != fill_) addHits_ = {fill_, nullptr, 0, 0};
    if (addLeaves_.fill != fill_) addLeaves_ = {fill_, nullptr, 0, 0};
    Reserve(static_cast<std::int64_t>(count_) + 1);
    Put(static_cast<std::int64_t>(count_), path, addHits_, addLeaves_);
    ++count_;
    hitCount_ += path.hits.size();
}

KeptBundle::Filler::Filler(KeptBundle& kept, const SceneLight& light) : kept_(kept), light_(light) {
    kept_.Reuse();
    fill_ = kept_.fill_;
    places_ = light_.RayCount();
    kept_.Reserve(places_);
}

std::int64_t KeptBundle::Filler::Place(const RayPath& path) const {
    return light_.Number(path.source, path.index, path.color);
}

void KeptBundle::Filler::Put(const RayPath& path) const {
    const std::int64_t place = Place(path);
    if (place < 0) return;
    // The thread's own blocks: taken from this fill only, so that nothing is shared but the
    // lock that hands blocks out.
    thread_local Store<Hit>::Cursor hits;
    thread_local Store<Leave>::Cursor leaves;
    if (hits.fill != fill_) hits = {fill_, nullptr, 0, 0};
    if (leaves.fill != fill_) leaves = {fill_, nullptr, 0, 0};
    kept_.Put(place, path, hits, leaves);
}

void KeptBundle::Filler::Taken(const RayPath& path) {
    const std::int64_t place = Place(path);
    if (place < next_) return;
    for (std::int64_t p = next_; p < place; ++p) skipped_.push_back(p);
    next_ = place + 1;
    hits_ += path.hits.size();
}

KeptBundle::Filler::~Filler() {
    kept_.hitCount_ = hits_;
    // Every place up to the last handed over had its path, as nearly always: nothing to move.
    if (skipped_.empty()) {
        kept_.count_ = static_cast<std::size_t>(next_);
        return;
    }
    // The places handed over, without those that had no path (a ray beyond the reals).
    std::size_t kept = 0;
    std::size_t skip = 0;
    for (std::int64_t p = 0; p < next_; ++p) {
        if (skip < skipped_.size() && skipped_[skip] == p) {
            ++skip;
            continue;
        }
        if (static_cast<std::size_t>(p) != kept)
            kept_.rays_[kept] = kept_.rays_[static_cast<std::size_t>(p)];
        ++kept;
    }
    kept_.count_ = kept;
}

std::size_t KeptBundle::Bytes() const {
    return capacity_ * sizeof(Ray) + hits_->Bytes() + leaves_->Bytes();
}

RayPath KeptBundle::Path(std::size_t i) const {
    RayPath p;
    PathInto(i, p);
    return p;
}

void KeptBundle::PathInto(std::size_t i, RayPath& p) const {
    const Ray& r = rays_[i];
    p.source = r.source;
    p.index = r.index;
    p.color = r.color;
    p.end = r.end;
    p.passes = r.passes;
    p.start.X = r.startX.Value();
    p.start.Y = r.startY.Value();
    p.start.Color = static_cast<std::int16_t>(r.color);
    p.last.X = r.lastX.Value();
    p.last.Y = r.lastY.Value();
    p.last.V = r.lastV.Value();
    p.last.U = r.lastU.Value();
    p.last.Color = static_cast<std::int16_t>(r.color);
    p.hits.resize(r.hitCount);
    std::uint32_t leave = r.firstLeave;
    const Store<Hit>& hits = *hits_;
    const Store<Leave>& leaves = *leaves_;
    for (std::uint32_t k = 0; k < r.hitCount; ++k) {
        const Hit& h = hits[r.firstHit + k];
        HitRecord& out = p.hits[k];
        out.x = h.x.Value();
        out.y = h.y.Value();
        out.leaveX = out.x;
        out.leaveY = out.y;
        if ((h.flags & kLeavesElsewhere) && leave < r.firstLeave + r.leaveCount &&
            leaves[leave].hit == k) {
            out.leaveX = leaves[leave].x.Value();
            out.leaveY = leaves[leave].y.Value();
            ++leave;
        }
        out.component = h.component;
        out.surface = h.surface;
        out.event = h.event;
        out.entering = (h.flags & kEntering) != 0;
    }
}
