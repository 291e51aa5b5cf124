// The program's main function. The command line is not read, by the program nor by Qt.
#include <QApplication>

#include "main/QtCommandLine.h"
#include "main/RunProgram.h"
#include "platform/Interaction.h"
#include "platform/QtInteraction.h"

int main(int argc, char* argv[]) {
    TQtCommandLine commandLine(argc, argv);
    QApplication application(commandLine.Count, commandLine.Values);
    platform::TQtInteraction interaction;
    platform::SetInteraction(&interaction);
    return RunProgram();
}
