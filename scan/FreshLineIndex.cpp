/*
 * Answers repeated "find the first equal line and delete it" requests without moving lines each
 * time. The constructor chains equal lines by position, StrikeOff takes the head of a chain, and a
 * Fenwick tree turns its original position into the index it would have in the shrunken list. The
 * list itself changes only in Apply, which the destructor also calls, so it has to outlive the
 * index.
 */
#include "scan/FreshLineIndex.h"

#include <cstdint>

namespace {

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

// Hashes the folded bytes, because texts that FoldedEqual calls equal must have equal hashes.
std::size_t TFreshLineIndex::FoldedHash::operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text) {
        hash = (hash ^ Folded(c)) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool TFreshLineIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

TFreshLineIndex::TFreshLineIndex(platform::TStringList& lines)
    : Lines(lines), Next(lines.Count(), -1), Tree(lines.Count() + 1, 0),
      Struck(lines.Count(), false), Remaining(lines.Count()) {
    const int count = lines.Count();
    First.reserve(static_cast<std::size_t>(count));
    // Built from the end, so that each chain runs in ascending order.
    for (int position = count - 1; position >= 0; --position) {
        // For "a", "b", "A" the entry for "a" starts at 2; position 0 then finds it, sets Next[0]
        // to 2 and becomes the head.
        auto [entry, added] = First.try_emplace(std::string_view(lines[position]), position);
        if (!added) {
            Next[position] = entry->second;
            entry->second = position;
        }
    }
    // Every position holds 1: node i covers the i & -i positions ending at i.
    for (int node = 1; node <= count; ++node) {
        Tree[node] = node & -node;
    }
}

TFreshLineIndex::~TFreshLineIndex() {
    Apply();
}

// Adds up the tree nodes that cover the first `position` places: for 5 these are node 5 (place 5)
// and node 4 (places 1 to 4).
int TFreshLineIndex::LinesBefore(int position) const {
    int before = 0;
    for (int node = position; node > 0; node -= node & -node) {
        before += Tree[node];
    }
    return before;
}

void TFreshLineIndex::Remove(int position) {
    for (int node = position + 1; node < static_cast<int>(Tree.size()); node += node & -node) {
        --Tree[node];
    }
}

// With "a", "b", "A", striking "a" twice gives 0 and then 1: the second hit is original position
// 2, with only "b" left before it.
int TFreshLineIndex::StrikeOff(std::string_view key) {
    const auto entry = First.find(key);
    if (entry == First.end()) {
        return -1;
    }
    const int position = entry->second;
    // Counted before Remove; the struck line itself is not part of the sum.
    const int index = LinesBefore(position);
    if (Next[position] < 0) {
        First.erase(entry);
    } else {
        entry->second = Next[position];
    }
    Struck[position] = true;
    Remove(position);
    --Remaining;
    return index;
}

void TFreshLineIndex::Apply() {
    if (Applied) {
        return;
    }
    Applied = true;
    // The views of First point into the list: they are dropped before it changes.
    First.clear();
    if (Remaining == static_cast<int>(Struck.size())) {
        return;
    }
    const int count = static_cast<int>(Struck.size());
    int kept = 0;
    for (int position = 0; position < count; ++position) {
        if (!Struck[position]) {
            // Kept lines move down over struck ones: with position 1 of four struck, 2 goes to 1
            // and 3 to 2, and the loop below cuts one line from the end.
            if (kept != position) {
                Lines.Put(kept, Lines[position]);
            }
            ++kept;
        }
    }
    while (Lines.Count() > kept) {
        Lines.Delete(Lines.Count() - 1);
    }
}
