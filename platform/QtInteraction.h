// The interaction of the program: Qt's message boxes and file dialogs, modal event loops and
// the desktop's viewer.
#pragma once

#include "platform/Interaction.h"

namespace platform {

class TQtInteraction : public TInteraction {
public:
    int ShowMessage(const TMessageRequest& request) override;
    std::optional<std::string> ChooseFile(const TFileChooserRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;
    int ShowModal(TForm& form) override;
    bool OpenHelpFile(const std::string& path) override;
};

} // namespace platform
