/*
 * Builds a request window's controls from a frame of sizes and texts, then handles its first
 * showing and its end. The constructor leaves the editor out, so attachEditor has to follow before
 * anything uses m_editor or txtEntry, which are null until then. The first show event runs the
 * derived class's Form_Load, and startGrid gives such a load its empty grid. Closing passes
 * through done, which acts on the bypass state noted at construction.
 */
#include "medication/RequestEntryWindow.h"
#include "ui/KeyPreview.h"
#include "ui/StandardIcon.h"

#include "core/ChartOrders.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using core::PxRect;

// The bypass flag is read once here and kept const, so a change to the global while the window is
// open does not alter what done clears.
RequestEntryWindow::RequestEntryWindow(const RequestEntryFrame &frame, QWidget *parent)
    : QDialog(parent, frame.flags), m_underBypass(core::IsStatBypass)
{
    core::RegisterForm(this);
    // Escape never drops the typed lines: Close, with its question, is the
    // way out. Apostrophes are the editor policy's business.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
    setObjectName(frame.objectName);
    setWindowTitle(frame.caption);
    setModal(true);
    if (frame.fixedSize)
        setFixedSize(core::PxSize(frame.width, frame.height));
    else
        resize(core::PxSize(frame.width, frame.height));
    setFont(QFont(QStringLiteral("Arial"), 9));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(PxRect(120, 120, frame.gridWidth, 735));
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, modGlobals::ColorFromVb(0x00E0E0E0));
    Shape1->setPalette(band);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PxRect(240, 210, 480, 480));
    Image1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxInformation).pixmap(core::PxSize(480, 480)));
    Label1 = new QLabel(frame.banner, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The text starts at 840 and ends at gridWidth, 120 twips inside the band's right edge: for a
    // grid of 11505 it ends at 11505 and the band at 11625.
    Label1->setGeometry(PxRect(840, 180, frame.gridWidth - 840, 615));
    Label1->setWordWrap(true);

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(120, 960, frame.gridWidth, frame.gridHeight));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(PxRect(120, frame.promptTop, 6300, 850));
    lblMessage->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Save, Delete and Close from left to right at the bottom right.
    const struct {
        // The index is the number cmdMedOption_Click receives, not the place on screen. With
        // saveLeft 6000, Save (0) stands at 6000, Delete (2) at 7680 and Close (1) at 9360.
        int index;
        const char *caption;
    } buttons[] = {{0, "&Save"}, {2, "&Delete"}, {1, "&Close"}};
    int left = frame.saveLeft;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("cmdMedOption(%1)").arg(b.index));
        button->setGeometry(PxRect(left, frame.buttonTop, 1600, 850));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter, the key
        // that drives the grid entry, could then press one.
        button->setAutoDefault(false);
        cmdMedOption[b.index] = button;
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { cmdMedOption_Click(i); });
        left += 1680;
    }
    QFont bold = cmdMedOption[0]->font();
    bold.setBold(true);
    cmdMedOption[0]->setFont(bold);
}

void RequestEntryWindow::attachEditor(ui::EntryPolicy policy)
{
    // The window is the editor's parent and destroys it.
    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, std::move(policy), this);
    txtEntry = m_editor->txtEntry;
}

void RequestEntryWindow::startGrid(const QString &format, const QVector<int> &widths, int amountColumn,
                                   int statColumn)
{
    cmdMedOption[0]->setText(modSettings::PrintPHCSRequest ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
    ui::FlexGrid *g = mshflexEntry;
    g->setUpdatesEnabled(false);
    g->setRows(2);
    g->Clear();
    g->setFormatString(format);
    // The widths decide the column count, not the format string: PlainLayout's format has eight
    // sections but ten widths, which is why the STAT heading in column 9 is written separately
    // below.
    g->setCols(int(widths.size()));
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    modSettings::LoadSettings();
    for (int c = 0; c < widths.size(); ++c)
        g->setColWidth(c, widths.at(c));
    // Either setting hides the amount. This has to come after the width loop, which would
    // otherwise show the column again, and after LoadSettings, which refreshes the setting tested.
    if (!modSettings::IsShowAmount || core::Parameters().HideCSPHRequestAmt())
        g->setColWidth(amountColumn, 0);
    g->setTextMatrix(0, statColumn, QStringLiteral("STAT"));
    g->setUpdatesEnabled(true);
}

// QDialog's accept and reject both end in done, so one override covers saving and closing.
void RequestEntryWindow::done(int result)
{
    // A supervisor's approval serves the entry opened under it alone, saved
    // or not: nothing requested later files a bypass nobody approved for it.
    if (m_underBypass) {
        core::SupervisorUserID.clear();
        core::ValidationRemark.clear();
    }
    QDialog::done(result);
}

void RequestEntryWindow::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        // Set before the load runs, so another show event during or after it cannot load twice and
        // wipe typed rows.
        m_loaded = true;
        ui::CentreAndLoad(this, objectName() + QStringLiteral("_FormLoad"), [this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}
