// The floating-point std::to_chars and std::from_chars that the browser toolchain's libc++ (14)
// does not have yet, with the standard's results: the shortest form that reads back exactly,
// fixed or scientific whichever is shorter (fixed on a tie), and the "C" locale always. Included
// into every file of the browser build (web/Web.cmake) and nowhere else.
#pragma once
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace quorrel_compat {

template <class T> T Parse(const char* s, char** end);
template <> inline float Parse<float>(const char* s, char** end) { return std::strtof(s, end); }
template <> inline double Parse<double>(const char* s, char** end) { return std::strtod(s, end); }

inline double Pow10(int k) {
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                   1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27,
                                   1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41,
                                   1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55};
    return k >= 0 && k < 56 ? table[k] : std::pow(10.0, k);
}

// The shortest digits of a positive finite float that read back as it, without printf (whose
// long double arithmetic is slow in WebAssembly): for p = 1..9 digits, the value rounded to p
// significant digits in double precision, taken when it converts back to the same float. Writes
// printf's %.*e form into `sci`; false if no p up to 9 did (then printf decides).
inline bool FloatScientific(float value, char* sci, std::size_t size) {
    const double d = value;
    // The decimal exponent: log10 can be off by one next to a power of ten.
    int e = static_cast<int>(std::floor(std::log10(d)));
    auto power = [](int k) { return k >= 0 ? Pow10(k) : 1.0 / Pow10(-k); };
    if (d >= power(e + 1)) ++e;
    else if (d < power(e)) --e;
    for (int p = 1; p <= 9; ++p) {
        {
            const int k = e - p + 1;
            const double scaled = k >= 0 ? d / Pow10(k) : d * Pow10(-k);
            double r = std::nearbyint(scaled);
            int ep = e;
            const double back = k >= 0 ? r * Pow10(k) : r / Pow10(-k);
            if (static_cast<float>(back) != value) continue;
            if (r >= Pow10(p)) { // rounded up to the next power of ten: one digit fewer
                r = Pow10(p - 1);
                ++ep;
            }
            char digits[16];
            std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(r));
            std::string out(1, digits[0]);
            if (p > 1) out += std::string(".") + (digits + 1);
            char exp[16];
            std::snprintf(exp, sizeof exp, "e%c%02d", ep < 0 ? '-' : '+', ep < 0 ? -ep : ep);
            out += exp;
            if (out.size() + 1 > size) return false;
            std::memcpy(sci, out.c_str(), out.size() + 1);
            return true;
        }
    }
    return false;
}

// Writes `value` with `fmt` (fixed, scientific or both) in its shortest exact form.
template <class T>
std::to_chars_result ShortestChars(char* first, char* last, T value, bool fixedAllowed, bool scientificAllowed) {
    char out[64];
    std::size_t n = 0;
    if (std::isnan(value)) {
        n = static_cast<std::size_t>(std::snprintf(out, sizeof out, "%s", std::signbit(value) ? "-nan" : "nan"));
    } else if (std::isinf(value)) {
        n = static_cast<std::size_t>(std::snprintf(out, sizeof out, "%s", value < 0 ? "-inf" : "inf"));
    } else if (value == 0) {
        n = static_cast<std::size_t>(std::snprintf(out, sizeof out, "%s", std::signbit(value) ? (scientificAllowed && !fixedAllowed ? "-0e+00" : "-0") : (scientificAllowed && !fixedAllowed ? "0e+00" : "0")));
    } else {
        constexpr int MaxDigits = sizeof(T) == 4 ? 9 : 17;
        char sci[64];
        bool found = false;
        if constexpr (sizeof(T) == 4) {
            if (value > 0) found = FloatScientific(value, sci, sizeof sci);
            else if (FloatScientific(-value, sci + 1, sizeof sci - 1)) {
                sci[0] = '-';
                found = true;
            }
        }
        for (int digits = 1; !found && digits <= MaxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            found = Parse<T>(sci, nullptr) == value;
        }
        // sci is [-]d[.ddd]e[+-]XX: take the digits and the exponent apart.
        const bool negative = sci[0] == '-';
        std::string mantissa;
        const char* p = sci + (negative ? 1 : 0);
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa += *p;
        const int exponent = std::atoi(p + 1);
        std::string fixed = negative ? "-" : "";
        const int len = static_cast<int>(mantissa.size());
        if (exponent >= len - 1) {
            // A whole number is written with its exact digits, as the standard library does
            // (123456792, not 123456790): the same length, and what printf's %.0f gives.
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value < 0 ? -value : value));
            fixed += whole;
        } else if (exponent >= 0) {
            fixed += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + mantissa.substr(static_cast<std::size_t>(exponent + 1));
        } else {
            fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
        }
        const std::string scientific = sci;
        const std::string& pick = !scientificAllowed ? fixed
                                  : !fixedAllowed    ? scientific
                                  : fixed.size() <= scientific.size() ? fixed : scientific;
        n = pick.size();
        if (n < sizeof out) std::memcpy(out, pick.c_str(), n + 1);
        else return {last, std::errc::value_too_large};
    }
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, out, n);
    return {first + n, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    // The standard's form: an optional minus, digits with an optional point and exponent, or
    // inf/infinity/nan; no leading space, no plus, no hexadecimal prefix.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const std::size_t body = text[0] == '-' ? 1 : 0;
    if (text.size() > body + 1 && text[body] == '0' && (text[body + 1] == 'x' || text[body + 1] == 'X')) text.resize(body + 1);
    errno = 0;
    char* end = nullptr;
    const T parsed = Parse<T>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

} // namespace quorrel_compat

// The desktop's tests compare these with the standard library's own (QUORREL_COMPAT_ONLY).
#ifndef QUORREL_COMPAT_ONLY
namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return quorrel_compat::ShortestChars(first, last, value, true, true);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return quorrel_compat::ShortestChars(first, last, value, true, true);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    return quorrel_compat::ShortestChars(first, last, value, fmt != chars_format::scientific, fmt != chars_format::fixed);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return quorrel_compat::ShortestChars(first, last, value, fmt != chars_format::scientific, fmt != chars_format::fixed);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format = chars_format::general) {
    return quorrel_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format = chars_format::general) {
    return quorrel_compat::FromChars(first, last, value);
}

} // namespace std
#endif
