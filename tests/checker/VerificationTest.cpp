// The verification pass without its window: what it finds and what it reports on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ScanRecord.h"
#include "TempFolder.h"
#include "checker/Verification.h"
#include "platform/Drives.h"
#include "scan/HashLine.h"
#include "sha/Sha1.h"

namespace {

// Every report of the pass, in order, as one text each.
class RecordingPass : public TVerificationSink {
public:
    // Each kind of report has its own first word, so comparing the one list checks the order
    // across all kinds. That first word also lets tests pick out the pane lines.
    void RescanDone() override { Events.push_back("rescan done"); }
    void AddPaneLine(const std::string& line) override { Events.push_back("pane " + line); }
    void SetPath(const std::string& path) override { Events.push_back("at " + path); }
    void SetVerified(int32_t count) override {
        Events.push_back("verified " + std::to_string(count));
    }
    void AddModified(std::string_view path) override {
        Events.push_back("modified " + std::string(path));
    }
    void AddDeleted(std::string_view path) override {
        Events.push_back("deleted " + std::string(path));
    }
    void PassEnded() override { Events.push_back("end"); }

    std::vector<std::string> Events;
};

class Verification : public testing::Test {
protected:
    // The drive table outlives a test, so it is restored even though only some tests change it.
    void TearDown() override { platform::ResetDrivesForTests(); }

    // Builds the hash line for a file as it stands at this moment. Tests must call it before they
    // change, delete or lock the file, since it reads the content.
    static std::string Listed(const std::string& path) {
        char digest[DigestLength + 1];
        EXPECT_EQ(DigestFile(&Sha1Engine, digest, path), 1) << path;
        std::string line;
        AssignHashLine(line, digest, path);
        return line;
    }

    // A hash file of the header lines given, the hash lines and an end line.
    std::string HashFile(std::vector<std::string> lines, const std::vector<std::string>& hashes) {
        // The header lines arrive by value, so adding to them here leaves the caller's vector
        // alone.
        lines.insert(lines.end(), hashes.begin(), hashes.end());
        lines.push_back("# ENDQORB - 0");
        std::string content;
        for (const std::string& line : lines)
            content += line + "\r\n";
        // The hash file lies outside the data folder, which is the only directory in the default
        // header. Inside it, the rescan would report the hash file itself as added.
        return Temp.Write("check.kdh", content);
    }

    // The header names the data folder and all files. Both lists must end in a semicolon, or the
    // pass refuses the file.
    std::vector<std::string> Header() const {
        return {"# BEGINQORB - 0.6", "$ DIRS - " + Temp.Join("data") + ";", "$ FILES - *.*;"};
    }

    // The letters in removable name the drives that may be without a disk; by default there are
    // none.
    TVerificationResult Run(const std::string& hashFile, const char* removable = "") {
        return VerifyHashFile(&Context, hashFile, removable, Pass);
    }

