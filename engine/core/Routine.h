// Step-wise routines as C++20 coroutines. A routine is started on a component, runs at once up to
// its first wait and is resumed by the frame loop when its wait is over:
//   co_await WaitSeconds{0.5f};        // game time
//   co_await WaitUntil{[&] { return ready; }};  // tested once per frame
//   co_await EndOfFrame{};             // after this frame has been drawn
//   co_await NextFrame{};              // the next frame
//   co_await OtherRoutine();           // runs the inner routine to its end
#pragma once
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, Seconds, Until, EndOfFrame, NextFrame, Inner };
    Kind kind = Kind::None;
    double until = 0;             // Seconds: game time to reach
    std::int64_t afterFrame = 0;  // never resume in the frame the wait began
    // Until: the condition and how to test it. The condition lives in the waiting routine's own
    // frame (in its WaitUntil), so it lasts exactly as long as the wait.
    bool (*test)(void* condition) = nullptr;
    void* condition = nullptr;
    std::coroutine_handle<> inner; // Inner: the routine being awaited
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool failed = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine from another runs it as part of the outer one.
    struct InnerAwaiter {
        Handle inner;
        bool await_ready();
        bool await_suspend(Handle outer);
        void await_resume() {}
        ~InnerAwaiter();
    };
    InnerAwaiter operator co_await() && { return InnerAwaiter{Release()}; }

private:
    Handle handle;
};

// Base of the simple waits: records what the routine waits for in its promise.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, testing it once per frame:
//   co_await WaitUntil{[&] { return ready; }};
// The condition is kept in the WaitUntil itself, which lives in the routine's frame until the
// wait is over, so the wait holds it for as long as it waits and nothing else can drop it.
//
// A WaitUntil awaited as a temporary must be trivially destructible (capture references or plain
// values): GCC 12 destroys a temporary with a non-trivial destructor twice when the routine is
// stopped inside the `co_await`. A condition that must own something (a shared pointer, a string)
// goes into a named WaitUntil, which is destroyed once, with the routine's other locals:
//   WaitUntil answered{[request] { return request->Done(); }};
//   co_await answered;
void WaitForCondition(Routine::Handle h, bool (*test)(void*), void* condition);

template <class F>
struct WaitUntil {
    F condition;

    struct Awaiter {
        F* condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const { WaitForCondition(h, &Test, condition); }
        void await_resume() const noexcept {}
        static bool Test(void* c) { return static_cast<bool>((*static_cast<F*>(c))()); }
    };
    Awaiter operator co_await() & { return Awaiter{&condition}; }
    Awaiter operator co_await() && {
        static_assert(std::is_trivially_destructible_v<F>,
                      "a condition that owns something must be a named WaitUntil (see WaitUntil)");
        return Awaiter{&condition};
    }
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class Component;

// Runs every started routine. Owned by the world; one per process.
class RoutineScheduler {
public:
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopEverything();
    // Resumes routines whose wait (seconds, condition, next frame) is over.
    void ResumeDue();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    std::size_t Count() const;
    std::size_t CountFor(const Component* owner) const;
    // The game time before which no routine's wait can end: the earliest a routine waits
    // seconds for; the present time when one waits for a frame or a condition (tested every
    // frame). Infinity when none waits.
    double NextWake() const;
    // Routines whose component has died are dropped at once; this counts any that were left.
    std::size_t Orphans() const;

    ~RoutineScheduler();

private:
    struct Entry {
        RoutineId id = 0;
        std::weak_ptr<Component> owner;
        const Component* ownerRaw = nullptr;
        Routine::Handle handle;
        bool finished = false;
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry();
    };
    void Run(bool endOfFrame);
    std::vector<std::unique_ptr<Entry>> entries;
    int running = 0; // Run calls under way: entries are removed only by the outermost
    RoutineId nextId = 1;
};

} // namespace engine
