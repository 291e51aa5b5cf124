// The file tree the hashing and verification benchmarks work on: 100,000 files of 0 to 64 KiB
// and a few of several MiB, spread over 20 x 10 x 5 nested folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

constexpr int kTreeFiles = 100000;
constexpr std::size_t kSmallFileMax = 64 * 1024;

// Writes files of pseudo-random bytes, taken from a 16 MiB pool at a random place.
class TreeWriter {
public:
    explicit TreeWriter(std::uint64_t seed);

    // Writes `size` bytes into a new file; false, said on standard error, when it fails.
    bool Write(const std::filesystem::path& path, std::size_t size);

    std::mt19937_64 Random;

private:
    std::vector<char> Pool;
};

class BenchTree {
public:
    explicit BenchTree(const std::filesystem::path& root);

    // The path of file `i`: `stem`, the number and ".dat", in one of the folders in turn, so
    // that every level holds files and the deepest the most.
    std::filesystem::path File(int i, const char* stem = "file") const;

    // Makes the folders and the files; 0, or 1 when a file cannot be written.
    int Make() const;

    // Makes the folders and the same number of files, each of `size` bytes.
    int MakeUniform(std::size_t size) const;

private:
    void MakeFolders() const;

    std::vector<std::filesystem::path> Folders;
};
