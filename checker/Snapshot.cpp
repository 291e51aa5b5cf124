/*
 * Walks a list of drives and either saves the paths found as a snapshot or compares them with one
 * saved earlier. Both commands share one walk, which refills FileLines in the scan record. A
 * comparison loads the stored paths into Scratch first, then strikes off each path the walk found.
 * Whatever stays in Scratch was deleted, and whatever found no match was added.
 */
#include "checker/Snapshot.h"

#include "platform/Drives.h"
#include "platform/FileRead.h"
#include "platform/Text.h"
#include "scan/FreshLineIndex.h"
#include "scan/Scanner.h"

namespace {

std::string FoundText(int32_t count) {
    return std::to_string(count) + " files found";
}

// Empties the record's paths and count and walks the root of every drive of the list, in
// order, into FileLines. The count is set to 0 once, so the scanner's progress count runs on
// from drive to drive.
void WalkDrives(TScanContext* context, const char* drives, TDriveWalkSink& sink) {
    context->FileCount = 0;
    context->FileLines->Clear();
    sink.WalkStarts();
    // The list ends at its zero byte: "CD" walks the root of C, then that of D, and an empty list
    // walks nothing.
    for (const char* letter = drives; *letter != 0; ++letter)
        ScanDirectory(context, platform::DriveRoot(*letter), "*.*");
}

std::vector<std::string> LinesOf(const platform::TStringList& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

} // namespace

std::string SnapshotFileName(const std::string& installDir) {
    return platform::JoinPath(installDir, "AllFiles.txt");
}

std::string CheckingText(const std::string& path) {
    return "Checking " + path;
}

TSnapshotResult WriteSnapshot(TScanContext* context, const std::string& installDir,
                              const char* drives, TSnapshotSink& sink) {
    const std::string snapshot = SnapshotFileName(installDir);
    TSnapshotResult result;
    // Asked before the walk, so a kept snapshot leaves the record untouched; with no file there is
    // no question.
    if (platform::FileExists(snapshot) && !sink.MayReplace(snapshot)) {
        result.Outcome = TSnapshotOutcome::Kept;
        return result;
    }
    WalkDrives(context, drives, sink);
    result.Found = context->FileLines->Count();
    sink.WalkDone(FoundText(result.Found));
    context->FileLines->SaveToFile(snapshot);
    context->FileLines->Clear();
    return result;
}

TComparisonResult CompareSnapshot(TScanContext* context, const std::string& installDir,
                                  const char* drives, TComparisonSink& sink) {
    const std::string snapshot = SnapshotFileName(installDir);
    TComparisonResult result;
    if (!platform::FileExists(snapshot)) {
        result.Outcome = TComparisonOutcome::CannotOpen;
        result.Refusal = "Cannot open file" + snapshot;
        return result;
    }
    // A reference, not a copy: striking off below shrinks this same list.
    platform::TStringList& stored = *context->Scratch;
    stored.LoadFromFile(snapshot);
    if (stored.Count() == 0) {
        result.Outcome = TComparisonOutcome::Empty;
        result.Refusal = "File empty";
        return result;
    }
    WalkDrives(context, drives, sink);
    result.Found = context->FileCount;
    sink.WalkDone(FoundText(result.Found));
    StrikeOffSnapshot(context, [&](const std::string& path, bool added) {
        sink.Checking(path);
        if (added)
            result.Added.push_back(path);
    });
    // Must follow StrikeOffSnapshot's return, since the struck lines leave Scratch only when its
    // index ends.
    result.Deleted = LinesOf(stored);
    result.Status = "Search Terminated";
    return result;
}

int StrikeOffSnapshot(TScanContext* context, const TSnapshotPathHandler& onPath) {
    const platform::TStringList& current = *context->FileLines;
    int added = 0;
    // The index deletes the struck lines from Scratch when it ends.
    TFreshLineIndex stored(*context->Scratch);
    for (int i = 0; i < current.Count(); ++i) {
        const std::string& path = current[i];
        // A hit uses up one stored line, so a path found twice but stored once counts as added the
        // second time. With A, B, C stored and B, D found, B is struck, D is added, the result is
        // 1 and Scratch keeps A, C.
        const bool found = stored.StrikeOff(path) >= 0;
        if (!found) {
            ++added;
        }
        onPath(path, !found);
    }
    return added;
}
