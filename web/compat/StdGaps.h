// What the browser toolchain's libc++ (emscripten 3.1.6) lacks of C++20 and the game uses, with
// the standard's meaning. Included into every file of the browser build (web/Web.cmake) only.
#pragma once
#include <bit>
#include <type_traits>

#include "FloatCharConv.h"

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
