/*
 * Keeps delivery notes to suppliers in the database: the head in LIEFKOPFLIEFERANT, its positions
 * in LIEFPOSLIEFERANT and the quantities that came back in LIEFPOS_LIEF_ZURUECK. Writing methods
 * run a block on the shared transaction ta_Exec through _Transaktion_Ausfuehren and queue a change
 * notice for the note with melden. Saving and deleting a position both end in buchen, which may
 * add an order receipt and a stock movement. That movement commits the transaction, so row changes
 * have to come before it. Since ta_Exec is shared, _Lieferschein_Loeschen finishes its own read
 * before it calls _Position_Loeschen.
 */
#include "purchasing/lieflief/datalieflief.h"

#include <QDate>
#include <algorithm>
#include <QStringList>

#include "admin/texts/textbausteinedm.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The kind a new note gets when the caller names none. It matches neither booking condition in
// buchen, so positions of such a note are saved without a receipt or a stock movement.
const QString kBeistellteile = QStringLiteral("Beistellteile");
const QString kMitLager = QStringLiteral("Beistellteile_mit_Lagerbuchung");
const QString kRuecksendungLager = QStringLiteral("Ruecksendung_ohne_Lagerbuchung");
const QString kRuecksendungOhneLager = QStringLiteral("Ruecksendung_mit_Lagerbuchung");
// Record type of the change notices. Changes to positions and returns are reported under it as
// well, with the number of the note as key.
const QString kScheinart = QStringLiteral("LIEFKOPFLIEFERANT");
const QString kLieferantFehlt = QStringLiteral("Die angegebene Lieferantennummer\r\nkonnte nicht gefunden werden.");

// Turns the "no number" marker of a position into a database null: -1 and 0 become null, 7 stays
// 7. It is the counterpart of positionLesen, which reads null as -1, so a position can be read and
// written back without storing -1.
QVariant zahlOderLeer(int n)
{
    return n > 0 ? QVariant(n) : QVariant();
}

// Reads the kind of a note for the exact comparisons in buchen. The trim keeps trailing blanks
// from spoiling those comparisons, and a null kind becomes an empty text, which matches none of
// them and so books nothing.
QString scheinArt(mv::db::Transaction* t, int schein)
{
    return wert(t, QStringLiteral("select coalesce(LIEFERSCHEINART, '') from LIEFKOPFLIEFERANT where LIEFSCHNR = :N"),
                {{QStringLiteral("N"), schein}})
        .toString()
        .trimmed();
}

// Loads one position by its NUMMER, inside the caller's transaction. Without a row the returned
// position holds just its default values, so gefunden has to be checked before anything in it is
// used. LIEFERSCHEINPOS is not part of what is loaded; code that needs it asks the table again.
TLiefLiefPosition positionLesen(mv::db::Transaction* t, int nummer, bool& gefunden)
{
    TLiefLiefPosition p;
    auto q = abfrage(t, QStringLiteral("select * from LIEFPOSLIEFERANT where NUMMER = :N"), {{QStringLiteral("N"), nummer}});
    q->open();
    gefunden = !q->eof();
    if (gefunden) {
        // Null becomes -1 for number columns, because 0 could not be told apart from a stored 0.
        // zahlOderLeer turns the -1 back into null on writing.
        auto zahl = [&](const char* f) {
            const auto& feld = q->fieldByName(QLatin1String(f));
            return feld.isNull() ? -1 : feld.asInteger();
        };
        p.NUMMER = nummer;
        p.LIEFERSCHEINNR = zahl("LIEFERSCHEINNR");
        p.BESTNR = zahl("BESTNR");
        p.BESTPOS = zahl("BESTPOS");
        p.LMENGE = q->fieldByName(QStringLiteral("LMENGE")).asDouble();
        p.MEHNR = zahl("MEHNR");
        p.ARTIKELBEZ = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
        p.ARTIKELNR = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
        p.ARTIKELART = q->fieldByName(QStringLiteral("ARTIKELART")).asString().trimmed();
        p.AUFTRAGNR = zahl("AUFTRAGNR");
        p.POS = zahl("POS");
        p.AUFART = q->fieldByName(QStringLiteral("AUFART")).asString().trimmed();
        const auto& termin = q->fieldByName(QStringLiteral("TERMIN"));
        p.TERMIN = termin.isNull() ? QDateTime() : termin.asDateTime();
    }
    q->close();
    return p;
}

// Decides whether a part is kept in stock and so needs a movement. Material, kind M, counts as
// stock without a query; an article, kind A, counts when its LAGERTEIL is J; a part of another
// kind does not count.
bool lagerteil(mv::db::Transaction* t, const TLiefLiefPosition& p)
{
    if (p.ARTIKELART != QLatin1String("A"))
        return p.ARTIKELART == QLatin1String("M");
    return wert(t, QStringLiteral("select LAGERTEIL from ARTIKEL where ARTIKELNR = :NR"), {{QStringLiteral("NR"), p.ARTIKELNR}})
               .toString()
               .trimmed()
           == QLatin1String("J");
}

