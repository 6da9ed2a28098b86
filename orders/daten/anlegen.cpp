// Creating order heads and positions, their numbers and the internal due
// date; dates, prices and the net value of positions; the newest quantity
// contract, the kind of an order and the customer-since date.

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/datum.h"
#include "core/util/zahlpruefung.h"
#include "orders/daten/dataauftrag.h"
#include "orders/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using auftragdaten::kCrLf;

namespace {

// a text column's value cut to the column's width (the database refuses
// longer texts, and a user name may be longer than the order's columns)
QVariant gekuerzt(const QString& text, int breite)
{
    // A text shorter than the limit comes back whole, so only an overlong one loses its end.
    return QVariant(text.left(breite));
}

// For optional number columns: 0 and negative values count as not given and are stored as null, so
// 7 goes in as 7 but 0 and -1 both become null.
QVariant wennPositiv(int wert)
{
    return wert > 0 ? QVariant(wert) : QVariant();
}

// the value of a line: price per price unit times quantity, less the
// discount; a price unit of 0 counts as 1
double zeilenwert(double einzelpreis, double preismenge, double menge, double rabatt)
{
    // With a price of 250 per 100 pieces, a quantity of 40 and a discount of 10, the gross value
    // is 250 / 100 * 40 = 100 and the result 100 - 100 / 100 * 10 = 90. Nothing is rounded here.
    const double brutto = einzelpreis / (preismenge == 0 ? 1.0 : preismenge) * menge;
    return brutto - brutto / 100.0 * rabatt;
}

// a due date typed as text ("17.03.2025"); invalid when empty or unreadable
QDate datumAusText(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that fits wins. The four-digit year formats stand before the two-digit
    // ones, and "17.03.25" falls through to "dd.MM.yy" because "yyyy" wants four digits.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy. "17.03.25" comes out as 1925 and is moved to
            // 2025, "49" becomes 2049, while "50" stays 1950. The test on ".yy" keeps years typed
            // with four digits as they are.
            if (QLatin1String(format).endsWith(QLatin1String(".yy")) && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    // The invalid date stands for both empty and unreadable text; a caller that must tell them
    // apart has to test the text itself, as _AufPos_Anlegen does.
    return QDate();
}

} // namespace

// --- creating ------------------------------------------------------------------

TErgebnis<int> T_dataAuftrag::_Auftrag_Anlegen(const QString& Auftragstyp, const QString& BestellNr,
                                               const QString& ProjektNr, const QDate& Bestelldatum,
                                               const QString& Bemerkung, const QString& KundenNr, int VertreterNr,
                                               const QString& Besteller, const QString& Briefanrede,
                                               const std::function<TErgebnis<>(mv::db::Transaction*, int)>& Ergaenzen)
{
    // the kind is the window's choice (auftragsart::waehlen); without one
    // nothing is drawn
    if (Auftragstyp.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();

    // The parameter names are the keys of the value map w below, so a new column needs its name in
    // both lists here and a value in w.
    static const QString kInsert = QStringLiteral(
        "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, STRASSE, PLZ_ORT, PLZ, ORT, LAND, BESTDATUM, BEMERKUNG, "
        "BEARBEITER, NAME, BESTELLNR, PROJEKTNR, BEZEICHNUNG, ZAHLZIELNR, LIEFERBEDNR, VERSANDARTNR, WAEHRUNGNR, "
        "BESTELLER, VERTRETERNR, ZUSTAENDIG, ZUSTAENDIG_FERTIGUNG, ZUSTAENDIG_AV, BRIEF_ANREDE, AUFTRAGTYP, "
        "KOMPLETTLIEFERUNG, ERSTMUSTER, KANBAN, RAKZ, REPARATUR, LAGERAUF, LIEFERPLANAUFTRAG, ABRUFAUF, "
        "REKLAMATION, ADRESSE_VERSION, VERSANDTERMIN)\r\n"
        "values (:AUFTRAGNR, :KUNDENUM, :STRASSE, :PLZ_ORT, :PLZ, :ORT, :LAND, :BESTDATUM, :BEMERKUNG, "
        ":BEARBEITER, :NAME, :BESTELLNR, :PROJEKTNR, :BEZEICHNUNG, :ZAHLZIELNR, :LIEFERBEDNR, :VERSANDARTNR, "
        ":WAEHRUNGNR, :BESTELLER, :VERTRETERNR, :ZUSTAENDIG, :ZUSTAENDIG_FERTIGUNG, :ZUSTAENDIG_AV, "
        ":BRIEF_ANREDE, :AUFTRAGTYP, :KOMPLETTLIEFERUNG, :ERSTMUSTER, :KANBAN, :RAKZ, :REPARATUR, :LAGERAUF, "
        ":LIEFERPLANAUFTRAG, :ABRUFAUF, :REKLAMATION, :ADRESSE_VERSION, :VERSANDTERMIN)");
    // The outer join keeps the customer's row even when ZUSTAENDIG_AV points to no user; only
    // USER_NAME_AV is null then.
    static const QString kKunde = QStringLiteral(
        "select k.*, u.NAME as USER_NAME_AV from KUNDEN k\r\n"
        "left outer join USERDATEN u on (u.NUMMER = k.ZUSTAENDIG_AV)\r\n"
        "where k.KUNDENNR = :kundennr");

    // Number, customer lookup, insert and completion all run in this one transaction on ta_Temp. A
    // return without festschreiben leaves it to the guard, so an error path needs no rollback of
    // its own.
    TransaktionsWaechter ta(gebunden(ta_Temp), TransaktionsBeginn::Neu);
    QVariantMap w;
    // every column of the insert starts null
    for (const char* c : {"KUNDENUM", "STRASSE", "PLZ_ORT", "PLZ", "ORT", "LAND", "NAME", "BEZEICHNUNG",
                          "ZAHLZIELNR", "LIEFERBEDNR", "VERSANDARTNR", "WAEHRUNGNR", "VERTRETERNR", "ZUSTAENDIG",
                          "ZUSTAENDIG_FERTIGUNG", "ZUSTAENDIG_AV", "VERSANDTERMIN"})
        w.insert(QLatin1String(c), QVariant());
    int auftragNr = -1;
    try {
        // The order number is drawn before anything else is read, because both the insert and the
        // Ergaenzen callback need it.
        auto p = prozedur(ta_Temp, QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
        p->execProc();
        auftragNr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen des Auftrags.") + kCrLf + fehlerText(e), e);
    }
    w.insert(QStringLiteral("AUFTRAGNR"), auftragNr);
    w.insert(QStringLiteral("AUFTRAGTYP"), Auftragstyp);
    // All kind flags are set to "N" first and the kind's own flag to "J" afterwards; insert
    // replaces an existing key, so the order matters. For "Kanbanauftrag" the result is KANBAN "J"
    // and the other flags "N".
    for (const QString& flag : auftragsart::kopfFlags())
        w.insert(flag, QStringLiteral("N"));
    // A default for orders without a customer; the customer's own setting replaces it further
    // down.
    w.insert(QStringLiteral("KOMPLETTLIEFERUNG"), QStringLiteral("N"));
    const QString eigenesFlag = auftragsart::kopfFlag(Auftragstyp);
    // Kinds without a flag column, such as "Auftrag", and unknown kinds give an empty name.
    // Inserting it would put an entry into the map that has no parameter in the statement.
    if (!eigenesFlag.isEmpty())
        w.insert(eigenesFlag, QStringLiteral("J"));
    // The date goes in as the start of its day; an invalid one is stored as null.
    w.insert(QStringLiteral("BESTDATUM"), Bestelldatum.isValid() ? QVariant(Bestelldatum.startOfDay()) : QVariant());
    w.insert(QStringLiteral("BEARBEITER"), gekuerzt(Aktueller_Anwendername, 20));
    w.insert(QStringLiteral("BEMERKUNG"), Bemerkung);
    w.insert(QStringLiteral("BESTELLNR"), BestellNr);
    w.insert(QStringLiteral("PROJEKTNR"), ProjektNr);
    w.insert(QStringLiteral("BESTELLER"), Besteller);
    w.insert(QStringLiteral("BRIEF_ANREDE"), Briefanrede);
    // A representative passed by the caller takes precedence; the one from the customer record is
    // used only when this is 0 or negative.
    if (VertreterNr > 0)
        w.insert(QStringLiteral("VERTRETERNR"), VertreterNr);
    w.insert(QStringLiteral("ADRESSE_VERSION"), 1);

    if (!KundenNr.trimmed().isEmpty()) {
        try {
            auto q = abfrage(ta_Temp, kKunde, {{QStringLiteral("kundennr"), KundenNr.trimmed()}});
            q->open();
            // A customer number that finds no row is not an error: the order is still created,
            // with KUNDENUM, name and address left null.
            if (!q->eof()) {
                auto text = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString(); };
                auto zahl = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asInteger(); };
                for (const char* f : {"NAME", "BEZEICHNUNG", "STRASSE", "LAND", "PLZ", "ORT"})
                    w.insert(QLatin1String(f), text(f));
                // LAND "D", PLZ "70173" and ORT "Stuttgart" give "D 70173 Stuttgart". trimmed
                // takes away the blank left by an empty first or last part, but not a double blank
                // left by an empty PLZ in the middle.
                w.insert(QStringLiteral("PLZ_ORT"),
                         QString(text("LAND") + QLatin1Char(' ') + text("PLZ") + QLatin1Char(' ') + text("ORT"))
                             .trimmed());
                // The number is taken from the record that was found, not from the text the caller
                // passed.
                w.insert(QStringLiteral("KUNDENUM"), text("KUNDENNR"));
                w.insert(QStringLiteral("KOMPLETTLIEFERUNG"),
                         q->fieldByName(QStringLiteral("KOMPLETTLIEFERUNG")).value());
                w.insert(QStringLiteral("VERSANDTERMIN"), q->fieldByName(QStringLiteral("VERSANDTERMIN")).value());
                // Only a null currency falls back to the default from _dataGlobal; any other value
                // of the customer is taken over unchanged.
                w.insert(QStringLiteral("WAEHRUNGNR"), q->fieldByName(QStringLiteral("WAEHRUNGNR")).isNull()
                                                           ? _dataGlobal->DEFWAEHRUNGNR
                                                           : zahl("WAEHRUNGNR"));
                for (const char* f : {"ZAHLZIELNR", "VERSANDARTNR", "LIEFERBEDNR", "ZUSTAENDIG_FERTIGUNG"})
                    w.insert(QLatin1String(f), zahl(f));
                if (VertreterNr <= 0 && zahl("VERTRETERNR") > 0)
                    w.insert(QStringLiteral("VERTRETERNR"), zahl("VERTRETERNR"));
                // The responsible person is stored by name, taken from the joined user record and
                // cut to the column's width, while ZUSTAENDIG_FERTIGUNG above is stored as a
                // number.
                w.insert(QStringLiteral("ZUSTAENDIG"), gekuerzt(text("USER_NAME_AV"), 20));
            }
            q->close();
        } catch (const std::exception& e) {
            // The result is built before the transaction is ended, so that a second exception from
            // the commit cannot replace the original error.
            const TErgebnis<int> fehler = TErgebnis<>::Fehler(
                QStringLiteral("Fehler beim Ermitteln der Kundendaten bei Auftragsanlage.") + kCrLf + kKunde + kCrLf
                    + fehlerText(e),
                e);
            try {
                ta.festschreiben();
            } catch (...) {
                // the error above is the answer; nothing was written yet
            }
            // A failed customer lookup ends the creation here; the head is not written without its
            // customer data.
            return fehler;
        }
    }

    // Shared by the insert and the commit, so both failures give the same message together with
    // the statement. kInsert is static and therefore needs no capture.
    const auto insertFehler = [](const std::exception& e) -> TErgebnis<int> {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Anlegen des Auftrags.") + kCrLf + kInsert + kCrLf + fehlerText(e), e);
    };
    try {
        ausfuehren(ta_Temp, kInsert, w);
    } catch (const std::exception& e) {
        return insertFehler(e);
    }
    if (Ergaenzen) {
        // the head commits only with its completion: the guard rolls both back
        const TErgebnis<> ergaenzt = Ergaenzen(ta_Temp, auftragNr);
        // The callback's own error is handed on unchanged. It has to work in the transaction it is
        // given: changes made in another one would survive when the head is rolled back.
        if (!ergaenzt)
            return ergaenzt;
    }
    try {
        // The change is handed to the guard while its transaction is still open. If either this
        // call or the commit throws, the caller gets the insert error and no order number.
        ta.melden(aenderung::Auftrag{auftragNr}, TAenderung::Neu);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return insertFehler(e);
    }
    return auftragNr;
}

// Draws the record number of a position in a transaction of its own on ta_Exec. _AufPos_Anlegen
// writes the position later on ta_Temp, so a failed insert does not undo this commit. -1 means
// that the draw failed; the cause is not passed on.
int T_dataAuftrag::_AufPos_NextNummer()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("AUFPOS_NEXTNUMMER"));
        p->execProc();
        const int n = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

