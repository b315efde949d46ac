/*
 * Runs the game's window: it turns SDL events into engine input and draws the scene with Dear
 * ImGui over OpenGL. Frame polls the events, lets the engine step, rebuilds layout_ and redraws,
 * so a press is hit-tested against the layout of the frame the player last saw. Handlers seldom
 * touch the scene directly; they queue closures on the engine, which hold a Ref and test it again
 * because the object may be gone when they run. The Push functions feed made-up input into the
 * same handlers.
 */
#include "app/Frontend.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/GlDraw.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"

namespace app {

using engine::GameObject;
using engine::Ref;

namespace {

constexpr float kDragThreshold = 10;  // canvas pixels before a press becomes a drag
constexpr float kWheelStep = 60;      // canvas pixels per wheel notch

engine::PointerEventData EventAt(float x, float y) {
    engine::PointerEventData e;
    // Pointer positions in the engine's terms: pixels from the canvas centre, y up.
    e.position = {x - kCanvasW / 2, kCanvasH / 2 - y};
    // Both positions start out equal; moves and releases overwrite pressPosition with the place
    // where the press began.
    e.pressPosition = e.position;
    return e;
}

// The object whose drag handler a drag from `obj` reaches (the engine's bubbling rule).
GameObject* DragReceiver(GameObject* obj) {
    // Climbs from the object to the root and stops at the first one with an enabled drag handler;
    // disabled handlers are passed over.
    for (GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<engine::IDragHandler*>(c.get())) return o;
    return nullptr;
}

}  // namespace

Frontend::Frontend(engine::Engine& eng) : eng_(eng) {}

Frontend::~Frontend() { Close(); }

bool Frontend::Open(const WindowOptions& o) {
    // A second call keeps the window that is already open and ignores the new options.
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::LogError(std::string("no display for the window: ") + SDL_GetError());
        return false;
    }
    // Without X or Wayland, SDL falls back to drawing off screen: a window nobody sees.
    // That is only taken when asked for (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        engine::LogError("no display: neither DISPLAY nor WAYLAND_DISPLAY names one");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // a touch acts as the mouse
    // These attributes apply only to windows and contexts created afterwards, so they must come
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    int h = o.height;
    // With no height given, the window takes the usable screen height less 60, up to 960: 768
    // gives 708, 1080 gives 960. If the display cannot be queried or reports 200 or less, 800 is
    // used.
    if (h <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        h = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200 ? std::min(960, usable.h - 60) : 800;
    }
    h = std::max(h, 240);
    // The width follows from the height by the canvas's proportions, so the first view fits
    // without borders beyond rounding.
    int w = static_cast<int>(std::lround(static_cast<float>(h) * kCanvasW / kCanvasH));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        engine::LogError(std::string("cannot open the window: ") + SDL_GetError());
        // Undone by hand here, because Close releases the subsystems only when there is a window.
        // From the next step on, Close can clean up after a failure.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        engine::LogError(std::string("no OpenGL 3 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Tells Close that there is an ImGui context to destroy, even if a later step of Open fails.
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    // With a null name ImGui neither reads nor writes its settings file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Drawn with OpenGL's fixed-function pipeline (app/GlDraw.h): no shader to compile (the
    // GL's shader compiler and its tables stay unloaded); the renderer uploads the atlas.
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, gl_)) {
        engine::LogError("cannot start the drawing layer on this OpenGL");
        Close();
        return false;
    }
    StartGlDraw();
    renderer_ = std::make_unique<Renderer>((std::filesystem::path(o.resourcesDir) / "sprites").string());
    renderer_->LoadFonts(FontFiles::Read((std::filesystem::path(o.resourcesDir) / "fonts.txt").string()));
    if (!renderer_->UploadFonts()) {
        engine::LogError("cannot put the fonts on this OpenGL");
        Close();
        return false;
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on; Close turns it off again.
    SDL_StartTextInput();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Pointer events are converted through view_, and the first Frame handles events before it
    // draws, so the view must be ready here.
    view_ = View::Fit(static_cast<float>(ww), static_cast<float>(wh));
    // Clears a close request left from an earlier window, or a reopened one would end at its first
    // Frame.
    closed_ = false;
    return true;
}

