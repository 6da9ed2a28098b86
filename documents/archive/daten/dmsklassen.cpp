// What the archive knows: classes, groups, documents, index data, files and
// registers, read on demand; and the registration of archive documents at a
// record of the main database.
#include <QDir>
#include <QRegularExpression>
#include <QVariantMap>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"

using namespace datenzugriff;

namespace {

// Gives a folder with its closing slash, so that callers can append the next part directly.
// Trailing slashes are trimmed first, so "archiv" and "archiv//" both end as "archiv/". An empty
// folder stays empty: adding a slash there would turn a relative path into one that starts at the
// root.
QString mitTrenner(const QString& ordner)
{
    QString o = mv::win::localPath(ordner);
    while (o.size() > 1 && o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o.isEmpty() ? o : o + QLatin1Char('/');
}

} // namespace

// Packs one failure into two texts: the long one carries the exception's message on a new line
// below the caller's sentence, the short one is that sentence alone. The catch blocks of this
// class return through here, so exceptions caught there reach the caller as a result value.
TErgebnis<> TDM_DMS::fehlerErgebnis(const QString& text, const std::exception& e)
{
    return TErgebnis<>::Fehler(text + QStringLiteral("\r\n") + fehlerText(e), text);
}

namespace {

// the rows of an open result, by upper-case column name
template <class Ergebnis>
TDMSZeilen zeilenLesen(Ergebnis& e)
{
    // The result must already be open and stand on its first row, because the loop reads forward
    // from where it is and does not rewind. The values are copied into the rows, which is why the
    // result can be closed at the end and the rows still be used.
    TDMSZeilen zeilen;
    const int anzahl = e.fieldCount();
    // One name table is built per result and shared by its rows, instead of one per row. The names
    // are stored in upper case, so value() is asked for "DOK_KLASSE" even where the SQL says
    // dok_klasse. If two columns had the same name, the later one would win, so joined columns
    // need their own alias.
    auto spalten = std::make_shared<QHash<QString, int>>();
    for (int i = 0; i < anzahl; ++i)
        spalten->insert(e.field(i).fieldName().toUpper(), i);
    // From here on the table is const: the rows share it, and a change made through one row would
    // shift the columns of the others.
    const std::shared_ptr<const QHash<QString, int>> namen = std::move(spalten);
    for (; !e.eof(); e.next()) {
        QVariantList werte;
        werte.reserve(anzahl);
        for (int i = 0; i < anzahl; ++i)
            werte << e.field(i).value();
        zeilen << TDMSZeile(namen, std::move(werte));
    }
    e.close();
    return zeilen;
}

} // namespace

// Opens the query itself, so it takes one that is prepared and has its parameters set but is not
// yet open. zeilenLesen closes it again after the last row.
TDMSZeilen TDM_DMS::lesen(mv::db::Query& q)
{
    q.open();
    return zeilenLesen(q);
}

// Brings a hand-written extension list into the one form the class compares against: upper case,
// leading dot, one entry per CRLF line. Commas, semicolons and line breaks all separate, so "pdf,
// .dwg;;tif" becomes ".PDF", ".DWG" and ".TIF" on three lines. Blank text gives an empty string.
// Duplicates are kept.
QString TDM_DMS::_Extension_Liste_Normieren(const QString& Text)
{
    QString t = Text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('\n'));
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList zeilen = t.split(QLatin1Char('\n'));
    // Runs from the end to the front because removeAt moves the later entries down; going forward,
    // the entry after a removed one would be skipped.
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i) {
        const QString z = zeilen[i].trimmed().toUpper();
        if (z.isEmpty())
            zeilen.removeAt(i);
        else
            zeilen[i] = z.startsWith(QLatin1Char('.')) ? z : QLatin1Char('.') + z;
    }
    return zeilen.join(QStringLiteral("\r\n"));
}

