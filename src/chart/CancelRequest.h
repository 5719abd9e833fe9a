#pragma once
// Cancelling a requested exam: a double-click on the chart's pending grid
// revokes the request in the current row once its checks pass and a user has
// validated the cancellation with a reason. A double-click on any other
// request grid only rebuilds the lists.

class frmFinal;

namespace chart {

void RequestGridDoubleClicked(frmFinal &chart, int index);

} // namespace chart