// Tears down in reverse order of Open: textures and drawing state go while the OpenGL context
// still exists, then the context, then the window. Each stage checks that it was reached, so this
// also serves a half-finished Open and a repeated call.
void Frontend::Close() {
    if (imgui_) {
        if (renderer_) renderer_->textures().Clear();
        StopGlDraw();
        // The backend data is null when ImGui_ImplSDL2_InitForOpenGL did not succeed, and then
        // there is nothing to shut down.
        if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    renderer_.reset();
    if (gl_) {
        SDL_GL_DeleteContext(gl_);
        gl_ = nullptr;
    }
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        // Balances the SDL_InitSubSystem of Open; SDL counts these calls, so they must stay
        // paired.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Frontend::Resize(int w, int h) {
    if (window_) SDL_SetWindowSize(window_, w, h);
    // Fitted to the requested size at once, so positions pushed before the next draw convert
    // properly; Redraw fits it again to the size the window really got.
    view_ = View::Fit(static_cast<float>(w), static_cast<float>(h));
}

// ---------------------------------------------------------------- the frame

bool Frontend::Frame(double dt, bool draw) {
    if (!window_) return false;
    SDL_Event e;
    // Drains all waiting events before the engine steps, so their input is queued ahead of this
    // frame's RunFrame.
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        Handle(e);
    }
    // A close request ends here, without another engine step or drawing; the window itself stays
    // until Close.
    if (closed_) return false;
    eng_.RunFrame(dt);
    AfterFrame();
    if (draw) Redraw(true);
    return !closed_;
}

void Frontend::AfterFrame() {
    // Must follow RunFrame, which may move, create or destroy objects. Hit tests and drawing use
    // this layout until the next call. The renderer is used below without a check, so the window
    // has to be open.
    layout_.Build(eng_);
    ScanControls(layout_, eng_, ia_.openList, ia_.listFirst, focus_);
    // press_ becomes empty when its object is destroyed; the pressed look is then dropped as well.
    if (press_.get() == nullptr) ia_.pressed = nullptr;
    renderer_->textures().Sweep();
}