// Fills m_klassen, the list that the lookups by number, name and extension search. The order by
// name matters there: where several classes fit, the lookups take the first in this order.
TErgebnis<> TDM_DMS::_Lese_Dokumentenklassen()
{
    // The connection object is declared outside the try block and the transaction guard inside it,
    // so the guard is destroyed first and the transaction never outlives v. Methods working on
    // m_trans keep this order, and they return v's own result when there is no connection.
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        TransaktionsWaechter ta(m_trans);
        auto q = abfrage(m_trans, QStringLiteral("select t.* from dokumente_typ t order by t.name"));
        QList<TDMSKlasse> klassen;
        for (const TDMSZeile& z : lesen(*q)) {
            TDMSKlasse k;
            k.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
            k.System_Typ = z.value(QStringLiteral("SYSTEM_TYP")).toString();
            k.Name = z.value(QStringLiteral("NAME")).toString();
            k.Beschreibung = z.value(QStringLiteral("BESCHREIBUNG")).toString();
            k.Ctrl_Duplikate_Delete = z.value(QStringLiteral("CTRL_DUPLIKATE_DELETE")).toString();
            k.Archivierungsdauer = z.value(QStringLiteral("ARCHIVIERUNGSDAUER")).toInt();
            k.Revisionssicher = z.value(QStringLiteral("REVISIONSSICHER")).toString();
            k.Dokument_Name_Maske = z.value(QStringLiteral("DOKUMENT_NAME_MASKE")).toString();
            // Normalised on loading, because _Get_DokKlasseNr_ByExtension splits at CRLF and
            // compares whole entries with dot and capitals.
            k.Extension_List = _Extension_Liste_Normieren(z.value(QStringLiteral("EXTENSION_LIST")).toString());
            klassen << k;
        }
        ta.festschreiben();
        // The member is replaced only after the rows are read and the transaction is committed. If
        // anything throws before this, the previous class list stays as it was.
        m_klassen = klassen;
        return {};
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die DMS-Dokumentenklassen konnten nicht eingelesen werden:"), e);
    }
}

// Asks the stored procedure for the single name and leaves m_klassen alone, whereas
// _Get_DokKlasseName_ByNummer reads the whole class list again and searches that.
TErgebnis<QString> TDM_DMS::_Get_Dok_Klasse_Name(int KlassenNr)
{
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        TransaktionsWaechter ta(m_trans);
        auto p = prozedur(m_trans, QStringLiteral("GET_DOKUMENTENTYP_NAME"), {{QStringLiteral("I_INUMMER"), KlassenNr}});
        p->execProc();
        const QString name = p->paramByName(QStringLiteral("O_CNAME")).asString();
        ta.festschreiben();
        return name;
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die DMS-Dokumentenklasse konnten nicht ermittelt werden:"), e);
    }
}

TErgebnis<bool> TDM_DMS::_Get_Dok_Klasse_Nr_DateiNameVorgabe(const QString& Kuerzel, int& KlassenNr, QString& DateiNameVorgabe)
{
    // Both outputs are reset before the connection is tried, so a caller who gets an error for a
    // missing connection finds -1 and an empty text, not values from an earlier call.
    KlassenNr = -1;
    DateiNameVorgabe.clear();
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        TransaktionsWaechter ta(m_trans);
        auto p = prozedur(m_trans, QStringLiteral("GET_DOKTYP_NUMMER_BY_KUERZEL"),
                          {{QStringLiteral("I_CKUERZEL"), Kuerzel.trimmed()}});
        p->execProc();
        KlassenNr = p->paramByName(QStringLiteral("O_INUMMER")).asInteger();
        DateiNameVorgabe = p->paramByName(QStringLiteral("O_CDATEI_NAME_VORGABE")).asString().trimmed();
        ta.festschreiben();
        // True needs both a class number and a file name pattern; 0 counts as a number here. On
        // false the outputs keep what the procedure returned, so a class without a pattern still
        // reports its number.
        return KlassenNr >= 0 && !DateiNameVorgabe.isEmpty();
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die DMS-Dokumentenklassen-Daten konnten nicht ermittelt werden:"), e);
    }
}

// Reads the classes afresh and returns one line per class, the name and the number separated by a
// tab, such as "Allgemein", tab, "1". Index stays 0 when no class bears the name ALLGEMEIN, so 0
// alone does not prove that one was found.
TErgebnis<QString> TDM_DMS::_Get_MapList_DokKlasse_Nummer(int& Index, bool MitLeer)
{
    Index = 0;
    const TErgebnis<> gelesen = _Lese_Dokumentenklassen();
    if (!gelesen)
        return gelesen;
    QStringList zeilen;
    for (qsizetype i = 0; i < m_klassen.size(); ++i) {
        zeilen << m_klassen[i].Name + QLatin1Char('\t') + QString::number(m_klassen[i].Nummer);
        if (m_klassen[i].Name.trimmed().toUpper() == QLatin1String("ALLGEMEIN") && Index == 0)
            Index = int(i);
    }
    // The leading line break makes an empty first line, which gives a selection list its blank
    // entry.
    return (MitLeer ? QStringLiteral("\r\n") : QString()) + zeilen.join(QStringLiteral("\r\n"));
}

