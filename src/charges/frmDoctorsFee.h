#pragma once
// The doctor's fee picker: lists the fees the hospital keeps for a doctor and
// hands the one picked back as the row's unit price.
//
// Use: set DoctorCode (the typed doctor's code) and DoctorName (the row's
// description), ask SearchRecord; when it answers True, exec() and take
// SelectedDoctorFee (the caller sets it to 0 before the showing and treats 0
// as a cancel). One object serves the whole run: the three properties keep
// their values between showings.
//
// A pick is a double-click or Enter on the list; with fees listed it is the
// only way out. With no fee listed (the list disabled and empty), Escape
// closes the dialog and SelectedDoctorFee becomes 0.

#include "core/Money.h"
#include "mainwindow/Picker.h"

#include <optional>

class QGroupBox;
class QLabel;

class frmDoctorsFee : public mainwindow::Picker {
    Q_OBJECT
public:
    static frmDoctorsFee *Instance();

    QString DoctorName;
    QString DoctorCode;
    core::Money SelectedDoctorFee;

    // True when the doctor has an active fee of some amount. Database errors
    // reach the caller.
    bool SearchRecord() const;

    void reject() override;

    // What the fee step came to.
    struct FeeChoice {
        bool listed = false;              // the doctor has a fee to pick
        std::optional<core::Money> fee;   // the fee picked; none when the nurse left without one
    };
    // The fee step of the three entry windows for a row's doctor: without a
    // fee to pick it shows "No Record(s) found in the Doctor's Fee table! ",
    // a line break and "Please contact " + contact + " for further
    // assistance." (error icon, "Notification") and answers not listed, and
    // the caller empties the row; otherwise it shows the picker and answers
    // the fee picked. Database errors reach the caller.
    static FeeChoice PickFee(const QString &doctorCode, const QString &doctorName, const QString &contact);
    // Whom the Post Charges window, and the cash assessment and receivable
    // entries, tell the nurse to contact.
    static QString ITDepartment() { return QStringLiteral("IT Department"); }
    static QString EDP() { return QStringLiteral("EDP"); }

    QLabel *lblDoctor = nullptr;
    ui::FlexGrid *mshFlexDoctorsFee = nullptr;
    QGroupBox *fraMessage = nullptr;

protected:
    void prepare() override { LoadDoctorFees(); }
    void Pick(int row) override;

private:
    explicit frmDoctorsFee(QWidget *parent = nullptr);
    void LoadDoctorFees();
};
