/*
 * Collects reset functions in a function-local static, which exists from its first use, so static
 * initialisers in other files can register in any order.
 */
#include "core/GameStatics.h"

#include <utility>
#include <vector>

namespace game {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

bool AddStaticsReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetStatics() {
    for (auto& r : Resets()) r();
}

}  // namespace game