TErgebnis<QStringList> TDM_DMS::_Get_MapList_DokKlasse_Nummer()
{
    int index = 0;
    const TErgebnis<QString> liste = _Get_MapList_DokKlasse_Nummer(index, false);
    if (!liste)
        return liste;
    // Without classes the text is empty, and a plain split would return one empty entry.
    // SkipEmptyParts turns that into an empty list.
    return liste->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// An unknown number is no error: the result succeeds with an empty name. Callers must therefore
// test the result first and the name second. Each call reads the class table again and so also
// refreshes m_klassen.
TErgebnis<QString> TDM_DMS::_Get_DokKlasseName_ByNummer(int KlassenNr)
{
    const TErgebnis<> gelesen = _Lese_Dokumentenklassen();
    if (!gelesen)
        return gelesen;
    for (const TDMSKlasse& k : m_klassen)
        if (k.Nummer == KlassenNr)
            return k.Name;
    return QString();
}

// Upper and lower case are ignored, but blanks are not trimmed on either side. An unknown name
// succeeds with -1, separate from a failed read.
TErgebnis<int> TDM_DMS::_Get_DokKlasseNr_ByName(const QString& Name)
{
    const TErgebnis<> gelesen = _Lese_Dokumentenklassen();
    if (!gelesen)
        return gelesen;
    for (const TDMSKlasse& k : m_klassen)
        if (k.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return k.Nummer;
    return -1;
}

// Searches only the list in memory and reads nothing, so _Lese_Dokumentenklassen has to have run
// before; with an empty list the answer is 1 for every extension. "pdf" is first brought to
// ".PDF". Whole entries are compared, so ".TIF" does not hit a class that lists only ".TIFF".
int TDM_DMS::_Get_DokKlasseNr_ByExtension(const QString& Extension) const
{
    QString ext = Extension.trimmed().toUpper();
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    for (const TDMSKlasse& k : m_klassen)
        if (k.Extension_List.split(QStringLiteral("\r\n")).contains(ext))
            return k.Nummer;
    // The fallback is class 1, not -1 as in _Get_DokKlasseNr_ByName. A caller cannot tell it from
    // a real hit on class 1.
    return 1;
}

// Joins the extensions of the classes whose export_zeichnung is 'J'. It reads the table directly
// because that column is not carried over into m_klassen. An extension listed in two such classes
// appears twice in the result.
TErgebnis<QString> TDM_DMS::_Lese_Extension_List_Export()
{
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        TransaktionsWaechter ta(m_trans);
        auto q = abfrage(m_trans,
                         QStringLiteral("select d.extension_list from dokumente_typ d where d.export_zeichnung = 'J'"));
        QStringList zeilen;
        for (const TDMSZeile& z : lesen(*q)) {
            const QString n = _Extension_Liste_Normieren(z.value(QStringLiteral("EXTENSION_LIST")).toString());
            // A class without extensions would otherwise leave a blank line in the middle of the
            // joined list.
            if (!n.isEmpty())
                zeilen << n;
        }
        ta.festschreiben();
        return zeilen.join(QStringLiteral("\r\n")).toUpper().trimmed();
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die DMS-Dokumentenklassen (Export) konnten nicht eingelesen werden:"), e);
    }
}

// Collects a group and its member groups in two queries. The group itself comes first with
// Reihenfolge 0, the members follow in their stored order. The rows are appended to whatever
// Tabelle already holds, and if the second query fails, the rows of the first remain in it.
TErgebnis<> TDM_DMS::_Get_Stamm_GruppenListe(const QString& GruppenKz, TDMSZeilen& Tabelle)
{
    // Only the search value is put into upper case, the column in the SQL is compared as it is
    // stored.
    const QString kz = GruppenKz.trimmed().toUpper();
    try {
        // This works on m_transMv, not on the archive's m_trans, so no TDMSVerbindung is opened.
        // The other methods using gebunden(m_transMv) do the same.
        TransaktionsWaechter ta(gebunden(m_transMv));
        auto q = abfrage(m_transMv,
                         QStringLiteral("select 0 as Reihenfolge, g.nummer, g.dms_gruppe_nr, g.dms_gruppen_kz, "
                                        "g.bezeichnung, g.erstellt_am from dms_stamm_gruppen g "
                                        "where g.dms_gruppen_kz = :KZ"),
                         {{QStringLiteral("KZ"), kz}});
        Tabelle << lesen(*q);
        // The outer joins also yield a row for a group without members, or for a member whose
        // master group does not exist, with empty s columns. The "is not null" condition drops
        // those rows, so only existing member groups arrive.
        auto e = abfrage(m_transMv,
                         QStringLiteral("select e.reihenfolge as Reihenfolge, s.nummer, s.dms_gruppe_nr, "
                                        "s.dms_gruppen_kz, s.bezeichnung, e.erstellt_am from dms_stamm_gruppen g "
                                        "left outer join dms_elemente_gruppen e on (e.stamm_gruppen_nr = "
                                        "g.dms_gruppe_nr) left outer join dms_stamm_gruppen s on (s.dms_gruppe_nr = "
                                        "e.element_gruppen_nr) where g.dms_gruppen_kz = :KZ and s.dms_gruppen_kz is "
                                        "not null order by e.reihenfolge"),
                         {{QStringLiteral("KZ"), kz}});
        Tabelle << lesen(*e);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die DMS-Stammgruppen der Klasse \"") + kz
                                  + QStringLiteral("\"  konnten nicht eingelesen werden:"),
                              e);
    }
}

