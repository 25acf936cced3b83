// basics.cpp: number to text, halves-to-even rounding and the fixed random sequence.
#include "toolkit/basics.h"

#include <charconv>
#include <cmath>

namespace tk {

std::string Str(double value) {
    char buf[64];
    std::string out;
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
        out.assign(buf, r.ptr);
    } else {
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out.assign(buf, r.ptr);
    }
    if (value >= 0)
        out.insert(out.begin(), ' ');
    return out;
}

// Traced examples: for 2.5, floor is 2 and the half goes to the even 2; for 3.5, floor 3 is odd,
// giving 4; for -2.5, floor is -3 and fmod(-3, 2) is -1, not 0, giving -2.
long long roundHalfEven(double value) {
    double lower = std::floor(value);
    double diff = value - lower;
    double result = lower;
    if (diff > 0.5)
        result = lower + 1;
    else if (diff == 0.5)
        result = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return static_cast<long long>(result);
}

float FixedSequence::next() {
    // Unsigned arithmetic wraps modulo 2^32. The top 24 bits divided by 2^24 give a value from 0
    // up to 1 - 2^-24.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

} // namespace tk
