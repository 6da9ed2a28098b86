// The standard terminal's rules: lookups of a scan and the bookings of
// occupations with the time records of the states that ended.
#include "shopfloor/daten/terminaldienst.h"

#include <optional>
#include <tuple>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "shopfloor/daten/autobetriebszustand.h"
#include "shopfloor/daten/fertigmengenbuchung.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// the state number that leaves an occupation without its person
constexpr int kOhnePerson = 11;

// A refusal's colour is fixed here; the callers in this file choose text and duration, from 2000
// to 5000.
THinweis rot(const QString& text, int dauer)
{
    return {text, dauer, THinweis::Rot};
}

// Builds a refusal: Gebucht keeps its default, and Feld carries the name of the input the notice
// is about, for instance edPersonalNr. Returning it is a regular answer, not an error result, so a
// caller has to look at Gebucht as well.
TTerminalAntwort abgelehnt(const QString& text, int dauer, const QString& feld)
{
    TTerminalAntwort a;
    a.Hinweis = rot(text, dauer);
    a.Feld = feld;
    return a;
}

// The counterpart of abgelehnt: a green notice and no field name, since no input has to be
// corrected.
TTerminalAntwort gebucht(const QString& text)
{
    TTerminalAntwort a;
    a.Gebucht = true;
    a.Hinweis = {text, 2000, THinweis::Gruen};
    return a;
}

// Surrounding blanks are ignored, so " 12 " gives 12. On empty, non-numeric or overflowing text
// the result is false and wert is set to 0, not left as it was; a caller that ignores the result
// goes on with 0.
bool zahl(const QString& text, int& wert)
{
    bool ok = false;
    wert = text.trimmed().toInt(&ok);
    return ok;
}

QVariant mengeWert(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    double d = 0;
    if (!mv::text::tryStrToFloat(text.trimmed(), d))
        return QVariant();
    return d;
}

} // namespace

// True for a state that is neither production nor set-up, an empty text included. Blanks at the
// ends do not matter, but upper and lower case do: "produktion" would count as allowed.
bool _Belegart_AutoWechsel_Erlaubt(const QString& Laufzeitart)
{
    const QString art = Laufzeitart.trimmed();
    // The umlaut is why the second comparison uses QStringLiteral: QLatin1String would read the
    // UTF-8 bytes of "Rüsten" as single Latin-1 characters and would not match.
    return art != QLatin1String("Produktion") && art != QStringLiteral("Rüsten");
}

// Production and set-up run for an order, any other state does not. Eingabe_Verbuchen demands an
// order ID on this answer, and Gruppe_Verbuchen refuses the state on it.
bool TBelegart::brauchtAuftrag() const
{
    return !_Belegart_AutoWechsel_Erlaubt(Laufzeitart);
}

// Unlike the test for production, this one ignores case, so "Keine" and "KEINE" match too. A state
// that matches is not stored as an occupation; choosing it ends the one that runs.
bool TBelegart::istKeine() const
{
    return Laufzeitart.trimmed().toLower() == QLatin1String("keine");
}

QString TTerminalAuftrag::Anzeige() const
{
    QString b = Bezeichnung;
    // The pair goes first, so that a Windows line break becomes one blank and not two; lone CR and
    // LF follow. Order 4711, position 2 with "Welle\r\nlang" is shown as "4711/2 Welle lang".
    b.replace(QLatin1String("\r\n"), QLatin1String(" "));
    b.replace(QLatin1Char('\r'), QLatin1Char(' '));
    b.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QString::number(AuftragNr) + QLatin1Char('/') + QString::number(Pos) + QLatin1Char(' ') + b;
}

// Lookups and lists run on ta_View, bookings and corrections on ta_Exec, so a read for the display
// does not share a transaction with a booking.
TTerminalDienst::TTerminalDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TTerminalDienst"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
}

TTerminalDienst::~TTerminalDienst()
{
    // Both transactions are dealt with here, while the object is still complete, before the
    // QObject base is torn down.
    transaktionenAbschliessen({ta_Exec, ta_View});
}

// The clock can be replaced through Jetzt; when that is not set, the system time counts. The two
// booking methods ask once per call and use that one value throughout, so the records of a booking
// agree on the time.
QDateTime TTerminalDienst::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

// Splits a scanned code at the capital letter A: "120A4711A30" gives work centre 120, order ID
// 4711 and operation 30, while "120A4711" leaves the operation empty. The parts are returned as
// text and not checked for being numbers. Without an A the result is false, the operation is
// cleared and the other two outputs keep their old content.
bool TTerminalDienst::Code_Zerlegen(const QString& Code, QString& Kostenstelle, QString& AuftragID, QString& Arbeitsgang)
{
    Arbeitsgang.clear();
    const qsizetype a = Code.indexOf(QLatin1Char('A'));
    if (a < 0)
        return false;
    Kostenstelle = Code.left(a).trimmed();
    AuftragID = Code.mid(a + 1).trimmed();
    if (const qsizetype ag = AuftragID.indexOf(QLatin1Char('A')); ag >= 0) {
        // The operation must be cut out before AuftragID is shortened in the next step, because
        // both come from the same text.
        Arbeitsgang = AuftragID.mid(ag + 1).trimmed();
        AuftragID = AuftragID.left(ag).trimmed();
    }
    return true;
}

// --- lookups ------------------------------------------------------------------------------------

