// Verification benchmark, run by run.sh.
//   bench_verify make DIR        builds the tree: 100,000 files of 0 to 64 KiB and a few of
//                                several MiB, in nested folders
//   bench_verify make-small DIR  builds the same folders with 100,000 files of 1 KiB each
//   bench_verify write DIR KDH   writes the hash file of DIR with Process > Directory
//   bench_verify change DIR      changes 1% of the files, deletes 1% and adds 1%
//   bench_verify verify KDH      times VerifyHash over KDH once; prints "qorb=<s> walk=<s>
//                                rescan=<s> pass=<s> lines=<n> modified=<n> deleted=<n>
//                                added=<n>"
// The windows are built on Qt's offscreen platform; the choosers answer from a script.
#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchTree.h"
#include "dialogs/fileresults.h"
#include "main/QorbMain.h"
#include "platform/Application.h"
#include "platform/ScriptedInteraction.h"
#include "scan/ScanContext.h"
#include "scan/ScanProgress.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every hundredth file changed in its first byte, another hundredth deleted, and as many new.
int ChangeTree(const BenchTree& tree) {
    TreeWriter writer(7);
    for (int i = 0; i < kTreeFiles; i += 100) {
        const auto changed = tree.File(i + 17);
        std::fstream file(changed, std::ios::binary | std::ios::in | std::ios::out);
        char first = 0;
        if (!file.get(first)) { // an empty file gets one byte
            file.clear();
            first = 0;
        }
        file.seekp(0);
        file.put(static_cast<char>(first ^ 0x5A));
        std::filesystem::remove(tree.File(i + 53));
        if (!writer.Write(tree.File(i, "new"), writer.Random() % kSmallFileMax))
            return 1;
    }
    return 0;
}

// Passes the scanner's progress to the window and notes when the walk and the hashing end.
class TimingSink : public TScanProgressSink {
public:
    explicit TimingSink(TScanProgressSink& window) : Window(window) {}
    void SetStatusText(const std::string& text) override {
        Window.SetStatusText(text);
        LastStatus = Clock::now();
    }
    void SetFirstPaneLine(const std::string& text) override {
        Window.SetFirstPaneLine(text);
        LastPane = Clock::now();
    }
    Clock::time_point LastStatus, LastPane;

private:
    TScanProgressSink& Window;
};

int LineCount(const QPlainTextEdit* edit) {
    return edit->document()->isEmpty() ? 0 : edit->document()->blockCount();
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

int WriteHashFile(const std::string& root, const std::string& hashFile) {
    platform::TScriptedInteraction script;
    platform::SetInteraction(&script);
    platform::Application.CreateForm(LogoAppForm);
    platform::Application.CreateForm(PagesDlg1);
    script.AnswerFolder(root);
    script.AnswerFile(hashFile);
    LogoAppForm->Directory->trigger();
    std::printf("files=%d\n", ScanContext.FileCount);
    LogoAppForm->close();
    platform::Application.DestroyForms();
    return script.Messages().empty() ? 0 : 1;
}

int Verify(const std::string& hashFile) {
    platform::TScriptedInteraction script;
    platform::SetInteraction(&script);
    platform::Application.CreateForm(LogoAppForm);
    platform::Application.CreateForm(PagesDlg1);
    TimingSink sink(*LogoAppForm);
    SetScanProgressSink(&sink);
    const auto start = Clock::now();
    const bool read = LogoAppForm->VerifyHash(hashFile);
    const auto end = Clock::now();
    SetScanProgressSink(LogoAppForm);
    platform::TStringList lines;
    lines.LoadFromFile(hashFile);
    std::printf("qorb=%.3f walk=%.3f rescan=%.3f pass=%.3f lines=%d modified=%d deleted=%d "
                "added=%d\n",
                Seconds(start, end), Seconds(start, sink.LastStatus),
                Seconds(sink.LastStatus, sink.LastPane), Seconds(sink.LastPane, end),
                lines.Count() - 4, ScanContext.ModifiedCount, LineCount(PagesDlg1->RichEdit2),
                LineCount(PagesDlg1->RichEdit3));
    LogoAppForm->close();
    platform::Application.DestroyForms();
    return read && script.Messages().empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_verify make|make-small|change DIR, write DIR KDH, verify KDH\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "make")
        return BenchTree(argv[2]).Make();
    if (command == "make-small")
        return BenchTree(argv[2]).MakeUniform(1024);
    if (command == "change")
        return ChangeTree(BenchTree(argv[2]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (command == "write" && argc == 4)
        return WriteHashFile(argv[2], argv[3]);
    if (command == "verify")
        return Verify(argv[2]);
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