// Answers whether the number occurs at all in dms_stamm_gruppen. A failed query comes back as an
// error and must not be read as "no".
TErgebnis<bool> TDM_DMS::_Ist_GruppenNummer_Global(int GruppenNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_transMv));
        const int n = wert(m_transMv, QStringLiteral("select count(*) from dms_stamm_gruppen g where g.dms_gruppe_nr = :NR"),
                           {{QStringLiteral("NR"), GruppenNr}})
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die Prüfung auf DMS-Stammgruppen-Nummer zur Nummer ")
                                  + QString::number(GruppenNr) + QStringLiteral(" führte zu einem Fehler:"),
                              e);
    }
}

// Takes a comma-separated list of group numbers and returns the current versions of their
// documents, newest first. The two class lists are derived from the rows found, so they name just
// the classes that occur there.
TErgebnis<> TDM_DMS::_Get_Dokumente_From_DMS_Gruppe(const QString& Gruppen, TDMSZeilen& Tabelle, QString& KlassenNummern,
                                             QString& KlassenNamen, bool MitGeloeschten)
{
    Tabelle.clear();
    KlassenNummern.clear();
    KlassenNamen.clear();
    // the groups as numbers only: the list is bound, never pasted
    QList<int> nummern;
    const QString text = Gruppen.trimmed().isEmpty() ? QStringLiteral("-1") : Gruppen.trimmed();
    // Parts that are not whole numbers are dropped without a message: "12, x, 15" searches groups
    // 12 and 15.
    for (const QString& t : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok)
            nummern << n;
    }
    // With no number left the list below would become "in ()", which is not valid SQL. The -1
    // keeps the statement well-formed.
    if (nummern.isEmpty())
        nummern << -1;
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        QString sql = QStringLiteral(
            "select d.nummer, d.nummer_dok_typ, d.dok_nr_duplikat_check, d.dok_gruppe_nummer, d.vorgang_id, "
            "d.dok_name, d.dok_extension, d.erstellt_am, d.erstellt_von_user_nummer, d.dok_create_time, "
            "d.dok_zeit_wert, d.dok_size, d.dok_sub_dir, d.arch_name, d.version_zaehler, d.GELOESCHT, "
            "d.GELOESCHT_AM, t.name as dok_klasse, t.nummer as DokTypNummer, u.name as ERSTELLT_NAME, "
            "u2.name as GELOESCHT_NAME, d.SUB_DOKUMENT, d.SUB_HAUPT_DOKUMENT_NR, d.AENDERUNGSINDEX "
            "from dokumente d left outer join dokumente_typ t on (t.nummer = d.nummer_dok_typ) "
            "left outer join user_name u on (u.nummer = d.erstellt_von_user_nummer) "
            "left outer join user_name u2 on (u2.nummer = d.GELOESCHT_VON_USER_NUMMER) where d.nummer > 0 ");
        // Only the filter on deleted documents can be switched off. Superseded versions stay out
        // in both cases, through the condition on version_aktuell.
        if (!MitGeloeschten)
            sql += QStringLiteral("and d.geloescht = 'N' ");
        sql += QStringLiteral("and d.version_aktuell = 'J' ");
        QVariantMap werte;
        QStringList platz;
        // Placeholder and map key are built from the same index, so they must change together.
        // Groups 12 and 15 give "in (:G0,:G1)" with G0 = 12 and G1 = 15. A single group is
        // compared with "=" instead.
        for (qsizetype i = 0; i < nummern.size(); ++i) {
            platz << QStringLiteral(":G%1").arg(i);
            werte.insert(QStringLiteral("G%1").arg(i), nummern[i]);
        }
        sql += nummern.size() == 1 ? QStringLiteral("and d.dok_gruppe_nummer = ") + platz[0]
                                   : QStringLiteral("and d.dok_gruppe_nummer in (") + platz.join(QLatin1Char(','))
                                         + QLatin1Char(')');
        sql += QStringLiteral(" order by d.dok_create_time desc, d.erstellt_am desc");
        TransaktionsWaechter ta(m_trans);
        // read once forward: no buffered dataset for what may be thousands of rows
        mv::db::Statement q(m_db.get(), m_trans);
        q.setSql(sql);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.execQuery();
        // The rows are fetched completely before the commit, since the open result depends on the
        // transaction that ends there.
        Tabelle = zeilenLesen(q);
        ta.festschreiben();
        QStringList nr, namen;
        // Number and name are added together, so line n of KlassenNummern belongs to line n of
        // KlassenNamen. The classes stand in the order of their first document in the sorted rows.
        // A document whose class does not exist counts as number 0 with an empty name.
        for (const TDMSZeile& z : Tabelle) {
            const QString n = QString::number(z.value(QStringLiteral("DOKTYPNUMMER")).toInt());
            if (!nr.contains(n)) {
                nr << n;
                namen << z.value(QStringLiteral("DOK_KLASSE")).toString();
            }
        }
        KlassenNummern = nr.join(QStringLiteral("\r\n"));
        KlassenNamen = namen.join(QStringLiteral("\r\n"));
        return {};
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die Dokumente der DMS-Gruppe(n) konnte(n) nicht ermittelt werden:"), e);
    }
}

