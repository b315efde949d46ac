/*
 * Answers POST requests on a loopback port from a background thread, using a handler looked up by
 * exact path. The httplib callback parses the form body, then records the request and copies the
 * handler under mutex_. The test's thread registers handlers and reads recordings through the same
 * mutex and receives copies, so it can do both while the server is running.
 */
#include "tests/support/GameServerStandIn.h"

#include <httplib.h>

namespace vtest {

std::string StandInRequest::Field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return "";
}

GameServerStandIn::GameServerStandIn() : server_(std::make_unique<httplib::Server>()) {
    server_->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        StandInRequest r;
        r.path = req.path;
        // The form body, in its order (httplib's params map does not keep it).
        for (const std::string& pair : [&] {
                 std::vector<std::string> parts;
                 size_t at = 0;
                 while (at <= req.body.size()) {
                     size_t amp = req.body.find('&', at);
                     if (amp == std::string::npos) amp = req.body.size();
                     // Empty pieces are dropped: "a=1&&b=2" yields "a=1" and "b=2".
                     if (amp > at) parts.push_back(req.body.substr(at, amp - at));
                     at = amp + 1;
                 }
                 return parts;
             }()) {
            // Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. A
            // piece without "=" becomes a name with an empty value.
            const size_t eq = pair.find('=');
            std::string k = pair.substr(0, eq), v = eq == std::string::npos ? "" : pair.substr(eq + 1);
            r.fields.emplace_back(httplib::detail::decode_url(k, true), httplib::detail::decode_url(v, true));
        }
        // The handler is copied out and called after the lock is released, so it may itself call
        // On or Count; mutex_ isn't recursive and would deadlock otherwise.
        Handler h;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(r);
            auto it = handlers_.find(r.path);
            if (it != handlers_.end()) h = it->second;
        }
        if (!h) {
            res.status = 404;
            return;
        }
        res.set_content(h(r), "text/plain; charset=utf-8");
    });
    const int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    base_ = "http://127.0.0.1:" + std::to_string(port);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

GameServerStandIn::~GameServerStandIn() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void GameServerStandIn::On(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[path] = std::move(handler);
}

void GameServerStandIn::Reply(const std::string& path, std::string text) {
    On(path, [text = std::move(text)](const StandInRequest&) { return text; });
}

std::vector<StandInRequest> GameServerStandIn::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int GameServerStandIn::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& r : requests_) n += r.path == path;
    return n;
}

std::optional<StandInRequest> GameServerStandIn::Last(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->path == path) return *it;
    return std::nullopt;
}

}  // namespace vtest
