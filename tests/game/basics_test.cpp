// basics_test.cpp: number to text, halves to even and the fixed random sequence.
#include "toolkit/basics.h"

#include <gtest/gtest.h>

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

// Every run draws the same numbers, all in [0, 1).
TEST(Basics, RandomSequenceIsFixedAndInRange) {
    tk::FixedSequence a, b;
    for (int i = 0; i < 10000; ++i) {
        float x = a.next();
        EXPECT_EQ(x, b.next());
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}
