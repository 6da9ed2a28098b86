/*
 * Keeps the Tops jobs: it creates their heads, reads an LST file into sheets and parts, allocates
 * the parts to the job's positions, works out shares of time and material and distributes a job to
 * open customer orders. The methods share the transaction ta_Exec; a writing method guards it,
 * makes its changes, reports them and commits last. For a distribution the path is set first and
 * _LST_Einlesen run without positions; _Offene_Auftraege_Ermitteln then proposes lines, and
 * _Verteilung_Uebernehmen makes positions of them and reads the file again to allocate the parts.
 */
#include "interfaces/tops/daten/datatopsauftrag.h"

#include <QDate>
#include <QDir>
#include <algorithm>
#include <map>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "orders/daten/dataauftrag.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;

namespace {

// a position of the job as the allocation and the shares use it
struct Position {
    // The row's key in TOPSAUFPOS, used for writing back; TopsAufpos is the number within the job.
    int Nummer = 0;
    int TopsAufpos = 0;
    QString TeileNr;
    QString Laserprogramm;
    double Teilemenge = 0;
    // Parts given to this position so far. teilZuteilen raises it by no more than what is left to
    // Teilemenge.
    double Zugeteilt = 0;
    QString TeileId;
    int Gruppe = 0;
    QString Teilemass;
    QString GeoFile;
    // Percent of the whole job's machining time; Materialanteil is the same for the area.
    double Zeitanteil = 0;
    double Materialanteil = 0;
    // Set when a part was allocated. Unmarked positions are not written back and so keep the 0
    // from the reset as well as their earlier dimensions and drawing file.
    bool zugeteiltGeaendert = false;
};

// The key must stay "NR", since the statements that use this map name their parameter :NR.
QVariantMap nr(int TopsAuftragNr)
{
    return {{QStringLiteral("NR"), TopsAuftragNr}};
}

// The order matters to the callers: teilZuteilen fills positions from the front, and
// anteileVerteilen gives leftover parts to the first one. NUMMER settles the order of rows with
// the same position number.
std::vector<Position> positionenLesen(mv::db::Transaction* t, int TopsAuftragNr)
{
    std::vector<Position> p;
    auto q = abfrage(t,
                     QStringLiteral("select NUMMER, TOPS_AUFPOS, TEILENR, LASERPROGRAMM, TEILEMENGE, ZUGETEILT, TEILEID, "
                                    "GRUPPE, TEILEMASS, GEOFILE from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR "
                                    "order by TOPS_AUFPOS, NUMMER"),
                     nr(TopsAuftragNr));
    for (q->open(); !q->eof(); q->next()) {
        Position x;
        x.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        x.TopsAufpos = q->fieldByName(QStringLiteral("TOPS_AUFPOS")).asInteger();
        x.TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
        x.Laserprogramm = q->fieldByName(QStringLiteral("LASERPROGRAMM")).asString();
        x.Teilemenge = q->fieldByName(QStringLiteral("TEILEMENGE")).asDouble();
        x.Zugeteilt = q->fieldByName(QStringLiteral("ZUGETEILT")).asDouble();
        x.TeileId = q->fieldByName(QStringLiteral("TEILEID")).asString();
        x.Gruppe = q->fieldByName(QStringLiteral("GRUPPE")).asInteger();
        x.Teilemass = q->fieldByName(QStringLiteral("TEILEMASS")).asString();
        x.GeoFile = q->fieldByName(QStringLiteral("GEOFILE")).asString();
        p.push_back(x);
    }
    q->close();
    return p;
}

// One LST part row onto the positions: in position order while parts are
// open; a position matches by its part number, or with the "Tarv" way by
// its laser programme while it still has room. The part row takes the
// last matching position visited.
void teilZuteilen(std::vector<Position>& positionen, bool tarv, const tops::TLstTeil& teil, int& aufpos,
                  QString& teileId)
{
    // Example by part number: 10 parts meet positions wanting 4 and 8. The first takes 4, the
    // second 6, and the part row is tied to the second. Without a match aufpos and teileId stay as
    // the caller set them.
    double offen = teil.Menge;
    for (Position& p : positionen) {
        if (offen <= 0)
            break;
        // By part number a full position still matches: it takes nothing but can become the one
        // the part row is tied to. The "Tarv" way passes over full positions, so there the row
        // goes to a position that had room.
        const bool passt = tarv ? (p.Laserprogramm == teil.Programm && p.Teilemenge > p.Zugeteilt)
                                : p.TeileNr == teil.TeileNr;
        if (!passt)
            continue;
        aufpos = p.TopsAufpos;
        teileId = p.TeileId;
        const double schritt = std::min(offen, p.Teilemenge - p.Zugeteilt);
        // A full position gives a step of 0; it must not be marked as changed nor take over the
        // dimensions and drawing file of this part.
        if (schritt > 0) {
            p.Zugeteilt += schritt;
            p.Teilemass = teil.TeileMass;
            p.GeoFile = teil.GeoFile;
            p.zugeteiltGeaendert = true;
            offen -= schritt;
        }
    }
}

// the shares of one kind: per programme its quantity and amount (time or
// area); each position of the programme gets its quantity's part of the
// amount, in percent of all programmes' amount; the programme's parts no
// position took go to its first position
void anteileVerteilen(std::vector<Position>& positionen, const std::map<QString, std::pair<double, double>>& programme,
                      double Position::*anteil)
{
    // The total runs over the programmes without a position too. Their part is given to nobody, so
    // the job's shares can add up to less than 100.
    double gesamt = 0;
    for (const auto& [programm, mengeBetrag] : programme)
        gesamt += mengeBetrag.second;
    if (gesamt <= 0)
        return; // no time or area: no share to give
    for (const auto& [programm, mengeBetrag] : programme) {
        const double menge = mengeBetrag.first;
        // Keeps the division below from a quantity of zero.
        if (menge <= 0)
            continue;
        // Percent for one part. With programme A at 10 parts and amount 60 and programme B at 5
        // parts and amount 40, a part of A counts 60 / 10 * 100 / 100 = 6 percent.
        const double jeTeil = mengeBetrag.second / menge * 100.0 / gesamt;
        double offen = menge;
        Position* erste = nullptr;
        for (Position& p : positionen) {
            if (p.Laserprogramm != programm)
                continue;
            if (!erste)
                erste = &p;
            // Goes by the wanted quantity, not by the allocated one. In the example above,
            // positions of A wanting 4 and 3 get 24 and 18 percent.
            p.*anteil += p.Teilemenge * jeTeil;
            offen -= p.Teilemenge;
        }
        // The 3 parts of A left over add 18 percent to its first position, 42 in all, so that A's
        // positions together hold its 60. When the positions want more parts than the programme
        // has, offen is negative and nothing is added.
        if (erste && offen > 0)
            erste->*anteil += offen * jeTeil;
    }
}

using JeProgramm = std::map<QString, std::pair<double, double>>;

// Reads per programme the quantity and the amount summed over its parts, the same pairs that
// _LST_Einlesen gathers in memory. The column goes into the statement as text and cannot be bound,
// so betrag must be a fixed column name from the code.
JeProgramm jeProgramm(mv::db::Transaction* t, int TopsAuftragNr, const char* betrag)
{
    JeProgramm m;
    auto q = abfrage(t,
                     QStringLiteral("select PROGRAMM, sum(MENGE) as MENGE, sum(%1 * MENGE) as BETRAG from TOPSTEILE "
                                    "where TOPS_AUFTRAGNR = :NR group by PROGRAMM")
                         .arg(QLatin1String(betrag)),
                     nr(TopsAuftragNr));
    for (q->open(); !q->eof(); q->next())
        m[q->fieldByName(QStringLiteral("PROGRAMM")).asString()] = {q->fieldByName(QStringLiteral("MENGE")).asDouble(),
                                                                    q->fieldByName(QStringLiteral("BETRAG")).asDouble()};
    q->close();
    return m;
}

// the shares from the parts' time and area per programme
void anteileSchreiben(mv::db::Transaction* t, std::vector<Position>& positionen, const JeProgramm& zeit,
                      const JeProgramm& flaeche)
{
    // anteileVerteilen adds to the fields, so they must start at 0; shares left from an earlier
    // run would be counted in otherwise.
    for (Position& p : positionen)
        p.Zeitanteil = p.Materialanteil = 0;
    anteileVerteilen(positionen, zeit, &Position::Zeitanteil);
    anteileVerteilen(positionen, flaeche, &Position::Materialanteil);
    auto u = abfrage(t, QStringLiteral("update TOPSAUFPOS set ZEITANTEIL = :Z, MATERIALANTEIL = :M where NUMMER = :N"));
    // Every position is written, those with a share of 0 too, so that shares from an earlier
    // calculation do not stay in the table.
    for (const Position& p : positionen) {
        u->paramByName(QStringLiteral("Z")).setAsDouble(p.Zeitanteil);
        u->paramByName(QStringLiteral("M")).setAsDouble(p.Materialanteil);
        u->paramByName(QStringLiteral("N")).setAsInteger(p.Nummer);
        u->execSql();
    }
}

bool hatPositionen(mv::db::Transaction* t, int TopsAuftragNr)
{
    return wert(t, QStringLiteral("select count(*) from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR"), nr(TopsAuftragNr)).toInt() >
           0;
}

// Runs the stored procedure in the caller's transaction, so its changes are committed or dropped
// together with the caller's.
void programmierungErledigen(mv::db::Transaction* t, int TopsAuftragNr)
{
    auto p = prozedur(t, QStringLiteral("TOPSAUFTRAG_SETZE_AUFPS_AG_ERL"),
                      {{QStringLiteral("TOPSAUFTRAGNR"), TopsAuftragNr}, {QStringLiteral("TOPSAUFTRAGPOS"), 0}});
    p->execProc();
}

// The stock material for a sheet: the ident, the format (X and Y either way
// round) and the thickness, of the material group first; then one side of
// the format, again of the group first. The four statements are prepared
// once for a whole file.
class TafelMaterial {
public:
    // Builds the statements in the order in which they are tried: both sides with group, both
    // sides without, one side with group, one side without. ermitteln depends on this order, as
    // its first hit wins.
    explicit TafelMaterial(mv::db::Transaction* t)
    {
        static const QString kBeide = QStringLiteral("(FORMATX = :X or FORMATX = :Y) and (FORMATY = :Y or FORMATY = :X)");
        static const QString kEine =
            QStringLiteral("((FORMATX = :X or FORMATX = :Y) or (FORMATY = :Y or FORMATY = :X))");
        for (const QString& format : {kBeide, kEine})
            for (const bool mitGruppe : {true, false})
                m_abfragen.push_back({abfrage(t, QStringLiteral("select first 1 MATERIALNR from MATSTAMM where "
                                                                "TRUMPF_MATERIALIDENTNR = :IDENT and %1 and FORMATZ = :Z%2")
                                                     .arg(format, mitGruppe ? QStringLiteral(" and GRUPPE = :GRUPPE")
                                                                            : QString())),
                                      mitGruppe});
    }
    // Answers the material number from the first statement that finds one, 0 when none does. A
    // sheet of 3000 x 1500 therefore finds a material of 1500 x 3000 before one that shares a
    // single side with it. If a statement matches several materials, the database decides which it
    // returns, as there is no sort order.
    int ermitteln(const QString& ident, int gruppe, double x, double y, double z)
    {
        for (auto& [q, mitGruppe] : m_abfragen) {
            q->paramByName(QStringLiteral("IDENT")).setAsString(ident);
            q->paramByName(QStringLiteral("X")).setAsDouble(x);
            q->paramByName(QStringLiteral("Y")).setAsDouble(y);
            q->paramByName(QStringLiteral("Z")).setAsDouble(z);
            // The statements without a group have no such parameter, so the flag stored beside the
            // query decides whether it is set.
            if (mitGruppe)
                q->paramByName(QStringLiteral("GRUPPE")).setAsInteger(gruppe);
            q->open();
            const int nr = q->eof() ? 0 : q->field(0).asInteger();
            // Closed before the answer is given, as the same query is opened again for the next
            // sheet.
            q->close();
            if (nr > 0)
                return nr;
        }
        return 0;
    }

private:
    // The prepared queries in search order, each with the flag whether it has the parameter
    // :GRUPPE.
    std::vector<std::pair<std::unique_ptr<mv::db::Query>, bool>> m_abfragen;
};

} // namespace

