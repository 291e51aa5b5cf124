// The settings dialog's rules without a window: the scan record's lists created afresh and a
// main window that only records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/SettingsHost.h"
#include "checker/SettingsLists.h"
#include "platform/StringList.h"

class RecordingHost : public TSettingsHost {
public:
    std::string GetVersion() override { return "0.6"; }
    std::string GetOutputFile() override { return OutputFile; }
    std::string GetInstall() override { return "/install"; }
    void SetOutputFile(const std::string& name) override { OutputFile = name; }
    void SetOutputEnabled(bool enabled) override { Output = enabled; }
    void SetSaveEnabled(bool enabled) override {
        Save = enabled;
        ++SaveSettings;
    }
    void SetConfigurationEnabled(bool enabled) override { Configuration = enabled; }

    std::string OutputFile;
    bool Output = false;
    bool Save = false;
    bool Configuration = false;
    int SaveSettings = 0; // how often Save was set: once per UpdateSave
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects the items of `list` that have these texts.
    static void Select(TListItems& list, const std::vector<std::string>& items);
    static std::vector<std::string> Items(const TListItems& list);
    static std::vector<std::string> SelectedItems(const TListItems& list);
    static std::vector<std::string> Lines(const platform::TStringList& list);
    static void Fill(platform::TStringList& list, const std::vector<std::string>& lines);

    RecordingHost Host;
    TSettingsLists Lists;
};
