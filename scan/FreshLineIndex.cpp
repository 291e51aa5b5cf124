/*
 * Strikes lines off a list without shifting it until the end. A hash map leads from a key to its
 * first live position, chains link later positions of that key, and a Fenwick tree turns an
 * original position into its index among the lines left. The map's keys are views into the list's
 * own strings, so the list stays untouched until Apply compacts it in one pass.
 */
#include "scan/FreshLineIndex.h"

TFreshLineIndex::TFreshLineIndex(platform::TStringList& lines, std::size_t keyStart)
    : Lines(lines), KeyStart(keyStart), Next(lines.Count(), -1), Tree(lines.Count() + 1, 0),
      Struck(lines.Count(), false), Remaining(lines.Count()) {
    const int count = lines.Count();
    First.reserve(static_cast<std::size_t>(count));
    // Built from the end, so that each chain runs in ascending order.
    for (int position = count - 1; position >= 0; --position) {
        auto [entry, added] = First.try_emplace(KeyOf(lines[position]), position);
        if (!added) {
            // The position already held is a later one and becomes the successor: equal keys at 1
            // and 4 end as First 1, Next[1] 4.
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
    // The list is written here, so it must outlive the index.
    Apply();
}

int TFreshLineIndex::LinesBefore(int position) const {
    int before = 0;
    // Each step drops the lowest set bit: position 6 sums nodes 6 and 4, covering positions 0 to
    // 5.
    for (int node = position; node > 0; node -= node & -node) {
        before += Tree[node];
    }
    return before;
}

void TFreshLineIndex::Remove(int position) {
    // Climbs through every node covering the position: with 8 lines, position 2 lowers nodes 3, 4
    // and 8.
    for (int node = position + 1; node < static_cast<int>(Tree.size()); node += node & -node) {
        --Tree[node];
    }
}

std::string_view TFreshLineIndex::KeyOf(std::string_view line) const {
    return line.size() > KeyStart ? line.substr(KeyStart) : std::string_view();
}

int TFreshLineIndex::StrikeOff(std::string_view line) {
    const auto entry = First.find(KeyOf(line));
    if (entry == First.end()) {
        return -1;
    }
    // Lines of one key differ only before the key offset: the chain is short.
    int before = -1;
    int position = entry->second;
    while (position >= 0 && Lines[position] != line) {
        before = position;
        position = Next[position];
    }
    if (position < 0) {
        return -1;
    }
    if (before >= 0) {
        Next[before] = Next[position];
    } else if (Next[position] >= 0) {
        entry->second = Next[position];
    } else {
        First.erase(entry);
    }
    const int index = LinesBefore(position);
    Struck[position] = true;
    Remove(position);
    --Remaining;
    return index;
}

const std::string* TFreshLineIndex::FirstWithKey(std::string_view key) const {
    const auto entry = First.find(key);
    return entry == First.end() ? nullptr : &Lines[entry->second];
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
            if (kept != position) {
                // Since kept is below position, only lines already passed are overwritten.
                Lines.Put(kept, Lines[position]);
            }
            ++kept;
        }
    }
    while (Lines.Count() > kept) {
        Lines.Delete(Lines.Count() - 1);
    }
}