T_dataTopsAuftrag::T_dataTopsAuftrag(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataTopsAuftrag"));
    // The one transaction of this module. Methods that call each other, such as
    // _Fruehester_Endtermin from _LST_Einlesen, thereby work on the same state, uncommitted
    // changes included.
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataTopsAuftrag::~T_dataTopsAuftrag()
{
    transaktionAbschliessen(ta_Exec);
}

// Creates an empty job head and answers its job number, AUFTRAGNR. This is the number the other
// methods take as TopsAuftragNr; the key NUMMER of the head row stays inside.
TErgebnis<int> T_dataTopsAuftrag::__TopsAuftrag_Erzeugen()
{
    // Kept outside the lambda because the lambda returns nothing; it is read after success only.
    int auftragNr = -1;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Erzeugen eines neuen Tops-Auftrages."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            const int nummer = naechsteNummer(ta_Exec, QStringLiteral("TOPSAUFKOPF_NEXTNUMMER"));
            // job numbers and customer-order numbers share one sequence
            auftragNr = naechsteNummer(ta_Exec, QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
            // PROGRAMMIERT starts at 'N'; _LST_Einlesen turns it to 'J' once the file has brought
            // at least one part.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, DATUM, BENUTZER, PROGRAMMIERT) values "
                                      "(:NUMMER, :AUFTRAGNR, :DATUM, :BENUTZER, 'N')"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("AUFTRAGNR"), auftragNr},
                        {QStringLiteral("DATUM"), QDate::currentDate()},
                        {QStringLiteral("BENUTZER"), Aktueller_Anmeldename.left(40)}});
            ta.melden(aenderung::TopsAuftrag{auftragNr}, TAenderung::Neu);
            ta.festschreiben();
        });
    if (!r)
        return r;
    return auftragNr;
}

