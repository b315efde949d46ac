#pragma once
// A fresh engine for each test: virtual clock, fake wall clock, fresh store and
// secrets, fake services, the fake game server, captured logs, and the game's
// statics back at their start values (game::ResetStatics) before and after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Fakes.h"

namespace vtest {

class Harness {
public:
    Harness();
    ~Harness();

    engine::Engine& eng() { return *engine_; }
    FakeServer& server() { return *server_; }
    vtest::FakeServices& services() { return *services_; }
    vtest::FakeClock& clock() { return *clock_; }
    engine::LogCapture& log() { return log_; }

    void Advance(double seconds) { engine_->Advance(seconds); }
    void Frame() { engine_->RunFrame(engine_->frameStep()); }
    bool AdvanceUntil(const std::function<bool()>& pred, double limit = 60) {
        return engine_->AdvanceUntil(pred, limit);
    }
    // Builds a scene through its registered builder, at once.
    void LoadScene(const std::string& name) { engine_->LoadSceneNow(name); }
    // The settings the game reads from vardelo.ini.
    engine::Settings& config() { return services_->settings(); }

    // The process is killed and started again on the same settings store: nothing of the
    // old run gets to write to the store on its way out (no OnDestroy reaches it), the
    // statics are back at their start values, and a fresh engine, fake server (with no
    // handlers), clock and services take over.
    void Restart();

private:
    void Start();

    engine::LogCapture log_;
    std::shared_ptr<engine::KeyValueStore> store_;  // outlives a restart
    std::shared_ptr<bool> storeOpen_;               // false once its run was killed
    std::unique_ptr<engine::Engine> engine_;
    FakeServer* server_ = nullptr;
    vtest::FakeServices* services_ = nullptr;
    vtest::FakeClock* clock_ = nullptr;
};

// Base fixture: every TEST_F gets its own harness.
class GameTest : public ::testing::Test, public Harness {};

}  // namespace vtest
