/*
 * Builds the names and paths of exported and archived outputs, tidies fax entries and copies files
 * with a check of the result. Most of the functions only work on text and rely on endung and
 * ohneEndung to split a path at its extension. Only _Eindeutiger_Pfad and the copy with its
 * checksum helper access the disk. A path that _Eindeutiger_Pfad found free is not reserved, and
 * the copy tests its target itself.
 */
#include "output/print/dateiregeln.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// the extension of the file-name part with its dot ("" when none)
QString endung(const QString& pfad)
{
    // Both kinds of separator count, so a dot in a folder name is no extension: "C:/v1.2/Liste"
    // gives "", while "a.tar.gz" gives ".gz".
    const int trenner = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
    if (punkt <= trenner + 1)  // no dot, or a leading dot of a hidden name
        return QString();
    return pfad.mid(punkt);
}

QString ohneEndung(const QString& pfad)
{
    return pfad.left(pfad.size() - endung(pfad).size());
}

} // namespace

QString _Export_Dateiname(const QString& Basis, const QString& Anhang)
{
    QString basis = Basis.trimmed();
    // Separators become underscores first, so a document number such as "12/7" stays one file name
    // and does not point into a folder.
    basis.replace(QLatin1Char('/'), QLatin1Char('_'));
    basis.replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString alt = endung(basis).trimmed().toUpper();
    QString ext;
    // Only these three endings count as an extension; other dots belong to the name. With the
    // suffix "Kopie", "Liste.rtf" becomes "Liste_Kopie.rtf", but "Stand 1.5" becomes "Stand
    // 1.5_Kopie.pdf".
    if (alt == QLatin1String(".PDF") || alt == QLatin1String(".HTM") || alt == QLatin1String(".RTF")) {
        ext = endung(basis);
        basis = ohneEndung(basis);
    } else {
        ext = QStringLiteral(".pdf");
    }
    if (!Anhang.trimmed().isEmpty())
        basis += QLatin1Char('_') + Anhang.trimmed();
    return basis + ext;
}

QString _Endung_Setzen(const QString& Pfad, const QString& Format)
{
    const QString format = Format.trimmed();
    if (format.isEmpty())
        return Pfad;
    const QString neu = QLatin1Char('.') + format.toLower();
    const QString alt = endung(Pfad);
    // An ending that differs only in case is kept as written, so "A.PDF" with the format "pdf"
    // stays "A.PDF".
    if (alt.compare(neu, Qt::CaseInsensitive) == 0)
        return Pfad;
    if (alt.isEmpty())
        return Pfad + neu;
    return ohneEndung(Pfad) + neu;
}

QString _Eindeutiger_Pfad(const QString& Pfad)
{
    if (Pfad.isEmpty() || !QFileInfo::exists(Pfad))
        return Pfad;
    const QString ext = endung(Pfad);
    const QString basis = ohneEndung(Pfad);
    // Tries "a_1.pdf", "a_2.pdf" and so on until a name is free; the number goes before the
    // extension, so the file type is kept.
    for (int i = 1;; ++i) {
        const QString kandidat = basis + QLatin1Char('_') + QString::number(i) + ext;
        if (!QFileInfo::exists(kandidat))
            return kandidat;
    }
}

QString _Verzeichnis_Mit_Trenner(const QString& Verzeichnis)
{
    QString v = Verzeichnis.trimmed();
    // An empty folder stays empty; a lone "/" would point to the root.
    if (v.isEmpty())
        return v;
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!v.endsWith(QLatin1Char('/')))
        v += QLatin1Char('/');
    return v;
}

QString _Historien_Zieldatei(const QString& Quelle, const QString& SatzID, const QString& Verzeichnis,
                             const QDateTime& Zeit)
{
    QString q = Quelle;
    q.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString name = ohneEndung(QFileInfo(q).fileName()) + SatzID + QLatin1Char('_')
                   + Zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // The time 14:30:05 ends up as 143005, since a colon is not allowed in Windows file names.
    // Dots in the source name or SatzID go as well, which is why the extension is added only
    // afterwards.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.remove(QLatin1Char(':'));
    name.remove(QLatin1Char('.'));
    // a copy of an RTF or HTML output keeps its kind
    QString ext = endung(q).toLower();
    if (ext.isEmpty())
        ext = QStringLiteral(".pdf");
    return _Verzeichnis_Mit_Trenner(Verzeichnis) + name + ext;
}

QString _Faxnummer_Bereinigen(const QString& Nummer)
{
    QString n = Nummer;
    n.remove(QLatin1Char('-'));
    n.remove(QLatin1Char('/'));
    n.remove(QLatin1Char(' '));
    return n;
}

void _Name_Nummer_Trennen(const QString& Eintrag, QString& Name, QString& Nummer)
{
    // The first colon separates, so "Lager:12:3" gives the name "Lager" and the number "12:3".
    // Without a colon the whole entry is the number.
    const int p = Eintrag.indexOf(QLatin1Char(':'));
    if (p < 0) {
        Name.clear();
        Nummer = Eintrag.trimmed();
        return;
    }
    Name = Eintrag.left(p).trimmed();
    Nummer = Eintrag.mid(p + 1).trimmed();
}

namespace {

QByteArray pruefsumme(const QString& pfad, bool& ok)
{
    QFile f(pfad);
    ok = f.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Reads the file to its end; a read error sets ok to false, so the result counts only together
    // with ok.
    ok = h.addData(&f);
    return h.result();
}

} // namespace

bool _Datei_Kopieren_Geprueft(const QString& Quelle, const QString& Ziel, QString& Fehler, int& Fehlercode)
{
    Fehler.clear();
    Fehlercode = 0;
    // Tested first, so an existing file is never overwritten and never reaches the removal at the
    // end.
    if (QFileInfo::exists(Ziel)) {
        Fehler = QStringLiteral("Die Zieldatei ist bereits vorhanden.");
        Fehlercode = 80;
        return false;
    }
    QFile q(Quelle);
    if (!q.exists()) {
        Fehler = QStringLiteral("Die Quelldatei ist nicht vorhanden.");
        Fehlercode = 2;
        return false;
    }
    const QString ordner = QFileInfo(Ziel).absolutePath();
    if (!QDir(ordner).exists() && !QDir().mkpath(ordner)) {
        Fehler = QStringLiteral("Das Zielverzeichnis konnte nicht angelegt werden.");
        Fehlercode = 3;
        return false;
    }
    if (!q.copy(Ziel)) {
        Fehler = q.errorString();
        // This code is Qt's own file error number, unlike the fixed codes of the other failures.
        Fehlercode = int(q.error());
        return false;
    }
    bool ok1 = false, ok2 = false;
    const QByteArray a = pruefsumme(Quelle, ok1);
    const QByteArray b = pruefsumme(Ziel, ok2);
    if (!ok1 || !ok2 || a != b) {
        // A copy that differs or cannot be read back is removed; otherwise it would block the next
        // attempt at the first check.
        QFile::remove(Ziel);
        Fehler = QStringLiteral("Die Kopie stimmt nicht mit der Quelldatei überein.");
        Fehlercode = 23;
        return false;
    }
    return true;
}
