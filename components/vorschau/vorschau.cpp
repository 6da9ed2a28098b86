/*
 * Turns a file into one preview picture or a German notice, chosen by the file's extension, and
 * paints it into a widget. Zeigen clears the old state and hands the path to bildFuer, which fills
 * picture, kind and notice together; paintEvent then draws the picture or, failing that, the
 * notice. Word-processor documents take one step more: WordSeiten has the office write a PDF,
 * which pdfBild then renders. The widget keeps one WordSeiten as long as it lives, so showing an
 * unchanged document again can reuse the stored PDF. All of this runs synchronously inside Zeigen.
 */
#include "components/vorschau/vorschau.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/cad/zeichnungsviewer.h"
#include "platform/office/error.h"
#include "platform/office/textdocuments.h"
#include "platform/vcl/waitcursor.h"

namespace vorschau {

// Blocks the caller while pdftoppm runs, for up to about 15 seconds. The PNG is read into memory
// before tmp goes out of scope and deletes its folder, so the returned picture needs no file.
QImage pdfBild(const QString& pfad, int dpi)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (programm.isEmpty())
        return QImage();
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("seite"));
    QProcess p;
    // With -singlefile the output is named exactly ziel plus ".png"; without it pdftoppm adds a
    // page number and the load below would miss the file.
    p.start(programm, {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                       pfad, ziel});
    if (!p.waitForFinished(15000) || p.exitCode() != 0)
        return QImage();
    return QImage(ziel + QStringLiteral(".png"));
}

// Accepts either case, unlike istWordEndung. A hit does not mean the file can be shown: bildFuer
// also asks Qt whether it has a reader for the format.
bool istBildEndung(const QString& endung)
{
    static const QSet<QString> bilder{
        QStringLiteral(".WMF"), QStringLiteral(".EPS"),  QStringLiteral(".DWG"), QStringLiteral(".DXF"),
        QStringLiteral(".BMP"), QStringLiteral(".TIF"),  QStringLiteral(".PCX"), QStringLiteral(".JPG"),
        QStringLiteral(".PNG"), QStringLiteral(".CDR"),  QStringLiteral(".DRW"), QStringLiteral(".EMF"),
        QStringLiteral(".FPX"), QStringLiteral(".GIF"),  QStringLiteral(".JPEG"), QStringLiteral(".MIX"),
        QStringLiteral(".PICT"), QStringLiteral(".TGA"), QStringLiteral(".TIFF"), QStringLiteral(".WPG")};
    return bilder.contains(endung.toUpper());
}

bool istWordEndung(const QString& endung)
{
    return endung == QLatin1String(".DOC") || endung == QLatin1String(".DOCX") || endung == QLatin1String(".ODT")
           || endung == QLatin1String(".RTF");
}

// Constructor and destructor are defined here because the header only forward-declares
// QTemporaryDir, and unique_ptr needs the complete type to delete it.
WordSeiten::WordSeiten() = default;
WordSeiten::~WordSeiten() = default;

QString WordSeiten::erstePdfSeite(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QString schluessel = info.absoluteFilePath();
    const auto it = m_pdf.constFind(schluessel);
    // A stored PDF is reused only if modification time and size both match and the PDF is still on
    // disk; otherwise the document is converted again.
    if (it != m_pdf.constEnd() && it->geaendert == info.lastModified() && it->groesse == info.size()
        && QFileInfo::exists(it->pdf))
        return it->pdf;
    if (!m_ordner) {
        m_ordner = std::make_unique<QTemporaryDir>();
        if (!m_ordner->isValid())
            throw mv::office::OfficeError(QStringLiteral("kein temporärer Ordner für die Vorschau"));
    }
    const QString pdf = m_ordner->filePath(QStringLiteral("seite%1.pdf").arg(m_pdf.size() + 1));
    QFile::remove(pdf);
    mv::vcl::WaitCursor warten;
    // Counted before the call, so a conversion that throws counts too. It leaves no entry in
    // m_pdf, and the next request tries again.
    ++m_umwandlungen;
    mv::office::convertToPdf(pfad, pdf, QStringLiteral("1"));
    m_pdf.insert(schluessel, {info.lastModified(), info.size(), pdf});
    return pdf;
}

