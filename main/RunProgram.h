// The main function's steps once the application object exists.
#pragma once

// Sets the help file name, creates the windows in their order, sets the title "QORB", runs
// the message loop until the main window has closed, destroys the windows; returns 0.
int RunProgram();
