// Opening filed files and printed documents, the overview's statement and
// the serial-letter templates of the filing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/data/datenzugriff.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionslauf.h"
#include "core/globals.h"
#include "core/services/shellziel.h"
#include "documents/filing/daten/datadoku.h"
#include "documents/filing/daten/dokulesen.h"
#include "platform/win/shell.h"

using namespace datenzugriff;

namespace {

// the file's full name in this system's separators
QString lokalerPfad(const QString& Datei)
{
    // Stored names may be Windows paths; "C:\Doku\a.pdf" becomes "C:/Doku/a.pdf", which Qt
    // understands on Windows too. Only blanks at the ends and the separators change, so a relative
    // name stays relative.
    QString s = Datei.trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

// Falls back to the current directory while Programm_Verzeichnis is empty. The result ends with a
// slash in either case, and the callers rely on this when they append "TMP/" or "Vorlagen/"
// directly.
QString programmOrdner()
{
    QString p = Programm_Verzeichnis;
    if (p.isEmpty())
        p = QDir::currentPath();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// a stored name as a file name of one folder: no folder parts, no
// characters the file systems refuse
QString sauberesTeil(const QString& s)
{
    // Separators are replaced before the leading dots are removed: "..\a" first becomes ".._a" and
    // then "_a". Dots further inside stay. A name made of dots or blanks only ends up empty, so
    // callers need a substitute for that case.
    static const QRegularExpression verboten(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString t = s.trimmed();
    t.replace(verboten, QStringLiteral("_"));
    while (t.startsWith(QLatin1Char('.')))
        t.remove(0, 1);
    return t;
}

} // namespace

// Opens a filed file with the program linked to its type. The existence check also accepts
// directories, so a linked hard-disk folder can be passed as well.
TErgebnis<> T_dataDoku::_Datei_Oeffnen(const QString& Datei)
{
    const QString pfad = lokalerPfad(Datei);
    if (pfad.isEmpty() || !QFileInfo::exists(pfad))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei konnte nicht gefunden werden!"));
    // The code follows the ShellExecute convention: values above 32 mean the start worked, smaller
    // ones name the error. A missing file can still be reported here if it disappeared after the
    // check above.
    const int code = _Shell_Dokument_Oeffnen(pfad);
    if (code > 32)
        return {};
    if (code == mv::win::ShellFileNotFound || code == mv::win::ShellPathNotFound)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei konnte nicht gefunden werden!"));
    // Reached only after a failed start, to choose the message: if the target is not permitted,
    // the user reads that reason instead of the general one about a missing program link.
    QString grund;
    if (!_Shell_Ziel_Erlaubt(pfad, &grund))
        return TErgebnis<>::Abgelehnt(grund);
    return TErgebnis<>::Abgelehnt(QStringLiteral("Für diesen Dateityp steht keine Programmverknüpfung zur Verfügung!"));
}

// Opens a printed document from the history and returns the path that was opened. The DOKUMENT
// column can hold either the path of an existing file or the document itself. A path is opened
// where it lies; content is first written to TMP below the program directory. The name on disk
// comes from DATEINAME and DATEIART.
TErgebnis<QString> T_dataDoku::OpenRaveDokument(int Nummer)
{
    QVariantMap z;
    try {
        z = dokulesen::zeile(ta_Doku,
                             QStringLiteral("select DATEINAME, DATEIART, DOKUMENT from DOKUMENTE_RAVE where NUMMER = :NUMMER"),
                             {{QStringLiteral("NUMMER"), Nummer}});
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler Öffnen der Abfrage IBQry_RaveDokuOeffnen!"), e);
    }
    const QString name = sauberesTeil(z.value(QStringLiteral("DATEINAME")).toString());
    const QString art = sauberesTeil(z.value(QStringLiteral("DATEIART")).toString());
    // Without a usable name the record number takes its place: number 812 with the type "pdf"
    // gives "TMP/812.pdf". The type is appended because the shell picks the program by the
    // extension.
    QString datei = programmOrdner() + QStringLiteral("TMP/") + (name.isEmpty() ? QString::number(Nummer) : name);
    if (!art.isEmpty())
        datei += QLatin1Char('.') + art;
    const QByteArray inhalt = z.value(QStringLiteral("DOKUMENT")).toByteArray();
    // Only the first 1024 bytes are tried as a path, so a large document is not converted as a
    // whole. The value counts as a path only if it has no line break and names an existing file,
    // not a directory; otherwise it is treated as content.
    const QString gespeichert = lokalerPfad(QString::fromUtf8(inhalt.left(1024)));
    if (!z.isEmpty() && !gespeichert.isEmpty() && !gespeichert.contains(QLatin1Char('\n'))
        && QFileInfo(gespeichert).isFile()) {
        datei = gespeichert;
    } else if (!z.isEmpty()) {
        QDir().mkpath(programmOrdner() + QStringLiteral("TMP"));
        // The file object lives only in this block. Its destructor flushes and closes the file
        // before the shell is asked to open it; declared further out, it would still be open at
        // that moment.
        QFile f(datei);
        // A write that stores fewer bytes than the content has, for instance on a full disk,
        // counts as a failure, and the partial file is removed.
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) {
            f.remove();
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei \"") + datei
                                          + QStringLiteral("\" kann nicht geöffnet werden."));
        }
    }
    if (!QFileInfo::exists(datei))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Dokument \"") + datei
                                      + QStringLiteral("\" existiert nicht. Das Dokument kann nicht geöffnet werden."));
    const int code = _Shell_Dokument_Oeffnen(datei);
    if (code == mv::win::ShellFileNotFound)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Dokument wurde nicht gefunden. (Pfad oder Datei)."));
    if (code == mv::win::ShellPathNotFound)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Dokumentenpfad wurde nicht gefunden."));
    if (code <= 32)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Dokumentenverbindung / Verknüpfung ist falsch."));
    return datei;
}