    TempFolder Temp;
    ScanRecord Context;
    RecordingPass Pass;
};

TEST_F(Verification, SortsTheListedFilesAndFindsTheAddedOnes) {
    const std::string same = Temp.Write("data/same", "same");
    const std::string changed = Temp.Write("data/changed", "before");
    const std::string gone = Temp.Write("data/gone", "gone");
    // The three digests are taken here, before one file is rewritten and another removed, so the
    // lines describe the earlier state.
    const std::string hashFile = HashFile(Header(), {Listed(same), Listed(changed), Listed(gone)});
    Temp.Write("data/changed", "after");
    std::remove(gone.c_str());
    const std::string added = Temp.Write("data/added", "new");

    const TVerificationResult result = Run(hashFile);
    EXPECT_EQ(result.Outcome, TVerificationOutcome::Verified);
    EXPECT_EQ(result.Refusal, "");
    EXPECT_EQ(result.Modified, std::vector<std::string>{changed});
    EXPECT_EQ(result.Deleted, std::vector<std::string>{gone});
    EXPECT_EQ(result.Added, std::vector<std::string>{added});
    EXPECT_EQ(result.AddedCount, 1);
    // Only files that could be read count as checked: the unchanged and the changed one. The
    // deleted file is left out.
    EXPECT_EQ(result.Checked, 2);
    for (const std::string& event : Pass.Events)
        EXPECT_FALSE(event.starts_with("pane ")) << event;
    // The record is left empty but for the count of modified files.
    EXPECT_EQ(Context.ModifiedCount, 1);
    EXPECT_EQ(Context.FileCount, 0);
    EXPECT_EQ(Context.FileLines->Count(), 0);
    EXPECT_EQ(Context.Directories->Count(), 0);

    // A path is announced before its verdict, and a modified file is reported before the count
    // that includes it. A deleted file does not raise the count. The added file shows up only in
    // the result, without a report to the sink.
    const std::vector<std::string> expected = {"rescan done",   "at " + same,          "verified 1",
                                               "at " + changed, "modified " + changed, "verified 2",
                                               "at " + gone,    "deleted " + gone,     "end"};
    EXPECT_EQ(Pass.Events, expected);
}

TEST_F(Verification, ReportsTheFilesItCannotReadInThePane) {
    const std::string listed = Temp.Write("data/locked", "x");
    // This has to come before the permissions are taken away, because Listed reads the file.
    const std::string hashFile = HashFile(Header(), {Listed(listed)});
    Temp.Write("data/locked", "x");
    ASSERT_EQ(chmod(listed.c_str(), 0), 0);
    // Permission bits do not stop a privileged user such as root, for whom the pass would find a
    // readable file and the expectations below would fail.
    if (std::FILE* probe = std::fopen(listed.c_str(), "rb")) { // a user who reads everything
        std::fclose(probe);
        GTEST_SKIP() << "every file is readable here";
    }
    const TVerificationResult result = Run(hashFile);
    EXPECT_EQ(result.Outcome, TVerificationOutcome::Verified);
    // An unreadable file is neither modified nor deleted. It gets a line in the pane and is not
    // counted, and the pass still ends as Verified.
    EXPECT_EQ(Pass.Events, (std::vector<std::string>{"rescan done", "at " + listed,
                                                     "pane Could not read " + listed, "end"}));
    EXPECT_EQ(result.Checked, 0);
}

// One broken header, the outcome it must lead to and the exact text of the refusal.
struct HeaderCase {
    const char* Name;
    std::vector<std::string> Lines;
    TVerificationOutcome Outcome;
    std::string Refusal;
};

// The common part of the refusals; some cases add " - directories" or " - extensions" to say which
// line was at fault.
const std::string FormatError = "QORB cannot proceed because of an incorrect file format";

// Verification already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RefusedHeader : public Verification, public testing::WithParamInterface<HeaderCase> {};

TEST_P(RefusedHeader, IsRefusedBeforeAnyRescan) {
    const HeaderCase& test = GetParam();
    std::string content;
    for (const std::string& line : test.Lines)
        content += line + "\r\n";
    const TVerificationResult result = Run(Temp.Write("bad.kdh", content));
    EXPECT_EQ(result.Outcome, test.Outcome);
    EXPECT_EQ(result.Refusal, test.Refusal);
    // Searching backwards from position 0 can match only at the start, so this demands that every
    // report is a pane line. A "rescan done" or "end" would fail it; a refusal without any report
    // passes.
    for (const std::string& event : Pass.Events)
        EXPECT_EQ(event.rfind("pane ", 0), 0u) << event;
}

// The cases follow the header from top to bottom, each one wrong at a later point. "$ FILE" lacks
// one letter of "$ FILES" and is refused as a missing line. Only the old version has an outcome of
// its own, although the rest of its header is in order.
INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedHeader,
    testing::Values(
        HeaderCase{"Empty", {}, TVerificationOutcome::HeaderRefused, FormatError},
        HeaderCase{
            "NoBeginLine", {"# BEGIN - 0.6"}, TVerificationOutcome::HeaderRefused, FormatError},
        HeaderCase{"OldVersion",
                   {"# BEGINQORB - 0.2", "$ DIRS - /;", "$ FILES - *.*;"},
                   TVerificationOutcome::TooOld,
                   "KDH file too old - Use QORB version 0.3 or less"},
        HeaderCase{
            "NoDirsLine", {"# BEGINQORB - 0.6"}, TVerificationOutcome::HeaderRefused, FormatError},
        HeaderCase{"DirsWithoutSemicolon",
                   {"# BEGINQORB - 0.6", "$ DIRS - /data"},
                   TVerificationOutcome::HeaderRefused,
                   FormatError + " - directories"},
        HeaderCase{"NoFilesLine",
                   {"# BEGINQORB - 0.6", "$ DIRS - /data;", "$ FILE - *.*;"},
                   TVerificationOutcome::HeaderRefused,
                   FormatError + " - extensions"},
        HeaderCase{"FilesWithoutSemicolon",
                   {"# BEGINQORB - 0.6", "$ DIRS - /data;", "$ FILES - *.*"},
                   TVerificationOutcome::HeaderRefused,
                   FormatError}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.Name; });

