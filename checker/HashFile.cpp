#include "checker/HashFile.h"

#include <algorithm>

#include "platform/FileRead.h"
#include "sha/Sha1.h"

namespace hashfile {

namespace {

bool ItemsAfter(std::string_view prefix, std::string_view line, std::string& items) {
    if (!line.starts_with(prefix))
        return false;
    items.assign(line.substr(prefix.size()));
    return true;
}

} // namespace

std::string BeginLine(const std::string& version) {
    return std::string(BeginPrefix) + version;
}

std::string DirsLine(const std::string& items) {
    return std::string(DirsPrefix) + items;
}

std::string FilesLine(const std::string& items) {
    return std::string(FilesPrefix) + items;
}

std::string EndLine(int32_t count) {
    return std::string(EndPrefix) + std::to_string(count);
}

std::string Items(const platform::TStringList& list) {
    std::string items;
    for (int i = 0; i < list.Count(); ++i)
        items += list[i] + ";";
    return items;
}

void InsertHeader(platform::TStringList& lines, const std::string& version,
                  const std::string& dirItems, const std::string& fileItems) {
    lines.Insert(0, BeginLine(version));
    lines.Insert(1, DirsLine(dirItems));
    lines.Insert(2, FilesLine(fileItems));
}

void HashFoundFiles(TScanContext* context, TScanProgressSink& progress) {
    platform::TStringList& lines = *context->FileLines;
    const int found = lines.Count();
    int kept = FirstHashLine;
    char digest[DigestLength + 1];
    std::string hashLine;
    const platform::TFolderReadingScope byFolder; // the walk gave the paths folder by folder
    for (int position = FirstHashLine; position < found; ++position) {
        const std::string& path = lines[position];
        if (DigestFile(&Sha1Engine, digest, path) != 1) {
            --context->FileCount;
            continue;
        }
        AssignHashLine(hashLine, digest, path);
        lines.Put(kept++, hashLine);
        if (position % 10 == 0)
            progress.SetFirstPaneLine(std::to_string(position) + " files processed");
    }
    while (lines.Count() > kept)
        lines.Delete(lines.Count() - 1);
}

bool IsBeginLine(std::string_view line) {
    return line.starts_with("# BEGINQORB");
}

bool TooOld(std::string_view firstLine) {
    const std::string_view head = firstLine.substr(0, OldestBeginLine.size());
    return std::lexicographical_compare(head.begin(), head.end(), OldestBeginLine.begin(),
                                        OldestBeginLine.end(), [](char a, char b) {
                                            return static_cast<unsigned char>(a) <
                                                   static_cast<unsigned char>(b);
                                        });
}

bool DirsItems(std::string_view line, std::string& items) {
    return ItemsAfter(DirsPrefix, line, items);
}

bool FilesItems(std::string_view line, std::string& items) {
    return ItemsAfter(FilesPrefix, line, items);
}

int HashLinesEnd(const platform::TStringList& lines) {
    return lines.Count() - 1;
}

} // namespace hashfile