// Returns at most 500 documents that are current and not deleted, newest first. Text without words
// adds no condition, so the call then lists the newest documents, of one class if KlassenNr is
// given.
TErgebnis<> TDM_DMS::_Dokumente_Suchen(const QString& Suchtext, int KlassenNr, TDMSZeilen& Treffer)
{
    Treffer.clear();
    // each word of the text (at most five) somewhere in the document's name,
    // its key or one of its index values; the words are bound, never pasted
    const QStringList woerter = Suchtext.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 5);
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        QString sql = QStringLiteral(
            "select first 500 d.nummer, d.dok_name, d.dok_gruppe_nummer, d.dok_create_time, d.dok_sub_dir, "
            "d.dok_nr_duplikat_check, d.aenderungsindex, t.name as dok_klasse, u.name as ERSTELLT_NAME "
            "from dokumente d left outer join dokumente_typ t on (t.nummer = d.nummer_dok_typ) "
            "left outer join user_name u on (u.nummer = d.erstellt_von_user_nummer) "
            "where d.nummer > 0 and d.geloescht = 'N' and d.version_aktuell = 'J' ");
        QVariantMap werte;
        // 0 or a negative number means all classes.
        if (KlassenNr > 0) {
            sql += QStringLiteral("and d.nummer_dok_typ = :KLASSE ");
            werte.insert(QStringLiteral("KLASSE"), KlassenNr);
        }
        // Each word adds its own "and" condition, so every word must be found, though each may be
        // found in a different place: one in the name, another in an index value.
        for (qsizetype i = 0; i < woerter.size(); ++i) {
            // arg() replaces every %1 in the text, so the four comparisons of a word all name the
            // same parameter, :W0 for the first word.
            const QString w = QStringLiteral(":W%1").arg(i);
            sql += QStringLiteral("and (d.dok_name containing %1 or d.dok_nr_duplikat_check containing %1 or exists "
                                  "(select 1 from dokumente_index i where i.nummer_dokumente = d.nummer and "
                                  "(i.wort containing %1 or i.bezeichner containing %1))) ")
                       .arg(w);
            // The key has no colon, unlike the placeholder in the SQL. Each word is cut to 100
            // characters before it is bound.
            werte.insert(QStringLiteral("W%1").arg(i), woerter[i].left(100));
        }
        // The number settles the order between documents with the same time, so that the cut at
        // 500 rows does not fall arbitrarily among them.
        sql += QStringLiteral("order by d.dok_create_time desc, d.nummer desc");
        TransaktionsWaechter ta(m_trans);
        mv::db::Statement q(m_db.get(), m_trans);
        q.setSql(sql);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.execQuery();
        Treffer = zeilenLesen(q);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die Dokumente konnten nicht gesucht werden:"), e);
    }
}

