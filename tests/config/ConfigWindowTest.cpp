/*
 * Starts the main window for a test, sets PagesDlg and OKBottomDlg to a fresh settings dialog and
 * configuration view, and drives them through their widgets. Show and Input queue their scripted
 * answers before triggering the menu action, because the view opens, is read and is closed inside
 * that trigger. TearDown destroys the two windows and clears their pointers before the main
 * window's own teardown runs.
 */
#include "ConfigWindowTest.h"

#include <algorithm>

#include "ChildWidget.h"
#include "scan/ScanContext.h"

void ConfigWindowTest::SetUp() {
    MainWindowTest::SetUp();
    Start();
    Settings = std::make_unique<TPagesDlg>();
    PagesDlg = Settings.get();
    View = std::make_unique<TOKBottomDlg>();
    OKBottomDlg = View.get();
}

void ConfigWindowTest::TearDown() {
    View.reset();
    OKBottomDlg = nullptr;
    Settings.reset();
    PagesDlg = nullptr;
    MainWindowTest::TearDown();
}

std::vector<std::string> ConfigWindowTest::ViewFields(const TOKBottomDlg& view) {
    std::vector<std::string> fields;
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
        fields.push_back(Child<QLineEdit>(view, name)->text().toStdString());
    return fields;
}

std::vector<std::string> ConfigWindowTest::Show() {
    std::vector<std::string> fields;
    // The action fills the local list by reference, which works because it runs before trigger
    // returns.
    Script.AnswerForm([&fields](platform::TForm& form) {
        fields = ViewFields(static_cast<TOKBottomDlg&>(form));
        platform::Click(form, "OKBtn");
    });
    Window->Show->trigger();
    return fields;
}

std::vector<std::string> ConfigWindowTest::Input(const std::string& file) {
    std::vector<std::string> fields;
    Script.AnswerFile(file);
    Script.AnswerForm([&fields](platform::TForm& form) {
        fields = ViewFields(static_cast<TOKBottomDlg&>(form));
        platform::Click(form, "OKBtn");
    });
    Window->Input->trigger();
    // A refused file opens no view, so its form answer would stay queued and could be taken by a
    // later form.
    EXPECT_FALSE(Script.Pending()) << "the configuration view was not shown";
    return fields;
}

void ConfigWindowTest::Select(QListWidget* list, const std::vector<std::string>& items) {
    // Earlier selections would otherwise be moved along. A text that the list does not hold is
    // skipped silently.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (std::find(items.begin(), items.end(), list->item(i)->text().toStdString()) !=
            items.end())
            list->item(i)->setSelected(true);
}

std::vector<std::string> ConfigWindowTest::Items(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdString());
    return items;
}

std::vector<std::string> ConfigWindowTest::Lines(const platform::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

void ConfigWindowTest::Choose(const std::vector<std::string>& directories,
                              const std::vector<std::string>& extensions) {
    for (const std::string& directory : directories) {
        // Each click on the button takes one folder answer, so the answer has to be queued first.
        Script.AnswerFolder(directory);
        platform::Click(*Settings, "Directory");
    }
    Select(Child<QListWidget>(*Settings, "SrcList"), extensions);
    platform::Click(*Settings, "IncludeBtn");
}
