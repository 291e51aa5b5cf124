// The result window "File operations": the modified, deleted and added files of a verification
// or a comparison, one tab each, with a count field and a status field. It owns its widgets
// (Edit1, Edit2, RichEdit1..3, PageControl1, TabSheet1..3, OKBtn, by those object names) and
// shows what its callers give it.
#pragma once

#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Form.h"

namespace Ui {
class PagesDlg1;
}
class QPlainTextEdit;

class TPagesDlg1 : public platform::TForm {
    Q_OBJECT

public:
    explicit TPagesDlg1(QWidget* owner = nullptr);
    ~TPagesDlg1() override;

    // Closes the window: shown without waiting it is hidden; shown modally its showing ends.
    void OKBtnClick();

    // A verification: empties the lists and fields and gives the tabs their captions without
    // counts; then, as the pass goes, the path it is at, the count verified, and the modified
    // and deleted files found since the last call; at the end the counts in the captions, the
    // active tab, the final word and the added files.
    void StartVerification();
    void ShowVerificationProgress(const std::string& path, std::optional<int32_t> verified,
                                  const QStringList& modified, const QStringList& deleted);
    void ShowVerification(int32_t modified, int32_t deleted, const QStringList& added,
                          int32_t addedCount);

    // A comparison: empties the lists; the count of files found; the deleted and added files
    // with their counts, the Modified tab hidden and the status word; after its showing the
    // Modified tab back.
    void StartComparison();
    void ShowFoundCount(const std::string& text);
    void ShowComparison(const QStringList& deleted, const QStringList& added, int32_t addedCount,
                        const std::string& status);
    void EndComparison();

private:
    void SetCaption(QWidget* sheet, const std::string& caption);
    void SetTabVisible(QWidget* sheet, bool visible);
    void ClearLists();

    std::unique_ptr<Ui::PagesDlg1> Form;
    // Lines appended to the modified and deleted lists since the verification started.
    qsizetype ModifiedLines = 0;
    qsizetype DeletedLines = 0;
};

// Inside the class the name PagesDlg1 is the form's layout class: this is ::PagesDlg1.
extern TPagesDlg1* PagesDlg1;
