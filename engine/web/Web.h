#pragma once
// Requests as the screens make them, awaited by routines:
//
//   auto reply = co_await web::Post(url, {{"id", id}, {"hash", hash}});
//   if (reply.isError) ... else use reply.text
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/web/Transport.h"

namespace engine::web {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A request under way. Awaiting it resumes the routine in the frame after the
// reply (or the transport error) arrived.
class Pending {
public:
    struct State {
        std::shared_ptr<Signal> signal = std::make_shared<Signal>();
        Reply reply;
        bool done = false;
    };
    explicit Pending(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool isDone() const { return state_->done; }
    const Reply& reply() const { return state_->reply; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::WaitSignal(h, state_->signal); }
    Reply await_resume() const { return state_->reply; }

private:
    std::shared_ptr<State> state_;
};

// A form post with its fields in order. An empty address sends nothing and
// gives a transport error.
// `timeoutSeconds` <= 0 takes the transport's default.
Pending Post(const std::string& url, Fields fields, double timeoutSeconds = 0);
Pending Get(const std::string& url);
// A picture download: the body's bytes come in reply.text.
Pending GetPicture(const std::string& url);
// Blocks the frame for at most `timeoutSeconds`. An empty address or no transport
// gives a transport error at once.
Reply GetBlocking(const std::string& url, double timeoutSeconds);

// libcurl's multi interface; certificates checked, connect and total timeouts set.
// A request whose timeoutSeconds is not a positive number gets the default.
std::unique_ptr<Transport> NewCurlTransport(double defaultTimeoutSeconds = 30);

// Which protocols a redirect of this request may lead to, as curl names them
// ("https", "http,https"); empty when it follows none (every form post).
std::string RedirectProtocols(const Request& request);

// A status outside 2xx is a transport error with this text; its body is dropped.
std::string StatusError(long status);
// The reply as the game sees it: any reply whose status is outside 2xx becomes
// a transport error, whichever transport carried it.
Reply Screened(Reply reply);

// Form encoding: "a=1&b=x+y%26z" (application/x-www-form-urlencoded of the UTF-8 bytes:
// letters, digits and *-._ stay, a space becomes "+", every other byte %XX).
std::string EncodeForm(const Fields& fields);

}  // namespace engine::web
