/*
 * Exchanges planning data between the program's own database and the ZorIrevu database. Statements
 * for the own tables run on ta_Fauser, those for the foreign ones on dbFauser, which Verbinden has
 * to open first. _Synchronisieren drives a run: customers, order positions and BDE times go out,
 * then plan times and project dates are fetched, and the results are gathered in the TFauserLauf
 * it returns. Failed foreign statements are caught and turned into texts or counts, with Protokoll
 * as the shared log of the run. The remaining methods read and maintain the planning flags and the
 * cost centre conversion.
 */
#include "interfaces/zorirevu/daten/dataplanungfauser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "core/main/hauptwerte.h"
#include "interfaces/zorirevu/daten/fauserhilfen.h"
#include "interfaces/zorirevu/daten/zorirevuwerte.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace zorirevu;
using namespace zorirevu::intern;

namespace {


// a text of the filter as a whole number, none when empty; false when it is not one
bool ganzzahlFilter(const QString& t, std::optional<int>& zahl)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return true;
    bool ok = false;
    // " 12 " gives 12. For "12a" the result is false although zahl then holds a 0, so the caller
    // must check the result before it looks at zahl.
    zahl = s.toInt(&ok);
    return ok;
}

} // namespace

// --- the connection ------------------------------------------------------------------------

TFauserVerbindung::TFauserVerbindung(QObject* owner) : mv::fremd::Verbindung(QStringLiteral("dbFauser"), owner)
{
    setObjectName(QStringLiteral("dbFauser"));
}

// Returns nothing about success; the caller asks Connected() afterwards, as Verbinden does, and
// finds the reason in Fehler().
void TFauserVerbindung::SetConnected(bool An)
{
    if (!An) {
        Schliessen();
        return;
    }
    // An open connection is kept as it is, so a changed Fauser_Alias takes effect only after a
    // disconnect.
    if (Connected())
        return;
    // The alias selects the driver: the path of an existing file is opened with SQLite, anything
    // else is taken as the name of an ODBC data source. A path with no file behind it therefore
    // goes to ODBC too. An empty alias only sets the error text and opens nothing.
    const QString alias = Fauser_Alias.trimmed();
    if (alias.isEmpty())
        FehlerSetzen(QStringLiteral("Kein Alias eingetragen."));
    // a database file stands for the data source; one that is not there is never made
    else if (QFileInfo(alias).isFile())
        SqliteOeffnen(alias);
    else
        OdbcOeffnen(alias, Fauser_Benutzer);
}

// --- the module ------------------------------------------------------------------------------

T_dataPlanungFauser::T_dataPlanungFauser(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataPlanungFauser"));
    // Made here but not opened; that waits for Verbinden.
    dbFauser = new TFauserVerbindung(this);
    ta_Fauser = neueTransaktion(this, QStringLiteral("ta_PlanungFauser"));
}

T_dataPlanungFauser::~T_dataPlanungFauser() = default;

bool T_dataPlanungFauser::Verbinden()
{
    dbFauser->SetConnected(true);
    return dbFauser->Connected();
}

void T_dataPlanungFauser::Trennen()
{
    dbFauser->SetConnected(false);
}

bool T_dataPlanungFauser::Verbunden() const
{
    return dbFauser->Connected();
}

QString T_dataPlanungFauser::Verbindungsfehler() const
{
    return dbFauser->Fehler();
}

void T_dataPlanungFauser::protokollieren(const QString& Zeilen)
{
    Protokoll += Zeilen + QStringLiteral("\r\n\r\n");
}

void T_dataPlanungFauser::fortschritt(TFauserSchritt Schritt, int Nummer, int Anzahl, const QString& Satz)
{
    if (!Fortschritt)
        return;
    // The percentage is cut to a whole number: record 3 of 7 gives 300 / 7 = 42. Without a total
    // -1 is passed, which also avoids the division by zero.
    Fortschritt(Schritt, Anzahl > 0 ? Nummer * 100 / Anzahl : -1, Satz);
    // Lets the window repaint during a long run. Other waiting events, clicks included, are
    // delivered here as well, so program state can change between two records.
    QCoreApplication::processEvents();
}

