#pragma once
// The reprint of earlier pharmacy or central supply request forms of the
// chart's patient: one line per save, the items of the save clicked, and
// after a validation the request form of that save marked "DUPLICATE COPY".

#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
namespace ui { class FlexGrid; }

class frmRequestReprint : public QDialog {
    Q_OBJECT
public:
    explicit frmRequestReprint(QWidget *parent = nullptr);

    // "PH" pharmacy, "CS" central supply; set before Form_Load.
    void setRevenueID(const QString &revenue) { RevenueID = revenue; }
    QString revenueID() const { return RevenueID; }

    // Lays both lists out and lists the saves.
    void Form_Load();
    void LoadRequestTransactions();
    void LoadRequestDetails();
    void cmdPrint_Click();
    void PrintRequestCopy();

    QGroupBox *fraTransactions = nullptr;
    QGroupBox *fraDetailed = nullptr;
    ui::FlexGrid *mshPerTransaction = nullptr;
    ui::FlexGrid *mshDetailed = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void formatTransactions();
    void formatDetails();

    QString RevenueID;
    // The key of the save whose items the item list shows ("" while it shows none).
    QString m_shownKey;
};