// Answers -1 on any failure and drops the error text, so the caller has to test for it before
// using the number.
int T_dataTopsAuftrag::_TopsMatSumme_NextNummer()
{
    try {
        return naechsteNummer(gebunden(ta_Exec), QStringLiteral("TOPSMATSUMME_NEXTNUMMER"), TransaktionsBeginn::Neu);
    } catch (const std::exception&) {
        return -1;
    }
}

TErgebnis<double> T_dataTopsAuftrag::_TopsAuftrag_Material_Reservierungsmenge(int MaterialNr, int TopsAuftragNr)
{
    try {
        const QVariant v = festLesen(gebunden(ta_Exec),
                                     QStringLiteral("select sum(R.RESERVIERUNGSMENGE) from LAGERRES R where R.TEILENR = "
                                                    ":MAT and R.OBERAUFART = 'T' and R.OBERAUFNR = :NR"),
                                     {{QStringLiteral("MAT"), MaterialNr}, {QStringLiteral("NR"), TopsAuftragNr}});
        // A sum over no rows is null, so a job without reservations for this material counts as 0.
        return v.isNull() ? 0.0 : v.toDouble();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der Reservierungsmenge des Materials für Tops-Auftrag."), e);
    }
}

// Prepares the four search statements for this one lookup; _LST_Einlesen keeps a TafelMaterial of
// its own for the whole file instead. The answer is 0 when nothing fits, and a database error is
// not caught here.
int T_dataTopsAuftrag::_Tafel_Material_Ermitteln(const QString& MaterialIdentNr, int Gruppe, double X, double Y,
                                                 double Z)
{
    TafelMaterial suche(gebunden(ta_Exec));
    return suche.ermitteln(MaterialIdentNr, Gruppe, X, Y, Z);
}

// Answers an invalid date when no position has an end date. It reads through ta_Exec and catches
// nothing, so inside _LST_Einlesen an error here ends the whole read.
QDateTime T_dataTopsAuftrag::_Fruehester_Endtermin(int TopsAuftragNr)
{
    return wert(gebunden(ta_Exec),
                QStringLiteral("select min(ENDETERMIN) from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR and ENDETERMIN is not null"),
                nr(TopsAuftragNr))
        .toDateTime();
}

// Works the shares out again from the stored parts and the current positions, without reading the
// LST file. Allocation and parts stay as they are.
TErgebnis<> T_dataTopsAuftrag::_Anteile_Berechnen(int TopsAuftragNr)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Berechnen der Anteile."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        std::vector<Position> positionen = positionenLesen(ta_Exec, TopsAuftragNr);
        anteileSchreiben(ta_Exec, positionen, jeProgramm(ta_Exec, TopsAuftragNr, "BEARBEITUNGSZEIT"),
                         jeProgramm(ta_Exec, TopsAuftragNr, "FLAECHE"));
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
        ta.festschreiben();
    });
}

// A job without positions gives 0 for both. The sums reach 100 when each programme has positions
// that want no more parts than it cut; a programme without a position lowers them.
TErgebnis<tops::TAnteilSummen> T_dataTopsAuftrag::_Anteile_Summieren(int TopsAuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select coalesce(sum(MATERIALANTEIL), 0) as MATERIAL, coalesce(sum(ZEITANTEIL), 0) "
                                        "as ZEIT from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR"),
                         nr(TopsAuftragNr));
        q->open();
        const tops::TAnteilSummen s{q->fieldByName(QStringLiteral("MATERIAL")).asDouble(),
                                    q->fieldByName(QStringLiteral("ZEIT")).asDouble()};
        q->close();
        ta.festschreiben();
        return s;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Summieren der Anteile."), e);
    }
}

