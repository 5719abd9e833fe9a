/*
 * Lets the user pick one stock location and hands the answer back through two globals. Ask runs
 * the whole exchange: the constructor empties the globals, LoadLocations fills the list, and the
 * modal loop ends in Select or Cancel. The combo box shows names while m_ids holds the ids at the
 * same positions, so the two must be filled and cleared together.
 */
#include "mainwindow/frmLocation.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "ui/KeyPreview.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using core::PxRect;

namespace {
const QColor Band(0x00, 0x40, 0x40);  // &H00404000&
}

frmLocation::frmLocation(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmLocation"));
    core::RegisterForm(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Locations"));
    setFixedSize(core::PxSize(4455, 1935));
    setStyleSheet(QStringLiteral("frmLocation { border: 2px solid #004040; }"));

    auto *band = new QLabel(QStringLiteral("Select Location"), this);
    band->setObjectName(QStringLiteral("lblBand"));
    band->setGeometry(PxRect(0, 0, 4455, 420));
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, Band);
    bp.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bp);
    QFont bf = band->font();
    bf.setBold(true);
    band->setFont(bf);
    band->setIndent(core::Px(120));

    cboLocation = new QComboBox(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setGeometry(PxRect(240, 660, 3975, 345));

    cmdCommand[1] = new QPushButton(QStringLiteral("Select"), this);
    cmdCommand[1]->setObjectName(QStringLiteral("cmdCommand(1)"));
    cmdCommand[1]->setGeometry(PxRect(1620, 1260, 1215, 435));
    cmdCommand[0] = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCommand[0]->setObjectName(QStringLiteral("cmdCommand(0)"));
    cmdCommand[0]->setGeometry(PxRect(3000, 1260, 1215, 435));
    // With nothing picked, currentIndex is -1 and the stored id is empty, so Ask answers false
    // just as it does after Cancel.
    connect(cmdCommand[1], &QPushButton::clicked, this, [this] {
        const int i = cboLocation->currentIndex();
        core::SelectedLocationID = i >= 0 && i < m_ids.size() ? m_ids[i] : QString();
        core::SelectedLocationName = cboLocation->currentText();
        accept();
    });
    connect(cmdCommand[0], &QPushButton::clicked, this, [this] {
        core::SelectedLocationID.clear();
        core::SelectedLocationName.clear();
        reject();
    });
    auto *keys = new ui::KeyPreview(this);
    // Escape goes through the Cancel button so that the globals are emptied before the dialog is
    // rejected.
    keys->onEscape([this] { cmdCommand[0]->click(); });
    // Emptied at the start too, so that a choice left from an earlier run cannot pass for an
    // answer if loading fails.
    core::SelectedLocationID.clear();
    core::SelectedLocationName.clear();
}

void frmLocation::LoadLocations()
{
    // The left join keeps a revenue whose location has no matching inventory row; its entry then
    // has an id but an empty name.
    core::Recordset rs = core::Db().Open(QStringLiteral(
        "SELECT coalesce(r.locationid, '') AS locationid, coalesce(l.description, '') AS locationname"
        "  FROM build_file.tbcorevenuecode r"
        "  LEFT JOIN inventory.tbinvlocation l ON l.locationid = r.locationid"
        " WHERE coalesce(r.locationid, '') <> '' AND r.recordstatus = 'A' AND r.nuractive = 'Y'"
        " ORDER BY r.revenueid"));
    m_ids.clear();
    cboLocation->clear();
    for (; !rs.EOF_(); rs.MoveNext()) {
        m_ids << rs.text(QStringLiteral("locationid")).trimmed();
        cboLocation->addItem(rs.text(QStringLiteral("locationname")));
    }
    // A combo box selects its first item by itself when it is filled from empty, so the selection
    // is removed after the loop, not before it.
    cboLocation->setCurrentIndex(-1);
}

bool frmLocation::Ask()
{
    frmLocation dialog;
    dialog.LoadLocations();
    dialog.exec();
    // The id decides, not the result of exec.
    return !core::SelectedLocationID.isEmpty();
}
