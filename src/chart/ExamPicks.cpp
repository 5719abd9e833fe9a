/*
 * Carries out a click on a line of the laboratory, ultrasound or X-ray list. PickExam passes the
 * click through the gates, then either removes the exam from the orders or checks for duplicates,
 * asks for remarks and writes a row to the Orders grid. Answers from the remarks dialog arrive in
 * core globals. PickSnapshot is taken between the checks and the first change to the grids, so a
 * cancelled dialog or a later error can be undone.
 */
#include "chart/ExamPicks.h"

#include "chart/ExamCatalogue.h"
#include "chart/RequestGate.h"
#include "chart/frmFinal.h"
#include "chart/ordersdata.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "requests/frmRemarks.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

using core::TrimBlanks;

namespace chart {

namespace {

// What differs between the three lists, so that PickExam can be written once. The flag is a
// pointer to a member of clsAdmission and is read from the current admission at the time of the
// pick.
struct ListValues {
    const char *department;
    const char *listName;
    const char *rightMessage;
    const char *departmentName;
    bool components::clsAdmission::*flag;
    data::ExamMaster master;
    bool laboratory;
};

ListValues valuesOf(PickList list)
{
    switch (list) {
    case PickList::Laboratory:
        return {"LB", "lstListLaboratory", "Sorry, you don't have access right to Request Laboratory Exams.",
                "Laboratory", &components::clsAdmission::OkeyLab, data::ExamMaster::Laboratory, true};
    case PickList::Ultrasound:
        return {"US", "lstListUltra", "Sorry, you don't have access right to Request Ultrasound Exams.", "Ultrasound",
                &components::clsAdmission::OkeyUltra, data::ExamMaster::Ultrasound, false};
    case PickList::Xray:
        // X-ray leaves the switch for the return below it, which gives the function a result on
        // every path.
        break;
    }
    return {"XR", "lstListXray", "Sorry, you don't have access right to Request Xray Exams.", "Xray",
            &components::clsAdmission::OkeyXray, data::ExamMaster::Xray, false};
}

// The line's fixed-position parts, outer blanks removed (positions count from 1).
QString mid(const QString &line, int from, int length)
{
    // For example, from 54 with length 4 reads indexes 53 to 56, and a code stored as two blanks
    // and "12" comes back as "12".
    return TrimBlanks(line.mid(from - 1, length));
}

// Everything a pick may change before the remarks dialog answers, so that an
// Esc leaves the Orders and profile grids and the laboratory list as they were.
class PickSnapshot {
public:
    explicit PickSnapshot(frmFinal &chart) : m_chart(chart)
    {
        keep(chart.mshflexOrders, m_orders);
        keep(chart.mshflexProfileList, m_profile);
        for (int i = 0; i < chart.lstListLaboratory->ListCount(); ++i)
            m_lines.push_back({chart.lstListLaboratory->List(i), chart.lstListLaboratory->Selected(i)});
    }
    // Signals of the list are blocked while it is refilled, so setting the ticks again does not
    // pass for new clicks. Each tick is set at the index AddItem returns, which need not be the
    // end of the list.
    void restore()
    {
        put(m_chart.mshflexOrders, m_orders);
        put(m_chart.mshflexProfileList, m_profile);
        ui::CheckListBox *list = m_chart.lstListLaboratory;
        const QSignalBlocker blocker(list);
        list->Clear();
        for (const auto &[text, checked] : m_lines) {
            const int at = list->AddItem(text);
            list->setSelected(at, checked);
        }
    }

private:
    using Cells = std::vector<std::vector<QString>>;
    static void keep(ui::FlexGrid *grid, Cells &cells)
    {
        // Cells use the grid's own row and column numbers. Row 0 and column 0 stay empty here and
        // are skipped by put as well, so those cells are not overwritten.
        cells.assign(grid->Rows(), std::vector<QString>(grid->Cols()));
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = 1; c < grid->Cols(); ++c)
                cells[r][c] = grid->TextMatrix(r, c);
    }
    static void put(ui::FlexGrid *grid, const Cells &cells)
    {
        // The row count comes first: it drops a row added since the snapshot and brings back
        // removed ones before their cells are written.
        grid->setRows(int(cells.size()));
        for (int r = 1; r < int(cells.size()); ++r)
            for (int c = 1; c < int(cells[r].size()); ++c)
                grid->setTextMatrix(r, c, cells[r][c]);
    }
    frmFinal &m_chart;
    Cells m_orders, m_profile;
    std::vector<std::pair<QString, bool>> m_lines;
};

} // namespace