// Gets the next position number within one order, again in its own committed transaction and with
// -1 for failure. The number is fetched before the position is written, not in the transaction
// that writes it.
int T_dataAuftrag::_AufPos_Get_Next_AufposNr(int AuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("AUFPOS_GET_NEXT_AUFPOSNR"), {{QStringLiteral("I_IAUFTRAGNR"), AuftragNr}});
        p->execProc();
        const int n = p->paramByName(QStringLiteral("O_INEXT_AUFPOS_NR")).asInteger();
        ta.festschreiben();
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

// Checks the input, gets the numbers, works out dates and value, and writes the position in one
// transaction. Returns the record number, or -1 with the reason in Fehlertext. Callers must judge
// success by the return value: Fehlertext can also be filled when the position was written but its
// reservation failed.
int T_dataAuftrag::_AufPos_Anlegen(bool NummernVorgegeben, const QString& Auftragstyp, int Nummer, int AuftragNr,
                                   int AufPos, const QString& BestellNr, int BestPos, const QString& ProjektNr,
                                   const QString& KundenNr, const QString& Versandtermin, const QString& ArtikelNr,
                                   const QString& ArtikelBez, const QString& Aenderindex, double Menge, int MehNr,
                                   const QString& Termin, double Einzelpreis, double Preismenge, int PreissatzNr,
                                   const QString& Wertart, const QString& Preisart, double Rabatt,
                                   const QString& Skontofaehig, double MwstProzent, int MwstNr,
                                   const QString& MwstFibuCode, const QString& /*Unbenutzt*/,
                                   const QString& Bemerkung, int RaAuftragNr, int RaAufPos, int AngebotNr,
                                   int AngebotPos, int ReklaAuftragNr, int ReklaAufPos, bool HinweisePruefen,
                                   int& AufPosNeu, QString& Fehlertext)
{
    static const QString kInsert = QStringLiteral(
        "insert into AUFPOS (nummer, auftragnr, aufpos, preisart, kundennr, bmenge, artikelbez, artikelnr, termin, "
        "einzelpreis, summe, bestellnr, bestpos, projektnr, internertermin, rabatt, reklamation, angebotnr, "
        "angebotpos, bemerkung, skontofaehig, mehnr, raauftragnr, raaufpos, rakz, preissatznr, mwstprozent, "
        "preismenge, reparatur, kanban, wertart, mwstnr, mwstfibucode, typ, bestellwert, aenderindex, lagerauf, "
        "disponiert, deckung_durch_lagerauftrag, rekla_auftragnr, rekla_auftragpos, erstauftrag, teileid, "
        "seriennr_start)\r\n"
        "values (:nummer, :auftragnr, :aufpos, :preisart, :kundennr, :bmenge, :artikelbez, :artikelnr, :termin, "
        ":einzelpreis, :summe, :bestellnr, :bestpos, :projektnr, :internertermin, :rabatt, :reklamation, "
        ":angebotnr, :angebotpos, :bemerkung, :skontofaehig, :mehnr, :raauftragnr, :raaufpos, :rakz, "
        ":preissatznr, :mwstprozent, :preismenge, :reparatur, :kanban, :wertart, :mwstnr, :mwstfibucode, :typ, "
        ":bestellwert, :aenderindex, :lagerauf, :disponiert, :deckung_durch_lagerauftrag, :rekla_auftragnr, "
        ":rekla_auftragpos, :erstauftrag, :teileid, :seriennr_start)");

    Fehlertext.clear();
    // The numbers are checked before any are drawn, so refused input uses up neither a record
    // number nor a position number. AufPosNeu is not set on this path.
    const QString zahlFehler = _Zahlen_Pruefen({{QStringLiteral("Die Menge"), Menge},
                                                {QStringLiteral("Der Einzelpreis"), Einzelpreis},
                                                {QStringLiteral("Die Preismenge"), Preismenge},
                                                {QStringLiteral("Der Rabatt"), Rabatt},
                                                {QStringLiteral("Der Mehrwertsteuersatz"), MwstProzent}});
    if (!zahlFehler.isEmpty()) {
        Fehlertext += zahlFehler;
        return -1;
    }
    // The row stores 1 for a price unit of 0, the same reading zeilenwert uses, so that the stored
    // unit and the stored value agree.
    const double preismenge = Preismenge == 0 ? 1.0 : Preismenge;
    int nummer = Nummer;
    int aufPos = AufPos;
    // With NummernVorgegeben both numbers are taken as passed. Otherwise the record number is
    // drawn in each case, but the position number only when AufPos is negative; AufPos 30 stays
    // 30.
    if (!NummernVorgegeben) {
        nummer = _AufPos_NextNummer();
        if (aufPos < 0)
            aufPos = _AufPos_Get_Next_AufposNr(AuftragNr);
    }
    // Set before the tests below, so after a failure AufPosNeu can hold a negative number or that
    // of a position that was not written.
    AufPosNeu = aufPos;
    // Catches both a failed draw and a Nummer of -1 passed in by the caller.
    if (nummer == -1) {
        Fehlertext += QStringLiteral("Satznummer konnte nicht erzeugt werden.");
        return -1;
    }
    // 0 passes as a position number; only negative values are refused, including the -1 of a
    // failed draw.
    if (aufPos < 0) {
        Fehlertext += QStringLiteral("Auftragsposition-Nr. konnte nicht erzeugt werden oder ist ungültig.");
        return -1;
    }
    QDate termin;
    // A position may have no due date, which is stored as null. Text that is there but cannot be
    // read stops the creation instead of being dropped silently.
    if (!Termin.trimmed().isEmpty()) {
        termin = datumAusText(Termin);
        if (!termin.isValid()) {
            Fehlertext += QStringLiteral("Der Termin '%1' ist kein gültiges Datum.").arg(Termin.trimmed());
            return -1;
        }
    }
    QDate internerTermin;
    // The empty second text says that no internal date was typed, so one is computed whenever
    // there is a due date. Without a due date the call returns false and the column becomes null.
    if (!_AufPos_InternerTermin_Berechnen(Termin, QString(), termin, QDate(), Preisart, ArtikelNr, Versandtermin,
                                          internerTermin))
        internerTermin = QDate();

    // From here on this local name hides datenzugriff::wert, which is why the article lookup
    // further down spells out the namespace.
    const double wert = zeilenwert(Einzelpreis, preismenge, Menge, Rabatt);
    // The value gets its own check because factors that pass one by one can still multiply to a
    // number that does not.
    const QString wertFehler = _Zahl_Pruefen(QStringLiteral("Der Positionswert"), wert);
    if (!wertFehler.isEmpty()) {
        Fehlertext += wertFehler;
        return -1;
    }
    // The keys are lower case like the parameter names in kInsert. summe and bestellwert start
    // with the same value. bestpos keeps a 0 and becomes null only when negative, whereas the
    // reference numbers passed through wennPositiv lose the 0 as well.
    QVariantMap w{
        {QStringLiteral("nummer"), nummer},
        {QStringLiteral("auftragnr"), AuftragNr},
        {QStringLiteral("aufpos"), aufPos},
        {QStringLiteral("preisart"), Preisart},
        {QStringLiteral("kundennr"), KundenNr},
        {QStringLiteral("bmenge"), Menge},
        {QStringLiteral("artikelnr"), ArtikelNr},
        {QStringLiteral("artikelbez"), ArtikelBez},
        {QStringLiteral("aenderindex"), Aenderindex},
        {QStringLiteral("mehnr"), MehNr},
        {QStringLiteral("einzelpreis"), Einzelpreis},
        {QStringLiteral("preismenge"), preismenge},
        {QStringLiteral("wertart"), Wertart},
        {QStringLiteral("rabatt"), Rabatt},
        {QStringLiteral("bestellnr"), BestellNr},
        {QStringLiteral("projektnr"), ProjektNr},
        {QStringLiteral("skontofaehig"), Skontofaehig},
        {QStringLiteral("bemerkung"), Bemerkung},
        {QStringLiteral("mwstprozent"), MwstProzent},
        {QStringLiteral("mwstnr"), MwstNr},
        {QStringLiteral("mwstfibucode"), MwstFibuCode},
        {QStringLiteral("termin"), termin.isValid() ? QVariant(termin) : QVariant()},
        {QStringLiteral("internertermin"), internerTermin.isValid() ? QVariant(internerTermin) : QVariant()},
        {QStringLiteral("summe"), wert},
        {QStringLiteral("bestellwert"), wert},
        {QStringLiteral("bestpos"), BestPos >= 0 ? QVariant(BestPos) : QVariant()},
        {QStringLiteral("angebotnr"), wennPositiv(AngebotNr)},
        {QStringLiteral("angebotpos"), wennPositiv(AngebotPos)},
        {QStringLiteral("raauftragnr"), wennPositiv(RaAuftragNr)},
        {QStringLiteral("raaufpos"), wennPositiv(RaAufPos)},
        {QStringLiteral("rekla_auftragnr"), wennPositiv(ReklaAuftragNr)},
        {QStringLiteral("rekla_auftragpos"), wennPositiv(ReklaAufPos)},
        {QStringLiteral("preissatznr"), wennPositiv(PreissatzNr)},
        {QStringLiteral("teileid"), QVariant()},
        {QStringLiteral("seriennr_start"), QVariant()},
        {QStringLiteral("typ"), QString()},
    };
    // The flag names come in upper case and are lowered to match the parameters. As with the head,
    // "N" for all comes first and "J" second: a "Lieferplanauftrag" ends with disponiert and
    // deckung_durch_lagerauftrag on "J". No kind sets reklamation or erstauftrag this way.
    for (const QString& flag : auftragsart::positionsFlags())
        w.insert(flag.toLower(), QStringLiteral("N"));
    for (const QString& flag : auftragsart::positionsFlagsJ(Auftragstyp))
        w.insert(flag.toLower(), QStringLiteral("J"));
    // a copy of a complained position is a complaint position from its
    // first commit on
    if (ReklaAuftragNr > 0)
        w.insert(QStringLiteral("reklamation"), QStringLiteral("J"));

    try {
        // The guard is created inside the try block, so it is already destroyed, and an
        // uncommitted transaction ended, when the handler below builds its message.
        TransaktionsWaechter ta(gebunden(ta_Temp), TransaktionsBeginn::Neu);
        // the article is looked up in the transaction that writes the
        // position, not before it
        if (!ArtikelNr.trimmed().isEmpty()
            && datenzugriff::wert(ta_Temp, QStringLiteral("select 1 from ARTIKEL where ARTIKELNR = :A"),
                                {{QStringLiteral("A"), ArtikelNr}})
                   .isNull()) {
            // Leaving here without a commit ends the transaction with nothing written. An empty
            // article number skips the lookup, so positions without an article are allowed.
            Fehlertext += QStringLiteral("Der Artikel \"%1\" existiert nicht.").arg(ArtikelNr.trimmed());
            return -1;
        }
        ausfuehren(ta_Temp, kInsert, w);
        // The message names order and position, where _Auftrag_Anlegen reports the order alone.
        ta.melden(aenderung::Auftrag{AuftragNr, aufPos}, TAenderung::Neu);
        ta.festschreiben();
    } catch (const std::exception& e) {
        Fehlertext += QStringLiteral("Fehler beim Anlegen der Auftragsposition.") + kCrLf + fehlerText(e);
        return -1;
    }
    // the position stands; a reservation that failed is told in Fehlertext
    if (Auftragstyp == auftragsart::text(auftragsart::Lieferplanauftrag)) {
        // Runs after the commit because the reservation belongs to a position that must already
        // exist. internerTermin is invalid here when the position has no due date. A failure adds
        // its text but takes nothing back.
        const TErgebnis<> r =
            _AufPos_ReservierungErzeugen(AuftragNr, aufPos, QStringLiteral("K"), ArtikelNr, Menge, internerTermin);
        if (!r)
            Fehlertext += r.Meldung() + kCrLf + r.Detail();
    }
    // Comes last, so the notice check has no influence on whether the position is stored.
    if (HinweisePruefen)
        _dataGlobal->_Check_AutoHinweis_ART(ArtikelNr, QStringLiteral("ARTAUFTR"));
    return nummer;
}

