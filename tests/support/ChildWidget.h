// A window's own widget, found by its object name: the tests read the widgets a window keeps
// to itself as the user would see them.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>

// A window without such a widget is a fault of the test (or of the window's form): the test
// program ends, saying which.
template <class TWidget> TWidget* Child(const QObject& window, const char* name) {
    auto* child = window.findChild<TWidget*>(QString::fromLatin1(name));
    if (child == nullptr) {
        std::fprintf(stderr, "%s has no widget %s of the type asked for\n",
                     window.objectName().toLocal8Bit().constData(), name);
        std::abort();
    }
    return child;
}
