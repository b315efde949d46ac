#pragma once
// Runs the registered benchmarks as Google Benchmark does and keeps each one's time
// per iteration, so a program can print its figures beside their references. Each
// benchmark runs several times (--benchmark_repetitions, 9 unless given), the repetitions
// of all benchmarks interleaved in a random order (so a change in the machine's load falls
// on both sides of a ratio alike), and the figure is the fastest repetition: on a shared
// machine the others mostly measure its load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Collecting : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const std::string name = r.run_name.str();
                const double t = r.GetAdjustedRealTime() * ToMs(r.time_unit);
                auto it = ms.find(name);
                if (it == ms.end() || t < it->second) ms[name] = t;
            }
    }
    // Milliseconds per iteration, by benchmark name ("BM_X/100").
    std::map<std::string, double> ms;

private:
    static double ToMs(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1;
            default: return 1e3;
        }
    }
};

// Runs every benchmark; the figures by name (0 for one that did not run).
inline std::map<std::string, double> Run(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false, interleaving = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_repetitions", 0) == 0) repetitions = true;
        if (arg.rfind("--benchmark_enable_random_interleaving", 0) == 0) interleaving = true;
    }
    static char defaultRepetitions[] = "--benchmark_repetitions=9";
    static char reportAggregates[] = "--benchmark_report_aggregates_only=false";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitions) {
        args.push_back(defaultRepetitions);
        args.push_back(reportAggregates);
    }
    if (!interleaving) args.push_back(interleave);
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.ms;
}

inline double Get(const std::map<std::string, double>& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? 0 : it->second;
}

}  // namespace bench
