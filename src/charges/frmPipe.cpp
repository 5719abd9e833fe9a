/*
 * Runs a borderless modal dialog that switches a patient's oxygen on or off and shows its cost so
 * far. Each exec() runs Form_Load first, which fills the boxes from the rate and tank records.
 * Form_Load also keeps the rate in m_rate and, where it finds one, the starting time in
 * m_starting. Save sends m_starting and the chosen radio button to OpenCloseTank and closes the
 * dialog once that call succeeds. Loading takes the admission number from the chart and saving
 * takes it from the Post Charges window, so both must stand on the same patient.
 */
#include "charges/frmPipe.h"

#include "charges/ChargeDialogParts.h"
#include "charges/chargedialogsdata.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "ui/KeyPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

using core::PxRect;

namespace {
// Widths below derive from this one: kWidth - 1920 is 2880, so a box starting at 1800 ends at 4680
// and leaves 120 free at the right, the same margin the captions have at the left.
constexpr int kWidth = 4800;
constexpr int kHeight = 3960;

QLabel *caption(QWidget *parent, const QString &text, int top)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(PxRect(120, top, 1560, 315));
    return l;
}

QLineEdit *shownBox(QWidget *parent, const QString &name, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(1800, top, width, 330));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setReadOnly(true);
    return box;
}

// The workstation's regional date and time (short date, time with seconds).
QString regional(const QDateTime &t)
{
    const QLocale here = QLocale::system();
    QString time = here.timeFormat(QLocale::LongFormat);
    // The long format brings the seconds but can also bring the time zone, written as t. A format
    // such as "h:mm:ss AP t" is left with a blank at its end, which trimmed() takes off below.
    time.remove(QLatin1Char('t'));
    return here.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') + here.toString(t.time(), time.trimmed());
}

// Hours from a to b counted as hour boundaries crossed (10:59 to 11:01 is one).
qint64 hoursCrossed(const QDateTime &a, const QDateTime &b)
{
    // Both times are cut to the full hour before subtracting: 10:59 and 11:01 become 10:00 and
    // 11:00, 60 minutes, so 1. From 10:05 to 10:55 the result is 0. The dates stay in, so a stay
    // past midnight counts on.
    return legacy::MinutesBetween(QDateTime(a.date(), QTime(a.time().hour(), 0)),
                                  QDateTime(b.date(), QTime(b.time().hour(), 0))) / 60;
}
} // namespace

