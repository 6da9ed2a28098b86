// The PDF tools module: pages read with Poppler, files combined with qpdf.
#include <QFile>
#include <QRectF>

#include <list>
#include <memory>
#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "documents/pdf/werkzeuge/schnittstelle.h"

namespace {

// qpdf takes file names as bytes, so the name is put into the encoding Qt uses for local files.
std::string lokal(const QString& pfad)
{
    return QFile::encodeName(pfad).toStdString();
}

// A document that still needs a password counts as unreadable, so callers have to test for null
// only.
std::unique_ptr<Poppler::Document> oeffnen(const QString& datei)
{
    std::unique_ptr<Poppler::Document> d = Poppler::Document::load(datei);
    if (d && d->isLocked())
        d.reset();
    return d;
}

int seitenzahl(const QString& datei)
{
    const std::unique_ptr<Poppler::Document> d = oeffnen(datei);
    return d ? d->numPages() : 0;
}

QString seitentext(const QString& datei, int seite)
{
    const std::unique_ptr<Poppler::Document> d = oeffnen(datei);
    if (!d || seite < 0 || seite >= d->numPages())
        return QString();
    const std::unique_ptr<Poppler::Page> p = d->page(seite);
    return p ? p->text(QRectF()) : QString();
}

// A page that cannot be loaded adds an empty text, so an index in texte stays the 0-based page
// number.
bool seitentexte(const QString& datei, QStringList& texte)
{
    texte.clear();
    const std::unique_ptr<Poppler::Document> d = oeffnen(datei);
    if (!d)
        return false;
    for (int i = 0; i < d->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> p = d->page(i);
        texte << (p ? p->text(QRectF()) : QString());
    }
    return true;
}

bool zusammenfuegen(const QStringList& quellen, const QString& ausgabe)
{
    try {
        // the sources stay open until the merged file is written
        std::list<QPDF> offen;
        QPDF aus;
        aus.emptyPDF();
        QPDFPageDocumentHelper ausSeiten(aus);
        int seiten = 0;
        for (const QString& datei : quellen) {
            // A list does not move its elements when it grows, so q and the documents opened
            // before it stay valid.
            offen.emplace_back();
            QPDF& q = offen.back();
            q.processFile(lokal(datei).c_str());
            for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(q).getAllPages()) {
                ausSeiten.addPage(p, false);
                ++seiten;
            }
        }
        // Leaves before the writer opens the output, so an existing target keeps its content when
        // there is nothing to write.
        if (seiten == 0)
            return false;
        QPDFWriter w(aus, lokal(ausgabe).c_str());
        w.write();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void aufteilen(const QString& quelle, const QStringList& ziele, const QList<QSet<int>>& seiten,
               QStringList& geschrieben)
{
    QPDF q;
    q.processFile(lokal(quelle).c_str());
    const std::vector<QPDFPageObjectHelper> alle = QPDFPageDocumentHelper(q).getAllPages();
    const int n = int(alle.size());
    for (qsizetype i = 0; i < ziele.size(); ++i) {
        QPDF aus;
        aus.emptyPDF();
        QPDFPageDocumentHelper ausSeiten(aus);
        // Walks the source's pages and not the set, which has no order: {3, 1} adds alle[0], then
        // alle[2]. Numbers above n are ignored, and a target without a set gets no pages.
        for (int s = 1; s <= n; ++s)
            if (i < seiten.size() && seiten[i].contains(s))
                ausSeiten.addPage(alle[s - 1], false);
        // Noted before the write, so a target whose write throws is already in the list.
        if (i < geschrieben.size())
            geschrieben[i] = ziele[i];
        QFile::remove(ziele[i]);
        QPDFWriter w(aus, lokal(ziele[i]).c_str());
        w.write();
    }
}

// Filled by position: the order must follow the fields of MvPdfWerkzeuge.
const MvPdfWerkzeuge kWerkzeuge = {kMvPdfWerkzeugeVersion, seitenzahl, seitentext, seitentexte, zusammenfuegen,
                                   aufteilen};

} // namespace

// C linkage keeps the name unmangled, so the lookup by MV_PDF_WERKZEUGE_EINSTIEG finds it.
extern "C" __attribute__((visibility("default"))) const MvPdfWerkzeuge* mv_pdf_werkzeuge()
{
    return &kWerkzeuge;
}