// Loads a document's record and its index entries into IndexDaten. False means that there is no
// such document. If reading the index entries fails, the fields of the record are already set, so
// the object is only complete when the result is true.
TErgebnis<bool> TDM_DMS::_Lese_DokumentenIndexierung(int DokumentNr, TDMSIndexDaten*& IndexDaten)
{
    // A caller may pass a null pointer and gets a new object through the reference. It is created
    // before the connection is tried, so it exists even when the method returns false or an error.
    if (!IndexDaten)
        IndexDaten = new TDMSIndexDaten(this);
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        TransaktionsWaechter ta(m_trans);
        auto q = abfrage(m_trans,
                         QStringLiteral("select d.*, u.name as erstellt_von_user_name from dokumente d left outer "
                                        "join user_name u on (u.nummer = d.erstellt_von_user_nummer) where d.nummer "
                                        "= :NUMMER"),
                         {{QStringLiteral("NUMMER"), DokumentNr}});
        const TDMSZeilen dok = lesen(*q);
        if (dok.isEmpty()) {
            // Finding nothing is a regular outcome, so the transaction is committed here too. The
            // fields of IndexDaten have not been touched at this point.
            ta.festschreiben();
            return false;
        }
        const TDMSZeile& d = dok.first();
        TDMSIndexDaten& x = *IndexDaten;
        x.Dokument_Nr = DokumentNr;
        x.Dokument_Typ_Nr = d.value(QStringLiteral("NUMMER_DOK_TYP")).toInt();
        x.Erstellt_Von_Name = d.value(QStringLiteral("ERSTELLT_VON_USER_NAME")).toString();
        x.Dokument_Nr_Duplikat_Check = d.value(QStringLiteral("DOK_NR_DUPLIKAT_CHECK")).toString();
        x.Gruppe_Nr = d.value(QStringLiteral("DOK_GRUPPE_NUMMER")).toInt();
        x.Vorgang_ID = d.value(QStringLiteral("VORGANG_ID")).toInt();
        x.Dokumenten_Name = d.value(QStringLiteral("DOK_NAME")).toString();
        x.DocName = x.Dokumenten_Name;
        x.Zeitwert = d.value(QStringLiteral("DOK_ZEIT_WERT")).toDateTime();
        x.SubDir = d.value(QStringLiteral("DOK_SUB_DIR")).toString();
        x.Aenderungsindex = d.value(QStringLiteral("AENDERUNGSINDEX")).toString();
        // This flag, AutoArchivierung and DoCopyFile do not come from the record. They are set to
        // fixed values, so whatever a passed-in object held there is overwritten.
        x.CheckIn_Version = false;
        x.Version_Stamm_Nummer = d.value(QStringLiteral("VERSION_STAMM_NUMMER")).toInt();
        x.Version_Vorgaenger_Nummer = d.value(QStringLiteral("VERSION_VORGAENGER_NUMMER")).toInt();
        x.Version_Zaehler = d.value(QStringLiteral("VERSION_ZAEHLER")).toInt();
        x.Version_Info = d.value(QStringLiteral("VERSION_INFO")).toString();
        // Only "J" counts as current; an empty column gives false.
        x.Version_Aktuell = d.value(QStringLiteral("VERSION_AKTUELL")).toString() == QLatin1String("J");
        x.AutoArchivierung = true;
        x.DoCopyFile = false;
        auto i = abfrage(m_trans, QStringLiteral("select di.* from dokumente_index di where di.nummer_dokumente = "
                                                 ":NUMMER_DOKUMENTE order by di.nummer"),
                         {{QStringLiteral("NUMMER_DOKUMENTE"), DokumentNr}});
        for (const TDMSZeile& z : lesen(*i)) {
            // The label decides the kind of entry: a row with a blank BEZEICHNER is a plain
            // keyword, one with a label such as "AUFTRAG" and the word "4711" goes into the index
            // group of that label. The query's order by number is the order in which they are
            // added.
            const QString b = z.value(QStringLiteral("BEZEICHNER")).toString().trimmed();
            if (b.isEmpty())
                x._KeyWord_Hinzufuegen(z.value(QStringLiteral("WORT")).toString());
            else
                x._IndexGruppe_Hinzufuegen(b, z.value(QStringLiteral("WORT")).toString());
        }
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Die DMS-Dokumentendaten konnten nicht eingelesen werden:\r\nDokumentennummer: ")
                                  + QString::number(DokumentNr),
                              e);
    }
}

