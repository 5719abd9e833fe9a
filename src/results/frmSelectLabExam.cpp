/*
 * Builds the dialog that narrows a patient's historical laboratory print, and runs that print. The
 * caller fills the patient and date members through the setters before View is pressed, because
 * cmdView_Click reads them at that moment. The check box handler and the search handler meet in
 * txtCode: one empties it, the other fills it from the picked record. Its text is all that the
 * subreports learn of the choice, since the state of the check box itself is not passed on.
 */
#include "results/frmSelectLabExam.h"

#include "components/clsCodeSearch.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "reports/modReports.h"
#include "results/LaboratoryTabular.h"
#include "ui/KeyPreview.h"
#include "ui/StandardIcon.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

using core::PxRect;

frmSelectLabExam::frmSelectLabExam(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSelectLabExam"));
    setWindowTitle(QStringLiteral("Select Laboratory Exam"));
    setModal(true);
    setFixedSize(core::PxSize(7380, 1860));

    chkAllExams = new QCheckBox(QStringLiteral("View All Exams"), this);
    chkAllExams->setObjectName(QStringLiteral("chkAllExams"));
    chkAllExams->setGeometry(PxRect(180, 120, 2700, 300));
    chkAllExams->setChecked(true);

    // Makes a caption and its box on one row, the caption 30 twips lower so that its text lines up
    // with the box. The box starts read-only and disabled, matching the checked "View All Exams";
    // its text comes from the search, not from typing.
    auto box = [this](const QString &caption, const QString &name, int top, int width) {
        auto *label = new QLabel(caption, this);
        label->setGeometry(PxRect(180, top + 30, 1290, 255));
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        b->setReadOnly(true);
        b->setEnabled(false);
        b->setGeometry(PxRect(1500, top, width, 315));
        return b;
    };
    txtCode = box(QStringLiteral("Exam Code: "), QStringLiteral("txtCode"), 570, 1800);
    cmdSearchExam = new QToolButton(this);
    cmdSearchExam->setObjectName(QStringLiteral("cmdSearchExam"));
    cmdSearchExam->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchExam->setToolTip(QStringLiteral("Search Laboratory Exam"));
    cmdSearchExam->setGeometry(PxRect(3360, 570, 360, 315));
    cmdSearchExam->setEnabled(false);
    txtExam = box(QStringLiteral("Exam Name: "), QStringLiteral("txtExam"), 1050, 4080);

    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setGeometry(PxRect(5880, 180, 1320, 435));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(PxRect(5880, 1020, 1320, 435));
    for (QPushButton *b : {cmdView, cmdCancel})
        b->setAutoDefault(false);

    connect(chkAllExams, &QCheckBox::clicked, this, &frmSelectLabExam::chkAllExams_Click);
    connect(cmdSearchExam, &QToolButton::clicked, this, &frmSelectLabExam::cmdSearchExam_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmSelectLabExam::cmdView_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([] {});  // only the buttons and the close box leave

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSelectLabExam::chkAllExams_Click()
{
    const bool all = chkAllExams->isChecked();
    // An empty code stands for all examinations in the print, so a code picked earlier must not
    // survive the check.
    if (all)
        txtCode->clear();
    // The casts give the braced list one element type; without them the loop would not compile, as
    // the pointers differ.
    for (QWidget *w : {static_cast<QWidget *>(txtCode), static_cast<QWidget *>(cmdSearchExam),
                       static_cast<QWidget *>(txtExam)})
        w->setEnabled(!all);
}

void frmSelectLabExam::cmdSearchExam_Click()
{
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        return;
    try {
        // The present code is handed over as the search text. When the search returns false, both
        // boxes keep what they held.
        if (!search->SearchListing(core::TrimBlanks(txtCode->text()), components::clsCodeSearch::LabExam))
            return;
        txtCode->setText(search->LabExamRecord().ResultCode);
        txtExam->setText(search->LabExamRecord().Field(QStringLiteral("LabExam")));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmSelectLabExam::cmdView_Click()
{
    try {
        // The main report is opened first, then its two subreports, and only then is it shown. The
        // values go by position: three empty strings fill places six to eight, so that the blood
        // type stays ninth.
        modGlobals::OpenReport(results::LabTabularReportPath(),
                               {m_hospNo, m_pName, m_sex, m_age, m_doctor, QString(), QString(), QString(), m_bloodType});
        const QVariantList values = {m_hospNo, m_startDate, m_endDate, txtCode->text()};
        modGlobals::OpenSubreport(QStringLiteral("Historical1.rpt"), values);
        modGlobals::OpenSubreport(QStringLiteral("Historical2.rpt"), values);
        modGlobals::ShowReport(false, QStringLiteral("LABORATORY Tabular Result"), false, true);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // A failed print leaves the dialog open with its choice intact, so View can be pressed
        // again; accept is reached only after ShowReport returns.
        return;
    }
    accept();
}
