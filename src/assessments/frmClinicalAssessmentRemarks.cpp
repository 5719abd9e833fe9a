/*
 * Asks for a line's remarks and, for a laboratory exam, its specimen, and leaves the answers in
 * core::AssessmentRemarks and core::AssessmentSpecimenID. The caller sets the exam and department
 * before exec, which clears both answers, looks up the exam's specimen and then shows the dialog.
 * A pick from the list replaces the specimen at once, while the remarks are stored only by Ok. Ok
 * refuses a laboratory exam without specimen and clears the exam and department before it accepts.
 */
#include "assessments/frmClinicalAssessmentRemarks.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "requests/SpecimenPickList.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using core::PxRect;

namespace {

constexpr int kRemarksLength = 100;

// A line break counts as the two characters (CR LF) that it becomes.
int RemarksLength(const QString &text)
{
    // The box gives a line break as one LF, so the count adds one for each: "ab", a break and "cd"
    // are 5 characters but count as 6.
    return int(text.size() + text.count(QLatin1Char('\n')));
}

// Keeps the box within its length, typed or pasted: what goes beyond is cut.
void LimitRemarks(QPlainTextEdit *box)
{
    // setPlainText fires textChanged again from inside this handler; the nested call finds the
    // text within the limit and returns, which ends the recursion.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        QString text = box->toPlainText();
        if (RemarksLength(text) <= kRemarksLength)
            return;
        // Cuts from the end, wherever the typing took place. With 99 letters and a final line
        // break the length is 101, and dropping the break leaves 99.
        while (!text.isEmpty() && RemarksLength(text) > kRemarksLength)
            text.chop(1);
        box->setPlainText(text);
        // setPlainText puts the cursor at the start, so without this the next key would be typed
        // before the text.
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        box->setTextCursor(cursor);
    });
}

// The remarks as the line keeps them: trimmed, apostrophes as back-quotes,
// each line break (CR LF) as two blanks.
QString CleanRemarks(const QString &typed)
{
    QString text = typed;
    // Existing CR LF pairs are reduced first, or the next step would turn them into CR CR LF and
    // leave three blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    text = core::TrimBlanks(text);
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    // CR and LF each become one blank, so the text keeps the length that RemarksLength counted:
    // "it's", a break and "ok" become "it`s  ok", 8 characters.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    setModal(true);
    QFont face(QStringLiteral("Arial"));
    face.setPointSizeF(9.75);
    setFont(face);
    setFixedSize(core::PxSize(5400, 3390));

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    fraSpecimen->setFrameShape(QFrame::NoFrame);
    fraSpecimen->setGeometry(PxRect(60, 60, 5280, 450));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[0]->setGeometry(PxRect(60, 90, 960, 285));
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setGeometry(PxRect(1080, 60, 3540, 345));
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    lblSpecimen[1]->setAutoFillBackground(true);
    QPalette white = lblSpecimen[1]->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblSpecimen[1]->setPalette(white);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    cmdSpecimen->setGeometry(PxRect(4680, 45, 540, 375));
    QFont bold = face;
    bold.setBold(true);
    cmdSpecimen->setFont(bold);
    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { ShowPickList(); });

    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    lblSpecimen[2]->setGeometry(PxRect(120, 570, 1500, 285));
    for (int i = 0; i < 3; ++i)
        lblSpecimen[i]->setObjectName(QStringLiteral("lblSpecimen(%1)").arg(i));

    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(PxRect(120, 870, 5160, 1860));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the remarks.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setFont(QFont(QStringLiteral("Arial"), 9));
    QPalette yellow = txtRemarks->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 192));
    txtRemarks->setPalette(yellow);
    LimitRemarks(txtRemarks);

    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setGeometry(PxRect(4080, 2850, 1200, 420));
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });

    // Created last, so that it lies above the remarks box, whose area it overlaps.
    Picture1 = new requests::SpecimenPickList(this, QStringLiteral("Click on the list to select a specimen"),
                                              PxRect(1740, 450, 3600, 2340));
    QPalette teal = Picture1->palette();
    teal.setColor(QPalette::Window, QColor(0, 96, 96));
    teal.setColor(QPalette::WindowText, Qt::white);
    Picture1->setPalette(teal);
    Picture1->lblHeading->setAlignment(Qt::AlignCenter);
    // Sets code and description together, because Ok tests both.
    Picture1->onPick = [this](const QString &code, const QString &description) {
        core::AssessmentSpecimenID = code;
        lblSpecimen[1]->setText(description);
    };

    // The remarks keep their apostrophes; no key leaves the dialog.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
}

// The load runs before the dialog is shown, so an error in it reaches the caller and no dialog
// appears. ExamID must already be set for a laboratory exam.
int frmClinicalAssessmentRemarks::exec()
{
    Form_Load();
    return QDialog::exec();
}

void frmClinicalAssessmentRemarks::Form_Load()
{
    // Cleared ahead of the laboratory test, so that a line without specimen cannot pass on the
    // code of an earlier exam.
    m_specimenCode.clear();
    core::AssessmentRemarks.clear();
    core::AssessmentSpecimenID.clear();
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    Picture1->Reset();
    if (!IsLaboratory()) {
        fraSpecimen->setEnabled(false);
        fraSpecimen->hide();
        return;
    }
    fraSpecimen->setEnabled(true);
    fraSpecimen->show();
    // The call returns the description and fills m_specimenCode, so the code can be copied to the
    // shared value only after it.
    lblSpecimen[1]->setText(modGlobals::GetLabExamSpecimen(core::TrimBlanks(ExamID), m_specimenCode));
    core::AssessmentSpecimenID = m_specimenCode;
    Picture1->Fill(ExamID);
}

void frmClinicalAssessmentRemarks::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Centring and the automatic opening of the list happen at the first showing of this object,
    // not at later ones.
    m_activated = true;
    if (const QScreen *screen = this->screen()) {
        // Uses the outer frame with its title bar, centred in the part of the screen left free by
        // task bars.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    if (IsLaboratory())
        ShowPickList();
}

// A press on the dialog's bare surface puts the pick list away; the specimen chosen so far stays.
void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent *event)
{
    if (Picture1->isVisible())
        Picture1->hide();
    QDialog::mousePressEvent(event);
}

void frmClinicalAssessmentRemarks::ShowPickList()
{
    // Reached from a button's signal and from showEvent, neither of which may let an exception
    // pass into Qt.
    try {
        Picture1->Fill(ExamID);
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmClinicalAssessmentRemarks_PickList" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmClinicalAssessmentRemarks::cmdOption_Click()
{
    // The description is tested as well as the code, so a code without a text to show is refused
    // too. The list opens again and the typed remarks stay.
    if (IsLaboratory() && (core::AssessmentSpecimenID.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        core::MsgBox(QStringLiteral("Please select specimen."), core::vbExclamation, QStringLiteral("Notification"));
        ShowPickList();
        return;
    }
    const QString typed = txtRemarks->toPlainText();
    // Remarks of blanks alone are not stored; the shared value stays empty as Form_Load left it.
    if (!core::TrimBlanks(typed).isEmpty())
        core::AssessmentRemarks = CleanRemarks(typed);
    // Cleared only after the laboratory test above, so the caller has to set both again for the
    // next line.
    ExamID.clear();
    DeptID.clear();
    accept();
}
