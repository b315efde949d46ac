/*
 * Looks up text resources for tests, in-memory entries before the resources directory, and derives
 * wall-clock time from the engine's virtual time.
 */
#include "tests/support/Fakes.h"

#include <cstdlib>

#include "engine/runtime/Engine.h"

namespace vtest {

FakeServices::FakeServices() {
    // An empty variable counts as unset, so the compiled-in directory, if defined, applies.
    if (const char* env = std::getenv("VARDELO_RESOURCES"); env && *env)
        resourcesDir = env;
#ifdef VARDELO_RESOURCES_DIR
    else
        resourcesDir = VARDELO_RESOURCES_DIR;
#endif
}

std::optional<std::string> FakeServices::LoadTextResource(const std::string& name) const {
    if (auto it = resources.find(name); it != resources.end()) return it->second;
    return engine::ReadTextResource(resourcesDir, name);
}

double FakeClock::elapsed() const {
    auto* e = engine::Engine::CurrentOrNull();
    return e ? e->time().time : 0.0;
}

double FakeClock::UtcSeconds() const { return start_ + elapsed(); }

}  // namespace vtest
