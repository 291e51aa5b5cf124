// The program's main function. The command line is not read (Qt takes its own options).
#include <QApplication>

#include "main/RunProgram.h"
#include "platform/Interaction.h"
#include "platform/QtInteraction.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::QtInteraction interaction;
    platform::SetInteraction(&interaction);
    return RunProgram();
}
