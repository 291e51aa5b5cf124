// The configuration view "QORB configuration": seven labelled fields that Selection > Show
// fills, and an OK button. It has no behaviour of its own.
#pragma once

#include "checker/ConfigurationRows.h"
#include "platform/Form.h"
#include "ui_OKBottomDlg.h"

class TOKBottomDlg : public platform::TForm {
    Q_OBJECT

public:
    explicit TOKBottomDlg(QWidget* owner = nullptr);

    // Puts the rows in the fields Edit1 to Edit7, each shown from its first character: a
    // long path begins with what names it.
    void ShowRows(const TConfigurationRows& rows);

private:
    Ui::OKBottomDlg Form;
};

extern TOKBottomDlg* OKBottomDlg;
