/*
 * Builds the configuration view's widgets; the code that shows it fills them.
 */
#include "dialogs/configuration.h"

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(QWidget* owner) : platform::TForm(owner) {
    setupUi(this);
    InitForm();
}