// The header stops after the version and has no directories line, yet the one report is about the
// version. So the version is judged before the next line is asked for.
TEST_F(Verification, AnOldVersionIsToldInThePaneAsItIsFound) {
    const TVerificationResult result = Run(HashFile({"# BEGINQORB - 0.2"}, {}));
    const std::string line = "ERROR: FILE GENERATED WITH AN OLD VERSION OF QORB";
    EXPECT_EQ(Pass.Events, std::vector<std::string>{"pane " + line});
}

TEST_F(Verification, AShortLineStopsThePassWithoutARefusal) {
    const std::string a = Temp.Write("data/a", "a");
    const std::string b = Temp.Write("data/b", "b");
    // The middle line is too short to hold a full digest and a path. The pass stops there, so the
    // file after it is not even announced, although its line is in order.
    const TVerificationResult result =
        Run(HashFile(Header(), {Listed(a), "0123456789\tshort", Listed(b)}));
    EXPECT_EQ(result.Outcome, TVerificationOutcome::ShortLine);
    EXPECT_EQ(result.Refusal, "");
    // The first file was verified before the stop and still counts.
    EXPECT_EQ(result.Checked, 1);
    EXPECT_TRUE(result.Added.empty()); // a stopped pass names no added file
    // The end is reported for a stopped pass too, so a sink can rely on it once the rescan is
    // done.
    EXPECT_EQ(Pass.Events,
              (std::vector<std::string>{"rescan done", "at " + a, "verified 1", "end"}));
}

TEST_F(Verification, AFileOnARemovableDriveWithoutDiskStopsThePass) {
    const std::string a = Temp.Write("data/a", "a");
    const std::string usb = Temp.MakeFolder("usb");
    // C covers the root, so the temporary files belong to a fixed drive, while the usb folder
    // stands for drive E.
    platform::SetDrivesForTests(
        {{'C', "/", platform::DRIVE_FIXED}, {'E', usb, platform::DRIVE_REMOVABLE}});
    // The digest of 40 zeros only gives the line its proper length, since photo.jpg is not created
    // and so is not hashed. Because E is passed as removable, the missing file ends the pass
    // instead of being reported as deleted.
    const TVerificationResult result =
        Run(HashFile(Header(), {Listed(a), std::string(40, '0') + "\t" + usb + "/photo.jpg"}), "E");
    EXPECT_EQ(result.Outcome, TVerificationOutcome::MissingDisk);
    EXPECT_EQ(result.Refusal, "No disk in drive E");
    // There is no "at" report for the photo: the drive is checked before the path is announced.
    EXPECT_EQ(Pass.Events,
              (std::vector<std::string>{"rescan done", "at " + a, "verified 1", "end"}));
}

} // namespace
