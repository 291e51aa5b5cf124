// The order a walk of a folder must list its files in, built from readdir order.
#pragma once

#include <string>
#include <vector>

// The entries of `dir` in readdir order, without "." and "..".
struct DirEntry {
    std::string Name;
    bool IsDirectory; // a real folder (a link to one is neither folder nor file)
    bool IsLinkToDirectory;
};
std::vector<DirEntry> ReadDirOrder(const std::string& dir);

// The paths a walk of `dir` must list: a folder's own files, then each subfolder's subtree.
// `prefix` is `dir` as the walk is given it.
std::vector<std::string> ExpectedWalk(const std::string& dir, const std::string& prefix);
