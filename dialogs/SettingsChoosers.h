// The main window's file choosers as the settings dialog borrows them: its Save asks for the
// output file in the shared open chooser and for the configuration file in the chooser of
// configuration files, so that both keep what the user chose last.
#pragma once

#include "platform/Dialogs.h"

class TSettingsChoosers {
public:
    virtual ~TSettingsChoosers() = default;

    virtual platform::TOpenDialog& OpenDialog() = 0;
    virtual platform::TSaveDialog& SaveDialog() = 0;
};

// Installs the main window's choosers (not owned; nullptr: none).
void SetSettingsChoosers(TSettingsChoosers* choosers);

// The choosers installed; a use without them is a fault of the program: it aborts.
TSettingsChoosers& SettingsChoosers();
