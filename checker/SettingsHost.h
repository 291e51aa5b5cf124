// The main window as the settings lists' rules reach it: the accessors of its configuration
// texts and the three menu items that follow a configuration's progress. The settings
// dialog's file choosers are window things: see dialogs/SettingsChoosers.h.
#pragma once

#include <string>

class TSettingsHost {
public:
    virtual ~TSettingsHost() = default;

    virtual std::string GetVersion() = 0;
    virtual std::string GetOutputFile() = 0;
    virtual std::string GetInstall() = 0;
    virtual void SetOutputFile(const std::string& name) = 0;

    // Selection > Output, Selection > Save and Process > Configuration.
    virtual void SetOutputEnabled(bool enabled) = 0;
    virtual void SetSaveEnabled(bool enabled) = 0;
    virtual void SetConfigurationEnabled(bool enabled) = 0;
};

// Installs the main window's side (not owned; nullptr: none).
void SetSettingsHost(TSettingsHost* host);

// The side installed; a use without one is a fault of the program: it aborts.
TSettingsHost& SettingsHost();
