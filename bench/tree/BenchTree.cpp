#include "BenchTree.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kLargeFiles = 8;

} // namespace

TreeWriter::TreeWriter(std::uint64_t seed) : Random(seed), Pool(16 << 20) {
    for (char& byte : Pool)
        byte = static_cast<char>(Random());
}

bool TreeWriter::Write(const std::filesystem::path& path, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::size_t at = Random() % Pool.size();
    // A piece that reaches the pool's end is followed by one from its start: 3 MiB from offset 15
    // MiB is 1 MiB, then 2 MiB from offset 0.
    for (std::size_t written = 0; written < size; at = 0) {
        const std::size_t piece = std::min(size - written, Pool.size() - at);
        out.write(Pool.data() + at, static_cast<std::streamsize>(piece));
        written += piece;
    }
    if (!out)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

BenchTree::BenchTree(const std::filesystem::path& root) {
    for (int a = 0; a < 20; ++a) {
        const auto top = root / ("dir" + std::to_string(a));
        Folders.push_back(top);
        for (int b = 0; b < 10; ++b) {
            const auto middle = top / ("sub" + std::to_string(b));
            Folders.push_back(middle);
            for (int c = 0; c < 5; ++c)
                Folders.push_back(middle / ("leaf" + std::to_string(c)));
        }
    }
}

std::filesystem::path BenchTree::File(int i, const char* stem) const {
    // There are 20 * (1 + 10 * 6) = 1220 folders, so file 1220 lands in dir0 again, beside file 0.
    return Folders[static_cast<std::size_t>(i) % Folders.size()] /
           (stem + std::to_string(i) + ".dat");
}

void BenchTree::MakeFolders() const {
    for (const auto& folder : Folders)
        std::filesystem::create_directories(folder);
}

int BenchTree::Make() const {
    MakeFolders();
    TreeWriter writer(20240611);
    std::uniform_int_distribution<std::size_t> smallSize(0, kSmallFileMax);
    std::uniform_int_distribution<std::size_t> largeSize(3 << 20, 8 << 20);
    for (int i = 0; i < kTreeFiles; ++i) {
        const bool large = i % (kTreeFiles / kLargeFiles) == 0;
        if (!writer.Write(File(i), large ? largeSize(writer.Random) : smallSize(writer.Random)))
            return 1;
    }
    return 0;
}

int BenchTree::MakeUniform(std::size_t size) const {
    MakeFolders();
    TreeWriter writer(20240612);
    for (int i = 0; i < kTreeFiles; ++i) {
        if (!writer.Write(File(i), size))
            return 1;
    }
    return 0;
}
