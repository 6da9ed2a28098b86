// The stock form's business: the part, its figures, manual bookings and
// reservations.
#include "stock/lagerform/lagerformdaten.h"

#include <QLocale>
#include <cmath>
#include <utility>

#include "admin/system/datasystem.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Turns a typed part number into master data and stock figures, checks manual bookings and
// reservations, and opens the stock, movement, stocktaking and relocation lists. Teil_Laden comes
// first: it fills the TLagerTeil that the figures, checks, reservation and lists take as input.
// The unit value that Kennzahlen works out is meant for Manuelle_Buchung_Pruefen, whose finished
// movement Ort_Pruefen then measures against the stock at its location. Nothing here books that
// movement; only reservations are written directly. The SQL run here shares one transaction,
// TransactionView, so a list left open in a caller's query lives on the same transaction as the
// short reads and writes.
TBelegziel _Belegziel(const QString& BelegArt)
{
    // Blanks and case do not matter, so " f" still gives the production order. An empty text or
    // another letter, such as the "T" that Manuelle_Buchung_Pruefen can set, ends in Keins.
    const QString a = BelegArt.trimmed().toUpper();
    if (a == QLatin1String("K"))
        return TBelegziel::Kundenauftrag;
    if (a == QLatin1String("F"))
        return TBelegziel::Fertigungsauftrag;
    if (a == QLatin1String("L"))
        return TBelegziel::Bestellung;
    return TBelegziel::Keins;
}

TLagerformDaten::TLagerformDaten(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TLagerformDaten"));
    TransactionView = neueTransaktion(this, QStringLiteral("TransactionView"));
}

// The transaction is ended here, while the object is still whole; the base class destructor runs
// only afterwards.
TLagerformDaten::~TLagerformDaten()
{
    transaktionAbschliessen(TransactionView);
}

// The program-wide service is looked up on each call and wins whenever it exists. Only without it
// is an own one created, on first use and with this object as owner, then kept for later calls.
T_dataLager* TLagerformDaten::lager()
{
    if (_dataLager)
        return _dataLager;
    if (!m_lager)
        m_lager = new T_dataLager(this);
    return m_lager;
}

T_dataArtikel* TLagerformDaten::artikel()
{
    if (_dataArtikel)
        return _dataArtikel;
    if (!m_artikel)
        m_artikel = new T_dataArtikel(this);
    return m_artikel;
}

T_dataMaterial* TLagerformDaten::material()
{
    if (_dataMaterial)
        return _dataMaterial;
    if (!m_material)
        m_material = new T_dataMaterial(this);
    return m_material;
}

namespace {

// Reads the first row of a master data query into a map keyed by column name. An empty map means
// that no row was found; a column that is null is still inserted with an empty value, so a found
// row never looks missing. Columns of the list that the query does not select are skipped, and a
// column newly added to one of the queries must also be added to this list, or its value reads as
// 0 or empty.
QVariantMap zeile(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    TransaktionsWaechter ta(gebunden(t));
    auto q = abfrage(t, sql, werte);
    q->open();
    QVariantMap m;
    if (!q->eof())
        for (const QString& f : {QStringLiteral("ARTIKELNR"), QStringLiteral("ARTIKELBEZ"), QStringLiteral("GEWICHT"),
                                 QStringLiteral("MINBESTAND"), QStringLiteral("MAXBESTAND"), QStringLiteral("MELDEBESTAND"),
                                 QStringLiteral("INVENTURPREIS"), QStringLiteral("KALKEKPREIS"), QStringLiteral("LAGERORTNR"),
                                 QStringLiteral("LAGERTEIL"), QStringLiteral("TYP"), QStringLiteral("LIEFERANT"),
                                 QStringLiteral("BESTELL_ME"), QStringLiteral("MEHNR"), QStringLiteral("MATERIALNR"),
                                 QStringLiteral("MATBEZEICH"), QStringLiteral("MATWERKST"), QStringLiteral("MSTFORMAT"),
                                 QStringLiteral("PREIS"), QStringLiteral("FORMATX"), QStringLiteral("FORMATY"),
                                 QStringLiteral("FORMATZ")})
            if (const mv::db::Field* feld = q->findField(f))
                m.insert(f, feld->isNull() ? QVariant() : feld->value());
    q->close();
    ta.festschreibenBehalten();
    return m;
}

const QString kArtikelSql = QStringLiteral(
    "select a.ARTIKELNR, a.ARTIKELBEZ, a.GEWICHT, a.MINBESTAND, a.MAXBESTAND, a.MELDEBESTAND, a.INVENTURPREIS, "
    "a.KALKEKPREIS, a.LAGERORTNR, a.LAGERTEIL, a.TYP, a.LIEFERANT, a.BESTELL_ME, a.MEHNR from ARTIKEL a "
    "where a.ARTIKELNR = :cArtikelNr");
const QString kMaterialSql = QStringLiteral(
    "select m.MATERIALNR, m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT, m.PREIS, m.GEWICHT, m.MINBESTAND, m.MAXBESTAND, "
    "m.MELDEBESTAND, m.INVENTURPREIS, m.KALKEKPREIS, m.LAGERORTNR, m.BESTELL_ME, m.MEHNR, m.FORMATX, m.FORMATY, "
    "m.FORMATZ from MATSTAMM m where m.MATERIALNR = :iMaterialNr");

// A null or absent column gives 0, so callers cannot tell "not maintained" from a real zero.
double zahl(const QVariantMap& m, const char* f) { return m.value(QLatin1String(f)).toDouble(); }

// Null becomes an empty text, which lets Material_Bezeichnung leave a dimension out. Numbers get a
// decimal comma, no thousands point and at most 12 significant digits: 2.5 gives "2,5" and 1500
// gives "1500".
QString formatZahl(const QVariant& v)
{
    if (v.isNull())
        return QString();
    QLocale l(QLocale::German);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v.toDouble(), 'g', 12);
}

} // namespace