// --- the overview ---------------------------------------------------------------------------

QString T_dataDoku::_Uebersicht_Sql(const TDokuFilter& f, QVariantMap& w)
{
    w.clear();
    // The outer joins keep documents whose form, kind or folder no longer exists. The condition on
    // D.NUMMER gives the statement its "where", so each filter below can simply begin with "and".
    QStringList s{QStringLiteral("select D.*, F.FORMULARBEZ, A.ARTBEZ, A.BILD, R.RUBRIKBEZ, R.RUBRIKIDKZ, R.POSERLAUBT"),
                  QStringLiteral("from DOKUMENTE D"),
                  QStringLiteral("left outer join DOKUFORMULARE F on (D.FORMULARNR = F.NUMMER)"),
                  QStringLiteral("left outer join DOKUARTEN A on (D.DOKUARTNR = A.NUMMER)"),
                  QStringLiteral("left outer join DOKURUBRIKEN R on (D.RUBRIKNR = R.RUBRIKNR and D.FORMULARNR = R.FORMULARNR)"),
                  QStringLiteral("where D.NUMMER > 0")};
    // The condition is on the joined table, so once a form is chosen, documents without a matching
    // form row drop out. The filter on the kind works the same way.
    if (f.FormularNr > 0) {
        s << QStringLiteral("and F.NUMMER = :FORMULARNR");
        w.insert(QStringLiteral("FORMULARNR"), f.FormularNr);
    }
    if (f.DokuArtNr > 0) {
        s << QStringLiteral("and A.NUMMER = :DOKUARTNR");
        w.insert(QStringLiteral("DOKUARTNR"), f.DokuArtNr);
    }
    if (!f.Benutzer.trimmed().isEmpty()) {
        s << QStringLiteral("and D.BEARBEITER = :BEARBEITER");
        w.insert(QStringLiteral("BEARBEITER"), f.Benutzer.trimmed());
    }
    // whole days
    if (f.Von.isValid()) {
        s << QStringLiteral("and D.DATUMABLAGE >= :VON");
        w.insert(QStringLiteral("VON"), QDateTime(f.Von, QTime(0, 0)));
    }
    if (f.Bis.isValid()) {
        s << QStringLiteral("and D.DATUMABLAGE < :BIS");
        // The end is the start of the following day and is excluded. With Von and Bis on the same
        // day, everything filed on that day is found, whatever its time.
        w.insert(QStringLiteral("BIS"), QDateTime(f.Bis.addDays(1), QTime(0, 0)));
    }
    // Three text filters share one path. Column and placeholder names are fixed literals; of the
    // user's input, only the value in t.Wert is bound, while t.Vergleich supplies the comparison.
    // The format has no blanks around the comparison, so an operator that is a word must bring its
    // own. Both sides are in upper case, which makes the search ignore case.
    for (auto [feld, text, name] : {std::tuple{"D.DATEINAME", &f.DateiName, "DATEINAME"},
                                    std::tuple{"D.DOKUBEZ", &f.DokuBez, "DOKUBEZ"},
                                    std::tuple{"D.DOKUID", &f.DokuId, "DOKUID"}}) {
        const TTextfilter t = _Textfilter(text->toUpper());
        if (t.leer())
            continue;
        s << QStringLiteral("and upper(%1)%2:%3").arg(QLatin1String(feld), t.Vergleich, QLatin1String(name));
        w.insert(QLatin1String(name), t.Wert);
    }
    // "-" is the choice for documents without a type and covers both the empty string and null,
    // since "= ''" alone would not match null. An empty Typ means no restriction.
    if (f.Typ == QLatin1String("-")) {
        s << QStringLiteral("and (D.TYP = '' or D.TYP is null)");
    } else if (!f.Typ.isEmpty()) {
        s << QStringLiteral("and D.TYP = :TYP");
        w.insert(QStringLiteral("TYP"), f.Typ);
    }
    // A column name cannot be bound as a value, so the sort order is accepted only if it is in
    // this list. " d.typ" is trimmed and raised to "D.TYP" and accepted; "D.TYP DESC" is not in
    // the list and falls back to the filing date. A new sortable column has to be added here in
    // upper case.
    static const QStringList sortierbar{QStringLiteral("D.DATUMABLAGE"), QStringLiteral("D.TYP"),
                                        QStringLiteral("A.ARTBEZ"),      QStringLiteral("D.DOKUBEZ"),
                                        QStringLiteral("F.FORMULARBEZ"), QStringLiteral("R.RUBRIKBEZ"),
                                        QStringLiteral("D.DATEINAME")};
    const QString sortierung = f.Sortierung.trimmed().toUpper();
    s << QStringLiteral("order by ") + (sortierbar.contains(sortierung) ? sortierung : QStringLiteral("D.DATUMABLAGE"));
    return s.join(QLatin1Char('\n'));
}

