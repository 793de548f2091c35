#pragma once
// The floating-point std::to_chars and std::from_chars that the C++ library of the web
// toolchain (emscripten 3.1.6, libc++ 14) lacks: without them a float argument silently picks
// the deleted bool overload and the build fails. Included ahead of every source of the web
// build only; a library that has them never sees this file. The text written is the shortest
// that reads back to the same value, as the standard's; reading takes the standard's general
// form (no leading blanks, no '+', no hexadecimal).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

namespace tavix_charconv {

template <class T>
inline to_chars_result Write(char* first, char* last, T value) {
    char text[64];
    int n = 0;
    if (std::isnan(value)) {
        n = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        n = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back exactly.
        constexpr int MOST = sizeof(T) == sizeof(float) ? 9 : 17;
        for (int digits = 1; digits <= MOST; ++digits) {
            n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                                : static_cast<T>(std::strtod(text, nullptr));
            if (back == value) break;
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
    char text[128];
    size_t length = static_cast<size_t>(last - first);
    if (length >= sizeof text) length = sizeof text - 1;
    std::memcpy(text, first, length);
    text[length] = 0;
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text[p - first + 1] = 0;
    char* end = nullptr;
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, &end))
                                                : static_cast<T>(std::strtod(text, &end));
    if (end == text) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - text), errc::result_out_of_range};
    value = parsed;
    return {first + (end - text), errc()};
}

}  // namespace tavix_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return tavix_charconv::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tavix_charconv::Write(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return tavix_charconv::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return tavix_charconv::Read(first, last, value);
}

}  // namespace std

#endif
