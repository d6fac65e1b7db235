#pragma once
// A document's run printed into a PDF file on a number of card threads, as
// the tests of merged and numbered runs compare them.

#include "document/clsDocument.h"
#include "printing/pdfprint.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace sheettest {

// The bytes of the PDF file of the run (copies as the options give them)
// printed on that many threads at the path, checked to print that many
// cards and pages on those threads; empty when it could not be read.
inline QByteArray pdfOnThreads(clsDocument &document, const QString &pdf, vlm::PdfPrintOptions options,
                               int threads, int64_t cards, int64_t pages)
{
    options.cardThreads = threads;
    const vlm::PdfPrintResult result = vlm::printDocumentToPdf(document, pdf, options);
    EXPECT_TRUE(result.printed) << threads;
    EXPECT_EQ(result.cards, cards) << threads;
    EXPECT_EQ(result.pages, pages) << threads;
    EXPECT_EQ(result.cardThreads, threads);
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace sheettest