TErgebnis<QList<QVariantMap>> T_dataDoku::_Uebersicht_Lesen(const TDokuFilter& Filter)
{
    try {
        QVariantMap w;
        // Must run before the query, because it fills w by reference.
        const QString sql = _Uebersicht_Sql(Filter, w);
        return dokulesen::zeilen(ta_Doku, sql, w);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim AUsführen der Abfrage (Dokumente ermitteln)."), e);
    }
}

// DEFAULTIDKZ is read along with number and name, so the caller has a form's default pattern
// without a second query.
TErgebnis<QList<QVariantMap>> T_dataDoku::_Formulare()
{
    return dokulesen::ergebnis<QList<QVariantMap>>(QStringLiteral("Die Formulare konnten nicht gelesen werden."), [&] {
        return dokulesen::zeilen(ta_Doku, QStringLiteral("select df.NUMMER, df.FORMULARBEZ, df.DEFAULTIDKZ from "
                                                         "DOKUFORMULARE df order by df.FORMULARBEZ"));
    });
}

TErgebnis<QStringList> T_dataDoku::_Benutzer()
{
    return dokulesen::ergebnis<QStringList>(QStringLiteral("Die Benutzer konnten nicht gelesen werden."), [&] {
        QStringList l;
        for (const QVariantMap& z : dokulesen::zeilen(ta_Doku, QStringLiteral("select distinct USERNAME from USERDATEN "
                                                                              "where USERNAME is not null order by 1")))
            l << z.value(QStringLiteral("USERNAME")).toString();
        return l;
    });
}

// --- serial-letter templates ------------------------------------------------------------

QString T_dataDoku::_Vorlagen_Ordner()
{
    // Also the value _Vorlage_Ablegen stores as DATEIPFAD, so a change here affects new records
    // only; existing ones keep their old path.
    return programmOrdner() + QStringLiteral("Vorlagen/");
}

