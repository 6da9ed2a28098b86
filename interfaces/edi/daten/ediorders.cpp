// The checks and the take-over of incoming order lines.
#include "interfaces/edi/daten/ediorders.h"

#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "interfaces/edi/daten/dmedi.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// a failure as the window shows it: the text with the error's text, the
// error's text as the detail
TErgebnis<> ordersFehler(const QString& text, const std::exception& e)
{
    // The untyped result converts at the return into the TErgebnis<bool>, <int> or <QString> of
    // the calling method, so one helper serves every catch block here.
    return TErgebnis<>::Fehler(text + QStringLiteral("\r\n") + fehlerText(e), fehlerText(e));
}

// The callers pass prices already rounded to two places, so the hint shows the same figures that
// were compared: 2.5 appears with both decimals.
QString zahlText(double w)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), w);
}

} // namespace

// Copies the row into a map in a short transaction of its own, so callers keep working on it after
// the dataset is closed. Keys are upper-cased, so lookups must use upper-case column names. A line
// that does not exist gives an empty map, and its lookups then read as an empty string or 0. The
// map is a snapshot: after a check has written to the line, it has to be read again.
QVariantMap TEDI_IN_Orders_Dienst::_Zeile(int Nummer)
{
    QVariantMap z;
    TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
    auto q = abfrage(m_edi.IBTransTemp, QStringLiteral("select * from EDI_IN_ORDERS where NUMMER = :n"),
                     {{QStringLiteral("n"), Nummer}});
    q->open();
    if (!q->isEmpty())
        for (int i = 0; i < q->fieldCount(); ++i)
            z.insert(q->field(i).fieldName().toUpper(), q->field(i).value());
    // The dataset is closed before the commit, as in the other reads of this class that use a
    // query object.
    q->close();
    ta.festschreiben();
    return z;
}

// Builds the set clause from the map's keys and binds the values under the same names:
// {"STATUS_NR": 500} becomes "set STATUS_NR = :STATUS_NR". The keys go into the SQL text as they
// are, so they must be column names fixed in the code, never input. The map must hold at least one
// entry, since an empty set clause is no valid statement. All flags of one call land in a single
// update, so a check's flag, number and text change together.
TErgebnis<> TEDI_IN_Orders_Dienst::schreiben(int Nummer, const QVariantMap& Werte)
{
    QStringList zuweisungen;
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it)
        zuweisungen << it.key() + QStringLiteral(" = :") + it.key();
    // The line's key gets a parameter name of its own, so it cannot collide with a parameter named
    // after a column in the map.
    QVariantMap werte = Werte;
    werte.insert(QStringLiteral("NUMMER_ZEILE"), Nummer);
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(m_edi.IBTransTemp,
                   QStringLiteral("update EDI_IN_ORDERS set %1 where NUMMER = :NUMMER_ZEILE")
                       .arg(zuweisungen.join(QStringLiteral(", "))),
                   werte);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Schreiben der SQL-Daten:"), e);
    }
    // Reached only after the commit; a failed write has already returned and announces nothing.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_IN_ORDERS"), QString::number(Nummer), TAenderung::Geaendert);
    return {};
}

namespace {

// the check's outcome once its flags are written; the write's failure else
TErgebnis<bool> geprueft(const TErgebnis<>& geschrieben, bool ergebnis)
{
    // A failed write replaces the check's outcome. Callers therefore tell three cases apart: no
    // result, false as a finding that is stored in the line, and true.
    if (!geschrieben)
        return geschrieben;
    return ergebnis;
}

} // namespace

