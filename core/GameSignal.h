#pragma once
// A typed announcement of core, beside GameEvent: what core raises goes, with what it
// carries, to every work added. A subsystem adds its work when its code is loaded, so
// core names none of them:
//
//   const bool kLevelHook = SaveNews::LevelRisen().Add([] { GameControl::NewLevelReached = true; });
//
// Declare a signal as a function returning a function-local static, so that works added
// by static initialisers of other files find it built.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GameSignal {
public:
    // Adds a work; returns true, to initialise a static with.
    bool Add(std::function<void(Args...)> work) {
        works_.push_back(std::move(work));
        return true;
    }
    // Runs every work, in the order added.
    void Raise(Args... args) const {
        for (const auto& work : works_) work(args...);
    }

private:
    std::vector<std::function<void(Args...)>> works_;
};
