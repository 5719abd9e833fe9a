#pragma once
// The specimen pick list of the remarks dialogs that ask for a laboratory
// exam's specimen (the request remarks and the clinical assessment remarks):
// a panel over the dialog (Picture1) with its heading (lblHeading) and the
// list of the exam's specimens (mshflexSpecimen), hidden until an exam with
// several specimens asks for a choice. A click on a row hands its code and
// description to the dialog and hides the panel.

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;

namespace ui {
class FlexGrid;
}

namespace requests {

class SpecimenPickList : public QFrame {
public:
    // The panel on the dialog, with the dialog's heading; hidden.
    SpecimenPickList(QWidget *dialog, const QString &heading, const QRect &geometry);

    QLabel *lblHeading = nullptr;
    ui::FlexGrid *mshflexSpecimen = nullptr;

    // The list cleared to its header row and one empty row: three columns,
    // of which only the description (headed "List of Specimens") shows.
    void Reset();
    // Reset, then, when the exam last looked up has several specimens
    // (core::HasSeveralSpecimens), its specimens listed and the panel shown;
    // otherwise the panel hidden. Database errors reach the caller.
    void Fill(const QString &examID);

    // A row clicked: its specimen code and description.
    std::function<void(const QString &code, const QString &description)> onPick;

private:
    void pick();
};

} // namespace requests
