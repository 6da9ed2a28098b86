/*
 * Creates, loads, saves and lists cases in the table vorgang, files their documents into the
 * archive and checks the input for taking a case over. The database methods share the one
 * transaction the constructor makes. Methods that return a TErgebnis run their work through
 * _Transaktion_Ausfuehren with a text for the failure, while the small lookups return plain texts
 * or lists. Query rows pass through zeilen as maps with upper-case keys, and vorgangAusZeile turns
 * such a map into a TVorgangDaten. The overview is built in two steps: _Uebersicht_Sql writes the
 * statement together with its parameter values, then _Vorgaenge_Lesen runs it. Filing goes from
 * _Dateien_Archivieren through _Datei_Archivieren to TDM_DMS, which receives the index data put
 * together here.
 */
#include "documents/cases/daten/vorgaenge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/daten/tdmshell.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// the columns of a case and the overview's texts (outer joins throughout)
const char* const kUebersichtSpalten =
    "  v.*, iif(coalesce(v.liefernr, 0) = 0, '', cast(v.liefernr as varchar(20))) as LIEFERNR_TEXT,\n"
    "  v.ziel_beleg_art || ' (' || coalesce(v.ziel_beleg_nr, '0') || ' / ' || coalesce(v.ziel_beleg_pos, '0') || ')'"
    " as ZIEL_BELEG_TEXT,\n"
    "  s.status as STATUS_TEXT, t.typ as TYP_TEXT, e.typ_erfassung as TYP_ERFASSUNG_TEXT,\n"
    "  u.name as ZUSTAENDIG_USER_TEXT, k.suchname as KUNDE_SUCHNAME, l.suchname as LIEFERANT_SUCHNAME\n"
    "from vorgang v\n"
    "  left outer join vorgang_status s on (s.nummer = v.status)\n"
    "  left outer join vorgang_typ t on (t.nummer = v.typ)\n"
    "  left outer join vorgang_typ_erfassung e on (e.nummer = v.typ_erfassung)\n"
    "  left outer join userdaten u on (u.nummer = v.zustaendig_nr)\n"
    "  left outer join kunden k on (k.kundennr = v.kundennr)\n"
    "  left outer join lieferst l on (l.liefnr = v.liefernr)\n";

// Expects the upper-case keys that zeilen produces. A NULL or absent column becomes 0, an empty
// text or an invalid date, and it also replaces the defaults of TVorgangDaten: a NULL status gives
// 0, not 1.
TVorgangDaten vorgangAusZeile(const QVariantMap& z)
{
    TVorgangDaten d;
    d.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
    d.Vorgang_ID = z.value(QStringLiteral("VORGANG_ID")).toInt();
    d.DMS_Gruppe_Nr = z.value(QStringLiteral("DMS_GRUPPE_NR")).toInt();
    d.Status = z.value(QStringLiteral("STATUS")).toInt();
    d.Typ_Erfassung = z.value(QStringLiteral("TYP_ERFASSUNG")).toInt();
    d.Typ = z.value(QStringLiteral("TYP")).toInt();
    d.Kurz_Text = z.value(QStringLiteral("KURZ_TEXT")).toString();
    d.Info_Text = z.value(QStringLiteral("INFO_TEXT")).toString();
    d.Bemerkung = z.value(QStringLiteral("BEMERKUNG")).toString();
    // Blanks around the customer number are dropped here as well as on saving, in the lookup and
    // in the filter, so the same number compares equal everywhere.
    d.KundenNr = z.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    d.LieferNr = z.value(QStringLiteral("LIEFERNR")).toInt();
    d.Erledigt = z.value(QStringLiteral("ERLEDIGT")).toString();
    d.Zustaendig_Nr = z.value(QStringLiteral("ZUSTAENDIG_NR")).toInt();
    d.Geloescht = z.value(QStringLiteral("GELOESCHT")).toString();
    d.Termin = z.value(QStringLiteral("TERMIN")).toDateTime();
    d.Ziel_Beleg_Art = z.value(QStringLiteral("ZIEL_BELEG_ART")).toString();
    d.Ziel_Beleg_Nr = z.value(QStringLiteral("ZIEL_BELEG_NR")).toString();
    d.Ziel_Beleg_Pos = z.value(QStringLiteral("ZIEL_BELEG_POS")).toInt();
    d.Erstellt_Am = z.value(QStringLiteral("ERSTELLT_AM")).toDateTime();
    d.Erstellt_Von = z.value(QStringLiteral("ERSTELLT_VON")).toString();
    return d;
}

