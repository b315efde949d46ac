#pragma once
// The internet-radio kit: streams a station's address through libmpv and reports the
// title of the song playing. It runs on libmpv's own threads; the game drives it from
// the frame loop with Poll(), which reads libmpv's events without waiting. libmpv is
// loaded on the first Start; a missing one is logged once and leaves the radio silent
// (Start fails with lastError() set).
//
//   engine::Radio radio;
//   radio.SetUrl("http://host/stream");
//   radio.Start();
//   ... each frame: radio.Poll(); radio.Title();
//   radio.Stop();
//
// With no audio output (Options::audio false, or the environment variable
// SDL_AUDIODRIVER=dummy or VARDELO_NO_AUDIO set) the stream is decoded into a null
// output: everything works, nothing is heard.
#include <memory>
#include <string>

namespace engine {

class Radio {
public:
    struct Options {
        bool audio = true;             // false: never open an audio device
        double networkTimeout = 10;    // seconds libmpv waits for a silent station
        std::string library = "libmpv.so.2";  // loaded on the first Start
    };

    Radio();
    explicit Radio(Options options);
    ~Radio();
    Radio(const Radio&) = delete;
    Radio& operator=(const Radio&) = delete;

    // The station's stream address; takes effect at the next Start.
    void SetUrl(const std::string& url);
    const std::string& url() const { return url_; }

    // Starts streaming the address (a stream already playing is replaced). False, with
    // lastError() set, when the address is empty, is not an http or https address, or
    // libmpv cannot be set up.
    bool Start();
    // Stops streaming; the address is kept.
    void Stop();

    // Started and neither stopped nor ended.
    bool playing() const { return playing_; }
    // The stream was opened and sound is being decoded.
    bool streaming() const { return streaming_; }
    // The song now playing: the stream's "icy-title" metadata, else the media title;
    // "" when stopped or not known yet.
    const std::string& Title() const { return title_; }
    // Why the last start or the stream failed ("" when it did not).
    const std::string& lastError() const { return error_; }

    // Reads every pending libmpv event without waiting (call once a frame).
    void Poll();
    // Like Poll, but waits up to `seconds` for the first event (for tools and tests).
    void WaitForEvent(double seconds);

    // Whether the environment asks for no audio output.
    static bool AudioDisabledByEnvironment();

    struct Impl;

private:
    void HandleEvents(double firstWait);
    void Refresh();

    Options options_;
    std::string url_;
    bool playing_ = false;
    bool streaming_ = false;
    std::string title_;
    std::string error_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
