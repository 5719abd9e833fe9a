#pragma once
// The discharge instructions and medication sheet with its home care plan,
// the shell that the older window (medications as free text) and the newer
// one (medication grid) share: the three tabs of tabDcr, the patient header
// and its admission, the follow-up doctor searches, the two sets of action
// labels and the window's reset and load in patient and list mode.
//
// A window is built afresh for every opening (dischargesheets::OpenSheet) and
// runs Load() before it is shown. Patient mode (core::DCRSheetFromChart)
// works on the chart's admission, list mode on the patient picked from the
// station's list on tab 0. A failing component call, server-date read or
// statement is reported through modGlobals::ShowErrorMessage and the window
// stays as far as it got.
//
// The controls of both windows are declared here with their given names; a
// control that only one window has is null in the other.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QVector>

class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
class GridEntryEditor;
class ImageButton;
class TabControl;
} // namespace ui

namespace dischargesheets {

// The sheet as last loaded (the values the save compares and passes back).
struct SheetValues {
    QString FinalDiagnosis;
    QString Instructions;
    QString Medications;
    QString CheckUpTo;
    QString CheckUpInOn;
    qint32 TransNum = 0;  // 0: no sheet saved
};

class DischargeSheetWindow : public QDialog {
    Q_OBJECT
public:
    ~DischargeSheetWindow() override;

    // The window's load: InitializeSheet, then the steps of the mode.
    void Load();
    // The reset, and in patient mode the header and the saved sheet.
    void InitializeSheet();

    bool IsNewer() const { return m_newer; }
    // The admission number that patient mode validates.
    virtual QString PatientModeIDNo() const = 0;

    // The action label sets: the draft set shows "Save as Draft" and "Save As
    // Draft", the print set the two "Save & Print"; "Close" always shows.
    void ApplyDraftSet();
    void ApplyPrintSet();
    void ShowPrintButtons() { ApplyPrintSet(); }
    // The chosen-patient banner hidden and emptied.
    void HidePatientBanner();

    // Follow-up doctor searches: the picked doctor "Lastname, FirstName"
    // into the box; True when one was picked. Errors are reported.
    bool SearchDoctor(QLineEdit *box, const QString &searchText);
    virtual void cmdShowdoctor_Click();
    void cmdSearchDoctor_Click();

    // ----- sheet load, save, print and spell checking
    void LoadDischargeSheet();
    void ShowOtherInstructions();
    void lblExit_Click(int index);
    // The spell-checking handlers of the older window, set up by its constructor.
    void SetUpSpellChecking();
    // Whether the boxes differ from LoadedSheet (the save's changed flag).
    bool SheetChanged() const;
    // The save roads' common part: required fields, validation, the sheet's
    // statement with the medication rows in one transaction, the success
    // message. False when nothing was saved (the nurse was told why).
    bool SaveSheet();
    // The sheet's template and viewer. Errors reach the caller.
    void PrintSheet();
    // False after a sheet load that failed: its save labels stay hidden
    // until a load succeeds.
    bool SheetSavable() const { return !m_sheetLoadFailed; }

    // ----- the newer window's medication grid
    void PutTextBox(int col, int row);
    void LoadDischargeMedications(const QString &idNum);
    bool SaveDischargeMedications();
    // The grid's editor and its handlers, set up by the newer constructor.
    void SetUpMedicationGrid();
    // The entry limits of columns 1 to 7 (the load's last step).
    void SetMedicationLimits();
    void cmdFind_Click();

    // ----- the home care plan on tab 2
    // Reads the plan of txtAdmNum into the page; with withDoctor also
    // txtDoc from the plan's doctor (the older window's sheet load). No plan
    // leaves the boxes as they are; errors reach the caller.
    void ReadHomeCarePlan(bool withDoctor = false);
    // Saves the page as the admission's plan in the validated user's name;
    // False when it failed, after the window's error message.
    bool SaveHomeCarePlan();
    void lblHomeCare_Click(int index);
    // The search box's keys, set up by the constructor.
    void SetUpPlanSearch();

    // ----- the list of patients on tab 0
    void LoadDischargeList();
    // After every change of the shown tab.
    void tabDcr_Click(int previousTab);
    void mshFlexDcrList_DblClick();
    void mshFlexDcrList_EnterCell();
    void cmdRefreshList_Click();
    void imgLegend_Click(int index);
    // The older window's spell check of the chosen patient's two boxes.
    void SpellCheckChosenSheet();

    SheetValues LoadedSheet;

    // Outside the tab control.
    QLabel *lblTitle = nullptr;
    QLabel *imgPatient = nullptr;
    QLabel *lblPatient = nullptr;
    QLabel *imgLegend[2] = {};  // only element 1, the close image
    ui::TabControl *tabDcr = nullptr;
    // "PopMenu" with "Suggestions": neither window shows it.
    QMenu *mnuPop = nullptr;
    QAction *mnuSuggestions[1] = {};

    // Tab 0: the list.
    ui::FlexGrid *mshFlexDcrList = nullptr;
    QLabel *lblLegend = nullptr;
    QLabel *shpDischarged = nullptr;
    QLabel *lblDischarged = nullptr;
    QLabel *shpForDischarge = nullptr;
    QLabel *lblForDischarge = nullptr;
    QPushButton *cmdRefreshList = nullptr;