// Joins description, grade, format name and dimensions with commas, for example
// "Blech,S235,Tafel,2000x1000x3". Without a FORMATZ the end is "2000x1000". The three commas are
// always written, even when a field between them is empty.
QString TLagerformDaten::Material_Bezeichnung(const QVariantMap& m)
{
    QString format = formatZahl(m.value(QStringLiteral("FORMATX")));
    const QString y = formatZahl(m.value(QStringLiteral("FORMATY")));
    const QString z = formatZahl(m.value(QStringLiteral("FORMATZ")));
    if (!y.isEmpty())
        format += QLatin1Char('x') + y;
    if (!z.isEmpty())
        format += QLatin1Char('x') + z;
    return m.value(QStringLiteral("MATBEZEICH")).toString() + QLatin1Char(',') + m.value(QStringLiteral("MATWERKST")).toString()
           + QLatin1Char(',') + m.value(QStringLiteral("MSTFORMAT")).toString() + QLatin1Char(',') + format;
}

// Tries the article first unless the caller asked for a material, and falls back to the material
// of the same number. TeileArt is both input and output: it changes to "A" for a number that is no
// integer and to "M" when the fallback finds a material.
TTeilLaden TLagerformDaten::Teil_Laden(const QString& TeileNr, QString& TeileArt, TLagerTeil& Teil, QString& Meldung)
{
    // Cleared before anything else, so no value of the part loaded before survives a failed
    // search; Kennzahlen answers an empty part number with zeros.
    Teil = TLagerTeil();
    Meldung.clear();
    const QString nr = TeileNr.trimmed();
    if (nr.isEmpty())
        return TTeilLaden::Leer;
    bool ganzzahl = false;
    const int materialNr = nr.toInt(&ganzzahl);
    // Material numbers are integers, so a number like "12-A" is searched as an article even when
    // the caller passed "M".
    if (!ganzzahl)
        TeileArt = QStringLiteral("A");
    if (TeileArt != QLatin1String("M")) {
        const QVariantMap a = zeile(TransactionView, kArtikelSql, {{QStringLiteral("cArtikelNr"), nr}});
        if (a.isEmpty()) {
            const QVariantMap m = zeile(TransactionView, kMaterialSql, {{QStringLiteral("iMaterialNr"), ganzzahl ? materialNr : -1}});
            if (m.isEmpty()) {
                Meldung = QStringLiteral("Der angegebene Artikel ist nicht vorhanden.");
                // The typed number and the type are kept although nothing was found; all other
                // fields stay at their defaults.
                Teil.TeileArt = TeileArt;
                Teil.TeileNr = nr;
                return TTeilLaden::NichtVorhanden;
            }
            TeileArt = QStringLiteral("M");
            // The second call runs with "M", so it skips the article branch and cannot come back
            // here. It reads the material once more and fills Teil in the one place that does so
            // for materials.
            return Teil_Laden(nr, TeileArt, Teil, Meldung);
        }
        Teil.TeileArt = QStringLiteral("A");
        Teil.TeileNr = a.value(QStringLiteral("ARTIKELNR")).toString();
        Teil.Bezeichnung = a.value(QStringLiteral("ARTIKELBEZ")).toString();
        Teil.Typ = a.value(QStringLiteral("TYP")).toString().trimmed();
        Teil.Lieferant = a.value(QStringLiteral("LIEFERANT")).toInt();
        Teil.Gewicht = zahl(a, "GEWICHT");
        Teil.MinBestand = zahl(a, "MINBESTAND");
        Teil.MaxBestand = zahl(a, "MAXBESTAND");
        Teil.MeldeBestand = zahl(a, "MELDEBESTAND");
        Teil.Inventurpreis = zahl(a, "INVENTURPREIS");
        Teil.KalkEkPreis = zahl(a, "KALKEKPREIS");
        Teil.LagerortNr = a.value(QStringLiteral("LAGERORTNR")).toInt();
        Teil.MehNr = a.value(QStringLiteral("MEHNR")).toInt();
        Teil.BestellMe = a.value(QStringLiteral("BESTELL_ME")).toInt();
        // Checked after the fields are filled, so the caller gets the article's data along with
        // KeinLagerteil. Anything but "J" counts as no stock part, a null included.
        if (a.value(QStringLiteral("LAGERTEIL")).toString().trimmed() != QLatin1String("J")) {
            Meldung = QStringLiteral("Der gewählte Artikel ist kein Lagerteil.");
            return TTeilLaden::KeinLagerteil;
        }
        return TTeilLaden::Geladen;
    }
    const QVariantMap m = zeile(TransactionView, kMaterialSql, {{QStringLiteral("iMaterialNr"), materialNr}});
    Teil.TeileArt = QStringLiteral("M");
    Teil.TeileNr = nr;
    if (m.isEmpty()) {
        Meldung = QStringLiteral("Das angegebene Material ist nicht vorhanden.");
        return TTeilLaden::NichtVorhanden;
    }
    // The number is rewritten from the database value: a typed "0012" becomes "12", the form in
    // which the later queries compare TEILENR as text.
    Teil.TeileNr = QString::number(m.value(QStringLiteral("MATERIALNR")).toInt());
    Teil.Bezeichnung = Material_Bezeichnung(m);
    Teil.Gewicht = zahl(m, "GEWICHT");
    Teil.MinBestand = zahl(m, "MINBESTAND");
    Teil.MaxBestand = zahl(m, "MAXBESTAND");
    Teil.MeldeBestand = zahl(m, "MELDEBESTAND");
    Teil.Inventurpreis = zahl(m, "INVENTURPREIS");
    Teil.KalkEkPreis = zahl(m, "KALKEKPREIS");
    Teil.Preis = zahl(m, "PREIS");
    Teil.LagerortNr = m.value(QStringLiteral("LAGERORTNR")).toInt();
    Teil.MehNr = m.value(QStringLiteral("MEHNR")).toInt();
    Teil.BestellMe = m.value(QStringLiteral("BESTELL_ME")).toInt();
    return TTeilLaden::Geladen;
}

