// Web requests: form encoding, the real libcurl transport against a loopback
// HTTP server, and the fake game server the game tests script.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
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
using vtest::FakeReply;
using vtest::FakeServer;

// ---------------------------------------------------------------- form encoding

TEST(EncodeForm, EncodesUtf8BytesAndReservedCharacters) {
    struct Case {
        web::Fields fields;
        std::string encoded;
    };
    // Pairs keep their order, and repeated names stay apart. A space becomes "+", so a real plus
    // has to become %2B. Of the punctuation in the fifth row, "*", "-", "." and "_" stay as they
    // are, while "~" is escaped. Other text is escaped byte by byte in UTF-8: "Ё" is D0 81 and
    // gives %D0%81. The last row's \xff must give %FF, which needs the byte to be read as
    // unsigned.
    const Case cases[] = {
        {{}, ""},
        {{{"a", "1"}, {"b", "x y"}}, "a=1&b=x+y"},
        {{{"id", ""}, {"", "v"}}, "id=&=v"},
        {{{"k", "a&b=c+d%e?f/g#h"}}, "k=a%26b%3Dc%2Bd%25e%3Ff%2Fg%23h"},
        {{{"k", "*-._~!'()"}}, "k=*-._%7E%21%27%28%29"},
        {{{"имя", "Ёж й"}}, "%D0%B8%D0%BC%D1%8F=%D0%81%D0%B6+%D0%B9"},
        {{{"z", "1"}, {"a", "2"}, {"z", "3"}}, "z=1&a=2&z=3"},
        {{{"k", std::string("\n\t\x7f\xff", 4)}}, "k=%0A%09%7F%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(web::EncodeForm(c.fields), c.encoded);
}

// ---------------------------------------------------------------- the real transport

// Answers on 127.0.0.1 from a thread of its own, for this test only.
class LoopbackServer {
public:
    // The handlers are in place and the port is known before the thread starts. Those that touch
    // members take mutex_, since they run on httplib's threads while the test reads the same
    // members through the accessors.
    LoopbackServer() {
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            formBody_ = req.body;
            formType_ = req.get_header_value("Content-Type");
            // Pairs are appended and not cleared first, so a second post to the same server would
            // add to the first one's. Each test here has its own server and posts to /form once.
            for (const auto& [k, v] : req.params) formParams_.emplace_back(k, v);
            res.set_content("Ответ: ёжик|42", "text/plain; charset=utf-8");
        });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Привет", "text/plain; charset=utf-8");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("сбой", "text/plain; charset=utf-8");
        });
        server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PictureBytes(), "image/png");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // wait_for gives up the mutex while it sleeps, so the other handlers and the accessors
            // are not held up by a slow request. The 20 s are far longer than the 1 s timeouts the
            // tests use here, and they bound the wait if nobody sets release_.
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            ADD_FAILURE() << "the loopback server could not bind";
            return;
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that has started listening.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A handler still waiting in /slow is released first; otherwise shutting down could take until
    // its 20 s are over. The flag is set under the mutex so that the wake-up cannot fall between
    // the handler's check of release_ and its going to sleep.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    // Each byte value from 0 to 255, twice over. Zero bytes would cut the body short if it were
    // handled as a C string, and bytes that are not valid UTF-8 would suffer if it were converted
    // as text.
    static std::string PictureBytes() {
        std::string bytes;
        for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i % 256));
        return bytes;
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    // The three accessors return copies made under the lock, so the caller holds nothing that a
    // handler could still change.
    std::string formBody() {
        std::lock_guard<std::mutex> lock(mutex_);
        return formBody_;
    }
    std::string formType() {
        std::lock_guard<std::mutex> lock(mutex_);
        return formType_;
    }
    web::Fields formParams() {
        std::lock_guard<std::mutex> lock(mutex_);
        return formParams_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    // Signals a change of release_, which is guarded by mutex_.
    std::condition_variable released_;
    bool release_ = false;
    std::string formBody_;
    std::string formType_;
    web::Fields formParams_;
};

