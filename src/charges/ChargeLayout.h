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

// How a window's Save posts its rows (ChargeEntryWindow::SaveCharges).
struct PostingValues {
    // The refusal of a grid of the header and one row: whatever that row
    // holds, or only when its department code is blank.
    bool blankGridWhateverItHolds = false;
    QString blankGridText;
    QString allBlankText;
    // A row with a description and a quantity that is not complete refuses
    // the save (its amount is zero); otherwise it is skipped silently.
    bool refuseIncompleteRows = true;
    QString noCompleteText;
    QString question;
    QString questionTitle;
    QString validationRetry;
    // The counter: the Post Charges series of the admission, or the
    // ordinary "C" series of counter Chargeslip.
    bool ordinarySeries = false;
    // Value 14 of the charging procedure; empty: the window's station code.
    QString chargingStation;
    // Every stock row gets its print line; otherwise OnlyShowPackageCSlip
    // keeps a package row's off the slip.
    bool printEveryStockRow = false;
    // LateCharges = 0 for the admission once per posted row.
    bool clearsLateCharges = false;
    // The slip of a posting on the preprinted template without a question.
    bool slipAlwaysPreprinted = false;
};

// How a window revokes a line of its list (ChargeEntryWindow::MSHFlexList_DblClick).
// A "%1" in a text stands for the line's description.
struct RevocationValues {
    // The verification under the receivable entry's procedure name.
    bool receivableVerification = false;
    QString zeroAmountText;
    QString question;
    QString validationRetry;
    QString noRightText;
    // The station of the receivable account code look-up.
    QString arStation;
    // The charging update's date: the list line's own, or the server's.
    bool serviceDateFromList = false;
};

// The slip's patient values 4, 5 and 11 (membership, company, admission
// type): the globals the window's patient is kept in.
struct SlipValues {
    const QString *membership = nullptr;
    const QString *company = nullptr;
    const QString *admissionType = nullptr;
    // The reprint's refusal while slip printing is off; empty: it returns quietly.
    QString reprintRefusal;
    // A reprint on the preprinted form names the signed-on user as the one
    // who posted (values 13 and 14); otherwise, and on blank paper, the
    // posting user of the list line.
    bool preprintedReprintNamesSigner = false;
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
    PostingValues posting;
    RevocationValues revocation;
    SlipValues slip;
};

// The Post Charges window's map.
ChargeLayout PostChargesLayout();

} // namespace charges