// Reads the whole result into memory and closes the query, so the rows can still be used after the
// query and its transaction have ended.
QList<QVariantMap> zeilen(mv::db::Query& q)
{
    QList<QVariantMap> liste;
    q.open();
    for (; !q.eof(); q.next()) {
        QVariantMap z;
        // Keys are upper case whatever spelling the database reports, so lookups by literal name
        // work. Of two columns with the same name the later one wins, which is why the overview
        // names its joined texts STATUS_TEXT or TYP_TEXT: an alias STATUS would replace the number
        // that v.* delivers.
        for (int i = 0; i < q.fieldCount(); ++i)
            z.insert(q.field(i).fieldName().toUpper(), q.field(i).value());
        liste << z;
    }
    q.close();
    return liste;
}

} // namespace

TDMS_Vorgaenge::TDMS_Vorgaenge(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DMS_Vorgaenge"));
    // The service owns this transaction, and all its reads and writes run on it.
    m_trans = neueTransaktion(this, QStringLiteral("IBTrans_Vorgang"));
}

// Draws the number, inserts the row and commits in one guarded block. The number leaves the lambda
// by reference and is returned only when the whole block succeeded, so a caller never gets the
// number of a case that was not stored.
TErgebnis<int> TDMS_Vorgaenge::_Vorgang_Anlegen()
{
    int nummer = 0;
    auto r = _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Der Vorgang konnte nicht angelegt werden."), [&] {
        TransaktionsWaechter ta(gebunden(m_trans));
        // One number serves as both nummer and vorgang_id: with 57 drawn, both columns hold 57 and
        // the short text reads "<Neuer Vorgang 57>". Later code relies on the difference, as
        // loading looks for vorgang_id and saving for nummer.
        nummer = naechsteNummer(m_trans, QStringLiteral("SP_GEN_VORGANG_ID"));
        const int gruppe = _dataGlobal->_Get_DMS_GruppenNummer();
        ausfuehren(m_trans,
                   QStringLiteral("insert into vorgang (nummer, vorgang_id, dms_gruppe_nr, status, typ_erfassung, typ, "
                                  "kurz_text, erledigt, geloescht, termin) values (:N, :N, :G, 1, 1, 1, :K, 'N', 'N', "
                                  "current_timestamp)"),
                   {{QStringLiteral("N"), nummer},
                    {QStringLiteral("G"), gruppe},
                    {QStringLiteral("K"), QStringLiteral("<Neuer Vorgang ") + QString::number(nummer) + QLatin1Char('>')}});
        // The change is handed to the guard before the commit, in the same order as in
        // _Vorgang_Speichern.
        ta.melden(aenderung::Vorgang{nummer}, TAenderung::Neu);
        ta.festschreiben();
    });
    if (!r)
        return r;
    return nummer;
}

// Has three outcomes: the failure of the read, a refusal when no row has this vorgang_id, or the
// case. Only the columns of vorgang are read, so the joined texts of the overview are not
// available here.
TErgebnis<TVorgangDaten> TDMS_Vorgaenge::_Vorgang_Laden(int VorgangId)
{
    QList<QVariantMap> z;
    auto r = _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Der Vorgang konnte nicht gelesen werden."), [&] {
        auto q = abfrage(m_trans, QStringLiteral("select v.* from vorgang v where v.vorgang_id = :vorgang_id"),
                         {{QStringLiteral("vorgang_id"), VorgangId}});
        z = zeilen(*q);
    });
    if (!r)
        return r;
    if (z.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Vorgang ") + QString::number(VorgangId)
                                      + QStringLiteral(" ist nicht vorhanden."));
    return vorgangAusZeile(z.first());
}

