// The EDI take-over of one order line.
#include "orders/daten/ediuebernahme.h"

#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/ergebnis.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "orders/daten/neueposition.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragaktionen {

namespace {
// a note for the user, and an error, kept in the record for the window
void hinweisen(TEDI_Uebernahme& Satz, const QString& text)
{
    Satz.Meldungen << TErgebnis<>::Abgelehnt(text);
}
void fehlerMelden(TEDI_Uebernahme& Satz, const TErgebnis<>& fehler)
{
    Satz.Meldungen << fehler;
}
} // namespace

// Both ways of finding nothing end in -1. An empty or blank reference returns silently, while an
// unknown one also leaves a note in the record. A lookup that fails adds its error first and then
// runs on into the same branch through the -1 default.
int _MK_Zu_EDI_Referenz(TEDI_Uebernahme& Satz, T_dataAuftrag& Auftraege)
{
    const QString referenz = Satz.MK_Referenz.trimmed();
    if (referenz.isEmpty())
        return -1;
    const TErgebnis<int> gefunden = Auftraege._MK_Vorhanden(referenz);
    if (!gefunden)
        fehlerMelden(Satz, gefunden);
    const int mk = gefunden.wertOder(-1);
    if (mk < 0)
        hinweisen(Satz, QStringLiteral("Der Kunde im EDI-Auftrag (Abruf) verweist auf einen Mengenkontrakt mit der Nummer \"")
                  + referenz + QStringLiteral("\". In Moltrevo ")
                  + QStringLiteral("existiert kein Mengenkontrakt mit der Bestellnummer \"") + referenz
                  + QStringLiteral("\"."));
    // Any negative number is folded into -1, so callers need to test only for zero and above.
    return mk < 0 ? -1 : mk;
}

// A contract number that was found replaces Satz.MK_AuftragNr. If none was found, the field keeps
// what the record already held, so a contract set beforehand is still linked. The result is that
// of the position step; an unresolved reference does not stop the take-over.
bool _EDI_Uebernahme_Vorhandener_Auftrag(TEDI_Uebernahme& Satz, int AuftragNr, T_dataAuftrag& Auftraege)
{
    if (!Satz.MK_Referenz.trimmed().isEmpty()) {
        const int mk = _MK_Zu_EDI_Referenz(Satz, Auftraege);
        if (mk >= 0)
            Satz.MK_AuftragNr = mk;
    }
    return _EDI_Position_Uebernehmen(Satz, AuftragNr, Auftraege);
}

