// The current runtime, the parts made on first use, and the order in which a runtime ends.
#include "engine/core/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<std::size_t> slots{0};
} // namespace

Runtime::Runtime() : previous(current.load(std::memory_order_acquire)) {
    current.store(this, std::memory_order_release);
}

Runtime::~Runtime() {
    world.Clear();
    // Stop() may make a part that was not made yet: it goes in the same way, after the others.
    for (std::size_t i = made.size(); i-- > 0;) parts[made[i]].load(std::memory_order_acquire)->Stop();
    for (;;) {
        std::unique_ptr<Part> gone;
        {
            std::lock_guard lock(making);
            if (made.empty()) break;
            gone.reset(parts[made.back()].exchange(nullptr, std::memory_order_acq_rel));
            made.pop_back();
        }
        gone.reset(); // outside the lock: a part's end may ask for another part (made anew, ended next)
    }
    world.Clear(); // anything the parts' ends left in it
    current.store(previous, std::memory_order_release);
}

Runtime& Runtime::Fallback() {
    // A program (a tool, a test without a fixture) that made none: one for the rest of the
    // process, never ended (nothing is left to end it after the statics it may use are gone).
    static Runtime* const fallback = new Runtime();
    Runtime* none = nullptr;
    current.compare_exchange_strong(none, fallback, std::memory_order_acq_rel);
    return *current.load(std::memory_order_acquire);
}

std::size_t Runtime::NewSlot() {
    const std::size_t slot = slots.fetch_add(1);
    if (slot >= MaxParts) {
        std::fputs("quorrel: the runtime has no room for another part (raise Runtime::MaxParts)\n", stderr);
        std::abort();
    }
    return slot;
}

Runtime::Part* Runtime::Make(std::size_t slot, std::unique_ptr<Part> (*make)()) {
    std::lock_guard lock(making);
    if (Part* p = parts[slot].load(std::memory_order_acquire)) return p;
    Part* p = make().release();
    parts[slot].store(p, std::memory_order_release);
    made.push_back(slot);
    return p;
}

} // namespace engine
