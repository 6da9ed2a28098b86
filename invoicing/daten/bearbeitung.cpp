// Editing an invoice in the invoice window: head fields, the customer and
// its defaults, the exported mark, single positions, articles added by hand,
// renumbering and re-sorting the positions, revenue accounts and paging.
#include <QDate>
#include <QSet>
#include <stdexcept>

#include "articles/daten/dataartikel.h"
#include "core/data/datenzugriff.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/satzwerte.h"
#include "invoicing/daten/meldung.h"
#include "partners/daten/datakunde.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Carries out the changes made to an existing invoice and finds the neighbouring one when paging.
// A write typically checks its column names against a fixed list, reads the head's state through
// kopfZustand, refuses a cancelled or exported invoice, then writes and commits. What depends on
// the change comes afterwards in separate steps: totals through _Rechne_Summen, due dates through
// _Zieldaten_Setzen. An error from such a step therefore comes back with the change itself already
// stored.
T_dataArtikel* artikelDienstBearbeitung()
{
    // The new object is not assigned here: the function relies on the constructor to set
    // _dataArtikel, which it then returns. With _dataGlobal as parent, Qt deletes the service
    // together with it.
    if (!_dataArtikel)
        new T_dataArtikel(_dataGlobal ? static_cast<QObject*>(_dataGlobal) : nullptr);
    return _dataArtikel;
}

// the head columns the window may write; the names never come from outside
const QSet<QString>& kopfSpalten()
{
    // Column names cannot be bound as parameters, so _Kopf_Speichern puts them into the statement
    // text, and this list limits what can get there. KUNDENNR and EXPORTIERT are left out because
    // a change of either involves more than one column and goes through _Kunde_Setzen or
    // _Exportiert_Setzen.
    static const QSet<QString> s{
        QStringLiteral("ANREDE"),         QStringLiteral("NAME"),          QStringLiteral("BEZEICHNUNG"),
        QStringLiteral("STRASSE"),        QStringLiteral("PLZ_ORT"),       QStringLiteral("LAND"),
        QStringLiteral("PLZ"),            QStringLiteral("ORT"),           QStringLiteral("LNAME"),
        QStringLiteral("LBEZEICH"),       QStringLiteral("LSTRASSE"),      QStringLiteral("LPLZ_ORT"),
        QStringLiteral("LLAND"),          QStringLiteral("LPLZ"),          QStringLiteral("LORT"),
        QStringLiteral("ADRESSE_VERSION"), QStringLiteral("ANSPRECHPARTNER"), QStringLiteral("UST_ID"),
        QStringLiteral("BESTELLNR"),      QStringLiteral("PROJEKTNR"),     QStringLiteral("LIEFSCH"),
        QStringLiteral("VORSPANN"),       QStringLiteral("NACHSPANN"),     QStringLiteral("BEMERKUNGINTERN"),
        QStringLiteral("WAEHRUNGNR"),     QStringLiteral("ZAHLZIELNR"),    QStringLiteral("LIEFERBEDNR"),
        QStringLiteral("VERSANDARTNR"),   QStringLiteral("DRUCKDATUM"),    QStringLiteral("ZIELDATUM"),
        QStringLiteral("BEARBEITER"),     QStringLiteral("RECHNUNG_EMAIL"), QStringLiteral("RECHNUNG_EMAIL_ADRESSE"),
        QStringLiteral("MAHNSTUFE"),      QStringLiteral("MAHNDATUM1"),    QStringLiteral("MAHNDATUM2"),
        QStringLiteral("MAHNDATUM3"),     QStringLiteral("ERLEDIGT")};
    return s;
}

// what an exported invoice still lets change (its footer, remarks, dunning)
bool nachExportErlaubt(const QString& spalte)
{
    // The prefix covers MAHNSTUFE and the three MAHNDATUM columns. A further head column whose
    // name begins with MAHN would be open after the export too, once it is added to kopfSpalten.
    return spalte == QLatin1String("NACHSPANN") || spalte == QLatin1String("BEMERKUNGINTERN")
           || spalte.startsWith(QLatin1String("MAHN")) || spalte == QLatin1String("ERLEDIGT");
}

