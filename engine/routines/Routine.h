// Step-wise routines as C++20 coroutines. A routine is started on a component, runs at once up to
// its first wait and is resumed by the frame loop when its wait is over:
//   co_await WaitSeconds{0.5f};        // game time
//   co_await WaitUntil{[&] { return ready; }};  // tested once per frame
//   co_await EndOfFrame{};             // after this frame has been drawn
//   co_await NextFrame{};              // the next frame
//   co_await OtherRoutine();           // runs the inner routine to its end
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, Seconds, Until, EndOfFrame, NextFrame, Inner };
    Kind kind = Kind::None;
    double until = 0;             // Seconds: game time to reach
    std::int64_t afterFrame = 0;  // never resume in the frame the wait began
    std::function<bool()> predicate;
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

// The predicate is parked outside the awaiter, so the awaiter itself is trivially destructible:
// GCC 12 can destroy a temporary with a non-trivial destructor twice inside `co_await`, and
// `co_await WaitUntil{[&] { ... }}` is the natural way to write this wait.
struct WaitUntil {
    template <class F>
    WaitUntil(F&& predicate) : slot(Park(std::function<bool()>(std::forward<F>(predicate)))) {}
    std::uint64_t slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    static std::uint64_t Park(std::function<bool()> predicate);
};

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
    RoutineId nextId = 1;
};

} // namespace engine
