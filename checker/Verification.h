// The verification pass of Verify without its window: reads a hash file back, rescans what its
// header names and sorts every listed file into modified, deleted or unchanged; the fresh files
// nobody listed are the added ones. What it finds comes back as values; its progress goes to a
// sink as the pass goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/ScanContext.h"

// Where the pass reports while it runs. The rescan's own progress goes to the scan progress
// sink (scan/ScanProgress.h).
class TVerificationSink {
public:
    virtual ~TVerificationSink() = default;
    // The header was read and the rescan is done: the pass over the listed files begins.
    virtual void RescanDone() = 0;
    // A line for the results pane, at the moment it is found.
    virtual void AddPaneLine(const std::string& line) = 0;
    // The listed file the pass is at.
    virtual void SetPath(const std::string& path) = 0;
    // The listed files verified so far: hashed or found deleted.
    virtual void SetVerified(int32_t count) = 0;
    virtual void AddModified(std::string_view path) = 0;
    virtual void AddDeleted(std::string_view path) = 0;
    // The pass is over, stopped or not: whatever progress waits is due now.
    virtual void PassEnded() = 0;
};

enum class TVerificationOutcome {
    Verified,
    HeaderRefused, // not a header the reader takes
    TooOld,        // a hash file of an older version
    ShortLine,     // a hash line too short to hold a path stops the pass
    MissingDisk,   // a listed file on a removable drive that holds no disk stops the pass
};

struct TVerificationResult {
    TVerificationOutcome Outcome = TVerificationOutcome::Verified;
    std::string Refusal; // the text the user is told why the pass refused or stopped; "" if none
    std::vector<std::string> Modified;
    std::vector<std::string> Deleted;
    std::vector<std::string> Added; // of a completed pass only
    int32_t Checked = 0;            // listed files hashed
    int32_t AddedCount = 0;         // the fresh files nobody listed, as counted
};

// Verifies the hash file `hashFile` over `context`, which it empties first. A completed pass
// leaves the record empty with ModifiedCount as its count of modified files; a stopped one
// leaves the record as the pass left it. `removableDrives`, upper-case letters, are the drives
// whose roots are probed for a disk before a file on them is read. Throws what loading the file
// throws.
TVerificationResult VerifyHashFile(TScanContext* context, const std::string& hashFile,
                                   const char* removableDrives, TVerificationSink& sink);
