/*
 * Swaps the engine's log sink for an empty one, once per process.
 */
#include "fuzz/support/Fuzz.h"

#include "engine/runtime/Log.h"

namespace fuzz {

void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SetLogSink([](engine::LogLevel, const std::string&) {});
}

}  // namespace fuzz
