// A widget of a window found by its object name, the name the scripted interaction types into
// and clicks on: the windows keep their widgets to themselves.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

// The window's widget of this name and type; a window without one is a fault of the test
// (or of the window's form): it aborts, saying which.
template <class TWidget> TWidget* FormWidget(const QWidget& window, const char* name) {
    auto* widget = window.findChild<TWidget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        std::fprintf(stderr, "%s has no widget %s of the type asked for\n",
                     window.objectName().toLocal8Bit().constData(), name);
        std::abort();
    }
    return widget;
}
