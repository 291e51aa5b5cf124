// Shared fixture of the hash-file writer suites: the main window started in a fresh folder,
// with its status texts, pane texts and file digests recorded in the order they happen.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "Sha1sum.h"
#include "WalkOrder.h"
#include "scan/ScanContext.h"

class ProcessTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Action > Process > Directory from its menu item; the folder chooser answers `folder`,
    // the open chooser `hashFile` (nothing: a cancel).
    void ProcessDirectory(const std::string& folder, std::optional<std::string> hashFile);
    // Action > Process > Configuration from its menu item, enabled first.
    void ProcessConfiguration();

    // Writes `count` files of distinct content into the folder `relative`; gives its path.
    std::string WriteFiles(const std::string& relative, int count);

    // The lines of a written file; every one must end in CR LF.
    static std::vector<std::string> LinesOfFile(const std::string& path) {
        return ::FileLines(path);
    }
    std::vector<std::string> FileLines() const; // ScanContext.FileLines
    std::vector<std::string> LogSince(int count) const;
    std::string Status() const;

    // What the command showed, in order: "status: " + a status text, "pane: " + the whole
    // pane after a change, and "digest" for every file read to its end.
    std::vector<std::string> Events;
    // A file whose every read fails (empty: none).
    std::string Unreadable;
};
