#pragma once
// The Post Charges frame: the sixteen locked header boxes, the 19-column
// entry grid with its grid entry editor and the hidden package-items grid,
// the Message frame, the department codes, six command buttons, the list of
// charges entered with Reprint and Revoke, and the note. What differs between
// the windows that carry it is their ChargeLayout; the window gives the
// editor's Enter steps, its load and what each button does.
//
// Use: derive, pass the layout to the constructor, build the policy from
// framePolicy() and attach it with attachEditor() in the derived constructor.
// The window is a work-area child; its first showing and each return to it
// as the active child run Form_Activate.

#include "charges/ChargeEntry.h"
#include "charges/ChargeLayout.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"
#include "ui/ListView.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

namespace core {
struct ChartHandOff;
}

namespace charges {

// The activation of a work-area child: its first showing (the window calls
// Shown from its showEvent) and each change of the work area's active child
// to it run `activate`. A modal dialog closing gives the work area back its
// active child: that is no change of child and runs nothing.
class WorkAreaActivation : public QObject {
public:
    WorkAreaActivation(QWidget *window, std::function<void()> activate);
    void Shown();

private:
    void watch();
    void setActive(bool active);

    QWidget *m_window;
    std::function<void()> m_activate;
    bool m_shown = false;
    bool m_active = false;
    QPointer<QMdiSubWindow> m_lastActiveChild;
};

// The chart's hand-off reaching an entry window that is open already. While
// its grid holds entries for another admission the window keeps its patient:
// "<name> is still open for <patient>. Please save or clear its entries
// first." and it comes to the front unchanged. Otherwise `take` applies the
// hand-off (told whether the admission changes), the window comes to the
// front, and its list is loaded unless that activation loaded it already.
struct OpenEntryWindow {
    QWidget *window = nullptr;
    QString name;
    QString idNum;
    QString hospitalNumber;
    QString patient;
    bool hasEntries = false;
    std::function<void(bool otherPatient)> take;
    std::function<int()> listLoads;
    std::function<void()> loadList;
};
void ReopenWithHandOff(const OpenEntryWindow &open, const core::ChartHandOff &handOff);

class ChargeEntryWindow : public QWidget, public ChargeEntry {
    Q_OBJECT
public:
    ~ChargeEntryWindow() override;

    const ChargeLayout &Layout() const { return m_layout; }

    // The charge entry steps' window.
    ui::FlexGrid *EntryGrid() const override { return mshflexEntry; }
    ui::GridEntryEditor *Editor() const override { return m_editor; }
    QWidget *EntryWindow() override { return this; }
    QString AdmissionNumber() const override;
    QString HospitalNumber() const override;
    QString RoomNumber() const override;

    // Entry grid routines.
    // Clears the grid (row 1 numbered " 1", the widths from the settings as
    // loaded), the package items, and the list buttons; the box over (1, 1).
    virtual void InitEntryGrid();
    // Department, item code and quantity typed, unit price and amount above 0.
    virtual bool CompleteRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int row);
    bool RowHasEntries(int row) const;
    bool DepartmentCodeExists(const QString &code) const override;
    bool DuplicateItem(const QString &itemCode) const override;
    // Two rows with the same trimmed department, item code and description.
    bool HasDuplicateEntries() const;
    bool IsPackageRow(int row) const;
    bool HasPackageItems() const;
    void MarkPackageRows();
    void HidePackagePrices();
    // Records every row of the package-items grid under the slip, in one
    // transaction (a savepoint inside the posting's). Shows nothing; an
    // error leaves no row and reaches the caller.
    void SaveUnusedPackageItems(const QString &chargeSlip);
    // True when some entry row holds anything.
    bool GridHasEntries() const;
    // Before an entry row goes: when it is its package's last row, that
    // package's left-out items go too (they would otherwise be recorded again
    // under every later slip).
    void ForgetUnusedItemsOfRow(int row);

    // The list of posted charges of the header's admission at the station.
    void LoadPostedCharges();
    void MarkNegativeCharges();
    // How many times the list of posted charges was loaded.
    int PostedChargesLoads() const { return m_loads; }