// the position columns the window may write
const QSet<QString>& positionsSpalten()
{
    // These names also end up in statement text. Computed columns such as GPREIS are not offered,
    // and the tax percentage and code are set only by way of MWSTNR.
    static const QSet<QString> s{
        QStringLiteral("RECHPOS"),    QStringLiteral("RMENGE"),     QStringLiteral("EPREIS"),
        QStringLiteral("RABATT"),     QStringLiteral("PREISMENGE"), QStringLiteral("ARTIKELBEZ"),
        QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"), QStringLiteral("MEHNR"), QStringLiteral("SKONTOFAEHIG"),
        QStringLiteral("BEMERKUNG"),  QStringLiteral("ERLOESKONTO"), QStringLiteral("BESTELLNR"),
        QStringLiteral("MWSTNR")};
    return s;
}

const QString kStorniert = QStringLiteral("Die Rechnung ist storniert und kann nicht mehr geändert werden.");
const QString kExportiert =
    QStringLiteral("Die Rechnung wurde bereits in die FiBu übernommen !\n\rÄndern ist deshalb nicht mehr möglich !!!");

// The state that decides whether an invoice may be changed. If da is false the other members keep
// their defaults, so a missing invoice looks neither cancelled nor exported, and a caller that
// cares has to test da.
struct KopfZustand {
    bool da = false;
    bool storno = false;
    bool exportiert = false;
    QString kunde;
};

// Reads the state in the caller's transaction, which must already be running. Passing ta_Exec puts
// the check and the write that follows into one transaction. Only 'J' counts as set, and the
// customer number is trimmed, so one made of blanks counts as empty.
KopfZustand kopfZustand(mv::db::Transaction* t, int RechNr)
{
    KopfZustand z;
    auto q = abfrage(t, QStringLiteral("select STORNO, EXPORTIERT, KUNDENNR from RECHKOPF where RECHNR = :NR"),
                     {{QStringLiteral("NR"), RechNr}});
    q->open();
    if (!q->eof()) {
        z.da = true;
        z.storno = q->fieldByName(QStringLiteral("STORNO")).asString() == QLatin1String("J");
        z.exportiert = q->fieldByName(QStringLiteral("EXPORTIERT")).asString() == QLatin1String("J");
        z.kunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
    }
    q->close();
    return z;
}

// Prepares a value from the window for binding: the invoice date loses its time, empty text
// becomes null and everything else passes unchanged.
QVariant kopfWert(const QString& spalte, const QVariant& v)
{
    if (spalte == QLatin1String("DRUCKDATUM")) {
        // the invoice date is a date: a time of day is cut off
        if (!v.isValid() || v.isNull())
            return QVariant();
        // A QDate is taken directly, anything else by way of QDateTime. A value with 14:30 is
        // stored as 00:00 of the same day, and text that is no date becomes null.
        const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    // A cleared field arrives as an empty string. As null it also suits columns such as
    // ZAHLZIELNR, where it means that no term is chosen.
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())
        return QVariant();
    return v;
}

} // namespace

