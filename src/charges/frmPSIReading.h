#pragma once
// The oxygen PSI reading dialog: the tank number, its initial reading (from
// the tank's history where there is one) and its last reading, written into
// the row being charged; the PSI consumed goes back in core::PSIConsumed.
//
// Use: the opener sets PSIConsumed to 0, writes "1" into column 11 of the row
// and empties columns 12 to 14, sets Grid, SelectedRow, Code and Description
// and calls exec(). It ends in one of three ways:
//  - Save: columns 12, 13 and 14 get the initial reading, the last reading
//    and the tank number; PSIConsumed the consumed PSI, rounded half to even
//    (a consumption beyond 32767 is reported and nothing is written);
//  - Close: column 11 becomes "0", columns 12 to 14 empty, PSIConsumed 0;
//  - the exit image: nothing is written.

#include "core/Money.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace ui {
class FlexGrid;
class ImageButton;
}

class frmPSIReading : public QDialog {
    Q_OBJECT
public:
    explicit frmPSIReading(QWidget *parent = nullptr);

    QPointer<ui::FlexGrid> Grid;
    qint16 SelectedRow = 0;
    QString Code;
    QString Description;

    // Loads the dialog for the properties and shows it modally.
    int exec() override;
    // Escape does not leave the dialog.
    void reject() override {}

    QLabel *lblCode = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTank = nullptr;
    QLineEdit *txtInitialReading = nullptr;
    QLineEdit *txtLastReading = nullptr;
    QLabel *lblConsumed = nullptr;
    QLabel *imgOption[2] = {};
    QLabel *lblExit[2] = {};
    ui::ImageButton *Option[2] = {};
    QLabel *imgLegend = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void LookupTank();
    void initialReadingEntered();
    void lastReadingEntered();
    bool IsValidInitialReading();
    bool IsValidLastReading();
    void Save();
    void CloseReading();
    void leave();

    static void setReading(QLineEdit *box, bool enabled, bool editable);
    void correct(QLineEdit *box);
    void moveOn(QLineEdit *from);
    core::Money initialReading() const;
    core::Money lastReading() const;
    void showConsumed();
};
