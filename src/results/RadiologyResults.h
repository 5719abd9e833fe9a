#pragma once
// The x-ray, ultrasound and CT pages of the chart's results (tabs 0 to 2 of
// tabSSTab2): each lists the admission's examinations with results from the
// results service, shows a clicked examination's details and the
// radiologist's interpretation as the department stored it, and reloads on
// Refresh. The chart's shell holds the x-ray grid and the button arrays;
// this class builds the rest of the three pages the first time a chart
// uses it, and reads the patient from the chart's header (txtId).

#include <QObject>
#include <QString>

class QLabel;
class QPushButton;
class frmFinal;

namespace ui {
class FlexGrid;
class RichTextBox;
}

namespace results {

class RadiologyResults : public QObject {
    Q_OBJECT
public:
    enum Page { Xray = 0, Ultrasound = 1, CT = 2 };

    // The pages of this chart, built on first use.
    static RadiologyResults *For(frmFinal &chart);

    // Refill a page's list for the chart's admission; the x-ray load also
    // blanks the detail labels of all three pages. Errors reach the caller.
    void Get_XrayResults();
    void Get_UltrasoundResults();
    void Get_CTResults();
    void Load(Page page);

    // A click on a list: the row's details and interpretation, and View
    // enabled (or, on an empty list, disabled). Errors reach the caller.
    void ListClick(Page page);
    // The button arrays cmdResultX, cmdResultU, cmdCTExit: every button sets
    // the viewer's print switch; 0 "Refresh" reloads, reporting an error; 2
    // "View" prints the selected result to the viewer (View). An error is
    // reported and leaves View enabled.
    void ButtonClick(Page page, int index);
    // Writes the selected row's print row and opens the result report in the
    // viewer, then disables View. Errors reach the caller.
    void View(Page page);

    ui::FlexGrid *Grid(Page page) const;
    ui::RichTextBox *Interpretation(Page page) const;
    QPushButton *Button(Page page, int index) const;

    ui::FlexGrid *mshflexUltra = nullptr;
    ui::FlexGrid *mshflexCT = nullptr;
    QLabel *lblXrayInfo[36] = {};
    ui::RichTextBox *txtXrayInterp = nullptr;
    ui::RichTextBox *txtUltraInterp = nullptr;
    ui::RichTextBox *txtCTInterp = nullptr;

private:
    explicit RadiologyResults(frmFinal &chart);
    void build();
    void buildPage(Page page);
    void clickFromGrid(Page page);

    frmFinal &m_chart;
};

} // namespace results
