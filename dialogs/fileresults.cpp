#include "dialogs/fileresults.h"

TPagesDlg1* PagesDlg1 = nullptr;

TPagesDlg1::TPagesDlg1(QWidget* owner) : platform::TForm(owner) {
    setupUi(this);
    InitForm();
    OnClick(OKBtn, [this] { OKBtnClick(); });
}

void TPagesDlg1::OKBtnClick() {
    // A modal showing ends on the button's modal result once this handler returns.
    if (!Modal())
        hide();
}
