// The main window as the settings dialog reaches it: the accessors of its configuration
// texts, the three menu items that follow a configuration's progress, and its file choosers.
#pragma once

#include <string>

namespace platform {
class TOpenDialog;
class TSaveDialog;
} // namespace platform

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

    // The main window's shared open chooser and its chooser of configuration files.
    virtual platform::TOpenDialog& OpenDialog() = 0;
    virtual platform::TSaveDialog& SaveDialog() = 0;
};

// Installs the main window's side (not owned; nullptr: none).
void SetSettingsHost(TSettingsHost* host);

// The side installed; a use without one is a fault of the program: it aborts.
TSettingsHost& SettingsHost();
