#include "checker/Verification.h"

#include <cstring>

#include "checker/HashFile.h"
#include "platform/DirSearch.h"
#include "platform/Drives.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "scan/FreshLineIndex.h"
#include "scan/Scanner.h"
#include "sha/Sha1.h"

namespace {

const std::string FormatError = "QORB cannot proceed because of an incorrect file format";

void Refuse(TVerificationResult& result, TVerificationOutcome outcome, const std::string& text) {
    result.Outcome = outcome;
    result.Refusal = text;
}

// Takes the folders and the patterns from the header into the scan record; false, the refusal
// noted, when the header is not one.
bool ReadHeader(TScanContext* context, const platform::TStringList& lines,
                TVerificationResult& result, TVerificationSink& sink) {
    using TVerificationOutcome::HeaderRefused;
    if (lines.Count() == 0 || !hashfile::IsBeginLine(lines[0])) {
        Refuse(result, HeaderRefused, FormatError);
        return false;
    }
    if (hashfile::TooOld(lines[0])) {
        sink.AddPaneLine("ERROR: FILE GENERATED WITH AN OLD VERSION OF QORB");
        Refuse(result, TVerificationOutcome::TooOld,
               "KDH file too old - Use QORB version 0.3 or less");
        return false;
    }
    std::string items;
    if (lines.Count() < 2 || !hashfile::DirsItems(lines[1], items)) {
        Refuse(result, HeaderRefused, FormatError);
        return false;
    }
    context->Directories->Add(items);
    if (!SplitList(context, context->Directories.get())) {
        Refuse(result, HeaderRefused, FormatError + " - directories");
        return false;
    }
    if (lines.Count() < 3 || !hashfile::FilesItems(lines[2], items)) {
        Refuse(result, HeaderRefused, FormatError + " - extensions");
        return false;
    }
    context->Patterns->Add(items);
    if (!SplitList(context, context->Patterns.get())) {
        Refuse(result, HeaderRefused, FormatError);
        return false;
    }
    return true;
}

// The letter of the removable drive holding `path` when its root lists nothing, else 0. A path
// on no removable drive is not probed.
char MissingDisk(const char* removableDrives, const std::string& path) {
    if (removableDrives[0] == 0)
        return 0;
    const char drive = platform::DriveOfPath(path);
    if (drive == 0 || std::strchr(removableDrives, drive) == nullptr)
        return 0;
    platform::TSearchRec rec;
    if (platform::FindFirst(platform::JoinPath(platform::DriveRoot(drive), "*.*"),
                            platform::faAnyFile, rec) != 0)
        return drive;
    platform::FindClose(rec);
    return 0;
}

// The digest of the listed file at `path`. The rescan hashed every file under the folders
// moments ago: while the fresh line of the path is not struck off, its digest is this run's
// digest of that very file and is taken as it stands; any other path is hashed now.
int ListedDigest(const TFreshLineIndex& fresh, char* digest, const std::string& path) {
    if (const std::string* line = fresh.FirstWithKey(path)) {
        std::memcpy(digest, line->data(), hashfile::DigestLength);
        digest[hashfile::DigestLength] = 0;
        return 1;
    }
    return DigestFile(&Sha1Engine, digest, path);
}

// Takes a fresh digest of every listed file and strikes the fresh line of each hashed one off.
// False when a short line or a missing disk stops the pass.
bool CheckListedFiles(TScanContext* context, const platform::TStringList& lines,
                      const char* removableDrives, TVerificationResult& result,
                      TVerificationSink& sink) {
    // Fresh lines are found by their path, and struck off when equal to the key byte for byte.
    TFreshLineIndex fresh(*context->FileLines, hashfile::PathStart);
    char digest[hashfile::DigestLength + 1];
    std::string path;
    std::string key;
    const int end = hashfile::HashLinesEnd(lines);
    for (int i = hashfile::FirstHashLine; i < end; ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        if (line.size() < hashfile::PathStart) {
            sink.PassEnded();
            result.Outcome = TVerificationOutcome::ShortLine;
            return false;
        }
        path.assign(line, hashfile::PathStart);
        if (const char letter = MissingDisk(removableDrives, path)) {
            sink.PassEnded();
            Refuse(result, TVerificationOutcome::MissingDisk,
                   "No disk in drive " + std::string(1, letter));
            return false;
        }
        sink.SetPath(path);
        switch (ListedDigest(fresh, digest, path)) {
        case 1:
            ++result.Checked;
            if (line.compare(0, hashfile::DigestLength, digest, hashfile::DigestLength) != 0) {
                ++context->ModifiedCount;
                result.Modified.push_back(path);
                sink.AddModified(path);
                hashfile::AssignHashLine(key, digest, path);
            } else {
                key = line;
            }
            if (context->FileCount > 0 && fresh.StrikeOff(key) >= 0)
                --context->FileCount;
            sink.SetVerified(result.Checked + static_cast<int32_t>(result.Deleted.size()));
            break;
        case -100:
            result.Deleted.push_back(path);
            sink.AddDeleted(path);
            break;
        case -110:
            sink.AddPaneLine("Could not read " + path);
            break;
        default:
            sink.AddPaneLine("Could not hash " + path);
        }
    }
    sink.PassEnded();
    return true;
}

} // namespace

TVerificationResult VerifyHashFile(TScanContext* context, const std::string& hashFile,
                                   const char* removableDrives, TVerificationSink& sink) {
    TVerificationResult result;
    ClearScan(context);
    platform::TStringList lines;
    lines.LoadFromFile(hashFile);
    if (!ReadHeader(context, lines, result, sink))
        return result;
    HashSelection(context);
    sink.RescanDone();
    if (!CheckListedFiles(context, lines, removableDrives, result, sink))
        return result;
    const platform::TStringList& added = *context->FileLines;
    result.Added.reserve(added.Count());
    for (int i = 0; i < added.Count(); ++i)
        result.Added.emplace_back(std::string_view(added[i]).substr(hashfile::PathStart));
    result.AddedCount = context->FileCount;
    const int32_t modified = static_cast<int32_t>(result.Modified.size());
    ClearScan(context);
    context->ModifiedCount = modified;
    return result;
}
