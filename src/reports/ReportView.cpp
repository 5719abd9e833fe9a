/*
 * Shows one page of a report at a time as a bitmap, with the toolbar, the keyboard and the group
 * tree all steering the same 0-based page index. ViewReport has the report lay itself out, after
 * which the page count, the tree and the drawing read the resulting document. Page requests meet
 * in showPage, which limits the index, draws and then brings the page box into line; a zoom change
 * only redraws the current page. Printing works from the document, not from the bitmap, and so
 * needs no earlier ViewReport.
 */
#include "reports/ReportView.h"
#include "ui/StandardIcon.h"

#include "core/modGlobals.h"

#include "reports/ReportOutput.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

namespace {
QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &tip, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(ui::StandardIcon(icon));
    bar->addWidget(b);
    return b;
}

void addNodes(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<GroupNode> &nodes)
{
    for (const GroupNode &n : nodes) {
        // A null parent marks the top level, whose items hang on the tree itself; deeper calls
        // pass the item just made. The page kept under UserRole goes unchanged to showPage on a
        // click, so it must be a 0-based index.
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.label);
        item->setData(0, Qt::UserRole, n.page);
        addNodes(item, tree, n.children);
    }
}
} // namespace

ReportView::ReportView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ViewerToolBar"));
    m_bar->setMinimumHeight(48);
    m_bar->setIconSize(QSize(20, 20));
    layout->addWidget(m_bar);

    m_print = toolButton(m_bar, QStringLiteral("PrintButton"), tr("Print"), QStyle::SP_DialogSaveButton);
    m_treeToggle = toolButton(m_bar, QStringLiteral("GroupTreeButton"), tr("Group tree"), QStyle::SP_FileDialogListView);
    m_treeToggle->setCheckable(true);
    m_bar->addSeparator();
    QToolButton *first = toolButton(m_bar, QStringLiteral("FirstPageButton"), tr("First page"), QStyle::SP_MediaSkipBackward);
    QToolButton *prev = toolButton(m_bar, QStringLiteral("PreviousPageButton"), tr("Previous page"), QStyle::SP_MediaSeekBackward);
    m_pageBox = new QSpinBox(m_bar);
    m_pageBox->setObjectName(QStringLiteral("PageBox"));
    m_pageBox->setMinimum(1);
    m_bar->addWidget(m_pageBox);
    m_pageOf = new QLabel(m_bar);
    m_pageOf->setObjectName(QStringLiteral("PageCountLabel"));
    m_bar->addWidget(m_pageOf);
    QToolButton *next = toolButton(m_bar, QStringLiteral("NextPageButton"), tr("Next page"), QStyle::SP_MediaSeekForward);
    QToolButton *last = toolButton(m_bar, QStringLiteral("LastPageButton"), tr("Last page"), QStyle::SP_MediaSkipForward);
    m_bar->addSeparator();
    m_zoomBox = new QComboBox(m_bar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
    m_bar->addWidget(m_zoomBox);

    m_split = new QSplitter(this);
    m_tree = new QTreeWidget(m_split);
    m_tree->setObjectName(QStringLiteral("GroupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->hide();
    m_scroll = new QScrollArea(m_split);
    m_scroll->setObjectName(QStringLiteral("PageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget hands the label to the scroll area, which then owns
    // it.
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("PageImage"));
    m_scroll->setWidget(m_image);
    m_split->setStretchFactor(1, 1);
    layout->addWidget(m_split, 1);

    // A printer fault ends only this print, reported to the nurse.
    connect(m_print, &QToolButton::clicked, this, [this] {
        try {
            // Only a print started here sets the flag. A window that calls PrintReport itself
            // leaves it alone, and a later cancelled dialog does not take it back.
            if (PrintReport())
                m_printed = true;
        } catch (...) {
            modGlobals::ShowErrorMessage();
        }
    });
    connect(m_treeToggle, &QToolButton::toggled, m_tree, &QWidget::setVisible);
    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prev, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // The box counts from 1 and m_page from 0, so box value 3 means index 2. A value that already
    // matches the page shown causes no second drawing.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != m_page)
            showPage(v - 1);
    });
    // activated is emitted for a choice by the user only, so setZoom can set the box's index
    // without being called again.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toInt()); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        showPage(item->data(0, Qt::UserRole).toInt());
    });
    setFocusPolicy(Qt::StrongFocus);
    updateNavigation();
}

// Only exchanges the shared report; the picture, tree and page count on screen stay as they were
// until ViewReport. Passing null gives up this view's share.
void ReportView::setReportSource(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
    m_page = 0;
}

void ReportView::setDisplayGroupTree(bool on)
{
    m_treeToggle->setChecked(on);
    m_tree->setVisible(on);
}

