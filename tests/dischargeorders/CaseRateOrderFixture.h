#pragma once
// What the save's and the send's tests of the case-rate discharge order
// share: A-1's window opened with the given settings and its grids emptied,
// the order's entries filled as the entry rules leave them, the message
// window answered and read, a notice procedure that records its arguments,
// and the admission's stored order read back in lines.

#include "core/WindowServices.h"

#include "OrderFixture.h"

#include "core/Database.h"
#include "core/modSettings.h"
#include "corewindows/frmCustomMessage.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace ordertest {

struct OrderSettings {
    bool useICD = true;
    bool saveButton = true;
    bool clearFinalDiag = false;
    bool requireTag = false;
    bool requireFee = false;
    bool multipleDx = false;
    bool autoDateTime = false;
    bool checklist = false;
    bool tank = false;
};

inline void ApplyOrderSettings(const OrderSettings &s)
{
    modSettings::UseICDNurseDischarge = s.useICD;
    modSettings::EnableSaveButtonDischargeOrder = s.saveButton;
    modSettings::isClearFinalDiag = s.clearFinalDiag;
    modSettings::RequireCaseRateTag = s.requireTag;
    modSettings::RequireNurseMedicalFee = s.requireFee;
    modSettings::MultipleDxNurseCaseRate = s.multipleDx;
    modSettings::IsAutoSavingOfDischargeOrderDateTime = s.autoDateTime;
    modSettings::IsAllowBillingCheckListEntry = s.checklist;
    modSettings::isallowopenclosetank = s.tank;
}

inline core::Connection &Admin()
{
    return testing::TestDatabase::admin();
}

// The rows of a query, their columns joined by "|", Null shown as "<null>".
inline QStringList Rows(const QString &sql)
{
    QStringList out;
    core::Recordset rs = Admin().Open(sql);
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList cols;
        for (int c = 0; c < rs.fieldCount(); ++c)
            cols << (rs.Fields(c).value().isNull() ? QStringLiteral("<null>") : rs.Fields(c).text());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// A-1's stored order: fees, diagnoses, case-rate lines, notice.
inline QStringList FeeRows()
{
    return Rows(QStringLiteral("SELECT coalesce(casetype, '<null>'), ordernumber, doctorid, doctorname, pf::text "
                               "FROM station.tbnurseproffees WHERE idnum = 'A-1' ORDER BY casetype, ordernumber"));
}
inline QStringList DiagnosisRows()
{
    return Rows(QStringLiteral("SELECT ordernumber, diagnosisid, primarydiagnosis FROM patient_data.tbpatientdiagnosis "
                               "WHERE idnum = 'A-1' ORDER BY ordernumber"));
}
inline QStringList CaseRateLines()
{
    return Rows(QStringLiteral("SELECT casetype, coalesce(icd, '<null>'), coalesce(rvs, '<null>'), icddescription, "
                               "rvsdescription FROM station.tbpxicdrvs WHERE idnum = 'A-1' ORDER BY lineid"));
}
inline QStringList NoticeRows()
{
    return Rows(QStringLiteral("SELECT recordstatus, finaldiagnosis, procedures, medicalfees, remarks, userid, "
                               "coalesce(stationid, '<null>'), patienttype FROM station.tbnursedischargenotice "
                               "WHERE idnum = 'A-1'"));
}
inline QStringList StoredOrder()
{
    return FeeRows() + QStringList{QStringLiteral("--")} + DiagnosisRows() + QStringList{QStringLiteral("--")} +
           CaseRateLines() + QStringList{QStringLiteral("--")} + NoticeRows();
}

// The modal windows of a save or send while it lives: every message window
// read and closed with OK; every validation dialog answered by the next
// (user, access code) given, or cancelled when none is left.
class OrderDialogs {
public:
    OrderDialogs()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }
    void validateAs(const QString &user, const QString &code) { m_users.append({user, code}); }
    // The message window's texts, with their line breaks as the program gave them.
    QStringList texts() const { return m_texts; }
    int validations() const { return m_validations; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<frmCustomMessage *>(modal)) {
            m_texts << d->txtMessage->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            testing::click(d->Command1);
            return;
        }
        auto *v = qobject_cast<frmTransaction_UserValidation *>(modal);
        if (!v || m_answering)
            return;
        // The dialog is one object shown again and again: each showing is
        // answered once, until it finishes.
        if (m_watched != v) {
            m_watched = v;
            QObject::connect(v, &QDialog::finished, &m_timer, [this] { m_answering = false; });
        }
        m_answering = true;
        ++m_validations;
        const std::pair<QString, QString> user = m_users.isEmpty() ? std::pair<QString, QString>() : m_users.takeFirst();
        testing::validateAs(user.first, user.second);
    }

    QTimer m_timer;
    QStringList m_texts;
    QList<std::pair<QString, QString>> m_users;
    int m_validations = 0;
    bool m_answering = false;
    QPointer<QDialog> m_watched;
};

