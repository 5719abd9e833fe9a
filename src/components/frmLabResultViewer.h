#pragma once
// The laboratory result viewer's window: the patient, the charge slip's
// results (exam, result, unit, normal values, flag, result date, section),
// the current row's whole result, and "&Print" and "&Close".

#include "core/Database.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace components {

class Labresultviewer;

class frmLabResultViewer : public QDialog {
    Q_OBJECT
public:
    // Reads the results through the viewer's connection. Errors reach the caller.
    explicit frmLabResultViewer(const Labresultviewer &viewer, QWidget *parent = nullptr);

    QLabel *lblValue[8] = {};
    ui::FlexGrid *mshflexResults = nullptr;
    QPlainTextEdit *txtResult = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    // The print of the automatic mode, once the window shows.
    bool PrintOnShow = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void print();
    void showRow();

    const Labresultviewer &m_viewer;
    core::Recordset m_rows;
    bool m_printed = false;
};

} // namespace components
