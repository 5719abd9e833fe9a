/*
 * Builds the order windows' controls and sets which days their pickers accept. The date rules rest
 * on core::ServerDate as it was last read, so a caller that needs the present day refreshes it
 * first, as frmHBPS does before SetNewOrderDates. The control builders hand ownership to the
 * parent widget they are given.
 */
#include "dischargeorders/OrderControls.h"

#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace dischargeorders {

QDate OrderToday()
{
    return core::ServerDate.date();
}

QDate OrderAdmissionDate()
{
    // Without the patient component the admission's day falls back to today, so the ranges built
    // on it stay valid.
    return components::PatientSearch ? components::PatientSearch->Admission().AdmissionDate.date() : OrderToday();
}

void BoundOrderDate(QDateEdit *picker, bool billUpTo)
{
    if (billUpTo)
        picker->setMinimumDate(OrderAdmissionDate());
    else
        picker->setDateRange(OrderAdmissionDate(), OrderToday());
}

void SetNewOrderDates(QDateEdit *order, QDateEdit *bill, QDateEdit *operation, QTimeEdit *orderTime,
                      QTimeEdit *operationTime)
{
    // Limits are set before the dates below, because a date edit pulls a date outside its range to
    // the nearer end.
    const QDate day = OrderToday();
    order->setMinimumDate(day);
    bill->setMinimumDate(day);
    // A range of one day holds the operation date at today until a later call widens it, as
    // frmHBPS does when Yes or No is clicked.
    operation->setDateRange(day, day);
    for (QDateEdit *picker : {order, bill, operation})
        picker->setDate(day);
    orderTime->setTime(core::ServerDate.time());
    operationTime->setTime(core::ServerDate.time());
}

QLabel *OrderLabel(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
}

QGroupBox *OrderFrame(QWidget *parent, const char *name, const QString &caption, const QRect &at)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(at);
    return f;
}

QPlainTextEdit *OrderTextBox(QWidget *parent, const char *name, const QRect &at)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(at);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

QDateEdit *OrderDatePicker(QWidget *parent, const char *name, const QRect &at)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    d->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    d->setGeometry(at);
    return d;
}

QTimeEdit *OrderTimePicker(QWidget *parent, const char *name, const QRect &at)
{
    auto *t = new QTimeEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    t->setGeometry(at);
    return t;
}

QString OrderDateTimeText(const QDate &date, const QTime &time)
{
    // Rebuilding the time from its three parts drops the milliseconds: 14:05:09.730 goes on as
    // 14:05:09.
    return legacy::FormatDate(QDateTime(date, QTime(time.hour(), time.minute(), time.second())),
                              QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

} // namespace dischargeorders