// The notice procedure replaced by one that records its fifteen arguments
// and how many of A-1's diagnosis and fee rows it sees, then fails when told.
class RecordingNotice {
public:
    explicit RecordingNotice(bool fail = false)
    {
        Admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.tnoticecalls "
                                       "(callno serial, args text[], diagnoses int, fees int)"));
        Admin().Execute(QStringLiteral("TRUNCATE public.tnoticecalls"));
        m_fn = std::make_unique<testing::ReplacedFunction>(
            QStringLiteral("station.nurse_senddcrnotice(text,text,text,text,text,text,text,text,text,text,text,text,"
                           "text,text,text)"),
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION station.nurse_senddcrnotice(p_idnum text, p_userid text, "
                "p_noticedate text, p_ordereddate text, p_billupto text, p_operationdate text, p_finaldiagnosis text, "
                "p_procedures text, p_medicalfees text, p_remarks text, p_status text, p_patientname text, "
                "p_patienttype text, p_stationid text, p_servertime text DEFAULT '0') RETURNS void LANGUAGE plpgsql "
                "SECURITY DEFINER AS $$ BEGIN INSERT INTO public.tnoticecalls (args, diagnoses, fees) VALUES "
                "(ARRAY[p_idnum, p_userid, p_noticedate, p_ordereddate, p_billupto, p_operationdate, "
                "p_finaldiagnosis, p_procedures, p_medicalfees, p_remarks, p_status, p_patientname, p_patienttype, "
                "p_stationid, p_servertime], "
                "(SELECT count(*) FROM patient_data.tbpatientdiagnosis WHERE idnum = 'A-1'), "
                "(SELECT count(*) FROM station.tbnurseproffees WHERE idnum = 'A-1')); %1 END $$")
                .arg(fail ? QStringLiteral("RAISE EXCEPTION 'the notice cannot be stored';") : QString()));
    }
    // The arguments of the last call, 1 to 15 at index 0 to 14 ("<null>" for Null).
    QStringList arguments() const
    {
        return Rows(QStringLiteral("SELECT coalesce(a, '<null>') FROM public.tnoticecalls, unnest(args) "
                                   "WITH ORDINALITY AS u(a, n) WHERE callno = (SELECT max(callno) FROM "
                                   "public.tnoticecalls) ORDER BY n"));
    }
    int calls() const { return int(Rows(QStringLiteral("SELECT callno FROM public.tnoticecalls")).size()); }
    // diagnoses|fees as the procedure saw them at its last call.
    QString seen() const
    {
        const QStringList r = Rows(QStringLiteral("SELECT diagnoses, fees FROM public.tnoticecalls "
                                                  "ORDER BY callno DESC LIMIT 1"));
        return r.isEmpty() ? QString() : r.first();
    }

private:
    std::unique_ptr<testing::ReplacedFunction> m_fn;
};

// A grid emptied to the given number of data rows.
inline void EmptyGrid(ui::FlexGrid *g, int dataRows)
{
    g->setRows(dataRows + 1);
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(r, c, QString());
}

// A doctor's row as the fee entry leaves it.
inline void SetDoctor(ui::FlexGrid *g, int row, const QString &id, const QString &name, const QString &amount)
{
    g->setTextMatrix(row, 0, id);
    g->setTextMatrix(row, 1, name);
    g->setTextMatrix(row, 2, amount);
}

// A diagnosis grid row as the entry and the tagging leave it.
struct DiagnosisRow {
    int row = 0;
    QString icd = {};
    QString rvs = {};
    QString description = {};
    QString caseRate = {};
    dischargeorders::CaseRateTag tag = dischargeorders::CaseRateTag::None;
    QString finalDescription = {};  // the hidden column of a procedure row
};

inline void SetDiagnoses(frmHBPSCaseRate &w, const QList<DiagnosisRow> &rows, int dataRows = 5)
{
    EmptyGrid(w.mshflxICD, dataRows);
    for (int r = 1; r <= dataRows; ++r)
        w.SetRowTag(r, dischargeorders::CaseRateTag::None);
    for (const DiagnosisRow &d : rows) {
        w.mshflxICD->setTextMatrix(d.row, 0, d.finalDescription);
        w.mshflxICD->setTextMatrix(d.row, 1, d.icd);
        w.mshflxICD->setTextMatrix(d.row, 2, d.rvs);
        w.mshflxICD->setTextMatrix(d.row, 3, d.description);
        w.mshflxICD->setTextMatrix(d.row, 5, d.caseRate);
        w.SetRowTag(d.row, d.tag);
    }
}

// A-1's order window, loaded and shown, its doctor grids emptied.
inline std::unique_ptr<frmHBPSCaseRate> OpenOrder(const OrderSettings &settings)
{
    ApplyOrderSettings(settings);
    auto w = std::make_unique<frmHBPSCaseRate>();
    if (!w->Load())
        return nullptr;
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    for (ui::FlexGrid *g : {w->flxCaseRate1Dr, w->flxCaseRate2Dr, w->mshflxPF})
        EmptyGrid(g, 3);
    if (settings.useICD)
        SetDiagnoses(*w, {});
    return w;
}

// What every test leaves behind: A-1 without an order, the fixture's
// case-rate line back, the settings off.
inline void ClearOrder()
{
    for (const char *table : {"station.tbnursedischargenotice", "station.tbnurseproffees",
                              "patient_data.tbpatientdiagnosis", "station.tbpxicdrvs", "medicare.tbmedactual",
                              "station.tbnurse_billingchecklist", "station.tbopenclosetank"})
        Admin().Execute(QStringLiteral("DELETE FROM %1 WHERE idnum = 'A-1'").arg(QString::fromLatin1(table)));
    Admin().Execute(QStringLiteral(
        "INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype) VALUES "
        "('A-1', 'J18.9', 'Pneumonia with effusion', '10060', 'Drainage of the chest wall', '1')"));
    ApplyOrderSettings({false, false});
    modSettings::ClientCode.clear();
}

} // namespace ordertest
