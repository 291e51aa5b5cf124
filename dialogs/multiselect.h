// The settings dialog "QORB Settings": the directories a hashing run walks and the file
// extensions it keeps. Its state and rules are TSettingsLists; the window shows them and
// passes on the user's selections and clicks. "OK" applies the choice, "Save" applies it and
// writes a configuration file, "Annuler" closes without applying anything.
#pragma once

#include "checker/SettingsLists.h"
#include "platform/Form.h"
#include "ui_PagesDlg.h"

class TPagesDlg : public platform::TForm {
    Q_OBJECT

public:
    explicit TPagesDlg(QWidget* owner = nullptr);

    // The button handlers.
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    void DirectoryClick();
    void RemoveBtnClick();
    void OKBtnClick();
    void CheckAllBoxes();
    // Writes a configuration file; also run by Selection > Save.
    void SaveClick();

    // The rules the main window's commands run on the dialog, shown at once.
    void UpdateSave();
    void ResetList();
    void ApplySelection();
    // Selection > Settings, before the dialog is shown: the lists from the scan record.
    void PrepareShowing();
    // Selection > Reset: no directory, every extension offered again, Save disabled.
    void Clear();

private:
    Ui::PagesDlg Form;
    // What the lists and buttons show. After changing it directly, call ShowLists.
    TSettingsLists Lists;

    // Shows Lists: the items and selections of the three lists and the enabled buttons.
    void ShowLists();
    // Runs a rule on Lists and shows the result.
    template <class TRule> void Change(TRule rule) {
        rule(Lists);
        ShowLists();
    }
    void TakeSelection(const QListWidget* widget, TListItems& list);

    bool Showing = false; // ShowLists is writing the widgets: selections are not taken back
};

extern TPagesDlg* PagesDlg;
