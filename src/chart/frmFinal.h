#pragma once
// The patient chart: the window in which the nurse works on one admission.
// Its header boxes are the patient context of every window opened from it;
// its tabs switch by the user's rights; its exam lists and the Orders grid
// hold the exams chosen and not yet sent; its request lists show what became
// of the admission's requests.
//
// One chart at a time. The patient list opens it through core::OpenChart,
// which follows the fixed opening order: creation (initialisation), load,
// the hospital and admission numbers, the tab (its handler runs at once),
// showing (activation), and then the one-shot header load of Timer1.
// Closing hides it, stops its timers and deletes it later, never while one
// of its handlers or a dialog opened from it is still running.

#include "core/Database.h"
#include "core/WindowServices.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace ui {
class CheckListBox;
class FlexGrid;
class TabControl;
}

class frmFinal : public QWidget, public core::ChartWindow {
    Q_OBJECT
public:
    ~frmFinal() override;

    // The chart, created and loaded when it is not (hidden until opened).
    static frmFinal *Instance();
    // The loaded chart, or null.
    static frmFinal *Loaded();
    // Opens the chart for an admission on a tab (0 Send Requests, 2 View
    // Results, 6 Clinical Summary) without waiting for it.
    static void Open(const QString &hospitalNumber, const QString &idNum, int tab);

    // Work of later subsystems that the tabs and buttons run: a content
    // loader by its routine's name ("Get_XrayResults", "Get_VitalSigns",
    // "LoadNurseNotes", "LoadPatientProfile", "LoadClinicalSummary",
    // "LoadORRooms", "ResetScheduleRequest"; "Build_VitalSigns" builds the
    // vital signs tab as the chart is made) and the Save button's action.
    using ChartAction = std::function<void(frmFinal &)>;
    static void SetContentLoader(const QString &name, ChartAction loader);
    static void SetSaveAction(ChartAction action);
    // The reports grid's double-click.
    static void SetReportsAction(ChartAction action);

    bool IsLoaded() const { return m_loaded; }
    // True once a header load found the admission.
    bool AdmissionFound() const { return m_admissionFound; }

    // ChartWindow
    QString AdmissionNumber() const override;
    QString RoomNumber() const override;
    QString HeaderText(const QString &boxName) const override;
    QString BaseCaption() const override { return m_baseCaption; }
    void SetCaption(const QString &caption) override;
    const core::GridReader &OrdersGrid() const override;
    int LaboratoryListCount() const override;
    void RemoveLaboratoryListItem(int index) override;
    void AddLaboratoryListItem(const QString &text) override;
    core::Grid *EditableOrdersGrid() override;
    core::Grid *ProfileGrid() override;
    // The central-supply request gate; the request lists are reloaded after it.
    void CSR() override;
    int OtherDepartmentsCount() const override;
    QString OtherDepartmentsLine(int index) const override;
    void RemoveOtherDepartmentsLine(int index) override;
    void AddOtherDepartmentsLine(const QString &text) override;

    // The chart's initialisation: reports grid, exam-row values, Orders and
    // profile grids, settings, the eleven exam lists, the pending-exam prompt.
    void Initialize();
    // The header load (Timer1, the doctors window, the profile save).
    void LoadPatientHeader();
    // Rebuilds the pending, processed, results and assessment lists.
    void Get_CanPenProc();
    // Rebuilds the pending list only.
    void Reload_PendingRequests();
    // The vital signs of the admission (nursing documentation fills it in).
    void Get_VitalSigns();
    // Removes the first order of SelectedExamDepartment with SelectedExamCode.
    void RemoveOrderByExamCode();
    // ExamAlreadyOrdered = some order's code is SelectedExamCode (any department).
    void IsExamInOrders();
    // Removes the order in the Orders grid's current row, giving its line back.
    void RemoveCurrentOrder();
    // The list of that name: the chart's four or a department picker's.
    ui::CheckListBox *ExamList(const QString &name) const;

    void MouseWheelSetup();
    void MouseWheel(int mouseKeys, int rotation, int x, int y);
    void MousewheelUnload();

    // The exit button's road back to the patient list; True when the chart was left.
    bool ExitToPatientList();
    // Unloads the chart without a question (nothing is saved).
    void Unload();

    QString SelectedExamCode;
    QString SelectedExamDepartment;
    bool ExamAlreadyOrdered = false;
    // The blink step of the precautions button, kept for the whole run.
    static inline qint16 PrecautionsBlinkStep = 0;

