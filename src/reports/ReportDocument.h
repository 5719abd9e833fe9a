#pragma once
// A report laid out into pages: for each page the texts and lines to draw, in
// decipoints (1/720 inch) from the paper's top left corner, plus the group tree
// and the detail table that the spreadsheet export writes.

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace reports {

struct DrawOp {
    QRectF rect;
    QString text;     // may hold the page tokens below
    int font = 0;
    int flags = 0;    // Qt alignment and wrap flags
    bool line = false;  // a line from the rect's top left to its bottom right (a rule: height 0)
    bool pageTokens = false;
};

// Stand-ins in a text for the page number and the page count, filled in when drawn.
inline constexpr QChar PageNumberMark = QChar(0xE000);
inline constexpr QChar TotalPagesMark = QChar(0xE001);

struct ReportPage {
    std::vector<DrawOp> ops;
};

struct GroupNode {
    QString label;
    int page = 0;  // 0-based
    QList<GroupNode> children;
};

// One cell of the detail table: numbers keep their value for the spreadsheet.
struct TableCell {
    QString text;
    bool isNumber = false;
    double number = 0;
    QString numberFormat;
};

struct ReportDocument {
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paper;  // decipoints, oriented
    QList<QFont> fonts;
    std::vector<ReportPage> pages;
    QList<GroupNode> groups;
    QStringList headings;
    std::vector<std::vector<TableCell>> table;

    int pageCount() const { return int(pages.size()); }
    // The text of a page as drawn, page tokens filled in (for searching and tests).
    QString pageText(int page) const;
};

// Draws one page with the painter's current transformation mapping one unit
// to one decipoint.
void PaintPage(QPainter &painter, const ReportDocument &doc, int page);

// Draws pages as PaintPage does, for a writer that makes one text object of
// every text drawn (PDF): the texts of one line that fit it go out together as
// one run of glyphs at the places PaintPage gives them, from glyph tables made
// once for all pages. Texts it cannot place that way are drawn as PaintPage does.
class GlyphRunPainter {
public:
    GlyphRunPainter(QPainter &painter, const ReportDocument &doc);
    ~GlyphRunPainter();
    void paint(int page);

private:
    struct Tables;
    QPainter &m_painter;
    const ReportDocument &m_doc;
    std::vector<std::unique_ptr<Tables>> m_tables;  // by font, made when first drawn
};

} // namespace reports