// Finds the row by Nummer, so this field must come unchanged from loading. Daten is also an
// output: its Erledigt is replaced by what the status demands, whatever the caller had set. The
// target document fields and the creation fields are not part of the update, so changes to them in
// Daten are not stored.
TErgebnis<> TDMS_Vorgaenge::_Vorgang_Speichern(TVorgangDaten& Daten)
{
    return _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Der Vorgang konnte nicht gespeichert werden."), [&] {
        TransaktionsWaechter ta(gebunden(m_trans));
        // The flag is read in the same transaction as the update. Only "J", after trimming and
        // upper-casing, marks the case as done; an empty answer or any other letter gives "N".
        const QString erledigt =
            wert(m_trans, QStringLiteral("select coalesce(s.vorgang_erledigt_setzen, 'N') from vorgang_status s where "
                                         "s.nummer = :S"),
                 {{QStringLiteral("S"), Daten.Status}})
                .toString()
                .trimmed()
                .toUpper();
        Daten.Erledigt = erledigt == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
        // Values that mean "none" are stored as NULL: a blank customer number, a supplier or
        // responsible user of 0 or less, an invalid date. Loading turns them back into an empty
        // text, 0 or an invalid date, so a case survives the round trip unchanged. The short text
        // is cut to 100 characters, and Geloescht is stored as "N" unless it is exactly "J".
        ausfuehren(m_trans,
                   QStringLiteral("update vorgang set vorgang_id = :VORGANG_ID, dms_gruppe_nr = :DMS_GRUPPE_NR, status = "
                                  ":STATUS, typ_erfassung = :TYP_ERFASSUNG, typ = :TYP, kurz_text = :KURZ_TEXT, "
                                  "info_text = :INFO_TEXT, bemerkung = :BEMERKUNG, kundennr = :KUNDENNR, liefernr = "
                                  ":LIEFERNR, erledigt = :ERLEDIGT, zustaendig_nr = :ZUSTAENDIG_NR, geloescht = "
                                  ":GELOESCHT, termin = :TERMIN where nummer = :NUMMER"),
                   {{QStringLiteral("VORGANG_ID"), Daten.Vorgang_ID},
                    {QStringLiteral("DMS_GRUPPE_NR"), Daten.DMS_Gruppe_Nr},
                    {QStringLiteral("STATUS"), Daten.Status},
                    {QStringLiteral("TYP_ERFASSUNG"), Daten.Typ_Erfassung},
                    {QStringLiteral("TYP"), Daten.Typ},
                    {QStringLiteral("KURZ_TEXT"), Daten.Kurz_Text.left(100)},
                    {QStringLiteral("INFO_TEXT"), Daten.Info_Text},
                    {QStringLiteral("BEMERKUNG"), Daten.Bemerkung},
                    {QStringLiteral("KUNDENNR"), Daten.KundenNr.trimmed().isEmpty() ? QVariant() : QVariant(Daten.KundenNr.trimmed())},
                    {QStringLiteral("LIEFERNR"), Daten.LieferNr > 0 ? QVariant(Daten.LieferNr) : QVariant()},
                    {QStringLiteral("ERLEDIGT"), Daten.Erledigt},
                    {QStringLiteral("ZUSTAENDIG_NR"), Daten.Zustaendig_Nr > 0 ? QVariant(Daten.Zustaendig_Nr) : QVariant()},
                    {QStringLiteral("GELOESCHT"), Daten.Geloescht == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("TERMIN"), Daten.Termin.isValid() ? QVariant(Daten.Termin) : QVariant()},
                    {QStringLiteral("NUMMER"), Daten.Nummer}});
        // Reports Vorgang_ID, not the Nummer used in the where clause, because aenderung::Vorgang
        // identifies a case by that number.
        ta.melden(aenderung::Vorgang{Daten.Vorgang_ID});
        ta.festschreiben();
    });
}

