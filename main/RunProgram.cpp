#include "main/RunProgram.h"

#include <QApplication>
#include <QIcon>

#include "dialogs/about.h"
#include "dialogs/configuration.h"
#include "dialogs/fileresults.h"
#include "dialogs/multiselect.h"
#include "dialogs/password.h"
#include "main/QorbMain.h"
#include "platform/Application.h"

int RunProgram() {
    Q_INIT_RESOURCE(qorb);
    QApplication::setWindowIcon(QIcon(":/qorb.xpm"));
    // The program ends when the main window closes, whatever other window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::Application.HelpFile = "qorb.hlp";
    // The windows in their fixed order: main window, result window, settings dialog,
    // configuration view, about box, password dialog.
    platform::Application.CreateForm(LogoAppForm);
    platform::Application.CreateForm(PagesDlg1);
    platform::Application.CreateForm(PagesDlg);
    platform::Application.CreateForm(OKBottomDlg);
    platform::Application.CreateForm(AboutBox);
    platform::Application.CreateForm(PasswordDlg);
    platform::Application.Title = "QORB";
    platform::Application.Run();
    platform::Application.DestroyForms();
    return 0;
}