// Works in three stages: the head through _Auftrag_Anlegen, the delivery address in a transaction
// of its own, then the position as for an existing order. Only a failed head ends it early.
// Problems in the later stages appear in Satz.Meldungen, not in the returned number.
int _EDI_Uebernahme_Neuer_Auftrag(TEDI_Uebernahme& Satz, T_dataAuftrag& Auftraege)
{
    const QString referenz = Satz.MK_Referenz.trimmed();
    // A reference of " 4711 " gives the project "Abruf MK 4711"; a blank one gives an empty
    // project rather than the bare prefix.
    const TErgebnis<int> kopfNr = Auftraege._Auftrag_Anlegen(
        auftragsart::text(auftragsart::Auftrag), Satz.BestellNr,
        referenz.isEmpty() ? QString() : QStringLiteral("Abruf MK ") + referenz, QDate::currentDate(), Satz.Bemerkung,
        Satz.KundenNr, 0, QString(), QString());
    if (!kopfNr) {
        fehlerMelden(Satz, kopfNr);
        return -1;
    }
    const int nr = *kopfNr;
    // 0 is the record's default and means that no delivery address was given; the head then stays
    // as it was created.
    if (Satz.LiefAdNr > 0) {
        // Declared outside the try block so that it outlives the guard: the guard and the query
        // are destroyed first and still find a live transaction.
        std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_EDI_Lieferadresse")));
        try {
            TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
            // the customer's own delivery address only
            auto l = abfrage(t.get(),
                             QStringLiteral("select l.* from KDLIEFAD l join AUFSTAMM a on (a.KUNDENUM = l.KUNDENNR) "
                                            "where l.NUMMER = :lief and a.AUFTRAGNR = :nr"),
                             {{QStringLiteral("lief"), Satz.LiefAdNr}, {QStringLiteral("nr"), nr}});
            // The join ties the address to the customer of the new order. A number that is unknown
            // or belongs to another customer yields no row, the update is skipped, and the
            // take-over goes on.
            l->open();
            if (!l->eof()) {
                const auto f = [&l](const char* n) { return l->fieldByName(QLatin1String(n)).asString().trimmed(); };
                // The address is copied field by field into the head, next to its number, so the
                // order carries its own text. LIEFAD_PLZ_ORT is assembled from three parts: "D",
                // "12345" and "Ulm" give "D 12345 Ulm". The outer trim removes the leading blank
                // that an empty LAND would leave.
                ausfuehren(t.get(),
                           QStringLiteral("update AUFSTAMM set LIEFADNR = :lief, LIEFAD_ANREDE = :anrede, LIEFAD_NAME = "
                                          ":name, LIEFAD_BEZEICHNUNG = :bez, LIEFAD_STRASSE = :strasse, LIEFAD_LAND = "
                                          ":land, LIEFAD_PLZ = :plz, LIEFAD_ORT = :ort, LIEFAD_PLZ_ORT = :plzort where "
                                          "AUFTRAGNR = :nr"),
                           {{QStringLiteral("lief"), Satz.LiefAdNr}, {QStringLiteral("anrede"), f("ANREDE")},
                            {QStringLiteral("name"), f("NAME")}, {QStringLiteral("bez"), f("BEZEICHNUNG")},
                            {QStringLiteral("strasse"), f("STRASSE")}, {QStringLiteral("land"), f("LAND")},
                            {QStringLiteral("plz"), f("PLZ")}, {QStringLiteral("ort"), f("ORT")},
                            {QStringLiteral("plzort"),
                             (f("LAND") + QLatin1Char(' ') + f("PLZ") + QLatin1Char(' ') + f("ORT")).trimmed()},
                            {QStringLiteral("nr"), nr}});
            }
            l->close();
            ta.festschreiben();
        } catch (const std::exception& e) {
            // Reported without returning: the head already exists, so the position is still added
            // to it.
            fehlerMelden(Satz, TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen der Lieferadresse.\r\n"), e));
        }
    }
    // The result is dropped on purpose of the contract in the header: the returned number stands
    // for the head, whether or not the position succeeded.
    _EDI_Uebernahme_Vorhandener_Auftrag(Satz, nr, Auftraege);
    return nr;
}

// The steps do not share one transaction: _Position_Anlegen receives none, and the reads here use
// their own. A later failure therefore does not take back the main position. False can mean that
// nothing was appended, or that the positions exist but the staging row does not show status 590.
bool _EDI_Position_Uebernehmen(TEDI_Uebernahme& Satz, int AuftragNr, T_dataAuftrag& Auftraege)
{
    TNeueAufPos p;
    p.AuftragNr = AuftragNr;
    p.AufPos = Satz.AufPos;
    // -1 means no contract, and the two link fields then keep their defaults. Otherwise the link
    // goes to position 1 of the contract: MK_AuftragNr 5012 gives RaAuftragNr 5012 and RaAufPos 1.
    if (Satz.MK_AuftragNr >= 0) {
        p.RaAuftragNr = Satz.MK_AuftragNr;
        p.RaAufPos = 1;
    }
    p.Wertart = Satz.Wertart;
    p.Preisart = Satz.Preisart;
    p.Skontofaehig = Satz.Skontofaehig;
    // A remark of blanks counts as missing and is replaced by the standard text; any other is
    // taken untrimmed. The article text from the EDI line follows on a new line in both cases.
    const QString info = Satz.Pos_Bemerkung.trimmed().isEmpty() ? EDI_Standardbemerkung : Satz.Pos_Bemerkung;
    p.Bemerkung = info + QStringLiteral("\r\n") + Satz.EDI_ArtikelBez;
    p.Rabatt = Satz.Rabatt;
    p.Preismenge = Satz.Preismenge;
    p.Einzelpreis = Satz.Einzelpreis;
    p.MehNr = Satz.MehNr;
    p.BMenge = Satz.Menge;
    p.Termin = Satz.Liefertermin;
    p.ArtikelBez = Satz.ArtikelBez;
    p.ArtikelNr = Satz.ArtikelNr;
    p.BestPos = Satz.BestPos;
    QString fehler;
    // The result is the key AUFPOS.NUMMER, which the query below uses to find the row again. It is
    // not the position number within the order, which is Satz.AufPos.
    const int nummer = _Position_Anlegen(p, Auftraege, fehler);
    if (nummer < 0) {
        fehlerMelden(Satz, TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!"), fehler));
        return false;
    }

    // the additional-cost articles of the article's sales prices, after the
    // main position and under its number
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_EDI")));
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        // Customer, project and date are read from the saved rows, not from the record, so the
        // additional positions agree with what was stored for the order and its main position.
        auto k = abfrage(t.get(),
                         QStringLiteral("select a.KUNDENUM, a.PROJEKTNR, p.TERMIN from AUFSTAMM a join AUFPOS p on "
                                        "(p.AUFTRAGNR = a.AUFTRAGNR) where p.NUMMER = :nr"),
                         {{QStringLiteral("nr"), nummer}});
        k->open();
        const QString kunde = k->fieldByName(QStringLiteral("KUNDENUM")).asString();
        const QString projekt = k->fieldByName(QStringLiteral("PROJEKTNR")).asString();
        const QDate termin = k->fieldByName(QStringLiteral("TERMIN")).asDate();
        k->close();
        // The rows are only collected while the price query is open. They are appended after this
        // transaction has been committed, because _Position_Anlegen opens its own.
        QList<TNeueAufPos> zusatz;
        auto preise = abfrage(t.get(),
                              QStringLiteral("select z.*, a.ARTIKELBEZ as ZARTIKELBEZ from ART_GET_VKPREIS(:artikel, "
                                             ":kunde, :menge, :datum, 'J') z left outer join ARTIKEL a on "
                                             "(a.ARTIKELNR = z.CARTIKELNR)"),
                              {{QStringLiteral("artikel"), Satz.ArtikelNr},
                               {QStringLiteral("kunde"), kunde},
                               {QStringLiteral("menge"), Satz.Menge},
                               {QStringLiteral("datum"), termin.isValid() ? QVariant(termin.startOfDay()) : QVariant()}});
        preise->open();
        for (preise->first(); !preise->eof(); preise->next()) {
            const auto f = [&preise](const char* n) -> const mv::db::Field& {
                return preise->fieldByName(QLatin1String(n));
            };
            // Price rows of other kinds are passed over. The comparison ignores case and
            // surrounding blanks, so "z " counts too.
            if (f("ART").asString().trimmed().toUpper() != QLatin1String("Z"))
                continue;
            TNeueAufPos z;
            z.AuftragNr = AuftragNr;
            // The same position number as the main position, so AUFPOS alone does not identify a
            // row; NUMMER does. Price, unit and discount come from the price row, the quantity
            // from the EDI line.
            z.AufPos = Satz.AufPos;
            z.Wertart = f("WERTART").asString();
            z.PreissatzNr = f("PREISSATZNR").asInteger();
            z.ProjektNr = projekt;
            z.Skontofaehig = f("SKONTOFAEHIG").asString();
            z.Preisart = f("CTYP").asString();
            z.Rabatt = f("RABATTPROZ").asDouble();
            z.Preismenge = f("PREISMENGE").asDouble();
            z.Einzelpreis = f("WERT").asDouble();
            z.MehNr = f("IMEHNR").asInteger();
            z.BMenge = Satz.Menge;
            // Termin is text in TNeueAufPos, so the date is formatted here; an invalid date
            // becomes an empty string.
            z.Termin = termin.isValid() ? termin.toString(QStringLiteral("dd.MM.yyyy")) : QString();
            z.ArtikelBez = f("ZARTIKELBEZ").asString();
            z.ArtikelNr = f("CARTIKELNR").asString();
            z.BestPos = Satz.BestPos;
            zusatz << z;
        }
        preise->close();
        ta.festschreiben();
        // Each additional article stands alone: if one cannot be saved, its number is reported and
        // the next one is tried. Such a failure does not change the function's result.
        for (const TNeueAufPos& z : zusatz) {
            QString f;
            if (_Position_Anlegen(z, Auftraege, f) < 0)
                fehlerMelden(Satz, TErgebnis<>::Fehler(
                    QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!\r\nArtikelnr.: ") + z.ArtikelNr, f));
        }
    } catch (const std::exception& e) {
        // A failed price lookup ends only the additional articles; the net value and the staging
        // row are still dealt with below.
        fehlerMelden(Satz,
            TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Zusatzartikel zu Artikel ") + Satz.ArtikelNr, e));
    }
    // Must follow the loop above, or the sum would lack the additional positions.
    Auftraege._Auftrag_NettoSumme_Setzen(AuftragNr);

    // A reference into the record, so the caller sees these values. They are set before the update
    // runs and remain there even if it fails.
    TrecEDI_IN_ORDERS& z = Satz.Zuordnung;
    z.AuftragNr = AuftragNr;
    z.AufPos = Satz.AufPos;
    z.UebernahmeAm = QDateTime::currentDateTime();
    z.UebernahmeUserNr = Aktuelle_Benutzernummer;
    // The same status stands in the update text and in the check that reads it back; all three
    // must change together.
    z.StatusNr = 590;
    Satz.UserName = Anmeldename;
    if (const TErgebnis<> r = _dataGlobal->_EDI_Auftrag_Zuordnen(z,
                                       QStringLiteral("update edi_in_orders edio\n"
                                                      "set\n"
                                                      "  edio.mv_auftragnr = :auftragnr,\n"
                                                      "  edio.mv_aufpos = :aufpos,\n"
                                                      "  edio.mv_uebernahme_am = :am,\n"
                                                      "  edio.mv_uebernahme_user_nr = :usernr,\n"
                                                      "  edio.status_nr = 590\n"
                                                      "where\n"
                                                      "  edio.nummer = :nummer"),
                                       {{QStringLiteral("auftragnr"), z.AuftragNr},
                                        {QStringLiteral("aufpos"), z.AufPos},
                                        {QStringLiteral("am"), z.UebernahmeAm},
                                        {QStringLiteral("usernr"), z.UebernahmeUserNr},
                                        {QStringLiteral("nummer"), z.Nummer}});
        !r)
        fehlerMelden(Satz, r);
    // a failing update is told; the row stays open then
    bool zugeordnet = false;
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        // The stored status decides on success, not the result of the update call. A read that
        // throws counts as not assigned.
        zugeordnet = wert(t.get(), QStringLiteral("select STATUS_NR from EDI_IN_ORDERS where NUMMER = :nummer"),
                          {{QStringLiteral("nummer"), z.Nummer}})
                         .toInt()
            == 590;
        ta.festschreiben();
    } catch (const std::exception&) {
        zugeordnet = false;
    }
    if (!zugeordnet)
        return false;
    // Cleared only once the status has been confirmed, so a line that was not marked stays
    // pending.
    z.Aktiv = false;
    hinweisen(Satz, QStringLiteral("Bitte prüfen Sie die Daten der Auftragsposition ") + QString::number(Satz.AufPos)
              + QStringLiteral(". ") + QStringLiteral("Ggf. berichtigen oder ergänzen Sie die Daten."));
    return true;
}

} // namespace auftragaktionen
