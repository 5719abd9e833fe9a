#pragma once
// What the charging windows opened from the chart (the charge entry and the
// assessment windows) share: the sixteen locked header boxes that copy the
// chart's header, their command buttons, the department codes, the message
// frame and the list of what was entered, and the taking over of what the
// chart hands them. Geometry in twips, as the charge entry lays them out.

#include "core/WindowOpeners.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
class ListView;
}

namespace charges {

// A locked header box named name with its caption label left of it; twips.
QLineEdit *HeaderBox(QWidget *parent, const QString &name, const QString &label, int left, int top, int labelWidth,
                     int boxWidth);

// A command button that Enter in the window never presses; twips.
QPushButton *CommandButton(QWidget *parent, const QString &name, const QString &text, int left, int top, int width);

// The sixteen header boxes in four rows inside the header frame, into the
// window's members of the same names.
template <typename Window>
void AddChartHeaderBoxes(QWidget *frame, Window &w)
{
    const int top[4] = {150, 420, 690, 960};
    w.txtPatient = HeaderBox(frame, QStringLiteral("txtPatient"), QStringLiteral("Patient Name"), 90, top[0], 1170, 4000);
    w.txtDoctor1 = HeaderBox(frame, QStringLiteral("txtDoctor1"), QStringLiteral("Admitting Dr.:"), 90, top[1], 1170, 4000);
    w.txtDoctor2 = HeaderBox(frame, QStringLiteral("txtDoctor2"), QStringLiteral("Attending Dr.:"), 90, top[2], 1170, 4000);
    w.txtDoctor3 = HeaderBox(frame, QStringLiteral("txtDoctor3"), QStringLiteral("Attending Dr.:"), 90, top[3], 1170, 4000);
    w.txtId = HeaderBox(frame, QStringLiteral("txtId"), QStringLiteral("Admission#"), 5340, top[0], 1020, 1500);
    w.txtDateAdmitted = HeaderBox(frame, QStringLiteral("txtDateAdmitted"), QStringLiteral("ADM. Date"), 5340, top[1], 1020, 1500);
    w.txtDateDischarged = HeaderBox(frame, QStringLiteral("txtDateDischarged"), QStringLiteral("DCR. Date"), 5340, top[2], 1020, 1500);
    w.txtStatus = HeaderBox(frame, QStringLiteral("txtStatus"), QStringLiteral("Status"), 5340, top[3], 1020, 1500);
    w.txtPno = HeaderBox(frame, QStringLiteral("txtPno"), QStringLiteral("Hospital#"), 7940, top[0], 900, 1200);
    w.txtDob = HeaderBox(frame, QStringLiteral("txtDob"), QStringLiteral("Birthdate"), 7940, top[1], 900, 1200);
    w.txtAge = HeaderBox(frame, QStringLiteral("txtAge"), QStringLiteral("Age"), 7940, top[2], 900, 1200);
    w.txtAdiet = HeaderBox(frame, QStringLiteral("txtAdiet"), QStringLiteral("Diet"), 7940, top[3], 900, 1200);
    w.txtRoom = HeaderBox(frame, QStringLiteral("txtRoom"), QStringLiteral("Room #"), 10130, top[0], 620, 1050);
    w.txtSex = HeaderBox(frame, QStringLiteral("txtSex"), QStringLiteral("Sex"), 10130, top[1], 620, 1050);
    w.txtBloodType = HeaderBox(frame, QStringLiteral("txtBloodType"), QStringLiteral("B.T."), 10130, top[2], 620, 1050);
    w.txtDiagnosis = HeaderBox(frame, QStringLiteral("txtDiagnosis"), QStringLiteral("Diag."), 10130, top[3], 620, 1050);
}

// The "Department Codes" frame (Frame1) at the right with its list
// (lvwDepartments: "Code", "Department").
void AddDepartmentCodes(QWidget *parent, QGroupBox *&frame, ui::ListView *&list);

// The "Message" frame (fraMessage) beside the grid with its word-wrapped
// prompt line (lblMessage).
void AddMessageFrame(QWidget *parent, QGroupBox *&frame, QLabel *&prompt);

// The list of what was entered (fraList with caption): a row-selecting,
// read-only grid named gridName with single-line rows, and the hidden
// txtMessage with emptyText (Arial 14 bold) over it.
void AddEnteredList(QWidget *parent, const QString &caption, const QString &gridName, const QString &emptyText,
                    QGroupBox *&frame, ui::FlexGrid *&grid, QLineEdit *&message);

// Takes over the chart's hand-off: the department list replaced (a second
// opening never doubles the codes), the station code into deptCode and the
// header boxes of the frame by name.
void ApplyChartHandOff(const core::ChartHandOff &handOff, ui::ListView *departments, QLabel *deptCode,
                       QWidget *headerFrame);

} // namespace charges
