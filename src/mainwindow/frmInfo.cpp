/*
 * Fills a small modal box once, while it is being built, from the patient list's current row and
 * from the admission held by the shared patient component. The constructor lays out four caption
 * and value pairs, centres the window and calls loadFromList last, because that method writes into
 * the labels. Nothing goes back to the list or the component, and an open box does not follow a
 * later change of row.
 */
#include "mainwindow/frmInfo.h"

#include "components/clsPatientSearch.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "mainwindow/frmSearch.h"
#include "ui/FlexGrid.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using core::PxRect;

namespace {
constexpr int kWidth = 5400;
constexpr int kHeight = 3135;

// The grid shows dates as "MM/dd/yyyy hh:mm:ss AP" (or without a time at midnight).
QDateTime parseListDate(const QString &text)
{
    // fromString must match the whole text, so "03/05/2024" fails the first pattern and the second
    // reads it as midnight of that day. Text that fits neither comes back as an invalid date,
    // which loadFromList tests for.
    for (const QString &pattern : {QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), QStringLiteral("MM/dd/yyyy")}) {
        const QDateTime t = QDateTime::fromString(text, pattern);
        if (t.isValid())
            return t;
    }
    return QDateTime();
}
} // namespace

frmInfo::frmInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setAlignment(Qt::AlignCenter);
    lblPatient->setStyleSheet(QStringLiteral("background: #000080; color: white; font-weight: bold;"));
    lblPatient->setGeometry(PxRect(0, 0, kWidth, 480));

    const QString captions[4] = {QStringLiteral("Hospital Number"), QStringLiteral("Admission Number"),
                                 QStringLiteral("Admission Date "), QStringLiteral("Room Number")};
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(captions[i], this);
        caption->setGeometry(PxRect(240, 660 + i * 540, 1800, 300));
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo(%1)").arg(i));
        lblInfo[i]->setFrameShape(QFrame::Panel);
        lblInfo[i]->setFrameShadow(QFrame::Sunken);
        // Value boxes start 30 units higher and are 60 taller than their captions, so both share a
        // middle line: 660 + 150 and 630 + 180 are both 810.
        lblInfo[i]->setGeometry(PxRect(2100, 630, 3060, 360).translated(0, core::Px(i * 540)));
    }

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    loadFromList();
}

void frmInfo::loadFromList()
{
    frmSearch *list = frmSearch::Instance();
    // Without a patient list the box still opens, with its value labels empty.
    if (!list)
        return;
    const ui::FlexGrid *grid = list->MSHFlexList;
    const int row = core::PatientListRow;
    lblInfo[0]->setText(grid->TextMatrix(row, 1));
    lblInfo[1]->setText(grid->TextMatrix(row, 2));
    lblPatient->setText(grid->TextMatrix(row, 3));
    const QDateTime admitted = parseListDate(grid->TextMatrix(row, 4));
    // A date that could not be parsed is shown exactly as the grid has it, rather than as a blank.
    lblInfo[2]->setText(admitted.isValid() ? legacy::FormatDate(admitted, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"))
                                           : grid->TextMatrix(row, 4));
    // Only the room of this row's admission: the component may still hold
    // another one when this admission could not be loaded.
    if (components::PatientSearch) {
        const components::clsAdmission &a = components::PatientSearch->Admission();
        // The empty test comes first: a component with no admission loaded would otherwise match a
        // row whose admission number is blank. When the numbers differ, the room label stays
        // empty.
        if (!a.IDNum.isEmpty() &&
            core::TrimBlanks(a.IDNum).compare(core::TrimBlanks(grid->TextMatrix(row, 2)), Qt::CaseInsensitive) == 0)
            lblInfo[3]->setText(a.Room.Text());
    }
}
