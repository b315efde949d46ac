// The interstitial-advertisement stand-in. Its state lives on a hidden root object
// "AdService" kept across scene loads, so every engine starts from a fresh service.
#include "engine/services/Ads.h"

#include <stdexcept>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"

namespace engine {

// The advertisement holds this through a shared_ptr, while a pending load and the service hold it
// only weakly. Either can come due after the advertisement is gone and must then find nothing to
// lock. The owner pointer covers a copy that was locked before the destructor ran, so both are
// checked before an event is raised.
struct InterstitialAd::State {
    std::string unit;
    AdRequest request;
    bool loaded = false;
    bool showing = false;
    // Raised by every LoadAd and Destroy; a pending load counts only while its own number is still
    // current. Two loads in a row take 1 and 2, so the first one comes due, sees 2 and gives up.
    int loadSerial = 0;
    InterstitialAd* owner = nullptr;  // null once the game dropped the advertisement
};

namespace {

constexpr const char* kCardName = "InterstitialCard";

class AdServiceHost : public Component {
public:
    AdService::Script script;
    bool initialized = false;
    int shown = 0;
    int loads = 0;
    // Weak, so a card on the screen does not keep its advertisement alive; it may have expired
    // while the card still stands.
    std::weak_ptr<InterstitialAd::State> showing;
    Ref<GameObject> card;
};

// The Ref reads null once the host component is destroyed, which is what makes Host() build a new
// one instead of returning a dead pointer.
Ref<AdServiceHost>& HostRef() {
    static Ref<AdServiceHost> host;
    return host;
}

// Makes the service on first use, which needs a running engine. Code that may run without one, or
// must not create a service just by asking, goes through HostRef() instead.
AdServiceHost& Host() {
    if (AdServiceHost* h = HostRef().get()) return *h;
    Engine& eng = Engine::Current();
    GameObject* obj = eng.CreateObject("AdService");
    auto* host = obj->AddComponent<AdServiceHost>();
    eng.DontDestroyOnLoad(obj);
    host->script.clickUrl = eng.services().settings().Get("ads", "click_url");
    HostRef() = host;
    return *host;
}

Text* CardText(GameObject* parent, const std::string& name, const std::string& text, float y, int size) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->transform.localPosition = {0, y, 0};
    o->transform.size = {480, 80};
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Color::White;
    return t;
}

Button* CardButton(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, float w,
                   float h, std::function<void()> onClick) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->transform.localPosition = {x, y, 0};
    o->transform.size = {w, h};
    auto* img = o->AddComponent<Image>();
    img->sprite = "button";
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    GameObject* label = Engine::Current().CreateObject("Text", o);
    label->transform.size = {w, h};
    auto* t = label->AddComponent<Text>();
    t->text = caption;
    t->fontSize = 24;
    return b;
}

// The buttons call the service and not the advertisement, so the card can still be closed after
// the game has dropped the advertisement it shows.
GameObject* MakeCard(bool test) {
    Engine& eng = Engine::Current();
    GameObject* card = eng.CreateObject(kCardName);
    card->transform.size = {540, 960};
    auto* bg = card->AddComponent<Image>();
    // Opaque: the screen under it must not show through its text.
    bg->color = Color{0.08f, 0.08f, 0.12f, 1};
    eng.DontDestroyOnLoad(card);
    CardText(card, "AdTitle", test ? "Test advertisement" : "Advertisement", 120, 34);
    CardText(card, "AdText", "An interstitial advertisement would be shown here.", 20, 20);
    CardButton(card, "CloseAd", "X", 220, 430, 70, 70, [] { AdService::Close(); });
    CardButton(card, "VisitAd", "Visit", 0, -250, 300, 80, [] { AdService::LeaveApplication(); });
    return card;
}

// Clearing the reference lets the next Show pass its card check at once, whenever the object
// itself goes away. Without a current engine the card is only hidden and let go.
void TakeDownCard(AdServiceHost& host) {
    if (GameObject* card = host.card.get()) {
        card->SetActive(false);
        if (Engine* eng = Engine::CurrentOrNull()) eng->Destroy(card);
    }
    host.card.reset();
}

}  // namespace

// ---------------------------------------------------------------- InterstitialAd

InterstitialAd::InterstitialAd(std::string adUnitId) : state_(std::make_shared<State>()) {
    state_->unit = std::move(adUnitId);
    state_->owner = this;
}

InterstitialAd::~InterstitialAd() { state_->owner = nullptr; }

const std::string& InterstitialAd::adUnitId() const { return state_->unit; }

