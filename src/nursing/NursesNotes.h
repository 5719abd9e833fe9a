#pragma once
// The nurse's notes tab of the chart: a new note by date, time and shift
// saved under a validated user, the admission's notes in a list, the
// correction of a note by its author only, and the print-out of one note.
// Built on the chart's tab 4 on its first showing.

#include <QObject>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class frmFinal;

namespace ui {
class FlexGrid;
class TabControl;
}

namespace nursing {

class NursesNotes : public QObject {
    Q_OBJECT
public:
    // The tab's content of this chart, built on first use.
    static NursesNotes *For(frmFinal &chart);

    // Prepares the entry for a new note and reloads the list.
    void LoadNurseNotes();
    // The tab became current: loads as LoadNurseNotes, but keeps a note
    // being typed (its text, date, time and shift) as it stands.
    void TabShown();
    // The shift a note written at this hour of the server's clock starts with.
    static QString PresetShift(int hour);

    ui::TabControl *SSNotebookNotes = nullptr;
    // Date pickers 0 (Notes Entry) and 2 (Past Notes), time pickers 1 and 3.
    QDateTimeEdit *dtpNotes[4] = {};
    QComboBox *cboShift[2] = {};
    QPlainTextEdit *txtNotesEntry = nullptr, *txtPrevNotes = nullptr;
    QPushButton *cmdSaveNotes[3] = {};  // Save, Edit, Update
    QPushButton *cmdNotesPrint = nullptr;
    ui::FlexGrid *mshflexPrevNotes = nullptr;
    QLabel *lblInfo13 = nullptr;  // lblInfo(13), the author's name

private:
    explicit NursesNotes(frmFinal &chart);
    void build();
    void resetGrid();
    void loadNotes(bool keepEntry);
    void onSaveNotes(int index);
    void save();
    void edit();
    void update();
    void onGridClick();
    void print();
    void setCorrecting(bool on);
    // The current row's note number (0 on a row without one).
    qlonglong currentTransNum() const;

    frmFinal &m_chart;
    // The note shown on Past Notes (0 when the clicked note was not found),
    // its author's name as listed, and who opened it for correction.
    qlonglong m_shownTransNum = 0;
    QString m_shownAuthor;
    QString m_editUserID;
    bool m_loading = false;
    bool m_entryTouched = false;
};

} // namespace nursing