QString T_dataPlanungFauser::datumText(const QDateTime& d) const
{
    // the date as ZorIrevu reads it: the [Fauser] DatumFormat (a Qt format)
    const QString format = Fauser_DatumFormat.trimmed().isEmpty() ? QStringLiteral("dd.MM.yyyy hh:mm:ss")
                                                                   : Fauser_DatumFormat.trimmed();
    // An invalid date gives an empty text.
    return d.toString(format);
}

QString T_dataPlanungFauser::jetzt() const
{
    return datumText(QDateTime::currentDateTime());
}

// A failed statement is counted and logged instead of thrown, so the caller can go on with the
// next one. Fehler is a running counter here and is never reset; in schreiben the parameter of
// that name is a text.
bool T_dataPlanungFauser::fauserAusfuehren(const QString& Sql, const QVariantList& Werte, int& Fehler)
{
    try {
        fauserAbfrage(dbFauser, Sql, Werte);
        return true;
    } catch (const std::exception& e) {
        ++Fehler;
        protokollieren(QStringLiteral("Planzeiten: ") + sqlMitWerten(Sql, Werte) + QStringLiteral("\r\n") +
                       QString::fromUtf8(e.what()));
        return false;
    }
}

// One row into an IMP table, every value bound; Interface and Mode are
// part of the values. With Debug the statement goes into the protocol.
bool T_dataPlanungFauser::schreiben(const QString& Tabelle, const QList<QPair<QString, QVariant>>& Werte,
                                    const QString& Satz, int Modus, QString& Fehler)
{
    // The three lists grow in the same pass, so the nth "?" belongs to the nth value. The columns
    // A and B for table T give "insert into T (A, B) values (?, ?)".
    QStringList spalten, marken;
    QVariantList werte;
    for (const auto& [spalte, wert] : Werte) {
        spalten << spalte;
        marken << QStringLiteral("?");
        werte << wert;
    }
    // Table and column names are put into the statement as text, since only values can be bound;
    // they must come from the code and not from input.
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(Tabelle, spalten.join(QStringLiteral(", ")), marken.join(QStringLiteral(", ")));
    // Set before the statement runs, so that the debug entry and the handler can both use it.
    // After a failure it holds the statement followed by the database's message, after a success
    // it is empty.
    Fehler = sqlMitWerten(sql, werte);
    if (Debug)
        protokollieren(QStringLiteral("DEBUG:\r\n") + Satz + QStringLiteral("\r\nBearbKz: ") + QString::number(Modus) +
                       QStringLiteral("\r\n") + Fehler);
    try {
        fauserAbfrage(dbFauser, sql, werte);
        Fehler.clear();
        return true;
    } catch (const std::exception& e) {
        Fehler += QStringLiteral("\r\n") + QString::fromUtf8(e.what());
        return false;
    }
}

// --- the module's query ------------------------------------------------------------------------

TErgebnis<QString> T_dataPlanungFauser::_Planungskennzeichen(int AuftragNr, int AufPos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Fauser,
                         QStringLiteral("select Nummer, AuftragNr, Aufpos, PlanFauserKz from Aufpos where AuftragNr = "
                                        ":A and Aufpos = :P and PreisArt = 'A'"),
                         {{QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AufPos}});
        q->open();
        // A missing position is Abgelehnt and not a Fehler, while a found one without a flag gives
        // an empty text. The query is declared after the guard and so is destroyed before it on
        // this early way out.
        if (q->eof())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Auftragsposition wurde nicht gefunden."));
        const QString kz = feldText(*q, "PLANFAUSERKZ");
        q->close();
        ta.festschreiben();
        return kz;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Auftragsposition."), fehlerText(e));
    }
}

TErgebnis<> T_dataPlanungFauser::_Planungskennzeichen_Setzen(int AuftragNr, int AufPos, const QString& Kennzeichen)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        // The flag is cut to ten characters, which leaves "aktualis." with its nine whole. Unlike
        // handKennzeichen this method does not check which flag it is given.
        ausfuehren(ta_Fauser,
                   QStringLiteral("update Aufpos set PlanFauserKz = :KZ where AuftragNr = :A and Aufpos = :P and "
                                  "PreisArt = 'A'"),
                   {{QStringLiteral("KZ"), Kennzeichen.left(10)}, {QStringLiteral("A"), AuftragNr},
                    {QStringLiteral("P"), AufPos}});
        // the order's positions show the flag
        ta.melden(aenderung::Auftrag{AuftragNr, AufPos}, TAenderung::Geaendert, this);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern des Planungskennzeichens."), fehlerText(e));
    }
}

