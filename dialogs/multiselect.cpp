#include "dialogs/multiselect.h"

#include "checker/ConfigurationFile.h"
#include "checker/SettingsHost.h"
#include "dialogs/SettingsChoosers.h"
#include "platform/Dialogs.h"
#include "platform/FileRead.h"
#include "platform/QtText.h"
#include "scan/ScanContext.h"

TPagesDlg* PagesDlg = nullptr;

namespace {

// True when the widget holds exactly the list's items, in its order.
bool Holds(const QListWidget* widget, const TListItems& list) {
    if (widget->count() != list.Count())
        return false;
    for (int i = 0; i < list.Count(); ++i)
        if (widget->item(i)->text() != platform::Shown(list[i]))
            return false;
    return true;
}

} // namespace

TPagesDlg::TPagesDlg(QWidget* owner) : platform::TForm(owner) {
    Form.setupUi(this);
    InitForm();
    OnClick(Form.IncludeBtn, [this] { IncludeBtnClick(); });
    OnClick(Form.IncAllBtn, [this] { IncAllBtnClick(); });
    OnClick(Form.ExcludeBtn, [this] { ExcludeBtnClick(); });
    OnClick(Form.ExAllBtn, [this] { ExcAllBtnClick(); });
    OnClick(Form.Directory, [this] { DirectoryClick(); });
    OnClick(Form.Remove, [this] { RemoveBtnClick(); });
    OnClick(Form.Full, [this] { CheckAllBoxes(); });
    OnClick(Form.OKBtn, [this] { OKBtnClick(); });
    OnClick(Form.Save, [this] { SaveClick(); });
    // "Annuler" closes the dialog by its modal result alone; "&Aide" does nothing.
    const std::pair<QListWidget*, TListItems*> lists[] = {{Form.DirList, &Lists.DirList},
                                                          {Form.SrcList, &Lists.SrcList},
                                                          {Form.DstList, &Lists.DstList}};
    for (const auto& [widget, items] : lists)
        connect(widget, &QListWidget::itemSelectionChanged, this,
                [this, widget = widget, items = items] { TakeSelection(widget, *items); });
    ShowLists();
}

void TPagesDlg::IncludeBtnClick() {
    Change([](TSettingsLists& lists) { lists.IncludeBtnClick(); });
}

void TPagesDlg::ExcludeBtnClick() {
    Change([](TSettingsLists& lists) { lists.ExcludeBtnClick(); });
}

void TPagesDlg::IncAllBtnClick() {
    Change([](TSettingsLists& lists) { lists.IncAllBtnClick(); });
}

void TPagesDlg::ExcAllBtnClick() {
    Change([](TSettingsLists& lists) { lists.ExcAllBtnClick(); });
}

void TPagesDlg::DirectoryClick() {
    std::string path;
    // Without a chosen folder the lists stay as they are and nothing is redrawn.
    if (!platform::BrowseForFolder("Select a directory", path))
        return;
    Change([&path](TSettingsLists& lists) { lists.AddDirectory(path); });
}

void TPagesDlg::RemoveBtnClick() {
    Change([](TSettingsLists& lists) { lists.RemoveBtnClick(); });
}

void TPagesDlg::OKBtnClick() {
    ApplySelection();
}

void TPagesDlg::CheckAllBoxes() {
    Form.Access->setCheckState(Form.Full->checkState());
    Form.Touch->setCheckState(Form.Full->checkState());
}

void TPagesDlg::SaveClick() {
    ApplySelection();
    TSettingsHost& main = SettingsHost();
    if (main.GetOutputFile().empty()) {
        platform::TOpenDialog& chooser = SettingsChoosers().OpenDialog();
        chooser.DefaultExt = "kdh";
        chooser.FileName = "qorb.kdh";
        chooser.Filter = "QORB Files and Hashes|*.kdh";
        chooser.InitialDir = main.GetInstall();
        if (!chooser.Execute())
            return;
        main.SetOutputFile(chooser.FileName);
        if (ScanContext.Directories->Count() > 0 && ScanContext.Patterns->Count() > 0) {
            main.SetConfigurationEnabled(true);
            UpdateSave();
        }
    }
    // The chooser keeps the settings of the window's form and offers the name chosen last.
    platform::TSaveDialog& chooser = SettingsChoosers().SaveDialog();
    if (!chooser.Execute()) {
        ModalResult = platform::mrNone; // the dialog stays open
        return;
    }
    const std::string fileName = chooser.FileName;
    if (platform::FileExists(fileName) &&
        platform::MessageDlg("Overwrite " + fileName, platform::mtConfirmation,
                             platform::mbYes | platform::mbNo | platform::mbCancel) !=
            platform::mrYes)
        return;
    ConfigurationLines(main.GetVersion(), *ScanContext.Directories, *ScanContext.Patterns,
                       main.GetOutputFile())
        .SaveToFile(fileName);
    main.SetOutputEnabled(true);
    main.SetSaveEnabled(false);
    main.SetConfigurationEnabled(true);
    Lists.SaveEnabled = false;
    ShowLists();
}

void TPagesDlg::UpdateSave() {
    Change([](TSettingsLists& lists) { lists.UpdateSave(); });
}

void TPagesDlg::ResetList() {
    Change([](TSettingsLists& lists) { lists.ResetList(); });
}

void TPagesDlg::ApplySelection() {
    // Unlike the rules run through Change, this one does not redraw; SaveClick calls ShowLists
    // itself at its end.
    Lists.ApplySelection();
}

void TPagesDlg::PrepareShowing() {
    Change([](TSettingsLists& lists) { lists.PrepareShowing(); });
}

void TPagesDlg::Clear() {
    Change([](TSettingsLists& lists) { lists.Clear(); });
}

void TPagesDlg::ShowLists() {
    Showing = true;
    const std::pair<QListWidget*, const TListItems*> lists[] = {{Form.DirList, &Lists.DirList},
                                                                {Form.SrcList, &Lists.SrcList},
                                                                {Form.DstList, &Lists.DstList}};
    for (const auto& [widget, items] : lists) {
        if (!Holds(widget, *items)) {
            widget->clear();
            for (int i = 0; i < items->Count(); ++i)
                widget->addItem(platform::Shown((*items)[i]));
        }
        for (int i = 0; i < items->Count(); ++i)
            widget->item(i)->setSelected(items->Selected(i));
    }
    Form.IncludeBtn->setEnabled(Lists.IncludeEnabled);
    Form.IncAllBtn->setEnabled(Lists.IncAllEnabled);
    Form.ExcludeBtn->setEnabled(Lists.ExcludeEnabled);
    Form.ExAllBtn->setEnabled(Lists.ExAllEnabled);
    Form.Save->setEnabled(Lists.SaveEnabled);
    Showing = false;
}

void TPagesDlg::TakeSelection(const QListWidget* widget, TListItems& list) {
    // Selections are matched by index, so they are taken only while widget and list have the same
    // number of rows.
    if (Showing || widget->count() != list.Count())
        return;
    for (int i = 0; i < list.Count(); ++i)
        list.SetSelected(i, widget->item(i)->isSelected());
}