// The order of the phases matters: gates, then unticking, then duplicate checks, then the snapshot
// and the changes. An exit before the snapshot has nothing to undo in the grids, and from the
// snapshot on, a cancel or a caught error goes through restore.
void PickExam(frmFinal &chart, PickList which, int index)
{
    const ListValues v = valuesOf(which);
    const QString department = QString::fromLatin1(v.department);
    const QString listName = QString::fromLatin1(v.listName);
    ui::CheckListBox *list = chart.ExamList(listName);
    if (!list || index < 0 || index >= list->ListCount())
        return;
    list->setListIndex(index);
    // Text and tick are copied now because the line can move later; from here on it is looked up
    // by its text, not by index.
    const QString line = list->List(index);
    const bool checked = list->Selected(index);
    QPointer<frmFinal> self(&chart);

    // The line goes back to its sorted place, unchecked.
    const auto putBack = [&] {
        if (!self)
            return;
        // A line that has already left the list gives a negative index, and then it is just added.
        // Blocking the signals keeps the removal and the insertion from starting another pick.
        const int at = list->IndexOf(line);
        const QSignalBlocker blocker(list);
        if (at >= 0)
            list->RemoveItem(at);
        list->AddItem(line);
    };
    // For exits that can also follow an unticking: a line that is already unchecked is left where
    // it is.
    const auto putBackWhenChecked = [&] {
        const int at = list->IndexOf(line);
        if (at >= 0 && list->Selected(at))
            putBack();
    };

    // Cleared first, so a pick stopped at a gate does not leave the previous exam's code selected.
    chart.SelectedExamCode.clear();
    GateInstance gate;
    gate.rightMessage = QString::fromLatin1(v.rightMessage);
    gate.departmentCode = department;
    gate.departmentName = QString::fromLatin1(v.departmentName);
    gate.chargeLabel = gate.departmentName;

    bool clientPass = false;
    try {
        if (!GateRightCheck(gate)) {
            putBackWhenChecked();
            return;
        }
        if (modGlobals::IsAccountClosed(chart.txtId->text()))
            return;
        if (!GateClearanceCheck(chart, gate) || !GateFinalNoticeCheck(chart)) {
            putBackWhenChecked();
            return;
        }
        // Without a patient search the answer is no, and the pick is treated as cash basis.
        const bool mayCharge = components::PatientSearch && components::PatientSearch->Admission().*(v.flag);
        if (!mayCharge) {
            ShowCashBasisWarning(gate);
            // The warning is shown in either case. For this client code the pick goes on with
            // clientPass set; elsewhere it ends here.
            if (modSettings::ClientCode != QLatin1String("QVR")) {
                putBackWhenChecked();
                return;
            }
            clientPass = true;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }

    // The pick. Errors leave the Orders grid as it was.
    const auto endClientPass = [&] {
        // A pick let through on the client pass still has its line unchecked at the end, although
        // the order row stays in the grid.
        if (clientPass && self)
            putBackWhenChecked();
    };
    // The laboratory's section code takes three positions where other lines have one blank, so its
    // exam code starts two positions later, at 56 instead of 54.
    const QString examCode = v.laboratory ? mid(line, 56, 4) : mid(line, 54, 4);
    try {
        // Set before the calls on the chart below, which take no arguments and so cannot be told
        // the exam in any other way.
        chart.SelectedExamCode = LineExamCode(line);
        chart.SelectedExamDepartment = department;
        // Unticking takes the exam back out: for the laboratory from the profile grid first, then
        // from the orders. None of the duplicate checks apply.
        if (!checked) {
            if (v.laboratory)
                modGlobals::RemoveExamFromGrid(chart.SelectedExamCode, chart.mshflexProfileList->AsGrid());
            chart.RemoveOrderByExamCode();
            endClientPass();
            return;
        }
        chart.IsExamInOrders();
        if (modGlobals::CheckExamRequested(chart.txtId->text(), chart.SelectedExamCode, department)) {
            putBack();
            return;
        }
        // The restriction is looked up for cash-basis picks only; for others the first operand
        // already ends the test.
        if (clientPass && !data::IsExamUnrestricted(v.master, chart.SelectedExamCode)) {
            core::MsgBox(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), core::vbExclamation,
                         QStringLiteral("Restricted"));
            return;
        }
        if (modGlobals::CheckExamProcessedToday(chart.txtId->text(), chart.SelectedExamCode, department)) {
            putBack();
            return;
        }
        // Tested last, so an exam that was already requested or processed today is answered by
        // those checks first.
        if (chart.ExamAlreadyOrdered) {
            core::MsgBox(QStringLiteral("Examination is already in the Orders List."), core::vbExclamation,
                         QStringLiteral("Notification"));
            putBack();
            return;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }

    // Has to come before the profile step, which can already change both grids ahead of the
    // dialog.
    PickSnapshot before(chart);
    try {
        if (v.laboratory) {
            core::Grid &profiles = chart.mshflexProfileList->AsGrid();
            core::Grid &orders = chart.mshflexOrders->AsGrid();
            // If profile exams load for this code, orders overlapping them are removed. Otherwise
            // the code may itself be part of a profile already in the grid, and then the line goes
            // back and no order is added.
            if (modGlobals::LoadProfileExams(chart.SelectedExamCode, profiles)) {
                if (modGlobals::CheckOrdersInProfile(profiles, orders, 2))
                    modGlobals::RemoveProfileExamsFromOrders(profiles, orders, 2);
            } else if (modGlobals::CheckExamInProfile(chart.SelectedExamCode, profiles)) {
                putBack();
                return;
            }
        }

        bool cancelled = false;
        {
            frmRemarks remarks(&chart);
            if (v.laboratory) {
                remarks.ExamID = examCode;
                remarks.DeptID = department;
            } else {
                // Ultrasound and X-ray have no specimen, so those controls are switched off and no
                // ExamID is passed.
                remarks.lblSpecimen[1]->setEnabled(false);
                remarks.cmdSpecimen->setEnabled(false);
                remarks.DeptID = department;
            }
            remarks.exec();
            // Copied before the dialog is destroyed at the end of this block, so the decision
            // below does not depend on what its destruction does to the global.
            cancelled = core::RemarksCancelled;
        }
        // exec runs its own event loop, in which the chart can be closed. The snapshot refers to
        // the chart, so not even restore may be called then.
        if (!self)
            return;
        if (cancelled) {
            // Reset here so that this cancel is not taken for the answer to a later pick.
            core::RemarksCancelled = false;
            before.restore();
            return;
        }

        // Emptied first, so an exam without a rate row or with a Null amount gets a blank amount,
        // not the one of the previous pick.
        core::ExamAmount.clear();
        const core::Recordset amount = data::ReadExamAmount(department, core::ExamRateCode, examCode);
        if (!amount.EOF_() && !amount.Fields(QStringLiteral("Amount")).isNull())
            core::ExamAmount = data::SignedAmountText(amount.Fields(QStringLiteral("Amount")).toMoney());

        ui::FlexGrid *grid = chart.mshflexOrders;
        int row = 1;
        // An empty grid keeps a blank row 1, which is filled first. With two rows and row 1 in
        // use, the grid grows to three and the new order goes into row 2.
        if (!grid->TextMatrix(1, 1).isEmpty()) {
            grid->setRows(grid->Rows() + 1);
            row = grid->Rows() - 1;
        }
        // The order here is the column order of the Orders grid, from column 1 to 19. Values that
        // do not apply stay as empty strings, such as the section outside the laboratory, because
        // leaving one out would shift all columns after it.
        const QString values[] = {
            mid(line, 51, 2),
            examCode,
            mid(line, 1, 45),
            QStringLiteral("1"),
            core::ExamAmount,
            v.laboratory ? mid(line, 53, 3) : QString(),
            core::ExamStat,
            core::ExamRemarks,
            listName,
            line,
            QString::number(index),
            core::ExamSpecimenCode,
            core::TransplantCode,
            core::DialysisCode,
            core::IsAMPickUp ? QStringLiteral("1") : QStringLiteral("0"),
            v.laboratory ? QString() : (core::IsPortableMachine ? QStringLiteral("1") : QStringLiteral("0")),
            core::ExamReason,
            core::ExamReaderCode,
            core::ExamScheduleDateTime,
        };
        for (int c = 0; c < int(std::size(values)); ++c)
            grid->setTextMatrix(row, c + 1, values[c]);
    } catch (const std::exception &e) {
        // Also removes a row that was added but only partly filled.
        before.restore();
        modGlobals::ShowErrorMessage(e);
        return;
    }
    endClientPass();
}

} // namespace chart