QStringList TDMS_Vorgaenge::_Nachschlagen(const QString& Tabelle)
{
    // the tables and their text columns are fixed here, never taken from outside
    static const QHash<QString, QString> spalten{{QStringLiteral("VORGANG_STATUS"), QStringLiteral("STATUS")},
                                                 {QStringLiteral("VORGANG_TYP"), QStringLiteral("TYP")},
                                                 {QStringLiteral("VORGANG_TYP_ERFASSUNG"), QStringLiteral("TYP_ERFASSUNG")},
                                                 {QStringLiteral("USERDATEN"), QStringLiteral("NAME")}};
    // The spelling of the table name does not matter. An unknown name yields an empty column, and
    // the method returns an empty list before it touches the database.
    const QString spalte = spalten.value(Tabelle.toUpper());
    if (spalte.isEmpty())
        return {};
    // Users are limited to numbers above 0, the other tables by their deleted flag. The coalesce
    // lets rows count whose flag is NULL; without it the comparison would be unknown and they
    // would drop out.
    const QString bedingung = Tabelle.toUpper() == QLatin1String("USERDATEN")
                                  ? QStringLiteral("t.NUMMER > 0")
                                  : QStringLiteral("coalesce(t.GELOESCHT, 'N') <> 'J'");
    QStringList liste;
    TransaktionsWaechter ta(gebunden(m_trans));
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed list above. VORGANG_TYP gives "select t.TYP, t.NUMMER from VORGANG_TYP t where
    // coalesce(t.GELOESCHT, 'N') <> 'J' order by t.NUMMER".
    auto q = abfrage(m_trans, QStringLiteral("select t.%1, t.NUMMER from %2 t where %3 order by t.NUMMER")
                                  .arg(spalte, Tabelle.toUpper(), bedingung));
    // The column name is also the key into the row, so the entries of the fixed list must stay
    // upper case to match the keys made by zeilen.
    for (const QVariantMap& z : zeilen(*q))
        liste << z.value(spalte).toString() + QLatin1Char('\t') + z.value(QStringLiteral("NUMMER")).toString();
    ta.festschreiben();
    return liste;
}

QString TDMS_Vorgaenge::_Kunde_Suchname(const QString& KundenNr)
{
    // Without a number there is nothing to look up, so no transaction is started.
    if (KundenNr.trimmed().isEmpty())
        return QString();
    TransaktionsWaechter ta(gebunden(m_trans));
    const QString s = wert(m_trans, QStringLiteral("select suchname from kunden where kundennr = :K"),
                           {{QStringLiteral("K"), KundenNr.trimmed()}})
                          .toString();
    ta.festschreiben();
    return s;
}

QString TDMS_Vorgaenge::_Lieferant_Suchname(int LieferNr)
{
    // 0 is what loading gives for a case without a supplier, so such a case gets an empty name
    // without a query.
    if (LieferNr <= 0)
        return QString();
    TransaktionsWaechter ta(gebunden(m_trans));
    const QString s =
        wert(m_trans, QStringLiteral("select suchname from lieferst where liefnr = :L"), {{QStringLiteral("L"), LieferNr}})
            .toString();
    ta.festschreiben();
    return s;
}

// Keeps the order, the file's own key words first, and does not remove duplicates. "Rechnung
// offen; Mai,," with the short text "Angebot  Pumpe;eilig" gives "Rechnung offen", "Mai",
// "Angebot", "Pumpe", "eilig".
QStringList TDMS_Vorgaenge::_Schluesselwoerter(const QString& KeyWords, const QString& KurzText)
{
    static const QRegularExpression trenner(QStringLiteral("[\\r\\n;,]+"));
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    QStringList woerter;
    const auto hinzu = [&](const QStringList& teile) {
        for (const QString& t : teile)
            if (!t.trimmed().isEmpty())
                woerter << t.trimmed();
    };
    // The file's key words are split at line breaks, semicolons and commas only, so a phrase with
    // a blank inside stays one key word.
    hinzu(KeyWords.split(trenner));
    QString kurz = KurzText;
    // Each run of white space becomes a line break, which the separator below already knows. That
    // is how the short text falls into single words while the file's key words do not.
    kurz.replace(leer, QStringLiteral("\n"));
    hinzu(kurz.split(trenner));
    return woerter;
}

