// Throughput of DigestFile on one file (best of several runs) and the time of SelfTest.
// Prints "qorb <MB/s> <digest>" and "selftest <ms>"; MB is 10^6 bytes.
#include "sha/Sha1.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// The elapsed time is the return value, so the callee's own result goes out through `result`.
// HashFile and RunSelfTest both have the signature this pointer needs.
double SecondsOf(int (*run)(const char*), const char* arg, int* result) {
    const auto start = std::chrono::steady_clock::now();
    *result = run(arg);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Filled by HashFile and printed by main: 40 hex digits and the terminating zero. Each run
// overwrites it, so the digest printed is the last run's.
char fileDigest[41];

int HashFile(const char* path) {
    return DigestFile(&Sha1Engine, fileDigest, path);
}

int RunSelfTest(const char*) {
    return SelfTest(&Sha1Engine);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE RUNS\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const int runs = std::atoi(argv[2]);
    struct stat st {};
    // atoi gives 0 for text that is not a number, which is refused here too. With no runs `best`
    // would stay 0 and the throughput would divide by it.
    if (stat(path, &st) != 0 || runs < 1) {
        std::fprintf(stderr, "cannot measure %s\n", path);
        return 2;
    }

    double best = 0;
    for (int i = 0; i < runs; ++i) {
        int result = 0;
        const double seconds = SecondsOf(HashFile, path, &result);
        if (result != 1) {
            std::fprintf(stderr, "DigestFile gave %d\n", result);
            return 1;
        }
        // The first run sets `best`; compared with the initial 0, no time would ever count as
        // shorter.
        if (i == 0 || seconds < best)
            best = seconds;
    }
    std::printf("qorb %.0f %s\n", double(st.st_size) / best / 1e6, fileDigest);

    double bestSelfTest = 0;
    for (int i = 0; i < runs; ++i) {
        int result = 0;
        const double seconds = SecondsOf(RunSelfTest, nullptr, &result);
        if (result != 1) {
            std::fprintf(stderr, "SelfTest failed\n");
            return 1;
        }
        if (i == 0 || seconds < bestSelfTest)
            bestSelfTest = seconds;
    }
    std::printf("selftest %.2f\n", bestSelfTest * 1e3);
    return 0;
}