// --- order positions ---------------------------------------------------------------------------

TErgebnis<QList<TFauserAufpos>> T_dataPlanungFauser::_Hole_Aufpos(const TFauserAufposFilter& Filter)
{
    static const QStringList operatoren = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
    std::optional<int> auftrag, pos;
    // All three inputs are checked before the statement is built. ">" with " 500 " and an empty
    // position passes and later adds "and (P.AuftragNr > :A)" with 500 bound; an unknown operator
    // is refused even when no order number was entered.
    if (!operatoren.contains(Filter.Operator) || !ganzzahlFilter(Filter.AuftragNr, auftrag) ||
        !ganzzahlFilter(Filter.AufPos, pos))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Auftragsnummer und Position sind ganze Zahlen."));
    // Only positions carrying one of the two flags and a TeileID above 0 come into question,
    // whatever the filter says. The left join keeps a position whose article is missing, with
    // IdentNr and AendIndex empty.
    QString sql = QStringLiteral(
        "select P.Nummer, P.AuftragNr, P.AufPos, P.BMenge, P.KundenNr, P.ArtikelNr, P.Artikelbez, P.BestellNr, "
        "P.BestPos, P.Termin, P.InternerTermin, P.TeileID, P.PlanFauserKZ, P.Produktionsbemerkung, A.IdentNr, "
        "A.AendIndex from Aufpos P left join Artikel A on A.ArtikelNr = P.ArtikelNr "
        "where P.PlanFauserKZ in ('aktualis.', 'löschen') and P.TeileID > 0");
    QVariantMap werte;
    if (auftrag) {
        // the operator is one of the three above, never the typed text
        sql += QStringLiteral(" and (P.AuftragNr ") + Filter.Operator + QStringLiteral(" :A)");
        werte.insert(QStringLiteral("A"), *auftrag);
    }
    if (pos) {
        sql += QStringLiteral(" and (P.Aufpos = :P)");
        werte.insert(QStringLiteral("P"), *pos);
    }
    // Another text, an empty one included, adds no condition, so positions with either flag are
    // listed.
    if (Filter.Kennzeichen == kAktualis || Filter.Kennzeichen == kLoeschen) {
        sql += QStringLiteral(" and P.PlanFauserKZ = :KZ");
        werte.insert(QStringLiteral("KZ"), Filter.Kennzeichen);
    }
    sql += QStringLiteral(" order by P.AuftragNr, P.AufPos");
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<TFauserAufpos> l;
        auto q = abfrage(ta_Fauser, sql, werte);
        for (q->open(); !q->eof(); q->next()) {
            TFauserAufpos p;
            p.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            p.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            p.AufPos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
            p.BMenge = q->fieldByName(QStringLiteral("BMENGE")).asDouble();
            p.KundenNr = feldText(*q, "KUNDENNR");
            p.ArtikelNr = feldText(*q, "ARTIKELNR");
            p.Artikelbez = feldText(*q, "ARTIKELBEZ");
            p.BestellNr = feldText(*q, "BESTELLNR");
            p.BestPos = q->fieldByName(QStringLiteral("BESTPOS")).asInteger();
            p.Termin = q->fieldByName(QStringLiteral("TERMIN")).asDate();
            p.InternerTermin = q->fieldByName(QStringLiteral("INTERNERTERMIN")).asDate();
            p.TeileID = q->fieldByName(QStringLiteral("TEILEID")).asInteger();
            p.PlanFauserKz = feldText(*q, "PLANFAUSERKZ");
            p.Produktionsbemerkung = feldText(*q, "PRODUKTIONSBEMERKUNG");
            p.IdentNr = feldText(*q, "IDENTNR");
            p.AendIndex = feldText(*q, "AENDINDEX");
            l.append(p);
        }
        // The query is closed before its transaction ends. If a row fails on the way, the handler
        // returns the error and the rows read so far are dropped.
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem bei Übernahme der Auftrags-Positionen"), fehlerText(e));
    }
}

