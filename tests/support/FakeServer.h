#pragma once
// The game server as tests script it. Install it as the engine's transport:
//
//   auto server = std::make_unique<vtest::FakeServer>();
//   auto* fake = server.get();
//   engine.SetTransport(std::move(server));
//   fake->Reply("/login.php", "1|Anna|250");
//   fake->On("/top.php", [](const engine::web::Request& r) {
//       return vtest::FakeReply::Text("...").After(2.5);
//   });
//   ... press buttons, engine.Advance(1) ...
//   EXPECT_EQ(vtest::FakeServer::Field(fake->Last("/login.php"), "name"), "Anna");
//
// A key matches a request when the request's address equals it or ends with it
// (the query string, if any, is ignored for that). An exact address wins over a
// path suffix, and a longer suffix over a shorter one.
//
// Replies arrive from Poll(), which the engine calls once a frame: an immediate
// one in the frame it was sent (so the awaiting routine resumes in the next),
// a delayed one in the first frame whose virtual time reached it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/Transport.h"

namespace vtest {

struct FakeReply {
    enum class Kind { Text, Error, Never };

    Kind kind = Kind::Text;
    std::string text;     // the body, or the transport's error text
    long status = 200;    // for a text reply
    double delaySeconds = 0;

    static FakeReply Text(std::string body);
    // A transport error (no connection, refused, ...).
    static FakeReply Error(std::string error = "could not connect to server");
    // A reply that never comes.
    static FakeReply Never();

    // The same reply, arriving `seconds` of virtual time after the request.
    FakeReply After(double seconds) const;
    FakeReply WithStatus(long httpStatus) const;
};

using FakeHandler = std::function<FakeReply(const engine::web::Request&)>;

class FakeServer : public engine::web::Transport {
public:
    FakeServer() = default;
    ~FakeServer() override = default;

    // ---- scripting; a key given again replaces its handler
    void On(const std::string& pathOrUrl, FakeHandler handler);
    void On(const std::string& pathOrUrl, FakeReply reply);
    void Reply(const std::string& pathOrUrl, std::string text);
    void Fail(const std::string& pathOrUrl, std::string error = "could not connect to server");
    void Never(const std::string& pathOrUrl);
    void Remove(const std::string& pathOrUrl);

    // ---- what was asked, every request in order (blocking ones included)
    const std::vector<engine::web::Request>& requests() const { return requests_; }
    int Count(const std::string& pathOrUrl) const;
    // The last request to that address; a test failure and an empty request when there was none.
    engine::web::Request Last(const std::string& pathOrUrl) const;
    // The value of the first field of that name.
    static std::optional<std::string> Field(const engine::web::Request& request, const std::string& name);
    void ClearRequests() { requests_.clear(); }

    // ---- Transport
    void Send(engine::web::Request request, std::function<void(engine::web::Reply)> done) override;
    void Poll() override;
    // Answers at once from the handler: a delay is ignored, a reply that never
    // comes is a timeout error.
    engine::web::Reply SendBlocking(engine::web::Request request) override;
    int InFlight() const override { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        int64_t dueMicros = 0;  // INT64_MAX: never
        uint64_t order = 0;
        engine::web::Reply reply;
        std::function<void(engine::web::Reply)> done;
    };

    static bool Matches(const std::string& key, const std::string& url);
    const FakeHandler* HandlerFor(const std::string& url) const;
    FakeReply Answer(const engine::web::Request& request) const;
    static int64_t NowMicros();

    std::map<std::string, FakeHandler> handlers_;
    std::vector<engine::web::Request> requests_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
};

}  // namespace vtest