// Runs the single checks in a fixed order, because each relies on what the one before has
// established or written. A stop leaves the flags of the later checks as they were, and
// `PreisHinweis` is not touched either.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_EDI_Daten(int Nummer, QString* PreisHinweis)
{
    // The test catches both a failure (!r) and a negative finding (!*r); r is passed on unchanged,
    // so the caller can still tell them apart.
    if (const TErgebnis<bool> r = _Pruefe_EDI_Daten_Kunde(Nummer); !r || !*r)
        return r;
    QVariantMap z = _Zeile(Nummer);
    const QString kunde = z.value(QStringLiteral("EDI_KND_KUNDENNR")).toString();
    if (const TErgebnis<bool> r = _Pruefe_EDI_Daten_Lieferadresse(Nummer, kunde); !r || !*r)
        return r;
    // Area 4 is set by _Artikel_Zuordnen. Searching again would overwrite the hand-picked article
    // with area 1 to 3, or clear it with area 0.
    if (z.value(QStringLiteral("MV_ARTIKELNR_BEREICH")).toInt() != 4)
        if (const TErgebnis<bool> r = _Pruefe_EDI_Daten_Artikel(Nummer, kunde); !r || !*r)
            return r;
    // The article check has just written MV_UN_OK_ARTIKEL_NR. The map read above still holds the
    // old number, and the price would be looked up for the wrong article.
    z = _Zeile(Nummer);
    QString hinweis;
    const TErgebnis<bool> preis = _Pruefe_VK_Preis(z.value(QStringLiteral("EDI_AUFPOS_PREIS_MENGE")).toDouble(),
                     z.value(QStringLiteral("MV_UN_OK_ARTIKEL_NR")).toString(),
                     z.value(QStringLiteral("SY_ERSTELLT_AM")).toDateTime(),
                     z.value(QStringLiteral("EDI_AUFPOS_BEST_MENGE")).toDouble(),
                     z.value(QStringLiteral("MV_UN_OK_KUNDE_NR")).toString(),
                     z.value(QStringLiteral("EDI_AUFPOS_EINZEL_PREIS")).toDouble(), hinweis);
    // Only a failure ends the sequence here. A price finding of false falls through to the true
    // below, with its text handed out as the hint.
    if (!preis)
        return preis;
    if (PreisHinweis)
        *PreisHinweis = hinweis;
    return true;
}

// Looks up the customer number of the line in KUNDEN and stores the outcome in the MV_UN_OK_KUNDE
// columns. The number is copied to MV_UN_OK_KUNDE_NR only when the customer exists, and the price
// check reads it from there.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_EDI_Daten_Kunde(int Nummer)
{
    const QString kunde = _Zeile(Nummer).value(QStringLiteral("EDI_KND_KUNDENNR")).toString().trimmed();
    // "0" counts as no number, the same as an empty or blank field. This branch sets flag and text
    // but leaves MV_UN_OK_KUNDE_NR alone, while the branch for an unknown customer sets it to 0.
    if (kunde.isEmpty() || kunde == QLatin1String("0"))
        return geprueft(schreiben(Nummer, {{"MV_UN_OK_KUNDE", QStringLiteral("N")},
                                           {"MV_UN_OK_KUNDE_INFO",
                                            QStringLiteral("Kundenzuordnung über das EDI-Transfer fehlerhaft. Es "
                                                           "liegt keine Kundennummer vor.")}}),
                        false);
    bool da = false;
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        // Only the presence of a row matters: a valid value means that the customer exists, an
        // invalid one that he does not.
        da = wert(m_edi.IBTransTemp, QStringLiteral("select k.kundennr from kunden k where k.kundennr = :k"),
                  {{QStringLiteral("k"), kunde}})
                 .isValid();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Returns before any flag is written, so a database failure is not recorded as a missing
        // customer.
        return ordersFehler(QStringLiteral("Problem beim Ermitteln der Kundenndaten:"), e);
    }
    if (da)
        return geprueft(schreiben(Nummer, {{"MV_UN_OK_KUNDE", QStringLiteral("J")},
                                           {"MV_UN_OK_KUNDE_NR", kunde},
                                           {"MV_UN_OK_KUNDE_INFO", QStringLiteral("Kunde vorhanden.")}}),
                        true);
    return geprueft(schreiben(Nummer, {{"MV_UN_OK_KUNDE", QStringLiteral("N")},
                                       {"MV_UN_OK_KUNDE_NR", QStringLiteral("0")},
                                       {"MV_UN_OK_KUNDE_INFO", QStringLiteral("Kunde nicht vorhanden. Kunde neu anlegen?")}}),
                    false);
}