frmPipe::frmPipe(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPipe"));
    imgLegend = charges::SetUpBorderless(this, QStringLiteral("PIPE IN"), kWidth, kHeight);
    ui::OnClick(imgLegend, [this] { leave(); });

    lblCode = charges::AddValueLabel(this, QStringLiteral("lblCode"), 120, 495, 1200);
    lblDescription = charges::AddValueLabel(this, QStringLiteral("lblDescription"), 1380, 495, kWidth - 1500);

    caption(this, QStringLiteral("Rate/hr"), 960);
    // This box holds the rate per hour, as its caption says.
    txtTank = shownBox(this, QStringLiteral("txtTank"), 945, 1200);
    txtTank->setEnabled(false);
    Option1[0] = new QRadioButton(QStringLiteral("ON"), this);
    Option1[1] = new QRadioButton(QStringLiteral("OFF"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[i]->setGeometry(PxRect(3120 + i * 840, 945, 780, 330));
    }
    caption(this, QStringLiteral("Starting Time"), 1380);
    txtStart = shownBox(this, QStringLiteral("txtStart"), 1365, kWidth - 1920);
    caption(this, QStringLiteral("Time Stopped"), 1800);
    txtEnd = shownBox(this, QStringLiteral("txtEnd"), 1785, kWidth - 1920);
    caption(this, QStringLiteral("Total Amount"), 2220);
    lblConsumed = charges::AddValueLabel(this, QStringLiteral("lblConsumed"), 1800, 2205, 1500, 330);
    lblConsumed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblConsumed->font();
    bold.setBold(true);
    lblConsumed->setFont(bold);

    // Exit at the left, Save at the right, each a caption over its image.
    ExitButton = ui::AddImageButton(this, QStringLiteral("imgOption(0)"), QStringLiteral("lblExit(0)"),
                                         QStringLiteral("Exit"), 1320, 2940);
    SaveButton = ui::AddImageButton(this, QStringLiteral("imgOption(1)"), QStringLiteral("lblSave"),
                                         QStringLiteral("Save"), 2940, 2940);
    // These fields point at the parts of the two image buttons; they are not labels of their own.
    imgExit = ExitButton->Image();
    lblExit[0] = ExitButton->Caption();
    imgSave = SaveButton->Image();
    lblSave = SaveButton->Caption();
    connect(ExitButton, &ui::ImageButton::Click, this, &frmPipe::leave);
    connect(SaveButton, &ui::ImageButton::Click, this, &frmPipe::Save);
    new ui::KeyPreview(this);
}

int frmPipe::exec()
{
    // A failed load must not reach QDialog::exec(), or a half-filled dialog would be shown; the
    // caller gets Rejected instead.
    try {
        Form_Load();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void frmPipe::Form_Load()
{
    lblCode->clear();
    lblDescription->clear();
    txtTank->clear();
    txtStart->clear();
    txtEnd->clear();
    lblConsumed->clear();
    m_rate.clear();
    for (QRadioButton *option : Option1) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted while both are cleared and then put back.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setEnabled(true);
    }

    // Must come before the tank is looked at, since core::ServerDate serves below as the starting
    // time or as the time stopped.
    modGlobals::GetServerDate();
    const core::Recordset rate = chargedialogsdata::PipeOxygenRate(Code);
    if (!rate.EOF_()) {
        m_rate = rate.text(QStringLiteral("RateA"));
        lblCode->setText(QStringLiteral(" ") + Code);
        lblDescription->setText(QStringLiteral(" ") + Description);
        txtTank->setText(m_rate);
    }

    core::ChartWindow *chart = core::Chart();
    const QString idNum = chart ? core::TrimBlanks(chart->AdmissionNumber()) : QString();
    const core::Recordset tank = chargedialogsdata::OpenTank(idNum);
    // No tank record means the oxygen has not been started: only ON can be chosen, and the start
    // is the server's present time.
    if (tank.EOF_()) {
        Option1[1]->setEnabled(false);
        m_starting = core::ServerDate;
        txtStart->setText(regional(m_starting));
        return;
    }
    if (!tank.Fields(QStringLiteral("Status")).toBool()) {
        Option1[0]->setEnabled(false);
        return;
    }
    // Save reads the admission number back from this window, so the tank's own number is put there
    // first.
    if (core::ChargeWindow *charge = core::PostChargesWindow())
        charge->SetAdmissionNumber(tank.text(QStringLiteral("IDNum")));
    m_starting = tank.Fields(QStringLiteral("OpeningTime")).toDateTime();
    txtStart->setText(regional(m_starting));
    txtEnd->setText(regional(core::ServerDate));
    // Without a rate the oxygen so far costs nothing.
    const core::Money amount = legacy::ValMoney(m_rate).times(hoursCrossed(m_starting, core::ServerDate));
    // With a rate of 50 and a tank opened at 08:40, at 11:10 three hour boundaries are crossed and
    // the amount shown is 150.
    lblConsumed->setText(amount.toPlainString());
    Option1[0]->setEnabled(false);
    Option1[1]->setEnabled(true);
}

void frmPipe::Save()
{
    core::ChargeWindow *charge = core::PostChargesWindow();
    try {
        // Without a Post Charges window both patient numbers go out empty. The last argument is
        // "0" when ON is checked and "1" otherwise.
        chargedialogsdata::OpenCloseTank(core::StationCode, charge ? charge->HospitalNumber() : QString(),
                                         charge ? charge->AdmissionNumber() : QString(), Code,
                                         legacy::FormatDate(m_starting, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
                                         core::SessionUser().EmployeeCode,
                                         Option1[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    } catch (const std::exception &e) {
        // The dialog stays open after an error, with the choice still in place, so that Save can
        // be pressed again.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    accept();
}

void frmPipe::mouseMoveEvent(QMouseEvent *event)
{
    // Both buttons are restored because the handler does not know which of them the pointer has
    // left.
    SaveButton->Restore();
    ExitButton->Restore();
    QDialog::mouseMoveEvent(event);
}

void frmPipe::leave()
{
    // Calls the base class by name, because the dialog's own reject() is empty and would leave it
    // open.
    QDialog::reject();
}
