// A main window started in a fresh folder, with an about box, one fixed drive and the
// scripted interaction.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WindowTest.h"
#include "dialogs/about.h"
#include "main/QorbMain.h"

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window, which runs the start-up.
    TLogoAppForm& Start();

    // The log file's lines; each must end in CR LF.
    std::vector<std::string> LogLines() const;
    std::string Pane() const;

    std::unique_ptr<TLogoAppForm> Window;
    std::unique_ptr<TAboutBox> About;
};

// A self-test that fails.
int FailingSelfTest(TSha1Engine* engine);
