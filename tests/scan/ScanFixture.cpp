/*
 * Gives each scanner test a scan record with new, empty lists and keeps the fixture's recording
 * sink registered for progress texts while the test runs.
 */
#include "ScanFixture.h"

void ScanTest::SetUp() {
    Context.Patterns = std::make_unique<platform::TStringList>();
    Context.Directories = std::make_unique<platform::TStringList>();
    Context.FileLines = std::make_unique<platform::TStringList>();
    Context.Scratch = std::make_unique<platform::TStringList>();
    SetScanProgressSink(&Sink);
}

void ScanTest::TearDown() {
    // The sink is a member of the fixture, so its pointer must be withdrawn before the fixture is
    // destroyed.
    SetScanProgressSink(nullptr);
}

void ScanTest::WriteFiles(const std::string& relative, int count, const std::string& seed) {
    for (int i = 0; i < count; ++i) {
        const std::string name = seed + std::to_string(i);
        Write(relative + "/" + name, "content of " + name);
    }
}

std::vector<std::string> ScanTest::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Context.FileLines->Count(); ++i) {
        lines.push_back((*Context.FileLines)[i]);
    }
    return lines;
}
