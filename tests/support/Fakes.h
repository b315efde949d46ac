#pragma once
// Stand-ins for the platform that tests give the engine: services whose links are
// recorded and whose language and device id are set by hand, and a wall clock that
// starts on a set day and moves with the engine's virtual time.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Clock.h"
#include "engine/services/Services.h"

namespace vtest {

class FakeServices : public engine::Services {
public:
    FakeServices();
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    std::string SystemLanguage() const override { return systemLanguage; }
    std::string DeviceUniqueIdentifier() override { return deviceId; }
    std::optional<std::string> LoadTextResource(const std::string& name) const override;
    engine::Settings& settings() override { return settings_; }
    const std::string& dataDir() const override { return dataDir_; }

    std::vector<std::string> openedUrls;
    std::string systemLanguage = "Russian";
    std::string deviceId = "test-device-0001";
    std::map<std::string, std::string> resources;  // overrides the shipped ones
    std::string resourcesDir;                       // the shipped resources/ (VARDELO_RESOURCES or the source tree's)
    engine::Settings settings_;
    std::string dataDir_;
};

class FakeClock : public engine::WallClock {
public:
    explicit FakeClock(double utcStart = 1798761600.0 /* 2027-01-01 */, int localOffset = 0)
        : start_(utcStart), offset_(localOffset) {}
    double UtcSeconds() const override;
    int LocalOffsetSeconds() const override { return offset_; }
    void Set(double utc) { start_ = utc - elapsed(); }
    void SetLocalOffset(int seconds) { offset_ = seconds; }

private:
    double elapsed() const;
    double start_;
    int offset_;
};

}  // namespace vtest