// Compares the address in the line with each delivery address of the customer and stores the
// number of the first match. Name, description, street, postcode and town must all agree; the
// country is not compared. The write follows after the read has been committed, because schreiben
// starts its own transaction on the same IBTransTemp.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_EDI_Daten_Lieferadresse(int Nummer, const QString& KundenNr)
{
    const QVariantMap z = _Zeile(Nummer);
    // Trimmed and upper-cased on both sides, so "Hauptstr. 1 " matches "HAUPTSTR. 1". A null field
    // becomes an empty string and so equals an empty one.
    const auto norm = [](const QVariant& v) { return v.toString().trimmed().toUpper(); };
    int gefunden = 0;
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(m_edi.IBTransTemp,
                         QStringLiteral("select kdla.NUMMER, kdla.NAME, kdla.BEZEICHNUNG, kdla.STRASSE, kdla.PLZ, kdla.ORT "
                                        "from kdliefad kdla where kdla.KUNDENNR = :k"),
                         {{QStringLiteral("k"), KundenNr.trimmed()}});
        // The loop ends at the first match. The query has no order, so among identical addresses
        // the one the database delivers first is taken.
        for (q->open(); !q->eof() && gefunden == 0; q->next()) {
            const auto f = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).value(); };
            if (norm(f("NAME")) == norm(z.value(QStringLiteral("EDI_LIEF_NAME")))
                && norm(f("BEZEICHNUNG")) == norm(z.value(QStringLiteral("EDI_LIEF_BEZEICHNUNG")))
                && norm(f("STRASSE")) == norm(z.value(QStringLiteral("EDI_LIEF_STRASSE")))
                && norm(f("PLZ")) == norm(z.value(QStringLiteral("EDI_LIEF_PLZ")))
                && norm(f("ORT")) == norm(z.value(QStringLiteral("EDI_LIEF_ORT"))))
                gefunden = f("NUMMER").toInt();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Ermitteln der Lieferadressen zu Kunden-Nr.:") + KundenNr, e);
    }
    // 0 stands for "nothing found", so only address numbers above 0 can count as a match.
    if (gefunden > 0)
        return geprueft(schreiben(Nummer, {{"MV_UN_OK_LIEFADRESSE", QStringLiteral("J")},
                                           {"MV_UN_OK_LIEFADRESSE_NR", gefunden},
                                           {"MV_UN_OK_LIEFADRESSE_INFO", QStringLiteral("Lieferadresse vorhanden.")}}),
                        true);
    return geprueft(schreiben(Nummer, {{"MV_UN_OK_LIEFADRESSE", QStringLiteral("N")},
                                       {"MV_UN_OK_LIEFADRESSE_NR", 0},
                                       {"MV_UN_OK_LIEFADRESSE_INFO",
                                        QStringLiteral("Lieferadresse nicht vorhanden. Lieferadresse neu anlegen?")}}),
                    false);
}

