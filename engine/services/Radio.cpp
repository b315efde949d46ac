/*
 * Plays a network stream through a libmpv handle that is made on the first successful Start and
 * kept until the Radio is destroyed. Start only queues the address and resets the state; whether
 * the station answers is learned later from libmpv's events. Poll and WaitForEvent both drain
 * those events through HandleEvents, which moves the playing and streaming flags, records failures
 * and collects two candidate titles. Refresh then derives the public title from them. A Start that
 * returned true can therefore still end in lastError() some polls later.
 */
#include "engine/services/Radio.h"

#include <dlfcn.h>
#include <mpv/client.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

namespace {

// libmpv and what it pulls in are loaded on the radio's first start, so nothing
// else pays for them. Without it the radio stays silent.
struct MpvApi {
    // The types are taken from libmpv's header without linking to the library; LoadMpv fills in
    // the addresses by name.
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_initialize) initialize = nullptr;
    decltype(&mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&mpv_set_option_string) set_option_string = nullptr;
    decltype(&mpv_observe_property) observe_property = nullptr;
    decltype(&mpv_command) command = nullptr;
    decltype(&mpv_wait_event) wait_event = nullptr;
    decltype(&mpv_error_string) error_string = nullptr;
};

// The library's functions, or null (logged once) when it cannot be loaded. The library
// stays loaded for the rest of the process: its threads may outlive a player.
const MpvApi* LoadMpv(const std::string& library) {
    static std::mutex mutex;
    // One entry for each library name. A failed load is stored as null, so it is neither tried nor
    // logged again.
    static std::map<std::string, std::unique_ptr<MpvApi>> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = loaded.find(library); it != loaded.end()) return it->second.get();
    std::unique_ptr<MpvApi> api;
    std::string why;
    if (void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        api = std::make_unique<MpvApi>();
        // Casts each symbol to the type of the field it fills and remembers only the first name
        // that is missing. One missing name discards the whole table, so callers never have to
        // test a single function for null.
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && why.empty()) why = std::string("it has no ") + name;
        };
        bind(api->create, "mpv_create");
        bind(api->initialize, "mpv_initialize");
        bind(api->terminate_destroy, "mpv_terminate_destroy");
        bind(api->set_option_string, "mpv_set_option_string");
        bind(api->observe_property, "mpv_observe_property");
        bind(api->command, "mpv_command");
        bind(api->wait_event, "mpv_wait_event");
        bind(api->error_string, "mpv_error_string");
        if (!why.empty()) api.reset();  // the handle stays open: harmless, and never retried
    } else {
        // Read once into a variable, because dlerror clears its message when it is read.
        const char* err = dlerror();
        why = err ? err : "not found";
    }
    if (api)
        Log("radio: " + library + " loaded");
    else
        LogWarning("radio: " + library + " cannot be loaded (" + why + "); the radio stays silent");
    return (loaded[library] = std::move(api)).get();
}

// These two numbers are handed over when a property is observed and come back in reply_userdata,
// which is how a change is matched to its title. They must differ.
constexpr uint64_t kMediaTitle = 1;
constexpr uint64_t kIcyTitle = 2;

// Gives six decimals, so 2.5 becomes "2.500000", also where the locale would have written
// "2,500000".
std::string Num(double v) {
    // libmpv reads option values with a "." whatever the locale says.
    std::string s = std::to_string(v);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// A station is a network stream: an address from the server must never make the
// player open local files, devices or other special sources.
bool IsStreamAddress(const std::string& url) {
    const auto sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = url.substr(0, sep);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme == "http" || scheme == "https";
}

}  // namespace

// A non-null ctx implies a non-null mpv, since the handle is made through that table. The
// destructor and the event loop rely on this.
struct Radio::Impl {
    const MpvApi* mpv = nullptr;
    mpv_handle* ctx = nullptr;
    // While this is true, events still in the queue belong to the stream before, so they must not
    // touch the new one's state.
    bool awaitingStart = false;  // a load was asked for and has not begun yet
    int64_t entry = -1;          // the playlist entry now playing
    std::string mediaTitle;
    std::string icyTitle;

    ~Impl() {
        if (ctx) mpv->terminate_destroy(ctx);
    }
};

