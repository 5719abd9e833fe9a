#pragma once
// The "IMPORTANT MESSAGE" prompt with a YES and a NO button. YES sets
// core::SaveOrdersOnExit to true, NO to false; both close the window and
// exec() answers Accepted. Closing it with the close box (or Escape) is a
// cancel: SaveOrdersOnExit becomes false, Cancelled() is true and exec()
// answers Rejected, so the caller can stay where it was.
//
// A caller may rearrange it before exec() (the one-button notice: recaption
// and move cmdOption[1], hide cmdOption[0], put a text in lblMessage); every
// new window starts from the design layout.

#include <QDialog>

class QLabel;
class QPushButton;

class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget *parent = nullptr);

    bool Cancelled() const { return m_cancelled; }

    QLabel *lblMessage = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};  // "YES", "NO"

    void reject() override;

private:
    void answer(int index);

    bool m_cancelled = false;
};