QString TDMS_Vorgaenge::_Arbeitsverzeichnis(TDM_DMS& Dms, int Gruppe)
{
    // A case loaded without a group has 0 here; the check keeps such cases from sharing a folder
    // "MV_DMS_0".
    if (Gruppe <= 0)
        return QString();
    return Dms._Get_Lokales_Datenverzeichnis(QStringLiteral("MV_DMS_") + QString::number(Gruppe));
}

// Builds the index data for one file and passes them on with the source path. Datei itself is not
// changed: marking it as filed and deleting the source are left to _Dateien_Archivieren.
TErgebnis<> TDMS_Vorgaenge::_Datei_Archivieren(TDM_DMS& Dms, const TVorgangDaten& Vorgang,
                                               const TVorgangTexte& Texte, TVorgangDatei& Datei)
{
    const QString quelle = Datei.FILE_DOK_DIR_NAME;
    // A path that does not exist or that names a folder ends here, before any index data are
    // built.
    if (!QFileInfo(quelle).isFile())
        return TErgebnis<>::Abgebrochen();
    TDMSIndexDaten x;
    x.Erstellt_Von_Name = Anmeldename;
    // Only a negative document type falls back to 1; a 0 is passed on as it is.
    x.Dokument_Typ_Nr = Datei.DMS_DOK_TYP_NR < 0 ? 1 : Datei.DMS_DOK_TYP_NR;
    x.Dokument_Nr_Duplikat_Check.clear();
    x.Gruppe_Nr = Vorgang.DMS_Gruppe_Nr;
    x.Vorgang_ID = Vorgang.Vorgang_ID;
    x.Zeitwert = QDateTime::currentDateTime();
    // The source is to be copied, so it still exists if the filing fails and can be tried again.
    x.DoCopyFile = true;
    x.AutoArchivierung = false;
    for (const QString& w : _Schluesselwoerter(Datei.KEYWORDS, Vorgang.Kurz_Text))
        x._KeyWord_Hinzufuegen(w);
    x._IndexGruppe_Hinzufuegen(QStringLiteral("EINGANG_ART"), Texte.EingangArt);
    x._IndexGruppe_Hinzufuegen(QStringLiteral("EINGANG_TYP"), Texte.EingangTyp);
    // Number and search name are written as a pair or not at all, so a case without a customer
    // gets no empty index entries. The supplier below follows the same rule.
    if (!Vorgang.KundenNr.trimmed().isEmpty()) {
        x._IndexGruppe_Hinzufuegen(QStringLiteral("KUNDE_NUMMER"), Vorgang.KundenNr);
        x._IndexGruppe_Hinzufuegen(QStringLiteral("KUNDE_SUCHNAME"), Texte.KundeSuchname);
    }
    if (Vorgang.LieferNr > 0) {
        x._IndexGruppe_Hinzufuegen(QStringLiteral("LIEFERANT_NUMMER"), QString::number(Vorgang.LieferNr));
        x._IndexGruppe_Hinzufuegen(QStringLiteral("LIEFERANT_SUCHNAME"), Texte.LieferantSuchname);
    }
    // A new name made of blanks counts as none, and the original file name is used instead.
    return Dms._Datei_Archivieren_Als(quelle, Datei.FILE_NAME_NEW.trimmed().isEmpty() ? Datei.FILE_NAME_ORIGINAL
                                                                                 : Datei.FILE_NAME_NEW,
                                      x);
}

