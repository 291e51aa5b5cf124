#include "platform/StringList.h"

#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {

char FoldAZ(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameFolded(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldAZ(a[i]) != FoldAZ(b[i]))
            return false;
    }
    return true;
}

// Cuts text into lines as it is read, piece by piece: a line ends at CR, at LF, or at CR LF
// taken together, even when the CR ends one piece and the LF begins the next.
class LineSplitter {
public:
    explicit LineSplitter(std::vector<std::string>& lines) : Lines(lines) {}

    void Feed(const char* p, std::size_t count) {
        const char* end = p + count;
        if (AfterCR && p < end && *p == '\n')
            ++p;
        AfterCR = false;
        const char* nextCR = nullptr;
        const char* nextLF = nullptr;
        while (p < end) {
            if (nextCR < p)
                nextCR = Find(p, end, '\r');
            if (nextLF < p)
                nextLF = Find(p, end, '\n');
            const char* stop = std::min(nextCR, nextLF);
            if (stop == end) {
                Partial.append(p, end);
                return;
            }
            if (Partial.empty()) {
                Lines.emplace_back(p, stop);
            } else {
                Partial.append(p, stop);
                Lines.push_back(std::move(Partial));
                Partial.clear();
            }
            if (*stop == '\r') {
                if (stop + 1 == end)
                    AfterCR = true;
                else if (stop[1] == '\n')
                    ++stop;
            }
            p = stop + 1;
        }
    }

    // Text after the last end is a last line.
    void Finish() {
        if (!Partial.empty())
            Lines.push_back(std::move(Partial));
    }

private:
    static const char* Find(const char* p, const char* end, char c) {
        const void* found = std::memchr(p, c, static_cast<std::size_t>(end - p));
        return found != nullptr ? static_cast<const char*>(found) : end;
    }

    std::vector<std::string>& Lines;
    std::string Partial;
    bool AfterCR = false;
};

// The lines of a regular file; false when it cannot be opened or read.
bool ReadLines(const std::string& fileName, std::vector<std::string>& lines) {
    constexpr std::size_t kPiece = 1 << 20;
    int fd = OpenForRead(fileName);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        lines.reserve(static_cast<std::size_t>(st.st_size) / 64); // grows past a guess
    std::unique_ptr<char[]> piece(new char[kPiece]);
    LineSplitter splitter(lines);
    ssize_t n;
    while ((n = ReadFrom(fd, piece.get(), kPiece)) > 0)
        splitter.Feed(piece.get(), static_cast<std::size_t>(n));
    CloseFile(fd);
    splitter.Finish();
    return n == 0;
}

// Writes the content over the file: into a new file beside it that is renamed over it, or,
// when its folder admits no new file, through the file's own descriptor.
bool SaveText(const std::string& fileName, const std::string& content) {
    TFileReplacement file;
    switch (file.Open(fileName)) {
    case TFileReplacement::Opened:
        return file.Write(content.data(), content.size()) && file.Commit();
    case TFileReplacement::NoNewFile:
        return file.RewriteInPlace(content);
    case TFileReplacement::Refused:
        break;
    }
    return false;
}

} // namespace

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw EStringListError(index);
}

const std::string& TStringList::operator[](int index) const {
    CheckIndex(index, Count());
    return Lines[static_cast<std::size_t>(index)];
}

int TStringList::Add(const std::string& line) {
    Lines.push_back(line);
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& line) {
    CheckIndex(index, Count() + 1);
    Lines.insert(Lines.begin() + index, line);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    Lines.erase(Lines.begin() + index);
}

void TStringList::Put(int index, const std::string& line) {
    CheckIndex(index, Count());
    Lines[static_cast<std::size_t>(index)] = line;
}

void TStringList::Clear() {
    Lines.clear();
}

int TStringList::IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (SameFolded(Lines[i], line))
            return static_cast<int>(i);
    }
    return -1;
}

void TStringList::LoadFromFile(const std::string& fileName) {
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines))
        throw EFOpenError(fileName);
    Lines = std::move(lines);
}

void TStringList::SaveToFile(const std::string& fileName) const {
    if (!SaveText(fileName, Text()))
        throw EFCreateError(fileName);
}

std::string TStringList::Text() const {
    std::size_t size = 0;
    for (const std::string& line : Lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace platform