// Saves the given head columns in a single update. A key outside kopfSpalten is a programming
// error and throws std::invalid_argument; database errors come back as Fehler. An empty map
// succeeds without touching the database.
TErgebnis<> T_dataRechnung::_Kopf_Speichern(int RechNr, const QVariantMap& Werte)
{
    if (Werte.isEmpty())
        return {};
    // Done before the transaction and outside the try, so that the exception reaches the caller
    // and is not turned into a database error.
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it)
        if (!kopfSpalten().contains(it.key()))
            throw std::invalid_argument("unknown invoice head column");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const KopfZustand z = kopfZustand(ta_Exec, RechNr);
        if (!z.da)
            return TErgebnis<>::Abgebrochen();
        if (z.storno) {
            ta.zuruecknehmen();
            return TErgebnis<>::Abgelehnt(kStorniert);
        }
        QStringList teile;
        QVariantMap werte{{QStringLiteral("NR"), RechNr}};
        for (auto it = Werte.cbegin(); it != Werte.cend(); ++it) {
            // One locked column refuses the whole map. If NAME and BEMERKUNGINTERN are sent for an
            // exported invoice, the remark is not saved either.
            if (z.exportiert && !nachExportErlaubt(it.key())) {
                ta.zuruecknehmen();
                return TErgebnis<>::Abgelehnt(kExportiert);
            }
            // The column name serves as the parameter name too: BESTELLNR gives "BESTELLNR =
            // :BESTELLNR". NR is used for the invoice number, so no column of that name may join
            // the list.
            teile << it.key() + QStringLiteral(" = :") + it.key();
            werte.insert(it.key(), kopfWert(it.key(), it.value()));
        }
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF set ") + teile.join(QStringLiteral(", "))
                       + QStringLiteral(" where RECHNR = :NR"),
                   werte);
        ta.melden(aenderung::Rechnung{RechNr});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Rechnung."), e);
    }
    // a missing term or date leaves the due dates as they are; a failure is told
    if (Werte.contains(QStringLiteral("ZAHLZIELNR")) || Werte.contains(QStringLiteral("DRUCKDATUM")))
        if (const TErgebnis<> ziele = _Zieldaten_Setzen(RechNr); ziele.art() == TErgebnisBasis::Fehler)
            return ziele;
    return {};
}