// Tries three columns of ARTIKEL one after the other and takes the first hit. The article number
// goes into both MV_UN_OK_ARTIKEL_NR and MV_ARTIKELNR, and the search that found it into
// MV_ARTIKELNR_BEREICH. If, say, only identnr matches, the line gets area 2 with the text of the
// second entry.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_EDI_Daten_Artikel(int Nummer, const QString& KundenNr)
{
    const QString schluessel = _Zeile(Nummer).value(QStringLiteral("EDI_AUFPOS_ARTIKEL_NR")).toString().toUpper().trimmed();
    const QString kunde = KundenNr.trimmed();
    struct Suche {
        const char* spalte;
        bool mitKunde;
        const char* text;
    };
    // The order is the priority of the searches, and the position plus one is the area stored in
    // the line. Moving an entry changes the meaning of stored values; 0 (none) and 4 (by hand) are
    // already used by other methods.
    static const Suche suchen[] = {
        {"artikelnr_fremd", true, "Artikelübernahme aus Bereich: Fremd-Artikelnummer"},
        {"identnr", true, "Artikelübernahme aus Bereich: Ident-Nr./Zeichnungsnummer."},
        {"artikelnr", false, "Artikelübernahme aus Bereich: Artikelnummer."},
    };
    for (int bereich = 1; bereich <= 3; ++bereich) {
        const Suche& s = suchen[bereich - 1];
        // The column name comes from the fixed table above and can go into the text; the searched
        // number comes from the order line and is bound.
        QString sql = QStringLiteral("select first(1) a.artikelnr from artikel a where a.%1 = :schluessel")
                          .arg(QLatin1String(s.spalte));
        QVariantMap werte{{QStringLiteral("schluessel"), schluessel}};
        // The first two searches are limited to the customer's articles. Without a customer number
        // that limit is dropped and they run over all articles; the search by artikelnr never has
        // it.
        if (s.mitKunde && !kunde.isEmpty()) {
            sql += QStringLiteral(" and a.KUNDENNR = :kunde");
            werte.insert(QStringLiteral("kunde"), kunde);
        }
        QString artikel;
        try {
            TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
            artikel = wert(m_edi.IBTransTemp, sql, werte).toString();
            ta.festschreiben();
        } catch (const std::exception& e) {
            // stop here: a later search must not stand in for this one, nor
            // the line be marked as without an article
            return ordersFehler(QStringLiteral("Problem beim Ermitteln der Artikeldaten (%1) zu Artikel-Nr.:")
                                        .arg(QLatin1String(s.spalte))
                                    + schluessel,
                                e);
        }
        // An empty result means no hit, and the loop goes on to the next column. The first hit
        // returns at once, so later columns are not queried.
        if (!artikel.isEmpty())
            return geprueft(schreiben(Nummer, {{"MV_UN_OK_ARTIKEL", QStringLiteral("J")},
                                               {"MV_UN_OK_ARTIKEL_NR", artikel},
                                               {"MV_ARTIKELNR", artikel},
                                               {"MV_ARTIKELNR_BEREICH", bereich},
                                               {"MV_UN_OK_ARTIKEL_INFO", QString::fromUtf8(s.text)}}),
                            true);
    }
    // Both article numbers are emptied along with the flag, so that no article of an earlier check
    // stays in the line.
    return geprueft(schreiben(Nummer, {{"MV_UN_OK_ARTIKEL", QStringLiteral("N")},
                                       {"MV_UN_OK_ARTIKEL_NR", QString()},
                                       {"MV_ARTIKELNR", QString()},
                                       {"MV_ARTIKELNR_BEREICH", 0},
                                       {"MV_UN_OK_ARTIKEL_INFO",
                                        QStringLiteral("Artikel nicht vorhanden. Artikel neu anlegen?")}}),
                    false);
}

// Brings the customer's price down to one unit and compares it with the result of
// ART_GET_GESAMTPREIS for article, customer, quantity and date. Writes nothing to the line; the
// finding is only the return value and `Hinweis`. Example: 250.00 per 100 gives 2.50, which agrees
// with a list price of 2.504 after rounding.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_VK_Preis(double PreisMenge, const QString& ArtikelNr,
                                                        const QDateTime& Datum, double Menge, const QString& KundenNr, double Einzelpreis, QString& Hinweis)
{
    Hinweis.clear();
    // Only whole price quantities are accepted: 100.0 becomes 100, while 1.5 becomes 0 and ends in
    // the failure below.
    const int preismenge = PreisMenge == int(PreisMenge) ? int(PreisMenge) : 0;
    bool ganz = false;
    // A customer number that is not an integer is passed to the price procedure as "0".
    const int kunde = KundenNr.trimmed().toInt(&ganz);
    const QString artikel = ArtikelNr.toUpper().trimmed();
    try {
        // Thrown inside the try so that it takes the same way out as a database error. It also
        // keeps the division by the price quantity below from being reached with 0.
        if (preismenge == 0)
            throw std::runtime_error("Die Preismenge ist 0.");
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        // A line without a valid creation date is priced as of now.
        const double liste =
            wert(m_edi.IBTransTemp, QStringLiteral("select OEINZELPREIS from ART_GET_GESAMTPREIS(:a, :k, :m, :d)"),
                 {{QStringLiteral("a"), artikel},
                  {QStringLiteral("k"), ganz ? QString::number(kunde) : QStringLiteral("0")},
                  {QStringLiteral("m"), Menge},
                  {QStringLiteral("d"), Datum.isValid() ? Datum : QDateTime::currentDateTime()}})
                .toDouble();
        ta.festschreiben();
        // A missing row or a null price also reads as 0, so all these cases give the hint that no
        // price is kept.
        if (liste == 0) {
            Hinweis = QStringLiteral("Für den Artikel \"") + artikel
                + QStringLiteral("\" und Kunde ist kein Preis eingepflegt. Bitte prüfen Sie den Verkaufspreis.");
            return false;
        }
        // Both sides are rounded to two places before the exact comparison; unrounded doubles
        // could differ in digits that the hint does not even show.
        const double listenpreis = _Runden(2, liste);
        const double kundenpreis = _Runden(2, Einzelpreis / preismenge);
        if (listenpreis == kundenpreis)
            return true;
        Hinweis = QStringLiteral("Es liegt ein Preisunterschied vor:\r\n\r\nBitte prüfen Sie den Preis des Kunden in Höhe "
                                 "von \"")
            + zahlText(kundenpreis) + QStringLiteral("\".\r\nIn der Preisliste liegt ein gültiger Preis in Höhe von \"")
            + zahlText(listenpreis) + QStringLiteral("\" vor.");
        return false;
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Prüfen des Einelpreis."), e);
    }
}