// A job number of 0 or less is refused before the database is used.
TErgebnis<> T_dataTopsAuftrag::_Programmierkostenstelle_Erledigen(int TopsAuftragNr)
{
    if (TopsAuftragNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Programmierkostenstelle erledigen nicht möglich:\n"
                                                     "Bitte erst einen Tops-Auftrag auswählen."));
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Erledigen der Programmierkostenstelle."),
                                   [&] {
                                       TransaktionsWaechter ta(ta_Exec);
                                       programmierungErledigen(ta_Exec, TopsAuftragNr);
                                       ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
                                       ta.festschreiben();
                                   });
}

// Replaces the job's sheets and parts by the content of its LST file, allocates the parts to the
// positions anew and answers the file as read. It can be repeated, because the old rows and
// allocations are cleared first. The database part is a single transaction, so after an error the
// earlier state stands.
TErgebnis<tops::TLstDatei> T_dataTopsAuftrag::_LST_Einlesen(int TopsAuftragNr)
{
    QVariant lstFile;
    try {
        // The coalesce keeps an existing head without a path from reading as null, so that an
        // invalid value below stands for a head that is missing.
        lstFile = festLesen(gebunden(ta_Exec),
                            QStringLiteral("select coalesce(LSTFILE, '') from TOPSAUFKOPF where AUFTRAGNR = :NR"),
                            nr(TopsAuftragNr));
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Auftragskopfes."), e);
    }
    if (!lstFile.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Tops-Auftrag %1 existiert nicht.").arg(TopsAuftragNr));

    // the whole file first: a file that cannot be read changes no row
    TErgebnis<tops::TLstDatei> gelesen = tops::_LST_Datei_Lesen(lstFile.toString());
    if (!gelesen)
        return gelesen;
    const tops::TLstDatei& datei = gelesen.wert();
    // Without the global module the parts are matched by part number.
    const bool tarv = _dataGlobal && _dataGlobal->TOPSAUFTRAG_VERFAHREN.trimmed() == QLatin1String("Tarv");

    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Einlesen des LST-Files."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        // Positions that get no parts from the new file are not written back later, so their old
        // quantity has to be cleared here.
        ausfuehren(ta_Exec, QStringLiteral("update TOPSAUFPOS set ZUGETEILT = 0 where TOPS_AUFTRAGNR = :NR"),
                   nr(TopsAuftragNr));
        ausfuehren(ta_Exec, QStringLiteral("delete from TOPSMATPOS where TOPS_AUFTRAGNR = :NR"), nr(TopsAuftragNr));
        ausfuehren(ta_Exec, QStringLiteral("delete from TOPSTEILE where TOPS_AUFTRAGNR = :NR"), nr(TopsAuftragNr));
        std::vector<Position> positionen = positionenLesen(ta_Exec, TopsAuftragNr);
        for (Position& p : positionen)
            p.Zugeteilt = 0;
        // One date for the whole file: each sheet row gets the earliest end date of the job's
        // positions.
        const QDateTime termin = _Fruehester_Endtermin(TopsAuftragNr);

        // Prepared once and executed per part; the parameters are set again before each run.
        auto teilEinfuegen = abfrage(
            ta_Exec,
            QStringLiteral("insert into TOPSTEILE (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, TEILEID, TRUMPF_HAUPTPROGRAMM, "
                           "PROGRAMM, MENGE, BEARBEITUNGSZEIT, ANZAHL_ETIKETTEN, FLAECHE, ANZAHL_TAFELN, TEILENR, "
                           "TEILEBEZEICHNUNG, TEILEMASS, GEOFILE) values (gen_id(GEN_TOPSTEILE, 1), :NR, :AUFPOS, "
                           ":TEILEID, :HP, :PROGRAMM, :MENGE, :ZEIT, 1, :FLAECHE, :TAFELN, :TEILENR, :BEZ, :MASS, :GEO)"));
        // RDB$DATABASE is Firebird's system table with a single row. The left join from it gives a
        // row even when no material was found, so the sheet is still stored, with its material
        // columns null.
        auto tafelEinfuegen = abfrage(
            ta_Exec,
            QStringLiteral("insert into TOPSMATPOS (NUMMER, TOPS_AUFTRAGNR, MENGE, MATERIALNR, MATBEZEICH, MATWERKST, "
                           "MSTFORMAT, TRUMPF_HAUPTPROGRAMM, TRUMPF_MATERIALIDENTNR, MASSX, MASSY, MASSZ, "
                           "TAFEL_LAUFZEIT, TERMIN) select gen_id(GEN_TOPSMATPOS, 1), :NR, :MENGE, :MAT, m.MATBEZEICH, "
                           "m.MATWERKST, m.MSTFORMAT, :HP, :IDENT, :X, :Y, :Z, :LAUFZEIT, :TERMIN from RDB$DATABASE "
                           "left join MATSTAMM m on m.MATERIALNR = :MAT"));
        TafelMaterial tafelMaterial(ta_Exec);
        // the main programme of each part read: the group of the sheet's material
        std::map<QString, QString> ersteTeileNr;
        int teile = 0;
        double laufzeit = 0;
        // quantity and time, quantity and area per part programme, for the shares
        JeProgramm zeitJeProgramm, flaecheJeProgramm;
        for (const tops::TLstProgramm& b : datei.Programme) {
            for (const tops::TLstTeil& t : b.Teile) {
                // Stays 0, and teileId empty, when no position takes the part; the part row is
                // stored all the same.
                int aufpos = 0;
                QString teileId;
                // Must come before the parameters are set, since it supplies the position and the
                // part id of the row. It also changes positionen, so later parts see what earlier
                // ones have used up.
                teilZuteilen(positionen, tarv, t, aufpos, teileId);
                // try_emplace keeps an entry that exists, so the first part read for a main
                // programme stands for it.
                ersteTeileNr.try_emplace(t.HauptProgramm, t.TeileNr);
                auto& q = *teilEinfuegen;
                q.paramByName(QStringLiteral("NR")).setAsInteger(TopsAuftragNr);
                q.paramByName(QStringLiteral("AUFPOS")).setAsInteger(aufpos);
                // A part without a position is stored with null rather than with an empty text.
                q.paramByName(QStringLiteral("TEILEID")).setValue(teileId.isEmpty() ? QVariant() : QVariant(teileId));
                q.paramByName(QStringLiteral("HP")).setAsString(t.HauptProgramm);
                q.paramByName(QStringLiteral("PROGRAMM")).setAsString(t.Programm);
                q.paramByName(QStringLiteral("MENGE")).setAsDouble(t.Menge);
                q.paramByName(QStringLiteral("ZEIT")).setAsDouble(t.Bearbeitungszeit);
                q.paramByName(QStringLiteral("FLAECHE")).setAsDouble(t.Flaeche);
                q.paramByName(QStringLiteral("TAFELN")).setAsDouble(t.AnzahlTafeln);
                q.paramByName(QStringLiteral("TEILENR")).setAsString(t.TeileNr);
                q.paramByName(QStringLiteral("BEZ")).setAsString(t.TeileBezeichnung);
                q.paramByName(QStringLiteral("MASS")).setAsString(t.TeileMass);
                q.paramByName(QStringLiteral("GEO")).setAsString(t.GeoFile);
                q.execSql();
                ++teile;
                // Summed as jeProgramm does it in SQL: 10 parts of 0.5 and 4 parts of 0.5 under
                // one programme give quantity 14 and time 7. _Anteile_Berechnen relies on both
                // ways giving the same pairs.
                auto& z = zeitJeProgramm[t.Programm];
                z.first += t.Menge;
                z.second += t.Bearbeitungszeit * t.Menge;
                auto& f = flaecheJeProgramm[t.Programm];
                f.first += t.Menge;
                f.second += t.Flaeche * t.Menge;
            }
            // The group is found by way of the sheet's main programme, its first part number and
            // the first position with that number. If one of these is missing it stays 0; the
            // statements without a group can still find a material then.
            int gruppe = 0;
            if (const auto it = ersteTeileNr.find(b.HauptProgramm); it != ersteTeileNr.end())
                for (const Position& p : positionen)
                    if (p.TeileNr == it->second) {
                        gruppe = p.Gruppe;
                        break;
                    }
            const int material = tafelMaterial.ermitteln(b.MaterialIdentNr, gruppe, b.MassX, b.MassY, b.MassZ);
            auto& q = *tafelEinfuegen;
            q.paramByName(QStringLiteral("NR")).setAsInteger(TopsAuftragNr);
            q.paramByName(QStringLiteral("MENGE")).setAsDouble(b.AnzahlTafeln);
            // Null makes the left join find nothing; the sheet keeps the ident and dimensions from
            // the file.
            q.paramByName(QStringLiteral("MAT")).setValue(material > 0 ? QVariant(material) : QVariant());
            q.paramByName(QStringLiteral("HP")).setAsString(b.HauptProgramm);
            q.paramByName(QStringLiteral("IDENT")).setAsString(b.MaterialIdentNr);
            q.paramByName(QStringLiteral("X")).setAsDouble(b.MassX);
            q.paramByName(QStringLiteral("Y")).setAsDouble(b.MassY);
            q.paramByName(QStringLiteral("Z")).setAsDouble(b.MassZ);
            q.paramByName(QStringLiteral("LAUFZEIT")).setAsDouble(b.TafelLaufzeit);
            q.paramByName(QStringLiteral("TERMIN")).setAsDateTime(termin);
            q.execSql();
            // The time is per sheet, so 3 sheets of 20 add 60 to the job's total.
            laufzeit += b.TafelLaufzeit * b.AnzahlTafeln;
        }

        auto posSchreiben =
            abfrage(ta_Exec, QStringLiteral("update TOPSAUFPOS set ZUGETEILT = :Z, TEILEMASS = :MASS, GEOFILE = :GEO "
                                            "where NUMMER = :N"));
        for (const Position& p : positionen) {
            // Rows without an allocation are left alone, which keeps the dimensions and drawing
            // file they had.
            if (!p.zugeteiltGeaendert)
                continue;
            posSchreiben->paramByName(QStringLiteral("Z")).setAsDouble(p.Zugeteilt);
            posSchreiben->paramByName(QStringLiteral("MASS")).setAsString(p.Teilemass);
            posSchreiben->paramByName(QStringLiteral("GEO")).setAsString(p.GeoFile);
            posSchreiben->paramByName(QStringLiteral("N")).setAsInteger(p.Nummer);
            posSchreiben->execSql();
        }
        QString kopf = QStringLiteral("update TOPSAUFKOPF set GESAMTLAUFZEIT = :LAUFZEIT");
        QVariantMap werte{{QStringLiteral("NR"), TopsAuftragNr}, {QStringLiteral("LAUFZEIT"), laufzeit}};
        // A file without programmes names no machine, so the head keeps the one it has.
        if (!datei.Programme.isEmpty()) {
            kopf += QStringLiteral(", MASCHINE = :MASCHINE");
            werte.insert(QStringLiteral("MASCHINE"), datei.Maschine().left(50));
        }
        // Set to 'J' when parts were read and otherwise left as it is; a later file without parts
        // does not turn it back to 'N'.
        if (teile > 0)
            kopf += QStringLiteral(", PROGRAMMIERT = 'J'");
        ausfuehren(ta_Exec, kopf + QStringLiteral(" where AUFTRAGNR = :NR"), werte);

        // Needs the complete sums, as a share is a percentage of the whole job; it therefore runs
        // after the last programme.
        anteileSchreiben(ta_Exec, positionen, zeitJeProgramm, flaecheJeProgramm);
        // On the first read of a job still to be distributed there are no positions, and the
        // programming step is left open.
        if (!positionen.empty())
            programmierungErledigen(ta_Exec, TopsAuftragNr);
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
        ta.festschreiben();
    });
    if (!r)
        return r;
    return gelesen;
}

