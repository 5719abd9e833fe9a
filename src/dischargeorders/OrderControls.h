#pragma once
// The controls the discharge order windows build alike: labels, frames,
// free-text boxes and the date and time pickers in their fixed forms. Each is
// named and placed as given (twips turned to pixels by the caller).

#include "core/WindowServices.h"

#include <QDate>
#include <QPointer>
#include <QRect>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;

namespace dischargeorders {

QLabel *OrderLabel(QWidget *parent, const char *name, const QString &text, const QRect &at);
QGroupBox *OrderFrame(QWidget *parent, const char *name, const QString &caption, const QRect &at);
// A multi-line box with its vertical scroll bar always shown.
QPlainTextEdit *OrderTextBox(QWidget *parent, const char *name, const QRect &at);
// "MM/dd/yyyy" with its calendar; a typed date outside the range goes to the nearer end.
QDateEdit *OrderDatePicker(QWidget *parent, const char *name, const QRect &at);
// "hh:mm:ss AP".
QTimeEdit *OrderTimePicker(QWidget *parent, const char *name, const QRect &at);

// The order's days: today is the server's (as last read), the admission's
// from the patient component.
QDate OrderToday();
QDate OrderAdmissionDate();
// A new order's days: Date Ordered and Bill Up To from today on, Operation
// Date today only, all three on today; both times the server's time of day,
// as last read.
void SetNewOrderDates(QDateEdit *order, QDateEdit *bill, QDateEdit *operation, QTimeEdit *orderTime,
                      QTimeEdit *operationTime);
// The range rule of the order's date pickers: Bill Up To from the
// admission's day on, the other dates from it to today.
void BoundOrderDate(QDateEdit *picker, bool billUpTo);
// A date and a time of day (to the second) as the notice procedure reads
// them, "mm/dd/yyyy hh:mm:ss AM/PM", whatever the workstation's forms.
QString OrderDateTimeText(const QDate &date, const QTime &time);

// The opener of a discharge order window: only over a chart, loaded, then
// shown modally; a load that fails has said so and shows nothing.
template <typename Window>
void OpenOrderWindow()
{
    if (!core::Chart())
        return;
    auto *window = new Window;
    QPointer<Window> guard(window);
    if (window->Load())
        window->exec();
    if (guard)
        guard->deleteLater();
}

} // namespace dischargeorders
