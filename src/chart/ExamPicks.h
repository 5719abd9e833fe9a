#pragma once
// A click on a line of the chart's laboratory, ultrasound or x-ray list:
// checking the line runs the request gate and the exam checks, asks the
// remarks dialog and puts the priced exam into the Orders grid; clearing it
// takes the exam out again. Nothing is written to the database but the
// patient's transplant and dialysis codes the remarks dialog keeps.

class frmFinal;

namespace chart {

enum class PickList { Laboratory, Ultrasound, Xray };

// The click on the line at index (its check state as the click left it).
void PickExam(frmFinal &chart, PickList list, int index);

} // namespace chart
