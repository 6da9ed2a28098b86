/*
 * Draws each text of a list onto its own page of a new PDF.
 */
#include "documents/pdf/tests/pdftestdateien.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pdftest {

void pdfSchreiben(const QString& Datei, const QStringList& Seitentexte)
{
    QPdfWriter w(Datei);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(72);
    QPainter p(&w);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (qsizetype i = 0; i < Seitentexte.size(); ++i) {
        // The painter already starts on a first page; a break before text 0 would leave it blank.
        if (i > 0)
            w.newPage();
        p.drawText(QPointF(40, 80), Seitentexte[i]);
    }
    p.end();
}

} // namespace pdftest
