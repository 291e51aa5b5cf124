#include "dialogs/configuration.h"

#include "platform/QtText.h"

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(QWidget* owner) : platform::TForm(owner) {
    Form.setupUi(this);
    InitForm();
}

void TOKBottomDlg::ShowRows(const TConfigurationRows& rows) {
    QLineEdit* const fields[ConfigurationRowCount] = {
        Form.Edit1, Form.Edit2, Form.Edit3, Form.Edit4, Form.Edit5, Form.Edit6, Form.Edit7};
    for (int row = 0; row < ConfigurationRowCount; ++row) {
        fields[row]->setText(platform::Shown(rows[row]));
        fields[row]->setCursorPosition(0);
    }
}
