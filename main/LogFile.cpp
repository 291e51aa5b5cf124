// The log commands: Viewlog and Exit.
#include "main/QorbMain.h"
#include "platform/QtText.h"

#include <QStringList>

void TLogoAppForm::ViewLogExecute() {
    // The pane is filled from the file, not from Log, so entries added since the last save must be
    // written first.
    SaveLog();
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    platform::TStringList lines;
    lines.LoadFromFile(LogFile);
    QStringList shown;
    for (int i = 0; i < lines.Count(); ++i)
        shown.append(platform::Shown(lines[i]));
    RichEdit->setPlainText(shown.join('\n'));
    RichEdit->setFocus();
}

void TLogoAppForm::FileExitExecute() {
    // closeEvent refuses this while a running command lets events through.
    close();
}
