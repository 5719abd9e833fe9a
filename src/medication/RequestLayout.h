#pragma once
// The column map of the pharmacy request window (frmPHEntry): which grid
// column holds each role, the grid's format and widths, the entry box's
// limits and prompts, the exempt list at load, the bounds of the row keys
// and the window's size and caption. The plain window and its variants (with
// dosage, with route) are the one window opened with another layout; the
// pick, the checks, the keys and the save read every column through it.
//
// What a variant does beyond the plain window plugs in through the hooks at
// the end: extra Enter handlers or column rules on the editor's policy, a
// step after the item pick, an extra row check of Save and a step after each
// row's log-book call inside the save's transaction.

#include <QString>
#include <QVector>
#include <Qt>

#include <functional>

class frmPHEntry;

namespace ui {
struct EntryPolicy;
}

namespace medication {

struct RequestLayout {
    // The window: its objectName (also the opener's name and the error
    // source), caption, size in twips and flags.
    QString name;
    QString caption;
    int width = 0;
    int height = 0;
    Qt::WindowFlags windowFlags;
    // A fixed window cannot be resized; otherwise the controls keep their places.
    bool fixedSize = true;
    // The window sees its controls' keys first: the apostrophe is dropped
    // everywhere and F3 deletes from any control. Without it an apostrophe
    // reaches the cells and F3 deletes only while no control holds the focus
    // (the entry editor's windowKeyPreview).
    bool keyPreview = true;
    // The grid's width in twips: the banner spans it, the buttons stand under its right end.
    int gridWidth = 0;

    // The grid: format string, column count, widths in twips (the Amount
    // entry is its width when shown; the site settings may hide it).
    QString format;
    int cols = 0;
    QVector<int> widths;

    // The column of each role; -1 when the layout has none.
    int code = 1;
    int description = 2;
    int freq = 3;         // the dosage code from the dosage list
    int dose = -1;        // the dose as free text
    int route = -1;       // the item's route
    int quantity = -1;
    int amount = -1;
    int remarks = -1;
    int generic = -1;     // "1" chosen by generic name, "0" a specific drug
    int unitPrice = -1;
    int stat = -1;

    // The entry box: typed-length limit (0: none) and prompt (empty: the
    // prompt line stays) of each column.
    QVector<int> maxLengths;
    QVector<QString> prompts;

    // The exempt list: its size, how many entries are consulted and the
    // entries set at load.
    int exemptSize = 0;
    int exemptConsulted = 0;
    QVector<int> exemptAtLoad;

    // Leaving a complete row's cell below this column adds a row.
    int leaveAddRowBelow = 0;
    // Enter in a complete row below this column adds a row, and Enter in the
    // last column ends the line; each with and without a STAT bypass.
    int enterAddRowBelow = 0;
    int enterAddRowBelowBypass = 0;
    int lastEnterColumn = 0;
    int lastEnterColumnBypass = 0;
    // End looks no further right than this column.
    int endLimit = 0;
    // A row is complete when these columns all hold text.
    QVector<int> requiredColumns;
    // A drug list closed without a choice leaves the box empty (the list's
    // answer) instead of with the search text.
    bool cancelledListEmptiesBox = false;

    // Hooks of a variant (each may be empty).
    // Adds to the editor's policy built from the map: Enter handlers of the
    // variant's own columns, other column rules.
    std::function<void(frmPHEntry &, ui::EntryPolicy &)> extendPolicy;
    // Runs once the window and its editor are built (extra events of the box).
    std::function<void(frmPHEntry &)> setUp;
    // After an item pick wrote the row (not for a hand-typed "00"); an error
    // undoes the pick like the pick's own.
    std::function<void(frmPHEntry &, int row)> afterPick;
    // Save's check of one row after the plain window's two; false (after
    // its message) stops the save.
    std::function<bool(frmPHEntry &, int row)> checkRow;
    // After the row's log-book call, with the request number it made, inside
    // the save's transaction; an error rolls the whole save back.
    std::function<void(frmPHEntry &, int row, const QString &requestNum)> afterLogBook;
};

// Fills the prompts of the roles every layout shares (code, freq, quantity,
// remarks, STAT) on the layout's columns; call it once cols and the roles are set.
void SetSharedPrompts(RequestLayout &layout);

// Fills what every layout derives alike from its roles: the exempt entries
// at load, the row-adding, last-column and End bounds, and the columns of a
// complete row (code, freq, quantity, amount).
void SetSharedBounds(RequestLayout &layout);

// The plain window (the chart's F6 and the menu's default).
RequestLayout PlainLayout();
// The layout with a frequency code and a free-text dose ("frmPHEntrywithDosage").
RequestLayout DosageLayout();
// The layout with the item's route from the inventory master ("frmPHEntrywithRouting").
RequestLayout RouteLayout();

} // namespace medication
