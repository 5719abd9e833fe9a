/*
 * Shows a patient's name, address, birth date, age, sex and blood type for what is typed into
 * txtHospnum, the one box that accepts input. Enter in that box, or leaving it with a changed
 * text, runs LookUp(), which hands the boxes to LookUpPatientHeader() and on success remembers the
 * text in m_lookedUp.
 */
#include "mainwindow/frmChart.h"

#include "core/FormRegistry.h"
#include "core/Twips.h"
#include "mainwindow/Picker.h"
#include "mainwindow/frmPatientIndex.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using core::PxRect;

frmChart::frmChart(QWidget *parent) : QWidget(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Nursery Chart"));
    auto box = [this](const QString &name, int left, int top, int width) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        b->setReadOnly(true);
        b->setGeometry(PxRect(left, top, width, 330));
        return b;
    };
    txtHospnum = box(QStringLiteral("txtHospnum"), 120, 120, 1500);
    txtHospnum->setReadOnly(false);
    txtPatientName = box(QStringLiteral("txtPatientName"), 1740, 120, 4800);
    txtBirthDate = box(QStringLiteral("txtBirthDate"), 6660, 120, 1260);
    txtAge = box(QStringLiteral("txtAge"), 8040, 120, 600);
    txtSex = box(QStringLiteral("txtSex"), 8760, 120, 600);
    txtBloodType = box(QStringLiteral("txtBloodType"), 9480, 120, 900);
    // The address boxes start at 120, 3600 and 7080 twips. Each is 3360 wide, so 120 remain
    // between them and the last ends at 10440, inside the form's 10500.
    for (int i = 0; i < 3; ++i)
        txtAddress[i] = box(QStringLiteral("txtAddress(%1)").arg(i), 120 + i * 3480, 570, 3360);
    resize(core::PxSize(10500, 1200));
    mainwindow::UpperCaseTypedKeys(txtHospnum);
    // Qt runs the filter installed last first, so this form sees a key before the upper-casing
    // filter does.
    txtHospnum->installEventFilter(this);
}

bool frmChart::LookUp()
{
    if (!mainwindow::LookUpPatientHeader({txtHospnum, txtPatientName, {txtAddress[0], txtAddress[1], txtAddress[2]},
                                          txtBirthDate, txtAge, txtBloodType, txtSex}))
        return false;
    // Read back after the look-up, so the remembered text is what the box holds by then. A failed
    // look-up keeps the earlier value.
    m_lookedUp = txtHospnum->text();
    return true;
}

bool frmChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtHospnum) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                LookUp();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Losing focus for other reasons, such as switching to another window, does not count
            // as leaving and starts no look-up.
            const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                 reason == Qt::MouseFocusReason;
            // Focus is still on its way to the next widget during this event, so taking it back
            // has to wait for the event loop. With the box as the timer's context, the call is
            // dropped if the box is destroyed first.
            if (leaving && txtHospnum->text() != m_lookedUp && !LookUp())
                QTimer::singleShot(0, txtHospnum, [b = txtHospnum] { b->setFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}
