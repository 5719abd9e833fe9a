/*
 * Shows a modal menu whose title, captions and height depend on RevenueMode and the loaded
 * settings, and turns a button click into the opening of another window. The caller sets the
 * revenue, runs Form_Load and then exec; the first showing runs Form_Activate, which also runs
 * again after a click has been served. Windows are opened by registered name, so values for them
 * travel through core globals that are set just before the opening. The pharmacy request first
 * passes through the chart's request gate.
 */
#include "medication/frmPharmacyRequest.h"

#include "chart/ChartRoads.h"
#include "chart/RequestGate.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/FormRegistry.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "medication/frmRequestReprint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using core::PxRect;

namespace {

// Twips. Both heights include the border, so the client area is 2 * kBorder less: 2205 gives 2085
// and 2760 gives 2640.
constexpr int kWidth = 2715;
constexpr int kShortHeight = 2205;
constexpr int kTallHeight = 2760;
// The menu has no caption bar; its fixed border takes this much of the
// given height at the top and at the bottom.
constexpr int kBorder = 60;

const QString kPharmacy = QStringLiteral("PH");

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Empty when no chart is loaded, so callers must cope with an empty number.
QString chartAdmissionNumber()
{
    frmFinal *chart = frmFinal::Loaded();
    return chart ? chart->txtId->text() : QString();
}

} // namespace

frmPharmacyRequest::frmPharmacyRequest(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    setModal(true);
    setFont(arial(9.75));
    setFixedSize(core::PxSize(kWidth, kShortHeight - 2 * kBorder));
    move(core::Px(7065), core::Px(2160));

    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(PxRect(0, 0, kWidth, 375));
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    // The old colour value is ordered blue, green, red, so its FF byte is the blue part here.
    band.setColor(QPalette::Window, QColor(0x00, 0x00, 0xFF));  // &H00FF0000
    Shape1->setPalette(band);

    lblPharmacy = new QLabel(this);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setGeometry(PxRect(0, 60, kWidth, 255));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    lblPharmacy->setFont(arial(11.25, true));
    QPalette title = lblPharmacy->palette();
    title.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));  // &H0000FFFF
    lblPharmacy->setPalette(title);

    const QString captions[5] = {QStringLiteral("Transcription Request Entry"), QStringLiteral("Charge Request Entry"),
                                 QStringLiteral("Close"), QStringLiteral("Post Returned Medicines"),
                                 QStringLiteral("Reprint Request Forms")};
    // Buttons 0 and 1 share the place at 480, which works because button 0 is hidden. Button 4
    // starts at 2100, just below the 2085 of the short menu, so it is out of sight until Form_Load
    // moves it.
    const int tops[5] = {480, 480, 1560, 1020, 2100};
    for (int i = 0; i < 5; ++i) {
        cmdRequest[i] = new QPushButton(captions[i], this);
        cmdRequest[i]->setObjectName(QStringLiteral("cmdRequest(%1)").arg(i));
        cmdRequest[i]->setGeometry(PxRect(120, tops[i], 2475, 435));
        cmdRequest[i]->setAutoDefault(false);
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
    }
    // The transcription notes stay behind a hidden button.
    cmdRequest[0]->setVisible(false);
    cmdRequest[0]->setEnabled(false);
    setTabOrder(cmdRequest[1], cmdRequest[3]);
}

