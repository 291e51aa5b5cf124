// The results pane and the status bar as the commands and the scanner's progress write them.
#include "main/QorbMain.h"

#include <QTextBlock>
#include <QTextCursor>

#include "platform/ProgressPainting.h"
#include "platform/QtText.h"

namespace {

// A walk sets the status text at the end of every folder: painting each of them would cost
// more than the walk itself, so progress is painted some 40 times a second.
constexpr std::int64_t ProgressPaintInterval = 25; // ms
platform::TTimedPainter StatusPainter(ProgressPaintInterval);
platform::TTimedPainter PanePainter(ProgressPaintInterval);

} // namespace

void TLogoAppForm::AppendPaneLine(const std::string& line) {
    RichEdit->appendPlainText(platform::Shown(line));
}

void TLogoAppForm::ClearPane() {
    RichEdit->clear();
}

void TLogoAppForm::SetStatusText(const std::string& text) {
    StatusBar->showMessage(platform::Shown(text));
    StatusPainter.Changed(StatusBar);
}

void TLogoAppForm::SetFirstPaneLine(const std::string& text) {
    QTextCursor cursor(RichEdit->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(platform::Shown(text));
    PanePainter.Changed(RichEdit->viewport());
}
