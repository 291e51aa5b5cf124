#include "checker/Snapshot.h"

#include "platform/Text.h"
#include "scan/FreshLineIndex.h"
#include "scan/Scanner.h"

std::string SnapshotFileName(const std::string& installDir) {
    return platform::JoinPath(installDir, "AllFiles.txt");
}

int StrikeOffSnapshot(TScanContext* context, const TSnapshotPathHandler& onPath) {
    const platform::TStringList& current = *context->FileLines;
    int added = 0;
    // The index deletes the struck lines from Scratch when it ends.
    TFreshLineIndex stored(*context->Scratch);
    for (int i = 0; i < current.Count(); ++i) {
        const std::string& path = current[i];
        const bool found = stored.StrikeOff(path) >= 0;
        if (!found) {
            ++added;
        }
        onPath(path, !found);
    }
    return added;
}
