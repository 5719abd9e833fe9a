#pragma once
// The newborn admission requests the station sent: found by the newborn's or
// the mother's name, today, yesterday or a day; coloured by status (black
// pending, red revoked, dark blue admitted); sorted by a column header; a
// pending one revoked with the validated user and the reason in the station
// log. The revoke changes only a request still pending in the database.

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ListView;
}

namespace adt {

class frmNewBornRequests : public QDialog {
    Q_OBJECT
public:
    explicit frmNewBornRequests(QWidget *parent = nullptr);

    void Form_Load();
    static void Open();

    // The list's columns, counted from 1.
    enum Column { NewBorn = 1, BirthDate, Mother, Father, Sex, Weight, Status, IDNum };

    QLabel *Label1 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QDateEdit *dtDate = nullptr;
    QPushButton *cmdSearchBydate = nullptr;
    QLabel *Label2 = nullptr;
    ui::ListView *lvwAdmRequests = nullptr;
    QLabel *lblLegend[3] = {};
    QLabel *shpLegend[3] = {};
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdClose = nullptr;

    // The header's sort picture of a column ("down", "up" or "").
    QString SortPicture(int column) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Search();
    void loadRows(int filter);
    void ColumnClick(int column);
    void Revoke();
    void setSortPicture(int column, const QString &key);

    bool m_centred = false;
};

} // namespace adt
