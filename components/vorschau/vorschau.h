#pragma once
// The preview of a drawing or document file: pictures (the formats Qt
// reads), the first page of a PDF (rendered by poppler's pdftoppm when it
// is installed), word-processor documents (.doc, .docx, .odt, .rtf: their
// first page stored as PDF by the headless office, then shown like a PDF)
// and DXF drawings (through the program's drawing viewer, fitted into the
// view). Other formats show "Die Anzeige
// wird auf diesem System nicht unterstützt!". A file that is missing or
// cannot be read shows its notice instead.
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QTemporaryDir;

namespace vorschau {

inline const QString Nicht_Unterstuetzt = QStringLiteral("Die Anzeige wird auf diesem System nicht unterstützt!");

// the first page of a PDF as a picture (null when no renderer is installed
// or the file cannot be rendered)
QImage pdfBild(const QString& pfad, int dpi = 72);

// upper-cased extensions with the dot: ".DOC", ".DOCX", ".ODT", ".RTF"
bool istWordEndung(const QString& endung);
// the extensions the preview shows as a picture or drawing (upper-cased, with the dot)
bool istBildEndung(const QString& endung);

// The first pages of word-processor documents as PDF files in a temporary
// folder of their own, each converted once per path and modification time
// while the object lives (a changed file is converted again).
class WordSeiten {
public:
    WordSeiten();
    ~WordSeiten();
    // the PDF of the document's first page; raises mv::office::OfficeError
    // when the office cannot convert it
    QString erstePdfSeite(const QString& pfad);
    // how many conversions the office ran
    int Umwandlungen() const { return m_umwandlungen; }

private:
    struct Eintrag {
        QDateTime geaendert;
        qint64 groesse = 0;
        QString pdf;
    };
    std::unique_ptr<QTemporaryDir> m_ordner;
    QHash<QString, Eintrag> m_pdf;
    int m_umwandlungen = 0;
};

// the preview picture of a file by its extension; `art` tells what was
// shown: "Bild", "PDF", "Word", "DXF" or empty (not supported, or
// unreadable: then `hinweis` holds the notice). Word documents are
// converted through `word` (a conversion of their own when none is given).
QImage bildFuer(const QString& pfad, QString& art, QString& hinweis, WordSeiten* word = nullptr);

} // namespace vorschau

// the preview area: the picture fitted into it, or a notice
class TDokumentVorschau : public QWidget {
    Q_OBJECT
public:
    explicit TDokumentVorschau(QWidget* eltern = nullptr);
    // shows the file (empty: nothing)
    void Zeigen(const QString& pfad);
    void Leeren();
    // what is shown: "Bild", "PDF", "Word", "DXF", or empty with the notice
    QString Art() const { return m_art; }
    QString Hinweis() const { return m_hinweis; }
    QImage Bild() const { return m_bild; }
    // the word-processor documents converted for this view
    const vorschau::WordSeiten& Word() const { return m_word; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_art;
    QString m_hinweis;
    QImage m_bild;
    vorschau::WordSeiten m_word;
};