// A new load gives up what was loaded before, even if it later fails. The serial and the count go
// up before the neverLoads exit, so such a load still cancels an earlier one and is still counted.
void InterstitialAd::LoadAd(const AdRequest& request) {
    AdServiceHost& host = Host();
    state_->request = request;
    state_->loaded = false;
    const int serial = ++state_->loadSerial;
    ++host.loads;
    if (host.script.neverLoads) return;
    std::weak_ptr<State> weak = state_;
    // Copied now, so a script changed while the load is pending affects only later loads.
    const std::string error = host.script.loadError;
    host.Invoke(
        "AdLoad",
        [weak, serial, error] {
            auto s = weak.lock();
            if (!s || s->loadSerial != serial) return;
            if (!error.empty()) {
                if (s->owner) s->owner->OnAdFailedToLoad.Invoke(error);
                return;
            }
            // Set before the event, so a handler may call Show straight away.
            s->loaded = true;
            if (s->owner) s->owner->OnAdLoaded.Invoke();
        },
        host.script.loadSeconds);
}

bool InterstitialAd::IsLoaded() const { return state_->loaded; }

void InterstitialAd::Show() {
    if (!state_->loaded || state_->showing) return;
    AdServiceHost& host = Host();
    // Checked before anything changes: an advertisement turned away here stays loaded and can be
    // shown later.
    if (host.card) return;  // one card at a time
    state_->loaded = false;
    state_->showing = true;
    ++host.shown;
    host.showing = state_;
    host.card = MakeCard(!state_->request.testDevices.empty());
    // Raised last, when the card is up and IsShowing is already true for the handler.
    OnAdOpening.Invoke();
}

bool InterstitialAd::IsShowing() const { return state_->showing; }

void InterstitialAd::Destroy() {
    state_->loaded = false;
    // A load still pending now finds a different serial and ends without an event.
    ++state_->loadSerial;
    if (state_->showing) {
        state_->showing = false;
        // Only a living service has a card to take down (this may run while the engine closes).
        AdServiceHost* host = HostRef().get();
        // The card may belong to another advertisement, so it is taken down only if the service is
        // showing this very state.
        if (host && host->showing.lock() == state_) {
            host->showing.reset();
            TakeDownCard(*host);
        }
    }
}

const AdRequest& InterstitialAd::lastRequest() const { return state_->request; }

// ---------------------------------------------------------------- the service

namespace AdService {

Script& script() { return Host().script; }

void Initialize(const std::function<void()>& onComplete) {
    AdServiceHost& host = Host();
    // A failed start also undoes an earlier successful one, and onComplete is not called.
    if (!host.script.initializeError.empty()) {
        host.initialized = false;
        throw std::runtime_error(host.script.initializeError);
    }
    host.initialized = true;
    if (onComplete) onComplete();
}

bool Initialized() { return Host().initialized; }

bool CardShown() { return Card() != nullptr; }

GameObject* Card() {
    AdServiceHost* host = HostRef().get();
    return host ? host->card.get() : nullptr;
}

namespace {
// Takes the card down and gives the advertisement it showed (null when the game dropped it).
std::shared_ptr<InterstitialAd::State> EndShow() {
    // Clears the card and the showing flag before the caller raises any event, so an OnAdClosed
    // handler can show the next advertisement at once.
    AdServiceHost* h = HostRef().get();
    if (!h || !h->card) return nullptr;
    AdServiceHost& host = *h;
    auto s = host.showing.lock();
    host.showing.reset();
    TakeDownCard(host);
    if (s) s->showing = false;
    return s;
}
}  // namespace

bool Close() {
    if (!CardShown()) return false;
    auto s = EndShow();
    if (s && s->owner) s->owner->OnAdClosed.Invoke();
    return true;
}

// The leaving event is raised while the card is still up. If its handler closes the card itself,
// EndShow finds none and returns null, so OnAdClosed is not raised a second time.
bool LeaveApplication() {
    if (!CardShown()) return false;
    AdServiceHost& host = Host();
    auto s = host.showing.lock();
    if (!host.script.clickUrl.empty()) Application::OpenURL(host.script.clickUrl);
    if (s && s->owner) s->owner->OnAdLeavingApplication.Invoke();
    // Back in the game, the advertisement is closed.
    s = EndShow();
    if (s && s->owner) s->owner->OnAdClosed.Invoke();
    return true;
}

int ShownCount() { return Host().shown; }
int LoadCount() { return Host().loads; }

}  // namespace AdService
}  // namespace engine
