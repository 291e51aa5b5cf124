// Snapshot and Compare without their windows: the names of every file on a list of drives,
// written to the snapshot file "AllFiles.txt" and compared later with a fresh walk. Names only:
// a file changed in place is never reported. What a command finds comes back as values; its
// question and its progress go to a sink. The walk's own progress goes to the scan progress
// sink (scan/ScanProgress.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scan/ScanContext.h"

// The snapshot file "AllFiles.txt" in `installDir`, joined with a "/" unless the folder text
// already ends in one.
std::string SnapshotFileName(const std::string& installDir);

// Where both commands report the walk of the drives.
class TDriveWalkSink {
public:
    virtual ~TDriveWalkSink() = default;
    // The record's paths and count are emptied: the walk begins.
    virtual void WalkStarts() = 0;
    // The walk is over; `foundText` is the count of files found, "N files found".
    virtual void WalkDone(const std::string& foundText) = 0;
};

class TSnapshotSink : public TDriveWalkSink {
public:
    // The snapshot file exists: whether the new snapshot may replace it.
    virtual bool MayReplace(const std::string& snapshotFile) = 0;
};

class TComparisonSink : public TDriveWalkSink {
public:
    // The comparison looks `path` up, once for each path found, in walk order. The status it
    // stands for is CheckingText(path).
    virtual void Checking(const std::string& path) = 0;
};

// "Checking " and the path.
std::string CheckingText(const std::string& path);

enum class TSnapshotOutcome {
    Written,
    Kept, // the snapshot file existed and was not to be replaced
};

struct TSnapshotResult {
    TSnapshotOutcome Outcome = TSnapshotOutcome::Written;
    int32_t Found = 0; // the paths written
};

// Walks the root of every drive of `drives` (upper-case letters, in order) into FileLines and
// writes them to the snapshot file in `installDir`, one path a line; an existing file is
// replaced only when the sink allows it. FileLines is left empty, the count of files found in
// FileCount. Throws what saving the file throws, leaving the paths in FileLines.
TSnapshotResult WriteSnapshot(TScanContext* context, const std::string& installDir,
                              const char* drives, TSnapshotSink& sink);

enum class TComparisonOutcome {
    Compared,
    CannotOpen, // there is no snapshot file
    Empty,      // the snapshot file holds no line
};

struct TComparisonResult {
    TComparisonOutcome Outcome = TComparisonOutcome::Compared;
    std::string Refusal; // the text the user is told why there is no comparison; "" if none
    int32_t Found = 0;   // the files of the walk
    std::vector<std::string> Deleted; // the stored paths not found again, in snapshot order
    std::vector<std::string> Added;   // the paths found that the snapshot lacks, in walk order
    std::string Status;               // the word that closes a comparison
};

// Loads the snapshot file of `installDir` into Scratch, walks the drives of `drives` into
// FileLines and strikes each path found off the stored ones (StrikeOffSnapshot). A comparison
// leaves FileLines holding the paths found and Scratch the deleted ones, for the caller to
// empty once it has shown them; a refused one leaves the record as it was, but for Scratch
// emptied by an empty file. Throws what loading the file throws, before anything changed.
TComparisonResult CompareSnapshot(TScanContext* context, const std::string& installDir,
                                  const char* drives, TComparisonSink& sink);

// Called for each current path once it has been looked up: `added` when the snapshot lacks it.
using TSnapshotPathHandler = std::function<void(const std::string& path, bool added)>;

// Strikes each line of FileLines (the current paths, in list order) off Scratch (the stored
// snapshot): the first stored line equal to it byte for byte is deleted, as a search
// of the shrinking list would find it. Gives the number of current paths the snapshot lacks;
// Scratch keeps the stored paths not found again, in their order. FileLines is unchanged;
// `onPath` must not change either list.
int StrikeOffSnapshot(TScanContext* context, const TSnapshotPathHandler& onPath);
