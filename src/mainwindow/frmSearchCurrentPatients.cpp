/*
 * Builds the fixed-size mother picker and hands a picked row to the opener's boxes. The opener
 * sets the search key and the boxes first; prepare then takes the key over and runs the first
 * search. After that a text change, Enter or the Search button each leads to LoadCurrentPatients,
 * which empties the current-patient globals and refills the grid. Pick reads cells by column
 * number, so the order of the result's columns must stay in step with it.
 */
#include "mainwindow/frmSearchCurrentPatients.h"
#include "ui/StandardIcon.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "mainwindow/frmSearchData.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <iterator>

using core::PxRect;

namespace {
// The size in twips. Controls spanning the dialog use the width less 240, which leaves 120 on
// either side.
constexpr int kWidth = 7770;
constexpr int kHeight = 7290;
const QString kFormat = QStringLiteral(
    "  |<Hospital #|<Admission #|< Patient Name                    |<Admission Date     |<Discharged Date    "
    "|<Billing Date       ");
// Columns 5 and 6 hold the name parts a pick takes; they stay hidden.
constexpr int kWidths[] = {1, 960, 960, 3840, 2160, 0, 0};

// Bounded by the table and by the grid: of the nine columns prepareList makes, the first seven get
// a width, and a result with fewer columns is not overrun.
void setWidths(ui::FlexGrid *grid)
{
    for (int c = 0; c < int(std::size(kWidths)) && c < grid->Cols(); ++c)
        grid->setColWidth(c, kWidths[c]);
}
} // namespace

frmSearchCurrentPatients::frmSearchCurrentPatients(QWidget *parent) : Picker(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmSearchCurrentPatients"));
    setWindowTitle(QString());
    setFixedSize(core::PxSize(kWidth, kHeight));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(PxRect(0, 0, kWidth, kHeight));

    auto *icon = new QLabel(Picture1);
    icon->setPixmap(ui::StandardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    icon->setGeometry(PxRect(120, 120, 480, 480));
    Label6_0 = new QLabel(QStringLiteral("Search Mother"), Picture1);
    Label6_0->setObjectName(QStringLiteral("Label6(0)"));
    QFont tf = Label6_0->font();
    tf.setBold(true);
    tf.setPointSize(12);
    Label6_0->setFont(tf);
    Label6_0->setGeometry(PxRect(720, 180, 4000, 360));
    auto *line = new QFrame(Picture1);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #808080;"));
    line->setGeometry(PxRect(120, 660, kWidth - 240, 30));

    Label3 = new QLabel(QStringLiteral("Enter Lastname :"), Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(PxRect(120, 840, 1500, 300));
    txtSearch_0 = new QLineEdit(Picture1);
    txtSearch_0->setObjectName(QStringLiteral("txtSearch(0)"));
    txtSearch_0->setGeometry(PxRect(1680, 800, 4200, 360));
    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(PxRect(6000, 780, 1560, 400));

    MSHFlexList = new ui::FlexGrid(Picture1);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setGeometry(PxRect(120, 1320, kWidth - 240, 5400));
    // Makes this grid known to the base class, whose FillList is later called without naming one.
    setPickList(MSHFlexList);

    lblRecNum = new QLabel(Picture1);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    lblRecNum->setGeometry(PxRect(120, 6800, 3000, 300));
    lblLegend_1 = new QLabel(Picture1);
    lblLegend_1->setObjectName(QStringLiteral("lblLegend(1)"));
    lblLegend_1->setGeometry(PxRect(3240, 6800, 4400, 300));

    // Typing searches anew with each change of the text, except while prepare is putting the key
    // in.
    connect(txtSearch_0, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            LoadCurrentPatients();
    });
    connect(txtSearch_0, &QLineEdit::returnPressed, this, &frmSearchCurrentPatients::LoadCurrentPatients);
    connect(Command1, &QPushButton::clicked, this, [this] {
        core::CurrentHospitalNumber.clear();
        core::CurrentIDNum.clear();
        LoadCurrentPatients();
    });
    // Gives the grid its headings only; the first search waits for prepare, when the key is known.
    prepareList();
}

void frmSearchCurrentPatients::prepare()
{
    core::PatientListRow = 0;
    // One search for the handed-in text, not one for the change and another.
    m_loading = true;
    txtSearch_0->setText(m_searchKey);
    m_loading = false;
    // Called directly because setText signals nothing when the text stays the same, for instance
    // with an empty key in an empty box.
    LoadCurrentPatients();
}

// Leaves the headings and one empty row, both before a fill and after a failed one.
void frmSearchCurrentPatients::prepareList()
{
    MSHFlexList->Clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setFormatString(kFormat);
    MSHFlexList->setCols(9);
    setWidths(MSHFlexList);
}

void frmSearchCurrentPatients::LoadCurrentPatients()
{
    core::CurrentHospitalNumber.clear();
    core::CurrentIDNum.clear();
    // A name picked earlier must not outlive a new search, since an empty strName means that
    // nothing was picked.
    strName.clear();
    MSHFlexList->setEnabled(true);
    prepareList();
    try {
        FillList(mainwindow::data::CurrentMothers(txtSearch_0->text()), ui::FlexGrid::Headings::Keep);
        // Set again after the fill, which can change the columns, so that the name parts stay
        // hidden.
        setWidths(MSHFlexList);
    } catch (const std::exception &e) {
        // Throws away a partly filled list before the message, so no row of a failed search is
        // left to pick.
        prepareList();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmSearchCurrentPatients::Pick(int row)
{
    strName = MSHFlexList->TextMatrix(row, 3);
    mainwindow::WriteBox(m_boxes.txtMother, strName);
    mainwindow::WriteBox(m_boxes.txtMotherIDnum, MSHFlexList->TextMatrix(row, 2));
    // The parameter decides which name part counts as the last name. With "REYES" in column 5 and
    // "CRUZ" in column 6, on gives last name CRUZ and middle box REYES; off gives last name REYES
    // and leaves the middle box as it was.
    if (core::Parameters().GetMotherName()) {
        mainwindow::WriteBox(m_boxes.txtLName, MSHFlexList->TextMatrix(row, 6));
        mainwindow::WriteBox(m_boxes.txtMName, MSHFlexList->TextMatrix(row, 5));
    } else {
        mainwindow::WriteBox(m_boxes.txtLName, MSHFlexList->TextMatrix(row, 5));
    }
}
