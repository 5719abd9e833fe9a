#pragma once
// The station's laboratory results that the laboratory released to it, in
// two windows of one design: frmForLabRelease lists those not yet received,
// lets the nurse mark rows and records their receipt under a validated
// user; frmPatientLabResultReceived lists those received. Both are modeless
// children of the work area, one window each; both print the list.

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

class frmForLabRelease : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Release, Received };

    frmForLabRelease();

    Kind kind() const { return m_kind; }
    // "1" for the release list, "2" for the received list.
    QString KindCode() const;

    enum class LoadResult { Rows, NoRow, Failed };
    // Formats the list, then loads it; a failure is reported. The release
    // list that finds no row says so and closes itself when it is shown.
    LoadResult Refresh();

    // Clear, header row, two rows, the columns and their widths.
    void FormatReleaseGrid();
    void FormatReceivedGrid();
    // STATION..Nurse_Get_LabResult for the station and the kind; errors
    // reach the caller. Without a row the window's message is shown.
    LoadResult LoadNewLabResults();
    LoadResult LoadReceivedLabResults();

    // The marks of the release list (column 0).
    void ToggleMark(int row);
    int MarkedCount() const;

    void cmdSelectAll_Click();
    void cmdAcknowledge_Click();
    void cmdPrintList_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();

    // Adds the loaded window to the work area, centred, and shows it.
    void ShowInWorkArea();

    QGroupBox *Frame1 = nullptr;
    ui::FlexGrid *grdNewPx = nullptr;
    QLabel *lblLegend = nullptr;
    QPushButton *cmdSelectAll = nullptr;
    QPushButton *cmdPrintList = nullptr;
    QPushButton *cmdAcknowledge = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    explicit frmForLabRelease(Kind kind);
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    LoadResult load(const QString &noRowMessage);
    void Unload();
    void gridDblClick();

    Kind m_kind;
    bool m_opened = false;
};

class frmPatientLabResultReceived : public frmForLabRelease {
    Q_OBJECT
public:
    frmPatientLabResultReceived();
};

namespace results {

// The alert's road and the menu's: the open window brought forward without
// reading, or a new one loaded before it shows. The release window that
// finds no result says so and is never shown.
void OpenLabRelease();
void OpenLabResultsReceived();

// The open windows, null when none.
frmForLabRelease *LabReleaseWindow();
frmPatientLabResultReceived *LabResultsReceivedWindow();

} // namespace results