// With 10 in stock, 4 reserved, 5 ordered and 2 in production the result is 13. It is not cut off
// at 0, so reservations beyond stock and supply show as a negative figure.
double TLagerformDaten::Verfuegbar(double Bestand, double Reserviert, double Bestellt, double InFertigung)
{
    return Bestand - Reserviert + Bestellt + InFertigung;
}

// Collects the stock figures first, then derives values from them, then adds what depends on the
// kind of part. The first failing call ends the method with its own error, and no partly filled
// figures are returned.
TErgebnis<TLagerKennzahlen> TLagerformDaten::Kennzahlen(const TLagerTeil& Teil)
{
    TLagerKennzahlen k;
    if (Teil.TeileNr.isEmpty())
        return k;
    T_dataLager* l = lager();
    const QString& art = Teil.TeileArt;
    const QString& nr = Teil.TeileNr;
    double lagerwert = 0;
    // All four figures are queried while this list is built, before the first one is checked. When
    // several fail, the one that stands first in the list is reported.
    for (const auto& [figur, ziel] :
         {std::pair{l->_Lagerbestand_Gesamt(nr, art), &k.Bestand}, std::pair{l->_Lag_Lagerwert(art, nr), &lagerwert},
          std::pair{l->_Lag_BestellBestand(art, nr), &k.Bestellt},
          std::pair{l->_Lag_ReservBestand(art, nr), &k.Reserviert}}) {
        if (!figur)
            return figur;
        *ziel = *figur;
    }
    // Guards the division: a stock of 0 or below gives 0 per piece. A stock value of 200 for 8
    // pieces gives 25.
    k.LagerwertProTeil = k.Bestand > 0 ? lagerwert / k.Bestand : 0;
    k.Inventurwert = k.Bestand * Teil.Inventurpreis;
    k.KalkEkWert = k.Bestand * Teil.KalkEkPreis;
    k.Gewicht = k.Bestand * Teil.Gewicht;
    // a figure that cannot be read is the answer: a 0 in its place would
    // read as a real value
    if (art == QLatin1String("M")) {
        const int mnr = nr.toInt();
        // Two unit values are asked for, each for the quantity 1: the current price gives EkWert
        // once multiplied by the stock, while the calculation price below gives Einheitswert.
        const TErgebnis<double> ekWert = material()->_Mat_Get_Materialwert(mnr, 1.0, Teil.Preis);
        if (!ekWert)
            return ekWert;
        k.EkWert = k.Bestand * *ekWert;
        const TErgebnis<double> einheitswert = material()->_Mat_Get_Materialwert(mnr, 1.0, Teil.KalkEkPreis);
        if (!einheitswert)
            return einheitswert;
        k.Einheitswert = *einheitswert;
        // The order unit is looked up only when it differs from the stock unit; otherwise
        // BestellEinheit stays empty.
        if (Teil.MehNr != Teil.BestellMe) {
            const TErgebnis<QString> einheit = material()->_Mat_Get_BestellMEH_Text(nr);
            if (!einheit)
                return einheit;
            k.BestellEinheit = *einheit;
        }
    } else {
        // Bought articles and services are valued at the purchase price, all other types at
        // production cost.
        if (Teil.Typ == QLatin1String("K") || Teil.Typ == QLatin1String("D")) {
            QString text;
            double preisMenge = 1, prozent = 0, preis = 0;
            if (const TErgebnis<> ek =
                    artikel()->_Art_Get_EKPreis(nr, Teil.Lieferant, text, preisMenge, prozent, preis, 1);
                !ek)
                return ek;
            // The percentage goes into the value of the stock but not into the unit value. A price
            // of 10, a stock of 5 and 10 percent give an EkWert of 55, while Einheitswert stays
            // 10.
            k.Einheitswert = preis;
            k.EkWert = preis * k.Bestand + preis * k.Bestand * prozent / 100;
        } else {
            const TErgebnis<double> kosten = artikel()->_Herstellkosten(nr, 1);
            if (!kosten)
                return kosten;
            k.Einheitswert = *kosten;
            k.EkWert = k.Einheitswert * k.Bestand;
        }
        const TErgebnis<double> inFertigung = artikel()->_ART_GET_FERTB(nr);
        if (!inFertigung)
            return inFertigung;
        k.InFertigung = *inFertigung;
        if (Teil.MehNr != Teil.BestellMe) {
            const TErgebnis<QString> einheit = artikel()->_Art_Get_BestellMEH_Text(nr);
            if (!einheit)
                return einheit;
            k.BestellEinheit = *einheit;
        }
    }
    // Must stay behind the branches, because InFertigung is set only in the article branch; for a
    // material it is still 0.
    k.Verfuegbar = Verfuegbar(k.Bestand, k.Reserviert, k.Bestellt, k.InFertigung);
    return k;
}

