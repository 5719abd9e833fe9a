#pragma once
// What the two maintained-room windows share: a fixed dialog centred on the
// screen that cannot be moved, the header of the patient list's selected
// admission (name, admission date, hospital and admission numbers), and the
// admission's open maintained room as the check procedure reads it.

#include "core/Money.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace adt {

struct MaintainedRoom {
    bool found = false;
    QString OldRoomID;
    QString Station;
    core::Money RoomRate;
};

class MaintainedRoomWindow : public QDialog {
    Q_OBJECT
public:
    // The admission the windows act on (trimmed).
    QString AdmissionNumber() const;

    QGroupBox *fraPatient = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtAdmNum = nullptr;
    QPushButton *cmdOption[2] = {};

protected:
    // Creates and fills the window and shows it modally; closed is run with
    // it once it has closed. A window that could not be filled is not shown.
    template <typename Window>
    static void OpenModal(const std::function<void(Window &)> &closed = {})
    {
        QPointer<Window> window = new Window;
        if (window->Form_Load()) {
            window->exec();
            if (window && closed)
                closed(*window);
        }
        if (window)
            window->deleteLater();
    }

    MaintainedRoomWindow(const QString &name, const QString &caption, int heightTwips, QWidget *parent);
    // Fills the header; a database error reaches the caller.
    MaintainedRoom LoadHeaderAndRoom();
    QLabel *addCaption(const QString &caption, int left, int top, int width);
    QLineEdit *addValueBox(const QString &name, int left, int top, int width, bool locked = true);
    QPushButton *addButton(int index, const QString &caption, int left, int top);
    // No key leaves the window: "&Exit" or the close box does.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace adt
