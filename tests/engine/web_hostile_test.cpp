// The transport against servers that misbehave: a kept-alive connection closed
// under a post, statuses outside 2xx, redirects of posts and to plain http.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/web/Web.h"
#include "tests/support/FakeServer.h"

namespace {

namespace web = engine::web;

// Speaks just enough HTTP/1.1 by hand: a GET is answered and the connection kept
// open; a POST is counted and its connection closed without a reply, as a server
// does when its keep-alive time runs out just as the request arrives.
class DroppingServer {
public:
    // The zeroed sin_port asks the kernel for a free port, and getsockname writes the chosen one
    // back into addr, where Url's port_ comes from. The acceptor starts last, once listen_ and
    // port_ hold their final values. If a step fails, the constructor returns with no thread
    // started.
    DroppingServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ADD_FAILURE() << "the dropping server could not listen";
            return;
        }
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    // The order matters. stop_ makes Readable return false in all the threads, at the latest after
    // its current 100 ms poll. The acceptor is joined before connections_ is walked, because until
    // then it may still append to it. The listening socket is closed last, when no thread polls it
    // any more. A failed constructor leaves acceptor_ not joinable.
    ~DroppingServer() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : connections_) t.join();
        if (listen_ >= 0) ::close(listen_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Serve raises posts_ before it closes the socket, so a client that has seen its connection
    // end reads a count that already includes its post.
    int posts() const { return posts_; }
    int connections() const { return accepted_; }

private:
    // Waits for data on `fd` for at most a tenth of a second; false once stopping.
    bool Readable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            // A timeout or a failed poll goes round again and looks at stop_, so an idle
            // kept-alive connection can wait here for many rounds. A hang-up also gives n > 0;
            // recv then returns 0 or less and Serve leaves its loop.
            int n = ::poll(&p, 1, 100);
            if (n > 0) return true;
        }
        return false;
    }
    void AcceptLoop() {
        while (Readable(listen_)) {
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            ++accepted_;
            // One thread per connection, so an idle kept-alive client does not keep the next one
            // from being accepted. Serve takes over fd and closes it on every way out.
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        std::string in;
        char buf[4096];
        while (Readable(fd)) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            // TCP may split a request anywhere, so the bytes gather in `in` until the blank line
            // that ends the headers has come.
            in.append(buf, static_cast<size_t>(n));
            size_t end = in.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            // rfind from position 0 is a plain "starts with" test. The headers alone decide; the
            // body of a post is not waited for.
            if (in.rfind("POST", 0) == 0) {
                ++posts_;
                break;  // closed with no reply
            }
            // Drops the answered request, so that the next one on this connection starts at index
            // 0, where the POST test looks. A GET here has no body, hence it ends with its blank
            // line.
            in.erase(0, end + 4);
            // The connection stays open, so the client can tell the end of the body only by
            // Content-Length: 2 for "ok".
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
            // MSG_NOSIGNAL turns a write to a departed client into an error return; a SIGPIPE
            // would end the whole test process.
            if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) break;
        }
        ::close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> posts_{0}, accepted_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
};

// Statuses and redirects, on 127.0.0.1.
class StatusServer {
public:
    // Routes are registered and the port is bound before the listening thread starts, so Url is
    // right as soon as the constructor returns. The wait at the end lets the destructor's stop()
    // find a running server.
    StatusServer() {
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // matches[0] is the whole path and matches[1] the digits: "/status/404" sets 404.
            res.status = std::stoi(req.matches[1]);
            // A body goes out with each status, so an empty text in the client's reply shows that
            // the transport dropped it.
            res.set_content("Загадки не найдены", "text/plain; charset=utf-8");
        });
        server_.Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("40", "text/plain");
        });
        server_.Post("/login.php", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on httplib's threads while the test reads the counter from its own,
            // hence the lock here and in loginPosts().
            std::lock_guard<std::mutex> lock(mutex_);
            ++loginPosts_;
            lastPassword_ = req.get_param_value("password");
            res.set_content("1|Anna", "text/plain");
        });
        server_.Post("/moved-login.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/login.php", 307);  // 307 would post the same body again
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            ADD_FAILURE() << "the status server could not bind";
            return;
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StatusServer() {
        // stop() makes listen_after_bind return, which is what lets the join finish. After a
        // failed bind there is no thread to join.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int loginPosts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return loginPosts_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    int loginPosts_ = 0;
    std::string lastPassword_;
};