// --- distribution to customer orders ---------------------------------------------------------

TErgebnis<tops::TVerteilung> T_dataTopsAuftrag::_Offene_Auftraege_Ermitteln(int TopsAuftragNr,
                                                                             const QString& MaterialIdentNr)
{
    static const QString kNicht = QStringLiteral("Verteilung auf Aufträge nicht möglich:\n");
    // v is the answer with the parts that found no order; suche gathers the raw hits, which are
    // marked as delivered or not and summarised after the transaction.
    tops::TVerteilung v;
    QList<tops::TVerteilZeile> suche;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Ermitteln der offenen Aufträge."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        // Thrown rather than returned, because the lambda has no result: the exception leaves it
        // before the commit and carries the refusal to the caller. Existing positions are refused
        // since a second distribution would be laid on top of them.
        if (hatPositionen(ta_Exec, TopsAuftragNr))
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kNicht + QStringLiteral("Es sind bereits Tops-Auftragspositionen vorhanden."))};
        const QVariant lst = wert(ta_Exec, QStringLiteral("select LSTFILE from TOPSAUFKOPF where AUFTRAGNR = :NR"), nr(TopsAuftragNr));
        auto teile = abfrage(ta_Exec,
                             QStringLiteral("select TEILENR, TEILEBEZEICHNUNG, PROGRAMM, MENGE, TEILEMASS, GEOFILE from TOPSTEILE "
                                            "where TOPS_AUFTRAGNR = :NR order by TRUMPF_HAUPTPROGRAMM, NUMMER"),
                             nr(TopsAuftragNr));
        teile->open();
        // Checked before the path, so a job that has neither parts nor path is told to fetch the
        // parts first.
        if (teile->eof())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kNicht + QStringLiteral("Bitte erst Tafeln und Teile aus LST-File holen."))};
        if (lst.isNull() || lst.toString().trimmed().isEmpty())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kNicht + QStringLiteral("Es wurde kein LST-File angegeben."))};
        int kostenstelle =
            wert(ta_Exec, QStringLiteral("select coalesce(KOSTENSTELLE, 0) from TOPSAUFKOPF where AUFTRAGNR = :NR"), nr(TopsAuftragNr))
                .toInt();
        // the job's own operations (marked by the export that made it) count as open for it
        auto offen = abfrage(ta_Exec, QStringLiteral("select * from TOPS_PROG_GET_TEILEID_TEILENR(:PROGRAMM, :NR)"));
        // The job number is the same for all parts and is set once; the programme changes with
        // each part.
        offen->paramByName(QStringLiteral("NR")).setAsInteger(TopsAuftragNr);
        for (; !teile->eof(); teile->next()) {
            const QString teileNr = teile->fieldByName(QStringLiteral("TEILENR")).asString();
            const QString bez = teile->fieldByName(QStringLiteral("TEILEBEZEICHNUNG")).asString();
            const double menge = teile->fieldByName(QStringLiteral("MENGE")).asDouble();
            offen->paramByName(QStringLiteral("PROGRAMM")).setAsString(teile->fieldByName(QStringLiteral("PROGRAMM")).asString());
            for (offen->open(); !offen->eof(); offen->next()) {
                const int auftragNr = offen->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
                const int kostResNr = offen->fieldByName(QStringLiteral("KOSTRESNR")).asInteger();
                // A head without a cost centre takes the first positive one found among the open
                // operations. The local value is set too, so the head is updated at most once
                // here.
                if (kostenstelle == 0 && offen->fieldByName(QStringLiteral("KOSTENSTELLE")).asInteger() > 0) {
                    kostenstelle = offen->fieldByName(QStringLiteral("KOSTENSTELLE")).asInteger();
                    ausfuehren(ta_Exec, QStringLiteral("update TOPSAUFKOPF set KOSTENSTELLE = :K where AUFTRAGNR = :NR"),
                               {{QStringLiteral("K"), kostenstelle}, {QStringLiteral("NR"), TopsAuftragNr}});
                }
                // A value of -1 for the order or the operation means that no open order was found
                // for the part. Such parts are summed by part number: 4 and then 6 of the same
                // number become one entry of 10.
                if (auftragNr == -1 || kostResNr == -1) {
                    auto it = std::find_if(v.NichtVerteilt.begin(), v.NichtVerteilt.end(),
                                           [&](const tops::TNichtVerteilt& n) { return n.TeileNr == teileNr; });
                    if (it != v.NichtVerteilt.end())
                        it->Menge += menge;
                    else
                        v.NichtVerteilt << tops::TNichtVerteilt{offen->fieldByName(QStringLiteral("TEILENR")).asString(), bez, menge};
                    continue;
                }
                tops::TVerteilZeile z;
                z.AuftragNr = auftragNr;
                z.AufPos = offen->fieldByName(QStringLiteral("AUFTRAGPOS")).asInteger();
                // The quantity from the LST file. MengeUen beside it comes from the open operation
                // and is what _Verteilung_Uebernehmen later writes as the position's quantity.
                z.Menge = menge;
                z.MengeUen = offen->fieldByName(QStringLiteral("FERTIGUNGSMENGE")).asDouble();
                z.TeileNr = offen->fieldByName(QStringLiteral("TEILENR")).asString();
                z.TeileBez = bez;
                z.Programm = teile->fieldByName(QStringLiteral("PROGRAMM")).asString();
                z.TeileMass = teile->fieldByName(QStringLiteral("TEILEMASS")).asString();
                z.GeoFile = teile->fieldByName(QStringLiteral("GEOFILE")).asString();
                z.KostResNr = kostResNr;
                z.TrumpfMatId = MaterialIdentNr;
                z.Termin = offen->fieldByName(QStringLiteral("TERMIN")).asDateTime();
                z.Kostenstelle = offen->fieldByName(QStringLiteral("KOSTENSTELLE")).asInteger();
                z.TeileId = offen->fieldByName(QStringLiteral("TEILEID")).asInteger();
                // A part with several open operations gives several lines, each carrying the
                // part's full quantity from the file.
                suche << z;
            }
            // Closed so that it can be opened again with the next part's programme.
            offen->close();
        }
        teile->close();
        // Commits although this is mainly a search, because the head's cost centre may have been
        // filled in.
        ta.festschreiben();
    });
    if (!r)
        return r;
    // delivered positions come last
    for (tops::TVerteilZeile& z : suche) {
        // Without the order module the delivery state cannot be asked, and the lines count as not
        // delivered.
        if (!_dataAuftrag) {
            z.Geliefert = false;
            continue;
        }
        // Asked after the commit, so an error here ends the search without taking back a cost
        // centre already written.
        const TErgebnis<bool> geliefert = _dataAuftrag->_Auftrag_Aufpos_Ist_Geliefert(z.AuftragNr, z.AufPos);
        if (!geliefert)
            return geliefert;
        z.Geliefert = *geliefert;
    }
    // Parts without an order alone are still an answer worth showing; the refusal comes when there
    // are neither lines nor such parts.
    if (suche.isEmpty() && v.NichtVerteilt.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurden keine offenen Aufträge\nzu den Teilen im LST-File gefunden."));
    std::stable_sort(v.NichtVerteilt.begin(), v.NichtVerteilt.end(),
                     [](const tops::TNichtVerteilt& a, const tops::TNichtVerteilt& b) { return a.TeileNr < b.TeileNr; });
    v.Zeilen = tops::_Verteilung_Zusammenfassen(suche);
    return v;
}

