#pragma once
// Output of a laid-out report: printers, PDF files and .xlsx workbooks.

#include "reports/ReportDocument.h"

#include <QString>

#include <functional>

class QPrinter;

namespace reports {

// Called on every printer the reports print on before printing, so a test
// (or a site) can send the output elsewhere, for example to a PDF file.
using PrinterSetup = std::function<void(QPrinter &)>;
void SetPrinterSetup(PrinterSetup setup);
void ApplyPrinterSetup(QPrinter &printer);

// Prints the pages of the printer's page range (all when none is set).
// Throws ReportError when the printer cannot be opened.
void PrintDocument(const ReportDocument &doc, QPrinter &printer);

// Prints on the default printer without any dialog.
void PrintOnDefaultPrinter(const ReportDocument &doc);

// Writes the pages as a PDF file. Throws ReportError saying why it failed.
void ExportPdf(const ReportDocument &doc, const QString &path);

// Writes the detail rows as rows and the columns as columns of one sheet,
// headings in the first row, numbers as numbers. Throws ReportError saying why it failed.
void ExportXlsx(const ReportDocument &doc, const QString &path, const QString &sheetTitle = QString());

} // namespace reports
