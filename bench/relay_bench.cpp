// The duel relay under load: the round trip between the two seats of 1 and of 200 matches
// at once (each seat sends, the relay forwards, the other answers), beside a plain UDP
// forwarder that passes datagrams of the same size over the same hops, in the same run.
// Then the relay's peak memory while connections flood it with packets held back behind
// one that never comes, beside its peak with as many connections idle.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/net/Protocol.h"
#include "tests/support/NetFixture.h"
#include "tests/support/RawEnet.h"

namespace {

namespace wire = engine::net::wire;
constexpr int kMostMatches = 200;

// ---------------------------------------------------------------- through the relay

struct RelayMatches {
    RelayMatches()
        : relay({10000, kMostMatches + 10, {"--per-address", std::to_string(2 * kMostMatches + 10)}}) {
        for (int i = 0; i < kMostMatches; i++) {
            hosts.push_back(std::make_unique<vtest::RemotePeer>(relay.port()));
            guests.push_back(std::make_unique<vtest::RemotePeer>(relay.port()));
            if (!hosts.back()->Create("match-" + std::to_string(i)) || !guests.back()->Join(hosts.back()->networkId()))
                std::fprintf(stderr, "relay bench: match %d was not made\n", i);
        }
        // Between runs (the other benchmarks run in between) the seats still answer the
        // relay's pings, or it would drop them as silent.
        keeper = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                std::lock_guard lock(busy);
                for (auto* side : {&hosts, &guests})
                    for (auto& p : *side) p->Pump();
            }
        });
    }
    ~RelayMatches() {
        keeper.request_stop();
        keeper.join();
    }
    vtest::RelayProcess relay;
    std::vector<std::unique_ptr<vtest::RemotePeer>> hosts, guests;
    std::mutex busy;
    std::jthread keeper;
};

RelayMatches& Relay() {
    static RelayMatches m;
    return m;
}

// One round trip in each of the first n matches, all under way at once.
void RelayRoundTrips(RelayMatches& m, int n) {
    for (int i = 0; i < n; i++) {
        m.hosts[i]->deliveries.clear();
        m.guests[i]->deliveries.clear();
        m.hosts[i]->Forward(wire::Welcome{static_cast<uint32_t>(i)});
    }
    for (int done = 0; done < n;) {
        done = 0;
        for (int i = 0; i < n; i++) {
            auto& guest = *m.guests[i];
            auto& host = *m.hosts[i];
            bool answered = !guest.deliveries.empty();
            guest.Pump();
            if (!answered && !guest.deliveries.empty()) guest.Forward(wire::Hello{});
            host.Pump();
            done += !host.deliveries.empty();
        }
    }
}

void BM_Relay(benchmark::State& state) {
    auto& m = Relay();
    std::lock_guard lock(m.busy);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) RelayRoundTrips(m, n);
    state.counters["forwards/s"] = benchmark::Counter(2.0 * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Relay)->Arg(1)->Arg(kMostMatches)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---------------------------------------------------------------- the reference: plain UDP

// A child process that passes each datagram to the other seat of its match: the first 4
// bytes are the match, the 5th the seat; it learns each seat's address from what it sends.
struct UdpForwarder {
    UdpForwarder() {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(out[0]);
            int fd = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            socklen_t len = sizeof a;
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
            int p = ntohs(a.sin_port);
            if (write(out[1], &p, sizeof p) != sizeof p) _exit(1);
            std::vector<sockaddr_in> seats(2 * kMostMatches);
            std::vector<bool> known(2 * kMostMatches);
            char buf[2048];
            for (;;) {
                sockaddr_in from{};
                socklen_t fl = sizeof from;
                ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
                if (n < 5) continue;
                uint32_t match;
                std::memcpy(&match, buf, 4);
                if (match >= kMostMatches || buf[4] > 1) continue;
                size_t self = 2 * match + static_cast<size_t>(buf[4]), other = self ^ 1;
                seats[self] = from;
                known[self] = true;
                if (known[other])
                    sendto(fd, buf, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&seats[other]),
                           sizeof seats[other]);
            }
        }
        close(out[1]);
        if (read(out[0], &port, sizeof port) != sizeof port) port = 0;
        close(out[0]);
    }
    ~UdpForwarder() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
    int port = 0;
};

