#pragma once
// What a viewer was handed, read back as a nurse would see it: the
// report's values as texts and the text of its pages written to PDF.

#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace reporttest {

inline QStringList valueTexts(const reports::Report &report)
{
    QStringList out;
    const auto &pv = report.parameterValues();
    for (size_t i = 0; i < pv.values.size(); ++i)
        out << (pv.hasValue(int(i)) ? pv.values[i]->toString() : QString());
    return out;
}

// The pages' text; the PDF is kept at `keepAs` when one is named, for a look at the page.
inline QString pageText(reports::Report &report, const QString &keepAs = QString())
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    reports::ExportPdf(report.document(), pdf);
    if (!keepAs.isEmpty()) {
        QFile::remove(keepAs);
        QFile::copy(pdf, keepAs);
    }
    return pdfText(pdf);
}

} // namespace reporttest
