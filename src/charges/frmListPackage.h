#pragma once
// The package list: the station's admission packages, the items of the one
// clicked with their stock, and the nurse's marks of items not used. On
// Accept the selected items become rows of the opener's charge entry grid,
// each carrying the package id, and the un-used items go to the opener's
// hidden package-items grid, which the opener's posting records. The window
// writes nothing to the database.
//
// Opened modally through charges::ShowPackageList, once per showing: each
// showing reads the packages and the settings afresh. Without grids (the main
// window's "View Packages") it only browses: no Accept.

#include <QDialog>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmListPackage : public QDialog {
    Q_OBJECT
public:
    explicit frmListPackage(QWidget *parent = nullptr);

    // The opener's charge entry grid (19 columns) and its hidden
    // package-items grid (8 columns), written on Accept.
    QPointer<ui::FlexGrid> SourceGrid;
    QPointer<ui::FlexGrid> PackageGrid;

    // The load steps; run before the window is shown.
    void Form_Load();

    // Stock of the item at the location, rounded half to even; 0 without a
    // row. A database error reaches the caller.
    qint32 GetOnHand(const QString &locationID, const QString &itemCode);
    // The exam's laboratory section, trimmed; empty without a row.
    QString GetLabSectionID(const QString &labExamID);
    // The unit price of a package line: the amount divided by the quantity;
    // with a quantity of 0 (or no number) the amount itself.
    static QString UnitPriceText(const QString &amount, const QString &quantity);

    // "Unchecked", "Checked", "Crossed", "lt".
    QPixmap ListImage(const QString &key) const { return m_images.value(key); }
    static QStringList ImageKeys();

    QLabel *lblPSI = nullptr;
    QLabel *lblInfo[3] = {};
    QLabel *lblMessage[5] = {};
    QToolButton *imgLegend[3] = {};
    ui::FlexGrid *mshflexPackage = nullptr;
    ui::FlexGrid *mshflexPackageItems = nullptr;
    QPushButton *cmdOption[2] = {};

private:
    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void cmdOption_Click(int index);
    void imgLegend_Click(int index);
    void LoadPackageItems(const QString &packageID);
    bool AllItemsUnused() const;
    bool PackageAlreadyAdded(const QString &packageID) const;
    void Accept();
    // True when the item row's department has a stock location and the
    // row's quantity is above the stock there; then shows the stock box.
    bool ShortOfStock(int row);
    void ShowState(int row);
    void PaintItemRow(int row);

    QMap<QString, QPixmap> m_images;
};

namespace charges {

// Shows the package list modally for the opener's two grids; with none, for
// browsing (Accept hidden). Returns when the list has closed.
void ShowPackageList(ui::FlexGrid *sourceGrid, ui::FlexGrid *packageGrid);

} // namespace charges