Radio::Radio() : Radio(Options{}) {}

Radio::Radio(Options options) : options_(options), impl_(std::make_unique<Impl>()) {}

// Defined here and not in the header because unique_ptr needs the complete Impl to delete it.
Radio::~Radio() = default;

// Any non-empty VARDELO_NO_AUDIO counts, even "0"; SDL_AUDIODRIVER must be exactly "dummy".
bool Radio::AudioDisabledByEnvironment() {
    if (const char* v = std::getenv("VARDELO_NO_AUDIO"); v && *v) return true;
    if (const char* v = std::getenv("SDL_AUDIODRIVER"); v && std::strcmp(v, "dummy") == 0) return true;
    return false;
}

void Radio::SetUrl(const std::string& url) { url_ = url; }

bool Radio::Start() {
    error_.clear();
    if (url_.empty()) {
        error_ = "no station address";
        return false;
    }
    if (!IsStreamAddress(url_)) {
        Stop();  // nothing keeps playing under a refused address
        error_ = "not a network stream address";
        LogWarning("radio: refused the station address \"" + url_ + "\"");
        return false;
    }
    // Runs until a handle has been set up, then is skipped. The options are read only here, and
    // later starts reuse the same handle.
    if (!impl_->ctx) {
        if (!impl_->mpv) impl_->mpv = LoadMpv(options_.library);
        if (!impl_->mpv) {
            Stop();
            error_ = "the radio is not available: " + options_.library + " is missing";
            return false;
        }
        const MpvApi& mpv = *impl_->mpv;
        // libmpv refuses to start under a locale that writes numbers with a comma.
        if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr); numeric && std::strcmp(numeric, "C") != 0)
            std::setlocale(LC_NUMERIC, "C");
        mpv_handle* ctx = mpv.create();
        if (!ctx) {
            error_ = "the radio cannot be set up";
            LogError("radio: " + error_);
            return false;
        }
        const bool audio = options_.audio && !AudioDisabledByEnvironment();
        const std::pair<const char*, std::string> settings[] = {
            // A bare player: no configuration files, scripts, keys, window or video.
            {"config", "no"},
            {"terminal", "no"},
            {"load-scripts", "no"},
            {"ytdl", "no"},
            {"osc", "no"},
            {"load-stats-overlay", "no"},
            {"load-osd-console", "no"},
            {"load-auto-profiles", "no"},
            {"input-default-bindings", "no"},
            {"video", "no"},
            {"vo", "null"},
            {"audio-display", "no"},
            {"idle", "yes"},
            {"ao", audio ? "" : "null"},
            {"network-timeout", Num(options_.networkTimeout)},
        };
        for (const auto& [name, value] : settings) {
            // An empty value leaves the option at libmpv's own default.
            if (value.empty()) continue;
            // A refused option costs a warning and not the radio, so a library that lacks one of
            // them can still play.
            if (mpv.set_option_string(ctx, name, value.c_str()) < 0)
                LogWarning(std::string("radio: option ") + name + " was not taken");
        }
        // The handle stays local until this succeeds. After a failure it is destroyed here and ctx
        // remains null, so the next Start sets up a new one.
        if (const int rc = mpv.initialize(ctx); rc < 0) {
            error_ = std::string("the radio cannot be set up: ") + mpv.error_string(rc);
            LogError("radio: " + error_);
            mpv.terminate_destroy(ctx);
            return false;
        }
        // Observing belongs to the handle and not to a file, so once is enough for all later
        // stations.
        mpv.observe_property(ctx, kMediaTitle, "media-title", MPV_FORMAT_STRING);
        mpv.observe_property(ctx, kIcyTitle, "metadata/by-key/icy-title", MPV_FORMAT_STRING);
        impl_->ctx = ctx;
    }

    // libmpv finds the end of the arguments by the closing nullptr. The command returns before the
    // station has been opened.
    const char* cmd[] = {"loadfile", url_.c_str(), "replace", nullptr};
    if (const int rc = impl_->mpv->command(impl_->ctx, cmd); rc < 0) {
        error_ = std::string("the station cannot be played: ") + impl_->mpv->error_string(rc);
        LogWarning("radio: " + error_);
        playing_ = streaming_ = false;
        return false;
    }
    // Events are read only in HandleEvents, so the new stream's start event cannot slip past
    // before this flag is set.
    impl_->awaitingStart = true;
    impl_->entry = -1;
    impl_->mediaTitle.clear();
    impl_->icyTitle.clear();
    playing_ = true;
    streaming_ = false;
    Refresh();
    return true;
}