// the values of a position's columns the insert and the update both write,
// beside the statement's others
QVariantMap liefposWerte(const TLiefLiefPosition& p, QVariantMap weitere)
{
    // The keys are the parameter names used in both SQL texts of _Position_Speichern, so a new
    // column has to be added here and in both statements. Where weitere already holds one of these
    // keys, the value of the position replaces it.
    weitere.insert(QVariantMap{{QStringLiteral("BESTNR"), zahlOderLeer(p.BESTNR)},
                               {QStringLiteral("BESTPOS"), zahlOderLeer(p.BESTPOS)},
                               {QStringLiteral("LMENGE"), p.LMENGE},
                               {QStringLiteral("MEHNR"), zahlOderLeer(p.MEHNR)},
                               {QStringLiteral("ARTIKELBEZ"), p.ARTIKELBEZ},
                               {QStringLiteral("ARTIKELNR"), p.ARTIKELNR},
                               {QStringLiteral("ARTIKELART"), p.ARTIKELART},
                               {QStringLiteral("AUFTRAGNR"), zahlOderLeer(p.AUFTRAGNR)},
                               {QStringLiteral("POS"), zahlOderLeer(p.POS)},
                               {QStringLiteral("AUFART"), p.AUFART},
                               {QStringLiteral("TERMIN"), p.TERMIN.isValid() ? QVariant(p.TERMIN) : QVariant()}});
    return weitere;
}

} // namespace

// The owner becomes the parent, and melden later names that parent as sender of the change
// notices.
T_dataLiefLief::T_dataLiefLief(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataLiefLief"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataLiefLief::~T_dataLiefLief() = default;

// Hands the notice to the change service together with the transaction, so that it goes out after
// the commit and listeners do not read the old state. The sender is the owner of this object, not
// the object itself, which lets the owner recognise its own changes.
void T_dataLiefLief::melden(mv::db::Transaction* t, int schein, TAenderung::Art art)
{
    TAenderung a;
    a.Satzart = kScheinart;
    a.Schluessel = QString::number(schein);
    a.Aenderungsart = art;
    a.Absender = parent();
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(t, a);
}

// Joins order numbers with blanks, leaving out numbers that are not positive and repeats of the
// last number taken. From 5, 5, 0, 5, 7 comes "5 7", as the skipped 0 does not reset vorige.
// Repeats that are further apart stay: 5, 7, 5 gives "5 7 5", so a list without duplicates needs
// sorted input.
QString T_dataLiefLief::_Bestellnummern_Text(const QList<int>& Nummern)
{
    QStringList l;
    int vorige = 0;
    for (int n : Nummern) {
        if (n <= 0 || n == vorige)
            continue;
        l << QString::number(n);
        vorige = n;
    }
    return l.join(QLatin1Char(' '));
}

// Creates the head, and copies the supplier into it when LiefNr is not 0. An unknown supplier does
// not undo the head: the caller gets the new number and a Hinweis with the refusal. Callers
// therefore have to look at Hinweis even when the result is a success.
TErgebnis<TNeuerLiefLiefKopf> T_dataLiefLief::_Neuer_Lieferscheinkopf(int LiefNr, const QString& BestellNr, const QString& ProjektNr,
                                                       const QString& Art)
{
    // the standard texts of notes to suppliers and an archive group, read
    // before the head's own transaction
    const TErgebnis<TVorUndNachspann> standard = _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(6);
    // Failing here costs nothing yet: no number has been drawn and no row written.
    if (!standard)
        return standard;
    const QString vorspann = standard->Vorspann;
    const QString nachspann = standard->Nachspann;
    // Without _dataGlobal the group is -1, which is stored as null further down, as is 0.
    const int archivgruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : -1;
    int nr = -1;
    bool lieferant = true;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler bei Vergabe der neuen Lieferschein-Nr."),
        [&] {
            // The number is drawn in the same transaction as the insert and kept in nr, because
            // the supplier copy, the notice and the result all need it.
            auto np = prozedur(ta_Exec, QStringLiteral("LIEFKOPFLIERANT_NEXTNUMMER"));
            np->execProc();
            nr = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // Texts are cut to a fixed length before they are bound, and empty ones are stored as
            // null. DRUCKDATUM starts as the database server's current date, so a note has a print
            // date before _Druckdatum_Setzen is first called.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into LIEFKOPFLIEFERANT (LIEFSCHNR, BESTELLNR, PROJEKTNR, LIEFERSCHEINART, "
                                      "BENUTZER, BEARBEITER, DRUCKDATUM, VORSPANN, NACHSPANN, DMS_GRUPPE_NR) values (:NR, "
                                      ":BESTELLNR, :PROJEKTNR, :ART, :BENUTZER, :BEARBEITER, current_date, :VORSPANN, "
                                      ":NACHSPANN, :DMS)"),
                       {{QStringLiteral("NR"), nr},
                        {QStringLiteral("BESTELLNR"), BestellNr.isEmpty() ? QVariant() : QVariant(BestellNr.left(20))},
                        {QStringLiteral("PROJEKTNR"), ProjektNr.isEmpty() ? QVariant() : QVariant(ProjektNr.left(20))},
                        {QStringLiteral("ART"), Art.trimmed().isEmpty() ? kBeistellteile : Art.trimmed()},
                        {QStringLiteral("BENUTZER"), Anmeldename.trimmed().left(20)},
                        {QStringLiteral("BEARBEITER"), Aktueller_Anwendername.left(30)},
                        {QStringLiteral("VORSPANN"), vorspann.isEmpty() ? QVariant() : QVariant(vorspann)},
                        {QStringLiteral("NACHSPANN"), nachspann.isEmpty() ? QVariant() : QVariant(nachspann)},
                        {QStringLiteral("DMS"), archivgruppe > 0 ? QVariant(archivgruppe) : QVariant()}});
            // A false result is just remembered, not thrown, because an exception would take the
            // new head back as well.
            if (LiefNr != 0)
                lieferant = lieferantKopieren(ta_Exec, nr, LiefNr);
            melden(ta_Exec, nr, TAenderung::Neu);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    TNeuerLiefLiefKopf kopf;
    kopf.Nr = nr;
    // the note stands without its supplier
    if (!lieferant)
        kopf.Hinweis = TErgebnis<>::Abgelehnt(kLieferantFehlt);
    return kopf;
}

