#pragma once
// The game's window: a phone-shaped SDL2 window with an OpenGL 3 context and Dear ImGui,
// drawing the current scene and turning mouse, touch, keys and typing into the
// engine's input (queued, so it runs in the frame's input step).
#include <memory>
#include <string>

#include "app/Layout.h"
#include "app/Renderer.h"
#include "engine/runtime/Engine.h"

struct SDL_Window;
union SDL_Event;

namespace app {

struct WindowOptions {
    std::string title = "Vardelo";
    std::string resourcesDir;  // sprites/ and the fonts list below it
    int height = 0;            // 0: fit the screen; the width follows the phone's shape
    bool vsync = true;
    bool hidden = false;  // for tests: no window on the desktop (still rendered)
};

class Frontend {
public:
    explicit Frontend(engine::Engine& eng);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Opens the window; false (with the reason logged) when there is no display or no OpenGL 3.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // One frame: the window's events become engine input, the engine runs a frame of dt
    // seconds, then the scene is laid out, drawn and shown (draw = false: laid out only,
    // for tests that run many frames). False once the window was closed.
    bool Frame(double dt, bool draw = true);
    // Draws the current state again without running the engine (after Frame).
    void Redraw(bool present = true);
    bool closed() const { return closed_; }

    // Saves what the window shows as a PNG. False when it cannot.
    bool Screenshot(const std::string& pngFile);

    // The scene as laid out for the last drawn frame, and where the canvas is in the window.
    const SceneLayout& layout() const { return layout_; }
    const View& view() const { return view_; }
    const Interaction& interaction() const { return ia_; }
    void Resize(int w, int h);

    // Test and script hooks: pointer and keys pushed as window events, so they go the
    // same way as the player's (hit testing included). Coordinates are canvas pixels.
    void PushPointer(float canvasX, float canvasY, bool down);
    void PushMove(float canvasX, float canvasY);
    void PushWheel(float canvasX, float canvasY, float notches);
    // Presses and releases at the centre of the object as drawn last; false when it is not on screen.
    bool PushClick(const engine::GameObject* obj);
    void PushKey(int sdlKeycode);
    void PushText(const std::string& utf8);

    Renderer& renderer() { return *renderer_; }

private:
    void Handle(const SDL_Event& e);
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void Wheel(float x, float y, float dy);
    void Key(int sym, int mod);
    void Typed(const std::string& text);
    void AfterFrame();
    engine::InputField* Focused() const;

    engine::Engine& eng_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool imgui_ = false;
    bool closed_ = false;
    std::unique_ptr<Renderer> renderer_;
    SceneLayout layout_;
    View view_;
    Interaction ia_;

    // The press under way.
    engine::Ref<engine::GameObject> press_;
    float pressX_ = 0, pressY_ = 0, lastX_ = 0, lastY_ = 0;
    bool dragging_ = false;
    bool swallow_ = false;  // the press closed a drop-down's list: its release goes nowhere
    engine::Ref<engine::GameObject> focus_;
};

}  // namespace app
