/*
 * Builds an engine on fakes and keeps raw pointers to the ones a test drives. The engine takes
 * ownership of them, so those pointers are valid only while it lives.
 */
#include "tests/support/Harness.h"

#include "core/GameStatics.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"

namespace vtest {

Harness::Harness() : engine_(std::make_unique<engine::Engine>()) {
    auto server = std::make_unique<FakeServer>();
    server_ = server.get();
    engine_->SetTransport(std::move(server));
    auto services = std::make_unique<vtest::FakeServices>();
    services_ = services.get();
    services_->settings().Set("server", "base", "http://game.test");
    engine_->SetServices(std::move(services));
    auto clock = std::make_unique<vtest::FakeClock>();
    clock_ = clock.get();
    engine_->SetWallClock(std::move(clock));
    // The fixed seed makes random draws repeat from run to run.
    engine_->SetRandom(std::make_unique<engine::MersenneRandom>(12345));
    engine_->SetStore(engine::NewMemoryStore());
    engine_->SetSecrets(engine::NewMemorySecretStore());
    game::ResetStatics();
}

Harness::~Harness() {
    engine_.reset();
    game::ResetStatics();  // what the scene's objects left behind on their way out
}

}  // namespace vtest