TErgebnis<QList<tops::TVerteilZeile>> T_dataTopsAuftrag::_Verteilung_Uebernehmen(int TopsAuftragNr,
                                                                                const QList<tops::TVerteilZeile>& Zeilen)
{
    // The lines not taken over, which the caller gets back to offer again.
    QList<tops::TVerteilZeile> offen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Übernehmen der Verteilung."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        // Numbering goes on after the highest position: with none the first new one is 1, with 3
        // as the highest it is 4.
        int aufpos = wert(ta_Exec, QStringLiteral("select coalesce(max(TOPS_AUFPOS), 0) from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR"),
                          nr(TopsAuftragNr))
                         .toInt();
        // Finds a part's material and material group by its 'M' rows in STUECKFERT. Only the first
        // row is used below.
        auto material = abfrage(ta_Exec,
                                QStringLiteral("select sf.TEILENR, mg.NUMMER, mg.BEZEICHNUNG from STUECKFERT sf join MATSTAMM m on "
                                               "(m.MATERIALNR = sf.TEILENR) join MATGRUPP mg on (mg.NUMMER = m.GRUPPE) where "
                                               "sf.OBERTEILEID = :TEILEID and sf.TEILEART = 'M'"));
        // The allocated quantity and the shares start at 0; they are filled by the read of the LST
        // file that follows the commit.
        auto einfuegen = abfrage(
            ta_Exec,
            QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, KOSTENSTELLE, ENDETERMIN, AUFTRAGNR, AUFPOS, "
                           "TEILEMENGE, TEILENR, MATERIALNR, ARTIKELBEZ, GEOFILE, GEFERTIGT, MATBESTELLT, TEILEMASS, GRUPPE, "
                           "GRUPPENBEZEICHNUNG, TRUMPF_MATERIALIDENTNR, AUFSTUECKLI_NUMMER, BEDARFSLISTE_NUMMER, ZUGETEILT, TEILEID, "
                           "FLAECHE, ZEITANTEIL, MATERIALANTEIL, LASERPROGRAMM, KOSTRESNUMMER) values (:NUMMER, :NR, :AUFPOS, :KST, "
                           ":TERMIN, :AUFTRAGNR, :POS, :MENGE, :TEILENR, :MAT, :BEZ, :GEO, 'J', 'N', :MASS, :GRUPPE, :GRUPPENBEZ, "
                           ":IDENT, 0, 0, 0, :TEILEID, 0, 0, 0, :PROGRAMM, :KOSTRES)"));
        auto markieren = abfrage(ta_Exec, QStringLiteral("update KOSTRES kr set kr.TOPSAUFTRAG = :NR where kr.NUMMER = :KOSTRES"));
        for (const tops::TVerteilZeile& z : Zeilen) {
            // A line with quantity 0 is handed back even when it is ticked, as it would make a
            // position that wants no parts.
            if (!z.Uebernehmen || z.MengeUen == 0) {
                offen << z;
                continue;
            }
            const int nummer = naechsteNummer(ta_Exec, QStringLiteral("TOPSAUFPOS_NEXTNUMMER"));
            // Stay null when the part has no material row, and the position is then stored without
            // material and group.
            QVariant mat, gruppe, gruppenBez;
            material->paramByName(QStringLiteral("TEILEID")).setAsInteger(z.TeileId);
            material->open();
            if (!material->eof()) {
                mat = material->field(0).value();
                gruppe = material->field(1).value();
                gruppenBez = material->field(2).value();
            }
            // Closed before the next line sets another part id and opens it again.
            material->close();
            auto& q = *einfuegen;
            q.paramByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
            q.paramByName(QStringLiteral("NR")).setAsInteger(TopsAuftragNr);
            // Raised just for lines taken over, so the new positions are numbered without gaps.
            q.paramByName(QStringLiteral("AUFPOS")).setAsInteger(++aufpos);
            q.paramByName(QStringLiteral("KST")).setAsInteger(z.Kostenstelle);
            q.paramByName(QStringLiteral("TERMIN")).setAsDateTime(z.Termin);
            q.paramByName(QStringLiteral("AUFTRAGNR")).setAsInteger(z.AuftragNr);
            q.paramByName(QStringLiteral("POS")).setAsInteger(z.AufPos);
            q.paramByName(QStringLiteral("MENGE")).setAsDouble(z.MengeUen);
            q.paramByName(QStringLiteral("TEILENR")).setAsString(z.TeileNr);
            q.paramByName(QStringLiteral("MAT")).setValue(mat);
            q.paramByName(QStringLiteral("BEZ")).setAsString(z.TeileBez.left(250));
            q.paramByName(QStringLiteral("GEO")).setAsString(z.GeoFile);
            q.paramByName(QStringLiteral("MASS")).setAsString(z.TeileMass);
            q.paramByName(QStringLiteral("GRUPPE")).setValue(gruppe);
            q.paramByName(QStringLiteral("GRUPPENBEZ")).setValue(gruppenBez);
            q.paramByName(QStringLiteral("IDENT")).setAsString(z.TrumpfMatId);
            q.paramByName(QStringLiteral("TEILEID")).setAsString(QString::number(z.TeileId));
            q.paramByName(QStringLiteral("PROGRAMM")).setAsString(z.Programm);
            q.paramByName(QStringLiteral("KOSTRES")).setAsInteger(z.KostResNr);
            q.execSql();
            // Marks the operation with the job that took it. _Position_Loeschen looks for this
            // mark when it gives the operation back.
            markieren->paramByName(QStringLiteral("NR")).setAsInteger(TopsAuftragNr);
            markieren->paramByName(QStringLiteral("KOSTRES")).setAsInteger(z.KostResNr);
            markieren->execSql();
        }
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
        ta.festschreiben();
    });
    if (!r)
        return r;
    // the second read allocates the parts to the new positions
    const TErgebnis<tops::TLstDatei> gelesen = _LST_Einlesen(TopsAuftragNr);
    // The positions are already committed here, so when the read fails they remain, with nothing
    // allocated. Whatever kind of failure the read answered, a refusal included, reaches the
    // caller as a Fehler with the same texts.
    if (!gelesen)
        return TErgebnis<>::Fehler(gelesen.Meldung(), gelesen.Detail());
    return offen;
}

