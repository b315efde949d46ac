#pragma once
// Screens under fuzzing are played through the test fixtures (a fresh engine,
// the fake game server answering with the fuzzer's input). A fixture is a gtest
// class; Play<F>(fn) makes one outside any test and runs fn on it.
#include <gtest/gtest.h>

#include <utility>

namespace fuzz {

template <class Fixture, class Fn>
void Play(Fn&& fn) {
    struct Harnessed : Fixture {
        void TestBody() override {}
    } harnessed;
    std::forward<Fn>(fn)(harnessed);
}

}  // namespace fuzz
