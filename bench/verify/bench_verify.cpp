// Verification benchmark, run by run.sh.
//   bench_verify make DIR        builds the tree: 100,000 files of 0 to 64 KiB and a few of
//                                several MiB, in nested folders
//   bench_verify make-small DIR  builds the same folders with 100,000 files of 1 KiB each
//   bench_verify write DIR KDH   writes the hash file of DIR with Process > Directory
//   bench_verify change DIR      changes 1% of the files, deletes 1% and adds 1%
//   bench_verify verify KDH      times VerifyHash over KDH once; prints "qorb=<s> walk=<s>
//                                rescan=<s> pass=<s> lines=<n> modified=<n> deleted=<n>
//                                added=<n>"
// No window is built: the hash file is written and verified by the commands' logic alone.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchTree.h"
#include "QorbVersion.h"
#include "checker/HashFile.h"
#include "checker/Verification.h"
#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"
#include "scan/Scanner.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every hundredth file changed in its first byte, another hundredth deleted, and as many new.
int ChangeTree(const BenchTree& tree) {
    TreeWriter writer(7);
    for (int i = 0; i < kTreeFiles; i += 100) {
        const auto changed = tree.File(i + 17);
        std::fstream file(changed, std::ios::binary | std::ios::in | std::ios::out);
        char first = 0;
        if (!file.get(first)) { // an empty file gets one byte
            file.clear();
            first = 0;
        }
        file.seekp(0);
        file.put(static_cast<char>(first ^ 0x5A));
        std::filesystem::remove(tree.File(i + 53));
        if (!writer.Write(tree.File(i, "new"), writer.Random() % kSmallFileMax))
            return 1;
    }
    return 0;
}

// Notes when the walk and the hashing end.
class TimingSink : public TScanProgressSink {
public:
    void SetStatusText(const std::string&) override { LastStatus = Clock::now(); }
    void SetFirstPaneLine(const std::string&) override { LastPane = Clock::now(); }
    Clock::time_point LastStatus, LastPane;
};

// The pass's progress goes nowhere: the result holds what the window would show at the end.
class SilentPass : public TVerificationSink {
public:
    void RescanDone() override {}
    void AddPaneLine(const std::string&) override {}
    void SetPath(const std::string&) override {}
    void SetVerified(int32_t) override {}
    void AddModified(std::string_view) override {}
    void AddDeleted(std::string_view) override {}
    void PassEnded() override {}
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Process > Directory over `root` with every name: the hash file's lines as the command
// writes them.
int WriteHashFile(const std::string& root, const std::string& hashFile) {
    TimingSink progress;
    ClearScan(&ScanContext);
    ScanContext.Patterns->Add("*.*");
    platform::TStringList& lines = *ScanContext.FileLines;
    hashfile::InsertHeader(lines, QorbVersion, root + ";", "*.*;");
    ScanDirectory(&ScanContext, root, "*.*");
    hashfile::HashFoundFiles(&ScanContext, progress);
    lines.Add(hashfile::EndLine(ScanContext.FileCount));
    lines.SaveToFile(hashFile);
    std::printf("files=%d\n", ScanContext.FileCount);
    return 0;
}

int Verify(const std::string& hashFile) {
    TimingSink sink;
    SetScanProgressSink(&sink);
    SilentPass pass;
    const auto start = Clock::now();
    const TVerificationResult result = VerifyHashFile(&ScanContext, hashFile, "", pass);
    const auto end = Clock::now();
    SetScanProgressSink(nullptr);
    platform::TStringList lines;
    lines.LoadFromFile(hashFile);
    std::printf("qorb=%.3f walk=%.3f rescan=%.3f pass=%.3f lines=%d modified=%d deleted=%zu "
                "added=%zu\n",
                Seconds(start, end), Seconds(start, sink.LastStatus),
                Seconds(sink.LastStatus, sink.LastPane), Seconds(sink.LastPane, end),
                lines.Count() - 4, ScanContext.ModifiedCount, result.Deleted.size(),
                result.Added.size());
    return result.Outcome == TVerificationOutcome::Verified && result.Refusal.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_verify make|make-small|change DIR, write DIR KDH, verify KDH\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "make")
        return BenchTree(argv[2]).Make();
    if (command == "make-small")
        return BenchTree(argv[2]).MakeUniform(1024);
    if (command == "change")
        return ChangeTree(BenchTree(argv[2]));
    ScanContext.Patterns = std::make_unique<platform::TStringList>();
    ScanContext.Directories = std::make_unique<platform::TStringList>();
    ScanContext.FileLines = std::make_unique<platform::TStringList>();
    ScanContext.Scratch = std::make_unique<platform::TStringList>();
    if (command == "write" && argc == 4)
        return WriteHashFile(argv[2], argv[3]);
    if (command == "verify")
        return Verify(argv[2]);
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
