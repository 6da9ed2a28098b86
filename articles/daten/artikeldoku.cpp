/*
 * Reads delivery totals for an article, proposes the next free ident number, and keeps the rows in
 * DOKUMENTE that tie files to articles. The reading functions work in a transaction handed in by
 * the caller, start it if needed and leave it open, while the functions that write to DOKUMENTE
 * each open their own and report through TErgebnis. For an ident number, the text part is cut out
 * first, the existing numbers for it are fetched newest first, and that order decides where the
 * search for a free number begins. The file ending decides the document kind, and with it whether
 * a report file is stored.
 */
#include "articles/daten/artikeldoku.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <optional>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;

// A month above 0 gives a label such as "3 / 2024"; otherwise the row stands for a whole year and
// the label is just "2024".
QString TLieferstatistikZeile::Beschriftung() const
{
    return Monat > 0 ? QStringLiteral("%1 / %2").arg(Monat).arg(Jahr) : QString::number(Jahr);
}

namespace artikeldoku {

QString lieferstatistikSql(bool jaehrlich)
{
    // The order by clauses name columns by position: here 2 is JAHR, in the monthly query 3 is
    // JAHR and 2 is MONAT. Adding or moving a selected column means adjusting these numbers, or
    // the newest-first order is lost.
    if (jaehrlich)
        return QStringLiteral("select sum(lp.LMENGE) as LIEFERMENGE, extract(year from lk.DRUCKDATUM) as JAHR "
                              "from LIEFPOS lp join LIEFKOPF lk on (lk.LIEFSCHNR = lp.LIEFERSCHEINNR) "
                              "where (lp.ARTIKELNR = :cArtikelNr) and (lp.LMENGE > 0) "
                              "group by extract(year from lk.DRUCKDATUM) order by 2 desc");
    return QStringLiteral("select sum(lp.LMENGE) as LIEFERMENGE, extract(month from lk.DRUCKDATUM) as MONAT, "
                          "extract(year from lk.DRUCKDATUM) as JAHR "
                          "from LIEFPOS lp join LIEFKOPF lk on (lk.LIEFSCHNR = lp.LIEFERSCHEINNR) "
                          "where (lp.ARTIKELNR = :cArtikelNr) and (lp.LMENGE > 0) "
                          "group by extract(year from lk.DRUCKDATUM), extract(month from lk.DRUCKDATUM) "
                          "order by 3 desc, 2 desc");
}

// Runs the query of lieferstatistikSql and copies each row into a list, newest period first. An
// article without deliveries yields an empty list, because the grouped query then returns no rows.
QList<TLieferstatistikZeile> lieferstatistik(mv::db::Transaction* t, const QString& artikelNr, bool jaehrlich)
{
    QList<TLieferstatistikZeile> zeilen;
    gebunden(t);
    // A transaction that is already running is used as it is. One started here is neither
    // committed nor rolled back in this function, so ending it is up to the caller.
    if (!t->active())
        t->start();
    auto q = abfrage(t, lieferstatistikSql(jaehrlich), {{QStringLiteral("cArtikelNr"), artikelNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        TLieferstatistikZeile z;
        z.Liefermenge = q->fieldByName(QStringLiteral("LIEFERMENGE")).asDouble();
        z.Jahr = q->fieldByName(QStringLiteral("JAHR")).asInteger();
        // The yearly query has no MONAT column, so the field may be read only in monthly mode.
        if (!jaehrlich)
            z.Monat = q->fieldByName(QStringLiteral("MONAT")).asInteger();
        zeilen << z;
    }
    q->close();
    return zeilen;
}

QString keineLieferungenText(const QString& artikelNr)
{
    return QStringLiteral("Für Artikel '") + artikelNr + QStringLiteral("' sind keine Lieferungen")
           + QStringLiteral(" erfasst worden.");
}

// Mode 0 takes the first three characters, any other mode everything from the third on: "ABCDEF"
// gives "ABC" or "CDEF".
QString identTeil(const QString& quelle, int modus)
{
    return modus == 0 ? quelle.left(3) : quelle.mid(2);
}

// Expects three characters and a separator before the number: "ABC-012" gives 12. Text that is too
// short or has no plain number after position 4 gives -1.
int identLaufnummer(const QString& identNr)
{
    bool ok = false;
    const int n = identNr.mid(4).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Counts up from the number of the newest entry, not from the highest one, until it meets a number
// not in use. With teil "ABC" and the list "ABC-007", "ABC-008" it starts at 7, skips 8 and
// returns "009". An empty result means that no proposal can be made.
QString identVorschlag(const QString& teil, const QStringList& identNrNeuesteZuerst)
{
    if (identNrNeuesteZuerst.isEmpty())
        return QString();
    int n = identLaufnummer(identNrNeuesteZuerst.first());
    // Covers both the -1 for an unreadable number and a plain 0.
    if (n <= 0)
        return QString();
    const QString praefix = teil + QLatin1Char('-');
    QSet<int> belegt;
    // Only numbers with exactly this part and a hyphen count as taken, since the list may also
    // hold longer parts that merely begin the same way. Case is ignored, and entries with a
    // non-numeric rest are skipped.
    for (const QString& nr : identNrNeuesteZuerst) {
        if (!nr.startsWith(praefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int x = nr.mid(praefix.size()).trimmed().toInt(&ok);
        if (ok)
            belegt.insert(x);
    }
    do
        ++n;
    while (belegt.contains(n));
    // Pads to at least three digits; 1000 and above keep their full length.
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Delivers the list in the order identVorschlag relies on: the highest NUMMER comes first and is
// taken as the newest article. The pattern is a prefix match, so an empty teil matches every
// article that has an ident number.
QStringList identNummernZumTeil(mv::db::Transaction* t, const QString& teil)
{
    QStringList nummern;
    gebunden(t);
    if (!t->active())
        t->start();
    auto q = abfrage(t, QStringLiteral("select a.IDENTNR from ARTIKEL a where (a.IDENTNR like :cIdentNrTeil) "
                                       "order by a.NUMMER desc"),
                     {{QStringLiteral("cIdentNrTeil"), teil + QLatin1Char('%')}});
    q->open();
    for (; !q->eof(); q->next())
        nummern << q->field(0).asString();
    q->close();
    return nummern;
}

int dokuArtNr(const QString& dateiname)
{
    // suffix() takes what follows the last dot, so "plan.v2.dxf" is compared as ".DXF". A name
    // without an ending becomes "." and falls through to daSonstige. The comparison is exact, so
    // "docx" is also daSonstige.
    const QString endung = QLatin1Char('.') + QFileInfo(dateiname).suffix().toUpper();
    if (endung == QLatin1String(".DOC"))
        return daWord;
    if (endung == QLatin1String(".XLS"))
        return daExcel;
    if (endung == QLatin1String(".DXF"))
        return daZeichnung;
    if (endung == QLatin1String(".PDF"))
        return daPdf;
    return daSonstige;
}

// Text made up only of zeros becomes empty; "0012" becomes "12".
QString fuehrendeNullenEntfernen(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}

// The caller has to bind cArtikelNr and cDokuID. A null DMS_DOKUMENT_NR fails the comparison and
// so yields 'N', just as 0 does.
QString dokumenteSql(bool mitGeloeschten)
{
    QStringList s{QStringLiteral("select"),
                  QStringLiteral("  dok.*,"),
                  QStringLiteral("  case when (dok.DMS_DOKUMENT_NR > 0)"),
                  QStringLiteral("    then 'J'"),
                  QStringLiteral("    else 'N'"),
                  QStringLiteral("  end as IST_DMS_DOKUMENT"),
                  QStringLiteral("from"),
                  QStringLiteral("    DOKUMENTE dok"),
                  QStringLiteral("where"),
                  QStringLiteral("    (dok.NUMMER > 0)")};
    if (!mitGeloeschten)
        s << QStringLiteral("and (dok.SY_GELOESCHT = 'N')");
    s << QStringLiteral("and (dok.SATZID = :cArtikelNr)") << QStringLiteral("and (dok.DOKUID = :cDokuID)")
      << QStringLiteral("order by dok.SY_ERSTELLT_AM desc, dok.NUMMER desc");
    return s.join(QLatin1Char('\n'));
}

namespace {
// Only a drawing gets the preset report file; other kinds, or a blank preset, give an empty
// string.
QString reportDatei(const QString& dateiname, const QString& vorgabe)
{
    return dokuArtNr(dateiname) == daZeichnung && !vorgabe.trimmed().isEmpty() ? vorgabe : QString();
}
} // namespace

// Inserts the row and returns its new number, or the error if the transaction fails. SATZID holds
// the article number and DOKUID marks the row as an article document, the two columns dokumenteSql
// filters by.
TErgebnis<int> dokumentAnlegen(const TArtikelDokument& d)
{
    int nummer = -1;
    mv::db::Transaction t;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(&t), QStringLiteral("Problem beim Registrieren des Dokuments."), [&] {
            auto p = prozedur(&t, QStringLiteral("DOKUMENTE_NEXTNUMMER"));
            p->execProc();
            // Fetched before the insert because the row needs it as its key; the capture by
            // reference carries it out of the lambda for the return value.
            nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(&t,
                       QStringLiteral("insert into DOKUMENTE (NUMMER, FORMULARNR, DOKUID, DOKUBEZ, DATEINAME, DATEIPFAD, "
                                      "BEARBEITER, DATUMABLAGE, DOKUARTNR, SATZID, DRUCKEN_FA, DRUCKEN_BESTELLUNG, "
                                      "REPORTDATEI, SY_ERSTELLT_AM, SY_GELOESCHT) values (:NUMMER, :FORMULARNR, "
                                      ":DOKUID, :DOKUBEZ, :DATEINAME, :DATEIPFAD, :BEARBEITER, current_timestamp, "
                                      ":DOKUARTNR, :SATZID, 'N', 'N', :REPORTDATEI, current_timestamp, 'N')"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("FORMULARNR"), d.FormularNr},
                        {QStringLiteral("DOKUID"), DokuId_Artikel},
                        {QStringLiteral("DOKUBEZ"), d.Dateiname.isEmpty() ? QStringLiteral("Neu") : d.Dateiname},
                        {QStringLiteral("DATEINAME"), d.Dateiname},
                        {QStringLiteral("DATEIPFAD"), d.Dateipfad},
                        {QStringLiteral("BEARBEITER"), d.Bearbeiter},
                        {QStringLiteral("DOKUARTNR"), dokuArtNr(d.Dateiname)},
                        {QStringLiteral("SATZID"), d.ArtikelNr},
                        {QStringLiteral("REPORTDATEI"), reportDatei(d.Dateiname, d.Reportvorgabe)}});
        });
    if (!r)
        return r;
    return nummer;
}

// Points an existing row at another file. The document kind is worked out again from the new name,
// and DOKUBEZ is overwritten with that name, including the "Neu" set for a row created without a
// file.
TErgebnis<> dokumentDateiSetzen(int nummer, const QString& dateipfad, const QString& dateiname,
                                const QString& reportvorgabe)
{
    mv::db::Transaction t;
    return _Transaktion_Ausfuehren(
        gebunden(&t), QStringLiteral("Problem beim Übernehmen des Dokuments."), [&] {
            // a drawing keeps a report file it has; one without gets the settings' file
            ausfuehren(&t,
                       QStringLiteral("update DOKUMENTE set DATEINAME = :DATEINAME, DATEIPFAD = :DATEIPFAD, "
                                      "DOKUBEZ = :DATEINAME, DOKUARTNR = :DOKUARTNR, SY_GEAENDERT_AM = current_timestamp, "
                                      "REPORTDATEI = case when (coalesce(REPORTDATEI, '') = '') then :REPORTDATEI "
                                      "else REPORTDATEI end where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("DATEINAME"), dateiname},
                        {QStringLiteral("DATEIPFAD"), dateipfad},
                        {QStringLiteral("DOKUARTNR"), dokuArtNr(dateiname)},
                        {QStringLiteral("REPORTDATEI"), reportDatei(dateiname, reportvorgabe)}});
        });
}

// Removes the row itself instead of setting SY_GELOESCHT, so dokumenteSql no longer finds it even
// with mitGeloeschten. The file on disk is not touched.
TErgebnis<> dokumentLoeschen(int nummer)
{
    mv::db::Transaction t;
    return _Transaktion_Ausfuehren(gebunden(&t),
                                   QStringLiteral("Problem beim Aufheben der Registrierung des Dokuments."), [&] {
                                       ausfuehren(&t, QStringLiteral("delete from DOKUMENTE where NUMMER = :NUMMER"),
                                                  {{QStringLiteral("NUMMER"), nummer}});
                                   });
}

// True only if pfad is an existing file below one of the folders, at any depth. Both sides are
// compared in canonical form, so ".." parts and symbolic links are resolved before the check.
bool pfadImOrdner(const QString& pfad, const QStringList& ordner)
{
    const QFileInfo datei(mv::win::localPath(pfad.trimmed()));
    const QString echt = datei.canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist.
    if (echt.isEmpty() || !QFileInfo(echt).isFile())
        return false;
    for (const QString& o : ordner) {
        // A blank entry must be skipped and not resolved, since it names no folder.
        if (o.trimmed().isEmpty())
            continue;
        const QString wurzel = QFileInfo(mv::win::localPath(o.trimmed())).canonicalFilePath();
        if (wurzel.isEmpty() || !QFileInfo(wurzel).isDir())
            continue;
        // The closing slash keeps "C:/dok" from matching "C:/dokalt/a.pdf". A drive root such as
        // "C:/" already ends in one.
        const QString mitTrenner = wurzel.endsWith(QLatin1Char('/')) ? wurzel : wurzel + QLatin1Char('/');
        if (echt.startsWith(mitTrenner))
            return true;
    }
    return false;
}

// The endings are lower case and without a dot, unlike the form dokuArtNr compares. The list is
// also wider than the kinds told apart there: "dwg" or "png" count as daSonstige.
QStringList dokumentArten()
{
    return {QStringLiteral("pdf"),  QStringLiteral("dxf"),  QStringLiteral("dwg"),  QStringLiteral("doc"),
            QStringLiteral("docx"), QStringLiteral("odt"),  QStringLiteral("rtf"),  QStringLiteral("txt"),
            QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("ods"),  QStringLiteral("jpg"),
            QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("bmp"),  QStringLiteral("gif"),
            QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("wmf"),  QStringLiteral("emf"),
            QStringLiteral("eps"),  QStringLiteral("svg"),  QStringLiteral("step"), QStringLiteral("stp"),
            QStringLiteral("igs"),  QStringLiteral("geo")};
}

// Reads one number per line and drops blank or non-numeric lines: "12", "abc", "15" on three lines
// gives 12 and 15. Order and duplicates are kept.
QList<int> zertifikatNummern(const QString& auswahl)
{
    QList<int> nummern;
    for (const QString& zeile : auswahl.trimmed().split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                        Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = zeile.trimmed().toInt(&ok);
        if (ok)
            nummern << n;
    }
    return nummern;
}

// Assigns the certificates one by one and goes on after a failure, so the remaining ones are still
// tried. The first error is returned in place of the count, and assignments that succeeded are not
// undone here. Without _dataArtikel, or with no usable number in auswahl, the result is 0 and not
// an error.
TErgebnis<int> zertifikateZuordnen(const QString& artikelNr, const QString& auswahl)
{
    int anzahl = 0;
    std::optional<TErgebnis<>> fehler;
    for (int n : zertifikatNummern(auswahl)) {
        if (!_dataArtikel)
            break;
        const TErgebnis<> r = _dataArtikel->_Zertifikat_Zuordnen(artikelNr, QString(), n);
        if (r)
            ++anzahl;
        else if (!fehler)
            fehler = r;
    }
    if (fehler)
        return *fehler;
    return anzahl;
}

} // namespace artikeldoku
