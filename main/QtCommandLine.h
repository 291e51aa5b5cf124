// What the toolkit is given of the command line: the program's name alone. The program reads
// no argument, so none of the toolkit's own options (-reverse, -style, -stylesheet and the
// like) may change it either.
#pragma once

struct TQtCommandLine {
    // argv[0] of the process; a process started without one is named "qorb".
    explicit TQtCommandLine(int argc, char* argv[])
        : Values{argc > 0 && argv[0] != nullptr ? argv[0] : DefaultName, nullptr} {}

    // The application object keeps references to both for its whole life.
    int Count = 1;
    char* Values[2];

private:
    static inline char DefaultName[] = "qorb";
};
