// A hash index over the lines of a list: finds the first line equal to a key byte for byte, as
// a search of the list from its start would, and strikes lines off without moving the rest.
// Lines are indexed by their text from a fixed character on (all of it, or the path of a hash
// line), so that the index can also give the first line that holds a given path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/StringList.h"

class TFreshLineIndex {
public:
    // Indexes every line of `lines` by its text from offset `keyStart` on (a shorter line by
    // the empty text). The list must not change by other hands while the index lives; the
    // strike-offs reach it through Apply, at the latest when the index ends.
    explicit TFreshLineIndex(platform::TStringList& lines, std::size_t keyStart = 0);
    ~TFreshLineIndex();

    TFreshLineIndex(const TFreshLineIndex&) = delete;
    TFreshLineIndex& operator=(const TFreshLineIndex&) = delete;

    // Deletes the first line equal to `line` on the list with every strike-off so far deleted
    // from it; gives its index there, or -1 when there is none.
    int StrikeOff(std::string_view line);

    // The first line not struck off whose text from the key offset on is `key`; nullptr when
    // there is none.
    const std::string* FirstWithKey(std::string_view key) const;

    // The lines not struck off.
    int Count() const { return Remaining; }

    // Deletes the struck lines from the list, the others keeping their order, and ends the
    // index: afterwards it finds nothing. Later calls do nothing.
    void Apply();

private:
    std::string_view KeyOf(std::string_view line) const;
    // Takes the original position out of the counts LinesBefore gives.
    void Remove(int position);
    // The lines of the original list before `position` that are not struck off.
    int LinesBefore(int position) const;

    platform::TStringList& Lines;
    std::size_t KeyStart;
    // Per key, the first original position not struck off; Next chains the later positions
    // of the same key in ascending order (-1 ends a chain).
    std::unordered_map<std::string_view, int> First;
    std::vector<int> Next;
    std::vector<int> Tree; // Fenwick tree: 1 per position not struck off
    std::vector<bool> Struck;
    int Remaining = 0;
    bool Applied = false;
};
