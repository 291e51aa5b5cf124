// The toolkit's own options on the command line change nothing: the application object is
// given the program's name alone. (A platform named on the command line would end the run.)
#include <QApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "main/QtCommandLine.h"

namespace {

TEST(CommandLine, TheToolkitsOptionsHaveNoEffect) {
    const TempFolder folder;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string styleSheet = folder.Write("red.qss", "QWidget { background: red; }");

    std::vector<std::string> words = {"/usr/bin/qorb", "-reverse", "-style",    "windows",
                                      "-stylesheet",   styleSheet, "-platform", "no-such-platform"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    TQtCommandLine commandLine(int(words.size()), argv.data());
    QApplication application(commandLine.Count, commandLine.Values);
    EXPECT_EQ(QApplication::arguments(), QStringList{"/usr/bin/qorb"});
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(application.styleSheet().isEmpty());
    EXPECT_EQ(QApplication::platformName(), "offscreen");
}

TEST(CommandLine, AProcessWithoutArgumentsIsNamedQorb) {
    char* none[] = {nullptr};
    TQtCommandLine commandLine(0, none);
    EXPECT_EQ(commandLine.Count, 1);
    EXPECT_STREQ(commandLine.Values[0], "qorb");
    EXPECT_EQ(commandLine.Values[1], nullptr);
}

} // namespace