    // Save (Command1(0)): every check before anything is written, the
    // question and the validation, then one charge slip number (taken and
    // committed alone) and every complete row in one transaction; after the
    // commit the window is reset, the slip shown and the list reloaded. Any
    // error rolls the whole save back and keeps the grid. The layout's
    // posting values and the hooks below make each window's save.
    void SaveCharges();
    // Revokes the list's chosen line by a reversing entry, after the
    // verification, the question, a validation with a reason, right "22"
    // and, where the site wants one, a supervisor. Refusals write nothing;
    // the writes are one transaction verifying the line again with the
    // posted lines locked, and a failure rolls them back, is shown, and the
    // list is reloaded. Also run by Revoke.
    void MSHFlexList_DblClick();
    // "I", or "O" for an out-patient: the patient type the stock card, the
    // charging procedures and the charging update record.
    virtual QString ChargePatientKind() const { return QStringLiteral("I"); }

    // Header.
    QFrame *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    // Entry.
    QFrame *fraCharges = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    QPushButton *Command1[6] = {};
    QGroupBox *Frame1 = nullptr;
    ui::ListView *lvwDepartments = nullptr;
    // Posted charges.
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *MSHFlexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *cmdOption[2] = {};
    QLabel *lblDeptCode = nullptr;
    ui::FlexGrid *mshflexPackageItems = nullptr;

protected:
    ChargeEntryWindow(ChargeLayout layout, QWidget *parent);

    // The frame's part of the editor's policy: the layout's columns, the
    // exempt list, the prerequisites, row numbering, deletion, duplicates,
    // the box placement and the completion rule.
    ui::EntryPolicy framePolicy();
    void attachEditor(ui::EntryPolicy policy);

    // The first showing, or becoming the work area's active child.
    virtual void Form_Activate();
    // After the list was loaded and its negative lines marked.
    virtual void AfterPostedChargesLoaded() {}
    // After InitEntryGrid's own steps.
    virtual void AfterInitEntryGrid() {}
    // The window is going (after any question): its unload steps.
    virtual void OnUnload() {}
    virtual void Command1_Click(int index) = 0;

    // The posting's window steps. Before every other check, and after the
    // quantity, duplicate and size checks (false after the refusal's
    // message stops the save).
    virtual bool SaveMayStart() { return true; }
    virtual bool SaveMayGoOn() { return true; }
    // After a row's own writes, inside the posting's transaction: the
    // window's further writes for the row; a notice to show after the commit.
    virtual QString PostRowExtras(int, const QString &, const QDateTime &) { return QString(); }
    // After the commit: the grid made ready for the next save.
    virtual void ResetAfterSave() = 0;
    // The station whose posted charges the list shows.
    virtual QString ListStationCode() const;

    // The revocation's window steps: before the verification, and once the
    // revoking user is known (false after the refusal's message stops it);
    // inside the transaction after a service line's reversal.
    virtual bool RevocationMayStart(int) { return true; }
    virtual bool RevokerMayRevoke(int, const QString &) { return true; }
    virtual void AfterServiceReversal(int, const QString &) {}

    // A click on the list: Reprint where slips print, Revoke.
    virtual void MSHFlexList_Click();
    // Reprint (0) or Revoke (1).
    void cmdOption_Click(int index);
    // The package list over the entry grid; the box then on column 1 of the last row.
    void ShowPackages();

    // Places the Message frame (tall enough for every prompt), the widget
    // below it (where shown) and the list of posted charges.
    void LayOutMessageColumn(QWidget *belowMessage = nullptr);
    void lvwDepartments_DblClick();
    // Delete: the current line after its checks and question; the rows renumbered.
    void DeleteCurrentLine();
    // The leaving question; true on Yes.
    bool ConfirmLeaving();
    void Unload();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    ui::GridEntryEditor *m_editor = nullptr;

private:
    // Steps before anything is written; false after the refusal's message.
    bool ChargesReadyToSave();
    // False when the row's quantity, unit price, amount or their product is
    // beyond what the amount columns hold.
    bool LineFits(int row) const;
    // Writes one complete row under the slip; the window's notice, if any.
    QString PostChargeRow(int row, const QString &chargeSlip, const QDateTime &posted);

    ChargeLayout m_layout;
    WorkAreaActivation *m_activation = nullptr;
    int m_loads = 0;
    bool m_unloading = false;
    bool m_unloaded = false;
};

// Brings an open work-area child (or a top-level window) to the front, maximised.
void BringToFront(QWidget *window);
// Shows a new entry window maximised as a work-area child (a top-level
// window without a work area), deleted once closed.
void ShowInWorkArea(QWidget *window);

} // namespace charges