// Area 4 marks the assignment as made by hand, which makes _Pruefe_EDI_Daten skip its article
// search from then on. The number is stored trimmed and is not looked up in ARTIKEL here. A blank
// number leaves the line unchanged.
TErgebnis<> TEDI_IN_Orders_Dienst::_Artikel_Zuordnen(int Nummer, const QString& ArtikelNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    return schreiben(Nummer, {{"MV_UN_OK_ARTIKEL", QStringLiteral("J")},
                              {"MV_UN_OK_ARTIKEL_NR", ArtikelNr.trimmed()},
                              {"MV_ARTIKELNR", ArtikelNr.trimmed()},
                              {"MV_ARTIKELNR_BEREICH", 4},
                              {"MV_UN_OK_ARTIKEL_INFO", QStringLiteral("Artikel wurde manuell angelegt.")}});
}

// Sets the area back to 0, so the next run of _Pruefe_EDI_Daten searches for the article again.
TErgebnis<> TEDI_IN_Orders_Dienst::_Artikel_Zuordnung_Aufheben(int Nummer)
{
    return schreiben(Nummer, {{"MV_UN_OK_ARTIKEL", QStringLiteral("N")},
                              {"MV_UN_OK_ARTIKEL_NR", QString()},
                              {"MV_ARTIKELNR", QString()},
                              {"MV_ARTIKELNR_BEREICH", 0},
                              {"MV_UN_OK_ARTIKEL_INFO", QString()}});
}

// Leaves the creating to the data module and then lets the address check find the new record by
// its fields. That check writes flag, number and text, so they are set in the same way as for an
// address that existed before.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Lieferadresse_Anlegen(int Nummer)
{
    const QVariantMap z = _Zeile(Nummer);
    const auto t = [&z](const char* n) { return z.value(QLatin1String(n)).toString(); };
    // Only receives the new number; the line gets the number that the check finds.
    int neu = -1;
    if (const TErgebnis<> r = m_edi._Lieferadresse_Anlegen(t("EDI_KND_KUNDENNR"), t("EDI_LIEF_NAME"),
                                                           t("EDI_LIEF_BEZEICHNUNG"), t("EDI_LIEF_STRASSE"),
                                                           t("EDI_LIEF_PLZ"), t("EDI_LIEF_ORT"), t("EDI_LIEF_LAND"), neu);
        !r)
        return r;
    return _Pruefe_EDI_Daten_Lieferadresse(Nummer, t("EDI_KND_KUNDENNR"));
}