bool ReportView::displayGroupTree() const
{
    // isVisible() would be false for as long as the window itself is not shown; isHidden() tells
    // what was asked of the tree, whatever the state of the window.
    return !m_tree->isHidden();
}

void ReportView::setEnableGroupTree(bool on)
{
    m_treeToggle->setVisible(on);
}

void ReportView::setEnablePrintButton(bool on)
{
    m_print->setEnabled(on);
}

bool ReportView::printButtonEnabled() const
{
    return m_print->isEnabled();
}

int ReportView::pageCount() const
{
    // Asking isGenerated() first keeps a mere count from starting the layout; a report not yet
    // laid out counts as 0 pages.
    return m_report && m_report->isGenerated() ? m_report->document().pageCount() : 0;
}

void ReportView::ViewReport()
{
    if (!m_report)
        return;
    // Called for its effect, the layout. If it throws, the tree and page index are still untouched
    // and reportGenerated is not emitted.
    m_report->document();
    fillTree();
    m_page = 0;
    render();
    updateNavigation();
    Q_EMIT reportGenerated();
}

bool ReportView::PrintReport()
{
    if (!m_report)
        return false;
    // Fetched before the dialog opens, so layout errors come first and the dialog can offer the
    // real page range.
    const ReportDocument &doc = m_report->document();
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterSetup(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, qMax(1, doc.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // One second of slack, since a file time may be coarser than the clock: with a start at
    // 10:00:05.7 and a file stamped 10:00:05.0, the limit of 10:00:04.7 still accepts it.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    PrintDocument(doc, printer);
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    // A PDF counts as printed once its file is there, written by this print.
    const QFileInfo file(printer.outputFileName());
    // The time test keeps a file of the same name left by an earlier print from counting as this
    // one.
    return file.exists() && file.size() > 0 && file.lastModified() >= started;
}

void ReportView::setZoom(int percent)
{
    // Ctrl with minus steps from 50 to 25 and then asks for 0, which becomes 10. A value not in
    // the box, such as 325 after 300, is appended as a new entry so that the box can show it.
    m_zoom = qBound(10, percent, 400);
    const int i = m_zoomBox->findData(m_zoom);
    if (i >= 0)
        m_zoomBox->setCurrentIndex(i);
    else {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(m_zoom), m_zoom);
        m_zoomBox->setCurrentIndex(m_zoomBox->count() - 1);
    }
    render();
}

void ReportView::showPage(int page)
{
    const int n = pageCount();
    // With no pages the upper bound below would be -1, under the lower one. Otherwise requests
    // past either end stay on the end page: -1 gives 0.
    if (n == 0)
        return;
    m_page = qBound(0, page, n - 1);
    render();
    updateNavigation();
}

void ReportView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); break;
    case Qt::Key_PageUp: showPage(m_page - 1); break;
    case Qt::Key_Home:
        // Without Ctrl the key goes to the base class, which ignores it so that the parent widget
        // may handle it.
        if (event->modifiers() & Qt::ControlModifier) showPage(0); else QWidget::keyPressEvent(event);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) showPage(pageCount() - 1); else QWidget::keyPressEvent(event);
        break;
    case Qt::Key_Plus:
        if (event->modifiers() & Qt::ControlModifier) setZoom(m_zoom + 25); else QWidget::keyPressEvent(event);
        break;
    case Qt::Key_Minus:
        if (event->modifiers() & Qt::ControlModifier) setZoom(m_zoom - 25); else QWidget::keyPressEvent(event);
        break;
    default: QWidget::keyPressEvent(event);
    }
}

void ReportView::fillTree()
{
    m_tree->clear();
    addNodes(nullptr, m_tree, m_report->document().groups);
}

void ReportView::updateNavigation()
{
    const int n = pageCount();
    // Setting the maximum can change the value. Going from page 5 to a new report of 2 pages would
    // force the box to 2, and its signal would move the view from the first page to the second.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(qMax(1, n));
    m_pageBox->setValue(m_page + 1);
    m_pageOf->setText(tr(" of %1 ").arg(n));
}

void ReportView::render()
{
    if (!m_report || !m_report->isGenerated())
        return;
    const ReportDocument &doc = m_report->document();
    if (doc.pageCount() == 0) {
        m_image->clear();
        return;
    }
    // The document measures in decipoints, 720 to the inch. Letter paper is 6120 wide, so at 96
    // dpi and 125 % the scale is 1/6 and the picture 1020 pixels wide.
    const double scale = logicalDpiX() / 720.0 * m_zoom / 100.0;
    QImage img(qMax(1, qRound(doc.paper.width() * scale)), qMax(1, qRound(doc.paper.height() * scale)),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read for the pixmap.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        PaintPage(p, doc, m_page);
    }
    m_image->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by default, so the label must take the new size
    // itself for the scroll bars to fit.
    m_image->resize(img.size());
}

} // namespace reports
