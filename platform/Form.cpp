/*
 * Runs a dialog modally and turns clicks, keys and closing into one modal result. ShowModal clears
 * that result and hands the form to the current interaction; RunModal keeps the form shown while a
 * callback runs. Enter and Escape become button clicks, so they pass through ButtonClicked like
 * the mouse. A click that leaves a nonzero result, or a close, reaches EndShowing, which sets
 * Ended and emits the signal once per showing. InitForm must run first, or no button is connected.
 */
#include "platform/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVariant>

#include "platform/Application.h"
#include "platform/Exceptions.h"

namespace platform {

TForm::TForm(QWidget* parent) : QDialog(parent) {}

void TForm::InitForm() {
    DialogFrame = property("BorderStyle").toString() == "bsDialog";
    if (DialogFrame) {
        const bool closeBox = !property("BorderIcons").isValid() ||
                              property("BorderIcons").toString().contains("biSystemMenu");
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (closeBox)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        setWindowFlags(flags);
        // Freezes the size the form has at this moment, so the layout's size must already be
        // applied.
        setFixedSize(size());
    }
    // Only buttons that exist now are connected. Handlers are looked up at click time, so OnClick
    // may come before or after this.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, [this, button] { ButtonClicked(button); });
}

int TForm::ShowModal() {
    if (isVisible())
        throw EInvalidOperation("Impossible de rendre modale une fenêtre visible");
    ModalResult = mrNone;
    return CurrentInteraction().ShowModal(*this);
}

void TForm::OnClick(QAbstractButton* button, std::function<void()> handler) {
    ClickHandlers[button] = std::move(handler);
}

int TForm::RunModal(const std::function<void()>& whileShown) {
    // The window that was active gets the keyboard back when the showing ends.
    struct TShowing {
        TForm& Form;
        QPointer<QWidget> Previous;
        // Runs on an exception from whileShown too, so the form never stays visible and modal.
        ~TShowing() {
            Form.hide();
            Form.setWindowModality(Qt::NonModal);
            Form.InModalShowing = false;
            if (Previous && Previous->isVisible())
                Previous->activateWindow();
        }
    } showing{*this, QApplication::activeWindow()};
    InModalShowing = true;
    Ended = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    whileShown();
    // The callback returned with the showing still open: closeEvent then sets mrCancel, which
    // needs InModalShowing still true.
    if (!Ended)
        close();
    return ModalResult;
}

int TForm::ButtonModalResult(const QAbstractButton* button) {
    return button->property("ModalResult").toInt();
}

bool TForm::Cancel(const QAbstractButton* button) {
    return button->property("Cancel").toBool();
}

void TForm::SetCancel(QAbstractButton* button, bool cancel) {
    button->setProperty("Cancel", cancel);
}

void TForm::ButtonClicked(QAbstractButton* button) {
    // Check boxes and other non-push buttons leave the result alone, though their handlers may set
    // it.
    if (qobject_cast<QPushButton*>(button) != nullptr)
        ModalResult = ButtonModalResult(button);
    const auto handler = ClickHandlers.find(button);
    if (handler != ClickHandlers.end())
        Application.Guard(handler->second);
    // Tested after the handler, which can keep the form open by resetting ModalResult to mrNone.
    // Ended is already true if the handler closed the form.
    if (InModalShowing && !Ended && ModalResult != mrNone)
        EndShowing();
}

void TForm::EndShowing() {
    Ended = true;
    emit ModalShowingEnded();
}

QAbstractButton* TForm::DialogKeyButton(bool escape) const {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (!button->isEnabled() || !button->isVisibleTo(this))
            continue;
        if (escape && Cancel(button))
            return button;
        const auto* push = qobject_cast<const QPushButton*>(button);
        if (!escape && push != nullptr && push->isDefault())
            return button;
    }
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that bit is ignored; Shift+Enter goes to QDialog.
    if ((!enter && key != Qt::Key_Escape) || event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (QAbstractButton* button = DialogKeyButton(key == Qt::Key_Escape))
        button->click();
    // Accepted even without a matching button, so Escape never reaches QDialog's own reject.
    event->accept();
}

void TForm::closeEvent(QCloseEvent* event) {
    if (InModalShowing && !Ended) {
        ModalResult = mrCancel;
        EndShowing();
    }
    event->accept();
}

void TForm::showEvent(QShowEvent* event) {
    if (!Centred) {
        Centred = true;
        // On a 1920x1080 area at 0,0, a 400x300 form moves to 959-199, 539-149, that is 760,390.
        // Later showings keep the form's position.
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TForm::changeEvent(QEvent* event) {
    if (DialogFrame && event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Restored once the desktop has finished minimising it.
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
            Qt::QueuedConnection);
    }
    QDialog::changeEvent(event);
}

} // namespace platform
