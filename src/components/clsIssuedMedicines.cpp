/*
 * Shows a modal list of the items issued to an admission and remembers the line chosen. Both
 * public entry points go through pick, which clears the last choice, loads and runs the dialog,
 * and copies the result only when a code was chosen. In the dialog, Load fills the list and choose
 * moves the current line into the public fields before accepting. DrugsORCSR has to be set before
 * a list is opened, as it selects the kind of item and the wording of the title.
 */
#include "components/clsIssuedMedicines.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Twips.h"
#include "ui/KeyPreview.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QPushButton>

namespace components {

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString &idNum, const QString &title)
{
    return pick(idNum, QString(), title, QString());
}

QString clsIssuedMedicines::ShowList(const QString &idNum, const QString &chargeSlip, QLabel *patientName)
{
    // For slip " 1042 " with medicines selected, the title reads "Medicines Issued on Charge Slip
    // 1042".
    const QString title = (DrugsORCSR ? QStringLiteral("Medicines Issued on Charge Slip ")
                                      : QStringLiteral("Supplies Issued on Charge Slip ")) +
                          chargeSlip.trimmed();
    return pick(idNum, chargeSlip.trimmed(), title, patientName ? patientName->text().trimmed() : QString());
}

QString clsIssuedMedicines::pick(const QString &idNum, const QString &chargeSlip, const QString &title,
                                 const QString &patient)
{
    // Cleared before the dialog is built, so a database error thrown by Load also leaves no
    // earlier choice behind.
    m_chargeSlip.clear();
    m_issued = 0;
    m_returnable = 0;
    frmIssuedMedicines window(title, patient);
    window.Load(idNum, DrugsORCSR, chargeSlip);
    window.exec();
    // The empty code is the sign of no choice; the result of exec is not consulted. The fields are
    // read while the window still exists, as it is local to this call.
    if (window.Code.isEmpty())
        return QString();
    m_chargeSlip = window.ChargeSlip;
    m_issued = window.Issued;
    m_returnable = window.Returnable;
    return window.Code;
}

frmIssuedMedicines::frmIssuedMedicines(const QString &title, const QString &patient, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIssuedMedicines"));
    core::RegisterForm(this);
    setModal(true);
    setWindowTitle(title);
    setFixedSize(core::PxSize(9000, 5700));

    lblPatient = new QLabel(patient, this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setGeometry(core::PxRect(120, 120, 8760, 315));
    lvwIssued = new ui::ListView(this);
    lvwIssued->setObjectName(QStringLiteral("lvwIssued"));
    lvwIssued->setGeometry(core::PxRect(120, 510, 8760, 4440));
    lvwIssued->AddColumnHeader(QStringLiteral("Charge Slip"), 1500);
    lvwIssued->AddColumnHeader(QStringLiteral("Code"), 1200);
    lvwIssued->AddColumnHeader(QStringLiteral("Name"), 3400);
    lvwIssued->AddColumnHeader(QStringLiteral("Issued"), 1150, Qt::AlignRight);
    lvwIssued->AddColumnHeader(QStringLiteral("Returnable"), 1250, Qt::AlignRight);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(core::PxRect(6360, 5100, 1215, 435));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(core::PxRect(7665, 5100, 1215, 435));

    // Enter on a line and a double-click both activate it.
    connect(lvwIssued, &QTreeWidget::itemActivated, this, [this] { choose(); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmIssuedMedicines::choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Code.clear();
        reject();
    });
    auto *keys = new ui::KeyPreview(this);
    // Escape goes through the Cancel button, so both ways out clear Code and reject.
    keys->onEscape([this] { cmdCancel->click(); });
}

void frmIssuedMedicines::Load(const QString &idNum, bool drugs, const QString &chargeSlip)
{
    lvwIssued->ClearListItems();
    // The slip is bound twice: first to test for empty, which lets every slip through, then to
    // compare. With "" all slips of the admission are listed, with "1042" just that one.
    core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT chargeslip, itemid, itemname, issued, returnable "
                       "  FROM inventory.nurse_issued_lines(?) "
                       " WHERE isdrug = ? AND (? = '' OR chargeslip::code = btrim(?)::code)"),
        {idNum.trimmed(), drugs, chargeSlip.trimmed(), chargeSlip.trimmed()});
    for (core::Recordset &r = rs; !r.EOF_(); r.MoveNext()) {
        QTreeWidgetItem *line = lvwIssued->AddListItem(
            r.text(QStringLiteral("chargeslip")),
            {r.text(QStringLiteral("itemid")), r.text(QStringLiteral("itemname")), r.text(QStringLiteral("issued")),
             r.text(QStringLiteral("returnable"))});
        // Keeps the quantities as numbers beside their displayed text, so choose() need not parse
        // the text. Columns count from 0 here: 3 is Issued and 4 is Returnable, and choose() reads
        // the same two.
        line->setData(3, Qt::UserRole, r.Fields(QStringLiteral("issued")).value().toDouble());
        line->setData(4, Qt::UserRole, r.Fields(QStringLiteral("returnable")).value().toDouble());
    }
    // List items count from 1. Selecting the first line lets Enter or Select pick at once; an
    // empty list has no current line.
    if (lvwIssued->ListItemCount() > 0)
        lvwIssued->setCurrentItem(lvwIssued->ListItem(1));
    lvwIssued->setFocus();
}

void frmIssuedMedicines::choose()
{
    QTreeWidgetItem *line = lvwIssued->currentItem();
    // With no current line, as in an empty list, Select does nothing and the dialog stays open.
    if (!line)
        return;
    ChargeSlip = line->text(0);
    Code = line->text(1);
    Issued = line->data(3, Qt::UserRole).toDouble();
    Returnable = line->data(4, Qt::UserRole).toDouble();
    accept();
}

} // namespace components
