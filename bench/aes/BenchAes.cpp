// Throughput of the block functions over a large buffer, and the time of CryptFile on a file.
//   bench_aes blocks MIB RUNS             prints "blocks <encrypt MB/s> <decrypt MB/s>"
//   bench_aes crypt FILE KEY MODE RUNS    prints "crypt <seconds>" (best of RUNS)
// MB is 10^6 bytes.
#include "BestTime.h"
#include "cipher/Aes.h"
#include "cipher/EncryptedContainer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Best time of `runs` passes of the block function over the whole buffer, block by block, in
// place: each pass works on what the one before left.
double BestPass(const char* name, int16_t (*block)(const AesContext*, const uint8_t*, uint8_t*),
                const AesContext& context, std::vector<uint8_t>& buffer, int runs) {
    return BestSeconds(name, runs, [&] {
        for (std::size_t i = 0; i < buffer.size(); i += 16)
            block(&context, buffer.data() + i, buffer.data() + i);
        return true;
    });
}

int Blocks(std::size_t mebibytes, int runs) {
    std::vector<uint8_t> buffer(mebibytes << 20);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(i * 131);
    const std::vector<uint8_t> original = buffer;
    const uint8_t key[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                             0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    AesContext context{};
    AesSetKey(&context, key, sizeof key, 3);
    // As many decryption passes as encryption passes give the buffer back.
    const double encrypt = BestPass("AesEncryptBlock", AesEncryptBlock, context, buffer, runs);
    const double decrypt = BestPass("AesDecryptBlock", AesDecryptBlock, context, buffer, runs);
    if (buffer != original) {
        std::fprintf(stderr, "decryption did not give the buffer back\n");
        return 1;
    }
    const double bytes = static_cast<double>(buffer.size());
    std::printf("blocks %.0f %.0f\n", bytes / encrypt / 1e6, bytes / decrypt / 1e6);
    return 0;
}

int Crypt(const char* path, const char* key, char mode, int runs) {
    int32_t result = 0;
    const double best = BestSeconds("CryptFile", runs, [&] {
        result = CryptFile(path, key, mode);
        return result == 0;
    });
    if (best < 0) {
        std::fprintf(stderr, "CryptFile gave %d\n", result);
        return 1;
    }
    std::printf("crypt %.6f\n", best);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "blocks") == 0)
        return Blocks(std::strtoul(argv[2], nullptr, 10), std::atoi(argv[3]));
    if (argc == 6 && std::strcmp(argv[1], "crypt") == 0)
        return Crypt(argv[2], argv[3], argv[4][0], std::atoi(argv[5]));
    std::fprintf(stderr, "usage: %s blocks MIB RUNS | crypt FILE KEY MODE RUNS\n", argv[0]);
    return 2;
}
