#pragma once
// The interstitial-advertisement service as the start-up sees it: a start that can fail.
#include <functional>
#include <string>

class Ads {
public:
    Ads() = delete;

    // Starts the service and calls onComplete when it is ready; throws std::runtime_error
    // when it cannot start.
    static void Initialize(const std::function<void()>& onComplete);
    static bool initialized();

    // When not empty, the next starts fail with this text (for tests and for a build without ads).
    static std::string failure;

private:
    static bool initialized_;
};
