#pragma once
// ShownList: the behaviours of one kind that are shown now (enabled, on a shown object), so that what
// the engine reads each frame (renderers, cameras) is a list, not a walk of the scene. A behaviour
// joins and leaves it itself (Behaviour::joinShownLists); leaving is O(1), and the list keeps the
// order in which its entries joined. Holes left by leaving are filled on the next read, or on a join
// once they make half of the list, so that it stays as long as what is shown.

#include <cstddef>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

template <class T>
class ShownList {
public:
    void add(T& item) {
        if (item.shownSlot_ != Behaviour::kNoSlot) return;
        // A list nobody reads (a renderer's, in a headless run) would otherwise keep every hole of every
        // scene: once holes make half of it, they go before it grows.
        if (holes_ > 0 && holes_ * 2 >= items_.size()) compact();
        item.shownSlot_ = static_cast<Behaviour::Slot>(items_.size());
        items_.push_back(&item);
        ++changes_;
    }
    void remove(T& item) {
        if (item.shownSlot_ == Behaviour::kNoSlot) return;
        // A hole, filled on the next read, so that a pass over the list may go on and the order stays.
        items_[item.shownSlot_] = nullptr;
        item.shownSlot_ = Behaviour::kNoSlot;
        ++holes_;
        ++changes_;
    }
    // The shown entries, in the order they joined.
    const std::vector<T*>& items() const {
        if (holes_ > 0) compact();
        return items_;
    }
    std::size_t size() const { return items_.size() - holes_; }
    // Counts every join and leave, so that what is derived from the list knows when to look again.
    std::size_t changes() const { return changes_; }

private:
    void compact() const {
        std::size_t kept = 0;
        for (T* item : items_)
            if (item) {
                item->shownSlot_ = static_cast<Behaviour::Slot>(kept);
                items_[kept++] = item;
            }
        items_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable std::size_t holes_ = 0;
    std::size_t changes_ = 0;
};

} // namespace engine
