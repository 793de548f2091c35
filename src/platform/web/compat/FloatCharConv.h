#pragma once
// The floating-point std::to_chars and std::from_chars that the C++ library of the web
// toolchain (emscripten 3.1.6, libc++ 14) lacks: without them a float argument silently picks
// the deleted bool overload and the build fails. Included ahead of every source of the web
// build only; a library that has them never sees this file. The text written is the shortest
// that reads back to the same value, as the standard's; reading takes the standard's general
// form (no leading blanks, no '+', no hexadecimal).
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tavix::charconv {

using std::errc;
using std::from_chars_result;
using std::to_chars_result;

template <class T>
inline to_chars_result Write(char* first, char* last, T value) {
    char text[64];
    int n = 0;
    if (std::isnan(value)) {
        n = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        n = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back exactly, in the exponent form...
        constexpr int MOST = sizeof(T) == sizeof(float) ? 9 : 17;
        auto readsBack = [value](const char* t) {
            return sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(t, nullptr)) == value
                                              : static_cast<T>(std::strtod(t, nullptr)) == value;
        };
        int digits = 1;
        for (; digits <= MOST; ++digits) {
            n = std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
            if (readsBack(text)) break;
        }
        // ... or as a plain decimal when that is no longer (as the standard prefers).
        const char* e = std::strchr(text, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        char plain[64];
        const int decimals = std::max(0, digits - 1 - exponent);
        const int m =
            std::snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(value));
        if (m > 0 && m <= n && readsBack(plain)) {
            std::memcpy(text, plain, static_cast<size_t>(m) + 1);
            n = m;
        }
        // The exponent form without the zeros printf pads its digits with: "1.50e+02" → "1.5e+02".
        if (char* ex = std::strchr(text, 'e'); ex && std::strchr(text, '.')) {
            char* cut = ex;
            while (cut[-1] == '0')
                --cut;
            if (cut[-1] == '.') --cut;
            std::memmove(cut, ex, std::strlen(ex) + 1);
            n = static_cast<int>(std::strlen(text));
        }
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc()};
}

template <class T>
inline from_chars_result Read(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // What strtod would take but the standard's form does not.
    if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' ||
        *p == '\f' || *p == '\v' || *p == '-')
        return {first, errc::invalid_argument};
    // The text need not end in a zero; a hexadecimal "0x" is read as the 0 before it.
    std::string text(first, last);
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(static_cast<size_t>(p - first) + 1);
    char* end = nullptr;
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                                : static_cast<T>(std::strtod(text.c_str(), &end));
    const auto read = end - text.c_str();
    if (read == 0) return {first, errc::invalid_argument};
    // Out of range is what becomes infinite or zero; subnormal numbers are numbers.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {first + read, errc::result_out_of_range};
    value = parsed;
    return {first + read, errc()};
}

}  // namespace tavix::charconv

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return tavix::charconv::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tavix::charconv::Write(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return tavix::charconv::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return tavix::charconv::Read(first, last, value);
}

}  // namespace std

#endif
