#pragma once
// The column map of a charge entry window on the Post Charges frame
// (ChargeEntryWindow): what differs between the windows that carry the
// frame. The caption, the editor's typed lengths, key filters and prompts by
// column, where the exempt list is set, where the box is drawn, the command
// buttons, the note and the leaving question. Geometry in twips.

#include "ui/EntryPolicy.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <QVector>

namespace charges {

struct ChargeCommand {
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    bool bold = false;        // Arial 9.75 bold
    bool enabledAtLoad = true;
};

struct ChargeLayout {
    QString objectName;
    QString caption;
    QFont font;
    // The editor's columns 0 to 7: typed length, key filter, prompt.
    QVector<ui::EntryColumn> columns;
    // The exempt list is rewritten on every cell entry (department, price
    // rules of the row); otherwise it is set once a department is accepted
    // and kept for the window's life.
    bool exemptPerCell = true;
    // With more than 9 grid rows (the header included) the box over a
    // department code is drawn one row up.
    bool departmentBoxRowUp = false;
    // Command1(0) to Command1(5).
    ChargeCommand commands[6];
    QString note;
    // The leaving question of the exit command, which the close box asks too:
    // while the grid holds entries, or always (as the exit command asks).
    QString leaveQuestion;
    bool closeAsksAlways = false;
};

// The Post Charges window's map.
ChargeLayout PostChargesLayout();

} // namespace charges
