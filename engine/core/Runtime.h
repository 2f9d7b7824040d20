// The one owner of the engine's state: the world (with its routines) and, made on first use, each
// room's own state (tweens, input, events, time, the services and what they record, the stores
// of files and of the history, the ads stand-in). The start makes one for the run; a test makes a
// fresh one, so nothing it does is seen by the next.
//
// The rooms keep their state in a struct of their own and find it here, `Runtime::Current().
// Get<State>()`, so the core knows none of their types and a new room adds no line to this file.
// The game's static stores (the modes, the records, the switches, ...) are not the engine's: they
// stay static, as the game's rules make them.
#pragma once
#include "engine/core/World.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime {
public:
    // Makes this runtime the current one until it ends; the one current before comes back then.
    Runtime();
    // Ends the world's objects first (their OnDestroy may still reach any part), then stops the
    // parts with a Stop() (threads joined, writes finished) and lets them go, newest first.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the start (or a test) made. A program that made none gets one made here on
    // first use, which lives until the process ends.
    static Runtime& Current() {
        if (Runtime* r = current.load(std::memory_order_acquire)) return *r;
        return Fallback();
    }

    // The part of type T, made on first use. Its address holds while the runtime lives. Safe from
    // the engine's worker threads (the log, the ads stand-in's queue) once the part exists.
    template <class T>
    T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (Part* p = parts[slot].load(std::memory_order_acquire)) return static_cast<Held<T>*>(p)->Value;
        return static_cast<Held<T>*>(Make(slot, [] { return std::unique_ptr<Part>(new Held<T>()); }))->Value;
    }

    static constexpr std::size_t MaxParts = 64;

private:
    friend class World; // World::Get() is the world of the current runtime
    struct Part {
        virtual ~Part() = default;
        virtual void Stop() {}
    };
    template <class T>
    struct Held final : Part {
        T Value{};
        void Stop() override {
            if constexpr (requires(T& t) { t.Stop(); }) Value.Stop();
        }
    };
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    static std::size_t NewSlot();
    static Runtime& Fallback();
    // Read by the engine's worker threads too; changed only by the main thread, between runs.
    inline static std::atomic<Runtime*> current{nullptr};
    Part* Make(std::size_t slot, std::unique_ptr<Part> (*make)());

    // The world goes last of all: the parts' own ends may still look at it.
    engine::World world;
    std::array<std::atomic<Part*>, MaxParts> parts{};
    std::vector<std::size_t> made; // slots in the order their parts were made
    std::recursive_mutex making; // a part's constructor may ask for another part
    Runtime* previous = nullptr;
};

} // namespace engine