// A port on which a socket is bound but nothing listens: connecting is refused.
class RefusingPort {
public:
    // The kernel picks the port, and getsockname reads it back. The socket stays open for the
    // object's life, so the port remains taken and no other program can start to listen on it
    // during the test. If a step fails, port_ stays -1, which the test asserts against.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

// Real sockets answer on the wall clock: poll until every reply came, but never
// for longer than `limitSeconds`.
bool PollUntilAnswered(web::Transport& transport, const std::vector<std::optional<web::Reply>>& replies,
                       double limitSeconds = 10) {
    // steady_clock does not jump when the system time is set, so the limit holds. duration<double>
    // allows fractions of a second.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // True for an empty list as well, in which case the function returns without a single Poll.
    auto all = [&] {
        for (const auto& r : replies)
            if (!r) return false;
        return true;
    };
    // The replies are checked before the deadline, so an answer that came in the last Poll still
    // counts as success.
    while (!all()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        transport.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

web::Request MakeRequest(web::Method method, std::string url, web::Fields fields = {}, double timeout = 5) {
    web::Request r;
    r.method = method;
    r.url = std::move(url);
    r.fields = std::move(fields);
    r.timeoutSeconds = timeout;
    return r;
}

class CurlTransportTest : public ::testing::Test {
protected:
    // Sends each request, then polls until all are answered.
    std::vector<std::optional<web::Reply>> SendAll(const std::vector<web::Request>& requests) {
        // Given its full size before the first Send: the callbacks keep a reference to the vector
        // and write by index, so it must not change size while requests are open.
        std::vector<std::optional<web::Reply>> replies(requests.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            int calls = 0;
            // `i` and `calls` are captured by value, so each request has its own slot and its own
            // count; `mutable` lets that count grow between calls. Answers may come in any order
            // and still land at the index of their request.
            transport->Send(requests[i], [&replies, i, calls](web::Reply r) mutable {
                EXPECT_EQ(++calls, 1) << "answered twice";
                replies[i] = std::move(r);
            });
        }
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns one. Slots that got no answer are handed back empty.
        EXPECT_TRUE(PollUntilAnswered(*transport, replies)) << "a request hung";
        return replies;
    }
    // A missing answer becomes an error reply with the text "no answer", so callers can check the
    // fields straight away without testing an optional.
    web::Reply SendOne(web::Request request) {
        auto replies = SendAll({std::move(request)});
        return replies[0].value_or(web::Reply{true, "no answer", 0, {}});
    }

    // Declared before the transport, so it is destroyed after it: the server is still running when
    // the transport lets go of its connections.
    LoopbackServer server;
    std::unique_ptr<web::Transport> transport = web::NewCurlTransport();
};

TEST_F(CurlTransportTest, PostsOrderedUtf8FieldsAndReadsUtf8Reply) {
    // The values hold "&", "=", "+" and "%", which would split or alter the pairs if they went out
    // unescaped, next to an empty value and letters of two bytes.
    web::Fields fields = {{"zeta", "Анна Мария"}, {"alpha", "a&b=c+d"}, {"empty", ""}, {"middle", "ёжик 100%"}};
    web::Reply reply = SendOne(MakeRequest(web::Method::Post, server.Url("/form"), fields));

    ASSERT_FALSE(reply.isError) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.text, "Ответ: ёжик|42");
    EXPECT_EQ(server.formType(), "application/x-www-form-urlencoded");
    // The body carries the fields in the order they were given...
    std::vector<std::string> names;
    std::string body = server.formBody();
    // Splits the body at "&". For "a=1&b=2" the first round takes 0 to 3 and sets start to 4. The
    // second finds no "&", takes the rest up to 7 and sets start to 8, past the end, which stops
    // the loop. The names are plain ASCII and can be compared without decoding.
    for (size_t start = 0; start <= body.size();) {
        size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        std::string pair = body.substr(start, amp - start);
        names.push_back(pair.substr(0, pair.find('=')));
        start = amp + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "empty", "middle"}));
    // ...and the server's own decoding gets every value back intact.
    web::Fields decoded = server.formParams();
    // httplib keeps the parameters in a multimap sorted by name, so the order of sending is lost
    // there. Both sides are sorted for the comparison; the order itself was checked on the raw
    // body.
    std::sort(decoded.begin(), decoded.end());
    web::Fields expected = fields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(decoded, expected);
}

