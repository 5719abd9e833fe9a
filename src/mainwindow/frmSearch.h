#pragma once
// The patient list: the station's (or all) patients, searched by last name,
// hospital number or admission number. Entering a row makes that admission
// the current patient of the whole program (the current-patient globals and
// the patient component's loaded patient and admission); a click also
// switches the main window's patient menus. A double-click, Enter on the
// grid or one of the three entry labels opens the chart on a tab, unless a
// pending room transfer must be refused first.
//
// The list exists once, as a maximized child of the main window.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

class frmSearch : public QWidget {
    Q_OBJECT
public:
    // The open list, or null.
    static frmSearch *Instance();
    // Shows the list, or brings the open one forward without a new search.
    static frmSearch *Open();

    explicit frmSearch(QWidget *parent = nullptr);
    ~frmSearch() override;

    // Wheel members of the grids (Qt scrolls grids itself; nothing calls them).
    void MouseWheel(int mouseKeys, int rotation, int x, int y);
    void MouseWheelSetup();
    void MousewheelUnload();

    // The search command (also "&Refresh", Enter in a search box, the load
    // and a switch of the search type).
    void SearchCommand();

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *optSearchType[2] = {};
    QWidget *Picture1 = nullptr;
    QLineEdit *txtSearch[3] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *lblProcedures[3] = {};
    QLabel *lblRecNum = nullptr;
    QLabel *lblLegend[2] = {};
    ui::FlexGrid *MSHFlexList = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadWindow();
    void SearchPatients();
    void ColourPatientRows();
    void enterRow();
    void clickRow();
    bool loadPatientRecord(int row);
    bool refusedForRoomTransfer();
    void openChartFromGrid();
    void openChartFromLabel(int index);
    void openChart(const QString &hospitalNumber, const QString &idNum, int tab);
    void switchSearchType();
    void underlineLabel(int index);

    bool m_filling = false;
    bool m_entering = false;
    // A search found rows while the grid was not yet shown (the load's search).
    bool m_enterWhenShown = false;
};
