/*
 * Turns a text of one-line commands into a list of split, checked lines, then plays that list
 * against the running engine. Parse rejects a malformed line before anything runs, so Step can
 * read the words and numbers without checking them again. Step carries on from next_ each frame
 * and stops early at a command that still has to wait, with waitUntil_ holding its end or deadline
 * between frames. A failing command goes through Fail, which ends the script.
 */
#include "app/Script.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "app/Frontend.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

// Leaves *out alone when the word is no number or is negative, so a caller's default survives a
// failed parse.
bool ParseSeconds(const std::string& s, double* out) {
    auto v = engine::text::ParseFloat(s);
    if (!v || *v < 0) return false;
    *out = *v;
    return true;
}

}  // namespace

// An empty file is accepted: it yields no lines, and done() is true at once.
bool Script::Load(const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read the script " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

// Lines are appended to lines_, and those ahead of a bad line stay there when this returns false.
// Numbers count every line of the text, blanks and comments included, so messages match what an
// editor shows.
bool Script::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // getline cuts at the line feed only, so a script with Windows line ends would otherwise
        // keep a carriage return in the text that "type" enters.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string& trimmed = raw;
        size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        std::istringstream words(trimmed);
        Line line{number, {}, {}};
        std::string w;
        while (words >> w) line.words.push_back(w);
        // The blank test above knows only space and tab, while >> also skips other white space, so
        // a line holding just a form feed ends here.
        if (line.words.empty()) continue;
        const std::string& cmd = line.words[0];
        static const char* known[] = {"wait", "scene", "await", "click", "type", "select", "key", "screenshot", "quit", "fail"};
        bool ok = false;
        for (auto* k : known) ok = ok || cmd == k;
        double secs = 0;
        // The seconds are only checked here and thrown away; Step parses the word again when the
        // command runs.
        if (ok && cmd == "wait") ok = line.words.size() == 2 && ParseSeconds(line.words[1], &secs);
        if (ok && (cmd == "scene" || cmd == "await"))
            ok = line.words.size() >= 2 && (line.words.size() < 3 || ParseSeconds(line.words[2], &secs));
        // Exactly one argument: a name or file with a space in it splits into more words and is
        // refused.
        if (ok && (cmd == "click" || cmd == "key" || cmd == "screenshot")) ok = line.words.size() == 2;
        if (ok && cmd == "select")
            ok = line.words.size() == 3 && engine::text::ParseInt(line.words[2]).has_value() &&
                 *engine::text::ParseInt(line.words[2]) >= 0;
        if (ok && cmd == "type") {
            ok = line.words.size() >= 2;
            // The text is everything after the field's name, spaces kept.
            size_t at = trimmed.find(line.words[1], trimmed.find("type") + 4) + line.words[1].size();
            // Skips one separator after the name and keeps the rest: with two spaces between name
            // and "hi", the text is " hi". A name with nothing after it gives an empty text.
            line.rest = at + 1 < trimmed.size() ? trimmed.substr(at + 1) : "";
        }
        if (!ok) {
            if (error) *error = "script line " + std::to_string(number) + ": not a command: " + raw;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

namespace {
// Joins the words after the command with single spaces, so wider gaps in the script line shrink to
// one.
std::string trimmedRest(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 1; i < words.size(); ++i) out += (i > 1 ? " " : "") + words[i];
    return out;
}
}  // namespace

// Moving next_ to the end makes done() true along with failed() and quit(). lines_ itself is
// untouched, so the caller's reference to the line stays valid.
bool Script::Fail(const Line& line, const std::string& why) {
    engine::LogError("script line " + std::to_string(line.number) + ": " + why);
    failed_ = true;
    quit_ = true;
    next_ = lines_.size();
    return false;
}

// Runs as many commands in one call as can finish, all with the same reading of the clock. A wait
// counts from the frame that reaches it: if "wait 1" begun at 0 ends in a frame at 1.02, a
// following "wait 1" ends at 2.02 or later.
void Script::Step(engine::Engine& eng, Frontend* fe) {
    double now = eng.time().time;
    while (next_ < lines_.size() && !quit_) {
        const Line& line = lines_[next_];
        const std::string& cmd = line.words[0];
        if (cmd == "wait") {
            double secs = 0;
            ParseSeconds(line.words[1], &secs);
            // A negative waitUntil_ means the command has not started waiting; each waiting
            // command sets it back to -1 when done, or the next would inherit its deadline.
            if (waitUntil_ < 0) waitUntil_ = now + secs;
            // The small tolerance keeps rounding in the sum from costing another frame.
            if (now + 1e-9 < waitUntil_) return;
            waitUntil_ = -1;
        } else if (cmd == "scene") {
            double limit = 30;
            if (line.words.size() > 2) ParseSeconds(line.words[2], &limit);
            if (waitUntil_ < 0) waitUntil_ = now + limit;
            // The name alone is not enough: a scene still pending means the current one is about
            // to be replaced. The deadline is looked at only while the condition is unmet, so a
            // scene that arrives in a late frame still passes.
            if (eng.sceneName() != line.words[1] || !eng.pendingScene().empty()) {
                if (now > waitUntil_) {
                    Fail(line, "the scene \"" + line.words[1] + "\" did not come (now \"" + eng.sceneName() + "\")");
                    return;
                }
                return;
            }
            waitUntil_ = -1;
        } else if (cmd == "await") {
            double limit = 30;
            if (line.words.size() > 2) ParseSeconds(line.words[2], &limit);
            if (waitUntil_ < 0) waitUntil_ = now + limit;
            if (!eng.Find(line.words[1])) {
                if (now > waitUntil_) Fail(line, "no active object \"" + line.words[1] + "\" came");
                return;
            }
            waitUntil_ = -1;
        } else if (cmd == "click") {
            engine::GameObject* obj = eng.Find(line.words[1]);
            if (!obj) {
                Fail(line, "no active object \"" + line.words[1] + "\" to click");
                return;
            }
            if (fe) {
                if (!fe->PushClick(obj)) {
                    Fail(line, "\"" + line.words[1] + "\" is not on the screen");
                    return;
                }
            } else {
                // The lambda holds a Ref and tests it when it runs, as the object may be gone by
                // then.
                engine::Ref<engine::GameObject> ref(obj);
                eng.QueueInput([ref] {
                    if (ref) engine::ui::Click(ref.get());
                });
            }
        } else if (cmd == "type") {
            // Copies for the lambda, which then needs nothing from this line when the queue runs
            // it. Typing and selecting take this path with a window too.
            std::string name = line.words[1], text = line.rest;
            eng.QueueInput([name, text] { engine::ui::Type(name, text); });
        } else if (cmd == "select") {
            std::string name = line.words[1];
            const int index = *engine::text::ParseInt(line.words[2]);
            eng.QueueInput([name, index] { engine::ui::SelectOption(name, index); });
        } else if (cmd == "key") {
            const std::string& k = line.words[1];
            if (k == "escape" || k == "back") {
                if (fe) fe->PushKey(SDLK_ESCAPE);
                else eng.QueueKey(engine::Key::Escape);
            } else if (k == "enter") {
                if (fe) fe->PushKey(SDLK_RETURN);
                else eng.QueueKey(engine::Key::Enter);
            } else {
                Fail(line, "unknown key \"" + k + "\"");
                return;
            }
        } else if (cmd == "screenshot") {
            if (!fe || !fe->Screenshot(line.words[1])) {
                Fail(line, "cannot save a screenshot" + std::string(fe ? "" : " without a window"));
                return;
            }
        } else if (cmd == "quit") {
            quit_ = true;
        } else if (cmd == "fail") {
            Fail(line, line.words.size() > 1 ? trimmedRest(line.words) : "failed");
            return;
        }
        ++next_;
    }
}

}  // namespace app