TEST_F(CurlTransportTest, GetsBodiesAsTheyCame) {
    // All four are open at the same time, so this also shows that the replies are not mixed up
    // between requests.
    auto replies = SendAll({
        MakeRequest(web::Method::Get, server.Url("/hello")),
        MakeRequest(web::Method::Get, server.Url("/picture")),
        MakeRequest(web::Method::Get, server.Url("/moved")),
        MakeRequest(web::Method::Get, server.Url("/broken")),
    });
    // The first three only; the fourth, /broken, is expected to fail and is checked on its own
    // below.
    for (size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(replies[i] && !replies[i]->isError) << (replies[i] ? replies[i]->error : "no reply");
    EXPECT_EQ(replies[0]->text, "Привет");
    EXPECT_EQ(replies[1]->text, LoopbackServer::PictureBytes());  // binary, zero bytes included
    EXPECT_EQ(replies[2]->text, "Привет");                        // redirect followed
    // A server error is a transport error: its status is kept, its body is not the game's.
    ASSERT_TRUE(replies[3]);
    EXPECT_TRUE(replies[3]->isError);
    EXPECT_EQ(replies[3]->status, 500);
    EXPECT_TRUE(replies[3]->text.empty());
    // An answered request must leave the transport's count, failed ones included.
    EXPECT_EQ(transport->InFlight(), 0);
}

TEST_F(CurlTransportTest, FailuresArriveAsTransportErrors) {
    // Has to live until SendAll returns, as it keeps the port taken and the connection refused.
    RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0);
    std::string refused = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/login.php";
    // Six kinds of failure in one batch. The slowest is /slow with its timeout of 1 s, so all of
    // them fit well within the 10 s of polling.
    auto replies = SendAll({
        MakeRequest(web::Method::Post, refused, {{"a", "1"}}),
        MakeRequest(web::Method::Get, server.Url("/slow"), {}, 1),  // the server outwaits the timeout
        MakeRequest(web::Method::Get, "file:///etc/hostname"),      // only http and https are spoken
        MakeRequest(web::Method::Get, server.Url("/to-file")),      // nor reached through a redirect
        MakeRequest(web::Method::Get, "not an address"),
        MakeRequest(web::Method::Get, ""),
    });
    for (size_t i = 0; i < replies.size(); ++i) {
        ASSERT_TRUE(replies[i]) << i;
        // Each failure must set the flag, give a reason and carry no text, so that the game cannot
        // take a failure for an answer.
        EXPECT_TRUE(replies[i]->isError) << i << ": " << replies[i]->text;
        EXPECT_FALSE(replies[i]->error.empty()) << i;
        EXPECT_TRUE(replies[i]->text.empty()) << i;
    }
    // "onnect" matches both "Connect" and "connect", so the check does not depend on how the
    // message begins.
    EXPECT_NE(replies[0]->error.find("onnect"), std::string::npos) << replies[0]->error;
    EXPECT_NE(replies[1]->error.find("timed out"), std::string::npos) << replies[1]->error;
    EXPECT_EQ(replies[5]->error, "empty address");
    EXPECT_EQ(transport->InFlight(), 0);
}

TEST_F(CurlTransportTest, SendBlockingWaitsAtMostItsTimeout) {
    web::Reply ok = transport->SendBlocking(MakeRequest(web::Method::Get, server.Url("/hello"), {}, 5));
    EXPECT_FALSE(ok.isError) << ok.error;
    EXPECT_EQ(ok.text, "Привет");

    // The handler holds the request for up to 20 s, so the call can return after 1 s only by its
    // own timeout.
    web::Reply late = transport->SendBlocking(MakeRequest(web::Method::Get, server.Url("/slow"), {}, 1));
    EXPECT_TRUE(late.isError);
    EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;
}

TEST_F(CurlTransportTest, DestroyingTheTransportDropsUnfinishedRequests) {
    bool called = false;
    // With 30 s allowed here and the handler waiting, the request is still open when the transport
    // is destroyed.
    transport->Send(MakeRequest(web::Method::Get, server.Url("/slow"), {}, 30), [&](web::Reply) { called = true; });
    transport->Poll();
    EXPECT_EQ(transport->InFlight(), 1);
    // The callback writes to a local of this test. The transport must drop it without calling it,
    // neither with an answer nor with an error.
    transport.reset();
    EXPECT_FALSE(called);
}

