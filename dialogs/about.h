// The about box: a fixed modal window with a read-only text and an OK button.
#pragma once

#include "platform/Form.h"
#include "ui_AboutBox.h"

class TAboutBox : public platform::TForm {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* owner = nullptr);

private:
    Ui::AboutBox Form;
};

extern TAboutBox* AboutBox;