// Puts a customer on the invoice together with its terms, currency, tax number, e-mail settings
// and address. All lookups come first, so an unknown customer or a failed read ends the call
// before the head is touched. The writing then runs in several transactions, one after another.
// MitAnrede decides whether the salutation is replaced as well.
TErgebnis<> T_dataRechnung::_Kunde_Setzen(int RechNr, const QString& KundenNr, bool MitAnrede)
{
    const QString kunde = KundenNr.trimmed();
    QVariantMap k;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const KopfZustand z = kopfZustand(ta_View, RechNr);
        // A missing invoice is let through here on purpose: it is answered as Abgebrochen once the
        // read has been committed.
        if (z.da && (z.storno || z.exportiert)) {
            ta.festschreiben();
            return TErgebnis<>::Abgelehnt(z.storno ? kStorniert : kExportiert);
        }
        auto q = abfrage(ta_View,
                         QStringLiteral("select KUNDENNR, ANREDE, ZAHLZIELNR, LIEFERBEDNR, WAEHRUNGNR, VERSANDARTNR, "
                                        "UST_IDENT from KUNDEN where KUNDENNR = :K"),
                         {{QStringLiteral("K"), kunde}});
        q->open();
        // The map outlives the query. If it is empty, the code below takes the customer as not
        // existing.
        k = rechnung_intern::satzWerte(*q);
        q->close();
        ta.festschreiben();
        if (!z.da)
            return TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Kunden."), e);
    }
    if (kunde.isEmpty() || k.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Kundennummer ist nicht vorhanden."));
    // the default invoice address of the customer
    QString name, bez, strasse, plzOrt;
    // Stays 0 when the customer has no default invoice address. The value later decides between
    // the address row and the customer's own address.
    int rechAd = 0;
    T_dataKunde kd;
    if (const TErgebnis<> r = kd._Get_KdRechAd_Vorgabe(kunde, false, name, bez, strasse, plzOrt, rechAd); !r)
        return r;
    // The e-mail settings of the address count only if that address is confirmed as the customer's
    // default. Otherwise those of the customer are used.
    bool vorgabeAdresse = false;
    if (rechAd > 0) {
        const TErgebnis<bool> gesetzt = kd._Check_Kunde_DefaultRechAdress_Gesetzt(kunde, rechAd);
        if (!gesetzt)
            return gesetzt;
        vorgabeAdresse = *gesetzt;
    }
    QString mail, mailAdresse;
    if (vorgabeAdresse)
        _Get_Rechnung_EMail_RechAdresse(kunde, rechAd, mail, mailAdresse);
    else
        _Get_Rechnung_EMail_Kunde(kunde, mail, mailAdresse);
    try {
        // The customer's currency comes first, then the program's default, then null. A customer
        // with currency 0 and a default of 1 gives 1.
        const int waehrung = k.value(QStringLiteral("WAEHRUNGNR")).toInt() > 0
                                 ? k.value(QStringLiteral("WAEHRUNGNR")).toInt()
                                 : (_dataGlobal ? _dataGlobal->DEFWAEHRUNGNR : 0);
        // The e-mail mark is never written empty: with nothing set for the customer it becomes
        // "N".
        QVariantMap w{{QStringLiteral("NR"), RechNr},
                      {QStringLiteral("K"), kunde},
                      {QStringLiteral("ZZ"), k.value(QStringLiteral("ZAHLZIELNR"))},
                      {QStringLiteral("LB"), k.value(QStringLiteral("LIEFERBEDNR"))},
                      {QStringLiteral("W"), waehrung > 0 ? QVariant(waehrung) : QVariant()},
                      {QStringLiteral("VA"), k.value(QStringLiteral("VERSANDARTNR"))},
                      {QStringLiteral("UST"), k.value(QStringLiteral("UST_IDENT"))},
                      {QStringLiteral("RE"), mail.isEmpty() ? QStringLiteral("N") : mail},
                      {QStringLiteral("REA"), mailAdresse}};
        QString sql = QStringLiteral("update RECHKOPF set KUNDENNR = :K, ZAHLZIELNR = :ZZ, LIEFERBEDNR = :LB, "
                                     "WAEHRUNGNR = :W, VERSANDARTNR = :VA, UST_ID = :UST, RECHNUNG_EMAIL = :RE, "
                                     "RECHNUNG_EMAIL_ADRESSE = :REA");
        // The column and its parameter are added together, so the statement never names a
        // parameter that is not in the map.
        if (MitAnrede) {
            sql += QStringLiteral(", ANREDE = :AN");
            w.insert(QStringLiteral("AN"), k.value(QStringLiteral("ANREDE")));
        }
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, sql + QStringLiteral(" where RECHNR = :NR"), w);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Rechnung."), e);
    }
    if (rechAd > 0) {
        rechnungsadresseSetzen(RechNr, kunde, rechAd);
    } else {
        // no address row: the customer's own address, one line and separate fields
        kundeUebernehmen(RechNr, kunde);
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The head may still carry the address link and second name line of the customer it had
        // before. With no address row to replace them, both have to be cleared here.
        ausfuehren(ta_Exec, QStringLiteral("update RECHKOPF set RECHADRESS = null, BEZEICHNUNG = null where RECHNR = :NR"),
                   {{QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
    }
    // The change is registered with this last address write and not with the earlier ones, so that
    // it is not announced while the head still mixes the old and the new customer.
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    ausfuehren(ta_Exec, QStringLiteral("update RECHKOPF set ADRESSE_VERSION = 1 where RECHNR = :NR"),
               {{QStringLiteral("NR"), RechNr}});
    ta.melden(aenderung::Rechnung{RechNr});
    ta.festschreiben();
    // The new customer may bring another payment term, so the due dates are worked out again.
    // Having no term is not an error here.
    if (const TErgebnis<> ziele = _Zieldaten_Setzen(RechNr); ziele.art() == TErgebnisBasis::Fehler)
        return ziele;
    return {};
}

// Sets or clears the export mark by hand and writes a protocol row for it. Asking for the state
// the invoice already has succeeds without a protocol row and without a permission, because that
// test comes before the one on Berechtigt.
TErgebnis<> T_dataRechnung::_Exportiert_Setzen(int RechNr, bool Exportiert, bool Berechtigt)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const KopfZustand z = kopfZustand(ta_Exec, RechNr);
        if (!z.da || z.exportiert == Exportiert) {
            ta.festschreiben();
            return z.da ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
        }
        if (!Berechtigt) {
            ta.zuruecknehmen();
            return TErgebnis<>::Abgelehnt(
                QStringLiteral("Sie haben keine Berechtigung, das Exportkennzeichen der Rechnung zu ändern."));
        }
        // Past the test above the two values always differ, so a protocol row reads either J to N
        // or N to J.
        const QString alt = z.exportiert ? QStringLiteral("J") : QStringLiteral("N");
        const QString neu = Exportiert ? QStringLiteral("J") : QStringLiteral("N");
        // The mark and its protocol row are written in one transaction, so that neither is stored
        // without the other.
        ausfuehren(ta_Exec, QStringLiteral("update RECHKOPF set EXPORTIERT = :E where RECHNR = :NR"),
                   {{QStringLiteral("E"), neu}, {QStringLiteral("NR"), RechNr}});
        // every change of the mark by hand is written down with its user
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into RECHKOPF_EXPORT_PROTOKOLL (RECHNR, ALT, NEU, ANWENDER, DATUMZEIT) "
                                  "values (:NR, :A, :N, :U, current_timestamp)"),
                   {{QStringLiteral("NR"), RechNr},
                    {QStringLiteral("A"), alt},
                    {QStringLiteral("N"), neu},
                    {QStringLiteral("U"), Aktueller_Anmeldename.left(50)}});
        ta.melden(aenderung::Rechnung{RechNr});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ändern des Exportkennzeichens."), e);
    }
}