// Copies the address and the terms of a supplier into the head, so the note keeps them even if the
// supplier record changes later. Returns false without writing anything when the supplier does not
// exist; the caller decides whether that ends its transaction. _Neuer_Lieferscheinkopf goes on,
// _Lieferant_Uebernehmen breaks off.
bool T_dataLiefLief::lieferantKopieren(mv::db::Transaction* t, int schein, int liefNr)
{
    auto q = abfrage(t,
                     QStringLiteral("select LIEFNR, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT, LIEFERBEDNR, ZAHLZIELNR, "
                                    "VERSANDARTNR from LIEFERST where LIEFNR = :iLIEFNR"),
                     {{QStringLiteral("iLIEFNR"), liefNr}});
    q->open();
    QVariantMap werte{{QStringLiteral("NR"), schein},
                      {QStringLiteral("BENUTZER"), Anmeldename.trimmed().left(20)},
                      {QStringLiteral("BEARBEITER"), Aktueller_Anwendername.left(30)}};
    const bool da = !q->eof();
    if (da) {
        // These names serve both as columns of LIEFERST and as parameters of the update below, so
        // the list, the select and the update have to change together. Null is passed on as null
        // instead of 0 or an empty text.
        for (const char* f :
             {"LIEFNR", "NAME", "BEZEICHNUNG", "STRASSE", "LAND", "PLZ", "ORT", "LIEFERBEDNR", "ZAHLZIELNR", "VERSANDARTNR"}) {
            const auto& feld = q->fieldByName(QLatin1String(f));
            werte.insert(QLatin1String(f), feld.isNull() ? QVariant() : feld.value());
        }
        // Postcode and town in one column: "80331" and "München" give "80331 München". The trim
        // removes the joining blank when one of the two is empty.
        werte.insert(QStringLiteral("PLZ_ORT"), (q->fieldByName(QStringLiteral("PLZ")).asString() + QLatin1Char(' ')
                                                 + q->fieldByName(QStringLiteral("ORT")).asString())
                                                    .trimmed());
    }
    q->close();
    if (!da)
        return false;
    ausfuehren(t,
               QStringLiteral("update LIEFKOPFLIEFERANT set LIEFERANT = :LIEFNR, NAME = :NAME, BEZEICHNUNG = :BEZEICHNUNG, "
                              "STRASSE = :STRASSE, LAND = :LAND, PLZ = :PLZ, ORT = :ORT, PLZ_ORT = :PLZ_ORT, LIEFERBEDNR = "
                              ":LIEFERBEDNR, ZAHLZIELNR = :ZAHLZIELNR, VERSANDARTNR = :VERSANDARTNR, BENUTZER = :BENUTZER, "
                              "BEARBEITER = :BEARBEITER where LIEFSCHNR = :NR"),
               werte);
    // Positions carry the supplier number of their head. A new position takes it from the head on
    // insert, but the existing ones have to follow here, or head and positions would name
    // different suppliers.
    ausfuehren(t, QStringLiteral("update LIEFPOSLIEFERANT set LIEFERANT = :LIEFNR where LIEFERSCHEINNR = :NR"),
               {{QStringLiteral("LIEFNR"), liefNr}, {QStringLiteral("NR"), schein}});
    return true;
}

