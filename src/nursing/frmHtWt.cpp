/*
 * Lets the user change the height and weight shown in the header of the open chart. The
 * constructor builds the boxes, then loads them from the chart and remembers the starting values.
 * Save validates the user, writes the new values with an audit row, and copies them back into the
 * chart.
 */
#include "nursing/frmHtWt.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "nursing/chartdialogsdata.h"
#include "ui/CaptionFit.h"
#include "ui/KeyPreview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using core::PxRect;
using core::TrimBlanks;

frmHtWt::frmHtWt(frmFinal &chart) : QDialog(&chart), m_chart(&chart)
{
    setObjectName(QStringLiteral("frmHtWt"));
    setWindowTitle(QStringLiteral("Height and Weight Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(core::PxSize(4200, 2100));
    build();
    auto *keys = new ui::KeyPreview(this);  // the apostrophe never reaches a box
    keys->onEscape([] {});  // Escape would drop what was typed: only the buttons leave
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmHtWt::build()
{
    // The height row above the weight row.
    const char *const labels[2] = {"Weight                       kg.", "Height                        cm."};
    const int tops[2] = {720, 240};
    for (int i = 0; i < 2; ++i) {
        lblHeight[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        lblHeight[i]->setObjectName(QStringLiteral("lblHeight(%1)").arg(i));
        lblHeight[i]->setGeometry(PxRect(240, tops[i] + 30, 3720, 255));
        txtHeight[i] = new QLineEdit(this);
        txtHeight[i]->setObjectName(QStringLiteral("txtHeight(%1)").arg(i));
        // Six characters are enough for a value such as 172.55.
        txtHeight[i]->setMaxLength(6);
        txtHeight[i]->setAlignment(Qt::AlignRight);
        txtHeight[i]->setGeometry(PxRect(1000, tops[i], 900, 315));
        ui::NumericTypedKeys(txtHeight[i]);
    }
    // The labels' blanks leave the room for the boxes between name and unit.
    for (int i = 0; i < 2; ++i) {
        ui::PlaceInBlanks(lblHeight[i], txtHeight[i]);
        // The label runs across the whole row, box included, so it must lie below the box in the
        // stacking order.
        lblHeight[i]->lower();
    }
    // Together with the two calls further down this makes the tab order height, weight, Save,
    // Close.
    setTabOrder(txtHeight[1], txtHeight[0]);

    const char *const captions[2] = {"&Save", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        // Without auto-default, Enter typed in a box presses neither button.
        cmdOption[i]->setAutoDefault(false);
        cmdOption[i]->setGeometry(PxRect(i == 0 ? 1080 : 2580, 1320, 1380, 435));
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    QFont bold = cmdOption[0]->font();
    bold.setBold(true);
    cmdOption[0]->setFont(bold);
    setTabOrder(txtHeight[0], cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
}

void frmHtWt::Form_Load()
{
    txtHeight[1]->setText(m_chart->txtHt->text());
    txtHeight[0]->setText(m_chart->txtWt->text());
    // Read back from the boxes and not from the chart, so the old values in the audit row are
    // exactly what the user was shown.
    m_oldHeight = txtHeight[1]->text();
    m_oldWeight = txtHeight[0]->text();
}

void frmHtWt::cmdOption_Click(int index)
{
    if (index == 0)
        Save();
    else
        reject();
}

void frmHtWt::Save()
{
    frmTransaction_UserValidation::Instance()->exec();
    // With a blank user ID nothing is written and the dialog stays open with the typed values. The
    // chart is tested too, because its pointer turns null if the chart is destroyed while the
    // validation dialog runs.
    if (TrimBlanks(core::ValidatedUserID).isEmpty() || !m_chart)
        return;
    const QString height = txtHeight[1]->text();
    const QString weight = txtHeight[0]->text();
    try {
        // The values and their audit row stand or fall together.
        core::Transaction transaction(core::Db());
        nursing::chartdialogsdata::SaveHeightWeight(m_chart->txtId->text(), height, weight);
        // An exception here skips the commit below. A change from 170 and 65 to 171 and 66 is
        // logged as "OLDH:170 OLDW:65 NEWH:171 NEWW:66".
        modGlobals::WriteStationLogOrThrow(TrimBlanks(m_chart->txtId->text()),
                                           QStringLiteral("OLDH:") + m_oldHeight + QStringLiteral(" OLDW:") +
                                               m_oldWeight + QStringLiteral(" NEWH:") + height +
                                               QStringLiteral(" NEWW:") + weight,
                                           core::ValidatedUserID, core::StationCode);
        transaction.commit();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // The dialog stays open and the chart's header keeps the old values.
        return;
    }
    core::MsgBox(QStringLiteral("Height and Weight was succesfully updated."), core::vbInformation,
                 QStringLiteral("Notification"));
    // Reached only after the commit, so the header does not take values that failed to be stored.
    m_chart->txtHt->setText(height);
    m_chart->txtWt->setText(weight);
    accept();
}