TErgebnis<QList<QStringList>> T_dataPlanungFauser::_Hole_Kunden(const QString& Kennzeichen)
{
    QString sql = QStringLiteral("select KUNDENNR, NAME, PLANFAUSERKZ from KUNDEN where ART = 'Kunde'");
    QVariantMap werte;
    // An empty flag means no restriction, so customers without a flag are listed too.
    if (!Kennzeichen.isEmpty()) {
        sql += QStringLiteral(" and PLANFAUSERKZ = :KZ");
        werte.insert(QStringLiteral("KZ"), Kennzeichen);
    }
    sql += QStringLiteral(" order by NAME");
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<QStringList> l;
        auto q = abfrage(ta_Fauser, sql, werte);
        // Callers get plain texts and have to rely on this order: number, name, flag.
        for (q->open(); !q->eof(); q->next())
            l.append({feldText(*q, "KUNDENNR"), feldText(*q, "NAME"), feldText(*q, "PLANFAUSERKZ")});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Kunden"), fehlerText(e));
    }
}

// --- cost centre conversion -------------------------------------------------------------------

TErgebnis<> T_dataPlanungFauser::handKennzeichen(const QString& Sql, const QVariant& Nummer, const QString& Kennzeichen,
                                                 const QString& Fehler)
{
    const QString kz = Kennzeichen.trimmed();
    // Compared after trimming but with upper and lower case kept apart: " OK " is stored as "OK",
    // "ok" is refused. The statement handed in must use the names :KZ and :NR.
    if (kz != QLatin1String("aktualis.") && kz != QLatin1String("OK"))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Erlaubt sind: aktualis., OK"));
    try {
        festSchreiben(ta_Fauser, Sql, {{QStringLiteral("KZ"), kz}, {QStringLiteral("NR"), Nummer}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(Fehler, fehlerText(e));
    }
}

TErgebnis<> T_dataPlanungFauser::_Kunden_Kennzeichen_Setzen(const QString& KundenNr, const QString& Kennzeichen)
{
    return handKennzeichen(QStringLiteral("update KUNDEN set PLANFAUSERKZ = :KZ where KUNDENNR = :NR"), KundenNr,
                           Kennzeichen, QStringLiteral("Problem beim Speichern des Kunden."));
}

TErgebnis<QList<TFauserKstUmsetzung>> T_dataPlanungFauser::_Hole_KstUmsetzung()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<TFauserKstUmsetzung> l;
        // The left join keeps an entry whose cost centre no longer exists; its name is then empty,
        // and the entry can still be seen and deleted.
        auto q = abfrage(ta_Fauser, QStringLiteral("select U.NUMMER, U.MVKSTNR, U.ZORIREVUKST, K.KOSTBEZ from "
                                                   "PLANUNGFAUSERKSTUMSETZUNG U left join KOSTENST K on K.KOSTENSTNR = "
                                                   "U.MVKSTNR order by U.MVKSTNR, U.ZORIREVUKST"));
        // The values fill TFauserKstUmsetzung by position, so their order here must follow the
        // order of its fields.
        for (q->open(); !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                      q->fieldByName(QStringLiteral("MVKSTNR")).asInteger(), feldText(*q, "ZORIREVUKST"),
                      feldText(*q, "KOSTBEZ")});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Umsetzungstabelle."), fehlerText(e));
    }
}

TErgebnis<QList<QPair<int, QString>>> T_dataPlanungFauser::_Planungskostenstellen()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<QPair<int, QString>> l;
        // The same condition that _KstUmsetzung_Speichern checks, so a cost centre picked from
        // this list is accepted there unless it was changed in between.
        auto q = abfrage(ta_Fauser, QStringLiteral("select KOSTENSTNR, KOSTBEZ from KOSTENST where FERTPLANRELEVANT = "
                                                   "'J' order by KOSTENSTNR"));
        for (q->open(); !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger(), feldText(*q, "KOSTBEZ")});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Kostenstellen."), fehlerText(e));
    }
}

