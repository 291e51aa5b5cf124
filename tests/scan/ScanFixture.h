// Shared fixture of the scanner suites: a fresh temporary folder as current directory and
// XDG_CONFIG_HOME, a scan record of its own, and a sink that records every progress text.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"

class RecordingSink : public ScanProgressSink {
public:
    void SetStatusText(const std::string& text) override { StatusTexts.push_back(text); }
    void SetFirstPaneLine(const std::string& text) override { PaneLines.push_back(text); }

    std::vector<std::string> StatusTexts;
    std::vector<std::string> PaneLines;
};

class ScanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of `relative` inside the temporary folder.
    std::string At(const std::string& relative) const { return Root + "/" + relative; }
    // Writes `content` into the file `relative`, making its folders first.
    std::string Write(const std::string& relative, const std::string& content = "");
    // Writes `count` files of distinct content, `seed` + 0, 1, ..., into the folder `relative`.
    void WriteFiles(const std::string& relative, int count, const std::string& seed);
    // Makes the folder `relative` and its parents.
    std::string MakeDir(const std::string& relative);

    std::vector<std::string> Lines() const;

    std::string Root;
    TScanContext Context;
    RecordingSink Sink;
};

// The entries of `dir` in readdir order, without "." and "..".
struct DirEntry {
    std::string Name;
    bool IsDirectory; // a real folder (a link to one is neither folder nor file)
    bool IsLinkToDirectory;
};
std::vector<DirEntry> ReadDirOrder(const std::string& dir);

// The paths a walk of `dir` must list, built from readdir order: a folder's own files, then
// each subfolder's subtree. `prefix` is `dir` as the walk is given it.
std::vector<std::string> ExpectedWalk(const std::string& dir, const std::string& prefix);

// The digest sha1sum gives for `path`, upper-cased.
std::string Sha1sumOf(const std::string& path);
