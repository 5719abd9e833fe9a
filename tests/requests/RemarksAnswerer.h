#pragma once
// Answers the remarks dialogs that a window under test opens.

#include "requests/frmRemarks.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace testing {

// Answers every remarks dialog the window opens: `look` sees it as it opens,
// then `act` closes it (Enter unless told otherwise).
class RemarksAnswerer : public QObject {
public:
    std::function<void(frmRemarks *)> look = [](frmRemarks *) {};
    std::function<void(frmRemarks *)> act = [](frmRemarks *d) { d->Command1->click(); };
    int shown = 0;
    int stuck = 0;
    RemarksAnswerer() { qApp->installEventFilter(this); }
    ~RemarksAnswerer() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *d = qobject_cast<frmRemarks *>(watched)) {
                ++shown;
                look(d);
                QPointer<frmRemarks> dialog(d);
                QTimer::singleShot(0, d, [this, dialog] {
                    if (dialog)
                        act(dialog);
                    // A dialog that refused to close would hang the test: it is closed and counted.
                    QTimer::singleShot(0, qApp, [this, dialog] {
                        if (dialog && dialog->isVisible()) {
                            ++stuck;
                            dialog->reject();
                        }
                    });
                });
            }
        }
        return false;
    }
};

} // namespace testing
