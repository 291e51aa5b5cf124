#include "dialogs/about.h"

#include "QorbVersion.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : platform::TForm(owner) {
    setupUi(this);
    InitForm();
    Memo->setPlainText(Memo->toPlainText().arg(QLatin1String(QorbVersion)));
    // The memo has the background and text colours of tooltips.
    QPalette memoColours = Memo->palette();
    memoColours.setColor(QPalette::Base, memoColours.color(QPalette::ToolTipBase));
    memoColours.setColor(QPalette::Text, memoColours.color(QPalette::ToolTipText));
    Memo->setPalette(memoColours);
}
