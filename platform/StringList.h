// An ordered list of text lines, read from and written to whole files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Unsorted, duplicates allowed. Indexes outside the list throw EStringListError.
class TStringList {
public:
    int Count() const { return static_cast<int>(Lines.size()); }
    const std::string& operator[](int index) const;

    // Appends a line and gives its index.
    int Add(const std::string& line);
    // Inserts before `index`; `index` may be Count() to append.
    void Insert(int index, const std::string& line);
    void Delete(int index);
    // Replaces the line at `index`.
    void Put(int index, const std::string& line);
    void Clear();

    // The index of the first line equal to `line` with A-Z folded to a-z, or -1.
    int IndexOf(const std::string& line) const;

    // Replaces the lines with those of the file. A line ends at CR, at LF, or at CR LF taken
    // together; text after the last end is a last line; a final end adds no empty line.
    // Throws EFOpenError when the file cannot be opened or read, or its text cannot be held in
    // memory; the list is then unchanged.
    void LoadFromFile(const std::string& fileName);

    // Writes Text() over the file, replacing it atomically (a symbolic link the kernel follows
    // keeps pointing at the saved file; the mode, owner and group are kept). Throws
    // EFCreateError; a failed save leaves the old file whole and no temporary file.
    void SaveToFile(const std::string& fileName) const;

    // Every line followed by CR LF.
    std::string Text() const;

private:
    void CheckIndex(int index, int limit) const;

    std::vector<std::string> Lines;
};

// Test seam: the memory a loaded text may take, in place of the machine's; 0 restores it.
void SetTextMemoryLimitForTests(std::size_t bytes);

} // namespace platform