// A failure does not stop the loop; the remaining files are still tried. An empty result means
// that no file failed, which is also the case for an empty list.
QStringList TDMS_Vorgaenge::_Dateien_Archivieren(TDM_DMS& Dms, const TVorgangDaten& Vorgang,
                                                 const TVorgangTexte& Texte, QList<TVorgangDatei>& Dateien)
{
    QStringList fehlgeschlagen;
    for (TVorgangDatei& d : Dateien) {
        // Files marked by an earlier run are skipped, so after a partial failure the method can be
        // called again with the same list and handles only the rest.
        if (d.ARCHIVIERT)
            continue;
        const TErgebnis<> r = _Datei_Archivieren(Dms, Vorgang, Texte, d);
        if (!r) {
            // the reason of a refused or failed filing goes with the file's line
            fehlgeschlagen << (r.Meldung().trimmed().isEmpty()
                                   ? d.FILE_DOK_DIR_NAME
                                   : d.FILE_DOK_DIR_NAME + QStringLiteral(":\r\n") + r.Meldung().trimmed());
            continue;
        }
        // The mark is set before the source is deleted, so a file that is in the archive is not
        // filed a second time even if its source stays on the disk.
        d.ARCHIVIERT = true;
        // Deletion comes only after successful filing, and only for "MOVE"; with any other drop
        // effect the source stays where it is.
        if (d.DROP_EFFECT == QLatin1String("MOVE") && QFileInfo::exists(d.FILE_DOK_DIR_NAME))
            QFile::remove(d.FILE_DOK_DIR_NAME);
    }
    return fehlgeschlagen;
}

QString TDMS_Vorgaenge::_Erstellt_Am_Von(const QDateTime& Am, const QString& Von)
{
    // In this format MM is the month and mm the minutes, and hh counts through 24 hours because
    // there is no AM/PM mark. An invalid date gives an empty text, so only the name in brackets
    // remains.
    return Am.toString(QStringLiteral("dd.MM.yy  hh:mm")) + QStringLiteral("  (") + Von.trimmed() + QLatin1Char(')');
}

// Every character other than 0 to 9 acts as a separator, so the result can be placed directly in
// an "in (...)" list. A minus sign is no exception: "10-12" becomes "10,12", two single numbers
// and not a range. Text without digits gives an empty result, which callers take as no filter.
QString TDMS_Vorgaenge::_Nummern_Liste(const QString& Text)
{
    QString t = Text;
    for (QChar& c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            c = QLatin1Char(' ');
    // Skipping empty parts prevents doubled, leading or trailing commas, which would make the "in"
    // list invalid SQL.
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(','));
}

