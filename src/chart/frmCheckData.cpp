/*
 * Builds and runs the small dialog that completes an admission's diagnosis and complaint. The
 * constructor lays out the controls, wires Save and Close and fills the boxes through load().
 * save() writes to the database first and touches the chart's boxes only after the commit, so the
 * two cannot disagree after a failure.
 */
#include "chart/frmCheckData.h"

#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/KeyPreview.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString indexed(const char *name, int i)
{
    // The array index becomes part of the name: element 1 of txtEntry is called "txtEntry(1)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace

frmCheckData::frmCheckData(frmFinal &chart, QWidget *parent)
    : QDialog(parent), m_chart(chart)
{
    setObjectName(QStringLiteral("frmCheckData"));
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(core::PxSize(7410, 3165));
    // Closing only hides the dialog, so it lives on until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    const char *const captions[2] = {"Admitting Diagnosis", "Chief Complaints"};
    for (int i = 0; i < 2; ++i) {
        fraEntry[i] = new QGroupBox(QString::fromLatin1(captions[i]), this);
        fraEntry[i]->setObjectName(indexed("fraEntry", i));
        // The second frame starts at 60 + 1140 = 1200 twips, 60 below the end of the first at 60 +
        // 1080 = 1140.
        fraEntry[i]->setGeometry(core::PxRect(60, 60 + i * 1140, 7230, 1080));
        txtEntry[i] = new QPlainTextEdit(fraEntry[i]);
        txtEntry[i]->setObjectName(indexed("txtEntry", i));
        txtEntry[i]->setGeometry(core::PxRect(90, 240, 7050, 750));
        txtEntry[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // The diet is shown by the chart's own profile; this frame stays hidden.
    fraDiet = new QGroupBox(QStringLiteral("Diet Name"), this);
    fraDiet->setObjectName(QStringLiteral("fraDiet"));
    fraDiet->setGeometry(core::PxRect(60, 2340, 4500, 660));
    fraDiet->hide();
    txtDiet[0] = new QLineEdit(fraDiet);
    txtDiet[0]->setObjectName(indexed("txtDiet", 0));
    txtDiet[0]->setGeometry(core::PxRect(90, 240, 3800, 315));
    cmdDiet = new QPushButton(QStringLiteral("..."), fraDiet);
    cmdDiet->setObjectName(QStringLiteral("cmdDiet"));
    cmdDiet->setGeometry(core::PxRect(3950, 240, 400, 315));
    txtDiet[1] = new QLineEdit(this);
    txtDiet[1]->setObjectName(indexed("txtDiet", 1));
    txtDiet[1]->setReadOnly(true);
    txtDiet[1]->hide();

    const char *const options[2] = {"&Save", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(indexed("cmdOption", i));
        cmdOption[i]->setGeometry(core::PxRect(4710 + i * 1290, 2460, 1200, 450));
        // Buttons in a QDialog are auto-default, so Enter could press one of them; this turns that
        // off.
        cmdOption[i]->setAutoDefault(false);
    }
    connect(cmdOption[0], &QPushButton::clicked, this, &frmCheckData::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    new ui::KeyPreview(this);
    load();
}

void frmCheckData::load()
{
    if (components::PatientSearch) {
        components::clsAdmission &admission = components::PatientSearch->Admission();
        // Read again so that the boxes start from the stored texts and not from the copy taken
        // when the chart was opened. Without a patient component both boxes stay empty.
        admission.Refresh();
        txtEntry[0]->setPlainText(admission.History.admittingdiagnosis);
        txtEntry[1]->setPlainText(admission.History.ChiefComplaint);
    }
    txtDiet[0]->setText(m_chart.txtAdiet->text());
}

void frmCheckData::save()
{
    const QString diagnosis = txtEntry[0]->toPlainText();
    const QString complaint = txtEntry[1]->toPlainText();
    try {
        core::Transaction transaction(core::Db());
        core::Db().ExecProc(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
                            {m_chart.txtId->text(), txtDiet[1]->text(), diagnosis, complaint});
        transaction.commit();
    } catch (const std::exception &e) {
        // Rolled back: the chart keeps its boxes and the dialog what was typed.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // The diagnosis stands in two boxes of the chart, in the header and on the profile page, and
    // both must change together.
    m_chart.txtADMDiagnosis->setText(diagnosis);
    m_chart.txtDiagnosis->setText(diagnosis);
    m_chart.txtChiefComplaints->setText(complaint);
    m_chart.txtAdiet->setText(txtDiet[0]->text());
    accept();
}