// Takes a position out of the job and gives its operation back as not done and belonging to no
// job. Both changes are in one transaction.
TErgebnis<> T_dataTopsAuftrag::_Position_Loeschen(int TopsAuftragNr, int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen der Tops-Position."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        const QVariantMap werte{{QStringLiteral("NR"), TopsAuftragNr}, {QStringLiteral("N"), Nummer}};
        // Has to run before the delete, as the operation's number is read from the position row.
        // The condition on TOPSAUFTRAG leaves an operation alone that is marked for a different
        // job.
        ausfuehren(ta_Exec,
                   QStringLiteral("update KOSTRES set ERLEDIGT = 'N', TOPSAUFTRAG = 0 where TOPSAUFTRAG = :NR and NUMMER = "
                                  "(select p.KOSTRESNUMMER from TOPSAUFPOS p where p.NUMMER = :N)"),
                   werte);
        ausfuehren(ta_Exec, QStringLiteral("delete from TOPSAUFPOS where NUMMER = :N and TOPS_AUFTRAGNR = :NR"), werte);
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
        ta.festschreiben();
    });
}

// Reads the position numbers first and then deletes them one at a time from the highest position
// down, so that each operation is given back.
TErgebnis<> T_dataTopsAuftrag::_Positionen_Loeschen(int TopsAuftragNr)
{
    QList<int> nummern;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("select NUMMER from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR order by TOPS_AUFPOS desc"),
                         nr(TopsAuftragNr));
        for (q->open(); !q->eof(); q->next())
            nummern << q->field(0).asInteger();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Tops-Positionen."), e);
    }
    // Each deletion commits by itself and the first failure stops the loop. With positions 1 to 3
    // and an error at 2, position 3 is gone while 2 and 1 remain.
    for (const int n : nummern)
        if (const TErgebnis<> r = _Position_Loeschen(TopsAuftragNr, n); !r)
            return r;
    return {};
}

