#pragma once
// A radio station for tests: a loopback HTTP server that streams a generated tone as
// a WAV file, with the song title in the stream's ICY metadata when the player asks
// for it. The radio kit listens with no audio output.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/services/Radio.h"

namespace vtest {

// A mono 16-bit WAV of a 440 Hz tone.
inline std::string ToneWav(double seconds, int rate = 8000) {
    const int n = static_cast<int>(rate * seconds);
    std::string d;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    d += "RIFF";
    u32(36 + n * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d += "data";
    u32(n * 2);
    for (int i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(2 * M_PI * 440.0 * i / rate))));
    return d;
}

class LoopbackStation {
public:
    // "/<name>.wav" streams `seconds` of tone titled `title` (no metadata when empty).
    void Add(const std::string& name, double seconds, const std::string& title) {
        const std::string wav = ToneWav(seconds);
        server_.Get("/" + name + ".wav", [this, wav, title](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            if (title.empty() || req.get_header_value("Icy-MetaData") != "1") {
                res.set_content(wav, "audio/x-wav");
                return;
            }
            constexpr size_t kMetaInt = 4096;
            std::string meta = "StreamTitle='" + title + "';";
            const size_t blocks = (meta.size() + 15) / 16;
            meta.resize(blocks * 16, '\0');
            std::string body;
            for (size_t off = 0; off < wav.size(); off += kMetaInt) {
                body += wav.substr(off, kMetaInt);
                if (off + kMetaInt <= wav.size()) {
                    body.push_back(static_cast<char>(blocks));
                    body += meta;
                }
            }
            res.set_header("icy-metaint", std::to_string(kMetaInt));
            res.set_content(body, "audio/x-wav");
        });
    }
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that has started listening.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackStation() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

// Reads the kit's events until `done` holds; false when it did not within the bound.
// (The stream runs on libmpv's threads in real time, so this waits on its events.)
inline bool WaitForRadio(engine::Radio& radio, const std::function<bool()>& done, int maxEvents = 200) {
    for (int i = 0; i < maxEvents && !done(); ++i) radio.WaitForEvent(0.05);
    return done();
}

}  // namespace vtest