// ---------------------------------------------------------------- the awaitable requests

// Asks once and keeps what came back, and in which frame.
class Asker : public engine::Component {
public:
    std::optional<web::Reply> reply;
    // -1 means not resumed yet; frames and times of the engine do not take that value in these
    // tests.
    int64_t resumedFrame = -1;
    double resumedAt = -1;

    // The parameters are taken by value because a coroutine keeps its parameters in its own frame.
    // A reference to the caller's temporary string would dangle once the routine is suspended.
    engine::Routine Post(std::string url, web::Fields fields) {
        auto r = co_await web::Post(url, std::move(fields));
        Keep(std::move(r));
    }
    engine::Routine Get(std::string url) {
        auto r = co_await web::Get(url);
        Keep(std::move(r));
    }

private:
    // Runs right after the co_await returns, so the frame and time noted are those of the
    // resumption and not of the reply's arrival.
    void Keep(web::Reply r) {
        reply = std::move(r);
        resumedFrame = engine::Time::frameCount();
        resumedAt = engine::Time::time();
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        // The fake belongs to the engine after SetTransport; `server` is a plain pointer for
        // scripting and reading it. It must not be used once a test has put another transport in
        // its place.
        auto s = std::make_unique<FakeServer>();
        server = s.get();
        eng.SetTransport(std::move(s));
        asker = eng.CreateObject("Asker")->AddComponent<Asker>();
    }
    void Frame() { eng.RunFrame(eng.frameStep()); }

    engine::LogCapture log;
    engine::Engine eng;
    FakeServer* server = nullptr;
    Asker* asker = nullptr;
};

TEST_F(WebRequestTest, RoutineResumesInTheFrameAfterTheReply) {
    server->Reply("/login.php", "1|Анна");
    // StartRoutine runs the routine up to its first co_await at once, so the request is counted
    // below before any frame has run.
    asker->StartRoutine(asker->Post("http://game.test/login.php", {{"name", "Анна"}, {"pass", "секрет"}}));

    // Sent at once, answered in the frame's poll, read in the frame after.
    ASSERT_EQ(server->Count("/login.php"), 1);
    EXPECT_EQ(server->InFlight(), 1);
    Frame();
    EXPECT_EQ(server->InFlight(), 0);
    EXPECT_FALSE(asker->reply);
    // If the reply is taken in frame N, the routine goes on in N + 1. The first Frame() therefore
    // empties InFlight but leaves asker->reply unset.
    int64_t answeredFrame = engine::Time::frameCount();
    Frame();
    ASSERT_TRUE(asker->reply);
    EXPECT_EQ(asker->resumedFrame, answeredFrame + 1);
    EXPECT_FALSE(asker->reply->isError);
    EXPECT_EQ(asker->reply->text, "1|Анна");

    web::Request sent = server->Last("/login.php");
    EXPECT_EQ(sent.method, web::Method::Post);
    EXPECT_EQ(sent.fields, (web::Fields{{"name", "Анна"}, {"pass", "секрет"}}));
}

TEST_F(WebRequestTest, DelayedReplyComesAfterItsVirtualSeconds) {
    server->On("/top.php", FakeReply::Text("top").After(2.5));
    asker->StartRoutine(asker->Get("http://game.test/top.php"));
    // Just short of the 2.5 s delay, so the request must still be open. The delay runs on the
    // engine's virtual time, and the test does not wait for real seconds.
    eng.Advance(2.4);
    EXPECT_FALSE(asker->reply);
    EXPECT_EQ(server->InFlight(), 1);
    ASSERT_TRUE(eng.AdvanceUntil([&] { return asker->reply.has_value(); }, 5));
    EXPECT_EQ(asker->reply->text, "top");
    EXPECT_GE(asker->resumedAt, 2.5);
    // The reply is taken at the first poll at or after 2.5 s, up to one frame late, and the
    // routine resumes one frame later: two steps at most. The 1e-9 absorbs rounding in the summed
    // frame times.
    EXPECT_LE(asker->resumedAt, 2.5 + 2 * eng.frameStep() + 1e-9);
}