// --- the job itself ----------------------------------------------------------------------------

TErgebnis<> T_dataTopsAuftrag::_TopsAuftrag_Loeschen(int TopsAuftragNr, bool ZeitenBestaetigt)
{
    if (TopsAuftragNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Löschen nicht möglich:\nTops-Auftragsnummer fehlt."));
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen des Tops-Auftrages."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        // Counts the time bookings on the operations behind the job's positions. They are found by
        // way of the positions, so the count must come before the procedure deletes the job.
        const int zeiten =
            wert(ta_Exec,
                 QStringLiteral("select count(*) from ZEIT z where z.KOSTRESNR in (select p.KOSTRESNUMMER from TOPSAUFPOS p "
                                "where p.TOPS_AUFTRAGNR = :NR)"),
                 nr(TopsAuftragNr))
                .toInt();
        // The question leaves the transaction uncommitted and the job untouched. The caller can
        // put it to the user and call again with ZeitenBestaetigt set, which passes this point.
        if (zeiten > 0 && !ZeitenBestaetigt)
            throw TErgebnisAbbruch{
                TErgebnis<>::Rueckfrage(QStringLiteral("Achtung!\nEs wurden bereits Zeiten auf diesen Topsauftrag gebucht."))};
        prozedur(ta_Exec, QStringLiteral("TOPSAUFTRAG_LOESCHEN"), {{QStringLiteral("TOPSAUFTRAGNR"), TopsAuftragNr}})->execProc();
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr}, TAenderung::Geloescht);
        ta.festschreiben();
    });
}

// Stores the path, cut to 250 characters, and does not look at the file; its content comes in with
// the next _LST_Einlesen. For an unknown job number the update meets no row, and this is not
// reported as an error.
TErgebnis<> T_dataTopsAuftrag::_LST_Datei_Setzen(int TopsAuftragNr, const QString& Pfad)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Speichern des LST-Files."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        ausfuehren(ta_Exec, QStringLiteral("update TOPSAUFKOPF set LSTFILE = :PFAD where AUFTRAGNR = :NR"),
                   {{QStringLiteral("PFAD"), Pfad.left(250)}, {QStringLiteral("NR"), TopsAuftragNr}});
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
        ta.festschreiben();
    });
}

// Builds the path from the folder in the SYSTEM table and the job number: job 1234 gives
// P1234.html. Whether the file exists is not checked here, so the caller has to expect that it is
// missing.
TErgebnis<QString> T_dataTopsAuftrag::_Html_Datei(int TopsAuftragNr)
{
    if (TopsAuftragNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie einen Tops-Auftrag aus."));
    try {
        const QString ordner =
            festLesen(gebunden(ta_Exec), QStringLiteral("select first 1 TRUMPF_LST_VERZEICHNIS from SYSTEM")).toString();
        return QDir(mv::win::localPath(ordner.trimmed()))
            .filePath(QStringLiteral("P%1.html").arg(TopsAuftragNr));
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Öffnen der HTML-Datei."), e);
    }
}
