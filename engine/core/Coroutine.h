// The coroutine support of whichever standard library the build uses: <coroutine> where it
// exists, else the older <experimental/coroutine> (the browser toolchain's libc++), with its
// names brought into std so the routines read the same either way.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#else
#error "no coroutine support in this standard library"
#endif