TEST_F(WebRequestTest, RepliesDueInOnePollComeInTheOrderTheyFellDue) {
    server->On("/slow", FakeReply::Text("slow").After(1.0));
    server->On("/quick", FakeReply::Text("quick").After(0.5));
    server->Reply("/now", "now");
    std::vector<std::string> order;
    auto keep = [&](web::Reply r) { order.push_back(r.text); };
    server->Send(MakeRequest(web::Method::Get, "http://game.test/slow"), keep);
    server->Send(MakeRequest(web::Method::Get, "http://game.test/quick"), keep);
    server->Send(MakeRequest(web::Method::Get, "http://game.test/now"), keep);
    EXPECT_TRUE(order.empty());  // never inside Send
    // One frame of 2 s makes all three due in the same poll: at 0, 0.5 and 1.0 s. They were sent
    // in the opposite order, so the result shows that the due time decides and not the order of
    // sending.
    eng.RunFrame(2.0);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "quick", "slow"}));
}

TEST_F(WebRequestTest, RequestsThatCannotBeSentFailAtOnce) {
    asker->StartRoutine(asker->Post("", {{"a", "1"}}));
    // The empty address is refused before it reaches the transport, with one warning. The routine
    // still gets its error through the normal path, after a frame, and does not hang.
    EXPECT_TRUE(server->requests().empty());
    EXPECT_TRUE(log.Contains("empty address"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    Frame();
    ASSERT_TRUE(asker->reply);
    EXPECT_TRUE(asker->reply->isError);
    EXPECT_EQ(asker->reply->error, "empty address");

    web::Reply blocking = web::GetBlocking("", 1);
    EXPECT_TRUE(blocking.isError);
    EXPECT_EQ(blocking.error, "empty address");

    eng.SetTransport(nullptr);
    // A fresh Asker, because the first one already holds a reply and could not show whether a new
    // one came.
    auto* other = eng.CreateObject("Other")->AddComponent<Asker>();
    other->StartRoutine(other->Get("http://game.test/top.php"));
    Frame();
    ASSERT_TRUE(other->reply);
    EXPECT_EQ(other->reply->error, "no transport");
    EXPECT_EQ(web::GetBlocking("http://game.test/check", 1).error, "no transport");
}

TEST_F(WebRequestTest, FakeServerErrorsAndSilence) {
    server->Fail("/down.php");
    server->Never("/void.php");
    // One Asker for each request, since an Asker keeps a single reply and a later one would
    // overwrite it.
    auto* down = eng.CreateObject("Down")->AddComponent<Asker>();
    auto* unknown = eng.CreateObject("Unknown")->AddComponent<Asker>();
    down->StartRoutine(down->Get("http://game.test/down.php"));
    unknown->StartRoutine(unknown->Get("http://game.test/nowhere.php"));
    asker->StartRoutine(asker->Get("http://game.test/void.php"));
    // A whole virtual minute: the failures have long arrived, while the request to /void.php is
    // still counted as open and its routine still waits.
    eng.Advance(60);

    ASSERT_TRUE(down->reply);
    EXPECT_TRUE(down->reply->isError);
    EXPECT_EQ(down->reply->error, "could not connect to server");
    ASSERT_TRUE(unknown->reply);
    EXPECT_TRUE(unknown->reply->isError);
    EXPECT_EQ(unknown->reply->error, "no handler for http://game.test/nowhere.php");
    EXPECT_EQ(server->Count("/nowhere.php"), 1);  // recorded all the same
    EXPECT_FALSE(asker->reply);
    EXPECT_EQ(server->InFlight(), 1);
}

TEST(FakeServerTest, PicksTheMostSpecificHandler) {
    FakeServer server;
    server.Reply("/a.php", "suffix");
    server.Reply("/x/a.php", "longer suffix");
    server.Reply("http://game.test/x/a.php", "exact");
    server.Reply("/check", "check");
    server.On("/slow", FakeReply::Text("slow").After(30));
    server.Never("/void");
    struct Case {
        std::string url;
        bool isError;
        std::string answer;  // text, or the error
    };
    // The query is left out of the match, so "/check?text=..." finds "/check". A handler must
    // match the end of the address, not a part within it, hence "/a.php.bak" finds none. A handler
    // set to Never gives a blocking call a timeout error.
    const Case cases[] = {
        {"http://game.test/x/a.php", false, "exact"},
        {"http://other.test/x/a.php", false, "longer suffix"},
        {"http://game.test/a.php", false, "suffix"},
        {"http://game.test/check?text=%D0%B0", false, "check"},
        {"http://game.test/a.php.bak", true, "no handler for http://game.test/a.php.bak"},
        {"http://game.test/slow", false, "slow"},  // a blocking call ignores the delay
        {"http://game.test/void", true, "timed out"},
    };
    for (const auto& c : cases) {
        web::Reply r = server.SendBlocking(MakeRequest(web::Method::Get, c.url));
        EXPECT_EQ(r.isError, c.isError) << c.url;
        EXPECT_EQ(r.isError ? r.error : r.text, c.answer) << c.url;
    }
    // Requests with no handler and those that time out are recorded too.
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST(FakeServerTest, RecordsRequestsWithTheirFields) {
    FakeServer server;
    // The handler computes its reply from the request at hand. Field gives an optional, and "?"
    // would show up in the text if "coins" were absent.
    server.On("/save.php", [](const web::Request& r) {
        return FakeReply::Text("saved " + FakeServer::Field(r, "coins").value_or("?"));
    });
    web::Reply first = server.SendBlocking(MakeRequest(web::Method::Post, "http://game.test/save.php",
                                                       {{"id", "7"}, {"coins", "10"}}));
    server.SendBlocking(MakeRequest(web::Method::Post, "http://game.test/save.php",
                                    {{"id", "7"}, {"coins", "25"}, {"coins", "99"}}));
    server.SendBlocking(MakeRequest(web::Method::Get, "http://game.test/other.php"));

    EXPECT_EQ(first.text, "saved 10");
    EXPECT_EQ(server.Count("/save.php"), 2);
    EXPECT_EQ(server.Count("/missing.php"), 0);
    // Last gives the second save, whose "coins" appears twice, 25 and then 99. The request to
    // /other.php came later but does not match the path.
    web::Request last = server.Last("/save.php");
    EXPECT_EQ(FakeServer::Field(last, "coins"), "25");  // the first of that name
    EXPECT_EQ(FakeServer::Field(last, "name"), std::nullopt);
    // requests() keeps the order of arrival across all addresses.
    EXPECT_EQ(server.requests().back().url, "http://game.test/other.php");
}

// ---------------------------------------------------------------- the real transport under the engine

TEST(WebOverCurlTest, RoutineGetsRealReplyAndBlockingCallKeepsItsTimeout) {
    // Declared before the engine, so the engine and the transport it holds are destroyed while the
    // server still runs.
    LoopbackServer server;
    engine::Engine eng;
    eng.SetTransport(web::NewCurlTransport(5));
    auto* asker = eng.CreateObject("Asker")->AddComponent<Asker>();
    asker->StartRoutine(asker->Post(server.Url("/form"), {{"слово", "ёлка"}}));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The frames advance virtual time, but a real socket answers in real time, so the loop sleeps
    // between frames and is limited by the wall clock.
    while (!asker->reply && std::chrono::steady_clock::now() < deadline) {
        eng.RunFrame(eng.frameStep());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(asker->reply) << "no reply within 10 s";
    EXPECT_FALSE(asker->reply->isError) << asker->reply->error;
    EXPECT_EQ(asker->reply->text, "Ответ: ёжик|42");
    // The field's name is Cyrillic too, so both halves of the pair have to survive the encoding
    // and the server's decoding.
    EXPECT_EQ(server.formParams(), (web::Fields{{"слово", "ёлка"}}));

    // No frame runs during a blocking call; it drives its own request to the end on the transport
    // the engine holds.
    web::Reply ok = web::GetBlocking(server.Url("/hello"), 5);
    EXPECT_EQ(ok.text, "Привет");
    // /slow waits up to 20 s, so an error here means that the 1 s given to this call was the limit
    // that applied.
    web::Reply late = web::GetBlocking(server.Url("/slow"), 1);
    EXPECT_TRUE(late.isError);
}

}  // namespace
