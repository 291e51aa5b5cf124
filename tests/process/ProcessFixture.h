// Shared fixture of the hash-file writer suites: the main window started in a fresh folder,
// with its status texts, pane texts and file digests recorded in the order they happen.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scan/ScanContext.h"
#include "tests/main/MainWindowTest.h"

class ProcessTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Action > Process > Directory from its menu item; the folder chooser answers `folder`,
    // the open chooser `hashFile` (nothing: a cancel).
    void ProcessDirectory(const std::string& folder, std::optional<std::string> hashFile);
    // Action > Process > Configuration from its menu item, enabled first.
    void ProcessConfiguration();

    // Writes `content` into the file `relative` of the temporary folder, making its folders;
    // gives its full path.
    std::string Write(const std::string& relative, const std::string& content = "");
    // Writes `count` files of distinct content into the folder `relative`; gives its path.
    std::string WriteFiles(const std::string& relative, int count);
    std::string MakeFolder(const std::string& relative);

    // The lines of a written file; every one must end in CR LF.
    static std::vector<std::string> LinesOfFile(const std::string& path);
    std::vector<std::string> FileLines() const; // ScanContext.FileLines
    std::vector<std::string> LogSince(int count) const;
    std::string Status() const;

    // What the command showed, in order: "status: " + a status text, "pane: " + the whole
    // pane after a change, and "digest" for every file read to its end.
    std::vector<std::string> Events;
    // A file whose every read fails (empty: none).
    std::string Unreadable;
};

// The hash line of each path, as sha1sum digests it.
std::vector<std::string> HashLinesOf(const std::vector<std::string>& paths);
