#pragma once
// The Latin proverbs shown after a riddle game: 22 pairs, a loss text and a win text each.

class LatinProverbs {
public:
    LatinProverbs() = delete;

    static constexpr int kCount = 22;
    // Pair k, 1..kCount; "" outside.
    static const char* LossText(int k);
    static const char* WinText(int k);
};