// Changes columns of one position, found by its key NUMMER, and then recomputes the invoice. The
// final result is that of _Rechne_Summen, so an error can also mean that the row is stored but the
// totals did not follow. Unknown columns throw, as in _Kopf_Speichern.
TErgebnis<> T_dataRechnung::_Position_Aendern(int Nummer, const QVariantMap& Werte)
{
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it)
        if (!positionsSpalten().contains(it.key()))
            throw std::invalid_argument("unknown invoice position column");
    int rechNr = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The caller knows only the position, so the invoice whose state is checked is looked up
        // from it. A position that no longer exists gives 0 and ends as Abgebrochen.
        rechNr = wert(ta_Exec, QStringLiteral("select RECHNR from RECHPOS where NUMMER = :N"),
                      {{QStringLiteral("N"), Nummer}})
                     .toInt();
        if (rechNr <= 0) {
            ta.zuruecknehmen();
            return TErgebnis<>::Abgebrochen();
        }
        const KopfZustand z = kopfZustand(ta_Exec, rechNr);
        if (z.storno || z.exportiert) {
            ta.zuruecknehmen();
            return TErgebnis<>::Abgelehnt(z.storno ? kStorniert : kExportiert);
        }
        QStringList teile;
        QVariantMap werte{{QStringLiteral("NUMMER"), Nummer}};
        for (auto it = Werte.cbegin(); it != Werte.cend(); ++it) {
            if (it.key() == QLatin1String("MWSTNR")) {
                // the rate, its percentage and accounting code from UST_SATZ
                teile << QStringLiteral("MWSTNR = :MWSTNR")
                      << QStringLiteral("MWSTPROZ = coalesce((select u.PROZENT from UST_SATZ u where u.NUMMER = "
                                        ":MWSTNR), 0)")
                      << QStringLiteral("MWSTFIBUCODE = (select u.UST_CODE from UST_SATZ u where u.NUMMER = :MWSTNR)");
                // A rate of 0 or less is bound as null. The subselects then find no row: MWSTPROZ
                // becomes 0 through the coalesce, and MWSTFIBUCODE becomes null. The three columns
                // thus change together and cannot contradict each other.
                werte.insert(QStringLiteral("MWSTNR"), it.value().toInt() > 0 ? it.value() : QVariant());
                continue;
            }
            teile << it.key() + QStringLiteral(" = :") + it.key();
            werte.insert(it.key(), it.value());
        }
        // An empty map would give an update without columns. It is skipped, but the totals are
        // still recomputed.
        if (!teile.isEmpty())
            ausfuehren(ta_Exec,
                       QStringLiteral("update RECHPOS set ") + teile.join(QStringLiteral(", "))
                           + QStringLiteral(" where NUMMER = :NUMMER"),
                       werte);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Berechnen der Rechnungsposition.\r\n") + fehlerText(e), e);
    }
    // the row's amounts, serial ranges and the head totals follow
    return _Rechne_Summen(rechNr);
}

