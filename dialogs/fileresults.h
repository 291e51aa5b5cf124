// The result window "File operations": the modified, deleted and added files of a verification
// or a comparison, one tab each, with a count field and a status field.
#pragma once

#include "platform/Form.h"
#include "ui_PagesDlg1.h"

class TPagesDlg1 : public platform::TForm, public Ui::PagesDlg1 {
    Q_OBJECT

public:
    explicit TPagesDlg1(QWidget* owner = nullptr);

    // Closes the window: shown without waiting it is hidden; shown modally its showing ends.
    void OKBtnClick();
};

// Inside the class the name PagesDlg1 is the form's layout class: this is ::PagesDlg1.
extern TPagesDlg1* PagesDlg1;
