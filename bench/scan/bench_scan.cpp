// Hashing-pass benchmark.
//   bench_scan make DIR   builds the tree: 100,000 files of 0 to 64 KiB and a few of several
//                         MiB, in nested folders
//   bench_scan hash DIR   runs HashSelection over DIR once to warm the cache, then once timed;
//                         prints "qorb=<seconds> peak_mib=<n> files=<n>"
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"
#include "scan/Scanner.h"

namespace {

constexpr int kFiles = 100000;
constexpr int kLargeFiles = 8;
constexpr std::size_t kSmallMax = 64 * 1024;

// Stands in for the main window: takes every text, as a window would, and keeps the last.
class KeepingSink : public ScanProgressSink {
public:
    void SetStatusText(const std::string& text) override { status_ = text; }
    void SetFirstPaneLine(const std::string& text) override { pane_ = text; }

private:
    std::string status_;
    std::string pane_;
};

int MakeTree(const std::filesystem::path& root) {
    std::mt19937_64 random(20240611);
    std::vector<char> pool(16 << 20);
    for (char& byte : pool) {
        byte = static_cast<char>(random());
    }
    // 20 x 10 x 5 nested folders; files go to every level, most to the deepest.
    std::vector<std::filesystem::path> folders;
    for (int a = 0; a < 20; ++a) {
        const auto top = root / ("dir" + std::to_string(a));
        folders.push_back(top);
        for (int b = 0; b < 10; ++b) {
            const auto middle = top / ("sub" + std::to_string(b));
            folders.push_back(middle);
            for (int c = 0; c < 5; ++c) {
                folders.push_back(middle / ("leaf" + std::to_string(c)));
            }
        }
    }
    for (const auto& folder : folders) {
        std::filesystem::create_directories(folder);
    }
    std::uniform_int_distribution<std::size_t> smallSize(0, kSmallMax);
    std::uniform_int_distribution<std::size_t> largeSize(3 << 20, 8 << 20);
    for (int i = 0; i < kFiles; ++i) {
        const std::size_t size =
            i % (kFiles / kLargeFiles) == 0 ? largeSize(random) : smallSize(random);
        const std::size_t offset = random() % (pool.size() - kSmallMax);
        const auto path = folders[i % folders.size()] / ("file" + std::to_string(i) + ".dat");
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0; written < size;) {
            const std::size_t piece = std::min(size - written, pool.size() - offset);
            out.write(pool.data() + offset, static_cast<std::streamsize>(piece));
            written += piece;
        }
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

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
        return MakeTree(argv[2]);
    }
    if (command == "hash") {
        return HashTree(argv[2]);
    }
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
