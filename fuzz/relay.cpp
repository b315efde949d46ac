// The relay's packets: one packet from a seated peer through the relay's rules, and the
// two decoders every device runs on what the relay hands it.
#include "engine/net/Protocol.h"
#include "fuzz/support/Fuzz.h"
#include "tools/relay/RelayCore.h"

#include <cstdlib>

namespace wire = engine::net::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    relay::FuzzOnePacket(data, size);
    const std::string bytes = fuzz::Text(data, size);
    // What decodes encodes to a packet that decodes again.
    if (const auto m = wire::DecodeRelay(bytes)) {
        if (!wire::DecodeRelay(wire::Encode(*m))) std::abort();
        if (const auto* f = std::get_if<wire::Forward>(&*m)) (void)wire::DecodeGame(f->payload);
        if (const auto* d = std::get_if<wire::Deliver>(&*m)) (void)wire::DecodeGame(d->payload);
    }
    if (const auto g = wire::DecodeGame(bytes)) {
        if (!wire::DecodeGame(wire::Encode(*g))) std::abort();
    }
    return 0;
}