// Replaces the supplier of an existing note and of its positions.
TErgebnis<> T_dataLiefLief::_Lieferant_Uebernehmen(int LieferscheinNr, int LiefNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Übernehmen des Lieferanten."),
        [&] {
            // The refusal is thrown so that the block ends without a commit and the caller
            // receives this result instead of a database error.
            if (!lieferantKopieren(ta_Exec, LieferscheinNr, LiefNr))
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kLieferantFehlt)};
            melden(ta_Exec, LieferscheinNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Appends texts to the order and project numbers of the head. No separator is added, so the caller
// has to bring it along: "4711" with " 4712" gives "4711 4712". If the column was empty, the trim
// removes the leading blank again.
TErgebnis<> T_dataLiefLief::_Kopf_Nummern_Anhaengen(int LieferscheinNr, const QString& BestellZusatz,
                                                    const QString& ProjektZusatz)
{
    // Nothing to append is a success, without a transaction or a change notice.
    if (BestellZusatz.trimmed().isEmpty() && ProjektZusatz.trimmed().isEmpty())
        return {};
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Lieferscheinkopfdaten."),
        [&] {
            // The stored values are read in the same transaction that writes them back, so the
            // additions go onto the current state and not onto what a form may still show.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select coalesce(BESTELLNR, '') as B, coalesce(PROJEKTNR, '') as P from "
                                            "LIEFKOPFLIEFERANT where LIEFSCHNR = :N"),
                             {{QStringLiteral("N"), LieferscheinNr}});
            q->open();
            if (q->eof())
                throw std::runtime_error("Der Lieferschein ist nicht vorhanden.");
            // Cut to 20 characters after joining, the same limit _Neuer_Lieferscheinkopf applies
            // to both columns.
            const QString b = (q->fieldByName(QStringLiteral("B")).asString() + BestellZusatz).trimmed().left(20);
            const QString p = (q->fieldByName(QStringLiteral("P")).asString() + ProjektZusatz).trimmed().left(20);
            q->close();
            ausfuehren(ta_Exec,
                       QStringLiteral("update LIEFKOPFLIEFERANT set BESTELLNR = :B, PROJEKTNR = :P where LIEFSCHNR = :N"),
                       {{QStringLiteral("B"), b.isEmpty() ? QVariant() : QVariant(b)},
                        {QStringLiteral("P"), p.isEmpty() ? QVariant() : QVariant(p)},
                        {QStringLiteral("N"), LieferscheinNr}});
            melden(ta_Exec, LieferscheinNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Sets the print date to today at midnight, taken from the clock of this computer, whereas a new
// head gets the date of the database server. The head is not checked for existence: with an
// unknown number the update changes no row and the result is still a success.
TErgebnis<> T_dataLiefLief::_Druckdatum_Setzen(int LieferscheinNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Vermerken des Druckdatums."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPFLIEFERANT set DRUCKDATUM = :HEUTE where LIEFSCHNR = :N"),
                       {{QStringLiteral("HEUTE"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("N"), LieferscheinNr}});
            melden(ta_Exec, LieferscheinNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Fills in description, unit and part number for a material (Art M) or, with any other Art, for an
// article. Position is changed just when the part is found, and its quantity, order and date
// fields are left alone, so a half-filled position can be passed in. Database errors are not
// caught here and reach the caller as exceptions.
bool T_dataLiefLief::_Teil_Lesen(const QString& Art, const QString& Nummer, TLiefLiefPosition& Position)
{
    const bool material = Art.trimmed() == QLatin1String("M");
    bool gefunden = false;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    if (material) {
        bool zahl = false;
        // MATERIALNR is a number, so a text that is not an integer counts as not found without
        // asking the database.
        const int nr = Nummer.trimmed().toInt(&zahl);
        if (zahl) {
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select MATBEZEICH, MATWERKST, MSTFORMAT, MEHNR from MATSTAMM where MATERIALNR "
                                            "= :iMatNr"),
                             {{QStringLiteral("iMatNr"), nr}});
            q->open();
            gefunden = !q->eof();
            if (gefunden) {
                // Name, material and format go into one description of three lines; an empty part
                // still leaves its line break.
                Position.ARTIKELBEZ = q->fieldByName(QStringLiteral("MATBEZEICH")).asString() + QLatin1Char('\n')
                                      + q->fieldByName(QStringLiteral("MATWERKST")).asString() + QLatin1Char('\n')
                                      + q->fieldByName(QStringLiteral("MSTFORMAT")).asString();
                const auto& me = q->fieldByName(QStringLiteral("MEHNR"));
                Position.MEHNR = me.isNull() ? -1 : me.asInteger();
            }
            q->close();
        }
    } else {
        auto q = abfrage(ta_Exec, QStringLiteral("select ARTIKELBEZ, MEHNR from ARTIKEL where ARTIKELNR = :NR"),
                         {{QStringLiteral("NR"), Nummer.trimmed()}});
        q->open();
        gefunden = !q->eof();
        if (gefunden) {
            Position.ARTIKELBEZ = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
            const auto& me = q->fieldByName(QStringLiteral("MEHNR"));
            Position.MEHNR = me.isNull() ? -1 : me.asInteger();
        }
        q->close();
    }
    ta.festschreiben();
    if (gefunden) {
        // The trimmed input is stored, not the parsed number: " 0042 " finds material 42 but is
        // kept as "0042".
        Position.ARTIKELNR = Nummer.trimmed();
        Position.ARTIKELART = material ? QStringLiteral("M") : QStringLiteral("A");
    }
    return gefunden;
}

// Unlike _Teil_Lesen, this overwrites Position in every case. When the row is missing it holds
// default values and the method returns false.
bool T_dataLiefLief::_Position_Lesen(int Nummer, TLiefLiefPosition& Position)
{
    bool da = false;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    Position = positionLesen(ta_Exec, Nummer, da);
    ta.festschreiben();
    return da;
}

// Books the effect of a position on its order and on the stock. The sign of menge gives the
// direction: negative when parts leave, positive when they come back. True means done or nothing
// to do; false means the stock booked nothing, and both callers then break off their transaction.
// It has to be the last write of the caller, since the stock movement commits.
bool T_dataLiefLief::buchen(mv::db::Transaction* t, const TLiefLiefPosition& p, const QString& art, double menge,
                            const QString& bemerkung, bool negativBestaetigt)
{
    // A change that leaves the quantity alone arrives here as 0. A position without a part number
    // is free text and has nothing that could be booked.
    if (menge == 0 || p.ARTIKELNR.trimmed().isEmpty())
        return true;
    const bool lager = art == kMitLager || art == kRuecksendungLager;
    // A receipt line needs an order to belong to, so a return without order number or order
    // position gets none. -1 for a missing number fails the test as well.
    const bool eingang = (art == kRuecksendungLager || art == kRuecksendungOhneLager) && p.BESTNR > 0 && p.BESTPOS > 0;
    if (eingang) {
        auto np = prozedur(t, QStringLiteral("LIEFBEST_NEXTNUMMER"));
        np->execProc();
        // The receipt is written with the sign of menge, so sending 5 pieces back adds a line of
        // -5 to the order and deleting that position adds one of +5. Earlier lines are not
        // changed.
        ausfuehren(t,
                   QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BEMERKUNG, BUCHUNGTYP) values "
                                  "(:NUMMER, :BESTNR, :POS, :LMENGE, :LDATUM, :BEMERKUNG, :BUCHUNGTYP)"),
                   {{QStringLiteral("NUMMER"), np->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                    {QStringLiteral("BESTNR"), p.BESTNR},
                    {QStringLiteral("POS"), p.BESTPOS},
                    {QStringLiteral("LMENGE"), menge},
                    {QStringLiteral("LDATUM"), QDateTime::currentDateTime()},
                    {QStringLiteral("BEMERKUNG"), bemerkung.left(100)},
                    {QStringLiteral("BUCHUNGTYP"), art == kRuecksendungLager ? QStringLiteral("RLB") : QStringLiteral("RMB")}});
    }
    // the stock movement last: it commits the caller's work with it
    if (lager && lagerteil(t, p)) {
        // Inside this block lager is the booking interface and hides the bool of the same name
        // tested just above.
        ILagerbuchung& lager = Schnittstelle<ILagerbuchung>();
        TLagerbewegung b;
        b.TeileArt = p.ARTIKELART;
        b.TeileNr = p.ARTIKELNR;
        b.Datum = QDateTime::currentDateTime();
        b.Menge = menge;
        b.Bemerkung = QStringLiteral("Lief.Lieferant ") + QString::number(p.LIEFERSCHEINNR);
        // a master location that could not be read is no location 0: the position is not saved
        const TErgebnis<int> stammort = lager.LagerortNr(p.ARTIKELART, p.ARTIKELNR);
        if (!stammort)
            throw mv::db::Error(stammort.Meldung() + QStringLiteral("\r\n") + stammort.Detail());
        b.LagerortNr = *stammort;
        b.Buchungsgrund = 1;
        // Without an order the position holds -1, while the movement is given 0 as document number
        // and position.
        b.BelegNr = std::max(p.BESTNR, 0);
        b.BelegPos = std::max(p.BESTPOS, 0);
        b.BelegArt = QStringLiteral("V");
        b.Benutzer = Anmeldename.trimmed();
        // Passed through from the caller of _Position_Speichern, so that a save can be repeated
        // with the confirmation once the stock has asked about it.
        b.NegativBestaetigt = negativBestaetigt;
        // refused, failed or asked: the whole position goes back with the
        // stock's answer
        const TErgebnis<int> r = lager.Buchen(t, b);
        // The stock's own result is thrown on unchanged, so the user sees its message and not the
        // general error text of the block.
        if (!r)
            throw TErgebnisAbbruch{r};
        // A success with 0 means that no movement was made; the callers turn this false into an
        // abort.
        if (*r == 0)
            return false;
    }
    return true;
}