TErgebnis<int> T_dataPlanungFauser::_KstUmsetzung_Speichern(int Nummer, int MVKstNr, const QString& ZorIrevuKst)
{
    const QString platz = ZorIrevuKst.trimmed();
    if (MVKstNr <= 0 || platz.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte MV-Kostenstelle und ZorIrevu-Kostenstelle angeben."));
    // Measured after trimming: 24 characters pass, 25 are refused rather than cut.
    if (platz.size() > 24)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die ZorIrevu-Kostenstelle hat höchstens 24 Zeichen."));
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        // No row comes back as a null value, which covers both an unknown cost centre and one not
        // relevant for planning. The check runs in the same transaction as the write below.
        if (wert(ta_Fauser, QStringLiteral("select 1 from KOSTENST where KOSTENSTNR = :K and FERTPLANRELEVANT = 'J'"),
                 {{QStringLiteral("K"), MVKstNr}})
                .isNull())
            return TErgebnis<>::Abgelehnt(
                QStringLiteral("Die Kostenstelle %1 ist nicht fertigungsplanungsrelevant.").arg(MVKstNr));
        // A number of 0 or less means a new entry: the next number is drawn and inserted. With 12
        // the existing entry 12 is changed. Either way the number is returned, so the caller
        // learns that of a new entry.
        int nr = Nummer;
        if (nr <= 0) {
            nr = naechsteNummer(ta_Fauser, QStringLiteral("PLANFAUSERKSTUMS_NEXTNUMMER"));
            ausfuehren(ta_Fauser,
                       QStringLiteral("insert into PLANUNGFAUSERKSTUMSETZUNG (NUMMER, MVKSTNR, ZORIREVUKST) values (:NR, "
                                      ":K, :Z)"),
                       {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), MVKstNr}, {QStringLiteral("Z"), platz}});
        } else {
            ausfuehren(ta_Fauser,
                       QStringLiteral("update PLANUNGFAUSERKSTUMSETZUNG set MVKSTNR = :K, ZORIREVUKST = :Z where NUMMER = "
                                      ":NR"),
                       {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), MVKstNr}, {QStringLiteral("Z"), platz}});
        }
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Umsetzungstabelle."), fehlerText(e));
    }
}