// Derives the internal date from the due date by going back a set number of working days. Returns
// false, leaving InternerTerminNeu untouched, when there is no valid due date or when an internal
// date was already typed; a typed date is thus not overwritten.
bool T_dataAuftrag::_AufPos_InternerTermin_Berechnen(const QString& TerminText, const QString& InternerTerminText,
                                                     const QDate& Termin, const QDate& /*InternerTermin*/,
                                                     const QString& /*Preisart*/, const QString& /*ArtikelNr*/,
                                                     const QString& /*Versandtermin*/, QDate& InternerTerminNeu)
{
    if (TerminText.trimmed().isEmpty() || !Termin.isValid())
        return false;
    if (!InternerTerminText.trimmed().isEmpty())
        return false;
    // The setting is a positive distance and is negated for the call: 5 asks for the date 5
    // working days before the due date. Without _dataGlobal the distance is 0.
    const int tage = _dataGlobal ? _dataGlobal->AUFPOS_DIFF_INTTERMIN_KDTERMIN : 0;
    InternerTerminNeu = _Arbeitstage_Addieren(-tage, Termin);
    return true;
}

// --- updating ------------------------------------------------------------------

bool T_dataAuftrag::_AufPos_Termin_Setzen(int AuftragNr, int AufPos, const QDate& InternerTermin,
                                          const QDate& Termin)
{
    // Both columns are written in every call, so an invalid date clears its column instead of
    // leaving it alone. To change only one date, the caller must pass the present value of the
    // other.
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec,
                   QStringLiteral("update aufpos a set a.termin = :termin, a.internertermin = :internertermin "
                                  "where a.auftragnr = :auftragnr and a.aufpos = :aufpos"),
                   {{QStringLiteral("termin"), Termin.isValid() ? QVariant(Termin) : QVariant()},
                    {QStringLiteral("internertermin"), InternerTermin.isValid() ? QVariant(InternerTermin) : QVariant()},
                    {QStringLiteral("auftragnr"), AuftragNr},
                    {QStringLiteral("aufpos"), AufPos}});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        // The caller learns only that the update failed; the database message is dropped.
        return false;
    }
}

