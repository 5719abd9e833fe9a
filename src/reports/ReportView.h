#pragma once
// The viewer control of both report viewers (CRViewer1): a toolbar with
// print, group-tree toggle, page navigation and zoom, the optional group tree
// and one page at a time. It shares the report it shows with its window.

#include "reports/Report.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget *parent = nullptr);

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }

    void setDisplayGroupTree(bool on);
    bool displayGroupTree() const;
    void setEnableGroupTree(bool on);  // the toolbar's toggle button
    void setEnablePrintButton(bool on);
    bool printButtonEnabled() const;

    // Lays the report out (errors reach the caller) and shows the first page.
    void ViewReport();
    // Prints through the print dialog. True when it was printed: on a printer
    // to its end, or as a PDF file that was written; false when the dialog
    // was cancelled. Errors reach the caller.
    bool PrintReport();
    // True once a print started from the toolbar's button was printed.
    bool Printed() const { return m_printed; }

    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    int currentPage() const { return m_page; }  // 0-based
    int pageCount() const;
    void showPage(int page);

    QTreeWidget *groupTree() const { return m_tree; }
    QToolBar *toolBar() const { return m_bar; }
    QLabel *pageImage() const { return m_image; }

Q_SIGNALS:
    void reportGenerated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();
    void fillTree();
    void updateNavigation();

    std::shared_ptr<Report> m_report;
    QToolBar *m_bar = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_treeToggle = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageOf = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QSplitter *m_split = nullptr;
    QTreeWidget *m_tree = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    int m_zoom = 100;
    int m_page = 0;
    bool m_printed = false;
};

} // namespace reports
