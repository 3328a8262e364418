// A list that may be changed while it is being walked: the bookkeeping behind the scheduler, the
// action manager, the touch dispatcher and the key and tilt receivers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Order of a DeferredList whose new entries go last.
struct ArrivalOrder {};

// Entries stored by value, visited in order by walks ("rounds", which may nest). During a round
// an entry that is removed is not visited again, an entry that is added is first visited once the
// outermost round has ended, and nothing is moved or destroyed: removed entries are destroyed,
// and the references kept for them released, when the outermost round ends. So the code running
// inside an entry may remove it, or drop the last other reference to what it kept. Outside a round
// every change applies at once.
//
// `Order` places new entries. ArrivalOrder appends; any other Order provides
// `static bool goesBefore(const T& added, const T& existing)`, false then true along the list,
// and a new entry goes before the first entry for which it is true.
//
// A handle names an entry until the entry is removed; handles of entries removed during a round
// are not reused before it ends. T must be default-constructible and movable: an entry removed
// outside a round is reset to T{} at once, so that what it captured goes at once.
template <class T, class Order = ArrivalOrder>
class DeferredList {
public:
    using Handle = std::uint32_t;
    static constexpr Handle kNoHandle = UINT32_MAX;

    // Holds the list in a round while it lives: changes wait as they do during a walk. Used to
    // make several walks (or several lists) see one state.
    class [[nodiscard]] Round {
    public:
        explicit Round(DeferredList& list) : list_(list) { ++list_.depth_; }
        ~Round() { list_.leaveRound(); }
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;

    private:
        DeferredList& list_;
    };

    DeferredList() = default;
    ~DeferredList() { clear(); }
    DeferredList(const DeferredList&) = delete;
    DeferredList& operator=(const DeferredList&) = delete;

    // Adds an entry; `keep` (may be null) is retained until the entry is removed.
    Handle add(T value, Ref* keep = nullptr) {
        if (keep)
            keep->retain();
        const Handle handle = newHandle();
        ++live_;
        if (depth_ > 0) {
            where_[handle] = kPending | static_cast<std::uint32_t>(pending_.size());
            pending_.push_back(Slot{std::move(value), keep, handle, false});
        } else {
            insert(Slot{std::move(value), keep, handle, false});
        }
        return handle;
    }

    // Removes an entry (an unknown or removed handle is ignored).
    void remove(Handle handle) {
        Slot* slot = slotOf(handle);
        if (!slot)
            return;
        const bool pending = (where_[handle] & kPending) != 0;
        slot->removed = true;
        where_[handle] = kNowhere;
        --live_;
        if (depth_ > 0) {
            // Destroyed and released when the round ends.
            retiredHandles_.push_back(handle);
            if (!pending)
                ++tombstones_;
            return;
        }
        freeHandles_.push_back(handle);
        ++tombstones_;
        Ref* kept = std::exchange(slot->kept, nullptr);
        {
            [[maybe_unused]] T old = std::exchange(slot->value, T{});
            if (tombstones_ * 2 > slots_.size())
                compact();
            // `old` goes here, with the list consistent: its destructor may call back in.
        }
        if (kept)
            kept->release();
    }

    // Removes every entry for which `pred(entry)` is true.
    template <class Pred>
    void removeIf(Pred pred) {
        Round round(*this);  // releases wait until all are marked
        for (Slot& s : slots_) {
            if (!s.removed && pred(std::as_const(s.value)))
                remove(s.handle);
        }
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            if (!pending_[i].removed && pred(std::as_const(pending_[i].value)))
                remove(pending_[i].handle);
        }
    }

    // Removes every entry.
    void clear() {
        removeIf([](const T&) { return true; });
    }

    // The entry, or null once it is removed. Valid until the next change outside a round.
    T* get(Handle handle) {
        Slot* slot = slotOf(handle);
        return slot ? &slot->value : nullptr;
    }
    const T* get(Handle handle) const {
        const Slot* slot = slotOf(handle);
        return slot ? &slot->value : nullptr;
    }
    // Whether the handle names an entry that is still there.
    bool contains(Handle handle) const {
        return handle < where_.size() && where_[handle] != kNowhere;
    }

    // Applies `change(entry)` now, or after the round when the entry may be running: use it to
    // replace what an entry calls.
    template <class F>
    void change(Handle handle, F change) {
        Slot* slot = slotOf(handle);
        if (!slot)
            return;
        if (depth_ == 0 || (where_[handle] & kPending) != 0) {
            change(slot->value);
        } else {
            changes_.emplace_back(handle, std::function<void(T&)>(std::move(change)));
        }
    }

    // The first entry (in visiting order, then the ones added in this round) for which
    // `pred(entry)` is true.
    template <class Pred>
    Handle find(Pred pred) const {
        for (const Slot& s : slots_) {
            if (!s.removed && pred(s.value))
                return s.handle;
        }
        for (const Slot& s : pending_) {
            if (!s.removed && pred(s.value))
                return s.handle;
        }
        return kNoHandle;
    }

    // Number of entries (including those waiting for the round to end).
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    // Whether a round is under way.
    bool inRound() const { return depth_ > 0; }

    // One round: `visit(entry)` or `visit(handle, entry)` for every entry, in order.
    template <class F>
    void forEach(F&& visit) {
        Round round(*this);
        const std::size_t count = slots_.size();  // fixed during a round
        for (std::size_t i = 0; i < count; ++i) {
            Slot& s = slots_[i];
            if (!s.removed)
                call(visit, s);
        }
    }
    // One round that stops at the first entry for which `visit` returns true; returns whether
    // it stopped.
    template <class F>
    bool forEachUntil(F&& visit) {
        Round round(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot& s = slots_[i];
            if (!s.removed && call(visit, s))
                return true;
        }
        return false;
    }

