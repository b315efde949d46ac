#pragma once
// The interstitial-advertisement service: a small stand-in with the interface and
// events the game uses. An interstitial is made for an advertising unit, loaded with
// a request (which may name test devices), asked whether it is loaded and shown.
// Shown, it is a full-window card (the root object "InterstitialCard", kept across
// scene loads, drawn over the screen) that the player closes with "CloseAd" or
// leaves the game through with "VisitAd". Tests script the service through
// AdService::script() and act on the card as the player does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Ui.h"

namespace engine {

struct AdRequest {
    std::vector<std::string> testDevices;  // devices that get test advertisements
    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id) {
        request_.testDevices.push_back(std::move(id));
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();  // a card still shown stays until closed, but reports to nobody
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& adUnitId() const;
    // Starts loading; OnAdLoaded or OnAdFailedToLoad follows after the service's load time.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Shows the loaded advertisement (nothing when none is loaded). A shown
    // advertisement is used up: IsLoaded is false until the next load.
    void Show();
    bool IsShowing() const;
    // Unloads and takes down a shown card without events.
    void Destroy();
    // The request of the last load.
    const AdRequest& lastRequest() const;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;  // the service's message
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    struct State;

private:
    std::shared_ptr<State> state_;
};

namespace AdService {

// How the stand-in behaves (per engine: a fresh engine starts from the defaults).
struct Script {
    std::string initializeError;  // not empty: Initialize throws with this text
    double loadSeconds = 0.5;     // time a load takes
    std::string loadError;        // not empty: loads fail with this message
    bool neverLoads = false;      // loads never end
    std::string clickUrl;         // opened when the player leaves through the card ([ads] click_url)
};
Script& script();

// Starts the service and calls onComplete; throws std::runtime_error when it cannot start.
void Initialize(const std::function<void()>& onComplete);
bool Initialized();

// The card on the screen, if any: its advertisement, and the player's two ways out.
bool CardShown();
GameObject* Card();
bool Close();             // "CloseAd": the closed event
bool LeaveApplication();  // "VisitAd": the left-the-application event, then closed
// How many advertisements were shown, and the test devices of the last load, for tests.
int ShownCount();
int LoadCount();

}  // namespace AdService
}  // namespace engine