TErgebnis<> T_dataPlanungFauser::_KstUmsetzung_Loeschen(int Nummer)
{
    try {
        // A number that does not exist deletes nothing and still ends as done.
        festSchreiben(ta_Fauser, QStringLiteral("delete from PLANUNGFAUSERKSTUMSETZUNG where NUMMER = :NR"),
                      {{QStringLiteral("NR"), Nummer}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen des Umsetzungseintrags."), fehlerText(e));
    }
}

// Has neither a transaction guard nor a handler of its own, so database errors reach the caller.
// When a cost centre has several entries, the lowest NUMMER wins: entry 3 with "A1" and entry 7
// with "B2" give "A1". Without an entry the text is empty.
QString T_dataPlanungFauser::_Get_ZorIrevu_Kst(int KostSt)
{
    const QVariant v = wert(ta_Fauser,
                            QStringLiteral("select first 1 ZORIREVUKST from PLANUNGFAUSERKSTUMSETZUNG where MVKSTNR = :K "
                                           "order by NUMMER"),
                            {{QStringLiteral("K"), KostSt}});
    return v.isNull() ? QString() : v.toString();
}

// Like _Get_ZorIrevu_Kst it passes database errors on to the caller. An article without a matching
// material record gives no row through the inner join and so an empty text.
QString T_dataPlanungFauser::_Get_RuestKennung(const QString& TeileNr)
{
    auto q = abfrage(ta_Fauser,
                     QStringLiteral("select A.MaterialNr, M.TRUMPF_MATERIALIDENTNR from Artikel A, MatStamm M where "
                                    "A.MaterialNr = M.MaterialNr and A.ArtikelNr = :TeileNr"),
                     {{QStringLiteral("TeileNr"), TeileNr}});
    q->open();
    QString k;
    if (!q->eof()) {
        const QString trumpf = feldText(*q, "TRUMPF_MATERIALIDENTNR").trimmed();
        const int material = q->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
        // The material's ident number goes before its plain number, and the prefix keeps the two
        // apart: ident 45 becomes "T-45", material 45 becomes "M-45".
        if (!trumpf.isEmpty())
            k = QStringLiteral("T-") + trumpf;
        else if (material > 0)
            k = QStringLiteral("M-") + QString::number(material);
    }
    q->close();
    // The limit includes the prefix, so at most 22 characters of the ident number remain.
    return k.left(24);
}

// --- the run -----------------------------------------------------------------------------------

TEreignisAusloesung T_dataPlanungFauser::ereignis(const QString& Name, const QList<QPair<QString, int>>& Werte)
{
    // the counts as whole numbers
    TEreignisAusloesung e{Name, {}};
    for (const auto& [bez, zahl] : Werte)
        e.Werte.append({bez, QString::number(zahl), 4});
    return e;
}

TErgebnis<TFauserLauf> T_dataPlanungFauser::_Synchronisieren(TFauserLauf Lauf, const QList<TFauserAufpos>& Positionen)
{
    // Without a connection the run ends before Protokoll is emptied, so the log of the previous
    // run is kept. After a run this method leaves the connection open; Trennen closes it.
    if (!Verbinden())
        return TErgebnis<>::Fehler(
            QStringLiteral("Keine Verbindung zur ZorIrevu-Datenbank möglich.\r\nBitte überprüfen Sie, ob der BDE-Alias "
                           "\"Fauser\" richtig eingerichtet ist!"),
            Verbindungsfehler());
    Protokoll.clear();
    // new orders may bring new customers
    if (Lauf.Aufpos)
        Lauf.Kunden = true;
    // each step ends full
    const auto fertig = [this](TFauserSchritt s) { fortschritt(s, 1, 1, QString()); };
    if (Lauf.Kunden) {
        Lauf.ErgKunden = _Check_Transfer_Kunden();
        fertig(TFauserSchritt::Kunden);
    }
    // With an empty list this step is left out, but the customers have already been transferred,
    // because the flag alone switched them on above.
    if (Lauf.Aufpos && !Positionen.isEmpty()) {
        Lauf.ErgAufpos = _Check_Transfer_Aufpos(Positionen);
        fertig(TFauserSchritt::Aufpos);
    }
    if (Lauf.BDEZeiten) {
        Lauf.ErgBDEZeiten = _Check_Transfer_BDEZeiten();
        fertig(TFauserSchritt::BDEZeiten);
    }
    // One flag covers both ways back, the plan times first and then the project dates, and their
    // two counts share one event.
    if (Lauf.Planzeiten) {
        Lauf.ErgPlanzeiten = _Hole_Planzeiten();
        fertig(TFauserSchritt::Planzeiten);
        Lauf.ErgProjekttermine = _Hole_Projekttermine();
        fertig(TFauserSchritt::Projekttermine);
        Lauf.Ereignisse.append(ereignis(QStringLiteral("ZorIrevu-Synchro. Aufpos"),
                                        {{QStringLiteral("Aufpos-AG-Termine"), Lauf.ErgPlanzeiten.Anzahl},
                                         {QStringLiteral("Aufpos-Plantermine"), Lauf.ErgProjekttermine.Anzahl}}));
    }
    // Added on every run that got a connection, whichever steps were chosen. A step left out
    // contributes the count its result had when Lauf was passed in.
    Lauf.Ereignisse.append(ereignis(QStringLiteral("ZorIrevu-Synchro."),
                                    {{QStringLiteral("Aufpos->ZorIrevu"), Lauf.ErgAufpos.Anzahl},
                                     {QStringLiteral("BDE->ZorIrevu"), Lauf.ErgBDEZeiten.Anzahl},
                                     {QStringLiteral("AG -> MV"), Lauf.ErgPlanzeiten.Anzahl},
                                     {QStringLiteral("Aufpos -> MV"), Lauf.ErgProjekttermine.Anzahl}}));
    // Lauf was taken by value, so the caller's own copy is unchanged and the results are only in
    // the returned one. No step's result stops the run, so the caller has to look into the single
    // results for errors.
    return Lauf;
}