// The check afterwards runs all three searches with the article number from the line. What is
// stored in the line is therefore the article found there, while `ArtikelNr` returns the number
// reported by the data module.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Artikel_Anlegen(int Nummer, QString& ArtikelNr)
{
    const QVariantMap z = _Zeile(Nummer);
    const QString kunde = z.value(QStringLiteral("EDI_KND_KUNDENNR")).toString();
    if (const TErgebnis<> r = m_edi._Artikel_Anlegen(z.value(QStringLiteral("EDI_AUFPOS_ARTIKEL_NR")).toString(), kunde,
                                                     ArtikelNr);
        !r)
        return r;
    return _Pruefe_EDI_Daten_Artikel(Nummer, kunde);
}

// Answers two questions with one row: whether the order exists and which position is its highest.
// With positions 1, 2 and 5 `HoechstePos` becomes 5, and _Uebernahme_Vorbereiten goes on with 6.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_AuftragNr(int AuftragNr, int& HoechstePos, QString& Hinweis)
{
    HoechstePos = 0;
    Hinweis.clear();
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        // The left join keeps an order without positions in the result, with 0 from the coalesce;
        // an inner join would make it look missing. Sorting downwards with nulls last puts the
        // highest position into the single row fetched.
        auto q = abfrage(m_edi.IBTransTemp,
                         QStringLiteral("select first(1) a.auftragnr, coalesce(p.aufpos, 0) as aufpos from aufstamm a "
                                        "left outer join aufpos p on (p.auftragnr = a.auftragnr) where a.auftragnr = "
                                        ":auftragnr order by p.aufpos desc nulls last"),
                         {{QStringLiteral("auftragnr"), AuftragNr}});
        q->open();
        const bool da = !q->isEmpty();
        if (da)
            HoechstePos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
        q->close();
        ta.festschreiben();
        if (!da)
            Hinweis = QStringLiteral("Der Auftrag ") + QString::number(AuftragNr) + QStringLiteral(" ist nicht vorhanden.");
        return da;
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Ermitteln der Auftragsdaten zum bestehenden Auftrag: ")
                                + QString::number(AuftragNr),
                            e);
    }
}

// The text is compared trimmed and in upper case on both sides. If several units have the same
// text, the lowest number wins.
TErgebnis<int> TEDI_IN_Orders_Dienst::_GetBestellmengeneinheitNr(const QString& ArtikelNr, const QString& Einheit)
{
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        QVariant nr = wert(m_edi.IBTransTemp,
                           QStringLiteral("select first(1) m.NUMMER from mengeinh m where trim(upper(m.meng_einh)) = "
                                          ":e order by m.NUMMER"),
                           {{QStringLiteral("e"), Einheit.trimmed().toUpper()}});
        // The article's own unit is asked for only when the text matched no unit. If that finds
        // nothing either, the invalid value turns into 0 below.
        if (!nr.isValid())
            nr = wert(m_edi.IBTransTemp, QStringLiteral("select a.mehnr from artikel a where a.artikelnr = :a"),
                      {{QStringLiteral("a"), ArtikelNr.toUpper().trimmed()}});
        ta.festschreiben();
        return nr.toInt();
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Ermitteln der Mengeneinheit."), e);
    }
}

// A user number without a row gives an empty name, not a failure.
TErgebnis<QString> TEDI_IN_Orders_Dienst::_GetUebernahme_UserName(int UserNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        const QString n = wert(m_edi.IBTransTemp,
                               QStringLiteral("select au.name_anmeldung from appguard_user au where au.nummer = :nummer"),
                               {{QStringLiteral("nummer"), UserNr}})
                              .toString();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Ermitteln des Mitarbeiters."), e);
    }
}