// Keeps the order of the setter, internal date first. Both are QDate, so swapped arguments would
// compile without a warning.
bool T_dataAuftrag::_AufPos_Termin_Aendern(int AuftragNr, int AufPos, const QDate& InternerTermin, const QDate& Termin)
{
    return _AufPos_Termin_Setzen(AuftragNr, AufPos, InternerTermin, Termin);
}

// Stricter than zeilenwert: a price unit of 0 or less is refused before the database is touched.
// The four doubles stand in a different order here than in _AufPos_Preis_Setzen and must be
// rearranged with care, as the compiler cannot notice a mix-up.
bool T_dataAuftrag::_AufPos_Menge_Aendern(int AuftragNr, int AufPos, int PreissatzNr, const QString& Skontofaehig,
                                          double Rabatt, double Menge, double Preismenge, double Einzelpreis)
{
    if (Preismenge <= 0)
        return false;
    return _AufPos_Preis_Setzen(AuftragNr, AufPos, Einzelpreis, Preismenge, Menge, Rabatt, Skontofaehig, PreissatzNr);
}

// Recomputes the line value from the values passed in, not from the stored row, so the caller must
// supply all of them, including the unchanged ones. False stands for refused numbers as well as
// for a database error.
bool T_dataAuftrag::_AufPos_Preis_Setzen(int AuftragNr, int AufPos, double Einzelpreis, double Preismenge,
                                         double Menge, double Rabatt, const QString& Skontofaehig, int PreissatzNr)
{
    // Computed ahead of the check so that the result is tested together with its factors. A
    // quantity of 3 at 20 per 1 with a discount of 5 gives 60 - 3 = 57.
    const double summe = zeilenwert(Einzelpreis, Preismenge, Menge, Rabatt);
    if (!_Zahlen_Pruefen({{QStringLiteral("Die Menge"), Menge},
                          {QStringLiteral("Der Einzelpreis"), Einzelpreis},
                          {QStringLiteral("Die Preismenge"), Preismenge},
                          {QStringLiteral("Der Rabatt"), Rabatt},
                          {QStringLiteral("Der Positionswert"), summe}})
             .isEmpty())
        return false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec,
                   QStringLiteral("update aufpos a set a.bmenge = :bmenge, a.einzelpreis = :einzelpreis, "
                                  "a.rabatt = :rabatt, a.summe = :summe, a.skontofaehig = :skontofaehig, "
                                  "a.preissatznr = :preissatznr where a.auftragnr = :auftragnr and a.aufpos = :aufpos"),
                   {{QStringLiteral("bmenge"), Menge},
                    {QStringLiteral("einzelpreis"), Einzelpreis},
                    {QStringLiteral("rabatt"), Rabatt},
                    {QStringLiteral("summe"), summe},
                    {QStringLiteral("skontofaehig"), Skontofaehig},
                    {QStringLiteral("preissatznr"), wennPositiv(PreissatzNr)},
                    {QStringLiteral("auftragnr"), AuftragNr},
                    {QStringLiteral("aufpos"), AufPos}});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Recomputes the net sum of the head from the bestellwert of its positions. The sum is rounded
