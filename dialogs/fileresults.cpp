#include "dialogs/fileresults.h"

#include "platform/QtText.h"
#include "ui_PagesDlg1.h"

TPagesDlg1* PagesDlg1 = nullptr;

namespace {

// Appends the lines in one go, each as a line of its own. `appended` counts the lines the
// list took so far: a list of one empty line looks empty to the edit, which would take the
// next line into that line instead of adding it below.
void AppendLines(QPlainTextEdit* edit, const QStringList& lines, qsizetype& appended) {
    if (lines.isEmpty())
        return;
    QString text = lines.join(u'\n');
    if (appended > 0 && edit->document()->isEmpty())
        text.prepend(u'\n');
    edit->appendPlainText(text);
    appended += lines.size();
}

// Appends the lines to a list that was empty before them.
void AppendLines(QPlainTextEdit* edit, const QStringList& lines) {
    qsizetype none = 0;
    AppendLines(edit, lines, none);
}

} // namespace

TPagesDlg1::TPagesDlg1(QWidget* owner)
    : platform::TForm(owner), Form(std::make_unique<Ui::PagesDlg1>()) {
    Form->setupUi(this);
    InitForm();
    OnClick(Form->OKBtn, [this] { OKBtnClick(); });
}

TPagesDlg1::~TPagesDlg1() = default;

void TPagesDlg1::OKBtnClick() {
    // A modal showing ends on the button's modal result once this handler returns.
    if (!Modal())
        hide();
}

void TPagesDlg1::SetCaption(QWidget* sheet, const std::string& caption) {
    Form->PageControl1->setTabText(Form->PageControl1->indexOf(sheet), platform::Shown(caption));
}

void TPagesDlg1::SetTabVisible(QWidget* sheet, bool visible) {
    Form->PageControl1->setTabVisible(Form->PageControl1->indexOf(sheet), visible);
}

void TPagesDlg1::ClearLists() {
    Form->RichEdit1->clear();
    Form->RichEdit2->clear();
    Form->RichEdit3->clear();
}

void TPagesDlg1::StartVerification() {
    ClearLists();
    Form->Edit1->clear();
    Form->Edit2->clear();
    ModifiedLines = 0;
    DeletedLines = 0;
    SetCaption(Form->TabSheet1, "Modified files: ");
    SetCaption(Form->TabSheet2, "Deleted files: ");
    SetCaption(Form->TabSheet3, "Added files: ");
}

void TPagesDlg1::ShowVerificationProgress(const std::string& path, std::optional<int32_t> verified,
                                          const QStringList& modified, const QStringList& deleted) {
    AppendLines(Form->RichEdit1, modified, ModifiedLines);
    AppendLines(Form->RichEdit2, deleted, DeletedLines);
    Form->Edit2->setText(platform::Shown(path));
    if (verified)
        Form->Edit1->setText(platform::Shown("Verified files: " + std::to_string(*verified)));
}

void TPagesDlg1::ShowVerification(int32_t modified, int32_t deleted, const QStringList& added,
                                  int32_t addedCount) {
    Form->PageControl1->setCurrentWidget(modified > 0  ? Form->TabSheet1
                                         : deleted > 0 ? Form->TabSheet2
                                                       : Form->TabSheet3);
    Form->Edit2->setText("End of verification");
    SetCaption(Form->TabSheet1, "Modified files: " + std::to_string(modified));
    SetCaption(Form->TabSheet2, "Deleted files: " + std::to_string(deleted));
    AppendLines(Form->RichEdit3, added);
    SetCaption(Form->TabSheet3, "Added files: " + std::to_string(addedCount));
}

void TPagesDlg1::StartComparison() {
    ClearLists();
}

void TPagesDlg1::ShowFoundCount(const std::string& text) {
    Form->Edit1->setText(platform::Shown(text));
}

void TPagesDlg1::ShowComparison(const QStringList& deleted, const QStringList& added,
                                int32_t addedCount, const std::string& status) {
    AppendLines(Form->RichEdit3, added);
    AppendLines(Form->RichEdit2, deleted);
    Form->PageControl1->setCurrentWidget(deleted.size() > 0 ? Form->TabSheet2 : Form->TabSheet3);
    SetTabVisible(Form->TabSheet1, false);
    SetCaption(Form->TabSheet2, "Deleted files: " + std::to_string(deleted.size()));
    SetCaption(Form->TabSheet3, "Added files: " + std::to_string(addedCount));
    Form->Edit2->setText(platform::Shown(status));
}

void TPagesDlg1::EndComparison() {
    SetTabVisible(Form->TabSheet1, true);
}
