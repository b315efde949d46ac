/*
 * Answers web requests from handlers keyed by address and delivers the answers on the engine's
 * virtual clock. Send records a request, runs its handler at once and queues the result with a due
 * time; Poll later takes the due entries out of the queue and calls their callbacks. SendBlocking
 * shares the recording and the handler lookup but returns its answer directly, without the queue.
 * Since the handler runs at send time, replacing or removing it later doesn't change an answer
 * already queued.
 */
#include "tests/support/FakeServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/runtime/Engine.h"

namespace vtest {

using engine::web::Request;

FakeReply FakeReply::Text(std::string body) {
    FakeReply r;
    r.kind = Kind::Text;
    r.text = std::move(body);
    return r;
}

FakeReply FakeReply::Error(std::string error) {
    FakeReply r;
    r.kind = Kind::Error;
    r.text = std::move(error);
    r.status = 0;
    return r;
}

FakeReply FakeReply::Never() {
    FakeReply r;
    r.kind = Kind::Never;
    r.status = 0;
    return r;
}

// Works on a copy, so one base reply can be kept and varied, and After and WithStatus can be
// chained in either order.
FakeReply FakeReply::After(double seconds) const {
    FakeReply r = *this;
    r.delaySeconds = seconds;
    return r;
}

FakeReply FakeReply::WithStatus(long httpStatus) const {
    FakeReply r = *this;
    r.status = httpStatus;
    return r;
}

namespace {

// Marks a queue entry without a due time. Poll tests for it by name rather than relying on the
// clock staying below it.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithoutQuery(const std::string& url) {
    auto q = url.find_first_of("?#");
    return q == std::string::npos ? url : url.substr(0, q);
}

engine::web::Reply ToReply(const FakeReply& f) {
    engine::web::Reply r;
    // The status isn't copied for an error, so WithStatus on an Error reply changes nothing the
    // caller sees.
    if (f.kind == FakeReply::Kind::Error) {
        r.isError = true;
        r.error = f.text;
    } else {
        r.status = f.status;
        r.text = f.text;
    }
    return r;
}

}  // namespace

void FakeServer::On(const std::string& pathOrUrl, FakeHandler handler) { handlers_[pathOrUrl] = std::move(handler); }

void FakeServer::On(const std::string& pathOrUrl, FakeReply reply) {
    // The lambda keeps its own reply and hands out a copy per call, so one registration serves
    // repeated requests.
    On(pathOrUrl, [reply = std::move(reply)](const Request&) { return reply; });
}

void FakeServer::Reply(const std::string& pathOrUrl, std::string text) {
    On(pathOrUrl, FakeReply::Text(std::move(text)));
}

void FakeServer::Fail(const std::string& pathOrUrl, std::string error) {
    On(pathOrUrl, FakeReply::Error(std::move(error)));
}

void FakeServer::Never(const std::string& pathOrUrl) { On(pathOrUrl, FakeReply::Never()); }

void FakeServer::Remove(const std::string& pathOrUrl) { handlers_.erase(pathOrUrl); }

// The suffix needn't start at a slash: the key "login.php" also matches an address ending in
// "/relogin.php".
bool FakeServer::Matches(const std::string& key, const std::string& url) {
    // Any address ends with the empty string, so without this test an empty key would match them
    // all.
    if (key.empty()) return false;
    // The full address is tried before the query is cut off, so a key may itself contain a query
    // such as "/top.php?page=2".
    if (url == key || EndsWith(url, key)) return true;
    std::string bare = WithoutQuery(url);
    return bare == key || EndsWith(bare, key);
}

// The result points into handlers_ and holds until that entry is erased; null means no key
// matched.
const FakeHandler* FakeServer::HandlerFor(const std::string& url) const {
    auto exact = handlers_.find(url);
    if (exact != handlers_.end()) return &exact->second;
    const FakeHandler* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [key, handler] : handlers_) {
        if (Matches(key, url) && key.size() > bestLength) {
            best = &handler;
            bestLength = key.size();
        }
    }
    return best;
}

FakeReply FakeServer::Answer(const Request& request) const {
    const FakeHandler* handler = HandlerFor(request.url);
    if (!handler) return FakeReply::Error("no handler for " + request.url);
    try {
        return (*handler)(request);
    } catch (const std::exception& e) {
        // A throwing handler fails the test here and becomes an error reply, so the exception
        // doesn't travel up through Send and the caller still gets an answer.
        ADD_FAILURE() << "fake server handler for " << request.url << " threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "fake server handler for " << request.url << " threw";
    }
    return FakeReply::Error("handler failed for " + request.url);
}

int64_t FakeServer::NowMicros() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->nowMicros() : 0;
}

int FakeServer::Count(const std::string& pathOrUrl) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return Matches(pathOrUrl, r.url); }));
}

Request FakeServer::Last(const std::string& pathOrUrl) const {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (Matches(pathOrUrl, it->url)) return *it;
    ADD_FAILURE() << "no request to " << pathOrUrl;
    return Request{};
}

std::optional<std::string> FakeServer::Field(const Request& request, const std::string& name) {
    for (const auto& [key, value] : request.fields)
        if (key == name) return value;
    return std::nullopt;
}

void FakeServer::Send(Request request, std::function<void(engine::web::Reply)> done) {
    // Recorded before the handler runs, so a handler that calls Count already sees its own
    // request.
    requests_.push_back(request);
    FakeReply answer = Answer(request);
    Pending p;
    p.order = nextOrder_++;
    p.done = std::move(done);
    if (answer.kind == FakeReply::Kind::Never) {
        // The entry stays in pending_ for good, so InFlight keeps counting it.
        p.dueMicros = kNever;
    } else {
        // Negative, infinite and NaN delays become 0, which keeps the rounding below defined for
        // them; 2.5 seconds becomes 2,500,000 microseconds.
        double delay = std::isfinite(answer.delaySeconds) ? std::max(0.0, answer.delaySeconds) : 0.0;
        p.dueMicros = NowMicros() + static_cast<int64_t>(std::llround(delay * 1e6));
        p.reply = ToReply(answer);
    }
    pending_.push_back(std::move(p));
}

void FakeServer::Poll() {
    int64_t now = NowMicros();
    std::vector<Pending> due;
    // Due entries move to a separate vector before any callback runs, because a callback that
    // sends again appends to pending_ and could invalidate iterators into it.
    auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                            [now](const Pending& p) { return p.dueMicros != kNever && p.dueMicros <= now; });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    pending_.erase(pending_.begin(), firstLater);
    // Orders by due time, then by sending order. If A is due at 3 s and B, sent later, at 1 s, a
    // Poll at 4 s delivers B first.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueMicros != b.dueMicros ? a.dueMicros < b.dueMicros : a.order < b.order;
    });
    // A callback may send again: that request waits for the next Poll.
    for (auto& p : due)
        if (p.done) p.done(std::move(p.reply));
}

engine::web::Reply FakeServer::SendBlocking(Request request) {
    requests_.push_back(request);
    FakeReply answer = Answer(request);
    if (answer.kind == FakeReply::Kind::Never) {
        engine::web::Reply r;
        r.isError = true;
        r.error = "timed out";
        return r;
    }
    return ToReply(answer);
}

}  // namespace vtest
