#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::web {

enum class Method { Get, Post };

struct Request {
    Method method = Method::Get;
    std::string url;
    // Form fields in the order they were added; sent as
    // application/x-www-form-urlencoded for a post.
    std::vector<std::pair<std::string, std::string>> fields;
    double timeoutSeconds = 30;
};

struct Reply {
    bool isError = false;  // transport error: no connection, timeout, refused, bad address
    std::string error;     // the transport's text for it
    long status = 0;       // HTTP status when a reply came
    std::string text;      // the body (UTF-8)

};

// Carries requests. The real one is libcurl's multi interface driven by the frame
// loop; tests use the fake game server in tests/support.
class Transport {
public:
    virtual ~Transport() = default;
    // Starts a request; `done` is called later from Poll (or from Send itself
    // for a transport that answers at once) exactly once.
    virtual void Send(Request request, std::function<void(Reply)> done) = 0;
    // Moves requests along without blocking; called once a frame.
    virtual void Poll() = 0;
    // The one blocking call: waits at most request.timeoutSeconds.
    virtual Reply SendBlocking(Request request) = 0;
    // Requests started and not yet answered.
    virtual int InFlight() const = 0;
};

}  // namespace engine::web