// Statement and Werte belong together: each placeholder written into the text gets its value under
// the same name. Both must be passed on as a pair, as _Vorgaenge_Lesen does.
QString TDMS_Vorgaenge::_Uebersicht_Sql(const TVorgangFilter& Filter, QVariantMap& Werte)
{
    // Values left from an earlier call would have no placeholder in the new statement.
    Werte.clear();
    QString sql = QStringLiteral("select\n");
    // A limit of 0 or less means all rows. Since the statement sorts by number downwards, a limit
    // of 30 keeps the 30 highest case numbers.
    if (Filter.Limit > 0)
        sql += QStringLiteral("  first (%1)\n").arg(Filter.Limit);
    // The condition that opens the where clause lets every following filter start with "and",
    // whichever of them is the first in use.
    sql += QLatin1String(kUebersichtSpalten) + QStringLiteral("where\n    v.nummer > 0 -- Dummy\n");
    // the lists hold digits and commas only
    const QString vorgaenge = _Nummern_Liste(Filter.VorgangNummern);
    // Given case numbers replace all the other filters. A case asked for by number is therefore
    // found even if it is done or deleted; only the row limit still applies.
    if (!vorgaenge.isEmpty()) {
        sql += QStringLiteral("    and v.vorgang_id in (") + vorgaenge + QStringLiteral(")\n");
    } else {
        // a condition "… cast(" compares with the text as a longer text
        const auto bedingung = [&](const QString& text, const QString& name, const QVariant& wert) {
            // The end of the text decides the form. "v.status =" becomes "and v.status = :STATUS",
            // while "v.kundennr = cast(" becomes "and v.kundennr = cast( :KUNDENNR as
            // varchar(200))". The closing bracket is added here, so callers leave it open.
            const bool alsText = text.endsWith(QLatin1String("cast("));
            sql += QStringLiteral("    and ") + text + QStringLiteral(" :") + name
                   + (alsText ? QStringLiteral(" as varchar(200))") : QString()) + QLatin1Char('\n');
            // no column compared so holds 200 characters: a longer text
            // still finds nothing
            Werte.insert(name, alsText ? QVariant(wert.toString().left(200)) : wert);
        };
        const QString gruppen = _Nummern_Liste(Filter.GruppenNummern);
        if (!gruppen.isEmpty())
            sql += QStringLiteral("    and v.dms_gruppe_nr in (") + gruppen + QStringLiteral(")\n");
        // The numeric filters apply from 1 upwards; the default -1 and also 0 mean that no choice
        // was made.
        if (Filter.Status > 0)
            bedingung(QStringLiteral("v.status ="), QStringLiteral("STATUS"), Filter.Status);
        if (Filter.Typ > 0)
            bedingung(QStringLiteral("v.typ ="), QStringLiteral("TYP"), Filter.Typ);
        if (Filter.TypErfassung > 0)
            bedingung(QStringLiteral("v.typ_erfassung ="), QStringLiteral("TYP_ERFASSUNG"), Filter.TypErfassung);
        // The two switches widen the result: when set, finished or deleted cases appear in
        // addition to the others, not alone.
        if (!Filter.Erledigt)
            sql += QStringLiteral("    and v.ERLEDIGT = 'N'\n");
        if (!Filter.Geloescht)
            sql += QStringLiteral("    and v.geloescht = 'N'\n");
        // a day range: from the start of the first day to before the day after the last
        const auto tage = [&](const QString& spalte, const QString& name, const QDate& von, const QDate& bis) {
            // Each end of the range is optional, so a start without an end gives an open range.
            if (von.isValid())
                bedingung(spalte + QStringLiteral(" >="), name + QStringLiteral("_VON"), QDateTime(von, QTime(0, 0)));
            // From the 3rd to the 3rd gives ">= 3rd 00:00" and "< 4th 00:00", so an entry at 17:30
            // on that day is included.
            if (bis.isValid())
                bedingung(spalte + QStringLiteral(" <"), name + QStringLiteral("_BIS"), QDateTime(bis.addDays(1), QTime(0, 0)));
        };
        // The names give separate parameters such as TERMIN_VON and ERFASSUNG_VON; with a shared
        // name the second range would overwrite the first one's values in the map.
        tage(QStringLiteral("v.termin"), QStringLiteral("TERMIN"), Filter.TerminVon, Filter.TerminBis);
        tage(QStringLiteral("v.erstellt_am"), QStringLiteral("ERFASSUNG"), Filter.ErfassungVon, Filter.ErfassungBis);
        if (!Filter.KundenNr.trimmed().isEmpty())
            // a longer text than the column holds finds nothing (the
            // parameter would take the column's length and fail)
            bedingung(QStringLiteral("v.kundennr = cast("), QStringLiteral("KUNDENNR"), Filter.KundenNr.trimmed());
        bool zahl = false;
        // Text that is blank or not a whole number adds no condition. A typed 0 does count as a
        // number here, unlike in the filters above.
        const int liefer = Filter.LieferNr.trimmed().toInt(&zahl);
        if (zahl)
            bedingung(QStringLiteral("v.liefernr ="), QStringLiteral("LIEFERNR"), liefer);
        if (Filter.Zustaendig > 0)
            bedingung(QStringLiteral("v.zustaendig_nr ="), QStringLiteral("ZUSTAENDIG_NR"), Filter.Zustaendig);
        if (!Filter.ZielBelegArt.trimmed().isEmpty())
            bedingung(QStringLiteral("v.ziel_beleg_art = cast("), QStringLiteral("ZIEL_BELEG_ART"), Filter.ZielBelegArt.trimmed());
        if (!Filter.ZielBelegNr.trimmed().isEmpty())
            bedingung(QStringLiteral("v.ziel_beleg_nr = cast("), QStringLiteral("ZIEL_BELEG_NR"), Filter.ZielBelegNr.trimmed());
        // toInt sets zahl anew, so the outcome for the supplier number does not carry over to the
        // position.
        const int pos = Filter.ZielBelegPos.trimmed().toInt(&zahl);
        if (zahl)
            bedingung(QStringLiteral("v.ziel_beleg_pos ="), QStringLiteral("ZIEL_BELEG_POS"), pos);
        // Finds the text anywhere in the short text, with both sides in upper case. It is written
        // out by hand because bedingung cannot wrap the parameter in upper().
        if (!Filter.Beschreibung.trimmed().isEmpty()) {
            sql += QStringLiteral("    and upper(v.kurz_text) containing upper(cast(:BESCHREIBUNG as varchar(100)))\n");
            Werte.insert(QStringLiteral("BESCHREIBUNG"), Filter.Beschreibung.trimmed());
        }
    }
    sql += QStringLiteral("Order By\n  V.NUMMER Desc");
    return sql;
}

