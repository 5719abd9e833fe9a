#pragma once
// "Verified Results": the station's verified laboratory, x-ray, CT and
// ultrasound results that wait to be printed, one list per tab, printed one
// at a time (the clicked row, "&Print Tagged") or all of a list ("Print
// &All"). Each print marks its result printed, so that it leaves the list
// and the main window's verified-results alert. Opened modally from that
// alert through the registry ("frmAutoPrint"); the lists are read before
// the window shows, and with nothing to print it never shows.

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class FlexGrid;
class TabControl;
} // namespace ui

class frmAutoPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmAutoPrint(QWidget *parent = nullptr);

    // Clears the has-rows flags and loads the lists. False when the window
    // is not to be shown: nothing to print (told), or an error (reported).
    bool Form_Load();

    // Loads the four lists, then SetResultTabs. Errors reach the caller.
    void RefreshResultLists();
    // Enables the tabs whose lists have rows and selects the first; with
    // none, tells so and closes the window.
    void SetResultTabs();
    void SetResultGridWidths();
    // Prints the current row of the laboratory list through the laboratory
    // result viewer and marks it printed. Errors reach the caller.
    void PrintLabResult();

    ui::TabControl *tabViewResults = nullptr;
    ui::FlexGrid *grdResults = nullptr;
    ui::FlexGrid *mshflexRadiology[3] = {};

    QPushButton *cmdAll = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdXrayPrintAll = nullptr;
    QPushButton *cmdPrintTag = nullptr;
    QPushButton *cmdXrayExit = nullptr;
    QPushButton *cmdPrintAllCT = nullptr;
    QPushButton *cmdPrintCT = nullptr;
    QPushButton *cmdCTExit = nullptr;
    QPushButton *cmdPrintAllUltra = nullptr;
    QPushButton *cmdPrintUltra = nullptr;
    QPushButton *cmdUltraExit = nullptr;

    QProgressBar *pbarPrint = nullptr;
    QProgressBar *pbarXray = nullptr;
    QProgressBar *pbarCT = nullptr;
    QProgressBar *pbarUltra = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblXray = nullptr;
    QLabel *lblCT = nullptr;
    QLabel *lblUltra = nullptr;

    bool LabListHasRows = false;
    bool XrayListHasRows = false;
    bool CTListHasRows = false;
    bool UltrasoundListHasRows = false;
    bool IsPrintAll = false;

    void LoadLabAutoPrintList();
    void LoadXrayAutoPrintList();
    void LoadCTAutoPrintList();
    void LoadUltrasoundAutoPrintList();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One tab: its list, buttons, progress bar, status label and flag.
    struct Page {
        QGroupBox *frame = nullptr;
        ui::FlexGrid *list = nullptr;
        QPushButton *printAll = nullptr;
        QPushButton *printTagged = nullptr;
        QPushButton *close = nullptr;
        QProgressBar *bar = nullptr;
        QLabel *status = nullptr;
        bool *hasRows = nullptr;
    };
    enum Tab { Laboratory, Xray, CT, Ultrasound };

    void buildPage(int tab, const QString &caption, const QString &frameCaption, const char *frameName);
    void loadList(int tab);
    void printRow(int tab);
    void printTagged(int tab);
    void printAll(int tab);
    void unload();

    Page m_pages[4];
    bool m_unloaded = false;
};

namespace results {

// The road of the verified-results alert: loads the lists and shows the
// window modally when some list has rows.
void ShowAutoPrint();

} // namespace results