// A take-over is reported only while its order position exists: the inner join to AUFPOS drops the
// line once the position is gone. The user is joined by a left join, so a missing user leaves the
// name empty but does not hide the take-over.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Pruefe_EDI_Daten_Uebernahme(int Nummer, TEDI_Fruehere_Uebernahme& Frueher)
{
    // Cleared first, so the caller never sees data of another line when false comes back.
    Frueher = TEDI_Fruehere_Uebernahme();
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(m_edi.IBTransTemp,
                         QStringLiteral("select e.mv_auftragnr, e.mv_aufpos, e.mv_uebernahme_am, au.name_anmeldung from "
                                        "edi_in_orders e join aufpos p on (p.auftragnr = e.mv_auftragnr and p.aufpos = "
                                        "e.mv_aufpos) left outer join appguard_user au on (au.nummer = "
                                        "e.mv_uebernahme_user_nr) where e.nummer = :n and e.mv_auftragnr is not null and "
                                        "e.mv_aufpos is not null"),
                         {{QStringLiteral("n"), Nummer}});
        q->open();
        const bool da = !q->isEmpty();
        if (da) {
            Frueher.AuftragNr = q->fieldByName(QStringLiteral("MV_AUFTRAGNR")).asInteger();
            Frueher.AufPos = q->fieldByName(QStringLiteral("MV_AUFPOS")).asInteger();
            Frueher.Am = q->fieldByName(QStringLiteral("MV_UEBERNAHME_AM")).asDateTime();
            Frueher.Anmeldename = q->fieldByName(QStringLiteral("NAME_ANMELDUNG")).asString();
        }
        q->close();
        ta.festschreiben();
        return da;
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Ermitteln der Übernahme-Daten."), e);
    }
}

TErgebnis<QString> TEDI_IN_Orders_Dienst::_Uebernahme_Frage(int Nummer)
{
    TEDI_Fruehere_Uebernahme f;
    const TErgebnis<bool> frueher = _Pruefe_EDI_Daten_Uebernahme(Nummer, f);
    // unread is not "never taken over": the user is not to be asked as if it were
    if (!frueher)
        return frueher;
    // Also the case when the line was taken over once but its order position has since been
    // deleted, or when the line was reset.
    if (!*frueher)
        return QStringLiteral("Möchten Sie den EDI-Vorgang übernehmen?");
    return QStringLiteral("Der EDI-Vorgang wurde bereits in folgenden Auftrag übernommen:\r\n\r\nAuftrag: ")
        + QString::number(f.AuftragNr) + QStringLiteral("\r\nPosition: ") + QString::number(f.AufPos)
        + QStringLiteral("\r\nMitarbeiter: ") + f.Anmeldename + QStringLiteral("\r\nDatum: ")
        + f.Am.toString(QStringLiteral("dd.MM.yyyy hh:mm"))
        + QStringLiteral("\r\n\r\nMöchten Sie den EDI-Vorgang nochmals in einen Auftrag übernehmen ?");
}

