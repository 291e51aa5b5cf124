// The texts of the configuration view's rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker/ConfigurationRows.h"

using ::testing::ElementsAre;

namespace {

// Keeps empty strings as entries, which the test of a single empty entry depends on.
platform::TStringList ListOf(std::initializer_list<std::string> lines) {
    platform::TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// Empty strings and empty lists both show the placeholder. The rows follow the order of the values
// passed in, so the log file is the fourth row.
TEST(ConfigurationRows, WhatIsNotSetShowsAsNotSelected) {
    const std::string install = "/install", log = "/install/qorb.log", none;
    const platform::TStringList empty;
    EXPECT_THAT(ConfigurationRows({install, none, none, log, empty, empty, none}),
                ElementsAre("/install", "[not selected]", "[not selected]", "/install/qorb.log",
                            "[not selected]", "[not selected]", "[not selected]"));
}

// The semicolon stands only between entries, with none after the last. The hash file's Items
// differs: it ends every entry with one.
TEST(ConfigurationRows, ListsShowTheirEntriesJoinedBySemicolons) {
    const std::string install = "/i", input = "/a.cfg", output = "/o.kdh", log = "/l",
                      options = "C";
    const platform::TStringList directories = ListOf({"/data", "/home/x"});
    const platform::TStringList patterns = ListOf({"*.TXT"});
    EXPECT_THAT(ConfigurationRows({install, input, output, log, directories, patterns, options}),
                ElementsAre("/i", "/a.cfg", "/o.kdh", "/l", "/data;/home/x", "*.TXT", "C"));
}

// The placeholder depends on the number of entries, not on the joined text: one empty entry joins
// to "" but still counts as selected. Row 4 is the directories row.
TEST(ConfigurationRows, AListOfOneEmptyEntryIsAnEmptyText) {
    const std::string text = "x";
    const platform::TStringList oneEmpty = ListOf({""});
    EXPECT_EQ(ConfigurationRows({text, text, text, text, oneEmpty, oneEmpty, text})[4], "");
}

} // namespace
