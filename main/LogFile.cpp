// The log commands: Viewlog and Exit.
#include "main/QorbMain.h"

#include <QStringList>

void TLogoAppForm::ViewLogExecute() {
    // Must come before LoadFromFile, because the view is filled from the file on disk.
    SaveLog();
    // Adding the flag keeps the window's other state bits.
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    platform::TStringList lines;
    lines.LoadFromFile(LogFile);
    QStringList shown;
    for (int i = 0; i < lines.Count(); ++i)
        shown.append(QString::fromUtf8(lines[i].data(), qsizetype(lines[i].size())));
    RichEdit->setPlainText(shown.join('\n'));
    RichEdit->setFocus();
}

void TLogoAppForm::FileExitExecute() {
    close();
}
