// Routine bookkeeping: the coroutine promise, the waits and the scheduler that resumes them.
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {

// The error is logged and goes no further: the coroutine then reaches its final suspend and counts
// as done. An outer routine awaiting a failed inner one therefore carries on as if it had ended
// normally.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

namespace {

// Each kind belongs to one of the two passes, so ResumeDue never ends a wait for the end of the
// frame. EndOfFrame has no frame test: begun before the end-of-frame pass, it ends in that same
// pass.
bool WaitOver(const RoutineWait& w, bool endOfFrame) {
    using K = RoutineWait::Kind;
    switch (w.kind) {
    case K::None: return !endOfFrame;
    case K::EndOfFrame: return endOfFrame;
    case K::Inner: return false; // handled by Step
    case K::NextFrame: return !endOfFrame && Time::Frame() > w.afterFrame;
    // The small tolerance lets a wait end when rounding leaves the clock a hair short of the
    // target. The frame test makes even a wait of 0 seconds last until a later frame.
    case K::Seconds: return !endOfFrame && Time::Frame() > w.afterFrame && Time::Now() + 1e-9 >= w.until;
    case K::Until: return !endOfFrame && Time::Frame() > w.afterFrame && w.test && w.test(w.condition);
    }
    return false;
}

// Advances one routine (and the inner routine it awaits). Returns true when it has finished.
bool Step(Routine::Handle h, bool endOfFrame) {
    auto& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::Inner) {
        auto inner = Routine::Handle::from_address(w.inner.address());
        if (!Step(inner, endOfFrame)) return false;
        inner.destroy();
        // The wait is cleared before the outer routine resumes, because resuming may record its
        // next wait in the same place; clearing it afterwards would wipe that out.
        w = RoutineWait{};
        h.resume();
        return h.done();
    }
    if (!WaitOver(w, endOfFrame)) return false;
    w = RoutineWait{};
    h.resume();
    return h.done();
}

void SetWait(Routine::Handle h, RoutineWait w) {
    w.afterFrame = Time::Frame();
    h.promise().wait = std::move(w);
}

} // namespace

// The inner routine starts here, inside the outer one's await. If it ends without waiting, the
// outer never suspends and the awaiter's destructor frees the inner frame.
bool Routine::InnerAwaiter::await_ready() {
    if (!inner) return true;
    inner.resume();
    return inner.done();
}

bool Routine::InnerAwaiter::await_suspend(Handle outer) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Inner;
    w.inner = inner;
    outer.promise().wait = std::move(w);
    inner = {}; // the outer routine owns it now
    return true;
}

Routine::InnerAwaiter::~InnerAwaiter() {
    if (inner) inner.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = Time::Now() + seconds;
    SetWait(h, std::move(w));
}

void WaitForCondition(Routine::Handle h, bool (*test)(void*), void* condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.test = test;
    w.condition = condition;
    SetWait(h, std::move(w));
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    SetWait(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    SetWait(h, std::move(w));
}

namespace {
// Innermost first: the inner handle is reached through the outer routine's promise, which is gone
// once the outer frame is destroyed.
void DestroyChain(Routine::Handle h) {
    auto& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::Inner && w.inner) DestroyChain(Routine::Handle::from_address(w.inner.address()));
    h.destroy();
}
} // namespace

RoutineScheduler::Entry::~Entry() {
    if (handle) DestroyChain(handle);
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    // A refused routine is destroyed along with the parameter. Ids count from 1, so 0 can stand
    // for "not started".
    if (!owner || owner->IsDestroyed() || !routine.Valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId++;
    e->owner = owner->Self();
    e->ownerRaw = owner;
    e->handle = routine.Release();
    // A routine may start others and make the vector grow; the Entry itself stays put behind its
    // unique_ptr, so this pointer holds.
    Entry* raw = e.get();
    entries.push_back(std::move(e));
    // Run at once up to the first wait. Entries are only removed at the end of an outermost Run,
    // never while a routine runs, so the entry is still there afterwards.
    ++running;
    raw->handle.resume();
    --running;
    if (raw->handle.done()) raw->finished = true;
    return raw->id;
}

// Only marks the entry: a routine may stop itself, and its frame must not be destroyed while it
// runs. Its locals are destroyed later, when an outermost Run removes the entry.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e->id == id) e->finished = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries)
        if (e->ownerRaw == owner) e->finished = true;
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries) e->finished = true;
}

void RoutineScheduler::ResumeDue() { Run(false); }
void RoutineScheduler::ResumeEndOfFrame() { Run(true); }

void RoutineScheduler::Run(bool endOfFrame) {
    // Routines may start or stop others while they run: new ones are appended (and wait for the
    // next pass), stopped ones are only marked, so walking by position up to the count at the
    // start is safe.
    ++running;
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries[i];
        if (e.finished) continue;
        // Holding the shared pointer keeps the component alive through the step, even if the
        // routine drops the last other reference to it.
        auto owner = e.owner.lock();
        if (!owner || owner->IsDestroyed()) {
            e.finished = true;
            continue;
        }
        if (Step(e.handle, endOfFrame)) e.finished = true;
    }
    --running;
    if (running == 0) std::erase_if(entries, [](auto& e) { return e->finished; });
}

// Waits until 12.5 and 11 give 11; a routine on NextFrame beside them makes the answer the present
// time, since the clock cannot tell when its wait ends.
double RoutineScheduler::NextWake() const {
    double wake = std::numeric_limits<double>::infinity();
    for (const auto& e : entries) {
        if (e->finished) continue;
        const RoutineWait* w = &e->handle.promise().wait;
        while (w->kind == RoutineWait::Kind::Inner) // the innermost routine decides
            w = &Routine::Handle::from_address(w->inner.address()).promise().wait;
        if (w->kind != RoutineWait::Kind::Seconds) return Time::Now();
        wake = std::min(wake, w->until);
    }
    return wake;
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(entries.begin(), entries.end(), [](auto& e) { return !e->finished; });
}

std::size_t RoutineScheduler::CountFor(const Component* owner) const {
    return std::count_if(entries.begin(), entries.end(),
                         [&](auto& e) { return !e->finished && e->ownerRaw == owner; });
}

std::size_t RoutineScheduler::Orphans() const {
    return std::count_if(entries.begin(), entries.end(), [](auto& e) {
        auto o = e->owner.lock();
        return !e->finished && (!o || o->IsDestroyed());
    });
}

RoutineScheduler::~RoutineScheduler() = default;

} // namespace engine