// The German reading goes first, so "2,5" is 2.5 and "1.500" is 1500. Only a text it rejects, such
// as "1.5", is read again with a decimal point. On failure Menge is set to 0, and infinity or
// "nan" counts as failure too.
bool TLagerformDaten::Menge_Lesen(const QString& Text, double& Menge)
{
    const QString t = Text.trimmed();
    bool ok = false;
    Menge = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        Menge = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(Menge))
        Menge = 0;
    return ok && std::isfinite(Menge);
}

bool TLagerformDaten::topsAuftragVorhanden(int AuftragNr)
{
    // the positions of a nesting job of the CAM link
    TransaktionsWaechter ta(gebunden(TransactionView));
    const bool vorhanden = wert(TransactionView,
                         QStringLiteral("select count(*) from TOPSAUFPOS tap where tap.TOPS_AUFTRAGNR = :iAuftragNr"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr}})
                        .toInt()
                    > 0;
    ta.festschreibenBehalten();
    return vorhanden;
}

// The movement is written only after the last check has passed; with a message returned it keeps
// what it held before. Einheitswert is the value of one piece, not of the booked quantity.
QString TLagerformDaten::Manuelle_Buchung_Pruefen(const TManuelleBuchung& e, const TLagerTeil& Teil, double Einheitswert,
                                                  TLagerbewegung& b)
{
    if (e.Menge.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie eine Menge ein.");
    const QString auftrag = e.AuftragNr.trimmed();
    // A reason is compulsory only without an order, since a typed order supplies a default reason
    // further down.
    if (auftrag.isEmpty() && e.Buchungsgrund <= 0)
        return QStringLiteral("Bitte wählen Sie einen Buchungsgrund.");
    // Without the system parameter the person is optional; only "J", in either case, makes it
    // compulsory.
    const QString personPflicht =
        _SystemParameter_Oder_Standard(QStringLiteral("Lager_Buchung_Person_Erforderlich"), QStringLiteral("N"));
    if (personPflicht.trimmed().toUpper() == QLatin1String("J") && e.Person.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie eine Person an.");
    double menge = 0;
    if (!Menge_Lesen(e.Menge, menge))
        return QStringLiteral("Bitte geben Sie eine gültige Menge ein.");
    // order and position are digit-only inputs; anything else counts 0
    const int auftragNr = auftrag.toInt();
    const int position = e.Position.trimmed().toInt();
    QString belegart = QStringLiteral("F");
    // An order number without a position is taken as a nesting job, document type "T", and must
    // exist in TOPSAUFPOS. With a position, or with no order at all, the type stays "F", and the
    // order is not looked up here.
    if (auftragNr >= 1 && position == 0) {
        belegart = QStringLiteral("T");
        if (!topsAuftragVorhanden(auftragNr))
            return QStringLiteral("Der angegebene Tops-Auftrag existiert nicht.");
    }
    // A typed order proposes reason 1, but a reason the user chose overrides it: an order with
    // chosen reason 5 is booked with 5.
    int grund = 0;
    if (!auftrag.isEmpty())
        grund = 1;
    if (e.Buchungsgrund > 0)
        grund = e.Buchungsgrund;
    // Only a negative number means that no location was chosen; 0 passes as a location.
    if (e.LagerortNr < 0)
        return QStringLiteral("Bitte geben Sie einen Lagerort an.");
    // -1 stands for no batch number. Ort_Pruefen raises it to 0 for its stock lookup.
    int charge = -1;
    if (!e.ChargenNr.trimmed().isEmpty()) {
        bool ok = false;
        charge = e.ChargenNr.trimmed().toInt(&ok);
        if (!ok)
            charge = -1;
    }
    b = TLagerbewegung();
    b.TeileArt = Teil.TeileArt;
    b.TeileNr = Teil.TeileNr;
    b.Datum = QDateTime::currentDateTime();
    b.Menge = menge;
    b.Bemerkung = e.Bemerkung;
    // The value is never negative: -3 pieces at 12.50 give 37.50. Only the sign of Menge tells an
    // issue from a receipt.
    b.Wert = std::fabs(Einheitswert * menge);
    b.LagerortNr = e.LagerortNr;
    b.Buchungsgrund = grund;
    b.BelegNr = auftragNr;
    b.BelegPos = position;
    b.BelegArt = belegart;
    b.Benutzer = Anmeldename;
    b.PersonalNr = e.PersonalNr;
    b.Charge = e.Charge;
    b.ChargenNummer = charge;
    b.Meldung = true;
    b.Bewertung_Grad = 100;
    return QString();
}

TErgebnis<> TLagerformDaten::Ort_Pruefen(const TLagerbewegung& b)
{
    // A receipt cannot push the location below zero, so it passes without a database read.
    if (b.Menge >= 0)
        return {};
    const TErgebnis<double> amOrt = Lager()->_Lagerbestand_Ort_Datum(
        b.TeileArt, b.TeileNr, b.LagerortNr, qMax(0, b.ChargenNummer), QDateTime::currentDateTime());
    if (!amOrt)
        return amOrt;
    // The rule gets the stock as it would be after the booking. With 5 at the location and an
    // issue of 8, Menge is -8 and the rule judges -3.
    return Lager()->_Negativer_Bestand_Am_Ort(b, *amOrt + b.Menge);
}

// Checks the three inputs in turn, then looks for the order position, draws a number and inserts
// the row. The message texts come back before anything is inserted.
QString TLagerformDaten::Reservierung_Anlegen(const QString& Menge, const QString& AuftragNr, const QString& Position,
                                              const TLagerTeil& Teil)
{
    if (Menge.trimmed().isEmpty())
        return QStringLiteral("Bitte tragen Sie eine Reservierungsmenge ein.");
    if (AuftragNr.trimmed().isEmpty())
        return QStringLiteral("Bitte tragen Sie eine Auftragsnummer ein.");
    if (Position.trimmed().isEmpty())
        return QStringLiteral("Bitte tragen Sie eine Auftragsposition ein.");
    double menge = 0;
    if (!Menge_Lesen(Menge, menge))
        return QStringLiteral("Bitte geben Sie eine gültige Menge ein.");
    // An order or position that is no integer skips the query and ends in the same message as an
    // order that does not exist.
    bool ok1 = false, ok2 = false;
    const int auftrag = AuftragNr.trimmed().toInt(&ok1);
    const int pos = Position.trimmed().toInt(&ok2);
    TransaktionsWaechter ta(gebunden(TransactionView));
    // Stays empty when the position has no date, so the reservation is then stored without one.
    QVariant termin;
    bool vorhanden = false;
    if (ok1 && ok2) {
        auto q = abfrage(TransactionView,
                         QStringLiteral("select ap.AUFTRAGNR, ap.AUFPOS, ap.TERMIN from AUFPOS ap where ap.AUFTRAGNR = "
                                        ":iAuftragNr and ap.AUFPOS = :iAufpos"),
                         {{QStringLiteral("iAuftragNr"), auftrag}, {QStringLiteral("iAufpos"), pos}});
        q->open();
        vorhanden = !q->eof();
        if (vorhanden && !q->fieldByName(QStringLiteral("TERMIN")).isNull())
            termin = q->fieldByName(QStringLiteral("TERMIN")).asDateTime();
        q->close();
    }
    if (!vorhanden)
        return QStringLiteral("Der angegebene Auftrag existiert nicht.");
    // The number is drawn only once the order position is known to exist, so rejected input uses
    // up none.
    auto p = prozedur(TransactionView, QStringLiteral("LAGERRES_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    // The fixed 'K' marks a customer order, which Reservierungen_Sql needs to find the customer's
    // name, and ERLEDIGT 'N' puts the row into the list of open reservations. The date is stored
    // with time 0:00 and the login name cut to 20 characters.
    ausfuehren(TransactionView,
               QStringLiteral("insert into LAGERRES (NUMMER, DATUM, BENUTZER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, "
                              "OBERAUFART, RESERVIERUNGSMENGE, TERMIN, ERLEDIGT) values (:NUMMER, :DATUM, :BENUTZER, "
                              ":TEILEART, :TEILENR, :OBERAUFNR, :OBERAUFPOS, 'K', :MENGE, :TERMIN, 'N')"),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                {QStringLiteral("BENUTZER"), Anmeldename.left(20)},
                {QStringLiteral("TEILEART"), Teil.TeileArt},
                {QStringLiteral("TEILENR"), Teil.TeileNr},
                {QStringLiteral("OBERAUFNR"), auftrag},
                {QStringLiteral("OBERAUFPOS"), pos},
                {QStringLiteral("MENGE"), menge},
                {QStringLiteral("TERMIN"), termin}});
    ta.festschreibenBehalten();
    return QString();
}

// Removes the row for good instead of marking it as done. False means that no reservation had this
// number, for instance because it was already deleted elsewhere.
bool TLagerformDaten::Reservierung_Loeschen(int Nummer)
{
    TransaktionsWaechter ta(gebunden(TransactionView));
    const int n = ausfuehren(TransactionView, QStringLiteral("delete from LAGERRES where NUMMER = :NUMMER"),
                             {{QStringLiteral("NUMMER"), Nummer}});
    ta.festschreibenBehalten();
    return n > 0;
}

// The outer joins keep a reservation in the list even when it has no node, order or customer;
// those columns are then null.
QString TLagerformDaten::Reservierungen_Sql(bool AuchErledigte)
{
    // the customer is looked up for customer orders only: a production
    // order's number is no customer order
    return QStringLiteral("select R.*, S.ZUTEILUNGSMENGE, K.SUCHNAME from LAGERRES R "
                          "left outer join STUECKFERT S on (S.NUMMER = R.TEILEID) "
                          "left outer join AUFSTAMM A on (A.AUFTRAGNR = R.OBERAUFNR and R.OBERAUFART = 'K') "
                          "left outer join KUNDEN K on (K.KUNDENNR = A.KUNDENUM) "
                          "where R.TEILEART = :cTeileArt and R.TEILENR = :cTeileNr ")
           + (AuchErledigte ? QString() : QStringLiteral("and R.ERLEDIGT = 'N' ")) + QStringLiteral("order by R.NUMMER desc");
}

// The query is left open for the caller, who reads the rows from it, and it depends on
// TransactionView as long as it is open. It is closed first because its transaction and its text
// are replaced, and the values are bound after setSql because the parameters belong to the new
// text.
void TLagerformDaten::Reservierungen_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil, bool AuchErledigte)
{
    q->close();
    gebunden(TransactionView);
    q->setDatabase(TransactionView->defaultDatabase());
    q->setTransaction(TransactionView);
    q->setSql(Reservierungen_Sql(AuchErledigte));
    q->paramByName(QStringLiteral("cTeileArt")).setValue(Teil.TeileArt);
    q->paramByName(QStringLiteral("cTeileNr")).setValue(Teil.TeileNr);
    if (!TransactionView->active())
        TransactionView->ensureActive();
    q->open();
}

// No movements are summed: the row flagged as last posting already carries the stock of its
// location and batch. The filter removes exact zeros only, so a negative stock remains visible.
QString TLagerformDaten::Bestaende_Sql(bool MitNullbestand)
{
    return QStringLiteral("select lb.NUMMER, lb.BESTAND_LAGERORT, lb.LAGERORTNR, lb.CHARGENNUMMER, lo.LAGERORT "
                          "from LAGERBEW lb left outer join LAGERORT lo on (lb.LAGERORTNR = lo.NUMMER) "
                          "where (lb.TEILENR = :cTeileNr) and (lb.TEILEART = :cTeileArt) and (lb.LETZTER_BUCHUNGSSATZ = 'J') ")
           + (MitNullbestand ? QString() : QStringLiteral("and (lb.BESTAND_LAGERORT <> 0.0) "))
           + QStringLiteral("order by lo.LAGERORT");
}

void TLagerformDaten::Bestaende_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil, bool MitNullbestand)
{
    q->close();
    gebunden(TransactionView);
    q->setDatabase(TransactionView->defaultDatabase());
    q->setTransaction(TransactionView);
    q->setSql(Bestaende_Sql(MitNullbestand));
    q->paramByName(QStringLiteral("cTeileArt")).setValue(Teil.TeileArt);
    q->paramByName(QStringLiteral("cTeileNr")).setValue(Teil.TeileNr);
    if (!TransactionView->active())
        TransactionView->ensureActive();
    q->open();
}

// Unlike Bestaende_Sql, the filter also drops negative rows. Of the stocks 5, 0 and -2 only the 5
// is offered, but all three when negative stock is allowed, since then an empty place may be a
// source too.
QString TLagerformDaten::Umbuchung_Bestaende_Sql(bool MinusErlaubt)
{
    return QStringLiteral("select lb.NUMMER, lb.BESTAND_LAGERORT, lb.LAGERORTNR, lb.CHARGENNUMMER, lo.LAGERORT "
                          "from LAGERBEW lb left outer join LAGERORT lo on (lb.LAGERORTNR = lo.NUMMER) "
                          "where (lb.TEILENR = :cTeileNr) and (lb.TEILEART = :cTeileArt) and (lb.LETZTER_BUCHUNGSSATZ = 'J') ")
           + (MinusErlaubt ? QString() : QStringLiteral("and (lb.BESTAND_LAGERORT > 0.0) "))
           + QStringLiteral("order by lo.LAGERORT");
}

void TLagerformDaten::Umbuchung_Bestaende_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil)
{
    q->close();
    gebunden(TransactionView);
    q->setDatabase(TransactionView->defaultDatabase());
    q->setTransaction(TransactionView);
    // Without the global settings object negative stock counts as not allowed.
    q->setSql(Umbuchung_Bestaende_Sql(_dataGlobal && _dataGlobal->LAGERBESTANDMINUSERLAUBT));
    q->paramByName(QStringLiteral("cTeileArt")).setValue(Teil.TeileArt);
    q->paramByName(QStringLiteral("cTeileNr")).setValue(Teil.TeileNr);
    // what other workstations booked meanwhile
    transaktionErneuern(TransactionView);
    q->open();
}

