// Shared fixture of the scanner suites: a fresh temporary folder as current directory and
// XDG_CONFIG_HOME, a scan record of its own, and a sink that records every progress text.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sha1sum.h"
#include "TempFolder.h"
#include "WalkOrder.h"
#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"

class RecordingSink : public TScanProgressSink {
public:
    void SetStatusText(const std::string& text) override { StatusTexts.push_back(text); }
    void SetFirstPaneLine(const std::string& text) override { PaneLines.push_back(text); }

    std::vector<std::string> StatusTexts;
    std::vector<std::string> PaneLines;
};

class ScanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of `relative` inside the temporary folder.
    std::string At(const std::string& relative) const { return Temp.Join(relative); }
    // Writes `content` into the file `relative`, making its folders first.
    std::string Write(const std::string& relative, const std::string& content = "") const {
        return Temp.Write(relative, content);
    }
    // Writes `count` files of distinct content, `seed` + 0, 1, ..., into the folder `relative`.
    void WriteFiles(const std::string& relative, int count, const std::string& seed);
    // Makes the folder `relative` and its parents.
    std::string MakeDir(const std::string& relative) const { return Temp.MakeFolder(relative); }

    std::vector<std::string> Lines() const;

    TempFolder Temp;
    const std::string Root = Temp.Path();
    TScanContext Context;
    RecordingSink Sink;
};