// Saves a changed position when NUMMER is positive, otherwise inserts a new one, and books the
// difference in quantity. p is a copy, so the new number reaches the caller through the result and
// not through the argument. LIEFERSCHEINNR has to be set for an update too: the kind of the note,
// the booking remark and the notice depend on it.
TErgebnis<int> T_dataLiefLief::_Position_Speichern(TLiefLiefPosition p, bool NegativBestaetigt)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Erzeugen einer neuen Lieferscheinposition."),
        [&] {
            const QString art = scheinArt(ta_Exec, p.LIEFERSCHEINNR);
            double vorher = 0;
            if (p.NUMMER > 0) {
                bool da = false;
                // The old quantity has to be read before the update; read afterwards it would
                // equal the new one and nothing would be booked.
                vorher = positionLesen(ta_Exec, p.NUMMER, da).LMENGE;
                if (!da)
                    throw std::runtime_error("Die Lieferscheinposition ist nicht mehr vorhanden.");
                ausfuehren(ta_Exec,
                           QStringLiteral("update LIEFPOSLIEFERANT set BESTNR = :BESTNR, BESTPOS = :BESTPOS, LMENGE = "
                                          ":LMENGE, MEHNR = :MEHNR, ARTIKELBEZ = :ARTIKELBEZ, ARTIKELNR = :ARTIKELNR, "
                                          "ARTIKELART = :ARTIKELART, "
                                          "AUFTRAGNR = :AUFTRAGNR, POS = :POS, AUFART = :AUFART, TERMIN = :TERMIN where "
                                          "NUMMER = :NUMMER"),
                           liefposWerte(p, {{QStringLiteral("NUMMER"), p.NUMMER}}));
            } else {
                // the note's head row is locked first: positions added at
                // the same time never share a number
                ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPFLIEFERANT set LIEFSCHNR = LIEFSCHNR where LIEFSCHNR = :N"),
                           {{QStringLiteral("N"), p.LIEFERSCHEINNR}});
                auto np = prozedur(ta_Exec, QStringLiteral("LIEFPOS_LIEFERANT_NEXTNUMMER"));
                np->execProc();
                // Stored in p so that the insert and the method's result use the same number.
                p.NUMMER = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
                // The insert selects from the head, which supplies the supplier number and makes
                // sure the note exists. LIEFERSCHEINPOS becomes the highest position plus one:
                // after 1, 2 and 4 comes 5, and the first position of a note gets 1. Gaps are not
                // filled, but the number of a deleted last position is given out again.
                const int eingefuegt = ausfuehren(ta_Exec,
                           QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LIEFERANT, "
                                          "BESTNR, BESTPOS, LMENGE, MEHNR, ARTIKELBEZ, ARTIKELNR, ARTIKELART, AUFTRAGNR, "
                                          "POS, AUFART, TERMIN, ERLEDIGT) select :NUMMER, k.LIEFSCHNR, (select "
                                          "coalesce(max(p.LIEFERSCHEINPOS), 0) + 1 from LIEFPOSLIEFERANT p where "
                                          "p.LIEFERSCHEINNR = k.LIEFSCHNR), k.LIEFERANT, :BESTNR, :BESTPOS, :LMENGE, "
                                          ":MEHNR, :ARTIKELBEZ, :ARTIKELNR, :ARTIKELART, :AUFTRAGNR, :POS, :AUFART, :TERMIN, "
                                          "'N' from LIEFKOPFLIEFERANT k where k.LIEFSCHNR = :SCHEIN"),
                           liefposWerte(p, {{QStringLiteral("NUMMER"), p.NUMMER},
                                              {QStringLiteral("SCHEIN"), p.LIEFERSCHEINNR}}));
                // No row inserted means that the select found no head.
                if (eingefuegt != 1)
                    throw std::runtime_error("Der Lieferschein ist nicht vorhanden.");
            }
            // Just the change is booked, with the sign turned because the parts leave. A new
            // position of 5 gives -(5 - 0) = -5, lowering 5 to 3 gives -(3 - 5) = 2 back, and an
            // unchanged quantity gives 0, for which buchen does nothing.
            const double menge = -(p.LMENGE - vorher);
            if (!buchen(ta_Exec, p, art, menge, QStringLiteral("Rücksendung ") + QString::number(p.LIEFERSCHEINNR),
                        NegativBestaetigt))
                throw mv::db::Abort();
            melden(ta_Exec, p.LIEFERSCHEINNR);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return p.NUMMER;
}