// Returns number and trimmed name in the order of the database's sorting; the list is empty when
// there are no locations.
QList<QPair<int, QString>> TLagerformDaten::Lagerorte()
{
    QList<QPair<int, QString>> orte;
    TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
    auto q = abfrage(TransactionView, QStringLiteral("select lo.NUMMER, lo.LAGERORT from LAGERORT lo order by lo.LAGERORT"));
    q->open();
    for (; !q->eof(); q->next())
        orte.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                     q->fieldByName(QStringLiteral("LAGERORT")).asString().trimmed()});
    q->close();
    ta.festschreiben();
    return orte;
}

void TLagerformDaten::Bewegungen_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil)
{
    q->close();
    gebunden(TransactionView);
    // A transaction already running is carried on through transaktionBehalten; only an idle one is
    // started. Either way it is active before the query opens.
    if (TransactionView->active())
        transaktionBehalten(TransactionView);
    else
        TransactionView->start();
    q->setDatabase(TransactionView->defaultDatabase());
    q->setTransaction(TransactionView);
    // Movements of the same date and time are ordered by their number, the higher one first. A
    // movement whose reason is not found gets an empty text instead of null.
    q->setSql(QStringLiteral(
        "select L.*, P.NACHNAME, lo.LAGERORT, coalesce(lbg.BEZEICHNUNG, '') as BUCHUNGSGRUNDBEZ from LAGERBEW L "
        "left outer join PERSONAL P on (P.PERSNR = L.PERSONALNR) left outer join LAGERORT lo on (lo.NUMMER = "
        "L.LAGERORTNR) left outer join LAGERBUCHUNGSGRUND lbg on (lbg.NUMMER = L.BUCHUNGSGRUND) where (L.TEILENR = "
        ":cTeileNr) and (L.TEILEART = :cTeileArt) order by L.DATUM desc, L.NUMMER desc"));
    q->paramByName(QStringLiteral("cTeileArt")).setValue(Teil.TeileArt);
    q->paramByName(QStringLiteral("cTeileNr")).setValue(Teil.TeileNr);
    q->open();
}

