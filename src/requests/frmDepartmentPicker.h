#pragma once
// The department exam pickers (frmAudio, frmCTfile, frmHeart, frmNuclear,
// frmPTFile, frmRTfile, frmNeuRoExams): one window per department whose
// ticked exams, after the request checks and the remarks dialog, become
// priced rows of the chart's Orders grid; unticking takes the row out again
// and Close gives the chart its department line back. A picker writes
// nothing to the database.
//
// A picker comes into being when its list is first reached (the chart fills
// the lists when it is created) and stays, hidden between openings, until
// the chart unloads it.

#include "components/clsPatientSearch.h"
#include "requests/pickerdata.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui { class CheckListBox; }

namespace requests {

// What differs between the seven pickers.
struct PickerVariant {
    const char *window;       // the window's name
    const char *caption;
    const char *department;   // given to the checks and to the remarks dialog
    const char *list;         // the list's name, written into the Orders rows
    const char *departmentBox;
    const char *closeButton;
    // Cash-basis restriction at client QVR: the admission's flag of the
    // department and the master read; none for a null flag.
    bool components::clsAdmission::*cashBasisFlag;
    data::PickerMaster restrictionMaster;
    // Where a rate class "F" takes its amount; None asks no rate class.
    data::PickerMaster rateFMaster;
    bool priced;              // false: no amount and an empty STAT
    bool readerCode;          // column 18 gets ExamReaderCode
    bool closeBox;            // a dialog with a close box, centred on the chart
    bool movable;
};

// The seven variants.
const std::vector<PickerVariant> &PickerVariants();

class frmDepartmentPicker : public QDialog {
    Q_OBJECT
public:
    // The loaded picker of that window name, loaded hidden when it is not;
    // null for a name that is no picker.
    static frmDepartmentPicker *Instance(const QString &windowName);
    // The list of that list name ("lstListCT"), loading its picker.
    static ui::CheckListBox *ExamList(const QString &listName);
    // Unloads the picker: its list and ticks are gone, a later reach loads it anew.
    static void Unload(const QString &windowName);

    const PickerVariant &Variant() const { return m_variant; }

    // The chart's opening: the department line into the department box, then modal.
    void Open(const QString &departmentLine);

    ui::CheckListBox *lstList = nullptr;   // lstListCT and its siblings
    QLineEdit *txtDept = nullptr;          // txtCtdept and its siblings, hidden
    QPushButton *cmdExit = nullptr;        // cmdCtexit and its siblings, "&Close"

    // Algorithm of a click of the list: the current line as the click left it.
    void ListClick();
    // The Close button: the department line back into the chart's list, then hidden.
    void CloseClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmDepartmentPicker(const PickerVariant &variant);

    void reject() override;
    void CheckExamInOrders();
    void RemoveExamFromOrders();
    void untick();
    void tick();
    bool restricted(const QString &examCode);
    // False after a read error (shown): no row is added.
    bool price(const QString &examCode);
    void placeRow();

    const PickerVariant &m_variant;
    QString m_line;            // the line of the current click
    bool m_inOrders = false;   // the line's exam has a row in the Orders grid
    bool m_keyMove = false;    // a key of the list is being handled
    QPoint m_place;
};

} // namespace requests
