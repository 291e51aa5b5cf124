// The configuration file's lines as the writer builds them and as the reader takes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "checker/ConfigurationFile.h"
#include "platform/Exceptions.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

// Adds the lines one by one in order; empty strings and duplicates are handed over like any other
// line.
platform::TStringList ListOf(const Strings& lines) {
    platform::TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

Strings Lines(const platform::TStringList& list) {
    Strings lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// What the reader took from the lines, starting from an output file and options set before.
struct Taken {
    bool Accepted = false;
    Strings Directories;
    Strings Patterns;
    // These two start values are markers: a test that still finds them knows that the reader
    // assigned nothing.
    std::string Options = "before";
    std::string OutputFile = "/before.kdh";
};

// Runs the reader on fresh, empty lists. Options and output file are taken's own strings, so the
// reader changes them in place, while the two lists are copied into vectors afterwards for
// comparing.
Taken Take(const Strings& lines) {
    platform::TStringList directories, patterns;
    Taken taken;
    taken.Accepted =
        TakeConfiguration(ListOf(lines), {directories, patterns, taken.Options, taken.OutputFile});
    taken.Directories = Lines(directories);
    taken.Patterns = Lines(patterns);
    return taken;
}

const std::string Header = "# QORB configuration file version 0.6";

TEST(ConfigurationFile, WriterBuildsExactlyTheLinesOfTheFormat) {
    const platform::TStringList lines = ConfigurationLines(
        "0.6", ListOf({"/data", "/home/a b"}), ListOf({"*.DOC", "*.XL?"}), "/out/qorb.kdh");
    // The text is compared whole, so the order of the sections, the CR LF after every line, the
    // last one included, and the fixed "$ OPTIONS=C" are all part of the format.
    EXPECT_EQ(lines.Text(), "# QORB configuration file version 0.6\r\n"
                            "$ DIRS\r\n"
                            "/data\r\n"
                            "/home/a b\r\n"
                            "$ ENDDIRS\r\n"
                            "$ FILES\r\n"
                            "*.DOC\r\n"
                            "*.XL?\r\n"
                            "$ ENDFILES\r\n"
                            "$ OPTIONS=C\r\n"
                            "$ OUTPUT=/out/qorb.kdh\r\n");
}

// Section markers are written even around nothing, and "$ OUTPUT=" appears without a name. The
// reader takes such a line as no output at all.
TEST(ConfigurationFile, WriterWritesEmptySectionsAndAnEmptyOutput) {
    EXPECT_THAT(Lines(ConfigurationLines("0.6", {}, {}, "")),
                ElementsAre(Header, "$ DIRS", "$ ENDDIRS", "$ FILES", "$ ENDFILES", "$ OPTIONS=C",
                            "$ OUTPUT="));
}

// A line break inside a name would split it when read back: the first case would turn one
// directory into "/a" and a separate "$ OUTPUT=/etc/x" line. The cases cover LF and CR, an entry
// that is not the first, and the output name.
TEST(ConfigurationFile, WriterRefusesANameThatWouldReadBackAsOtherLines) {
    const std::pair<Strings, std::string> cases[] = {
        {{"/a\n$ OUTPUT=/etc/x"}, "/out.kdh"},
        {{"/ok", "/a\rb"}, "/out.kdh"},
        {{"/ok"}, "/out\n.kdh"},
    };
    for (const auto& [directories, output] : cases)
        EXPECT_THROW(ConfigurationLines("0.6", ListOf(directories), ListOf({"*.*"}), output),
                     platform::Exception);
}

// The entries are chosen to be mistaken easily: an empty line, a marker's text behind a slash, and
// a semicolon, which separates items elsewhere. Options come back as "C" because the writer puts
// that in, not because the test passes it.
TEST(ConfigurationFile, WrittenLinesReadBackAsTheSameConfiguration) {
    const Strings directories = {"/data", "", "/$ ENDFILES", "/x;y"};
    const Strings patterns = {"*.*", "*.", "README"};
    const Taken taken =
        Take(Lines(ConfigurationLines("0.6", ListOf(directories), ListOf(patterns), "/o.kdh")));
    EXPECT_TRUE(taken.Accepted);
    EXPECT_EQ(taken.Directories, directories);
    EXPECT_EQ(taken.Patterns, patterns);
    EXPECT_EQ(taken.Options, "C");
    EXPECT_EQ(taken.OutputFile, "/o.kdh");
}

// "# QORB configuration file" is exactly 25 characters, so "filer" and any version pass, while
// "fil" with 24 fails. Case and a leading space matter, and the header must be the first line: the
// last case has it second and is refused.
TEST(ConfigurationFile, HeaderIsRecognisedByItsFirst25Characters) {
    const std::pair<Strings, bool> cases[] = {
        {{"# QORB configuration file version 9.9"}, true},
        {{"# QORB configuration file"}, true},
        {{"# QORB configuration filer"}, true},
        {{"# qorb configuration file version 0.6"}, false},
        {{" # QORB configuration file version 0.6"}, false},
        {{"# QORB configuration fil"}, false},
        {{""}, false},
        {{}, false},
        {{"$ DIRS", Header}, false},
    };
    for (const auto& [lines, accepted] : cases) {
        const Taken taken = Take(lines);
        // The case with no lines at all has no first line to print, so lines[0] must not be
        // touched there.
        EXPECT_EQ(taken.Accepted, accepted) << (lines.empty() ? "(no line)" : lines[0]);
        // A refused file must leave the values set before as they were.
        if (!accepted) {
            EXPECT_EQ(taken.Options, "before");
            EXPECT_EQ(taken.OutputFile, "/before.kdh");
        }
    }
}

// Without "$ ENDDIRS" the later markers are read as directory entries. The patterns therefore stay
// empty, and the output line never takes effect.
TEST(ConfigurationFile, ASectionWithoutItsEndRunsToTheEndOfTheFile) {
    const Taken taken =
        Take({Header, "$ DIRS", "/a", "$ FILES", "*.TXT", "$ ENDFILES", "$ OUTPUT=/o.kdh"});
    EXPECT_THAT(taken.Directories,
                ElementsAre("/a", "$ FILES", "*.TXT", "$ ENDFILES", "$ OUTPUT=/o.kdh"));
    EXPECT_THAT(taken.Patterns, IsEmpty());
    EXPECT_EQ(taken.OutputFile, "/before.kdh");
}

// The trailing space keeps "$ DIRS " from opening a section, so "/a" falls outside any section and
// is dropped. The output line that follows is then read as a setting, and the end markers without
// a start do no harm to it.
TEST(ConfigurationFile, MarkersCountOnlyAsWholeLines) {
    const Taken taken =
        Take({Header, "$ DIRS ", "/a", "$ OUTPUT=/o.kdh", "$ ENDDIRS", "$ ENDFILES", "$ dirs"});
    EXPECT_THAT(taken.Directories, IsEmpty());
    EXPECT_EQ(taken.OutputFile, "/o.kdh");
}

// A second section of the same kind appends to the first instead of replacing it. The empty line
// inside the second directory section counts as an entry.
TEST(ConfigurationFile, SectionsAddUpInFileOrder) {
    const Taken taken = Take({Header, "$ DIRS", "/a", "$ ENDDIRS", "$ FILES", "*.A", "$ ENDFILES",
                              "$ DIRS", "/b", "", "$ ENDDIRS", "$ FILES", "*.B", "$ ENDFILES"});
    EXPECT_THAT(taken.Directories, ElementsAre("/a", "/b", ""));
    EXPECT_THAT(taken.Patterns, ElementsAre("*.A", "*.B"));
}

// The 20 letters A to T are cut after N, the 14th. Spaces are kept, and an empty value does
// replace the options set before, unlike an empty output name.
TEST(ConfigurationFile, OptionsKeepAtMost14Characters) {
    const std::pair<std::string, std::string> cases[] = {
        {"$ OPTIONS=ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
        {"$ OPTIONS=C", "C"},
        {"$ OPTIONS=", ""},
        {"$ OPTIONS= x ", " x "},
    };
    for (const auto& [line, options] : cases)
        EXPECT_EQ(Take({Header, line}).Options, options) << line;
}

// An empty name keeps "/before.kdh", but a single space counts as a name and is stored untrimmed.
// Of two output lines the later one wins.
TEST(ConfigurationFile, AnOutputLineSetsTheOutputOnlyWhenItNamesAFile) {
    const std::pair<Strings, std::string> cases[] = {
        {{Header, "$ OUTPUT=/new.kdh"}, "/new.kdh"},
        {{Header, "$ OUTPUT="}, "/before.kdh"},
        {{Header}, "/before.kdh"},
        {{Header, "$ OUTPUT=/a.kdh", "$ OUTPUT=/b.kdh"}, "/b.kdh"},
        {{Header, "$ OUTPUT= "}, " "},
    };
    for (const auto& [lines, output] : cases)
        EXPECT_EQ(Take(lines).OutputFile, output) << lines.back();
}

// Only the section's own end marker closes it: "$ ENDDIRS" inside "$ FILES" is just another
// pattern, and so is a repeated header. Settings inside the section are not applied, so both
// markers survive.
TEST(ConfigurationFile, InsideASectionEveryLineIsAnEntry) {
    const Taken taken = Take({Header, "$ FILES", "$ OPTIONS=X", "$ OUTPUT=/o.kdh", "$ DIRS",
                              "$ ENDDIRS", Header, "$ ENDFILES"});
    EXPECT_THAT(taken.Patterns,
                ElementsAre("$ OPTIONS=X", "$ OUTPUT=/o.kdh", "$ DIRS", "$ ENDDIRS", Header));
    EXPECT_THAT(taken.Directories, IsEmpty());
    EXPECT_EQ(taken.Options, "before");
    EXPECT_EQ(taken.OutputFile, "/before.kdh");
}

// Reading a file: what it leaves unset takes its default, a file that is missing or no
// configuration gives nothing.
class LoadConfigurationTest : public ::testing::Test {
protected:
    // "/install" is the folder from which the default output file is built. The folder need not
    // exist, as these tests compare only the resulting name.
    bool Load(const std::string& fileName) {
        return LoadConfiguration(fileName, "/install",
                                 {Directories, Patterns, Options, OutputFile});
    }

    TempFolder Folder;
    // All four start empty, so whatever a test finds in them was put there by the load.
    platform::TStringList Directories, Patterns;
    std::string Options, OutputFile;
};

// A directory section that is present but empty counts as unset and gets "/". Patterns and output
// file get defaults too, while options have none and stay empty.
TEST_F(LoadConfigurationTest, WhatTheFileLeavesUnsetTakesItsDefault) {
    ASSERT_TRUE(Load(Folder.Write("a.cfg", Header + "\r\n$ DIRS\r\n$ ENDDIRS\r\n")));
    EXPECT_THAT(Lines(Directories), ElementsAre("/"));
    EXPECT_THAT(Lines(Patterns), ElementsAre("*.*"));
    EXPECT_EQ(OutputFile, "/install/qorb.kdh");
    EXPECT_EQ(Options, "");
}

// Once the file sets a value, the default must not be added to it: each list holds just the one
// entry from the file.
TEST_F(LoadConfigurationTest, WhatTheFileSetsIsKept) {
    ASSERT_TRUE(
        Load(Folder.Write("a.cfg", Header + "\r\n$ DIRS\r\n/data\r\n$ ENDDIRS\r\n$ FILES\r\n"
                                            "*.TXT\r\n$ ENDFILES\r\n$ OPTIONS=C\r\n"
                                            "$ OUTPUT=/o.kdh\r\n")));
    EXPECT_THAT(Lines(Directories), ElementsAre("/data"));
    EXPECT_THAT(Lines(Patterns), ElementsAre("*.TXT"));
    EXPECT_EQ(OutputFile, "/o.kdh");
    EXPECT_EQ(Options, "C");
}

// Three ways to fail: no such file, a file with a different first line, and a folder in place of a
// file. Defaults must not be filled in either, so the lists and the output file stay empty.
TEST_F(LoadConfigurationTest, AMissingFileOrAnotherFileGivesNothing) {
    for (const std::string& fileName :
         {Folder.Join("missing.cfg"), Folder.Write("other.cfg", "# another file\r\n$ DIRS\r\n"),
          Folder.MakeFolder("folder.cfg")}) {
        SCOPED_TRACE(fileName);
        EXPECT_FALSE(Load(fileName));
        EXPECT_EQ(Directories.Count(), 0);
        EXPECT_EQ(Patterns.Count(), 0);
        EXPECT_EQ(OutputFile, "");
    }
}

} // namespace
