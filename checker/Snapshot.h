// The snapshot of file names and its comparison with a fresh walk.
#pragma once

#include <functional>
#include <string>

#include "scan/ScanContext.h"

// The snapshot file "AllFiles.txt" in `installDir`, joined with a "/" unless the folder text
// already ends in one.
std::string SnapshotFileName(const std::string& installDir);

// Called for each current path once it has been looked up: `added` when the snapshot lacks it.
using TSnapshotPathHandler = std::function<void(const std::string& path, bool added)>;

// Strikes each line of FileLines (the current paths, in list order) off Scratch (the stored
// snapshot): the first stored line equal to it, letter case ignored, is deleted, as a search
// of the shrinking list would find it. Gives the number of current paths the snapshot lacks;
// Scratch keeps the stored paths not found again, in their order. FileLines is unchanged;
// `onPath` must not change either list.
int StrikeOffSnapshot(TScanContext* context, const TSnapshotPathHandler& onPath);
