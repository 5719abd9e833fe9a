#pragma once
// The one design of the pick dialogs (code search, current patients, home
// care plans): a modal dialog over a FlexGrid that lists a search's result,
// takes the current row on a double-click or Enter, takes nothing from an
// empty result, and hands back nothing when it is closed without a pick.
// Each window keeps its own names, texts and columns and says what a pick
// writes.
//
// Also here: the typed-key rules of the patient list family (upper-cased
// keys, refused digits) through the key-press helper, and writing a text
// into a box of the window that opened a picker.

#include "ui/FlexGrid.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace components {
class KeyPress;
}

namespace mainwindow {

class Picker : public QDialog {
    Q_OBJECT
public:
    explicit Picker(QWidget *parent = nullptr);

    // True when this showing ended in a pick.
    bool Picked() const { return m_picked; }

    // Runs prepare() (the window's load steps; an error there reaches the
    // caller before anything is shown), then the dialog.
    int exec() override;

protected:
    // The list the picker shows.
    void setPickList(ui::FlexGrid *grid);
    ui::FlexGrid *pickList() const { return m_list; }

    // Binds a result to the list; true when the list holds a record.
    bool FillList(const core::Recordset &result, ui::FlexGrid::Headings headings);
    // The list holds at least one record below the heading row.
    bool HasRecords() const;
    // Whether a double-click or Enter on the list picks; by default when the
    // list is enabled and holds a record.
    virtual bool CanPick() const;

    // The window's load steps, run at each showing.
    virtual void prepare() {}
    // Takes the list's current row into the opener. The picker then closes.
    virtual void Pick(int row) = 0;

    // The current row taken as a pick (for a window's own select button).
    void PickCurrentRow();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ui::FlexGrid> m_list;
    bool m_picked = false;
};

// The key-press helper of the program, or the plain rules before it exists.
components::KeyPress &KeyRules();

// Every key typed into the box is upper-cased by the key-press helper; with
// refuseDigits a digit key is dropped. The filter belongs to the box.
void UpperCaseTypedKeys(QLineEdit *box, bool refuseDigits = false);

// One of the two overlaid title labels across the top of a picker (Tahoma 18
// bold, centred); the shadow one is drawn offset and grey under the other.
QLabel *AddTitleLabel(QWidget *dialog, const QString &name, const QString &text, bool shadow, int dialogWidthTwips);

// Writes a text into a box of an opener (a line, text or plain-text box);
// nothing for a null box.
void WriteBox(QWidget *box, const QString &text);

} // namespace mainwindow
