#include "scan/Scanner.h"

#include <cstddef>
#include <string_view>

#include "platform/DirSearch.h"
#include "platform/FileRead.h"
#include "platform/Text.h"
#include "scan/HashLine.h"
#include "scan/ScanProgress.h"
#include "sha/Sha1.h"

namespace {

// The mask and the pattern that take every name.
constexpr std::string_view EveryName = "*.*";

bool IsDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

void ReportFilesProcessed(const TScanContext* context) {
    if (TScanProgressSink* sink = CurrentScanProgressSink()) {
        sink->SetStatusText(std::to_string(context->FileCount) + " files processed");
    }
}

void ReportFilesHashed(int count) {
    if (TScanProgressSink* sink = CurrentScanProgressSink()) {
        sink->SetFirstPaneLine(std::to_string(count) + " files hashed");
    }
}

// Lists the folder's own files; true when it holds at least one subfolder.
bool ListFiles(TScanContext* context, const std::string& prefix, const std::string& pattern) {
    bool hasSubfolders = false;
    platform::TSearchRec rec;
    if (platform::FindFirst(pattern, platform::faAnyFile, rec) != 0) {
        return false;
    }
    do {
        if (rec.Attr & platform::faDirectory) {
            hasSubfolders = hasSubfolders || !IsDotEntry(rec.Name);
            continue;
        }
        ++context->FileCount;
        context->FileLines->Add(prefix + rec.Name);
        if (context->FileCount % 10 == 0) {
            ReportFilesProcessed(context);
        }
    } while (platform::FindNext(rec) == 0);
    platform::FindClose(rec);
    return hasSubfolders;
}

// Walks the subtree of every subfolder, one after the other, in search order.
void WalkSubfolders(TScanContext* context, const std::string& prefix, const std::string& pattern,
                    const std::string& mask) {
    platform::TSearchRec rec;
    if (platform::FindFirst(pattern, platform::faAnyFile, rec) != 0) {
        return;
    }
    do {
        if ((rec.Attr & platform::faDirectory) && !IsDotEntry(rec.Name)) {
            ScanDirectory(context, prefix + rec.Name, mask);
        }
    } while (platform::FindNext(rec) == 0);
    platform::FindClose(rec);
}

// Keeps the lines of FileLines that match a pattern, in order, by way of Scratch.
void FilterByPatterns(TScanContext* context) {
    // Scratch has to be empty on entry, since whatever it holds would end up among the kept lines;
    // it is left empty again.
    platform::TStringList& lines = *context->FileLines;
    platform::TStringList& kept = *context->Scratch;
    for (int i = 0; i < lines.Count(); ++i) {
        if (MatchesAnyPattern(context, lines[i])) {
            kept.Add(lines[i]);
        }
    }
    lines.Clear();
    for (int i = 0; i < kept.Count(); ++i) {
        lines.Add(kept[i]);
    }
    kept.Clear();
}

// Replaces every path by its hash line and drops the files that cannot be hashed. The kept
// lines move up in place as the pass goes, so dropping a file costs nothing extra.
void HashLines(TScanContext* context) {
    platform::TStringList& lines = *context->FileLines;
    const int selected = lines.Count();
    int kept = 0;
    char digest[DigestLength + 1];
    std::string hashLine;
    for (int k = 0; k < selected; ++k) {
        const std::string& path = lines[k];
        if (DigestFile(&Sha1Engine, digest, path) != 1) {
            continue;
        }
        AssignHashLine(hashLine, digest, path);
        lines.Put(kept++, hashLine);
        if (k % 10 == 0) {
            ReportFilesHashed(k);
        }
    }
    while (lines.Count() > kept) {
        lines.Delete(lines.Count() - 1);
    }
}

} // namespace

void ClearScan(TScanContext* context) {
    context->FileCount = 0;
    context->ModifiedCount = 0;
    context->FileLines->Clear();
    context->Patterns->Clear();
    context->Directories->Clear();
    context->Scratch->Clear();
}

void ScanDirectory(TScanContext* context, const std::string& dir, const std::string& mask) {
    // An empty folder text names no folder: it is never taken for the root.
    if (!dir.empty()) {
        const std::string& searchMask = mask.empty() ? std::string(EveryName) : mask;
        const std::string prefix = platform::JoinPath(dir, "");
        const std::string pattern = prefix + searchMask;
        if (ListFiles(context, prefix, pattern)) {
            WalkSubfolders(context, prefix, pattern, searchMask);
        }
    }
    ReportFilesProcessed(context);
}

bool MatchPattern(TScanContext*, const std::string& pattern, const std::string& path) {
    if (pattern == EveryName) {
        return true;
    }
    std::size_t p = 0;
    std::size_t s = 0;
    while (p < pattern.size() && s < path.size()) {
        const char c = pattern[p];
        if (c == '*') {
            ++p;
            if (p == pattern.size()) {
                return true; // a final star takes whatever follows
            }
            if (pattern[p] == '.') {
                const std::size_t lastDot = path.rfind('.');
                if (lastDot == std::string::npos) {
                    return false;
                }
                s = lastDot;
            } else {
                const std::size_t next = path.find(pattern[p], s);
                if (next == std::string::npos) {
                    break;
                }
                s = next;
            }
        } else if (c == '?' || platform::LowerAZ(c) == platform::LowerAZ(path[s])) {
            ++p;
            ++s;
        } else {
            return false;
        }
    }
    // A final star also takes an empty rest of the path.
    return p == pattern.size() || (p + 1 == pattern.size() && pattern[p] == '*');
}

bool MatchesAnyPattern(TScanContext* context, const std::string& path) {
    const platform::TStringList& patterns = *context->Patterns;
    for (int i = 0; i < patterns.Count(); ++i) {
        if (MatchPattern(context, patterns[i], path)) {
            return true;
        }
    }
    return false;
}

void HashSelection(TScanContext* context) {
    context->FileLines->Clear();
    context->FileCount = 0;
    const platform::TStringList& directories = *context->Directories;
    for (int i = 0; i < directories.Count(); ++i) {
        ScanDirectory(context, directories[i], std::string(EveryName));
    }
    const platform::TStringList& patterns = *context->Patterns;
    if (patterns.Count() > 0 && patterns[0] != EveryName) {
        FilterByPatterns(context);
    }
    context->FileCount = context->FileLines->Count();
    // The paths come folder by folder, as the walk found them.
    const platform::TFolderReadingScope byFolder;
    HashLines(context);
    context->FileCount = context->FileLines->Count();
    ReportFilesHashed(context->FileCount);
}

bool SplitList(TScanContext*, platform::TStringList* list) {
    const std::string entry = (*list)[0];
    if (entry == ";") {
        list->Put(0, std::string(EveryName));
        return true;
    }
    std::size_t end = entry.find(';');
    if (end == std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (end != std::string::npos) {
        list->Add(entry.substr(start, end - start));
        start = end + 1;
        end = entry.find(';', start);
    }
    list->Delete(0);
    return true;
}
