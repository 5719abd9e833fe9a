/*
 * Shows the next charge slip number in an editable box and writes the number back to the counter.
 * exec() reads the counter and the station before it shows the dialog, so one object can be opened
 * again with fresh values. Saving has two ways in, the Save option and the box's key filter, and
 * both go through SaveChargeSlipNumber(). Only the Save option closes the dialog afterwards, and
 * only when the write succeeded.
 */
#include "charges/frmChargeSlipVerification.h"

#include "charges/ChargeDialogParts.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/KeyPreview.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using core::PxRect;

namespace {
// The size is in twips, as are the positions passed to PxRect; at 15 twips to the pixel the window
// measures 300 by 180 pixels.
constexpr int kWidth = 4500;
constexpr int kHeight = 2700;
} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    setWindowTitle(QStringLiteral("Charge Slip Sequence Number"));
    imgLegend1 = charges::SetUpBorderless(this, QStringLiteral("Charge Slip Sequence Number"), kWidth, kHeight);
    imgLegend1->setObjectName(QStringLiteral("imgLegend(1)"));
    ui::OnClick(imgLegend1, [this] { reject(); });

    charges::AddCaption(this, QStringLiteral("Charge Slip #"), 240, 600, 1400);
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    txtChargeSlip->setMaxLength(8);
    txtChargeSlip->setGeometry(PxRect(1680, 585, 2500, 330));
    charges::AddCaption(this, QStringLiteral("Nurse Station"), 240, 1050, 1400);
    lblStation[0] = charges::AddValueLabel(this, QStringLiteral("lblStation(0)"), 1680, 1050, 700);
    lblStation[1] = charges::AddValueLabel(this, QStringLiteral("lblStation(1)"), 2440, 1050, 1740);

    // Close (0) at the left, Save (1) at the right, each a caption over its image.
    const QString captions[2] = {QStringLiteral("Close"), QStringLiteral("Save")};
    for (int i = 0; i < 2; ++i) {
        Option[i] = ui::AddImageButton(this, QStringLiteral("imgOption(%1)").arg(i),
                                            QStringLiteral("lblExit(%1)").arg(i), captions[i], i == 0 ? 780 : 2340,
                                            1800);
        imgOption[i] = Option[i]->Image();
        lblExit[i] = Option[i]->Caption();
    }
    connect(Option[0], &ui::ImageButton::Click, this, &QDialog::reject);
    // A failed save returns false and leaves the dialog open, so the typed number is still there
    // for another try.
    connect(Option[1], &ui::ImageButton::Click, this, [this] {
        if (SaveChargeSlipNumber())
            accept();
    });

    // The window's preview (installed last, so it sees a key first) drops the apostrophe.
    txtChargeSlip->installEventFilter(this);
    // No key leaves the window: Escape keeps the number being typed.
    (new ui::KeyPreview(this))->onEscape([] {});
}

// The counter is read before the base class starts its modal loop, so the box is filled when the
// window appears. Both options are restored because an earlier showing may have left them changed.
int frmChargeSlipVerification::exec()
{
    Form_Activate();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Option[0]->Restore();
    Option[1]->Restore();
    txtChargeSlip->setFocus();
    return QDialog::exec();
}

void frmChargeSlipVerification::Form_Activate()
{
    try {
        // An empty result clears the box, so a number from an earlier opening can't pass for the
        // current one.
        if (const auto next = core::SlipNumberService().peekNext(core::SlipCounter::ChargeSlip))
            txtChargeSlip->setText(QString::number(*next));
        else
            txtChargeSlip->clear();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmChargeSlipVerification_Form_Activate" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
    // The labels are set outside the try block, so the station and department appear even when the
    // counter can't be read.
    lblStation[0]->setText(core::StationCode);
    lblStation[1]->setText(core::DepartmentName);
}

bool frmChargeSlipVerification::SaveChargeSlipNumber()
{
    try {
        // The number is rounded to a whole one, so 12.6 is sent to the service as 13.
        const qint64 typed = qRound64(legacy::Val(core::TrimBlanks(txtChargeSlip->text())));
        const qint64 saved =
            core::SlipNumberService().setNext(core::SlipNumberService::OrdinaryChargeSlipSeries(), typed);
        // If 500 is typed and the service answers 503, the box changes to 503 first, and the
        // message below, which reads the box, names 503 too.
        if (saved != typed)
            txtChargeSlip->setText(QString::number(saved));
        core::MsgBox(QStringLiteral("Available Charge Slip Number : ") + core::TrimBlanks(txtChargeSlip->text()),
                     core::vbInformation, QStringLiteral("Notification"));
        return true;
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmChargeSlipVerification_SaveChargeSlipNumber" << e.what();
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

// Returning false hands the key to the box and returning true swallows it, so a character that
// triggers a save is not added to the number. Keys without printable text, such as the arrows, go
// on to the base class.
bool frmChargeSlipVerification::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtChargeSlip && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Backspace)
            return false;
        if (!enter && text.size() == 1 &&
            (text.at(0).isDigit() || text.at(0) == QLatin1Char('.') || text.at(0) == QLatin1Char('/')))
            return false;
        // Any other typed character, Enter among them, saves at once.
        if (enter || (!text.isEmpty() && text.at(0).isPrint())) {
            SaveChargeSlipNumber();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A mouse move that reaches the window itself is not over an option, so both are restored.
void frmChargeSlipVerification::mouseMoveEvent(QMouseEvent *event)
{
    Option[0]->Restore();
    Option[1]->Restore();
    QDialog::mouseMoveEvent(event);
}
