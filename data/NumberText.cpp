/*
 * Converts between numbers and the plain decimal texts of boxes and messages without regard to
 * locale, and rounds halves to even. TextToNumber reads a leading number leniently and gives 0 for
 * anything it cannot read. NumberToText writes a value with a given count of significant digits,
 * never in exponent form.
 */
#include "NumberText.h"

#include <cfenv>
#include <charconv>
#include <cmath>

// Both conversions go through <charconv>, which knows no locale: the program runs under the
// user's locale (Qt sets it), and strtod or printf there would read and write a decimal comma.

double TextToNumber(const std::string& text) {
    // Builds the accepted prefix: blanks are skipped anywhere, a sign is taken only first, a point
    // only once, and the first other character stops the scan. So "12.5MHz" reads 12.5 and "1.2.3"
    // reads 1.2.
    std::string n;
    bool digits = false, point = false;
    for (char c : text) {
        if (c == ' ') continue;
        if ((c == '+' || c == '-') && n.empty()) {
            n += c;
        } else if (c >= '0' && c <= '9') {
            n += c;
            digits = true;
        } else if (c == '.' && !point) {
            n += c;
            point = true;
        } else {
            break;
        }
    }
    // Empty text, or text like "-" or "." with no digits, gives 0.
    if (!digits) return 0.0;
    // from_chars takes a minus but no plus.
    const char* first = n.data() + (n[0] == '+' ? 1 : 0);
    double v = 0.0;
    // A value out of double range makes from_chars report an error, which gives 0.
    if (std::from_chars(first, n.data() + n.size(), v).ec != std::errc()) return 0.0;
    return std::isfinite(v) ? v : 0.0;
}

std::string NumberToText(double value, int digits) {
    if (!std::isfinite(value)) return "0";
    if (value == 0.0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    char buf[64];
    // Scientific form with digits-1 decimals gives `digits` significant digits, rounded. For
    // example, 160.6125 with 7 digits gives "1.606125e+02".
    const auto written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, digits - 1);
    // buf: d.ddd...e[+-]xx
    std::string mantissa;
    const char* p = buf;
    for (; p != written.ptr && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    int exponent = 0;
    // Steps over the '+' because from_chars takes no plus.
    if (p != written.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    if (mantissa == "0") return "0";

    std::string intPart, fracPart;
    if (exponent >= 0) {
        const auto intLen = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= intLen) {
            intPart = mantissa + std::string(intLen - mantissa.size(), '0');
        } else {
            intPart = mantissa.substr(0, intLen);
            fracPart = mantissa.substr(intLen);
        }
    } else {
        // A negative exponent gives no integer part: 0.0125 is "1.25e-02", which becomes ".0125".
        fracPart = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    std::string out = value < 0 ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    return out;
}

std::string SignedNumberText(double value, int digits) {
    const std::string t = NumberToText(value, digits);
    // A non-negative value gets a blank where the sign would be.
    return t[0] == '-' ? t : " " + t;
}

double RoundHalfEven(double value) {
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(old);
    return r;
}