// May be called at any time, also before the first Start. With entry back at -1, the end event
// that the stop command causes matches nothing and is ignored.
void Radio::Stop() {
    if (impl_->ctx && playing_) {
        const char* cmd[] = {"stop", nullptr};
        impl_->mpv->command(impl_->ctx, cmd);
    }
    playing_ = streaming_ = false;
    impl_->awaitingStart = false;
    impl_->entry = -1;
    impl_->mediaTitle.clear();
    impl_->icyTitle.clear();
    Refresh();
}

void Radio::Poll() { HandleEvents(0); }

void Radio::WaitForEvent(double seconds) { HandleEvents(seconds); }

void Radio::HandleEvents(double firstWait) {
    if (!impl_->ctx) return;
    double wait = firstWait;
    for (;;) {
        // Only the first call may wait; the rest use 0 and empty the queue. The event's data is
        // valid only until the next call, so whatever is kept must be copied.
        mpv_event* ev = impl_->mpv->wait_event(impl_->ctx, wait);
        wait = 0;
        if (!ev || ev->event_id == MPV_EVENT_NONE) break;
        switch (ev->event_id) {
            case MPV_EVENT_START_FILE: {
                const auto* start = static_cast<mpv_event_start_file*>(ev->data);
                // Remembers the id of the entry that began, so that its end can later be told from
                // that of an older one.
                if (impl_->awaitingStart && start) {
                    impl_->awaitingStart = false;
                    impl_->entry = start->playlist_entry_id;
                }
                break;
            }
            case MPV_EVENT_PLAYBACK_RESTART:
                // Also sent after a seek, so it may arrive more than once for a stream; setting
                // the flag again changes nothing.
                if (playing_ && !impl_->awaitingStart) streaming_ = true;
                break;
            case MPV_EVENT_END_FILE: {
                // Say entry 3 plays and Start is called again: entry becomes -1, the end of 3 is
                // skipped, and the start of 4 sets entry to 4. From then on only the end of 4
                // counts.
                const auto* end = static_cast<mpv_event_end_file*>(ev->data);
                // The end of a stream replaced or stopped by us is no news.
                if (!end || impl_->awaitingStart || end->playlist_entry_id != impl_->entry) break;
                if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    error_ = std::string("the station failed: ") + impl_->mpv->error_string(end->error);
                    LogWarning("radio: " + error_ + " (" + url_ + ")");
                }
                // A stream that ends normally stops the radio just as a failed one does, but
                // leaves lastError() as it was. Nothing reconnects here; the game has to call
                // Start again.
                if (end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_ERROR) {
                    playing_ = streaming_ = false;
                    impl_->entry = -1;
                    impl_->mediaTitle.clear();
                    impl_->icyTitle.clear();
                }
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                // A change still queued after Stop would otherwise fill in a title that was just
                // cleared.
                if (!playing_) break;
                const auto* prop = static_cast<mpv_event_property*>(ev->data);
                std::string value;
                // For a string property, data points to a char* and not to the text itself. A
                // property that has become unavailable comes without the string format, so value
                // stays empty and clears the old title.
                if (prop && prop->format == MPV_FORMAT_STRING && prop->data)
                    if (const char* s = *static_cast<char**>(prop->data)) value = s;
                if (ev->reply_userdata == kMediaTitle) impl_->mediaTitle = value;
                if (ev->reply_userdata == kIcyTitle) impl_->icyTitle = value;
                break;
            }
            case MPV_EVENT_SHUTDOWN:
                playing_ = streaming_ = false;
                break;
            default:
                break;
        }
    }
    Refresh();
}

// The title the station sends wins over the media title, which steps in again as soon as the
// former is empty. Must run after any change to playing_ or the two titles.
void Radio::Refresh() {
    if (!playing_)
        title_.clear();
    else
        title_ = !impl_->icyTitle.empty() ? impl_->icyTitle : impl_->mediaTitle;
}

}  // namespace engine
