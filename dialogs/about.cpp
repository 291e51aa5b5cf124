#include "dialogs/about.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : platform::TForm(owner) {
    setupUi(this);
    InitForm();
    // The memo has the background and text colours of tooltips.
    QPalette memoColours = Memo->palette();
    memoColours.setColor(QPalette::Base, memoColours.color(QPalette::ToolTipBase));
    memoColours.setColor(QPalette::Text, memoColours.color(QPalette::ToolTipText));
    Memo->setPalette(memoColours);
}
