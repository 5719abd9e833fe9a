/*
 * Sends a laid-out ReportDocument to a printer, a PDF file or an .xlsx workbook. Printing and PDF
 * export share one path: layoutOf sets the paper, then paintPages draws the pages scaled from
 * decipoints to the device's dots, through GlyphRunPainter for PDF and PaintPage for printers. The
 * workbook export ignores the pages and writes the document's headings and detail table instead. A
 * process-wide setup function can adjust a printer first, but PrintDocument does not run it: a
 * caller with its own QPrinter calls ApplyPrinterSetup beforehand.
 */
#include "reports/ReportOutput.h"

#include "reports/ReportTemplate.h"

#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <xlsxwriter.h>

namespace reports {

namespace {
PrinterSetup &printerSetup()
{
    static PrinterSetup setup;
    return setup;
}

QPageLayout layoutOf(const ReportDocument &doc)
{
    return QPageLayout(doc.pageSize, doc.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Draws the pages with one unit = one decipoint from the paper's corner; a
// PDF file gets its lines' texts as runs of glyphs.
bool paintPages(QPainter &painter, QPagedPaintDevice &device, const ReportDocument &doc, int first, int last,
                double dpi, bool glyphRuns = false)
{
    // At 1200 dpi the scale is 1200 / 720 = 1.667, so 720 units cover 1200 dots, one inch.
    const double scale = dpi / 720.0;
    GlyphRunPainter runs(painter, doc);
    for (int p = first; p <= last; ++p) {
        // The painter's begin has already opened the first page, so a new page is asked for only
        // between pages.
        if (p > first && !device.newPage())
            return false;
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        if (glyphRuns)
            runs.paint(p);
        else
            PaintPage(painter, doc, p);
        painter.restore();
    }
    return true;
}
} // namespace

// Replaces the earlier setup; an empty function turns it off.
void SetPrinterSetup(PrinterSetup setup)
{
    printerSetup() = std::move(setup);
}

void ApplyPrinterSetup(QPrinter &printer)
{
    if (printerSetup())
        printerSetup()(printer);
}

void PrintDocument(const ReportDocument &doc, QPrinter &printer)
{
    // Coordinates count from the paper's corner, not from the printable area, hence full page and
    // zero margins.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc));
    int first = 0;
    int last = doc.pageCount() - 1;
    // The printer counts pages from 1, the document from 0: pages 2 to 9 of a five-page report
    // give first = 1 and last = min(4, 8) = 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(0, printer.fromPage() - 1);
        last = qMin(last, printer.toPage() - 1);
    }
    // Also taken for a report without pages (last = -1), before begin starts a print job.
    if (last < first)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The report could not be printed: the printer %1 is not available.")
                              .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()));
    const bool ok = paintPages(painter, printer, doc, first, last, printer.resolution());
    painter.end();
    if (!ok)
        throw ReportError(QStringLiteral("The report could not be printed completely."));
}

void PrintOnDefaultPrinter(const ReportDocument &doc)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterSetup(printer);
    PrintDocument(doc, printer);
}

void ExportPdf(const ReportDocument &doc, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(layoutOf(doc));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(path));
    // A report without pages counts as success; nothing is drawn on the page that begin opened.
    const bool ok = doc.pageCount() == 0 || paintPages(painter, writer, doc, 0, doc.pageCount() - 1, writer.resolution(), true);
    painter.end();
    if (!ok || !QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(path));
}

void ExportXlsx(const ReportDocument &doc, const QString &path, const QString &sheetTitle)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb)
        throw ReportError(QStringLiteral("The file %1 could not be created.").arg(path));
    // Sheet names are at most 31 characters and may not hold []:*?/\.
    QString name = sheetTitle;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    // Trimming after the cut also removes a space left at the end by it. For an empty name the
    // library picks its own.
    name = name.left(31).trimmed();
    const QByteArray sheetName = name.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : sheetName.constData());
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    // Cells with the same number format share one format object. The workbook owns these objects,
    // and workbook_close frees them.
    QHash<QString, lxw_format *> numberFormats;
    for (int c = 0; c < doc.headings.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), doc.headings[c].toUtf8().constData(), bold);
    lxw_row_t row = doc.headings.isEmpty() ? 0 : 1;
    for (const auto &cells : doc.table) {
        // The cell's position is its column, so an empty text leaves a blank cell and later cells
        // keep their places.
        for (size_t c = 0; c < cells.size(); ++c) {
            const TableCell &cell = cells[c];
            if (cell.isNumber) {
                lxw_format *fmt = nullptr;
                if (!cell.numberFormat.isEmpty()) {
                    fmt = numberFormats.value(cell.numberFormat);
                    if (!fmt) {
                        fmt = workbook_add_format(wb);
                        format_set_num_format(fmt, cell.numberFormat.toUtf8().constData());
                        numberFormats.insert(cell.numberFormat, fmt);
                    }
                }
                worksheet_write_number(ws, row, lxw_col_t(c), cell.number, fmt);
            } else if (!cell.text.isEmpty()) {
                worksheet_write_string(ws, row, lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
            }
        }
        ++row;
    }
    // libxlsxwriter reports a bad path only here.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("The file %1 could not be written: %2").arg(path, QString::fromUtf8(lxw_strerror(err))));
}

} // namespace reports