// No matching case is a success with an empty list, unlike _Vorgang_Laden, where a missing row is
// a refusal.
TErgebnis<QList<QVariantMap>> TDMS_Vorgaenge::_Vorgaenge_Lesen(const TVorgangFilter& Filter)
{
    QVariantMap werte;
    const QString sql = _Uebersicht_Sql(Filter, werte);
    QList<QVariantMap> z;
    auto r = _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Die Vorgänge konnten nicht gelesen werden."), [&] {
        auto q = abfrage(m_trans, sql, werte);
        z = zeilen(*q);
    });
    if (!r)
        return r;
    return z;
}

// Checks only what was typed and does not ask the database, so it does not tell whether the named
// document exists.
TErgebnis<TVorgangZielBelegData> TDMS_Vorgaenge::_Uebernahme_Pruefen(const TVorgangUebernahme& Eingabe,
                                                                     int VorgangSatznummer)
{
    // The default of -1 stands for no choice yet and is refused here together with anything above
    // Zuordnen.
    if (Eingabe.Option < 0 || Eingabe.Option > TVorgangUebernahme::Zuordnen)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Bitte wählen Sie zunächst aus, wie Sie den Vorgang übernehmen möchten."));
    TVorgangZielBelegData d;
    d.VorgangSatznummer = VorgangSatznummer;
    // -1 as number and position marks a document that has no number yet. The values stay for a new
    // document and are replaced below for a link.
    d.BelegNr = QStringLiteral("-1");
    d.PosNr = -1;
    if (Eingabe.Option != TVorgangUebernahme::Zuordnen) {
        // the new document's form links the case once it made its head
        d.BelegArt = T_dataGlobal::_Vorgang_Belegart(Eingabe.Option);
        return d;
    }
    if (Eingabe.Belegart.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie die gewünschte Belegart an."));
    if (Eingabe.BelegNr.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie die Beleg-Nummer an."));
    // Set only on this path, after both required entries are present; a new document returns
    // before it.
    d.Aktiv = true;
    d.BelegArt = Eingabe.Belegart.trimmed();
    d.BelegNr = Eingabe.BelegNr.trimmed();
    bool zahl = false;
    // The position is optional: "10" gives 10, while a blank or non-numeric entry gives 0 and is
    // not refused.
    const int pos = Eingabe.BelegPos.trimmed().toInt(&zahl);
    d.PosNr = zahl ? pos : 0;
    return d;
}