void Frontend::Redraw(bool present) {
    if (!window_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Fitted anew on each draw, which is how a resize by the player takes effect.
    view_ = View::Fit(static_cast<float>(ww), static_cast<float>(wh));
    ImGui_ImplSDL2_NewFrame();
    // A text with a glyph the atlas lacked: it is baked now and the frame drawn again.
    for (int pass = 0; pass < 2; ++pass) {
        ImGui::NewFrame();
        renderer_->Draw(layout_, view_, ia_, eng_.time().realtimeSinceStartup, ImGui::GetBackgroundDrawList());
        // Closes the ImGui frame before glyphs are baked, as the atlas must not change while a
        // frame is open.
        ImGui::Render();
        // Usually one pass is enough. Glyphs baked after the second pass appear only with the next
        // Redraw.
        if (!renderer_->BakeWantedGlyphs()) break;
    }
    ImGuiIO& io = ImGui::GetIO();
    // The viewport is in framebuffer pixels, not window units: on a high-density screen a width of
    // 400 at scale 2 gives 800.
    glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
               static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
    glClearColor(0.16f, 0.17f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GlDraw(ImGui::GetDrawData());
    // Without presenting, the finished picture stays in the back buffer, where Screenshot reads
    // it.
    if (present) SDL_GL_SwapWindow(window_);
}

bool Frontend::Screenshot(const std::string& file) {
    if (!window_) return false;
    // The pixels are read before the swap, since the back buffer's content is undefined after it.
    Redraw(false);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glReadBuffer(GL_BACK);
    // Rows are read without padding, matching the w * 4 bytes per row that the buffer was sized
    // for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    SDL_GL_SwapWindow(window_);
    // OpenGL's rows run bottom-up.
    std::vector<unsigned char> flipped(px.size());
    // Bytes in one row of four-byte pixels. With h = 3, output row 0 is copied from source row 2,
    // and row 2 from source row 0.
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(px.data() + static_cast<size_t>(h - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
    // Makes each pixel opaque; blending can leave partial alpha in the buffer, which would show as
    // transparency in the PNG.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
        engine::LogError("cannot write the screenshot " + file);
        return false;
    }
    engine::Log("screenshot saved: " + file);
    return true;
}

// ---------------------------------------------------------------- events

void Frontend::Handle(const SDL_Event& e) {
    switch (e.type) {
        // Only noted here; Frame returns false and leaves the closing to its caller.
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                PointerDown(view_.ToCanvasX(static_cast<float>(e.button.x)), view_.ToCanvasY(static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                PointerUp(view_.ToCanvasX(static_cast<float>(e.button.x)), view_.ToCanvasY(static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            PointerMove(view_.ToCanvasX(static_cast<float>(e.motion.x)), view_.ToCanvasY(static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            float dy = static_cast<float>(e.wheel.y);
            // A flipped wheel reports the opposite sign, so it is turned back and a positive dy
            // has one meaning below.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            // Wheel events pushed by the hooks carry their position in the motion fields.
            Wheel(view_.ToCanvasX(static_cast<float>(mx)), view_.ToCanvasY(static_cast<float>(my)), dy);
            break;
        }
        case SDL_KEYDOWN: Key(e.key.keysym.sym, e.key.keysym.mod); break;
        case SDL_TEXTINPUT: Typed(e.text.text); break;
        default: break;
    }
}

void Frontend::PointerDown(float x, float y) {
    // Remembered even when nothing is hit, because PointerMove measures its next step from here.
    lastX_ = x;
    lastY_ = y;
    // An open list takes the press: an option is picked, anywhere else closes it.
    if (engine::Dropdown* d = ia_.openList.get()) {
        if (const Placed* p = layout_.Find(d->gameObject())) {
            ListGeometry g = DropdownList(p->rect, static_cast<int>(d->options.size()), ia_.listFirst);
            // The option is worked out now, against the list as it stands at the press; a negative
            // result means the press missed the options.
            int opt = g.OptionAt(x, y);
            Ref<engine::Dropdown> ref(d);
            eng_.QueueInput([ref, opt] {
                if (!ref) return;
                if (opt >= 0)
                    engine::ui::SelectOption(ref->gameObject(), opt);
                else
                    ref->Hide();
            });
            // Makes PointerUp ignore the matching release, so that picking or closing does not
            // also click what lies beneath the list.
            swallow_ = true;
            return;
        }
    }
    GameObject* target = layout_.HitTest(x, y);
    // A press elsewhere ends the edit of the focused field.
    if (GameObject* f = focus_.get(); f && f != target) {
        Ref<GameObject> ref(f);
        // Queued ahead of the press itself, so the field's edit is finished by the time the newly
        // pressed object reacts.
        eng_.QueueInput([ref] {
            if (ref) engine::ui::EndEdit(ref.get());
        });
    }
    // Stored even when null, which also clears an earlier press that never got its release.
    press_ = target;
    ia_.pressed = target;
    pressX_ = x;
    pressY_ = y;
    dragging_ = false;
    if (!target) return;
    Ref<GameObject> ref(target);
    auto ev = EventAt(x, y);
    eng_.QueueInput([ref, ev] {
        if (ref) engine::ui::PointerDown(ref.get(), ev);
    });
}

void Frontend::PointerMove(float x, float y) {
    float dx = x - lastX_, dy = y - lastY_;
    lastX_ = x;
    lastY_ = y;
    // Hover: enter and exit as the pointer crosses objects.
    GameObject* over = layout_.HitTest(x, y);
    // Acts only when the object under the pointer changes; the old one gets its exit before the
    // new one gets its enter.
    if (over != ia_.hovered.get()) {
        Ref<GameObject> before = ia_.hovered, after(over);
        auto ev = EventAt(x, y);
        eng_.QueueInput([before, after, ev] {
            if (before) engine::ui::PointerExit(before.get(), ev);
            if (after) engine::ui::PointerEnter(after.get(), ev);
        });
        ia_.hovered = over;
    }
    GameObject* pressed = press_.get();
    // Without a pressed object, or once it has been destroyed, a move is only a hover.
    if (!pressed) return;
    auto ev = EventAt(x, y);
    ev.pressPosition = EventAt(pressX_, pressY_).position;
    Ref<GameObject> ref(pressed);
    if (!dragging_) {
        // Smaller movements still count as a click. A move of 7 by 7 is about 9.9 and waits; 6 by
        // 8 is exactly 10 and starts the drag.
        if (std::hypot(x - pressX_, y - pressY_) < kDragThreshold) return;
        dragging_ = true;
        auto begin = ev;
        // The drag begins where the button went down, not where the threshold was crossed.
        begin.position = ev.pressPosition;
        eng_.QueueInput([ref, begin] {
            if (ref) engine::ui::BeginDrag(ref.get(), begin);
        });
        // The first step covers the whole way from the press, so the distance spent reaching the
        // threshold is not lost.
        dx = x - pressX_;
        dy = y - pressY_;
    }
    // Canvas y runs down and the engine's runs up: a move of (12, 5) becomes (12, -5).
    ev.delta = {dx, -dy};
    eng_.QueueInput([ref, ev] {
        GameObject* o = ref.get();
        if (!o) return;
        // A scroll view whose content is sized by its rows rather than by its own
        // rectangle: the engine cannot move it, so the drag moves it here.
        GameObject* receiver = DragReceiver(o);
        auto* scroll = receiver ? receiver->GetComponent<engine::ScrollRect>() : nullptr;
        // Taken before the engine handles the drag; if the position is the same afterwards, the
        // scroll is done by hand below.
        engine::Vector2 before = scroll ? scroll->normalizedPosition() : engine::Vector2{};
        engine::ui::Drag(o, ev);
        if (scroll && scroll->dragging() && scroll->normalizedPosition() == before) {
            engine::Vector2 range = ScrollRange(*scroll);
            engine::Vector2 p = before;
            // Pixels become a share of the scrollable range: an upward drag of 50 over a range of
            // 200 lowers p.y by 0.25. An axis with no range is skipped, which also avoids dividing
            // by zero.
            if (range.x > 0) p.x -= ev.delta.x / range.x;
            if (range.y > 0) p.y -= ev.delta.y / range.y;
            scroll->SetNormalizedPosition(p);
        }
    });
}

void Frontend::PointerUp(float x, float y) {
    // This release belongs to a press that an open list took, so it ends here.
    if (swallow_) {
        swallow_ = false;
        return;
    }
    GameObject* pressed = press_.get();
    press_ = nullptr;
    ia_.pressed = nullptr;
    if (!pressed) return;
    Ref<GameObject> ref(pressed);
    auto ev = EventAt(x, y);
    ev.pressPosition = EventAt(pressX_, pressY_).position;
    bool wasDrag = dragging_;
    dragging_ = false;
    // A click needs the release over the pressed object.
    const Placed* p = layout_.Find(pressed);
    bool over = p && p->rect.Contains(x, y) && p->clip.Contains(x, y);
    eng_.QueueInput([ref, ev, wasDrag, over] {
        if (!ref) return;
        engine::ui::PointerUp(ref.get(), ev);
        // A drag ends without a click, even when released over the same object. Before a click,
        // ref is tested once more because the PointerUp handler may have destroyed the object.
        if (wasDrag)
            engine::ui::EndDrag(ref.get(), ev);
        else if (over && ref)
            engine::ui::PointerClick(ref.get(), ev);
    });
}

void Frontend::Wheel(float x, float y, float dy) {
    if (dy == 0) return;
    // An open list takes the wheel wherever the pointer is. It moves by whole options, so a dy of
    // 0.5 is cut to 0, and listFirst takes the value DropdownList returns.
    if (engine::Dropdown* d = ia_.openList.get()) {
        if (const Placed* p = layout_.Find(d->gameObject()))
            ia_.listFirst = DropdownList(p->rect, static_cast<int>(d->options.size()), ia_.listFirst - static_cast<int>(dy)).first;
        return;
    }
    engine::ScrollRect* s = layout_.ScrollAt(x, y);
    if (!s) return;
    Ref<engine::ScrollRect> ref(s);
    eng_.QueueInput([ref, dy] {
        engine::ScrollRect* sr = ref.get();
        if (!sr || !sr->isActiveAndEnabled()) return;
        engine::Vector2 range = ScrollRange(*sr);
        // One notch over a vertical range of 300 moves the position by 60 / 300 = 0.2. The
        // horizontal axis is used only when there is no vertical range, with the sign reversed.
        if (range.y > 0)
            sr->SetVerticalNormalizedPosition(sr->verticalNormalizedPosition() + dy * kWheelStep / range.y);
        else if (range.x > 0)
            sr->SetHorizontalNormalizedPosition(sr->horizontalNormalizedPosition() - dy * kWheelStep / range.x);
    });
}

engine::InputField* Frontend::Focused() const {
    GameObject* o = focus_.get();
    if (!o) return nullptr;
    auto* f = o->GetComponent<engine::InputField>();
    // focus_ dates from the last scan, so the field itself is asked whether it still has the
    // focus.
    return f && f->isFocused() ? f : nullptr;
}

void Frontend::Key(int sym, int mod) {
    using engine::Key;
    // Looked up when the key arrives and checked again in the closures, since input queued earlier
    // may end the edit first.
    engine::InputField* field = Focused();
    Ref<GameObject> fieldObj(field ? field->gameObject() : nullptr);
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: eng_.QueueKey(Key::Escape); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            eng_.QueueKey(Key::Enter);
            if (field) {
                // In a multi-line field Enter adds a line break; in other fields it ends the edit.
                // The engine gets the Enter key in both cases.
                bool multi = field->lineType == engine::InputField::LineType::MultiLine;
                eng_.QueueInput([fieldObj, multi] {
                    GameObject* o = fieldObj.get();
                    if (!o) return;
                    auto* f = o->GetComponent<engine::InputField>();
                    if (!f || !f->isFocused()) return;
                    if (multi)
                        engine::ui::TypeKeepFocus(o, f->text() + "\n");
                    else
                        engine::ui::EndEdit(o);
                });
            }
            break;
        case SDLK_BACKSPACE:
            eng_.QueueKey(Key::Backspace);
            if (field)
                eng_.QueueInput([fieldObj] {
                    GameObject* o = fieldObj.get();
                    if (!o) return;
                    auto* f = o->GetComponent<engine::InputField>();
                    if (!f || !f->isFocused() || f->text().empty()) return;
                    // The empty text has already returned, so n is at least 1: "abc" becomes
                    // Substring(0, 2), which is "ab".
                    int n = engine::text::Length(f->text());
                    engine::ui::TypeKeepFocus(o, engine::text::Substring(f->text(), 0, n - 1));
                });
            break;
        case SDLK_TAB: eng_.QueueKey(Key::Tab); break;
        case SDLK_LEFT: eng_.QueueKey(Key::Left); break;
        case SDLK_RIGHT: eng_.QueueKey(Key::Right); break;
        case SDLK_UP: eng_.QueueKey(Key::Up); break;
        case SDLK_DOWN: eng_.QueueKey(Key::Down); break;
        case SDLK_SPACE: eng_.QueueKey(Key::Space); break;
        case SDLK_v:
            if ((mod & KMOD_CTRL) && field) {
                // SDL allocates this string, so it is copied and then released with SDL_free. The
                // paste takes the same path as typed text.
                if (char* clip = SDL_GetClipboardText()) {
                    std::string text = clip;
                    SDL_free(clip);
                    Typed(text);
                }
            }
            break;
        default: break;
    }
}

void Frontend::Typed(const std::string& text) {
    engine::InputField* field = Focused();
    if (!field || text.empty()) return;
    Ref<GameObject> ref(field->gameObject());
    // The field filters and cuts what it is given, so its limit in characters holds.
    eng_.QueueInput([ref, text] {
        GameObject* o = ref.get();
        if (!o) return;
        auto* f = o->GetComponent<engine::InputField>();
        if (!f || !f->isFocused()) return;
        // The text is read when the closure runs, so several inputs within one frame add to each
        // other instead of each extending the same old text.
        engine::ui::TypeKeepFocus(o, f->text() + text);
    });
}

// ---------------------------------------------------------------- hooks

namespace {
void PushEvent(SDL_Event& e) {
    if (SDL_PushEvent(&e) < 0) engine::LogWarning(std::string("cannot push an event: ") + SDL_GetError());
}
}  // namespace

void Frontend::PushPointer(float cx, float cy, bool down) {
    // The pointer is moved there first, so hover and drag see the same sequence as with a real
    // mouse.
    PushMove(cx, cy);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // Event coordinates are whole window units, so the point that Handle converts back can differ
    // slightly from cx and cy.
    e.button.x = static_cast<int>(std::lround(view_.ToScreenX(cx)));
    e.button.y = static_cast<int>(std::lround(view_.ToScreenY(cy)));
    PushEvent(e);
}

void Frontend::PushMove(float cx, float cy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.motion.x = static_cast<int>(std::lround(view_.ToScreenX(cx)));
    e.motion.y = static_cast<int>(std::lround(view_.ToScreenY(cy)));
    PushEvent(e);
}

void Frontend::PushWheel(float cx, float cy, float notches) {
    // The wheel acts where the pointer is: handled at once rather than through SDL's mouse state.
    Wheel(cx, cy, notches);
}

bool Frontend::PushClick(const GameObject* obj) {
    const Placed* p = obj ? layout_.Find(obj) : nullptr;
    if (!p) return false;
    // Aims at the middle of the part that is actually visible; an object that is fully clipped or
    // off the canvas gives false and no click.
    Rect r = p->rect.Intersect(p->clip).Intersect({0, 0, kCanvasW, kCanvasH});
    if (r.empty()) return false;
    // The events only wait in SDL's queue here; the click happens when the next Frame polls them.
    PushPointer(r.cx(), r.cy(), true);
    PushPointer(r.cx(), r.cy(), false);
    return true;
}

void Frontend::PushKey(int sym) {
    // Zeroed, so no modifier is set: SDLK_v pushed this way does not paste. No key-up is sent, as
    // Handle acts on key-down only.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    PushEvent(e);
}

void Frontend::PushText(const std::string& utf8) {
    // Larger texts arrive in several events, as from a keyboard.
    auto chars = engine::text::Chars(utf8);
    std::string chunk;
    auto send = [&] {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_ ? SDL_GetWindowID(window_) : 0;
        std::copy_n(chunk.data(), std::min(chunk.size(), sizeof e.text.text - 1), e.text.text);
        PushEvent(e);
        chunk.clear();
    };
    for (auto& ch : chars) {
        // Leaves room for the closing zero. In SDL2's 32-byte field, 15 two-byte letters fill 30
        // bytes, and a 16th would reach 32, so it goes into the next event.
        if (chunk.size() + ch.size() >= sizeof(SDL_Event{}.text.text)) send();
        chunk += ch;
    }
    // Sends the remainder; an empty text produces no event at all.
    if (!chunk.empty()) send();
}

}  // namespace app
