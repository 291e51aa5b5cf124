// Throughput of DigestFile on one file (best of several runs) and the time of SelfTest.
// Prints "qorb <MB/s> <digest>" and "selftest <ms>"; MB is 10^6 bytes.
#include "BestTime.h"
#include "sha/Sha1.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE RUNS\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const int runs = std::atoi(argv[2]);
    struct stat st {};
    if (stat(path, &st) != 0 || runs < 1) {
        std::fprintf(stderr, "cannot measure %s\n", path);
        return 2;
    }

    char digest[41] = {};
    int result = 0;
    const double best = BestSeconds("DigestFile", runs, [&] {
        result = DigestFile(&Sha1Engine, digest, path);
        return result == 1;
    });
    if (best < 0) {
        std::fprintf(stderr, "DigestFile gave %d\n", result);
        return 1;
    }
    std::printf("qorb %.0f %s\n", double(st.st_size) / best / 1e6, digest);

    const double bestSelfTest =
        BestSeconds("SelfTest", runs, [] { return SelfTest(&Sha1Engine) == 1; });
    if (bestSelfTest < 0) {
        std::fprintf(stderr, "SelfTest failed\n");
        return 1;
    }
    std::printf("selftest %.2f\n", bestSelfTest * 1e3);
    return 0;
}
