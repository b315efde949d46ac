// The real transport: libcurl's multi interface, moved along by Poll() once a
// frame. No threads: curl does its work inside curl_multi_perform.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/web/Web.h"

namespace engine::web {

namespace {

constexpr long kMaxRedirects = 5;
constexpr double kMaxConnectSeconds = 10;
// A reply bigger than this is refused rather than filling memory.
constexpr size_t kMaxBodyBytes = 32u * 1024u * 1024u;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request: its easy handle and everything curl points into while it runs.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string form;  // the post body; curl reads it in place
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::function<void(Reply)> done;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

double EffectiveTimeout(double requested, double fallback) {
    if (std::isfinite(requested) && requested > 0) return requested;
    if (std::isfinite(fallback) && fallback > 0) return fallback;
    return 30;
}

long Millis(double seconds) {
    double ms = std::ceil(seconds * 1000.0);
    return static_cast<long>(std::clamp(ms, 1.0, 24.0 * 3600.0 * 1000.0));
}

// Sets up the easy handle of `t` for `request`; false when curl refused an option.
bool Configure(Transfer& t, const Request& request, double timeoutSeconds) {
    CURL* e = t.easy;
    double connectSeconds = std::min(kMaxConnectSeconds, timeoutSeconds);
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    const std::string redirects = RedirectProtocols(request);
    if (redirects.empty()) {
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
    } else {
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str()));
    }
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(connectSeconds)));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(timeoutSeconds)));
    set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
    set(curl_easy_setopt(e, CURLOPT_USERAGENT, "Vardelo"));
    if (request.method == Method::Post) {
        t.form = EncodeForm(request.fields);
        // No "Expect: 100-continue" pause before a larger form.
        t.headers = curl_slist_append(nullptr, "Expect:");
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
        set(curl_easy_setopt(e, CURLOPT_POST, 1L));
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.form.size())));
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.form.c_str()));
        // curl sends a request again, unasked, when a reused connection closes before
        // the reply. A post may have been acted on already: it goes once, on a
        // connection of its own, and a lost reply is a transport error.
        set(curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L));
        set(curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L));
    } else {
        set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    }
    return ok;
}

Reply ErrorReply(std::string text) {
    Reply r;
    r.isError = true;
    r.error = std::move(text);
    return r;
}

Reply Finish(Transfer& t, CURLcode result) {
    if (t.tooLarge) return ErrorReply("reply too large");
    if (result != CURLE_OK) {
        std::string text = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(result));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return ErrorReply(std::move(text));
    }
    Reply r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        // Whatever a failing server writes is no answer of the game's.
        Reply failed = ErrorReply(StatusError(status));
        failed.status = status;
        return failed;
    }
    r.status = status;
    r.text = std::move(t.body);
    return r;
}

class CurlTransport final : public Transport {
public:
    explicit CurlTransport(double defaultTimeoutSeconds) : defaultTimeout_(defaultTimeoutSeconds) {
        GlobalInit();
        multi_ = curl_multi_init();
    }

    ~CurlTransport() override {
        // Unfinished requests are dropped without calling their callbacks.
        for (auto& [easy, t] : running_)
            if (multi_) curl_multi_remove_handle(multi_, easy);
        running_.clear();
        if (multi_) curl_multi_cleanup(multi_);
    }

    void Send(Request request, std::function<void(Reply)> done) override {
        auto t = std::make_unique<Transfer>();
        t->done = std::move(done);
        if (request.url.empty()) return Refuse(std::move(t), "empty address");
        if (!multi_) return Refuse(std::move(t), "the web transport could not start");
        t->easy = curl_easy_init();
        if (!t->easy) return Refuse(std::move(t), "the web transport could not start");
        if (!Configure(*t, request, EffectiveTimeout(request.timeoutSeconds, defaultTimeout_)))
            return Refuse(std::move(t), "the request could not be set up");
        if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK)
            return Refuse(std::move(t), "the request could not be started");
        CURL* easy = t->easy;
        running_.emplace(easy, std::move(t));
    }

    void Poll() override {
        std::vector<std::pair<std::function<void(Reply)>, Reply>> finished;
        for (auto& r : refused_) finished.emplace_back(std::move(r.first), std::move(r.second));
        refused_.clear();

        if (multi_ && !running_.empty()) {
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                CURLcode result = msg->data.result;
                auto it = running_.find(easy);
                curl_multi_remove_handle(multi_, easy);
                if (it == running_.end()) continue;
                Reply reply = Finish(*it->second, result);
                finished.emplace_back(std::move(it->second->done), std::move(reply));
                running_.erase(it);
            }
        }
        // Callbacks run once curl's bookkeeping is done, so one may send again.
        for (auto& [done, reply] : finished)
            if (done) done(std::move(reply));
    }

    Reply SendBlocking(Request request) override {
        if (request.url.empty()) return ErrorReply("empty address");
        Transfer t;
        t.easy = curl_easy_init();
        if (!t.easy) return ErrorReply("the web transport could not start");
        if (!Configure(t, request, EffectiveTimeout(request.timeoutSeconds, defaultTimeout_)))
            return ErrorReply("the request could not be set up");
        CURLcode result = curl_easy_perform(t.easy);
        return Finish(t, result);
    }

    int InFlight() const override { return static_cast<int>(running_.size() + refused_.size()); }

private:
    // A request that never reached curl still answers from the next Poll, like any other.
    void Refuse(std::unique_ptr<Transfer> t, const char* why) {
        refused_.emplace_back(std::move(t->done), ErrorReply(why));
    }

    double defaultTimeout_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
    std::vector<std::pair<std::function<void(Reply)>, Reply>> refused_;
};

}  // namespace

std::string RedirectProtocols(const Request& request) {
    // A form may carry the password: it goes to the address given and nowhere else.
    if (request.method == Method::Post) return {};
    // From https only to https; from plain http to either.
    const std::string& url = request.url;
    const bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) == b;
                        });
    return secure ? "https" : "http,https";
}

std::unique_ptr<Transport> NewCurlTransport(double defaultTimeoutSeconds) {
    return std::make_unique<CurlTransport>(defaultTimeoutSeconds);
}

}  // namespace engine::web
