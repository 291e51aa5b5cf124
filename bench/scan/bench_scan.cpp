// Hashing-pass benchmark.
//   bench_scan make DIR   builds the tree: 100,000 files of 0 to 64 KiB and a few of several
//                         MiB, in nested folders
//   bench_scan hash DIR   runs HashSelection over DIR once to warm the cache, then once timed;
//                         prints "qorb=<seconds> peak_mib=<n> files=<n>"
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchTree.h"
#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"
#include "scan/Scanner.h"

namespace {

// Stands in for the main window: takes every text, as a window would, and keeps the last.
class KeepingSink : public TScanProgressSink {
public:
    void SetStatusText(const std::string& text) override { status_ = text; }
    void SetFirstPaneLine(const std::string& text) override { pane_ = text; }

private:
    std::string status_;
    std::string pane_;
};

int HashTree(const std::string& root) {
    ScanContext.Patterns = std::make_unique<platform::TStringList>();
    ScanContext.Directories = std::make_unique<platform::TStringList>();
    ScanContext.FileLines = std::make_unique<platform::TStringList>();
    ScanContext.Scratch = std::make_unique<platform::TStringList>();
    ScanContext.Patterns->Add("*.*");
    ScanContext.Directories->Add(root);
    KeepingSink sink;
    SetScanProgressSink(&sink);
    HashSelection(&ScanContext); // warms the page cache
    const auto start = std::chrono::steady_clock::now();
    HashSelection(&ScanContext);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    SetScanProgressSink(nullptr);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("qorb=%.3f peak_mib=%ld files=%d\n", seconds.count(), usage.ru_maxrss / 1024,
                ScanContext.FileCount);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_scan make|hash DIR\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "make") {
        return BenchTree(argv[2]).Make();
    }
    if (command == "hash") {
        return HashTree(argv[2]);
    }
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
