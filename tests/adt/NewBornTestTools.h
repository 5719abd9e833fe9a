#pragma once
// What the newborn entry and request list tests share: three admitted
// mothers of one last name with their plans, accounts and obstetricians, the
// doctors, the station's newborn parameters, and opening the entry window.

#include "AdtTestTools.h"
#include "adt/frmNewBornEntry.h"
#include "chart/ChartTestTools.h"
#include "core/WindowOpeners.h"
#include "mainwindow/frmSearchCurrentPatients.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace newborntest {

using charttest::admin;

// Mother A: plan "C", account ACME, obstetrician NBOB1. Mother B: plan "O",
// account HMO1, obstetrician NBOB2. Mother C: plan "p" (lower case), no
// obstetrician. All three are MORALES, listed A, B, C.
inline void addMothers()
{
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
        "('NBOB1', 'QUIAMBAO', 'LIZA', ''), ('NBOB2', 'SALCEDO', 'RICO', ''), ('NBPD1', 'MENDOZA', 'PAULO', '') "
        "ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES "
        "('NBH-A', 'MORALES', 'ANGELA', 'SY', 'F', '1990-01-01'), "
        "('NBH-B', 'MORALES', 'BEATRIZ', 'UY', 'F', '1991-02-02'), "
        "('NBH-C', 'MORALES', 'CELIA', 'GO', 'F', '1992-03-03') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, hospplan, attendingdr1, "
        "stationid) VALUES "
        "('NBM-A', 'NBH-A', '2024-05-01 08:00', 'PRV-1', 'ACME', 'C', 'NBOB1', 'OBW'), "
        "('NBM-B', 'NBH-B', '2024-05-01 09:00', 'PRV-1', 'HMO1', 'O', 'NBOB2', 'OBW'), "
        "('NBM-C', 'NBH-C', '2024-05-01 10:00', 'PRV-1', 'ACME', 'p', NULL, 'OBW') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('NBM-A'), ('NBM-B'), "
                                   "('NBM-C') ON CONFLICT DO NOTHING"));
}

// A program parameter as the station's setup table holds it: "" no row.
inline void setFlag(const QString &key, const QString &value)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (!value.isEmpty())
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"),
                        {key, value});
    core::Parameters().LoadParameters();
}

// The station's newborn parameters at their defaults: every measurement,
// the weight and the length required; no room, no condition.
inline void defaultFlags()
{
    for (const char *key : {"DRAVReqRoomNewBornEntry", "DRAVReqHeadCircum", "DRAVReqChestCircum", "DRAVReqAbdCircum",
                            "DRAVReqNewBornWeight", "DRAVReqNewBornLength", "DRAVNewBornCondition",
                            "DRAVGetMotherName"})
        setFlag(QString::fromLatin1(key), QString());
}

// Opens the entry by its road ("frmNewBornEntry" the toolbar, "mnuNewBorn"
// the Inquiry menu); body runs in the window, which the test then closes
// when body left it open. False when no window came.
inline bool inEntry(const QString &road, const std::function<void(adt::frmNewBornEntry *)> &body)
{
    bool opened = false;
    testing::whenModal<adt::frmNewBornEntry>([&](adt::frmNewBornEntry *w) {
        opened = true;
        QPointer<adt::frmNewBornEntry> guard(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        body(w);
        if (guard && guard->isVisible())
            guard->reject();  // the test closes the window it looked at
    });
    core::OpenWindow(road);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

inline bool inEntry(const std::function<void(adt::frmNewBornEntry *)> &body)
{
    return inEntry(QStringLiteral("frmNewBornEntry"), body);
}

inline void doubleClickRow(ui::FlexGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
    testing::click(grid->viewport(), cell.center());
    testing::doubleClick(grid->viewport(), cell.center());
}

// The next current-patient search: the nurse double-clicks the row of that
// admission, or closes the search without a pick when idNum is empty.
inline void answerMotherSearch(const QString &idNum)
{
    testing::whenModal<frmSearchCurrentPatients>([idNum](frmSearchCurrentPatients *p) {
        for (int r = 1; r < p->MSHFlexList->Rows() && !idNum.isEmpty(); ++r)
            if (p->MSHFlexList->TextMatrix(r, 2) == idNum) {
                doubleClickRow(p->MSHFlexList, r);
                return;
            }
        QTest::keyClick(p, Qt::Key_Escape);
    });
}

// The nurse types the mother's last name and picks her admission through the
// button (or through Enter in the name box).
inline void pickMother(adt::frmNewBornEntry *w, const QString &idNum, bool byEnter = false)
{
    w->txtMother->selectAll();
    testing::type(w->txtMother, QStringLiteral("MORALES"));
    answerMotherSearch(idNum);
    if (byEnter)
        QTest::keyClick(w->txtMother, Qt::Key_Return);
    else
        testing::click(w->cmdMother);
}

// A closed dialog leaves the offscreen window inactive, where no focus
// event reaches a box: the window is activated again, as the nurse sees it.
inline void activate(QWidget *window)
{
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
}

inline void retype(QLineEdit *box, const QString &text)
{
    activate(box->window());
    testing::click(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty())
        testing::type(box, text);
}

inline void typeEnterIn(QLineEdit *box, const QString &text)
{
    retype(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace newborntest
