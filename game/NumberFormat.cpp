// Fixed-decimal writing of times. The digits come from the shortest decimal that reads back as
// the same value, so what is rounded is the number the game meant, not its binary approximation.
#include "game/NumberFormat.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace quorrel {

namespace {

template <typename Real>
std::string FormatFixed(Real value, int decimals, std::string_view separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;

    // Shortest scientific form, such as "-1.25e+01" or "5e-03".
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc{}) return "NaN"; // cannot happen with this buffer size
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));

    const bool negative = scientific.front() == '-';
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, exponentAt))
        if (c >= '0' && c <= '9') digits += c;
    const int exponent = std::atoi(std::string(scientific.substr(exponentAt + 1)).c_str());

    // Lay the digits out around the decimal point: integer part, then decimals + 1 fraction
    // digits, the last of which decides the rounding.
    long pointAt = exponent + 1;
    if (pointAt <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - pointAt), '0');
        pointAt = 1;
    }
    const std::size_t wanted = static_cast<std::size_t>(pointAt) + static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < wanted) digits.append(wanted - digits.size(), '0');
    const char decider = digits[wanted - 1];
    digits.resize(wanted - 1);

    if (decider >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        } else {
            ++digits[i - 1];
        }
    }

    std::string integerPart = digits.substr(0, static_cast<std::size_t>(pointAt));
    const std::string fraction = digits.substr(static_cast<std::size_t>(pointAt));
    const std::size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);

    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = negative && !allZero ? "-" : "";
    text += integerPart;
    if (decimals > 0) {
        text += separator;
        text += fraction;
    }
    return text;
}

} // namespace

std::string NumberFormat::Fixed(float value, int decimals, std::string_view separator) {
    return FormatFixed(value, decimals, separator);
}

std::string NumberFormat::Fixed(double value, int decimals, std::string_view separator) {
    return FormatFixed(value, decimals, separator);
}

std::string_view NumberFormat::DecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr || *conventions->decimal_point == '\0')
        return ".";
    return conventions->decimal_point;
}

std::string NumberFormat::TwoDecimals(float value) { return Fixed(value, 2, DecimalSeparator()); }
std::string NumberFormat::TwoDecimals(double value) { return Fixed(value, 2, DecimalSeparator()); }
std::string NumberFormat::ThreeDecimals(float value) { return Fixed(value, 3, DecimalSeparator()); }
std::string NumberFormat::ThreeDecimals(double value) { return Fixed(value, 3, DecimalSeparator()); }

std::string NumberFormat::Integer(std::int64_t value) { return std::to_string(value); }

} // namespace quorrel