TErgebnis<QString> TTerminalDienst::Personal_Name(const QString& PersonalNr)
{
    int nr = 0;
    // An input that is no number is answered like an unknown person, with an empty name and
    // without asking the database.
    if (!zahl(PersonalNr, nr))
        return QString();
    QString name;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen des Personals."),
        [&] {
            // An empty result is ambiguous at this point: no such person, or a person whose
            // NACHNAME is null or empty. The second query decides, and the caller sees an empty
            // text for the first case and a single blank for the second. If several rows share the
            // number, the lowest NR gives the name.
            name = wert(ta_View, QStringLiteral("select first 1 coalesce(NACHNAME, '') from PERSONAL where PERSNR = :P "
                                                "order by NR"),
                        {{QStringLiteral("P"), nr}})
                       .toString();
            // a person without name is still found
            if (name.isEmpty() && wert(ta_View, QStringLiteral("select first 1 1 from PERSONAL where PERSNR = :P"),
                                       {{QStringLiteral("P"), nr}})
                                      .isValid())
                name = QStringLiteral(" ");
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // The lambda fills a local variable, which is handed out only after the transaction has
    // reported success; otherwise the error goes to the caller in its place. The other lookups
    // follow the same pattern.
    if (!r)
        return r;
    return name;
}

// An unknown number is not an error: the result then is a TTerminalKostenstelle with Gefunden at
// its default, so callers must test Gefunden before they use the rest.
TErgebnis<TTerminalKostenstelle> TTerminalDienst::Kostenstelle_Lesen(int Kostenstelle)
{
    TTerminalKostenstelle k;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Kostenstelle."),
        [&] {
            auto q = abfrage(ta_View,
                             QStringLiteral("select KOSTBEZ, coalesce(ANZAHL_BELEGUNGEN_PERSONEN, 0) from KOSTENST where "
                                            "KOSTENSTNR = :iKostenstNr"),
                             {{QStringLiteral("iKostenstNr"), Kostenstelle}});
            q->open();
            if (!q->eof()) {
                k.Gefunden = true;
                k.Nummer = Kostenstelle;
                k.Bezeichnung = q->field(0).asString();
                // A null in the column arrives as 0. Eingabe_Verbuchen treats a limit of 0 like 1,
                // as its test is for at most one occupation.
                k.Anzahl_Belegungen = q->field(1).asInteger();
            }
            // The query is closed inside the lambda, before the transaction it reads in is ended.
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return k;
}

// Reads the states in the order of their numbers. Both booking methods call this anew for each
// booking, so they judge a state by its present settings and not by a list the terminal loaded
// earlier.
TErgebnis<QList<TBelegart>> TTerminalDienst::Belegarten()
{
    QList<TBelegart> liste;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Betriebszustände."),
        [&] {
            for (const QVariantMap& z :
                 zeilenLesen(ta_View, QStringLiteral("select BEZEICHNUNG, NUMMER, SYMBOLNR, LAUFZEITART, "
                                                     "DEFAULT_STANDZEIT, SYMBOLBILD from BELEGUNGSART order by NUMMER"))) {
                TBelegart b;
                b.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
                b.Bezeichnung = z.value(QStringLiteral("BEZEICHNUNG")).toString();
                // Trimmed here because the later comparisons with "Produktion", "Rüsten" and
                // "keine" would fail on padding.
                b.Laufzeitart = z.value(QStringLiteral("LAUFZEITART")).toString().trimmed();
                // Only a "J", in either case and with or without blanks, switches this on; null
                // and other texts mean no. The flag makes quantity and scrap quantity mandatory in
                // Eingabe_Verbuchen.
                b.DefaultStandzeit =
                    z.value(QStringLiteral("DEFAULT_STANDZEIT")).toString().trimmed().toUpper() == QLatin1String("J");
                b.Symbolbild = z.value(QStringLiteral("SYMBOLBILD")).toByteArray();
                liste << b;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Finds the order position by its TEILEID, the number that Code_Zerlegen returns as order ID. When
// several rows carry it, the one with the lowest NUMMER counts; when none does, Gefunden keeps its
// default.
TErgebnis<TTerminalAuftrag> TTerminalDienst::Auftrag_Lesen(int AuftragID)
{
    TTerminalAuftrag a;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Fertigungsauftragsposition."),
        [&] {
            auto q = abfrage(ta_View,
                             QStringLiteral("select first 1 AUFTRAGNR, POS, TEILENR, BEZEICHNUNG from LAUFPOS where "
                                            "TEILEID = :iTeileID order by NUMMER"),
                             {{QStringLiteral("iTeileID"), AuftragID}});
            q->open();
            if (!q->eof()) {
                a.Gefunden = true;
                a.AuftragNr = q->field(0).asInteger();
                a.Pos = q->field(1).asInteger();
                a.TeileNr = q->field(2).asString().trimmed();
                // Kept with its line breaks; Anzeige turns them into blanks when the text has to
                // fit one line.
                a.Bezeichnung = q->field(3).asString();
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return a;
}

// The operation must belong to this work centre and to this order node at once. An operation that
// exists for another work centre gives false, which is a valid answer and not an error.
TErgebnis<bool> TTerminalDienst::Arbeitsgang_Pruefen(int Arbeitsgang, int Kostenstelle, int AuftragID)
{
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen des Arbeitsgangs."),
        [&] {
            gefunden = wert(ta_View,
                            QStringLiteral("select count(*) from KOSTRES where NUMMER = :N and KOSTST = :K and TEILEID = :T"),
                            {{QStringLiteral("N"), Arbeitsgang},
                             {QStringLiteral("K"), Kostenstelle},
                             {QStringLiteral("T"), AuftragID}})
                           .toInt()
                       > 0;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return gefunden;
}

// A check ahead of the booking, which writes nothing. With a limit of one occupation and
// production running for order ID 4711 by person 7, person 7 gets "4711" back in EigeneAuftragID,
// while person 8 gets a refusal. In other cases the answer is positive and EigeneAuftragID stays
// empty.
TErgebnis<TTerminalAntwort> TTerminalDienst::Kostenstelle_Pruefen(int Kostenstelle, const QString& PersonalNr,
                                                                   QString& EigeneAuftragID)
{
    EigeneAuftragID.clear();
    TTerminalAntwort antwort;
    // Gebucht means accepted here. It is set in advance, and only the refusal below replaces the
    // answer.
    antwort.Gebucht = true;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            const int anzahl = wert(ta_View,
                                    QStringLiteral("select coalesce(ANZAHL_BELEGUNGEN_PERSONEN, 0) from KOSTENST where "
                                                   "KOSTENSTNR = :K"),
                                    {{QStringLiteral("K"), Kostenstelle}})
                                   .toInt();
            // The inner join leaves out occupations whose state has no row in BELEGUNGSART. Of the
            // rest, the one with the lowest NUMMER is looked at.
            auto q = abfrage(ta_View,
                             QStringLiteral("select first 1 k.PERSONALNR, k.AUFTRAGID, b.LAUFZEITART from KOSTZEIT k "
                                            "join BELEGUNGSART b on (b.NUMMER = k.BELEGUNGSART) where k.KOSTNR = :K "
                                            "order by k.KOSTNR, k.NUMMER"),
                             {{QStringLiteral("K"), Kostenstelle}});
            q->open();
            // The limit must be exactly 1: where several persons may work side by side, another
            // person's production is no obstacle. Eingabe_Verbuchen tests again inside its own
            // transaction, since the occupation can change between this check and the booking.
            if (!q->eof() && anzahl == 1 && q->field(2).asString().trimmed() == QLatin1String("Produktion")) {
                // An unreadable personnel number leaves 0 here, so it counts as a different person
                // when the occupation carries a real number.
                int person = 0;
                zahl(PersonalNr, person);
                if (q->field(0).asInteger() != person)
                    antwort = abgelehnt(QStringLiteral("In dieser Kostenstelle läuft ein Auftrag, der erst von der "
                                                       "jeweiligen Person beendet werden muß!"),
                                        5000, QStringLiteral("edPersonalNr"));
                else
                    EigeneAuftragID = q->field(1).isNull() ? QString() : QString::number(q->field(1).asInteger());
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return antwort;
}

// Returns the number of the first matching occupation, or 0 when there is none. Null and 0 in the
// order columns are treated as equal, because a new occupation without order is stored with null
// while a changed one is stored with 0; AuftragNr and AuftragPos of 0 find both.
TErgebnis<int> TTerminalDienst::Belegung_Suchen(int Kostenstelle, int PersonalNr, int Belegart, int AuftragNr,
                                                 int AuftragPos)
{
    int nummer = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            nummer = wert(ta_View,
                          QStringLiteral("select first 1 NUMMER from KOSTZEIT where KOSTNR = :K and PERSONALNR = :P and "
                                         "BELEGUNGSART = :B and coalesce(AUFTRAGNR, 0) = :A and coalesce(AUFTRAGPOS, 0) "
                                         "= :POS order by NUMMER"),
                          {{QStringLiteral("K"), Kostenstelle},
                           {QStringLiteral("P"), PersonalNr},
                           {QStringLiteral("B"), Belegart},
                           {QStringLiteral("A"), AuftragNr},
                           {QStringLiteral("POS"), AuftragPos}})
                         .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

// --- bookings --------------------------------------------------------------------------------------

namespace {

// One row of KOSTZEIT together with the Laufzeitart of its state, as read at the start of a
// booking. Nummer 0 stands for no occupation; Eingabe_Verbuchen relies on that default when it
// decides whether there is anything to end.
struct Belegung {
    int Nummer = 0;
    int KostNr = 0;
    int PersonalNr = 0;
    QDateTime Startzeit;
    int Belegart = 0;
    QString TeileNr;
    QString AuftragArt;
    int AuftragNr = 0;
    int AuftragPos = 0;
    // Kept as a QVariant because it is used in two ways: as text against the typed order ID, where
    // null gives an empty text, and as a number for the node, where null gives 0.
    QVariant AuftragID;
    int KostresNr = 0;  // the operation the occupation is for (0: not named)
    QString Laufzeitart;
};

// Reads in the caller's transaction, so that a booking decides on the same view it writes to. The
// condition is pasted into the statement: it must be fixed text, with the values passed as named
// parameters in werte. Through the ordering, first() is the lowest occupation number of a work
// centre.
QList<Belegung> belegungenLesen(mv::db::Transaction* t, const QString& bedingung, const QVariantMap& werte)
{
    QList<Belegung> liste;
    for (const QVariantMap& z :
         zeilenLesen(t,
                     QStringLiteral("select k.NUMMER, k.KOSTNR, k.PERSONALNR, k.STARTZEIT, k.BELEGUNGSART, k.TEILENR, "
                                    "k.AUFTRAGART, k.AUFTRAGNR, k.AUFTRAGPOS, k.AUFTRAGID, k.KOSTRESNUMMER, b.LAUFZEITART "
                                    "from KOSTZEIT k "
                                    "left outer join BELEGUNGSART b on (b.NUMMER = k.BELEGUNGSART) where ")
                         + bedingung + QStringLiteral(" order by k.KOSTNR, k.NUMMER"),
                     werte)) {
        Belegung b;
        b.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
        b.KostNr = z.value(QStringLiteral("KOSTNR")).toInt();
        b.PersonalNr = z.value(QStringLiteral("PERSONALNR")).toInt();
        b.Startzeit = z.value(QStringLiteral("STARTZEIT")).toDateTime();
        b.Belegart = z.value(QStringLiteral("BELEGUNGSART")).toInt();
        b.TeileNr = z.value(QStringLiteral("TEILENR")).toString().trimmed();
        b.AuftragArt = z.value(QStringLiteral("AUFTRAGART")).toString().trimmed();
        b.AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
        b.AuftragPos = z.value(QStringLiteral("AUFTRAGPOS")).toInt();
        b.AuftragID = z.value(QStringLiteral("AUFTRAGID"));
        b.KostresNr = z.value(QStringLiteral("KOSTRESNUMMER")).toInt();
        // Through the outer join an occupation with an unknown state is still listed, with an
        // empty Laufzeitart. It then counts as neither production nor set-up.
        b.Laufzeitart = z.value(QStringLiteral("LAUFZEITART")).toString().trimmed();
        liste << b;
    }
    return liste;
}

// Books the state of the occupation up to now as one time record (a set-up
// state as set-up time). `mitKosten` false: a standstill of a group,
// without costs.
void zustandszeitSchreiben(mv::db::Transaction* t, const Belegung& b, const QDateTime& jetzt, const QString& teilenummer,
                           const QVariant& menge, const QVariant& ausschuss, int satzKst, bool mitKosten,
                           TFertigmengenBuchung& lager)
{
    // Checked before anything is written here; a missing quantity counts as 0. The exception
    // leaves the caller's lambda as well, so work already done in the same transaction, such as
    // the claim of an ending occupation, must not be committed.
    for (const QString& f : {zeitwerteFehler(menge.toDouble(), 0, 0), zeitwerteFehler(ausschuss.toDouble(), 0, 0),
                             zeitraumFehler(b.Startzeit, jetzt)})
        if (!f.isEmpty())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(f)};
    const int minuten = laufMinuten(b.Startzeit, jetzt);
    // The cost rate is looked up only when costs are wanted; otherwise both cost fields are worked
    // out with a rate of 0.
    const double satz = mitKosten ? kostensatz(t, satzKst) : 0;
    const bool ruesten = b.Laufzeitart == QStringLiteral("Rüsten");
    TZeitZeile z;
    z.PersNr = b.PersonalNr;
    z.KostenSt = QString::number(b.KostNr);
    z.SollKostNr = b.KostNr;
    if (b.AuftragNr != 0) {
        z.AuftrNr = QString::number(b.AuftragNr);
        if (b.AuftragPos != 0)
            z.AuftrPos = b.AuftragPos;
        // The part number given with the input takes precedence over the one stored in the
        // occupation. Without an order number, article and order fields stay unset.
        z.ArtikelNr = !teilenummer.isEmpty() ? teilenummer : b.TeileNr;
    }
    // The record is dated by the end of the state, and Zeiten filters by this date: a state from
    // 22:00 to 06:00 appears under the second day.
    z.ErfassDat = jetzt;
    z.FertigVon = b.Startzeit;
    z.FertigBis = jetzt;
    // The minutes go to one side only. 25 minutes in a set-up state give RuestZeit 25 and
    // FertigZeit 0, in any other state the reverse, and the costs follow from the same split.
    z.RuestZeit = ruesten ? minuten : 0;
    z.FertigZeit = ruesten ? 0 : minuten;
    z.RuestKost = kosten(satz, z.RuestZeit);
    z.FertigKost = kosten(satz, z.FertigZeit);
    z.ZeitArt = b.Belegart;
    z.Menge = menge;
    z.Ausschuss = ausschuss;
    z.AuftragArt = b.AuftragArt;
    // Null and 0 both mean that the occupation has no node; operation, claim and stock movement
    // are then left out, and only the time is recorded.
    const int teileId = b.AuftragID.isValid() ? b.AuftragID.toInt() : 0;
    int kostres = 0;
    if (teileId > 0) {
        z.TeileID = teileId;
        // the operation the occupation was started for, else the node's
        // operation on this work centre: the record counts for it, and its
        // finished quantity moves the stock
        kostres = b.KostresNr > 0
                      ? b.KostresNr
                      : wert(t, QStringLiteral("select RKOSTRESNUMMER from TEILEID_KOST_GET_KOSTRESNR(:T, :K)"),
                             {{QStringLiteral("T"), teileId}, {QStringLiteral("K"), b.KostNr}})
                            .toInt();
        // When neither the occupation nor the lookup yields an operation, the field stays unset in
        // the record, and the finished quantity below is reported with operation 0.
        if (kostres > 0)
            z.KostresNr = kostres;
    }
    z.ErfassArt = QStringLiteral("B");
    // the claim of the node before the record: terminals reporting the same
    // node book one after the other
    const double fertig = menge.toDouble();
    // A booking without quantity, such as a plain standstill, takes no claim and so does not wait
    // for other terminals on the node.
    if (fertig != 0 && teileId > 0)
        knotenSperren(t, teileId);
    zeitZeileSchreiben(t, z);
    // the finished quantity's stock, in the transaction of the record
    if (fertig != 0 && teileId > 0 && b.AuftragNr != 0) {
        // Only the finished quantity is reported to the stock; scrap stays in the time record. The
        // article number can be taken from the record because the order number was tested just
        // before, and that is the condition under which it was filled.
        TFertigmeldung m;
        m.ArtikelNr = z.ArtikelNr;
        m.AuftragNr = b.AuftragNr;
        m.AufPos = b.AuftragPos;
        m.Kostenstelle = b.KostNr;
        m.TeileID = teileId;
        m.PersNr = b.PersonalNr;
        m.KostresNr = kostres;
        m.Menge = fertig;
        // The outcome is collected and not judged here. Eingabe_Verbuchen turns what was not
        // booked into warnings once the transaction is through.
        lager.anfuegen(fertigmengeBuchenIn(t, m));
    }
}

} // namespace

// Books one input in three stages. First the input is checked, and a refusal there has written
// nothing. Then one transaction reads the occupations of the work centre, decides on an action,
// records the time of the state that ends and inserts, changes or removes the occupation. Last,
// with the booking committed, the shift calendar is corrected and stock warnings are gathered;
// trouble there no longer undoes the booking.
TErgebnis<TTerminalAntwort> TTerminalDienst::Eingabe_Verbuchen(const TTerminalEingabe& e)
{
    if (e.PersonalNr.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Die Personal-Nummer fehlt!"), 3000, QStringLiteral("edPersonalNr"));
    if (e.Kostenstelle.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Die Kostenstelle fehlt!"), 3000, QStringLiteral("edKostenstelle"));
    int person = 0;
    int kst = 0;
    if (!zahl(e.PersonalNr, person))
        return abgelehnt(QStringLiteral("Sie haben eine falsche Personal-Nummer eingegeben."), 3000,
                         QStringLiteral("edPersonalNr"));
    if (!zahl(e.Kostenstelle, kst))
        return abgelehnt(QStringLiteral("Die Kostenstellen-Nummer wurde nicht gefunden."), 2000,
                         QStringLiteral("edKostenstelle"));
    const TErgebnis<QList<TBelegart>> arten = Belegarten();
    // A failed read is passed on as an error, not as a refusal, because the input is not to blame.
    if (!arten)
        return arten;
    // Points into the list held by arten, which therefore has to live until the end of the method;
    // the lambda uses the pointer too.
    const TBelegart* gewaehlt = nullptr;
    for (const TBelegart& b : *arten)
        if (b.Nummer == e.Belegart)
            gewaehlt = &b;
    if (!gewaehlt)
        return abgelehnt(QStringLiteral("Falscher Betriebszustand!"), 2000, QStringLiteral("edZustand"));
    if (gewaehlt->brauchtAuftrag() && e.AuftragID.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Die Auftrag-ID fehlt!"), 3000, QStringLiteral("edAuftragID"));
    // The text must be there, not a quantity above zero: whoever has produced nothing types "0"
    // and passes.
    if (gewaehlt->DefaultStandzeit && e.Menge.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Die Menge fehlt!"), 2000, QStringLiteral("edMenge"));
    if (gewaehlt->DefaultStandzeit && e.Ausschuss.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Die Ausschuß-Menge fehlt!"), 2000, QStringLiteral("edAusschuss"));
    // a quantity typed is a finite number, not negative, or nothing is booked
    for (const auto& [text, name, feld] :
         {std::tuple{e.Menge, QStringLiteral("Die Menge"), QStringLiteral("edMenge")},
          std::tuple{e.Ausschuss, QStringLiteral("Die Ausschuß-Menge"), QStringLiteral("edAusschuss")}}) {
        // Whether an empty text is allowed was settled above. It is skipped here because mengeWert
        // would report it just like an unreadable number.
        if (text.trimmed().isEmpty())
            continue;
        const QVariant w = mengeWert(text);
        // zeitwerteFehler knows one wording, for the quantity, so its name is exchanged when the
        // scrap quantity is tested. An empty message means the value is accepted.
        const QString fehler = w.isValid() ? zeitwerteFehler(w.toDouble(), 0, 0).replace(QStringLiteral("Die Menge"), name)
                                           : name + QStringLiteral(" ist keine gültige Zahl.");
        if (!fehler.isEmpty())
            return abgelehnt(fehler, 3000, feld);
    }

    // Neu inserts an occupation, Aendern records the old state's time and overwrites the row,
    // Loeschen records the time and ends the occupation, Keine writes nothing.
    enum class Aktion { Keine, Neu, Aendern, Loeschen };
    Aktion aktion = Aktion::Keine;
    // Stays -1 when no earlier state ends, as with a new occupation; the calendar correction
    // receives it in that form.
    int vorher = -1;
    // a refusal in the middle of the work: rolled back, the notice returned
    std::optional<TTerminalAntwort> ablehnung;
    // Throws, so the code after a call is not reached. The exception itself carries just an abort,
    // which is why text and field are put into ablehnung first.
    const auto ablehnen = [&](const QString& text, int dauer, const char* feld) {
        ablehnung = abgelehnt(text, dauer, QLatin1String(feld));
        throw TErgebnisAbbruch{TErgebnis<>::Abgebrochen()};
    };
    // Taken once, before the transaction: the old state ends and the new one starts at the same
    // moment, without gap or overlap between the records.
    const QDateTime n = jetzt();
    // Declared outside the lambda because it is filled during the transaction and read after it.
    TFertigmengenBuchung lager;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Fehler beim Speichern !\r\n(ibQuery)"),
        [&] {
            const QList<Belegung> belegungen =
                belegungenLesen(ta_Exec, QStringLiteral("k.KOSTNR = :K"), {{QStringLiteral("K"), kst}});
            // Keeps Nummer 0 unless an existing occupation is picked below.
            Belegung belegung;
            if (belegungen.isEmpty()) {
                aktion = Aktion::Neu;
            } else {
                // The person's own occupation has priority, whatever else runs at the work centre.
                // The pointer refers to the list just read, and the row is copied before it is
                // used further.
                const Belegung* eigene = nullptr;
                for (const Belegung& b : belegungen)
                    if (b.PersonalNr == person) {
                        eigene = &b;
                        break;
                    }
                if (eigene) {
                    // Running production can be changed or ended only with its own order ID. With
                    // 4711 running, an input with 4711 goes on, one with 4712 or without an ID is
                    // refused. The comparison is by text, so "04711" does not match either.
                    if (eigene->Laufzeitart == QLatin1String("Produktion")
                        && eigene->AuftragID.toString() != e.AuftragID.trimmed())
                        ablehnen(QStringLiteral("Bitte erst laufenden Auftrag abschließen! "), 4000, "edAuftragID");
                    aktion = Aktion::Aendern;
                    belegung = *eigene;
                } else if (e.Anzahl_Belegungen <= 1) {
                    // the occupation passes to the new person
                    belegung = belegungen.first();
                    // Only production protects the occupation of another person; a standstill or a
                    // set-up is taken over. Its time up to now is still recorded for the person
                    // who held it, as the time record takes the personnel number from the old row.
                    if (belegung.Laufzeitart == QLatin1String("Produktion"))
                        ablehnen(QStringLiteral("In dieser Kostenstelle läuft ein Auftrag, \n\rder erst von anderer "
                                                "Person beendet werden muß!"),
                                 5000, "edPersonalNr");
                    aktion = Aktion::Aendern;
                } else {
                    // Where several occupations are allowed, the person gets a row of their own
                    // and those of the others stay untouched.
                    aktion = Aktion::Neu;
                }
            }
            // Overrides the choice made above. If the person has no occupation at a work centre
            // with several, "keine" leads to Keine: nothing is written, the others go on, and the
            // answer is still the positive one.
            if (gewaehlt->istKeine())
                aktion = belegung.Nummer > 0 ? Aktion::Loeschen : Aktion::Keine;
            if (aktion == Aktion::Aendern || aktion == Aktion::Loeschen) {
                // Noted before the row is overwritten; the calendar correction needs the state
                // from before and the one from after.
                vorher = belegung.Belegart;
                // an occupation that ends is claimed first: another terminal
                // ending it at the same moment is told by whom, and books
                // nothing
                if (aktion == Aktion::Loeschen)
                    belegungBeenden(ta_Exec, belegung.Nummer, person);
                // The typed quantities belong to the state that ends, not to the one just chosen.
                // With a new occupation no state ends, so they are checked but not recorded. The
                // record must be written from the row as read, as the update below replaces its
                // start time.
                zustandszeitSchreiben(ta_Exec, belegung, n, e.Teilenummer, mengeWert(e.Menge), mengeWert(e.Ausschuss),
                                      kst, true, lager);
            }
            // An order ID alone is not enough: the order number must be known as well, or a new
            // occupation is stored without any order data.
            const bool mitAuftrag = !e.AuftragID.trimmed().isEmpty() && e.AuftragNr > 0;
            // the operation a code named: the occupation is for it
            const QVariant arbeitsgang = mitAuftrag && e.Arbeitsgang > 0 ? QVariant(e.Arbeitsgang) : QVariant();
            if (aktion == Aktion::Neu) {
                // The number is drawn in the transaction of the insert. Columns of a missing order
                // get null, and SOLLKOSTNR receives the same work centre as KOSTNR.
                const int nr = naechsteNummer(ta_Exec, QStringLiteral("KOSTZEIT_NEXTNUMMER"));
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, STARTZEIT, TEILENR, "
                                          "BELEGUNGSART, AUFTRAGART, AUFTRAGNR, AUFTRAGPOS, AUFTRAGID, SOLLKOSTNR, "
                                          "KOSTRESNUMMER, ERSTELLUNGART) values (:NUMMER, :KOSTNR, :PERSONALNR, "
                                          ":STARTZEIT, :TEILENR, :BELEGUNGSART, 'F', :AUFTRAGNR, :AUFTRAGPOS, "
                                          ":AUFTRAGID, :KOSTNR, :KOSTRESNUMMER, 'M')"),
                           {{QStringLiteral("NUMMER"), nr},
                            {QStringLiteral("KOSTNR"), kst},
                            {QStringLiteral("PERSONALNR"), person},
                            {QStringLiteral("STARTZEIT"), n},
                            {QStringLiteral("TEILENR"), mitAuftrag ? QVariant(e.Teilenummer) : QVariant()},
                            {QStringLiteral("BELEGUNGSART"), gewaehlt->Nummer},
                            {QStringLiteral("AUFTRAGNR"), mitAuftrag ? QVariant(e.AuftragNr) : QVariant()},
                            {QStringLiteral("AUFTRAGPOS"), mitAuftrag ? QVariant(e.AuftragPos) : QVariant()},
                            {QStringLiteral("AUFTRAGID"), mitAuftrag ? QVariant(e.AuftragID.trimmed().toInt()) : QVariant()},
                            {QStringLiteral("KOSTRESNUMMER"), arbeitsgang}});
            } else if (aktion == Aktion::Aendern) {
                // Decided by the new state, not by the input: an order ID left in the form during
                // a change to a standstill is not written to the occupation.
                const bool auftrag = gewaehlt->brauchtAuftrag();
                // Without a new order ID the coalesce keeps the old one. After a change from
                // production for 4711 to a standstill the row has AUFTRAGNR 0 but still AUFTRAGID
                // 4711, so the standstill's record names the node yet moves no stock. A row left
                // without its person has PERSONALNR 0; with a limit of one, the next person takes
                // it over as the first occupation.
                ausfuehren(ta_Exec,
                           QStringLiteral("update KOSTZEIT set PERSONALNR = :PERSONALNR, BELEGUNGSART = :BELEGUNGSART, "
                                          "AUFTRAGNR = :AUFTRAGNR, AUFTRAGPOS = :AUFTRAGPOS, AUFTRAGID = "
                                          "coalesce(:AUFTRAGID, AUFTRAGID), KOSTRESNUMMER = :KOSTRESNUMMER, STARTZEIT = "
                                          ":STARTZEIT, AUFTRAGART = 'F', ERSTELLUNGART = 'M' where NUMMER = :NUMMER"),
                           {{QStringLiteral("PERSONALNR"), gewaehlt->Nummer == kOhnePerson ? 0 : person},
                            {QStringLiteral("BELEGUNGSART"), gewaehlt->Nummer},
                            {QStringLiteral("AUFTRAGNR"), auftrag ? e.AuftragNr : 0},
                            {QStringLiteral("AUFTRAGPOS"), auftrag ? e.AuftragPos : 0},
                            {QStringLiteral("AUFTRAGID"),
                             auftrag && !e.AuftragID.trimmed().isEmpty() ? QVariant(e.AuftragID.trimmed().toInt())
                                                                         : QVariant()},
                            {QStringLiteral("KOSTRESNUMMER"), auftrag ? arbeitsgang : QVariant()},
                            {QStringLiteral("STARTZEIT"), n},
                            {QStringLiteral("NUMMER"), belegung.Nummer}});
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // Must come before the test of r, which after a refusal holds only the abort and would hide
    // the notice from the user.
    if (ablehnung)
        return *ablehnung;
    if (!r)
        return r;
    // The booking is committed from here on, so later trouble is attached to the positive answer
    // and not returned as an error. Ending an occupation skips the calendar correction, as does a
    // missing _dataAutoBetriebszustand.
    TTerminalAntwort a = gebucht(QStringLiteral("Ihre Eingabe wurde verbucht."));
    // a standstill switched outside working time moves the next shift's
    // start; the booking stands when that fails, and the user is told
    if ((aktion == Aktion::Neu || aktion == Aktion::Aendern) && _dataAutoBetriebszustand)
        if (const TErgebnis<> kalender =
                _dataAutoBetriebszustand->_KorrigiereKostenstellenKalender(kst, vorher, gewaehlt->Nummer, n);
            !kalender)
            a.Probleme << TBenanntesErgebnis{QStringLiteral("dataAutoBetriebszustand._KorrigiereKostenstellenKalender"),
                                             kalender};
    // what the stock did not take of the finished quantity, one line each
    a.Warnungen << lager.Nicht_Gebucht;
    // A question from the stock cannot be answered at this point, so it becomes a warning with
    // part number, quantity and the question. simplified brings a question of several lines onto
    // one.
    for (const TLagerRueckfrage& f : std::as_const(lager.Rueckfragen))
        a.Warnungen << QStringLiteral("%1 %2: nicht gebucht (%3)").arg(f.Bewegung.TeileNr).arg(f.Bewegung.Menge).arg(f.Frage.simplified());
    return a;
}

// Puts the work centres of a group into one standstill, or frees them, in a single transaction: a
// database error undoes the whole group, while a work centre with a running order is merely
// skipped with a warning. The steps per work centre resemble Eingabe_Verbuchen, but without
// quantities, costs or calendar correction.
TErgebnis<TTerminalAntwort> TTerminalDienst::Gruppe_Verbuchen(int Gruppe, const QString& PersonalNr, int Belegart)
{
    if (PersonalNr.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Die Personal-Nr. fehlt!"), 2000, QStringLiteral("edPersonalNr"));
    int person = 0;
    zahl(PersonalNr, person);
    const TErgebnis<QList<TBelegart>> arten = Belegarten();
    if (!arten)
        return arten;
    const TBelegart* gewaehlt = nullptr;
    for (const TBelegart& b : *arten)
        if (b.Nummer == Belegart)
            gewaehlt = &b;
    if (!gewaehlt)
        return abgelehnt(QStringLiteral("Falscher Betriebszustand!"), 2000, QStringLiteral("edZustand"));
    // States that need an order are ruled out, because a group booking has no order ID or quantity
    // to go with them. This comes back as a refused result, not as an answer that names a field.
    if (gewaehlt->brauchtAuftrag())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Hier können nur \"Standzeiten\" oder \"keine\" gebucht werden!"));
    TTerminalAntwort antwort;
    // One time for the whole group, so that the standstill begins at the same moment on all work
    // centres booked.
    const QDateTime n = jetzt();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Fehler beim Speichern !\r\n(ibQuery)"),
        [&] {
            // Ordered by number, which also puts the warnings in that order. A group without work
            // centres gives an empty list and ends as a booking of 0.
            const QList<QVariantMap> stellen =
                zeilenLesen(ta_Exec,
                            QStringLiteral("select KOSTENSTNR from KOSTENST where KOSTENSTGRUPPE = :G order by KostenstNr"),
                            {{QStringLiteral("G"), Gruppe}});
            for (const QVariantMap& s : stellen) {
                const int kst = s.value(QStringLiteral("KOSTENSTNR")).toInt();
                const QList<Belegung> belegungen =
                    belegungenLesen(ta_Exec, QStringLiteral("k.KOSTNR = :K"), {{QStringLiteral("K"), kst}});
                if (!belegungen.isEmpty()) {
                    const Belegung& b = belegungen.first();
                    // Set-up blocks here as well, whereas in a single booking another person may
                    // take it over. The loop goes on with the next work centre, and the skipped
                    // one is not counted.
                    if (b.Laufzeitart == QLatin1String("Produktion") || b.Laufzeitart == QStringLiteral("Rüsten")) {
                        antwort.Warnungen << QStringLiteral("Auf der Kostenstelle ") + QString::number(kst)
                                                 + QStringLiteral(" läuft noch ein Auftrag!\r\nDieser muß erst vom "
                                                                  "entsprechenden Mitarbeiter beendet werden \r\n(mit "
                                                                  "Stückzahl).");
                        continue;
                    }
                    // Needed for the call, but it stays empty: without a quantity,
                    // zustandszeitSchreiben does not reach the stock.
                    TFertigmengenBuchung ohneMenge;
                    // The record must come before the delete or update, and it goes to the person
                    // the occupation belonged to, not to the one who books the group. An empty
                    // part number lets the stored one apply if there is an order.
                    zustandszeitSchreiben(ta_Exec, b, n, QString(), QVariant(), QVariant(), kst, false, ohneMenge);
                    if (gewaehlt->istKeine())
                        ausfuehren(ta_Exec, QStringLiteral("delete from KOSTZEIT where NUMMER = :N"),
                                   {{QStringLiteral("N"), b.Nummer}});
                    else
                        ausfuehren(ta_Exec,
                                   QStringLiteral("update KOSTZEIT set PERSONALNR = :P, BELEGUNGSART = :B, STARTZEIT = "
                                                  ":S, AUFTRAGART = 'F' where NUMMER = :N"),
                                   {{QStringLiteral("P"), person},
                                    {QStringLiteral("B"), gewaehlt->Nummer},
                                    {QStringLiteral("S"), n},
                                    {QStringLiteral("N"), b.Nummer}});
                } else {
                    // A free work centre has nothing to end, so "keine" leaves it alone and does
                    // not count it.
                    if (gewaehlt->istKeine())
                        continue;
                    // The order columns are left out and the named parameter for the work centre
                    // is used twice, for KOSTNR and SOLLKOSTNR.
                    ausfuehren(ta_Exec,
                               QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, BELEGUNGSART, STARTZEIT, "
                                              "AUFTRAGART, SOLLKOSTNR, ERSTELLUNGART) values (:NR, :K, :P, :B, :S, 'F', "
                                              ":K, 'M')"),
                               {{QStringLiteral("NR"), naechsteNummer(ta_Exec, QStringLiteral("KOSTZEIT_NEXTNUMMER"))},
                                {QStringLiteral("K"), kst},
                                {QStringLiteral("P"), person},
                                {QStringLiteral("B"), gewaehlt->Nummer},
                                {QStringLiteral("S"), n}});
                }
                // Counts work centres actually changed. Of five with one running order and one
                // already free, "keine" gives 3.
                ++antwort.Anzahl;
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On an error the warnings and the count gathered so far are dropped together with the answer,
    // since they describe work that was not kept.
    if (!r)
        return r;
    // Set even when the count is 0; whether a work centre was left out shows in Warnungen.
    antwort.Gebucht = true;
    antwort.Hinweis = {QStringLiteral("Es wurden ") + QString::number(antwort.Anzahl)
                           + QStringLiteral(" Kostenstellen verbucht."),
                       2000, THinweis::Gruen};
    return antwort;
}

// Removes the row as a plain correction: unlike booking "keine", it writes no time record, so the
// time since the start of the occupation is not recorded.
TErgebnis<> TTerminalDienst::Belegung_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Löschen der Belegung."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("delete from KOSTZEIT where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Overwrites start, person and state in place and writes no time record. Order columns stay as
// they are, and the values are taken without a check here. The new start becomes the beginning of
// the record written when the state ends.
TErgebnis<> TTerminalDienst::Belegung_Aendern(int Nummer, const QDateTime& Startzeit, int PersonalNr, int Belegart)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Ändern der Belegung."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update KOSTZEIT set STARTZEIT = :S, PERSONALNR = :P, BELEGUNGSART = :B where "
                                      "NUMMER = :N"),
                       {{QStringLiteral("S"), Startzeit},
                        {QStringLiteral("P"), PersonalNr},
                        {QStringLiteral("B"), Belegart},
                        {QStringLiteral("N"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- lists ---------------------------------------------------------------------------------------------

TErgebnis<QList<QVariantMap>> TTerminalDienst::Belegungen(const QString& Sortierung)
{
    // The sort key goes into the statement as text, so the caller's word is never used itself but
    // only selects one of the fixed columns. An unknown or empty word sorts by work centre.
    QString ordnung = QStringLiteral("k.KOSTNR");
    if (Sortierung == QLatin1String("Personal"))
        ordnung = QStringLiteral("k.PERSONALNR");
    else if (Sortierung == QLatin1String("Startzeit"))
        ordnung = QStringLiteral("k.STARTZEIT");
    else if (Sortierung == QLatin1String("Status"))
        ordnung = QStringLiteral("k.BELEGUNGSART");
    else if (Sortierung == QLatin1String("Auftrag"))
        ordnung = QStringLiteral("k.AUFTRAGNR");
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Belegungen."),
        [&] {
            // The name comes from a subquery limited to one row, so a personnel number that occurs
            // twice does not double an occupation. The outer joins keep occupations whose state or
            // work centre is unknown, and the number as second sort key keeps equal rows in a
            // steady order.
            zeilen = zeilenLesen(
                ta_View,
                QStringLiteral("select k.NUMMER, k.KOSTNR, t.KOSTBEZ, k.PERSONALNR, (select first 1 p.NACHNAME from "
                               "PERSONAL p where p.PERSNR = k.PERSONALNR) as NAME, k.STARTZEIT, k.TEILENR, "
                               "k.BELEGUNGSART, k.AUFTRAGART, k.AUFTRAGNR, k.AUFTRAGPOS, k.AUFTRAGID, k.SOLLKOSTNR, k.KOSTRESNUMMER, "
                               "k.ERSTELLUNGART, b.BEZEICHNUNG as BELEGUNGSBEZEICHNUNG, b.LAUFZEITART, b.SYMBOLBILD from "
                               "KOSTZEIT k left outer join BELEGUNGSART b on (b.NUMMER = k.BELEGUNGSART) left outer "
                               "join KOSTENST t on (t.KOSTENSTNR = k.KOSTNR) order by ")
                    + ordnung + QStringLiteral(", k.NUMMER"));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}

// Both days are included in full: from 1 to 3 March reads from 00:00:00 on the 1st to 23:59:59 on
// the 3rd, and the same day twice gives that one day.
TErgebnis<QList<QVariantMap>> TTerminalDienst::Zeiten(const QDate& Von, const QDate& Bis)
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Lesen der Zeiten."),
        [&] {
            // Filters by the recording date, which for records written here is the end of the
            // state and not its start. Records whose person or state no longer exists stay in the
            // list with empty names, and the highest record number comes first.
            zeilen = zeilenLesen(ta_View,
                                 QStringLiteral("select Z.ZEITNR, Z.PERSNR, P.NACHNAME, Z.KOSTENST, Z.AUFTRNR, Z.AUFTRPOS, "
                                                "Z.ARTIKELNR, Z.ERFASSDAT, Z.FERTIGVON, Z.FERTIGBIS, Z.RUESTZEIT, "
                                                "Z.FERTIGZEIT, Z.MENGE, Z.AUSSCHUSS_MENGE, Z.ZEITART, Z.ERLEDIGT, B.BEZEICHNUNG, "
                                                "B.SYMBOLBILD from ZEIT Z left outer join PERSONAL P on (P.PERSNR = "
                                                "Z.PERSNR) left outer join BELEGUNGSART B on (B.NUMMER = Z.ZEITART) "
                                                "where Z.ERFASSDAT >= :dDatumVon and Z.ERFASSDAT <= :dDatumBis order by "
                                                "Z.ZEITNR desc"),
                                 {{QStringLiteral("dDatumVon"), QDateTime(Von, QTime(0, 0))},
                                  {QStringLiteral("dDatumBis"), QDateTime(Bis, QTime(23, 59, 59))}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}
