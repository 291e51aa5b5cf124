/*
 * Gives each settings test new lists in the shared ScanContext and a registered host, and takes
 * both away afterwards. The helpers select items by text and copy lists into vectors, so that
 * tests can compare whole lists at once.
 */
#include "SettingsFixture.h"

#include <algorithm>
#include <memory>

#include "scan/ScanContext.h"

void SettingsTest::SetUp() {
    ScanContext.Patterns = std::make_unique<platform::TStringList>();
    ScanContext.Directories = std::make_unique<platform::TStringList>();
    ScanContext.FileLines = std::make_unique<platform::TStringList>();
    ScanContext.Scratch = std::make_unique<platform::TStringList>();
    SetSettingsHost(&Host);
}

void SettingsTest::TearDown() {
    // The host is unregistered so that its pointer does not outlast the test.
    SetSettingsHost(nullptr);
    // Assigning an empty record frees the four lists and resets the other fields.
    ScanContext = TScanContext{};
}

// Adds to the selection without clearing it. Equal items are all selected, and a text that is not
// in the list is ignored.
void SettingsTest::Select(TListItems& list, const std::vector<std::string>& items) {
    for (int i = 0; i < list.Count(); ++i)
        if (std::find(items.begin(), items.end(), list[i]) != items.end())
            list.SetSelected(i, true);
}

std::vector<std::string> SettingsTest::Items(const TListItems& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}

std::vector<std::string> SettingsTest::SelectedItems(const TListItems& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Selected(i))
            items.push_back(list[i]);
    return items;
}

std::vector<std::string> SettingsTest::Lines(const platform::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// Appends; lines already in the list stay.
void SettingsTest::Fill(platform::TStringList& list, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        list.Add(line);
}
