// The form base of every dialog: the component library's modal-result rules.
//
// A button's modal result is the dynamic property "ModalResult" (int) of its form layout; its
// Escape flag is the dynamic property "Cancel" (bool); the default button is the push
// button's `default`. The dynamic property "BorderStyle" "bsDialog" gives a fixed-size dialog
// frame; "BorderIcons" lists the title-bar icons ("biSystemMenu" gives the close box; without
// the property the close box is there). A dialog frame never has a minimise or maximise box;
// a desktop that draws one anyway gets the form back at once when it is minimised, since a
// minimised modal form would leave the program blocked with nothing to see.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "platform/Interaction.h"

class QAbstractButton;

namespace platform {

class TForm : public QDialog {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    int ModalResult = mrNone;

    // Shows the form modally and gives its modal result. A visible form raises
    // EInvalidOperation "Impossible de rendre modale une fenêtre visible".
    int ShowModal();

    // True while the form is being shown modally.
    bool Modal() const { return InModalShowing; }

    // Binds a click handler. On a click the button's modal result goes to the form first,
    // then the handler runs under the application error handler; a modal showing ends once a
    // click leaves the form's modal result nonzero.
    void OnClick(QAbstractButton* button, std::function<void()> handler);

    // For interactions: shows the form modally while `whileShown` runs, which returns once the
    // showing has ended (ShowingEnded(), signal ModalShowingEnded) or to end it by a title-bar
    // close. Gives the modal result.
    int RunModal(const std::function<void()>& whileShown);
    bool ShowingEnded() const { return Ended; }

    static int ButtonModalResult(const QAbstractButton* button);
    static bool Cancel(const QAbstractButton* button);
    static void SetCancel(QAbstractButton* button, bool cancel);

signals:
    void ModalShowingEnded();

protected:
    // Runs after setupUi: applies the border and connects every button of the layout.
    void InitForm();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ButtonClicked(QAbstractButton* button);
    void EndShowing();
    QAbstractButton* DialogKeyButton(bool escape) const;

    std::map<QAbstractButton*, std::function<void()>> ClickHandlers;
    bool InModalShowing = false;
    bool Ended = false;
    bool Centred = false;
    bool DialogFrame = false;
};

} // namespace platform