// The timeout of 5 s is shorter than the 10 s SendAndWait allows, so a stuck request comes back as
// the transport's own error before the loop gives up.
web::Request MakeRequest(web::Method method, std::string url, web::Fields fields = {}) {
    web::Request r;
    r.method = method;
    r.url = std::move(url);
    r.fields = std::move(fields);
    r.timeoutSeconds = 5;
    return r;
}

// Sends and polls until the answer came (10 s at most on the wall clock).
std::optional<web::Reply> SendAndWait(web::Transport& transport, web::Request request) {
    // Stays empty if nothing came in time, which differs from a Reply with isError set. Callers
    // therefore assert on the optional before they look inside.
    std::optional<web::Reply> reply;
    int calls = 0;
    transport.Send(std::move(request), [&](web::Reply r) {
        ++calls;
        reply = std::move(r);
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!reply && std::chrono::steady_clock::now() < deadline) {
        // The transport is driven from this thread; the short sleep gives the server's threads
        // time without spinning.
        transport.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // At most one, not exactly one: a missing answer shows as an empty optional and is left to the
    // caller to report.
    EXPECT_LE(calls, 1) << "answered twice";
    return reply;
}

TEST(HostileServerTest, APostIsSentOnceWhenTheKeptConnectionClosesUnderIt) {
    DroppingServer server;
    auto transport = web::NewCurlTransport();
    // A GET leaves a kept-alive connection in curl's cache...
    auto warm = SendAndWait(*transport, MakeRequest(web::Method::Get, server.Url("/warm")));
    ASSERT_TRUE(warm && !warm->isError) << (warm ? warm->error : "no reply");
    // ...which a post must not ride: the server closes it without a word, and a
    // request sent again from there would buy the booster twice.
    for (int press = 1; press <= 3; ++press) {
        auto buy = SendAndWait(*transport, MakeRequest(web::Method::Post, server.Url("/buy.php"), {{"perk", "x2"}}));
        ASSERT_TRUE(buy) << "the post hung";
        EXPECT_TRUE(buy->isError);
        EXPECT_TRUE(buy->text.empty());
        // The server counts what reached it, so this must be 1, 2, 3 over the three presses. A
        // single silent resend would already make it 2 after the first.
        EXPECT_EQ(server.posts(), press);
        // A GET after it still works (it may reuse a connection and be sent again: it changes nothing).
        auto after = SendAndWait(*transport, MakeRequest(web::Method::Get, server.Url("/warm")));
        ASSERT_TRUE(after && !after->isError) << (after ? after->error : "no reply");
    }
}

TEST(HostileServerTest, EveryStatusOutside2xxIsATransportError) {
    StatusServer server;
    auto transport = web::NewCurlTransport();
    for (int status : {200, 201}) {
        auto r = SendAndWait(*transport, MakeRequest(web::Method::Get, server.Url("/status/" + std::to_string(status))));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->isError) << status << ": " << r->error;
        EXPECT_EQ(r->status, status);
    }
    for (int status : {400, 403, 404, 500, 502, 503}) {
        SCOPED_TRACE(status);
        const std::string path = "/status/" + std::to_string(status);
        // Both methods go through the same checks. The server's bodies differ, a sentence for GET
        // and "40" for POST, and neither may show up in text: a bare number could pass for a valid
        // game answer.
        for (web::Method method : {web::Method::Get, web::Method::Post}) {
            auto r = SendAndWait(*transport, MakeRequest(method, server.Url(path), {{"a", "1"}}));
            ASSERT_TRUE(r);
            EXPECT_TRUE(r->isError);
            EXPECT_EQ(r->status, status);
            EXPECT_TRUE(r->text.empty()) << r->text;
            // The message has to name the status, for example "503", so that a log line with the
            // error alone is enough to tell the cases apart.
            EXPECT_NE(r->error.find(std::to_string(status)), std::string::npos) << r->error;
        }
        // The blocking call needs no Poll and must judge the status in the same way.
        web::Reply blocking = transport->SendBlocking(MakeRequest(web::Method::Get, server.Url(path)));
        EXPECT_TRUE(blocking.isError);
    }
}

TEST(HostileServerTest, AFormPostFollowsNoRedirect) {
    StatusServer server;
    auto transport = web::NewCurlTransport();
    // The redirect points back at this same server, so a client that followed it would land in the
    // /login.php handler and raise loginPosts to 1.
    auto r = SendAndWait(*transport, MakeRequest(web::Method::Post, server.Url("/moved-login.php"),
                                                 {{"login", "anna"}, {"password", "secret"}}));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isError);
    // The redirect itself is the final answer, and 307 lies outside 2xx, hence an error with its
    // status kept.
    EXPECT_EQ(r->status, 307);
    EXPECT_EQ(server.loginPosts(), 0) << "the password went where the redirect said";
    // A GET follows within plain http.
    auto get = SendAndWait(*transport, MakeRequest(web::Method::Get, server.Url("/moved")));
    ASSERT_TRUE(get && !get->isError) << (get ? get->error : "no reply");
    // "hi" is sent by /hello alone, so this text proves that the redirect from /moved was
    // followed.
    EXPECT_EQ(get->text, "hi");
}