// once, after adding, not per position. For an order without positions sum yields null, and so
// does the column.
bool T_dataAuftrag::_Auftrag_NettoSumme_Setzen(int AuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The line break after "index-dummy" is required: the SQL comment runs to the end of its
        // line and would otherwise swallow the condition on the order number. That parameter
        // occurs twice in the statement but is supplied once.
        ausfuehren(ta_Exec,
                   QStringLiteral("update aufstamm a set a.nettosumme = (select round(sum(ap.bestellwert), 2) "
                                  "as Bestellwert_Netto from aufpos ap where ap.nummer > 0 -- index-dummy\r\n"
                                  "and ap.auftragnr = :auftragnr) where a.auftragnr = :auftragnr"),
                   {{QStringLiteral("auftragnr"), AuftragNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Sets the customer-since date only while the customer has exactly one order. It runs in a
// transaction on ta_Exec, whereas _Auftrag_Anlegen writes on ta_Temp, so the new order must be
// committed before this call to be counted.
TErgebnis<> T_dataAuftrag::_Auftrag_Set_KundeSeitDatum(const QString& KundenNr, const QDate& Datum)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Setzen des Kundendatums im Kundenstamm (Kunde seit)."),
        [&] {
            const int anzahl = wert(ta_Exec,
                                    QStringLiteral("select count(a.AUFTRAGNR) as ANZAHL_AUFTRAEGE from AUFSTAMM a "
                                                   "where a.KUNDENUM = :cKundenNr"),
                                    {{QStringLiteral("cKundenNr"), KundenNr}})
                                   .toInt();
            // With the first order the count is 1 and the date is written; with a second it is 2
            // and the date stays. A count of 0 changes nothing either. An invalid date clears the
            // column.
            if (anzahl == 1)
                ausfuehren(ta_Exec,
                           QStringLiteral("update KUNDEN k set k.DATUM_KUNDE = :dDatumKunde where k.KUNDENNR = :cKundenNr"),
                           {{QStringLiteral("dDatumKunde"), Datum.isValid() ? QVariant(Datum.startOfDay()) : QVariant()},
                            {QStringLiteral("cKundenNr"), KundenNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- reading -------------------------------------------------------------------

TErgebnis<int> T_dataAuftrag::_MK_Vorhanden(const QString& BestellNr)
{
    // The highest order number counts as the newest contract. The kind is a literal in the
    // statement and has to match the text in the table of auftragsarten.cpp.
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen,
                                QStringLiteral("select first(1) a.auftragnr from aufstamm a where a.auftragtyp = "
                                               "'Mengenkontrakt' and a.bestellnr = :bestellnr order by a.auftragnr desc"),
                                {{QStringLiteral("bestellnr"), BestellNr}});
        ta.festschreiben();
        // -1 means that no contract has this number, which is a normal answer; a database error
        // comes back as a TErgebnis error instead.
        return v.isValid() && !v.isNull() ? v.toInt() : -1;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des MK zur Bestell-Nr.: ") + BestellNr
                                       + QStringLiteral("."),
                                   e);
    }
}

// Clears the output first, so a false return leaves no old kind behind. False covers a missing
// value and a database error alike.
bool T_dataAuftrag::_Auftrag_Get_Auftragstyp(int AuftragNr, QString& Auftragstyp)
{
    Auftragstyp.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lesen, QStringLiteral("Select AUFTRAGTYP From AUFSTAMM Where AUFTRAGNR = :AUFTRAGNR"),
                                {{QStringLiteral("AUFTRAGNR"), AuftragNr}});
        ta.festschreiben();
        // Only an invalid QVariant counts as not found. A valid one holding null gives true with
        // an empty text.
        if (!v.isValid())
            return false;
        Auftragstyp = v.toString();
        return true;
    } catch (const std::exception&) {
        Auftragstyp.clear();
        return false;
    }
}

// The result of the lookup is dropped on purpose of brevity for callers that need only the text:
// an empty string can mean no such order, an error or an empty kind.
QString T_dataAuftrag::_Auftragstyp_Holen(int AuftragNr)
{
    QString art;
    _Auftrag_Get_Auftragstyp(AuftragNr, art);
    return art;
}