// Deletes a position with its returns and books its quantity back. The result has three outcomes:
// an error or refusal, true when deleted, and false when the position no longer existed.
TErgebnis<bool> T_dataLiefLief::_Position_Loeschen(int Nummer)
{
    bool geloescht = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen der Lieferscheinposition."),
        [&] {
            bool da = false;
            // Read before the deletes, because buchen needs part, order and quantity after the row
            // is gone.
            const TLiefLiefPosition p = positionLesen(ta_Exec, Nummer, da);
            if (!da)
                return;
            // The returns go first, since the subselect finds their position number through the
            // row deleted next. They must not stay behind: returns hang on note and position
            // number, and as that number can be given out again, a new position would inherit
            // them.
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFPOS_LIEF_ZURUECK where LIEFERSCHEINNR = :S and "
                                               "LIEFERSCHEINPOS = (select LIEFERSCHEINPOS from LIEFPOSLIEFERANT where "
                                               "NUMMER = :N)"),
                       {{QStringLiteral("S"), p.LIEFERSCHEINNR}, {QStringLiteral("N"), Nummer}});
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFPOSLIEFERANT where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
            // The full quantity with a positive sign reverses what the saves booked: a position of
            // 5, booked with -5, comes back with +5.
            if (!buchen(ta_Exec, p, scheinArt(ta_Exec, p.LIEFERSCHEINNR), p.LMENGE, QStringLiteral("Rücksendung gelöscht")))
                throw mv::db::Abort();
            melden(ta_Exec, p.LIEFERSCHEINNR);
            geloescht = true;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return geloescht;
}

// Deletes a note position by position and the head last. Each position has its own transaction, so
// when one is refused, the positions deleted before it stay deleted and the head remains with the
// rest.
TErgebnis<bool> T_dataLiefLief::_Lieferschein_Loeschen(int LieferscheinNr)
{
    QList<int> nummern;
    // The numbers are collected and this transaction is finished first, because _Position_Loeschen
    // starts a new one on the same ta_Exec.
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen des Lieferscheins."),
        [&] {
            auto q = abfrage(ta_Exec, QStringLiteral("select NUMMER from LIEFPOSLIEFERANT where LIEFERSCHEINNR = :S "
                                                     "order by LIEFERSCHEINPOS"),
                             {{QStringLiteral("S"), LieferscheinNr}});
            q->open();
            for (; !q->eof(); q->next())
                nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!gelesen)
        return gelesen;
    // each position goes with its bookings reversed; a refused one keeps
    // the note
    for (int n : nummern) {
        const TErgebnis<bool> position = _Position_Loeschen(n);
        // Stops at an error and also at false, which means that the position had vanished since
        // the list was read. In both cases the head is kept and the caller gets that result.
        if (!position || !*position)
            return position;
    }
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen des Lieferscheins."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFKOPFLIEFERANT where LIEFSCHNR = :S"),
                       {{QStringLiteral("S"), LieferscheinNr}});
            melden(ta_Exec, LieferscheinNr, TAenderung::Geloescht);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return true;
}

