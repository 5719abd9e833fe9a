#pragma once
// What the receivable tests share: the end of a test, with any dialog left
// open hidden and the window closed as its close box does (Yes to leaving).

#include "charges/ChargeTestTools.h"
#include "components/clsDrug.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "reports/ReportOutput.h"
#include "reports/frmReportViewer.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QJsonDocument>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include <memory>

namespace receivabletest {

// True once no receivable window is left.
inline bool CloseWindowAndDialogs()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) && top->isVisible())
            top->hide();
    }
    frmRecievable *open = receivables::ReceivableWindow();
    if (!open)
        return true;
    QPointer<frmRecievable> guard(open);
    testing::MessageRecorder messages;
    messages.answer(core::vbYes);
    open->parentWidget()->close();
    return testing::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    });
}

inline void Admin(const QString &sql, const QVariantList &values = {})
{
    testing::TestDatabase::admin().Execute(sql, values);
}

// The first field of the first row as text; "<none>" without a row.
inline QString Scalar(const QString &sql, const QVariantList &values = {})
{
    const core::Recordset rs = testing::TestDatabase::admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

inline int Count(const QString &sql, const QVariantList &values = {}) { return Scalar(sql, values).toInt(); }

// Wraps station.<name>(types) so that each call records its arguments as
// texts in public.rv_spy_calls before the procedure itself runs. `returns` is
// "void" or the procedure's RETURNS TABLE (...) clause. Kept for the run.
// The table of the recorded calls, made once for the run.
inline void MakeCallTable()
{
    if (Count(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename = 'rv_spy_calls'")) > 0)
        return;
    Admin(QStringLiteral("CREATE TABLE public.rv_spy_calls (id serial, proc text, args text[])"));
    Admin(QStringLiteral("GRANT ALL ON public.rv_spy_calls TO PUBLIC"));
    Admin(QStringLiteral("GRANT ALL ON SEQUENCE public.rv_spy_calls_id_seq TO PUBLIC"));
}

inline void Spy(const QString &name, const QStringList &types, const QString &returns = QStringLiteral("void"))
{
    MakeCallTable();
    if (Count(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = ?"), {name + QStringLiteral("_spied")}) > 0)
        return;
    QStringList params, args, texts;
    for (int i = 0; i < types.size(); ++i) {
        params << QStringLiteral("p%1 %2").arg(i + 1).arg(types[i]);
        args << QStringLiteral("p%1").arg(i + 1);
        texts << QStringLiteral("p%1::text").arg(i + 1);
    }
    Admin(QStringLiteral("ALTER FUNCTION station.%1(%2) RENAME TO %1_spied").arg(name, types.join(QLatin1Char(','))));
    const QString call = returns == QLatin1String("void") ? QStringLiteral("PERFORM station.%1_spied(%2);")
                                                          : QStringLiteral("RETURN QUERY SELECT * FROM station.%1_spied(%2);");
    Admin(QStringLiteral("CREATE FUNCTION station.%1(%2) RETURNS %3 LANGUAGE plpgsql AS $f$ BEGIN "
                         "INSERT INTO public.rv_spy_calls (proc, args) VALUES ('%1', ARRAY[%4]); %5 END $f$")
              .arg(name, params.join(QLatin1Char(',')), returns, texts.join(QLatin1Char(',')),
                   call.arg(name, args.join(QLatin1Char(',')))));
}

inline void ForgetCalls()
{
    MakeCallTable();
    Admin(QStringLiteral("DELETE FROM public.rv_spy_calls"));
}

inline QList<QStringList> Calls(const QString &name)
{
    QList<QStringList> out;
    core::Recordset rs = testing::TestDatabase::admin().Open(
        QStringLiteral("SELECT array_to_json(args)::text AS a FROM public.rv_spy_calls WHERE proc = ? ORDER BY id"), {name});
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList one;
        for (const QVariant &v : QJsonDocument::fromJson(rs.Fields(0).text().toUtf8()).toVariant().toList())
            one << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << one;
    }
    return out;
}

// The main window with its work area, the station "DRA", N01 signed on and
// the drug service: what the posting and the list need.
inline std::unique_ptr<QMainWindow> MakeStation()
{
    std::unique_ptr<QMainWindow> main = chargetest::makeMainWindow();
    core::StationCode = QStringLiteral("DRA");
    core::SetSessionUserSource([] {
        return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV"), QStringLiteral("REYES, ANA CRUZ")};
    });
    if (!components::DrugService)
        components::DrugService = std::make_unique<components::clsDrug>();
    return main;
}

// The receivable window opened through the registry, with the admission
// loaded as the patient search hands it over.
inline frmRecievable *OpenFor(const QString &idNum, const QString &hospNum, const QString &company)
{
    core::OpenWindow(QStringLiteral("frmRecievable"));
    frmRecievable *w = receivables::ReceivableWindow();
    if (!w)
        return nullptr;
    testing::whenModal<frmSearchRecievable>([idNum, hospNum, company](frmSearchRecievable *s) {
        core::ReceivableIDNum = idNum;
        core::ReceivableHospitalNumber = hospNum;
        core::ReceivableCompany = company;
        testing::click(s->Command2);
    });
    testing::click(w->Command1[3]);
    return w->txtId->text() == idNum ? w : nullptr;
}

// The visible report viewers.
inline QList<frmReportViewer *> Viewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    return out;
}

inline void CloseViewers()
{
    for (frmReportViewer *v : Viewers()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            sub->close();
        else
            v->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QStringList ViewerValues(frmReportViewer *v)
{
    QStringList out;
    for (const auto &value : v->report()->parameterValues().values)
        out << (value ? value->toString() : QString());
    return out;
}

// The text of the viewer's report printed to PDF, read back.
inline QString PdfText(frmReportViewer *v, const QString &path)
{
    reports::ExportPdf(v->report()->document(), path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace receivabletest
