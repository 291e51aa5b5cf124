// The results pane and the status bar as the commands and the scanner's progress write them.
#include "main/QorbMain.h"

#include <QTextBlock>
#include <QTextCursor>

#include "platform/ProgressPainting.h"

namespace {

QString Shown(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

void TLogoAppForm::AppendPaneLine(const std::string& line) {
    RichEdit->appendPlainText(Shown(line));
}

void TLogoAppForm::ClearPane() {
    RichEdit->clear();
}

void TLogoAppForm::SetStatusText(const std::string& text) {
    StatusBar->showMessage(Shown(text));
    platform::PaintProgress(StatusBar);
}

void TLogoAppForm::SetFirstPaneLine(const std::string& text) {
    QTextCursor cursor(RichEdit->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Shown(text));
    platform::PaintProgress(RichEdit->viewport());
}
