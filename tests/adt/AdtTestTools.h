#pragma once
// What the admission, discharge and transfer tests share: a value read back
// on the administrator connection, the site the settings name, the second
// nurse and the rooms of two stations, message answers by text, and a modal
// window driven as the nurse works in it.

#include "adt/Registrations.h"
#include "adt/frmDischargeMenu.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "support/TestSupport.h"
#include "ui/CaptionFit.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QVariantList>

#include <functional>
#include <map>

namespace adttest {

// The first column of the first row, "<none>" without a row.
inline QString one(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = charttest::admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

inline void setSite(const QString &client)
{
    charttest::admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    charttest::admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, clientname) "
                                              "VALUES ('TEST HOSPITAL', '5 Mabini St.', ?)"),
                               {client});
    modSettings::LoadSettings();
}

// The chart's session and its two ordering patients (once for the whole
// executable, whichever class comes first), the station's font with captions
// fitted, and the adt windows registered. False when the session failed.
inline bool setUpAdtSession()
{
    ui::UseStationFont();
    ui::FitCaptionsOnShow(qApp);
    if (!components::PatientSearch) {
        if (!charttest::setUpChartSession())
            return false;
        charttest::addOrderingPatients();
    }
    adt::RegisterAdtWindows();
    return true;
}

// N02, who validates with "raf456" (rights as each test gives them).
inline void addSecondNurse()
{
    charttest::admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) VALUES "
        "('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA') ON CONFLICT DO NOTHING"));
    charttest::admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                              "VALUES ('N02', 'DRAV') ON CONFLICT DO NOTHING"));
    charttest::admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
}

// The station's neonatal ICU (DRA) and the pediatric ward (PED), with rooms
// of both at rates of their own: 201 and 203 at 1000, 202 at 1500 (DRA);
// 305 at 1001, 412 at 1500.5 (PED); ICU-2 at 1501.5, ICU-3 at 40000.25 (DRA).
inline void addRoomsOfTwoStations()
{
    charttest::admin().Execute(QStringLiteral("INSERT INTO build_file.tbcostation (stationid, description) VALUES "
                                              "('DRA', 'NEONATAL ICU'), ('PED', 'PEDIATRIC WARD') "
                                              "ON CONFLICT DO NOTHING"));
    charttest::admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description) VALUES "
        "('201', 'B', 'DRA', 1000, 'ROOM 201'), ('202', 'B', 'DRA', 1500, 'ROOM 202'), "
        "('203', 'B', 'DRA', 1000, 'ROOM 203'), ('305', 'B', 'PED', 1001, 'ROOM 305'), "
        "('412', 'B', 'PED', 1500.5, 'ROOM 412'), ('ICU-2', 'A', 'DRA', 1501.5, 'ICU BED 2'), "
        "('ICU-3', 'A', 'DRA', 40000.25, 'ICU BED 3') ON CONFLICT DO NOTHING"));
}

// Answers every box with its default except the ones named.
struct Answers {
    testing::MessageRecorder messages;
    std::map<QString, int> byText;
    Answers()
    {
        messages.answerWith([this](const core::MessageRecord &r) {
            const auto it = byText.find(r.text);
            return it != byText.end() ? it->second : core::DefaultAnswer(r.style);
        });
    }
};

// Runs open, which shows the modal window; body runs in the window once it
// is up and active, as on the nurse's screen, and the window is closed
// afterwards when body left it open. False when no window came.
template <typename Window>
bool inModal(const std::function<void()> &open, const std::function<void(Window *)> &body)
{
    bool opened = false;
    testing::whenModal<Window>([&](Window *w) {
        opened = true;
        QPointer<Window> guard(w);
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the window did not become active");
        body(w);
        if (guard && guard->isVisible())
            guard->reject();  // the test closes the window it looked at
    });
    open();
    return opened;
}

// The nurse clicks the chart's discharge-and-transfer button.
inline bool inDischargeMenu(const std::function<void(adt::frmDischargeMenu *)> &body)
{
    return inModal<adt::frmDischargeMenu>(
        [] {
            if (frmFinal *chart = frmFinal::Loaded())
                chart->cmdNextPatient[4]->click();
        },
        body);
}

} // namespace adttest
