#include "tests/support/Processes.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vtest {

namespace {
using Steady = std::chrono::steady_clock;
bool Expired(Steady::time_point start, double seconds) {
    return std::chrono::duration<double>(Steady::now() - start).count() > seconds;
}
}  // namespace

// ---------------------------------------------------------------- the game server on loopback

std::string LoopbackGameServer::Request::Field(const std::string& name) const {
    // The first match wins when a field is repeated; an absent field reads the same as an empty
    // one.
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return {};
}

LoopbackGameServer::LoopbackGameServer(Handler handler)
    : handler_(std::move(handler)), server_(std::make_unique<httplib::Server>()) {
    auto answer = [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.path = req.path;
        for (const auto& [k, v] : req.params) r.fields.emplace_back(k, v);
        std::string body;
        {
            // Held while the handler runs too, so calls to it cannot overlap. The mutex is not
            // recursive: the handler must not call requests() or Count() itself.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(r);
            body = handler_ ? handler_(r.path, r.fields) : std::string();
        }
        res.set_content(body, "text/plain; charset=utf-8");
    };
    server_->Post(".*", answer);
    server_->Get(".*", answer);
    // Binding comes before the thread starts, so the port is known when the constructor returns.
    // On failure no thread exists, and the destructor has nothing to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "loopback server: no port";
        return;
    }
    thread_ = std::make_unique<std::thread>([this] { server_->listen_after_bind(); });
    auto start = Steady::now();
    while (!server_->is_running() && !Expired(start, 5)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackGameServer::~LoopbackGameServer() {
    // Stopping first makes listen_after_bind return; a join before it would wait forever.
    server_->stop();
    if (thread_ && thread_->joinable()) thread_->join();
}

std::vector<LoopbackGameServer::Request> LoopbackGameServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LoopbackGameServer::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& r : requests_) n += r.path == path;
    return n;
}

// ---------------------------------------------------------------- game processes

GameProcess::GameProcess(const std::string& binary, const Options& options) : profile_(options.profile) {
    std::vector<std::string> args = {binary, "--headless", "--config", options.config, "--profile", options.profile};
    if (!options.script.empty()) {
        args.push_back("--script");
        args.push_back(options.script);
    }
    if (options.timeScale != 1) {
        args.push_back("--time-scale");
        args.push_back(std::to_string(options.timeScale));
    }
    if (options.headlessSeconds > 0) {
        args.push_back("--headless-seconds");
        args.push_back(std::to_string(options.headlessSeconds));
    }
    std::error_code ec;
    std::filesystem::create_directories(options.profile, ec);
    const std::string output = options.profile + "/output.txt";
    pid_ = fork();
    if (pid_ == 0) {
        // What it prints goes to its profile (the log is in vardelo.log there too).
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    if (pid_ < 0) ADD_FAILURE() << "game process: fork failed";
}

GameProcess::~GameProcess() { Kill(); }

bool GameProcess::Wait(double seconds, int* exitCode) {
    if (pid_ <= 0) return false;
    auto start = Steady::now();
    int status = 0;
    for (;;) {
        // WNOHANG gives 0 while the child still runs, which leads to another round after 10 ms.
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            // Death by a signal is reported as the shell does it: SIGTERM, 15, gives 143.
            if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        // pid_ stays set after a timeout, so the caller can wait again or Kill.
        if (r < 0 || Expired(start, seconds)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void GameProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int code = 0;
    // A child that outlasts SIGTERM by 3 s gets SIGKILL, and the blocking waitpid then reaps it so
    // no zombie is left.
    if (!Wait(3, &code) && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

std::string GameProcess::Log() const {
    // A log that does not exist yet reads as an empty string.
    std::ifstream in(profile_ + "/vardelo.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace vtest
