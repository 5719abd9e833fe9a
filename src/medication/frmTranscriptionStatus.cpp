/*
 * Lists the transcriptions of the admission open in the chart and lets the user revoke one. The
 * first showing centres the window and fills the grid; the Revoke button and a double click on a
 * row both lead to RevokeTranscription, which checks the status shown, asks, revokes and loads the
 * list again. The enabled state of the Revoke button doubles as the mark that the list has rows.
 */
#include "medication/frmTranscriptionStatus.h"
#include "ui/StandardIcon.h"

#include "core/FormRegistry.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "medication/transcriptiondata.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QGroupBox>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using core::PxRect;
using core::TrimBlanks;

namespace {

// The order must match the heading text and the width table in LoadTranscriptions, since
// RevokeTranscription picks its cells by these numbers.
enum Column { FIXED = 0, TRANSNUM, PATIENTNAME, CODE, DESCRIPTION, ASSESSNUM, AMOUNT, STATUS, COLS };

// Asks for the chart at each call and gives an empty string when no chart is open.
QString admissionNumber()
{
    const core::ChartWindow *chart = core::Chart();
    return chart ? chart->AdmissionNumber() : QString();
}

} // namespace

frmTranscriptionStatus::frmTranscriptionStatus(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    setModal(true);
    setFixedSize(core::PxSize(11565, 6645));
    setFont(QFont(QStringLiteral("Arial"), 9));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(120, 60, 11205, 5295));
    MSHFlexAssess = new ui::FlexGrid(Frame1);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    MSHFlexAssess->setGeometry(PxRect(120, 180, 10965, 4995));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PxRect(120, 5475, 480, 480));
    Image1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxInformation).pixmap(core::PxSize(480, 480)));
    Label1 = new QLabel(QStringLiteral("Double click the request to cancel/revoke."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PxRect(720, 5580, 6000, 285));

    const char *captions[2] = {"&Revoke", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        cmdOption[i]->setGeometry(PxRect(8520 + i * 1440, 5475, 1335, 435));
        cmdOption[i]->setAutoDefault(false);
    }
    connect(cmdOption[0], &QPushButton::clicked, this, &frmTranscriptionStatus::RevokeTranscription);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::accept);
    connect(MSHFlexAssess, &ui::FlexGrid::DblClick, this, &frmTranscriptionStatus::RevokeTranscription);
}

void frmTranscriptionStatus::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        ui::CentreAndLoad(this, QStringLiteral("frmTranscriptionStatus_FormLoad"), [this] {
            // Taken once the window stands centred; moveEvent puts the window back to this place.
            m_place = pos();
            LoadTranscriptions();
        });
    }
    QDialog::showEvent(event);
}

void frmTranscriptionStatus::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Not movable: the window goes back where it was centred.
    if (m_loaded && isVisible() && pos() != m_place)
        QTimer::singleShot(0, this, [this] {
            if (pos() != m_place)
                move(m_place);
        });
}

// Rebuilds the grid from nothing, at the first showing and after each confirmed revoke. A failed
// query leaves any false, so it ends like an empty list: one blank row, with grid and Revoke
// button disabled.
void frmTranscriptionStatus::LoadTranscriptions()
{
    ui::FlexGrid *g = MSHFlexAssess;
    g->Clear();
    g->setCols(COLS);
    g->setRows(2);
    g->setFormatString(
        QStringLiteral(" |<TRANSNUM|^PATIENT NAME |<CODE|<DESCRIPTION|<ASSESS #|<AMOUNT|<STATUS"));
    // Set after the headings, whose text also affects the column widths. A width of 1 hides the
    // fixed column and the amount.
    const int widths[COLS] = {1, 1000, 3500, 600, 2650, 1000, 1, 2000};
    for (int c = 0; c < COLS; ++c)
        g->setColWidth(c, widths[c]);
    bool any = false;
    try {
        const core::Recordset rs = medication::transcriptiondata::TranscriptionStatus(admissionNumber());
        any = !rs.EOF_();
        if (any)
            g->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    g->setEnabled(any);
    cmdOption[0]->setEnabled(any);
}

void frmTranscriptionStatus::RevokeTranscription()
{
    ui::FlexGrid *g = MSHFlexAssess;
    const int row = g->Row();
    // Row 0 is the headings. The button test is for the double click, which does not pass through
    // the button.
    if (row < 1 || !cmdOption[0]->isEnabled())
        return;
    const QString status = TrimBlanks(g->TextMatrix(row, STATUS));
    // "REVOKED" must match in full, while two letters decide the processed case: a status such as
    // "OR 15" is refused as well as a bare "OR".
    if (status == QLatin1String("REVOKED") || status.left(2) == QLatin1String("OR")) {
        core::MsgBox(status == QLatin1String("REVOKED")
                         ? QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED.")
                         : QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the "
                                          "PHARMACY."),
                     core::vbExclamation, QStringLiteral("Notification"));
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to revoke this transcription?"), core::vbYesNo | core::vbQuestion,
                     QStringLiteral("Confirmation")) != core::vbYes)
        return;
    try {
        // The order is named by admission, item code and assessment number; the TRANSNUM column is
        // not used.
        medication::transcriptiondata::RevokeTranscriptionNotes(admissionNumber(), g->TextMatrix(row, CODE),
                                                                g->TextMatrix(row, ASSESSNUM));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // Runs after a failure too, so the grid shows the stored state and not a guess at what the
    // call achieved.
    LoadTranscriptions();
}
