// The configuration view "QORB configuration": seven labelled fields that Selection > Show
// fills, and an OK button. It has no behaviour of its own.
#pragma once

#include "platform/Form.h"
#include "ui_OKBottomDlg.h"

class TOKBottomDlg : public platform::TForm, public Ui::OKBottomDlg {
    Q_OBJECT

public:
    explicit TOKBottomDlg(QWidget* owner = nullptr);
};

// Inside the class the name OKBottomDlg is the form's layout class: this is ::OKBottomDlg.
extern TOKBottomDlg* OKBottomDlg;
