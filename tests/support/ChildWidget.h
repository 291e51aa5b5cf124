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
#include <gtest/gtest.h>

template <class T> T* Child(const QObject& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        ADD_FAILURE() << "no widget " << name << " in " << window.objectName().toStdString();
    return child;
}
