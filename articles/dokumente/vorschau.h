#pragma once
// The preview of a drawing or document file: pictures (the formats Qt
// reads), the first page of a PDF (rendered by poppler's pdftoppm when it
// is installed) and DXF drawings (through the program's drawing viewer,
// fitted into the view). Other formats show "Die Anzeige
// wird auf diesem System nicht unterstützt!". A file that is missing or
// cannot be read shows its notice instead.
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace vorschau {

inline const QString Nicht_Unterstuetzt = QStringLiteral("Die Anzeige wird auf diesem System nicht unterstützt!");

// the first page of a PDF as a picture (null when no renderer is installed
// or the file cannot be rendered)
QImage pdfBild(const QString& pfad, int dpi = 72);
// the preview picture of a file by its extension; `art` tells what was
// shown: "Bild", "PDF", "DXF" or empty (not supported, or unreadable: then
// `hinweis` holds the notice)
QImage bildFuer(const QString& pfad, QString& art, QString& hinweis);

} // namespace vorschau

// the preview area: the picture fitted into it, or a notice
class TDokumentVorschau : public QWidget {
    Q_OBJECT
public:
    explicit TDokumentVorschau(QWidget* eltern = nullptr);
    // shows the file (empty: nothing)
    void Zeigen(const QString& pfad);
    void Leeren();
    // what is shown: "Bild", "PDF", "DXF", or empty with the notice
    QString Art() const { return m_art; }
    QString Hinweis() const { return m_hinweis; }
    QImage Bild() const { return m_bild; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_art;
    QString m_hinweis;
    QImage m_bild;
};