QImage bildFuer(const QString& pfad, QString& art, QString& hinweis, WordSeiten* word)
{
    art.clear();
    hinweis.clear();
    const QFileInfo info(pfad);
    if (!info.isFile()) {
        hinweis = QStringLiteral("Die Datei\r\n'") + pfad
                  + QStringLiteral("'\r\nkann an der angegeben Stelle nicht gefunden werden. Bitte überprüfen Sie die "
                                   "Pfadangabe.");
        return QImage();
    }
    // suffix() is the part after the last dot, so "plan.v2.dxf" gives ".DXF". The upper case is
    // needed by the exact comparisons below and in istWordEndung.
    const QString endung = QLatin1Char('.') + info.suffix().toUpper();
    QImage bild;
    if (endung == QLatin1String(".PDF")) {
        bild = pdfBild(pfad);
        art = QStringLiteral("PDF");
    } else if (istWordEndung(endung)) {
        // Checked before the conversion, since without pdftoppm the office would run for a PDF
        // that cannot be rendered.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            hinweis = Nicht_Unterstuetzt;
            return QImage();
        }
        try {
            // eigene must outlive pdfBild: its temporary folder, and the PDF in it, go when this
            // block ends.
            WordSeiten eigene;
            bild = pdfBild((word ? word : &eigene)->erstePdfSeite(pfad));
            art = QStringLiteral("Word");
        } catch (const mv::office::OfficeError& e) {
            hinweis = QStringLiteral("Das Word-Dokument\r\n'") + pfad
                      + QStringLiteral("'\r\nkann nicht geöffnet werden. Es ist ein interner Fehler aufgetreten.\r\n")
                      + e.message();
            return QImage();
        }
    } else if (endung == QLatin1String(".DXF")) {
        // the program's drawing viewer reads the file within its limits
        mv::cad::ZeichnungsViewer v;
        // A failed load leaves bild null and art at "DXF", which leads to the damaged-file notice
        // below.
        if (v.Datei_Laden(pfad))
            bild = v.Bild(QSize(800, 600));
        art = QStringLiteral("DXF");
    } else if (istBildEndung(endung) && QImageReader::supportedImageFormats().contains(
                                                          info.suffix().toLower().toLatin1())) {
        bild = QImage(pfad);
        art = QStringLiteral("Bild");
    }
    if (bild.isNull()) {
        // An empty art means no branch took the extension. A PDF without pdftoppm gets the same
        // notice; other null pictures count as damaged files.
        if (art.isEmpty() || (art == QLatin1String("PDF") && QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()))
            hinweis = Nicht_Unterstuetzt;
        else
            hinweis = QStringLiteral("Die Datei\r\n'") + pfad + QStringLiteral("'\r\nkann nicht geöffnet werden. Diese "
                                                                              "Datei ist möglicherweise beschädigt.\r\n");
        // Keeps the rule that art is set only together with a picture.
        art.clear();
    }
    return bild;
}

} // namespace vorschau

TDokumentVorschau::TDokumentVorschau(QWidget* eltern) : QWidget(eltern)
{
    setMinimumSize(200, 150);
}

void TDokumentVorschau::Zeigen(const QString& pfad)
{
    Leeren();
    if (pfad.trimmed().isEmpty())
        return;
    m_bild = vorschau::bildFuer(pfad, m_art, m_hinweis, &m_word);
    update();
}

void TDokumentVorschau::Leeren()
{
    m_art.clear();
    m_hinweis.clear();
    m_bild = QImage();
    update();
}

void TDokumentVorschau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!m_bild.isNull()) {
        // Fits the picture with its proportions kept, enlarging small ones too: 800x600 in a
        // 400x400 view becomes 400x300, drawn at (0, 50).
        const QSize g = m_bild.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - g.width()) / 2, (height() - g.height()) / 2), g), m_bild);
    } else if (!m_hinweis.isEmpty()) {
        p.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, m_hinweis);
    }
}
