#pragma once
// A small script that drives the game for smoke tests and demos (--script FILE).
// One command per line; a line starting with "#" is a comment:
//   wait SECONDS          let the game run
//   scene NAME [SECONDS]  wait until NAME is the current scene (fails after SECONDS, default 30)
//   await NAME [SECONDS]  wait until an active object NAME is there (fails after SECONDS, default 30)
//   click NAME            press the active object NAME (in a window: a real click at its centre)
//   type NAME TEXT...     type TEXT into the input field NAME
//   key escape|enter|back press a key (back is escape, the back key)
//   screenshot FILE       save what the window shows (PNG)
//   quit                  end the program
//   fail MESSAGE          end the program as failed (exit code 3), e.g. after a wait that should not end
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace app {

class Frontend;

class Script {
public:
    // Reads the script; false (and `error`) when a line is not a command.
    bool Load(const std::string& file, std::string* error);
    bool Parse(const std::string& text, std::string* error);

    // Runs the commands due now; called once per frame after the engine's frame.
    // `frontend` is null in headless runs.
    void Step(engine::Engine& eng, Frontend* frontend);

    bool done() const { return next_ >= lines_.size(); }
    bool failed() const { return failed_; }
    bool quit() const { return quit_; }

private:
    struct Line {
        int number;
        std::vector<std::string> words;
        std::string rest;  // the text after the first two words (for "type")
    };
    bool Fail(const Line& line, const std::string& why);

    std::vector<Line> lines_;
    size_t next_ = 0;
    double waitUntil_ = -1;
    bool failed_ = false;
    bool quit_ = false;
};

}  // namespace app
