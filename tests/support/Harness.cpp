#include "tests/support/Harness.h"

#include "core/GameStatics.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"

namespace vtest {

namespace {

// The run's view of the store that outlives it: once the run is killed, what it still
// writes on its way out is lost, as a killed process's would be.
class RunStore : public engine::KeyValueStore {
public:
    RunStore(std::shared_ptr<engine::KeyValueStore> store, std::shared_ptr<bool> open)
        : store_(std::move(store)), open_(std::move(open)) {}
    std::optional<Value> Read(const std::string& key) const override { return store_->Read(key); }
    void Write(const std::string& key, const Value& value) override {
        if (*open_) store_->Write(key, value);
    }
    void Remove(const std::string& key) override {
        if (*open_) store_->Remove(key);
    }
    void RemoveAll() override {
        if (*open_) store_->RemoveAll();
    }

private:
    std::shared_ptr<engine::KeyValueStore> store_;
    std::shared_ptr<bool> open_;
};

}  // namespace

Harness::Harness() : store_(engine::NewMemoryStore()) { Start(); }

void Harness::Restart() {
    *storeOpen_ = false;
    engine_.reset();
    game::ResetStatics();
    Start();
}

void Harness::Start() {
    engine_ = std::make_unique<engine::Engine>();
    storeOpen_ = std::make_shared<bool>(true);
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
    engine_->SetRandom(std::make_unique<engine::MersenneRandom>(12345));
    engine_->SetStore(std::make_unique<RunStore>(store_, storeOpen_));
    engine_->SetSecrets(engine::NewMemorySecretStore());
    game::ResetStatics();
}

Harness::~Harness() {
    engine_.reset();
    game::ResetStatics();  // what the scene's objects left behind on their way out
}

}  // namespace vtest
