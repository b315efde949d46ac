/*
 * Turns calls for a post, a download or a blocking fetch into requests on the current engine's
 * transport. Post and Get meet in Start, where the returned Pending and the transport's callback
 * share one state: the callback fills it, then fires its signal. GetBlocking skips that state and
 * returns its reply directly. Replies on both paths go through Screened, and a request that cannot
 * be sent becomes a transport error instead of reaching the transport.
 */
#include "engine/web/Web.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace engine::web {

namespace {

// Looked up afresh for each request; with no engine it gives null, which Refusal turns into "no
// transport".
Transport* CurrentTransport() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->transport() : nullptr;
}

Reply TransportError(const std::string& text) {
    Reply r;
    r.isError = true;
    r.error = text;
    return r;
}

// Why a request cannot be sent at all, or empty when it can.
std::string Refusal(const Request& request, Transport* transport) {
    if (request.url.empty()) return "empty address";
    if (!transport) return "no transport";
    return {};
}

Pending Start(Request request) {
    auto state = std::make_shared<Pending::State>();
    Transport* transport = CurrentTransport();
    std::string refusal = Refusal(request, transport);
    if (!refusal.empty()) {
        LogWarning("web: request not sent: " + refusal);
        state->reply = TransportError(refusal);
        state->done = true;
        // Pending's await_ready is always false, so a routine awaiting a refused request still
        // goes through WaitSignal, on a signal already fired.
        state->signal->Fire();
        return Pending(std::move(state));
    }
    // The callback holds its own share of the state, so a reply still has somewhere to land when
    // the caller has dropped its Pending.
    transport->Send(std::move(request), [state](Reply reply) {
        if (state->done) return;  // a transport answers once; keep the first answer
        state->reply = Screened(std::move(reply));
        // The reply and the flag are set before Fire, so whatever the signal wakes finds both in
        // place.
        state->done = true;
        state->signal->Fire();
    });
    return Pending(std::move(state));
}

bool KeptInForm(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '_';
}

void AppendEncoded(std::string& out, const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    // Reading bytes as unsigned keeps those above 0x7F positive, so c >> 4 stays within the 16
    // digits: "ё" is D1 91 in UTF-8 and becomes "%D1%91".
    for (unsigned char c : text) {
        if (KeptInForm(c)) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
}

}  // namespace

Pending Post(const std::string& url, Fields fields, double timeoutSeconds) {
    Request request;
    request.method = Method::Post;
    request.url = url;
    request.fields = std::move(fields);
    request.timeoutSeconds = timeoutSeconds;
    return Start(std::move(request));
}

Pending Get(const std::string& url) {
    Request request;
    request.method = Method::Get;
    request.url = url;
    // The timeout stays at Request's own 30 seconds, a positive value the curl transport takes
    // over its default.
    return Start(std::move(request));
}

Pending GetPicture(const std::string& url) {
    // The body is kept byte for byte; nothing here reads it as text.
    return Get(url);
}

Reply GetBlocking(const std::string& url, double timeoutSeconds) {
    Request request;
    request.method = Method::Get;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    Transport* transport = CurrentTransport();
    std::string refusal = Refusal(request, transport);
    if (!refusal.empty()) {
        LogWarning("web: request not sent: " + refusal);
        return TransportError(refusal);
    }
    return Screened(transport->SendBlocking(std::move(request)));
}

std::string StatusError(long status) { return "the server answered with status " + std::to_string(status); }

Reply Screened(Reply reply) {
    // Status 0 is a transport that speaks no HTTP (a stand-in); it counts as a reply.
    if (reply.isError || reply.status == 0 || (reply.status >= 200 && reply.status <= 299)) return reply;
    LogWarning("web: " + StatusError(reply.status));
    Reply failed = TransportError(StatusError(reply.status));
    // The status is kept beside the error, which tells a server's 404 from a lost connection,
    // where it stays 0.
    failed.status = reply.status;
    return failed;
}

std::string EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field writes at least "=", so out is empty only before the first one, even when
        // names and values are empty.
        if (!out.empty()) out.push_back('&');
        AppendEncoded(out, name);
        out.push_back('=');
        AppendEncoded(out, value);
    }
    return out;
}

}  // namespace engine::web