// Fills the record from the line without writing to the database. It relies on the flags stored by
// the earlier checks and does not repeat them, so a line changed since then has to be checked
// again first. `Satz` stays as it was when a flag or the order stops the method; a failed read
// further down leaves it partly filled.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Uebernahme_Vorbereiten(int Nummer, int AuftragNr, TEDI_Uebernahme& Satz, QString& Hinweis)
{
    Hinweis.clear();
    const QVariantMap z = _Zeile(Nummer);
    const auto t = [&z](const char* n) { return z.value(QLatin1String(n)).toString(); };
    // Anything but "J" stops here, including the empty flag of a line that was never checked or
    // does not exist.
    if (t("MV_UN_OK_KUNDE") != QLatin1String("J")) {
        Hinweis = QStringLiteral("Die Referenzdaten sind unvollständig. Bitte prüfen Sie die Kundendaten.");
        return false;
    }
    if (t("MV_UN_OK_LIEFADRESSE") != QLatin1String("J")) {
        Hinweis = QStringLiteral("Die Referenzdaten sind unvollständig. Bitte prüfen Sie die Lieferadresse.");
        return false;
    }
    if (t("MV_UN_OK_ARTIKEL") != QLatin1String("J")) {
        Hinweis = QStringLiteral("Die Referenzdaten sind unvollständig. Bitte prüfen Sie die Artikeldaten.");
        return false;
    }
    // A new order starts at position 1. An existing one continues after its highest position, and
    // an order without positions also gives 1, from 0 + 1.
    int pos = 1;
    if (AuftragNr > 0) {
        int hoechste = 0;
        if (const TErgebnis<bool> r = _Pruefe_AuftragNr(AuftragNr, hoechste, Hinweis); !r || !*r)
            return r;
        pos = hoechste + 1;
    }
    // The article found or assigned by hand, not the number the customer sent in
    // EDI_AUFPOS_ARTIKEL_NR.
    const QString artikel = t("MV_UN_OK_ARTIKEL_NR");
    Satz = TEDI_Uebernahme();
    Satz.Zuordnung.Aktiv = true;
    Satz.Zuordnung.Nummer = Nummer;
    Satz.Bemerkung = t("EDI_BEMERKUNG");
    Satz.KundenNr = t("EDI_KND_KUNDENNR");
    Satz.LiefAdNr = z.value(QStringLiteral("MV_UN_OK_LIEFADRESSE_NR")).toInt();
    // AufPos is the position in the own order, BestPos the one given in the incoming line; the two
    // can differ.
    Satz.AufPos = pos;
    Satz.BestPos = z.value(QStringLiteral("EDI_AUFPOS_NUMMER")).toInt();
    Satz.ArtikelNr = artikel;
    try {
        TransaktionsWaechter ta(gebunden(m_edi.IBTransTemp), TransaktionsBeginn::Neu);
        Satz.ArtikelBez = wert(m_edi.IBTransTemp, QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :a"),
                               {{QStringLiteral("a"), artikel}})
                              .toString();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return ordersFehler(QStringLiteral("Problem beim Lesen des Artikels."), e);
    }
    const QDateTime termin = z.value(QStringLiteral("EDI_AUFPOS_LIEF_DATUM")).toDateTime();
    // Without a valid date the field stays empty.
    Satz.Liefertermin = termin.isValid() ? termin.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    Satz.Menge = z.value(QStringLiteral("EDI_AUFPOS_BEST_MENGE")).toDouble();
    // an unread unit is no unit 0 of the new position
    const TErgebnis<int> einheit = _GetBestellmengeneinheitNr(artikel, t("EDI_AUFPOS_BEST_MENGEINHEIT_TXT"));
    if (!einheit)
        return einheit;
    Satz.MehNr = *einheit;
    // Price and price quantity are handed on as received; only _Pruefe_VK_Preis divides one by the
    // other.
    Satz.Einzelpreis = z.value(QStringLiteral("EDI_AUFPOS_EINZEL_PREIS")).toDouble();
    Satz.Preismenge = z.value(QStringLiteral("EDI_AUFPOS_PREIS_MENGE")).toDouble();
    Satz.EDI_ArtikelBez = t("EDI_AUFPOS_ARTIKEL_BEZ");
    // Text made only of blanks counts as missing and is replaced by the standard remark; any other
    // text is taken over untrimmed.
    Satz.Pos_Bemerkung = t("EDI_AUFPOS_ARTIKEL_INFO").trimmed().isEmpty() ? auftragaktionen::EDI_Standardbemerkung
                                                                          : t("EDI_AUFPOS_ARTIKEL_INFO");
    Satz.MK_Referenz = t("EDI_AUFPOS_RFF_MK");
    Satz.BestellNr = t("EDI_AUFSTAMM_BESTELLNR");
    return true;
}

// Undoes only the take-over marks of the line; the check flags with customer, address and article
// stay, and the order itself is not touched.
TErgebnis<bool> TEDI_IN_Orders_Dienst::_Zuruecksetzen(int Nummer, QString& Hinweis)
{
    Hinweis.clear();
    // 501 is the lowest status that can be reset. Since a reset sets 500, a second one is refused
    // with the hint, and so is a line that does not exist, whose status reads as 0.
    if (_Zeile(Nummer).value(QStringLiteral("STATUS_NR")).toInt() < 501) {
        Hinweis = QStringLiteral("Dieser EDI-Vorgang wurde unvollständig übernommen und kann nicht manuell zurückgesetzt "
                                 "werden.");
        return false;
    }
    // The invalid QVariants stand for null. _Pruefe_EDI_Daten_Uebernahme asks for order and
    // position that are not null, so after this the line counts as not taken over.
    return geprueft(schreiben(Nummer, {{"MV_AUFTRAGNR", QVariant()},
                                       {"MV_AUFPOS", QVariant()},
                                       {"MV_UEBERNAHME_AM", QVariant()},
                                       {"MV_UEBERNAHME_USER_NR", QVariant()},
                                       {"STATUS_NR", 500}}),
                    true);
}
