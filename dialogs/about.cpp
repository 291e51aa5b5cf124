#include "dialogs/about.h"

#include "QorbVersion.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : platform::TForm(owner) {
    Form.setupUi(this);
    InitForm();
    Form.Memo->setPlainText(Form.Memo->toPlainText().arg(QLatin1String(QorbVersion)));
    // The memo has the background and text colours of tooltips.
    QPalette memoColours = Form.Memo->palette();
    memoColours.setColor(QPalette::Base, memoColours.color(QPalette::ToolTipBase));
    memoColours.setColor(QPalette::Text, memoColours.color(QPalette::ToolTipText));
    Form.Memo->setPalette(memoColours);
}