    // Tab 1: the header "Patient Information".
    QGroupBox *fraPatientInfo = nullptr;
    QLineEdit *txtIDnum = nullptr;
    QLineEdit *txtADMDate = nullptr;
    QLineEdit *txtADMTime = nullptr;
    QLineEdit *txtDcrDate = nullptr;
    QLineEdit *txtDcrTime = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtCS = nullptr;
    QLineEdit *txtDoctors = nullptr;
    QPlainTextEdit *txtFinalDiagnosis = nullptr;
    // Tab 1: instructions and medications. The older window's frames.
    QGroupBox *fraDCRInstructions = nullptr;  // older
    QGroupBox *fraDCRMedications = nullptr;   // older
    QGroupBox *fraDCROtherInstructions = nullptr;  // older
    QTextEdit *txtDCRInstructions = nullptr;
    QTextEdit *txtDCRMedications = nullptr;        // older
    QTextEdit *txtDCROtherInsrtuctions = nullptr;  // older
    // The newer window's inner tabs, "SPECIAL INSTRUCTIONS" and "DISCHARGE MEDICATIONS".
    ui::TabControl *SSTab2 = nullptr;      // newer
    ui::FlexGrid *grdDrugs = nullptr;      // newer
    QLineEdit *txtEntry = nullptr;         // newer, the grid's entry box
    QPushButton *cmdFind = nullptr;        // newer
    ui::GridEntryEditor *DrugsEditor = nullptr;  // newer
    // Tab 1: follow-up.
    QLabel *lblCheckUp = nullptr;
    QLineEdit *txtCheckUp = nullptr;
    QLabel *lblCheckInOn = nullptr;
    QLineEdit *txtCheckInOn = nullptr;    // older
    QDateTimeEdit *dtpFollowUp = nullptr;  // newer
    QPushButton *cmdSearchDoctor = nullptr;  // newer
    QLabel *lblDiet = nullptr;             // newer
    QLineEdit *txtDiet = nullptr;          // newer
    // Tab 1: actions.
    QLabel *lblExit[3] = {};
    // Tabs 1 and 2: the pictures of the action labels (0, 1, 4 on tab 1; 3, 2, 5 on tab 2).
    QLabel *imgOption[6] = {};

    // Tab 2: "Patient Information".
    QGroupBox *fraPatientInfo2 = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtPhysician = nullptr;
    QLineEdit *txtAge2 = nullptr;
    QLineEdit *txtAdmNum = nullptr;
    QDateEdit *dtpOrder = nullptr;
    // Tab 2: "Home Care Plan" and its pages.
    QGroupBox *fraHomeCarePlan = nullptr;
    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtDescID = nullptr;  // hidden
    ui::TabControl *SSTab1 = nullptr;
    QGroupBox *fraActivityLevel = nullptr;
    QPlainTextEdit *txtActivityLevel = nullptr;
    QGroupBox *fraDietInstructions = nullptr;
    QPlainTextEdit *txtDietInstructions = nullptr;
    QGroupBox *fraConsideration = nullptr;
    QPlainTextEdit *txtConsideration = nullptr;
    QGroupBox *fraObserve = nullptr;
    QPlainTextEdit *txtObserve = nullptr;
    QGroupBox *fraTreatments = nullptr;
    QPlainTextEdit *txtTreatments = nullptr;
    QGroupBox *fraFollowUp = nullptr;
    QLineEdit *txtDoc = nullptr;
    QPushButton *cmdShowdoctor = nullptr;
    QDateTimeEdit *dtDocDate = nullptr;
    QLineEdit *txtReceivedBy = nullptr;
    QDateTimeEdit *dtReceivedDate = nullptr;
    QLineEdit *txtGuardian = nullptr;
    QLineEdit *txtDiscNurse = nullptr;
    QLabel *lblHomeCare[3] = {};

    // The hover buttons behind lblExit(0..2) and lblHomeCare(0..2).
    ui::ImageButton *ExitButton[3] = {};
    ui::ImageButton *HomeCareButton[3] = {};

protected:
    // newer: the window with the medication grid.
    DischargeSheetWindow(const QString &name, bool newer, QWidget *parent = nullptr);

    // The window's own parts of the reset and of the load.
    virtual void ResetOwnBoxes() = 0;
    virtual void AfterInitialize() {}
    virtual void AfterLoad() {}

    // The pickers on the server date: dtpOrder its day, the others its date and time.
    void SetPickersToServerDate();
    // The header from the component's admission; full: the reset's fill,
    // otherwise the load's second fill (date boxes with the time, no name).
    void FillHeader(bool full);
    // Refresh and ValidateAdmission of the patient-mode number.
    bool ValidatePatientAdmission();
    void SetListTabsEnabled(bool patientChosen);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Where the instruction area of tab 1 lies (pixels on the page).
    static QRect InstructionArea();
    QWidget *EntryPage() const { return m_entryPage; }
    QWidget *HomeCarePage() const { return m_homeCarePage; }
    QWidget *ListPage() const { return m_listPage; }

    // Guards the reset against the tab handler it sets off.
    bool m_resetting = false;
    // The last reset's patient-mode steps failed (and were reported).
    bool m_openFailed = false;

private:
    void buildListPage();
    void buildEntryPage();
    void buildHomeCarePage();
    void buildActionLabels();

    // The admission and discharge of each list row, by the procedure's names.
    struct ListDates {
        QDateTime admitted;
        QDateTime discharged;
    };
    QVector<ListDates> m_listDates;

    bool m_newer = false;
    bool m_sheetLoadFailed = false;
    QWidget *m_listPage = nullptr;
    QWidget *m_entryPage = nullptr;
    QWidget *m_homeCarePage = nullptr;
};

// Builds the window for its parameter and mode, loads it and shows it modally.
void OpenSheet(bool newer);

} // namespace dischargesheets
