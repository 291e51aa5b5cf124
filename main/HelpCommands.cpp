// The Help menu: Help Index and About.
#include "main/QorbMain.h"

#include "dialogs/about.h"
#include "platform/Application.h"

void TLogoAppForm::HelpIndexClick() {
    platform::Application.HelpFile = InstallDir + "/qorb.hlp";
    platform::Application.HelpContents();
}

void TLogoAppForm::HelpAboutExecute() {
    AboutBox->ShowModal();
}
