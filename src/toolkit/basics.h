// basics.h: the small number services the windows lean on: number to text, rounding, the random
// sequence.
#pragma once

#include <cstdint>
#include <string>

namespace tk {

// Number to text as the game shows counts: a non-negative number gets one leading blank
// (" 12"), a negative one its minus sign ("-3").
std::string Str(double value);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long roundHalfEven(double value);

// One program-wide sequence of numbers in [0, 1). Never seeded from the clock, so every run
// draws the same numbers; tests replace it with a scripted source.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The game's own generator: a 32-bit linear congruential sequence from a fixed seed, giving
// 24-bit fractions so that every value is exact in single precision and below 1.
class FixedSequence final : public RandomSource {
  public:
    explicit FixedSequence(std::uint32_t seed = 0x50EDu) : state_(seed) {}
    float next() override;

  private:
    std::uint32_t state_;
};

} // namespace tk
