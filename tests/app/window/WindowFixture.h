#pragma once
// A game test fixture with a real window drawing its scenes: 540 x 960, one window
// pixel per canvas pixel. Skipped when there is no X display (run the window tests
// under tests/app/under_xvfb.sh).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Frontend.h"

template <class Game>
class InWindow : public Game {
protected:
    app::Frontend fe{this->eng()};

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display: run under tests/app/under_xvfb.sh";
        app::WindowOptions o;
        o.resourcesDir = VARDELO_RESOURCES_DIR;
        o.height = 960;
        o.vsync = false;
        ASSERT_TRUE(fe.Open(o)) << "the window did not open on " << display;
        fe.Resize(540, 960);
    }
    void TearDown() override { fe.Close(); }
};
