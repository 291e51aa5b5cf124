#include "platform/StringList.h"

#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::size_t TextMemoryLimitForTests = 0;

// What the lines of one text may take in memory: half of the machine's memory, or of the
// process's own limit where that is lower, since a growing line or list is copied once while
// it grows. A text needing more cannot be held.
std::size_t TextMemoryLimit() {
    if (TextMemoryLimitForTests != 0)
        return TextMemoryLimitForTests;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    std::uint64_t limit = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) *
                                                          static_cast<std::uint64_t>(pageSize)
                                                    : UINT64_MAX;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit bound{};
        if (::getrlimit(resource, &bound) == 0 && bound.rlim_cur != RLIM_INFINITY)
            limit = std::min<std::uint64_t>(limit, bound.rlim_cur);
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>(limit / 2, SIZE_MAX));
}

// Cuts text into lines as it is read, piece by piece: a line ends at CR, at LF, or at CR LF
// taken together, even when the CR ends one piece and the LF begins the next.
class TLineSplitter {
public:
    explicit TLineSplitter(std::vector<std::string>& lines) : Lines(lines) {}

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

// The lines of a regular file; false when it cannot be opened or read, or cannot be held in
// memory. The list grows with what is read, never from the size the file claims: a sparse
// file claims a terabyte and reads as zeros. A file that claims more than can be held is
// refused before a byte is read; one that reads more than it claimed, when what was read
// and its lines can no longer be held.
bool ReadLines(const std::string& fileName, std::vector<std::string>& lines) {
    constexpr std::size_t Piece = 1 << 20;
    int fd = OpenForRead(fileName);
    if (fd < 0)
        return false;
    const std::size_t limit = TextMemoryLimit();
    struct stat st {};
    bool held = ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) <= limit;
    std::unique_ptr<char[]> piece(held ? new char[Piece] : nullptr);
    TLineSplitter splitter(lines);
    std::size_t taken = 0;
    ssize_t n = 0;
    while (held && (n = ReadFrom(fd, piece.get(), Piece)) > 0) {
        splitter.Feed(piece.get(), static_cast<std::size_t>(n));
        taken += static_cast<std::size_t>(n);
        held = taken <= limit && lines.size() <= (limit - taken) / sizeof(std::string);
    }
    CloseFile(fd);
    if (!held)
        return false;
    splitter.Finish();
    return n == 0;
}

// Writes the content over the file: into a new file beside it that is renamed over it, or,
// when its folder admits no new file, through the file's own descriptor.
bool SaveText(const std::string& fileName, const std::string& content) {
    TFileReplacement file;
    switch (file.Open(fileName)) {
    case TFileReplacement::orOpened:
        return file.Write(content.data(), content.size()) && file.Commit();
    case TFileReplacement::orNoNewFile:
        return file.RewriteInPlace(content);
    case TFileReplacement::orRefused:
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
        if (SameFoldedAZ(Lines[i], line))
            return static_cast<int>(i);
    }
    return -1;
}

void TStringList::LoadFromFile(const std::string& fileName) {
    std::vector<std::string> lines;
    bool read;
    try {
        read = ReadLines(fileName, lines);
    } catch (const std::bad_alloc&) {
        read = false; // the text cannot be held in memory: it cannot be opened as a list
    }
    if (!read)
        throw EFOpenError(fileName);
    Lines = std::move(lines);
}

void SetTextMemoryLimitForTests(std::size_t bytes) {
    TextMemoryLimitForTests = bytes;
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
