#pragma once
// The clinical assessment entry window: the nurse prices what the clinical
// departments will do for the chart's patient, for the cashier. A modal
// dialog over the chart, maximised and without a control box: it cannot be
// moved, and neither Escape nor the window manager's close leaves it; Exit,
// after its question, is the only way out.
//
// Opened only through the chart's hand-off (assessments::OpenClinicalAssessment).

#include "assessments/AssessmentWindow.h"
#include "charges/ChargeEntry.h"
#include "core/WindowOpeners.h"
#include "ui/EntryPolicy.h"

#include <QDialog>

class frmAssessmentClinical : public QDialog, public assessments::AssessmentEntry {
    Q_OBJECT
public:
    explicit frmAssessmentClinical(QWidget *parent = nullptr);

    // The load steps of the window (the grid and the settings); an error is
    // shown and the window stays as far as the load got.
    void Form_Load();
    void ApplyHandOff(const core::ChartHandOff &handOff) { Frame->ApplyHandOff(handOff); }

    // The charge entry steps' window.
    QWidget *EntryWindow() override { return this; }

    // The entry grid's editor policy of this window, with the entry steps.
    ui::EntryPolicy Policy();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The first showing is the window's activation.
    void showEvent(QShowEvent *event) override;

private:
    void Command1_Click(int index);
    // Reprint (0) and Revoke (1) of the list of assessments.
    void cmdOption_Click(int index);
    // Save, Ignore and Delete of the command buttons.
    void Save();
    void Ignore();
    void DeleteCurrentRow();
};

namespace assessments {

// The clinical assessment's rules of the charge entry steps: medicines and
// supplies priced by accommodation or as packages, the laboratory's maximum
// quantity, oxygen per 100 PSI, the stat surcharge on every unit and kept
// with its row, errors shown with the row put back; doctors' fees, services
// and exams through PriceClinicalService.
charges::ChargeRules ClinicalRules();

// The chart's road: loads the window, takes the hand-off and runs it modally.
void OpenClinicalAssessment(const core::ChartHandOff &handOff);

} // namespace assessments
