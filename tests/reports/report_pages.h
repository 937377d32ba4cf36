#pragma once
// Reading prepared reports back: the recording canvas and the PDF as text.
#include "reports/render.h"
#include "reports/report.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace reporttest {

inline reports::RecordingCanvas record(const reports::Document& d)
{
    reports::RecordingCanvas c;
    reports::replay(d, c);
    return c;
}

// The pages of a PDF file as pdftotext reads them, each a list of lines with
// the blanks between columns squeezed to one.
inline QList<QStringList> pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString all = QString::fromUtf8(p.readAllStandardOutput());
    QList<QStringList> pages;
    for (const QString& page : all.split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& l : page.split(QLatin1Char('\n'))) {
            const QString s = l.simplified();
            if (!s.isEmpty())
                lines << s;
        }
        pages << lines;
    }
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// Writes the document to a PDF in dir and reads it back.
inline QList<QStringList> throughPdf(const reports::Document& d, const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    if (!reports::writePdf(d, path))
        return {};
    return pdfPages(path);
}

} // namespace reporttest