// Returns the customer an article is assigned to if that is not KundenNr, otherwise an empty
// string. An article without a customer, an unknown article and a failed read give an empty string
// too, so the result suits a warning but does not prove that the article belongs to the customer.
QString T_dataRechnung::_Artikel_Fremdkunde(const QString& ArtikelNr, const QString& KundenNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const QString k = wert(ta_View, QStringLiteral("select KUNDENNR from ARTIKEL where ARTIKELNR = :A"),
                               {{QStringLiteral("A"), ArtikelNr}})
                              .toString()
                              .trimmed();
        ta.festschreiben();
        return (k.isEmpty() || k == KundenNr.trimmed()) ? QString() : k;
    } catch (const std::exception&) {
        return QString();
    }
}

// Adds an article to the invoice, at position RechPos or, if that is 0 or less, at the end.
// Einschieben has an effect only with a given position, and so does Kontext, which supplies the
// starting values of the new row. The answer on success is the number that preiszeilenEinfuegen
// returns.
TErgebnis<int> T_dataRechnung::_Artikel_Hinzufuegen(int RechNr, const QString& ArtikelNr, double Menge, int RechPos,
                                                    bool Einschieben, const TNeueRechPos& Kontext)
{
    QString kunde, typ;
    bool daArtikel = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const KopfZustand z = kopfZustand(ta_View, RechNr);
        auto q = abfrage(ta_View, QStringLiteral("select TYP from ARTIKEL where ARTIKELNR = :A"),
                         {{QStringLiteral("A"), ArtikelNr}});
        q->open();
        daArtikel = !q->eof();
        if (daArtikel)
            typ = q->fieldByName(QStringLiteral("TYP")).asString().trimmed().toUpper();
        q->close();
        ta.festschreiben();
        if (!z.da)
            return TErgebnis<>::Abgebrochen();
        if (z.storno || z.exportiert)
            return TErgebnis<>::Abgelehnt(z.storno ? kStorniert : kExportiert);
        kunde = z.kunde;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Artikels ") + ArtikelNr, e);
    }
    // Prices are looked up for a customer, so an invoice without one is refused before the article
    // is even considered.
    if (kunde.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("bitte erst Kunde eingeben !"));
    if (!daArtikel)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Artikel ") + ArtikelNr + QStringLiteral(" ist nicht vorhanden."));
    // price and text articles: one price, no quantity
    QString art = QStringLiteral("A");
    // Every other TYP, an empty one included, runs as "A" with the caller's quantity. For type P a
    // Menge of 5 is still replaced by 1.
    double menge = Menge;
    if (typ == QLatin1String("P")) {
        art = typ;
        menge = 1;
    } else if (typ == QLatin1String("T")) {
        art = typ;
        menge = 0;
    }
    try {
        // With 7 as the highest number on the invoice, a RechPos of 0 gives 8.
        int nummer = RechPos;
        if (nummer <= 0)
            nummer = _Max_RechPos(RechNr) + 1;
        else if (Einschieben) {
            // the rows from that number on move one down to make room
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // Inserting at 3 turns the rows 3, 4 and 5 into 4, 5 and 6 and leaves 3 free. The move
            // is committed before the new row is written.
            ausfuehren(ta_Exec,
                       QStringLiteral("update RECHPOS set RECHPOS = RECHPOS + 1 where RECHNR = :NR and RECHPOS >= :P"),
                       {{QStringLiteral("NR"), RechNr}, {QStringLiteral("P"), nummer}});
            ta.festschreiben();
        }
        // A row added at the end starts from an empty record, so references from Kontext do not
        // slip into it.
        TNeueRechPos p = RechPos > 0 ? Kontext : TNeueRechPos{};
        p.ARTIKELNR = ArtikelNr;
        p.PREISART = art;
        _Erledigt_Oder_Werfen(artikelDienstBearbeitung()->_ART_GET_ARTIKELBEZ(ArtikelNr, p.ARTIKELBEZ));
        // The counter is handed over one below the wanted number, for example 2 for position 3.
        int zaehler = nummer - 1;
        const int n = preiszeilenEinfuegen(RechNr, p, kunde, menge, zaehler, false);
        // the rows are stored: totals that cannot follow are told
        mitteilen(_Rechne_Summen(RechNr));
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.\r\nArtikelnummer: ") + ArtikelNr, e);
    }
}

