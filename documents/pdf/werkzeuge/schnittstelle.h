#pragma once
// The entry table of the PDF tools module (libmv_pdfwerkzeuge.so, built
// beside the programs): the work that needs Poppler or qpdf. The program
// loads the module on the first call that needs it, so neither library nor
// what they pull in is loaded at program start. Both sides share the
// program's Qt; the table's version changes with every change to it.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct MvPdfWerkzeuge {
    int version;
    // the number of pages (0 when the file cannot be read)
    int (*seitenzahl)(const QString& datei);
    // the text of one page (0-based; empty when missing)
    QString (*seitentext)(const QString& datei, int seite);
    // the texts of all pages in order; false when the file cannot be read
    bool (*seitentexte)(const QString& datei, QStringList& texte);
    // the pages of the sources in order written into one new file Ausgabe;
    // false when a source cannot be read, none has a page or Ausgabe cannot
    // be written
    bool (*zusammenfuegen)(const QStringList& quellen, const QString& ausgabe);
    // per target file the pages (1-based) of the source it gets, in the
    // source's order; each target's name goes into geschrieben (at its
    // index) as its file is written; a source or target that cannot be read
    // or written throws std::exception
    void (*aufteilen)(const QString& quelle, const QStringList& ziele, const QList<QSet<int>>& seiten,
                      QStringList& geschrieben);
};

inline constexpr int kMvPdfWerkzeugeVersion = 1;

// the module's one export, bound by name
#define MV_PDF_WERKZEUGE_EINSTIEG "mv_pdf_werkzeuge"
using MvPdfWerkzeugeEinstieg = const MvPdfWerkzeuge* (*)();
