/*
 * Builds a modal form with one text box per entry of cf4data::Sections, fills it from the
 * admission's record and writes it back on request. Captions, boxes and record texts share one
 * index, so the order of Sections governs both the layout and which text goes where. The
 * constructor reads no record, so the opener must call Form_Load before the window is used. Save
 * and Print show their own errors and leave the window open.
 */
#include "components/frmCF4Entry.h"

#include "components/clsCF4Entry.h"
#include "core/FormRegistry.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "reports/modReports.h"
#include "ui/KeyPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using core::PxRect;

namespace components {

namespace {
constexpr int kWidth = 9600;
constexpr int kLeft = 120;
constexpr int kBoxWidth = kWidth - 2 * kLeft;
constexpr int kFirstSection = 540;
// A label of 255, a gap of 15 and a box of 1200 take 1470, which leaves 90 before the next
// section.
constexpr int kSectionStep = 1560;
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 1200;
// The window grows with the section list: two sections would put the buttons at 540 + 2 * 1560 =
// 3660 and make the height 3660 + 405 + 135 = 4200.
constexpr int kButtonTop = kFirstSection + int(cf4data::Sections.size()) * kSectionStep;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 405;
constexpr int kHeight = kButtonTop + kButtonHeight + 135;
const QString kNotification = QStringLiteral("Notification");
} // namespace

frmCF4Entry::frmCF4Entry(const clsCF4Entry &entry, QWidget *parent)
    : QDialog(parent),
      m_idNum(entry.IdNum),
      m_stationID(entry.StationID),
      m_employeeCode(entry.EmployeeCode),
      m_title(entry.Title),
      m_hospitalName(entry.HospitalName),
      m_hospitalAddress(entry.HospitalAddress),
      m_reportPath(entry.ReportPath)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmCF4Entry"));
    setWindowTitle(m_title);
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    lblIdNum = new QLabel(QStringLiteral("Admission No."), this);
    lblIdNum->setObjectName(QStringLiteral("lblIdNum"));
    lblIdNum->setGeometry(PxRect(kLeft, 150, 1500, kLabelHeight));
    txtIdNum = new QLineEdit(m_idNum, this);
    txtIdNum->setObjectName(QStringLiteral("txtIdNum"));
    txtIdNum->setGeometry(PxRect(1680, 90, 2400, 345));
    txtIdNum->setReadOnly(true);
    txtIdNum->setFocusPolicy(Qt::NoFocus);

    for (size_t i = 0; i < cf4data::Sections.size(); ++i) {
        const cf4data::Section &s = cf4data::Sections[i];
        const int top = kFirstSection + int(i) * kSectionStep;
        auto *caption = new QLabel(QString::fromLatin1(s.caption), this);
        caption->setObjectName(QStringLiteral("lblSection(%1)").arg(i));
        caption->setGeometry(PxRect(kLeft, top, kBoxWidth, kLabelHeight));
        auto *box = new QPlainTextEdit(this);
        box->setObjectName(QString::fromLatin1(s.boxName));
        box->setGeometry(PxRect(kLeft, top + kLabelHeight + 15, kBoxWidth, kBoxHeight));
        // Tab moves on to the next field instead of putting a tab character into the text.
        box->setTabChangesFocus(true);
        caption->setBuddy(box);
        lblSection[i] = caption;
        txtSection[i] = box;
    }

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(PxRect(kLeft, kButtonTop, kButtonWidth, kButtonHeight));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(PxRect(kLeft + kButtonWidth + 120, kButtonTop, kButtonWidth, kButtonHeight));
    cmdPrint->setVisible(entry.ShowPrint);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(kWidth - kLeft - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one by accident.
    for (QPushButton *b : {cmdSave, cmdPrint, cmdClose})
        b->setAutoDefault(false);

    connect(cmdSave, &QPushButton::clicked, this, &frmCF4Entry::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCF4Entry::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The clinical texts are kept as typed, apostrophes too; Escape is no way
    // out, so nothing typed goes with one key.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
}

// Saving from a window that was not loaded would replace the admission's entries with blanks. Read
// finishes before the first box is set, so when it throws the boxes stay as they were.
void frmCF4Entry::Form_Load()
{
    const cf4data::Record record = cf4data::Read(m_idNum);
    for (size_t i = 0; i < txtSection.size(); ++i)
        txtSection[i]->setPlainText(record.texts[i]);
    txtSection[0]->setFocus();
}

// Hands over all boxes in one call, blank ones too. After a failure the typed texts are still in
// the boxes for another try.
void frmCF4Entry::cmdSave_Click()
{
    cf4data::Texts texts;
    for (size_t i = 0; i < txtSection.size(); ++i)
        texts[i] = txtSection[i]->toPlainText();
    try {
        cf4data::Save(m_idNum, texts, m_employeeCode, m_stationID);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("CF4 entries successfully saved."), core::vbInformation, kNotification);
}

// The report gets the admission number and the hospital's name and address, not the texts in the
// boxes, so typing that has not been saved is not passed to it.
void frmCF4Entry::cmdPrint_Click()
{
    try {
        modGlobals::OpenReport(m_reportPath + QStringLiteral("\\NurseCF4.rpt"),
                               {m_idNum, m_hospitalName, m_hospitalAddress});
        modGlobals::ShowReport(false, m_title, false, true);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace components