// Records the missing return for each position that is still open, so that nothing is outstanding
// afterwards. A position with 10 sent and 4 back gets a return of 6. The column ERLEDIGT is not
// touched. The result is the number of returns written, 0 when nothing was open.
TErgebnis<int> T_dataLiefLief::_Alle_Positionen_Erledigt(int LieferscheinNr)
{
    int anzahl = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Öffnen der Rücklieferungen"),
        [&] {
            struct Zeile {
                int pos;
                double rest;
            };
            QList<Zeile> zeilen;
            // REST is the quantity sent minus the sum of the returns; the coalesce makes a
            // position without returns count in full instead of giving null.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select p.LIEFERSCHEINPOS, coalesce(p.LMENGE, 0) - coalesce((select "
                                            "sum(z.MENGE) from LIEFPOS_LIEF_ZURUECK z where z.LIEFERSCHEINNR = "
                                            "p.LIEFERSCHEINNR and z.LIEFERSCHEINPOS = p.LIEFERSCHEINPOS), 0) as REST from "
                                            "LIEFPOSLIEFERANT p where p.LIEFERSCHEINNR = :S order by p.LIEFERSCHEINPOS"),
                             {{QStringLiteral("S"), LieferscheinNr}});
            // All rows are read and the query closed before the first insert, because the inserts
            // go into the same table the query sums up.
            q->open();
            for (; !q->eof(); q->next())
                zeilen << Zeile{q->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asInteger(),
                                q->fieldByName(QStringLiteral("REST")).asDouble()};
            q->close();
            anzahl = 0;
            for (const Zeile& z : zeilen) {
                // nothing open, or more back than was sent: left alone
                if (z.rest <= 0)
                    continue;
                auto np = prozedur(ta_Exec, QStringLiteral("LIEFPOS_LIEF_ZURUECK_NEXTNUMMER"));
                np->execProc();
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into LIEFPOS_LIEF_ZURUECK (NUMMER, DATUM, MENGE, LIEFERSCHEINNR, "
                                          "LIEFERSCHEINPOS, BEMERKUNG) values (:NUMMER, :DATUM, :MENGE, :S, :P, :BEMERKUNG)"),
                           {{QStringLiteral("NUMMER"), np->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                            {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                            {QStringLiteral("MENGE"), z.rest},
                            {QStringLiteral("S"), LieferscheinNr},
                            {QStringLiteral("P"), z.pos},
                            {QStringLiteral("BEMERKUNG"), Anmeldename.trimmed().left(100)}});
                ++anzahl;
            }
            // Without a new return the note is unchanged and no notice is sent.
            if (anzahl > 0)
                melden(ta_Exec, LieferscheinNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return anzahl;
}

// Records one return for a position and gives back its number. 0 is accepted, and the quantity is
// not compared with what is still open, so more can come back than was sent;
// _Alle_Positionen_Erledigt then passes that position over. No stock is booked here.
TErgebnis<int> T_dataLiefLief::_Ruecklieferung_Anlegen(int LieferscheinNr, int LieferscheinPos, double Menge)
{
    if (Menge < 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Rückliefermenge darf nicht negativ sein."));
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Speichern der Rückliefermenge."),
        [&] {
            // The insert takes note and position number straight from the arguments, so their
            // existence has to be checked separately.
            const int da = wert(ta_Exec,
                                QStringLiteral("select count(*) from LIEFPOSLIEFERANT where LIEFERSCHEINNR = :S and "
                                               "LIEFERSCHEINPOS = :P"),
                                {{QStringLiteral("S"), LieferscheinNr}, {QStringLiteral("P"), LieferscheinPos}})
                               .toInt();
            if (da == 0)
                throw std::runtime_error("Die Lieferscheinposition ist nicht vorhanden.");
            auto np = prozedur(ta_Exec, QStringLiteral("LIEFPOS_LIEF_ZURUECK_NEXTNUMMER"));
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into LIEFPOS_LIEF_ZURUECK (NUMMER, DATUM, MENGE, LIEFERSCHEINNR, "
                                      "LIEFERSCHEINPOS, BEMERKUNG) values (:NUMMER, :DATUM, :MENGE, :S, :P, :BEMERKUNG)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("MENGE"), Menge},
                        {QStringLiteral("S"), LieferscheinNr},
                        {QStringLiteral("P"), LieferscheinPos},
                        {QStringLiteral("BEMERKUNG"), Anmeldename.trimmed().left(100)}});
            melden(ta_Exec, LieferscheinNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

// Deletes one return, which makes its quantity count as open again. An unknown number is no error:
// nothing is deleted and no notice is sent.
TErgebnis<> T_dataLiefLief::_Ruecklieferung_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen der Rücklieferung."),
        [&] {
            // The note has to be looked up before the delete, as afterwards no row links the
            // return to it.
            const QVariant schein = wert(ta_Exec, QStringLiteral("select LIEFERSCHEINNR from LIEFPOS_LIEF_ZURUECK where "
                                                                 "NUMMER = :N"),
                                         {{QStringLiteral("N"), Nummer}});
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFPOS_LIEF_ZURUECK where NUMMER = :N"),
                       {{QStringLiteral("N"), Nummer}});
            if (schein.isValid() && !schein.isNull())
                melden(ta_Exec, schein.toInt());
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Prepares a position from a position of a production order. False comes back just for numbers
// that are not positive, and Position is then unchanged. If LAUFPOS has no such row the result is
// still true, with the order numbers set, quantity 0 and no part.
bool T_dataLiefLief::_Auftragsposition_Lesen(int AuftragNr, int Pos, TLiefLiefPosition& Position)
{
    if (AuftragNr <= 0 || Pos <= 0)
        return false;
    Position.AUFART = QStringLiteral("F");
    Position.ARTIKELART = QStringLiteral("A");
    Position.AUFTRAGNR = AuftragNr;
    Position.POS = Pos;
    // Cleared before the query, so that a missing row does not leave the part of an earlier call
    // in Position.
    Position.LMENGE = 0;
    Position.MEHNR = -1;
    Position.ARTIKELNR.clear();
    Position.ARTIKELBEZ.clear();
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select MENGE, MEHNR, TEILENR, BEZEICHNUNG from LAUFPOS where AUFTRAGNR = :iAuftragNR "
                                    "and POS = :iAuftragPos"),
                     {{QStringLiteral("iAuftragNR"), AuftragNr}, {QStringLiteral("iAuftragPos"), Pos}});
    q->open();
    if (!q->eof()) {
        // The fields are read by their place in the select, so the order of its columns matters.
        Position.LMENGE = q->field(0).asDouble();
        Position.MEHNR = q->field(1).isNull() || q->field(1).asInteger() <= 0 ? -1 : q->field(1).asInteger();
        Position.ARTIKELNR = q->field(2).asString().trimmed();
        Position.ARTIKELBEZ = q->field(3).asString();
    }
    q->close();
    ta.festschreiben();
    return true;
}

// Builds the index data for the archive: a list of field names and a list of values, both
// separated by semicolons. When the note does not exist, the three output arguments keep their old
// contents and the result is false.
bool T_dataLiefLief::_DMS_Indexdaten(int LieferscheinNr, const QString& Banner, const QString& Format, QString& Felder,
                                     QString& Werte, int& Gruppe)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select LIEFSCHNR, BESTELLNR, PROJEKTNR, NAME, BEZEICHNUNG, DMS_GRUPPE_NR from "
                                    "LIEFKOPFLIEFERANT where LIEFSCHNR = :N"),
                     {{QStringLiteral("N"), LieferscheinNr}});
    q->open();
    const bool da = !q->eof();
    if (da) {
        // The first name is made from the banner: " Lieferschein " gives "LIEFERSCHEIN_NUMMER".
        // The names match the values below by place, so both lists have to change together.
        Felder = Banner.toUpper().trimmed()
                 + QStringLiteral("_NUMMER;BESTELL_NUMMER;PROJEKT_NUMMER;NAME;NAME;AUSGABE_FORMAT");
        QStringList w;
        // The first five columns become values, with BEZEICHNUNG under the second NAME. The sixth
        // column is the archive group and goes into Gruppe, while the sixth value is the output
        // format.
        for (int i = 0; i < 5; ++i)
            w << q->field(i).asString().trimmed();
        w << Format;
        Werte = w.join(QLatin1Char(';'));
        Gruppe = q->field(5).isNull() ? -1 : q->field(5).asInteger();
    }
    q->close();
    ta.festschreiben();
    return da;
}

