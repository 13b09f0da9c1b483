#include "NumberText.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double TextToNumber(const std::string& text) {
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
    if (!digits) return 0.0;
    const double v = std::strtod(n.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::string NumberToText(double value, int digits) {
    if (!std::isfinite(value)) return "0";
    if (value == 0.0) return "0";
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
    // buf: d.ddd...e[+-]xx
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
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
        fracPart = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    std::string out = value < 0 ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    return out;
}

std::string SignedNumberText(double value, int digits) {
    const std::string t = NumberToText(value, digits);
    return t[0] == '-' ? t : " " + t;
}

double RoundHalfEven(double value) {
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(old);
    return r;
}