void TLagerformDaten::Inventurbestaende_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil)
{
    q->close();
    gebunden(TransactionView);
    q->setDatabase(TransactionView->defaultDatabase());
    q->setTransaction(TransactionView);
    // Works from the inside out: the latest date of a reason 2 movement per location and batch,
    // then the highest number on that date, then the full row of that number. With number 20 on 1
    // March and numbers 17 and 18 on 5 March, row 18 is shown, because the date outranks the
    // number. The part type is tested again in the middle step since the inner result does not
    // carry it.
    q->setSql(QStringLiteral(
        "select LB3.NUMMER, LB3.DATUM as INVENTUR_DATUM, LB3.BESTAND_LAGERORT as INVENTUR_BESTAND, O.LAGERORT, "
        "LB3.CHARGENNUMMER, LB3.BENUTZER as MITARBEITER, LB3.LAGERORTNR from (select max(LB2.NUMMER) as MAXNUMMER from "
        "(select max(LB.DATUM) as MAXDATUM, LB.TEILENR, LB.LAGERORTNR, LB.CHARGENNUMMER from LAGERBEW LB where "
        "(LB.BUCHUNGSGRUND = 2) and (LB.TEILEART = :cTeileArt) and (LB.TEILENR = :cTeileNr) group by LB.TEILENR, "
        "LB.LAGERORTNR, LB.CHARGENNUMMER) lager2 left outer join LAGERBEW LB2 on ((LB2.DATUM = lager2.MAXDATUM) and "
        "(LB2.TEILENR = lager2.TEILENR) and (LB2.TEILEART = :cTeileArt) and (LB2.BUCHUNGSGRUND = 2) and "
        "(LB2.LAGERORTNR = lager2.LAGERORTNR) and (LB2.CHARGENNUMMER = lager2.CHARGENNUMMER)) group by LB2.TEILENR, "
        "LB2.LAGERORTNR, LB2.CHARGENNUMMER) lager3 left outer join LAGERBEW LB3 on (LB3.NUMMER = lager3.MAXNUMMER) "
        "left outer join LAGERORT O on (O.NUMMER = LB3.LAGERORTNR) where (LB3.NUMMER > 0) order by LB3.DATUM desc, "
        "O.LAGERORT asc, LB3.CHARGENNUMMER asc"));
    q->paramByName(QStringLiteral("cTeileArt")).setValue(Teil.TeileArt);
    q->paramByName(QStringLiteral("cTeileNr")).setValue(Teil.TeileNr);
    TransactionView->ensureActive();
    q->open();
}