// Writes the text to one position. The note number is looked up by the position for the notice; if
// the position no longer exists, nothing is changed or reported and the result is still a success.
TErgebnis<> T_dataLiefLief::_Bearbeitung_Setzen(int Nummer, const QString& Text)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Bearbeitung."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("update LIEFPOSLIEFERANT set BEARBEITUNG = :T where NUMMER = :N"),
                       {{QStringLiteral("T"), Text}, {QStringLiteral("N"), Nummer}});
            const QVariant schein = wert(ta_Exec, QStringLiteral("select LIEFERSCHEINNR from LIEFPOSLIEFERANT where "
                                                                 "NUMMER = :N"),
                                         {{QStringLiteral("N"), Nummer}});
            if (schein.isValid() && !schein.isNull())
                melden(ta_Exec, schein.toInt());
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Sets one column for a range of positions of a note and returns how many rows changed. Both ends
// are included and may come in either order: 7 to 3 changes positions 3 to 7. A range without
// positions gives 0 and no notice.
TErgebnis<int> T_dataLiefLief::bereichSetzen(const QString& Spalte, int LieferscheinNr, int VonPos, int BisPos,
                                             const QVariant& Wert)
{
    mv::db::Transaction* t = gebunden(ta_Exec);
    int geaendert = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        t, QStringLiteral("Problem beim Ändern der Lieferscheinpositionen."),
        [&] {
            // A column name cannot be bound as a parameter, so Spalte becomes part of the SQL
            // text. It has to be a constant from the code, as in the two methods below, and not
            // input.
            geaendert = ausfuehren(t,
                                   QStringLiteral("update LIEFPOSLIEFERANT set ") + Spalte
                                       + QStringLiteral(" = :W where LIEFERSCHEINNR = :N and LIEFERSCHEINPOS between :V "
                                                        "and :B"),
                                   {{QStringLiteral("W"), Wert},
                                    {QStringLiteral("N"), LieferscheinNr},
                                    {QStringLiteral("V"), std::min(VonPos, BisPos)},
                                    {QStringLiteral("B"), std::max(VonPos, BisPos)}});
            if (geaendert > 0)
                melden(t, LieferscheinNr);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return geaendert;
}

TErgebnis<int> T_dataLiefLief::_Bearbeitung_Bereich_Setzen(int LieferscheinNr, int VonPos, int BisPos,
                                                           const QString& Text)
{
    return bereichSetzen(QStringLiteral("BEARBEITUNG"), LieferscheinNr, VonPos, BisPos, Text);
}

// An invalid date clears the column for the whole range. The null still carries the date-time
// type, so the parameter has a type even without a value.
TErgebnis<int> T_dataLiefLief::_Termin_Bereich_Setzen(int LieferscheinNr, int VonPos, int BisPos,
                                                      const QDateTime& Termin)
{
    return bereichSetzen(QStringLiteral("TERMIN"), LieferscheinNr, VonPos, BisPos,
                         Termin.isValid() ? QVariant(Termin) : QVariant(QMetaType(QMetaType::QDateTime)));
}

// Looks up a production position by the NUMMER of its LAUFPOS row, where _Auftragsposition_Lesen
// goes by order and position. The keys of the map are named like the members of a delivery
// position. An unknown number gives an empty map, so callers can test for that.
QVariantMap T_dataLiefLief::_Fertigungsposition_Lesen(int Nummer)
{
    QVariantMap w;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG from LAUFPOS where NUMMER = "
                                    ":N"),
                     {{QStringLiteral("N"), Nummer}});
    q->open();
    if (!q->eof()) {
        // Returns a reference to a field of the open query, so its values have to be copied into
        // the map before the query is closed.
        const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        w.insert(QStringLiteral("AUFART"), QStringLiteral("F"));
        w.insert(QStringLiteral("ARTIKELART"), QStringLiteral("A"));
        w.insert(QStringLiteral("AUFTRAGNR"), f("AUFTRAGNR").asInteger());
        w.insert(QStringLiteral("POS"), f("POS").asInteger());
        w.insert(QStringLiteral("LMENGE"), f("MENGE").asDouble());
        w.insert(QStringLiteral("MEHNR"), f("MEHNR").isNull() ? -1 : f("MEHNR").asInteger());
        w.insert(QStringLiteral("ARTIKELNR"), f("TEILENR").asString().trimmed());
        w.insert(QStringLiteral("ARTIKELBEZ"), f("BEZEICHNUNG").asString());
    }
    q->close();
    ta.festschreiben();
    return w;
}
