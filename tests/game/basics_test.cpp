// basics_test.cpp: number to text, halves to even and the fixed random sequence.
#include "toolkit/basics.h"

#include <gtest/gtest.h>

#include <cstdint>

// Counts show with one leading blank when not negative; rounding sends halves to even.
TEST(Basics, NumberToTextAndRounding) {
    EXPECT_EQ(tk::Str(12), " 12");
    EXPECT_EQ(tk::Str(0), " 0");
    EXPECT_EQ(tk::Str(-3), "-3");
    EXPECT_EQ(tk::Str(2.5), " 2.5");

    const struct {
        double in;
        long long out;
    } cases[] = {{2.5, 2},  {3.5, 4},  {0.5, 0},   {1.5, 2},     {-0.5, 0}, {-1.5, -2},
                 {9.49, 9}, {9.5, 10}, {10.5, 10}, {0.49999, 0}, {7.0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(tk::roundHalfEven(c.in), c.out) << c.in;
}

// The sequence is x := x * 1664525 + 1013904223 (mod 2^32) from the seed 0x50ED, each number
// the top 24 bits of x over 2^24. Its first numbers, worked out from that definition apart from
// the code, are pinned, so a change of seed, constants or scaling shows; thousands more stay
// in [0, 1).
TEST(Basics, RandomSequenceIsFixedAndInRange) {
    const std::uint32_t firstTop24[] = {4445821, 6517441,  15448658, 8991236,
                                        9488179, 15902131, 2313974,  9746638};
    tk::FixedSequence sequence;
    for (std::uint32_t top24 : firstTop24)
        EXPECT_EQ(sequence.next(), static_cast<float>(top24) / 16777216.0f);
    for (int i = 0; i < 10000; ++i) {
        const float x = sequence.next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}