private:
    struct Slot {
        T value;
        Ref* kept;
        Handle handle;
        bool removed;
    };
    // Positions in where_: an index into slots_, or into pending_ with this bit set.
    static constexpr std::uint32_t kPending = 0x8000'0000u;
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    template <class F>
    static decltype(auto) call(F& visit, Slot& s) {
        if constexpr (std::is_invocable_v<F&, Handle, T&>) {
            return visit(s.handle, s.value);
        } else {
            return visit(s.value);
        }
    }

    Slot* slotOf(Handle handle) { return slotIn(*this, handle); }
    const Slot* slotOf(Handle handle) const { return slotIn(*this, handle); }
    template <class Self>
    static auto* slotIn(Self& self, Handle handle) {
        decltype(&self.slots_[0]) none = nullptr;
        if (handle >= self.where_.size())
            return none;
        const std::uint32_t at = self.where_[handle];
        if (at == kNowhere)
            return none;
        return (at & kPending) != 0 ? &self.pending_[at & ~kPending] : &self.slots_[at];
    }

    Handle newHandle() {
        if (!freeHandles_.empty()) {
            const Handle handle = freeHandles_.back();
            freeHandles_.pop_back();
            return handle;
        }
        where_.push_back(kNowhere);
        return static_cast<Handle>(where_.size() - 1);
    }

    // Outside a round: places a slot by Order.
    void insert(Slot&& slot) {
        if constexpr (std::is_same_v<Order, ArrivalOrder>) {
            where_[slot.handle] = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(std::move(slot));
        } else {
            if (tombstones_ > 0)
                compact();  // the order is judged on live entries only
            auto pos = std::partition_point(slots_.begin(), slots_.end(), [&](const Slot& s) {
                return !Order::goesBefore(slot.value, s.value);
            });
            const auto at = static_cast<std::size_t>(pos - slots_.begin());
            slots_.insert(pos, std::move(slot));
            renumberFrom(at);
        }
    }

    void renumberFrom(std::size_t at) {
        for (std::size_t i = at; i < slots_.size(); ++i)
            where_[slots_[i].handle] = static_cast<std::uint32_t>(i);
    }

    // Outside a round: drops the slots of removed entries (already reset and released).
    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.removed; });
        tombstones_ = 0;
        renumberFrom(0);
    }

    void leaveRound() {
        if (--depth_ > 0)
            return;
        // Destructors and changes run below may change the list again: repeat until settled.
        while (tombstones_ > 0 || !pending_.empty() || !changes_.empty() ||
               !retiredHandles_.empty()) {
            finishRound();
        }
    }

    void finishRound() {
        std::vector<T> doomed;
        std::vector<Ref*> releases;
        auto retire = [&](Slot& s) {
            doomed.push_back(std::move(s.value));
            if (s.kept)
                releases.push_back(std::exchange(s.kept, nullptr));
        };
        if (tombstones_ > 0) {
            std::size_t out = 0;
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].removed) {
                    retire(slots_[i]);
                } else {
                    if (out != i)
                        slots_[out] = std::move(slots_[i]);
                    ++out;
                }
            }
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(out), slots_.end());
            tombstones_ = 0;
            renumberFrom(0);
        }
        std::vector<Slot> pending;
        pending.swap(pending_);
        for (Slot& s : pending) {
            if (s.removed) {
                retire(s);
            } else {
                insert(std::move(s));
            }
        }
        // Changes run held in a round, so that what they set off waits for the next pass.
        if (!changes_.empty()) {
            auto changes = std::move(changes_);
            changes_.clear();
            ++depth_;
            for (auto& [handle, change] : changes) {
                if (Slot* slot = slotOf(handle))
                    change(slot->value);
            }
            --depth_;
        }
        // Only now may the handles of this round's removals name new entries (not while a
        // change is still queued: it might then reach a new entry under an old handle).
        if (changes_.empty()) {
            freeHandles_.insert(freeHandles_.end(), retiredHandles_.begin(), retiredHandles_.end());
            retiredHandles_.clear();
        }
        // Last, with the list consistent: destructors may call back in.
        doomed.clear();
        for (Ref* r : releases)
            r->release();
    }

    std::vector<Slot> slots_;           // visited in order; never moved during a round
    std::vector<Slot> pending_;         // added during the round
    std::vector<std::uint32_t> where_;  // handle -> position
    std::vector<Handle> freeHandles_;
    std::vector<Handle> retiredHandles_;  // removed during the round
    std::vector<std::pair<Handle, std::function<void(T&)>>> changes_;
    std::size_t tombstones_ = 0;  // removed entries still in slots_
    std::size_t live_ = 0;
    int depth_ = 0;
};

}  // namespace eng