struct UdpMatches {
    UdpMatches() {
        // A datagram as large as the relay's forward of the same message.
        const size_t size = wire::Encode(wire::Forward{1, 0, wire::Encode(wire::Welcome{1})}).size();
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(forwarder.port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < 2 * kMostMatches; i++) {
            int fd = socket(AF_INET, SOCK_DGRAM, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
            fcntl(fd, F_SETFL, O_NONBLOCK);
            seats.push_back(fd);
            std::string d(size, 'x');
            uint32_t match = static_cast<uint32_t>(i / 2);
            std::memcpy(&d[0], &match, 4);
            d[4] = static_cast<char>(i % 2);
            datagrams.push_back(d);
        }
        // Each seat makes itself known (the guests first, so the hosts' go nowhere).
        for (int i = 1; i < 2 * kMostMatches; i += 2) Send(i);
        usleep(100000);
        for (int i = 0; i < 2 * kMostMatches; i += 2) Send(i);
        usleep(100000);
        for (int i = 0; i < 2 * kMostMatches; i++) Receive(i);
    }
    ~UdpMatches() {
        for (int fd : seats) close(fd);
    }
    void Send(int seat) { (void)send(seats[seat], datagrams[seat].data(), datagrams[seat].size(), 0); }
    bool Receive(int seat) {
        char buf[2048];
        bool got = false;
        while (recv(seats[seat], buf, sizeof buf, 0) > 0) got = true;
        return got;
    }
    UdpForwarder forwarder;
    std::vector<int> seats;
    std::vector<std::string> datagrams;
};

UdpMatches& Udp() {
    static UdpMatches m;
    return m;
}

void UdpRoundTrips(UdpMatches& m, int n) {
    std::vector<char> answered(n, 0), back(n, 0);
    for (int i = 0; i < n; i++) m.Send(2 * i);
    auto progress = std::chrono::steady_clock::now();
    for (int done = 0; done < n;) {
        for (int i = 0; i < n; i++) {
            if (!answered[i] && m.Receive(2 * i + 1)) {
                answered[i] = 1;
                m.Send(2 * i + 1);
                progress = std::chrono::steady_clock::now();
            }
            if (answered[i] && !back[i] && m.Receive(2 * i)) {
                back[i] = 1;
                done++;
                progress = std::chrono::steady_clock::now();
            }
        }
        // UDP may lose a datagram where a socket is full: sent again, as ENet would.
        if (std::chrono::steady_clock::now() - progress > std::chrono::milliseconds(20)) {
            for (int i = 0; i < n; i++)
                if (!back[i]) m.Send(answered[i] ? 2 * i + 1 : 2 * i);
            progress = std::chrono::steady_clock::now();
        }
    }
}

void BM_Udp(benchmark::State& state) {
    auto& m = Udp();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) UdpRoundTrips(m, n);
    state.counters["forwards/s"] = benchmark::Counter(2.0 * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Udp)->Arg(1)->Arg(kMostMatches)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---------------------------------------------------------------- memory under the held-back flood

struct Memory {
    double startMb = 0, idleMb = 0, floodMb = 0;
    int connections = 0;
};

// A fresh relay: its peak with as many connections idle as will then flood it, then its
// peak after the flood (three kinds of held-back packets, ten connections each).
Memory HeldBackFlood() {
    Memory m;
    vtest::RelayProcess relay({10000, 0, {"--per-address", "100"}});
    vtest::RemotePeer settle(relay.port());
    settle.List();
    m.startMb = static_cast<double>(relay.peakKb()) / 1024;
    const int each = 10;
    const auto& floods = vtest::raw::HeldBackFloods();
    m.connections = each * static_cast<int>(floods.size());
    std::vector<std::unique_ptr<vtest::raw::Connection>> idle;
    for (int i = 0; i < m.connections; i++) idle.push_back(std::make_unique<vtest::raw::Connection>(relay.port()));
    settle.List();
    m.idleMb = static_cast<double>(relay.peakKb()) / 1024;
    for (const auto& flood : floods) vtest::raw::Send(relay.port(), flood, each, settle);
    m.floodMb = static_cast<double>(relay.peakKb()) / 1024;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const auto ms = bench::Run(argc, argv);
    for (int n : {1, kMostMatches}) {
        const std::string arg = "/" + std::to_string(n) + "/real_time";
        const double relay = bench::Get(ms, "BM_Relay" + arg), udp = bench::Get(ms, "BM_Udp" + arg);
        if (relay > 0 && udp > 0)
            std::printf("\nrelay, %d match%s at once: round trip %.3f ms, %.0f forwards/s;"
                        "   reference, plain UDP forwarder of the same hops: %.3f ms, %.0f forwards/s (%.1fx)",
                        n, n == 1 ? "" : "es", relay, 2000.0 * n / relay, udp, 2000.0 * n / udp, relay / udp);
    }
    const Memory m = HeldBackFlood();
    std::printf("\nrelay peak memory under the held-back flood: %.1f MB with %d connections flooding"
                "   bound: the idle figure plus 64 KB a connection (%.1f MB);"
                " reference, the same relay with %d connections idle: %.1f MB (at start %.1f MB)\n",
                m.floodMb, m.connections, m.idleMb + m.connections * 64.0 / 1024, m.connections, m.idleMb,
                m.startMb);
    return 0;
}