TEST(HostileServerTest, RedirectsLeadOnlyToHttpsOrFromHttpToHttp) {
    struct Case {
        web::Method method;
        const char* url;
        const char* protocols;
    };
    // No request is sent; the rule is checked as a string. A post gets an empty list whatever its
    // scheme. A GET over https may not drop to http, while one over http may move up. The
    // upper-case row shows that the scheme is compared without regard to case.
    const Case cases[] = {
        {web::Method::Post, "https://game.test/login.php", ""},
        {web::Method::Post, "http://game.test/login.php", ""},
        {web::Method::Get, "https://game.test/top.php", "https"},
        {web::Method::Get, "HTTPS://game.test/top.php", "https"},
        {web::Method::Get, "http://game.test/top.php", "http,https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(web::RedirectProtocols(MakeRequest(c.method, c.url)), c.protocols);
    }
}

// Any transport's status outside 2xx reaches the game as a transport error.
TEST(HostileServerTest, ScreenedRepliesOfEveryTransport) {
    // Declared before the engine and so destroyed after it.
    engine::LogCapture log;
    engine::Engine eng;
    auto fake = std::make_unique<vtest::FakeServer>();
    // The body looks like a valid table row, so the empty text expected below can come only from
    // the status being checked.
    fake->On("/top.php", vtest::FakeReply::Text("1|Anna|0|0|10|0|0").WithStatus(404));
    fake->On("/ok.php", vtest::FakeReply::Text("5"));
    // Ownership moves to the engine on the next line; this plain pointer remains for reading the
    // counts.
    auto* server = fake.get();
    eng.SetTransport(std::move(fake));
    web::Reply missing = web::GetBlocking("http://game.test/top.php", 5);
    EXPECT_TRUE(missing.isError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.text.empty());
    auto pending = web::Post("http://game.test/top.php", {});
    // One frame is enough for the fake to answer a request without a delay. reply() is read only
    // after isDone() has been asserted.
    eng.RunFrame(eng.frameStep());
    ASSERT_TRUE(pending.isDone());
    EXPECT_TRUE(pending.reply().isError);
    EXPECT_EQ(web::GetBlocking("http://game.test/ok.php", 5).text, "5");
    // One blocking GET and one post, both recorded although both ended as errors.
    EXPECT_EQ(server->Count("/top.php"), 2);
}

}  // namespace
