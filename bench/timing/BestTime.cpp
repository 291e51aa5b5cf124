#include "BestTime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Keeps the shortest time of the repetitions and prints nothing: the programs print their
// own lines, which the scripts read.
class BestRun : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred) {
                Failed = true;
                continue;
            }
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (Best < 0 || seconds < Best)
                Best = seconds;
        }
    }

    double Best = -1;
    bool Failed = false;
};

} // namespace

double BestSeconds(const std::string& name, int runs, const std::function<bool()>& work) {
    const auto measure = [&work](benchmark::State& state) {
        for (auto _ : state) {
            if (!work()) {
                state.SkipWithError("the work failed");
                break;
            }
        }
    };
    benchmark::RegisterBenchmark(name.c_str(), measure)
        ->Iterations(1)
        ->Repetitions(runs)
        ->UseRealTime();
    BestRun best;
    benchmark::RunSpecifiedBenchmarks(&best);
    benchmark::ClearRegisteredBenchmarks();
    return best.Failed ? -1 : best.Best;
}
