// A handle to a scene object or component that knows when its target is gone. Routines, tweens and
// handlers hold these instead of raw pointers, so a destroyed target reads as null, never dangles.
#pragma once
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(const std::shared_ptr<U>& p) : ptr(p) {}
    Ref(T* raw) { if (raw) ptr = std::static_pointer_cast<T>(raw->Self()); }
    template <class U>
    Ref(const Ref<U>& o) : ptr(o.Weak()) {}

    // The target, or nullptr once it has been destroyed.
    T* Get() const {
        auto p = ptr.lock();
        if (!p || p->IsDestroyed()) return nullptr;
        return p.get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    const std::weak_ptr<T>& Weak() const { return ptr; }

private:
    std::weak_ptr<T> ptr;
};

} // namespace engine
