// A hash index over the fresh lines of a verification: finds the first line equal to a key with
// A-Z folded, as the string list's IndexOf does, and strikes lines off without moving the rest.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/StringList.h"

class TFreshLineIndex {
public:
    // Indexes every line of `lines`. The list must not change by other hands while the index
    // lives; the strike-offs reach it through Apply, at the latest when the index ends.
    explicit TFreshLineIndex(platform::TStringList& lines);
    ~TFreshLineIndex();

    TFreshLineIndex(const TFreshLineIndex&) = delete;
    TFreshLineIndex& operator=(const TFreshLineIndex&) = delete;

    // Deletes the line that IndexOf(key) finds on the list with every strike-off so far
    // deleted from it; gives that index, or -1 when there is none.
    int StrikeOff(std::string_view key);

    // The lines not struck off.
    int Count() const { return Remaining; }

    // Deletes the struck lines from the list, the others keeping their order, and ends the
    // index: afterwards it finds nothing. Later calls do nothing.
    void Apply();

private:
    struct FoldedHash {
        std::size_t operator()(std::string_view text) const;
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    // Takes the original position out of the counts LinesBefore gives.
    void Remove(int position);
    // The lines of the original list before `position` that are not struck off.
    int LinesBefore(int position) const;

    platform::TStringList& Lines;
    // Per folded text, the first original position not struck off; Next chains the later
    // positions of the same folded text in ascending order (-1 ends a chain).
    std::unordered_map<std::string_view, int, FoldedHash, FoldedEqual> First;
    std::vector<int> Next;
    std::vector<int> Tree; // Fenwick tree: 1 per position not struck off
    std::vector<bool> Struck;
    int Remaining = 0;
    bool Applied = false;
};
