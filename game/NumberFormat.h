// How numbers are written in the game's texts: "{0:0.00}" and "{0:0.000}" (at least one integer
// digit, exactly two or three decimals, to the nearest) and "{0:0}" (a plain integer).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

struct NumberFormat {
    // "{0:0.00}" and "{0:0.000}", with the decimal separator of the current C locale.
    static std::string TwoDecimals(float value);
    static std::string TwoDecimals(double value);
    static std::string ThreeDecimals(float value);
    static std::string ThreeDecimals(double value);
    // "{0:0}" of a count.
    static std::string Integer(std::int64_t value);

    // The rule behind the patterns above, with the separator given. The value is rounded as it
    // reads in its shortest exact decimal form (a float time of 0.005 shows 0.01, not the 0.00 of
    // its binary expansion), halves away from zero; a result of all zeros carries no minus sign.
    static std::string Fixed(float value, int decimals, std::string_view separator);
    static std::string Fixed(double value, int decimals, std::string_view separator);

    // The decimal separator of the current C locale.
    static std::string_view DecimalSeparator();
};

} // namespace quorrel