QString T_dataDoku::_Vorlage_Vorschlag(const QString& Ordner)
{
    QString o = lokalerPfad(Ordner);
    if (!o.endsWith(QLatin1Char('/')))
        o += QLatin1Char('/');
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Serienbrief") + QString::number(n);
        if (!QFileInfo::exists(o + name + QStringLiteral(".odt")))
            return name;
    }
}

// The number is appended even to the first use of a field. For "NAME" with "name1" and "NAME2"
// present the result is "NAME3", as upper and lower case count as equal.
QString T_dataDoku::_Feldname_Neu(const QStringList& Vorhandene, const QString& Feld)
{
    int n = 1;
    while (Vorhandene.contains(Feld + QString::number(n), Qt::CaseInsensitive))
        ++n;
    return Feld + QString::number(n);
}

// Offers the columns of the form's table as merge fields, in their order in the table. The names
// come from Firebird's system table, where ordinary names are stored in upper case and padded with
// blanks; hence upper and trim. A form without a matching table gives an empty list, not an error.
TErgebnis<QStringList> T_dataDoku::_Serienbrief_Felder(int FormularNr)
{
    return dokulesen::ergebnis<QStringList>(QStringLiteral("Die Seriendruckfelder konnten nicht gelesen werden."), [&] {
        QStringList l;
        // the table's name is read and compared as a value, never pasted into the statement
        for (const QVariantMap& z : dokulesen::zeilen(
                 ta_Doku,
                 QStringLiteral("select trim(rf.RDB$FIELD_NAME) as FELD from DOKUFORMULARE f join RDB$RELATION_FIELDS rf "
                                "on rf.RDB$RELATION_NAME = upper(trim(f.TABELNAME)) where f.NUMMER = :NUMMER "
                                "order by rf.RDB$FIELD_POSITION"),
                 {{QStringLiteral("NUMMER"), FormularNr}}))
            l << z.value(QStringLiteral("FELD")).toString();
        return l;
    });
}

// Files the record for a template and returns its number; the file itself is not written here. Of
// the folder node only the form and folder numbers are used, and the record's key comes separately
// in DokuId. Name and user are cut to 100 and 20 characters. The filing date is stored as
// midnight, which the whole-day limits of the overview include.
TErgebnis<int> T_dataDoku::_Vorlage_Ablegen(const TDokuKnoten& Ordner, const QString& DokuId, const QString& Name,
                                            const QString& Dateiname, const QString& Typ)
{
    int nummer = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Die Vorlage konnte nicht abgelegt werden."),
        [&] {
            TransaktionsLauf lauf(ta_Doku, TransaktionsBeginn::StartenOderBeitreten);
            // the number comes from the database (DOKUMENTE_BI_NUMMER)
            nummer = lauf.wert(QStringLiteral("insert into DOKUMENTE (FORMULARNR, RUBRIKNR, DOKUID, DOKUBEZ, DATEINAME, "
                                              "DATEIPFAD, TYP, BEARBEITER, DATUMABLAGE, DOKUARTNR, POS, HINWEISTEXT) "
                                              "values (:FORMULARNR, :RUBRIKNR, :DOKUID, :DOKUBEZ, :DATEINAME, :DATEIPFAD, "
                                              ":TYP, :BEARBEITER, :DATUMABLAGE, 4, null, '') returning NUMMER"),
                               {{QStringLiteral("FORMULARNR"), Ordner.FormularNr},
                                {QStringLiteral("RUBRIKNR"), Ordner.RubrikNr},
                                {QStringLiteral("DOKUID"), DokuId},
                                {QStringLiteral("DOKUBEZ"), Name.left(100)},
                                {QStringLiteral("DATEINAME"), Dateiname},
                                {QStringLiteral("DATEIPFAD"), _Vorlagen_Ordner()},
                                {QStringLiteral("TYP"), Typ},
                                {QStringLiteral("BEARBEITER"), Aktueller_Anmeldename.left(20)},
                                {QStringLiteral("DATUMABLAGE"), QDateTime(QDate::currentDate(), QTime(0, 0))}})
                         .toInt();
            // Needs the number returned by the insert, so it has to come after it, and it runs
            // before the run is completed.
            dokumentMelden(nummer, TAenderung::Neu);
            lauf.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}