// Closes gaps and resolves duplicates without changing the order: rows numbered 1, 3, 3, 7 become
// 1, 2, 3, 4.
TErgebnis<> T_dataRechnung::_Positionen_Neu_Nummerieren(int RechNr)
{
    return _RechPosNrUmSort(RechNr, 0);
}

// Sorts the positions by the chosen criterion and numbers them from 1. Rows that are equal in it
// keep their previous order by RECHPOS and then NUMMER, so the result is the same on each run. A
// cancelled or exported invoice is refused.
TErgebnis<> T_dataRechnung::_RechPosNrUmSort(int RechNr, int SortNr)
{
    // 0: the shown order; 1 to 6 the criteria of the re-sort dialog
    static const char* const kKriterien[] = {"RECHPOS ASC",      "LIEFERSCHEINNR ASC", "LIEFERSCHEINNR DESC",
                                             "AUFTRAGNR ASC",    "AUFTRAGNR DESC",     "ARTIKELNR ASC",
                                             "ARTIKELNR DESC"};
    // SortNr is used as an index into kKriterien, so this range has to grow with the array.
    if (SortNr < 0 || SortNr > 6)
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const KopfZustand z = kopfZustand(ta_Exec, RechNr);
        if (z.storno || z.exportiert) {
            ta.zuruecknehmen();
            return TErgebnis<>::Abgelehnt(z.storno ? kStorniert : kExportiert);
        }
        // The keys are collected and the query closed before the first update, because the updates
        // change the very column the query sorts by.
        QList<int> nummern;
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select NUMMER from RECHPOS where RECHNR = :NR order by RECHNR, ")
                             + QLatin1String(kKriterien[SortNr]) + QStringLiteral(", RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        for (; !q->eof(); q->next())
            nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        q->close();
        // With criterion 6 the articles A, C, B at 1, 2, 3 come out as C, B, A and are numbered 1,
        // 2, 3 in that order.
        int k = 0;
        for (int n : nummern)
            ausfuehren(ta_Exec, QStringLiteral("update RECHPOS set RECHPOS = :K where NUMMER = :N"),
                       {{QStringLiteral("K"), ++k}, {QStringLiteral("N"), n}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Neuvergeben der Positionsnummern."), e);
    }
}

// Gives each position with an article its revenue account, in three passes: read the rows, ask the
// article service for the accounts, write them. The service is called between the two
// transactions, with neither of them open.
TErgebnis<> T_dataRechnung::_Konten_Zuweisen(int RechNr)
{
    try {
        QList<QPair<int, QString>> zeilen;
        QString kunde;
        {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            const KopfZustand z = kopfZustand(ta_View, RechNr);
            kunde = z.kunde;
            // Rows without an article number are not read, so they keep the account they have.
            auto q = abfrage(ta_View,
                             QStringLiteral("select NUMMER, ARTIKELNR from RECHPOS where RECHNR = :NR and ARTIKELNR "
                                            "is not null"),
                             {{QStringLiteral("NR"), RechNr}});
            q->open();
            for (; !q->eof(); q->next())
                zeilen.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                               q->fieldByName(QStringLiteral("ARTIKELNR")).asString()});
            q->close();
            ta.festschreiben();
            if (z.storno || z.exportiert)
                return TErgebnis<>::Abgelehnt(z.storno ? kStorniert : kExportiert);
        }
        QList<QPair<int, int>> konten;
        for (const auto& z : zeilen) {
            // The account depends on article and customer. The first failed lookup ends the call
            // before anything is written, so the positions are not left with a mix of old and new
            // accounts.
            const TErgebnis<int> konto = artikelDienstBearbeitung()->_ART_GET_ERLOESKTO(z.second, kunde);
            if (!konto)
                return konto;
            konten.append({z.first, *konto});
        }
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // An account of 0 or less is stored as null, which also removes one assigned earlier.
        for (const auto& k : konten)
            ausfuehren(ta_Exec, QStringLiteral("update RECHPOS set ERLOESKONTO = :K where NUMMER = :N"),
                       {{QStringLiteral("K"), k.second > 0 ? QVariant(k.second) : QVariant()},
                        {QStringLiteral("N"), k.first}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Zuweisen der Konten."), e);
    }
}

// Returns the number of the invoice to show next, or -1 if there is none to go to. A missing
// global service, a direction outside 0 to 3, a failed lookup and a key that is not a positive
// number all give -1.
int T_dataRechnung::_Blaettern(int Richtung, int RechNr)
{
    // The range has to be checked before the cast to quint8 below, where -1 would turn into 255.
    if (!_dataGlobal || Richtung < 0 || Richtung > 3)
        return -1;
    bool ok = false;
    // a key that cannot be read: no step (-1)
    const int nr = _dataGlobal
                       ->_Datensatz_Blaettern(static_cast<quint8>(Richtung), QStringLiteral("RECHKOPF"),
                                              QStringLiteral("RECHNR"), QString::number(RechNr))
                       .wertOder(QString())
                       .toInt(&ok);
    return ok && nr > 0 ? nr : -1;
}

// Stores the chosen price rows as positions at the end of the invoice and returns the count.
// Article, price and quantity come from each row, while the customer order and delivery note
// references come from Kontext and are the same for all of them.
int T_dataRechnung::_Preisartikel_Uebernehmen(int RechNr, const QList<TPreisartikelZeile>& Zeilen,
                                              const TNeueRechPos& Kontext)
{
    int n = 0;
    for (const TPreisartikelZeile& z : Zeilen) {
        TNeueRechPos p;
        // Read anew for each row so that the one just stored is taken into account: with 4 as the
        // highest number, three rows get 5, 6 and 7.
        p.RECHPOS = _Max_RechPos(RechNr) + 1;
        p.AUFTRAGNR = z.AUFTRAGNR;
        p.AUFPOS = z.AUFPOS;
        // SATZNR receives the NUMMER of the price row, which ties the position to the row it was
        // taken from.
        p.SATZNR = z.NUMMER;
        p.SKONTOFAEHIG = z.SKONTOFAEHIG;
        p.PREISART = z.PREISART;
        p.RABATT = z.RABATT;
        p.PREISMENGE = z.PREISMENGE;
        p.EPREIS = z.EINZELPREIS;
        p.MEHNR = z.MEHNR;
        p.RMENGE = z.BMENGE;
        p.ARTIKELBEZ = z.ARTIKELBEZ;
        p.ARTIKELNR = z.ARTIKELNR;
        p.BESTELLNR = Kontext.BESTELLNR;
        p.BESTPOS = Kontext.BESTPOS;
        p.LIEFERSCHEINNR = Kontext.LIEFERSCHEINNR;
        p.LIEFERSCHEINPOS = Kontext.LIEFERSCHEINPOS;
        try {
            _Neue_RechnungsPos_Direkt(RechNr, p);
            ++n;
        } catch (const std::exception& e) {
            // told; the other rows are still taken
            mitteilen(TErgebnis<>::Fehler(
                QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.\r\nArtikelnummer: ") + p.ARTIKELNR, e));
        }
    }
    // The totals are computed once for all rows, and not at all if none was added. If that fails,
    // it is reported through mitteilen and the count is still returned.
    if (n > 0)
        mitteilen(_Rechne_Summen(RechNr));
    return n;
}