    // Header (frame3).
    QGroupBox *frame3 = nullptr;
    QLineEdit *txtId = nullptr, *txtPno = nullptr, *txtPatient = nullptr, *txtSex = nullptr, *txtStatus = nullptr;
    QLineEdit *txtDob = nullptr, *txtAge = nullptr, *txtRoom = nullptr, *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr, *txtDiagnosis = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr, *txtPxAccount = nullptr, *txtBloodType = nullptr, *txtHt = nullptr;
    QLineEdit *txtWt = nullptr, *txtAdiet = nullptr;
    QLabel *lblHt = nullptr, *lblWt = nullptr;
    QLabel *lblPhilhealth[2] = {nullptr, nullptr};
    QPushButton *cmdShowdoctor = nullptr;
    QPushButton *cmdPrecautions = nullptr;
    QPushButton *cmdExit = nullptr;
    // Patient action buttons 0 to 12.
    QFrame *fraActions = nullptr;
    QPushButton *cmdNextPatient[13] = {};

    ui::TabControl *tabSSTab1 = nullptr;
    // Send Requests.
    QGroupBox *fraCommon = nullptr;
    ui::CheckListBox *lstListLaboratory = nullptr, *lstListXray = nullptr, *lstListUltra = nullptr,
                     *lstListOthers = nullptr;
    QPushButton *cmdLabMore = nullptr, *cmdXrayMore = nullptr, *cmdUltraMore = nullptr;
    ui::FlexGrid *mshflexOrders = nullptr;
    ui::FlexGrid *mshflexProfileList = nullptr;
    QPushButton *cmdSave = nullptr, *cmdDelete = nullptr;
    // Nurses Activity Request.
    ui::FlexGrid *mshflexProcessed[4] = {};
    QLabel *imgRequest[4] = {};
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    QToolButton *imgPendingRequest[2] = {};
    QLabel *lblPendingRequest[2] = {};
    ui::FlexGrid *mshflexReports = nullptr;
    QPushButton *cmdView[1] = {};
    QFrame *pctMeter = nullptr;
    QLabel *lblMeter = nullptr;
    QProgressBar *ProgressBarMeter = nullptr;
    // View Results.
    ui::TabControl *tabSSTab2 = nullptr;
    ui::FlexGrid *mshflexXray = nullptr, *mshflexPulmo = nullptr;
    QPushButton *cmdResultX[3] = {}, *cmdResultU[3] = {}, *cmdCTExit[3] = {}, *cmdPulmo[3] = {};
    QGroupBox *fraPulmo = nullptr;
    QLabel *lblHead[12] = {};
    // Patient Profile.
    ui::TabControl *tabPatientProfile = nullptr;
    QGroupBox *frame6 = nullptr;
    QLineEdit *txtADMDiagnosis = nullptr, *txtChiefComplaints = nullptr, *txtImpression = nullptr,
              *txtMannerOfAdmission = nullptr;
    // Clinical Summary and Schedule Operation.
    QTextEdit *rtbClinical = nullptr;
    QCalendarWidget *MonthView1 = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *tmrPrecautions = nullptr;
    QTimer *tmrBlinkPrecautions = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmFinal();
    void buildHeader();
    void buildSendRequests(QWidget *page);
    void buildRequestLists(QWidget *page);
    void buildResults(QWidget *page);
    void buildProfile(QWidget *page);
    void fitOtherDepartments();
    QSize tabsNeed() const;
    void layoutTabs();

    void Load();
    void Activate();
    void onTabChanged();
    void refuseTab(const QString &message);
    void onTimer1();
    void checkPrecautions();
    void blinkPrecautions();
    void onPrecautionsClick();
    void onShowDoctor();
    void openPendingRequestsReport(int index);
    void runLoader(const QString &name);
    void runSave();
    void setAdmissionFound(bool found);
    void ApplyServiceAvailability();
    void ResetOrdersGrid();
    void ResetProfileGrid();
    void fillReportsGrid();
    void fillCatalogues();
    void resetRequestGrid(int index, int cols, bool pendingReload);
    core::Recordset requests(const QString &kind) const;
    void placeRequests(int index, const QString &kind);
    void bindPendingRequests();
    void returnLineToList(const QString &listName, const QString &line, const QString &index);
    void stopTimers();
    void releaseChart();
    bool hasUnsentOrders() const;

    bool m_loaded = false;
    bool m_admissionFound = false;
    bool m_activated = false;
    bool m_closing = false;
    QString m_baseCaption;
};