void frmPharmacyRequest::Form_Load()
{
    // Any revenue other than "PH", an empty one included, is treated as supplies here and in the
    // click handler.
    const bool pharmacy = RevenueMode == kPharmacy;
    lblPharmacy->setText(pharmacy ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"));
    cmdRequest[3]->setText(pharmacy ? QStringLiteral("Post Returned Medicines")
                                    : QStringLiteral("Post Returned Supplies"));
    if (!modSettings::PrintPHCSRequest) {
        // The reprint button lies below the visible area, out of the tab chain too.
        setFixedSize(core::PxSize(kWidth, kShortHeight - 2 * kBorder));
        cmdRequest[4]->setFocusPolicy(Qt::NoFocus);
        return;
    }
    // In the tall menu the reprint button takes the place of Close at 1560 and Close moves down to
    // 2100, ending at 2535 within the 2640 available. The tab order below follows the new places:
    // 1, 3, 4, 2.
    setFixedSize(core::PxSize(kWidth, kTallHeight - 2 * kBorder));
    cmdRequest[4]->setFocusPolicy(Qt::StrongFocus);
    cmdRequest[4]->move(core::Px(120), core::Px(1560));
    cmdRequest[2]->move(core::Px(120), core::Px(2100));
    setTabOrder(cmdRequest[3], cmdRequest[4]);
    setTabOrder(cmdRequest[4], cmdRequest[2]);
}

// Only the returns button follows the reloaded settings; the height and the places of the buttons
// stay as Form_Load set them.
void frmPharmacyRequest::Form_Activate()
{
    modSettings::LoadSettings();
    // The nursery setting enables returns in both modes. Without it, the supplies menu still
    // allows them when PrintPHCSRequest is on, while the pharmacy menu does not.
    cmdRequest[3]->setEnabled(modSettings::IsAllowPostReturnMedicinesInNursery ||
                              (RevenueMode != kPharmacy && modSettings::PrintPHCSRequest));
}

int frmPharmacyRequest::OuterHeightTwips() const
{
    // Adds back the border that was taken off when the size was set: 2085 + 120 = 2205.
    return core::Twips(height()) + 2 * kBorder;
}

QString frmPharmacyRequest::ChosenEntryWindow()
{
    // Dosage is tested first, so it wins when both settings are on.
    if (core::Parameters().NurseShowDosage())
        return QStringLiteral("frmPHEntrywithDosage");
    if (core::Parameters().NurseShowRoute())
        return QStringLiteral("frmPHEntrywithRouting");
    return QStringLiteral("frmPHEntry");
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    if (index == 2) {
        accept();
        return;
    }
    // The opened window runs while this handler waits, and the menu may be destroyed in that time;
    // the guarded pointer turns null then, so the refresh at the end touches no dead object.
    QPointer<frmPharmacyRequest> self(this);
    const bool pharmacy = RevenueMode == kPharmacy;
    try {
        switch (index) {
        case 0:
            if (pharmacy)
                chart::OpenRoad(QStringLiteral("frmTranscription"));
            break;
        case 1:
            // Supplies requests are handed to the chart itself. With no chart loaded the click
            // does nothing.
            if (pharmacy)
                requestGates();
            else if (frmFinal *chart = frmFinal::Loaded())
                chart->CSR();
            break;
        case 3:
            openReturns(!pharmacy);
            break;
        case 4:
            openReprint(pharmacy ? kPharmacy : QStringLiteral("CS"));
            break;
        // An unknown index leaves at once, without the refresh below.
        default:
            return;
        }
    } catch (const std::exception &e) {
        // The menu stays open; nothing was opened.
        modGlobals::ShowErrorMessage(e);
    }
    // A menu that was hidden or closed in the meantime is not refreshed.
    if (self && self->isVisible())
        Form_Activate();
}

void frmPharmacyRequest::requestGates()
{
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return;
    // Chosen before the gate runs and captured by value below, so the window that opens is the one
    // the settings named at the click, whatever happens during the gate's questions.
    const QString window = ChosenEntryWindow();
    chart::GateInstance gate;
    gate.departmentCode = kPharmacy;
    gate.departmentName = QStringLiteral("Pharmacy");
    gate.chargeLabel = QStringLiteral("Pharmacy");
    // Evaluated when the gate asks for it, not here; without a patient search object the answer is
    // false.
    gate.cashBasisFlag = [] { return components::PatientSearch && components::PatientSearch->Admission().OkeyPH; };
    gate.clientPass = true;
    gate.statBypass = true;
    gate.bypassLastLine = QStringLiteral("Do you want to proceed?");
    gate.setsOrderDepartment = false;
    gate.bypassServesOneWindow = true;
    gate.openWindow = [window] { chart::OpenRoad(window); };
    chart::RunRequestGate(*chart, gate);
}

void frmPharmacyRequest::openReturns(bool supplies)
{
    // The opener is called by name and takes no arguments, so these globals must be set before
    // OpenRoad.
    core::ReturnIsCSRMode = supplies;
    core::ReturnPatientID = chartAdmissionNumber();
    core::ReturnOrAdjustment = 1;
    chart::OpenRoad(QStringLiteral("frmReturn"));
}

void frmPharmacyRequest::openReprint(const QString &revenue)
{
    // Read back by the frmRequestReprint opener registered below, which passes it to the window
    // before loading.
    core::RequestReprintRevenueID = revenue;
    chart::OpenRoad(QStringLiteral("frmRequestReprint"));
}

void frmPharmacyRequest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events skip the refresh; after the first showing it is the click handler that
    // repeats it.
    if (m_shown)
        return;
    m_shown = true;
    Form_Activate();
}

void frmPharmacyRequest::keyPressEvent(QKeyEvent *event)
{
    // Without a control box the menu is left only by its Close button.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Escape, so the key is consumed before it gets there.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace medication {

void RegisterPharmacyMenuWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmPharmacyRequest"), [] {
        // The order matters: Form_Load picks its captions by the revenue, so that is set first,
        // and both come before exec blocks. The menu lives on the stack and is gone when the
        // opener returns.
        frmPharmacyRequest menu(QApplication::activeWindow());
        menu.setSetRevenue(core::PharmacyRequestRevenue);
        menu.Form_Load();
        menu.exec();
    });
    core::RegisterWindowOpener(QStringLiteral("frmRequestReprint"), [] {
        frmRequestReprint reprint(QApplication::activeWindow());
        reprint.setRevenueID(core::RequestReprintRevenueID);
        reprint.Form_Load();
        reprint.exec();
    });
}

} // namespace medication