TErgebnis<bool> TDM_DMS::_Get_DMS_Dokumente_SubDir(int DokumentNr, QString& SubDir, QString& Name)
{
    SubDir.clear();
    Name.clear();
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    try {
        TransaktionsWaechter ta(m_trans);
        auto p = prozedur(m_trans, QStringLiteral("GET_DOKUMENTE_SUBDIR"),
                          {{QStringLiteral("I_IDOKUMENT_NUMMER"), DokumentNr}});
        p->execProc();
        SubDir = p->paramByName(QStringLiteral("O_CDOK_SUB_DIR")).asString();
        Name = p->paramByName(QStringLiteral("O_CDOK_NAME")).asString();
        ta.festschreiben();
        // The name alone decides whether the document counts as found. The sub-folder may be empty
        // on true, which means the file lies directly in the archive folder.
        return !Name.isEmpty();
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Der DMS-Dokumenten-Ablage-Pfad konnten nicht ermittelt werden:"), e);
    }
}

// Builds the full path from folder, sub-folder, document number, two underscores and name.
// Sub-folder "2020/05", number 4711 and name "plan.pdf" end in "2020/05/4711__plan.pdf". An empty
// string in a successful result means that there is no document name or that the stored parts were
// refused, so callers must check for it. Whether the file exists is not looked at.
TErgebnis<QString> TDM_DMS::_Get_DMS_Dokument_Pfad(int DokumentNr)
{
    QString sub, name;
    const TErgebnis<bool> da = _Get_DMS_Dokumente_SubDir(DokumentNr, sub, name);
    if (!da)
        return da;
    if (!*da)
        return QString();
    // the sub-folder and the name as the archive service wrote them: never a way out of the archive folder
    if (sub.contains(QStringLiteral("..")) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    QString pfad = mitTrenner(ArchiveFolder);
    if (!sub.trimmed().isEmpty())
        pfad += mitTrenner(sub);
    return pfad + QString::number(DokumentNr) + QStringLiteral("__") + name;
}

// Joins the parts without asking the database. DateiName is appended as given, so the number
// prefix that _Get_DMS_Dokument_Pfad adds must already be part of it where the stored file has
// one.
QString TDM_DMS::_Get_Archiv_Dateipfad(const QString& SubDir, const QString& DateiName) const
{
    QString pfad = mitTrenner(ArchiveFolder);
    if (!SubDir.trimmed().isEmpty())
        pfad += mitTrenner(SubDir);
    return pfad + DateiName;
}

// Lists the registers of one group type together with those stored under type -1, which apply to
// every type. Registers marked as deleted are left out. Tabelle is replaced, not extended.
TErgebnis<> TDM_DMS::_Get_Register_Liste(int GruppenTyp, TDMSZeilen& Tabelle)
{
    // Declared outside the try block because the error message below quotes the statement.
    const QString sql = QStringLiteral(
        "select gr.nummer, gr.reihenfolge, gr.dms_gruppen_typ_nr, gr.nummer_dok_typ, gr.register_bez, gr.info, "
        "gr.funktion_name, gr.register_typ, gr.zeichnung_artikelstamm_register, gr.drucken_fa, "
        "gr.nummer_reportobjekt from DMS_CONF_GT_REGISTER gr where gr.nummer > 0 and gr.sy_geloescht = 'N' and "
        "((gr.dms_gruppen_typ_nr = -1) or (gr.dms_gruppen_typ_nr = :dms_gruppen_typ_nr)) order by gr.reihenfolge, "
        "gr.register_bez");
    try {
        TransaktionsWaechter ta(gebunden(m_transMv));
        // The type is forced into 0 to 255: 300 asks for 255, and -1 asks for 0. The registers of
        // type -1 come along through the SQL condition whatever is passed.
        auto q = abfrage(m_transMv, sql, {{QStringLiteral("dms_gruppen_typ_nr"), std::clamp(GruppenTyp, 0, 255)}});
        Tabelle = lesen(*q);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return fehlerErgebnis(
            QStringLiteral("Die DMS-Register konnten nicht eingelesen werden:\r\n\r\n") + sql + QStringLiteral("\r\n"), e);
    }
}

// The row is only marked, not removed; _Get_Register_Liste then leaves it out because it asks for
// sy_geloescht = 'N'. The number of changed rows is not looked at here.
TErgebnis<> TDM_DMS::_Register_Loeschen(int RegisterNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_transMv));
        ausfuehren(m_transMv, QStringLiteral("update dms_conf_gt_register r set r.sy_geloescht = 'J' where r.nummer = "
                                             ":nummer"),
                   {{QStringLiteral("nummer"), RegisterNr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return fehlerErgebnis(QStringLiteral("Das Register mit der Satznummer \"") + QString::number(RegisterNr)
                                  + QStringLiteral("\"  konnte nicht gelöscht werden:"),
                              e);
    }
}

// Registers several documents at one record, given as two texts whose lines belong together by
// position. Each document has its own transaction: if the third one fails, the first two stay
// registered, the rest is not attempted and the error is returned.
TErgebnis<> TDM_DMS::_DMS_Dokumente_IU(const QString& DokumentNummern, const QString& Namen, const QString& DokuId,
                                       const QString& SatzId)
{
    // Works on a copy because replace() changes the string in place. Both line endings are
    // accepted.
    const QStringList nummern = QString(DokumentNummern).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    const QStringList namen = QString(Namen).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < nummern.size(); ++i) {
        bool ok = false;
        const int nr = nummern[i].trimmed().toInt(&ok);
        // Blank lines, text and -1 are passed over, but the index still advances, so the names
        // stay aligned. Numbers "10", "-1", "12" with names "a.pdf", "b.pdf", "c.pdf" register 10
        // as a.pdf and 12 as c.pdf.
        if (!ok || nr == -1)
            continue;
        // value() returns an empty string when there are fewer names than numbers, where the index
        // operator would read past the end.
        const QString name = namen.value(i);
        try {
            TransaktionsWaechter ta(gebunden(m_transMv));
            // The name is passed twice: cut to 100 characters as the description and in full as
            // the file name. The path stays empty; the document is referred to by its archive
            // number.
            auto p = prozedur(m_transMv, QStringLiteral("DMS_DOKUMENTE_IU"),
                              {{QStringLiteral("I_IFORMULARNR"), 2},
                               {QStringLiteral("I_CDOKUID"), DokuId},
                               {QStringLiteral("I_CDOKUBEZ"), name.left(100)},
                               {QStringLiteral("I_CDATEINAME"), name},
                               {QStringLiteral("I_CDATEIPFAD"), QString()},
                               {QStringLiteral("I_CBEARBEITER"), Anmeldename},
                               {QStringLiteral("I_IDOKUARTNR"), 3},
                               {QStringLiteral("I_CSATZID"), SatzId},
                               {QStringLiteral("I_IDMS_DOKUMENT_NR"), nr}});
            p->execProc();
            ta.festschreiben();
        } catch (const std::exception& e) {
            return fehlerErgebnis(
                QStringLiteral("Das Registrieren von DMS-Dokumente im Artikelstamm führte zu einem Fehler:"), e);
        }
    }
    return {};
}
