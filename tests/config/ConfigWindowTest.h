// The main window started in a fresh folder with its settings dialog and configuration view,
// the windows the Selection menu works with.
#pragma once

#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "dialogs/configuration.h"
#include "dialogs/multiselect.h"

class ConfigWindowTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The texts of the configuration view's seven fields, in row order.
    static std::vector<std::string> ViewFields(const TOKBottomDlg& view);
    // Runs Selection > Show and gives the seven fields it showed.
    std::vector<std::string> Show();
    // Runs Selection > Input, the chooser answering `file`, for a file that is taken over:
    // gives the fields of the configuration view shown on the way, closed with OK.
    std::vector<std::string> Input(const std::string& file);
    // Selects exactly the items of a list box that have these texts, as a click on the first
    // and a click with Ctrl on each other would.
    static void Select(QListWidget* list, const std::vector<std::string>& items);
    static std::vector<std::string> Items(const QListWidget* list);
    static std::vector<std::string> Lines(const platform::TStringList& list);
    // The settings dialog set to the directories and extensions given, as a user would,
    // without showing it.
    void Choose(const std::vector<std::string>& directories,
                const std::vector<std::string>& extensions);

    std::unique_ptr<TPagesDlg> Settings;
    std::unique_ptr<TOKBottomDlg> View;
};
