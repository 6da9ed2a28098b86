// A new call-off order of a contract position.
#include "orders/aktionen/abrufauftrag.h"

#include <QDate>
#include <memory>

#include "core/data/transaktionswaechter.h"
#include "orders/daten/neueposition.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace auftragaktionen {

// Runs in three stages: the contract is read and its transaction finished, _Auftrag_Anlegen makes
// the head and calls alsAbruf on it, then the position is saved. A failure in the last stage does
// not take the head back; it travels in ergebnis.Fehler beside the valid order number.
TErgebnis<TAbrufauftrag> _Abrufauftrag_Anlegen(int MK_AuftragNr, int MK_AufPos, T_dataAuftrag& Auftraege)
{
    std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Abruf")));
    QVariantMap kopf;
    TNeueAufPos pos;
    QString kunde, art;
    try {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        auto k = abfrage(t.get(), QStringLiteral("select * from AUFSTAMM where AUFTRAGNR = :nr"),
                         {{QStringLiteral("nr"), MK_AuftragNr}});
        k->open();
        if (k->isEmpty())
            return TErgebnis<>::Abgebrochen();
        art = k->fieldByName(QStringLiteral("AUFTRAGTYP")).asString();
        if (art != QLatin1String("Mengenkontrakt") && art != QLatin1String("Kanbanauftrag"))
            return TErgebnis<>::Abgebrochen();
        kunde = k->fieldByName(QStringLiteral("KUNDENUM")).asString();
        // Raw values are kept, so a null stays null. The lower-case key later serves twice, as
        // column name and as parameter: LIEFADNR becomes key liefadnr and then "LIEFADNR =
        // :liefadnr".
        for (const char* f : {"ADRESSE_VERSION", "KUNDENUM", "LIEFADNR", "LIEFAD_ANREDE", "LIEFAD_NAME",
                              "LIEFAD_BEZEICHNUNG", "LIEFAD_STRASSE", "LIEFAD_PLZ_ORT", "ZAHLZIELNR", "LIEFERBEDNR",
                              "VERSANDARTNR"}) {
            const mv::db::Field& x = k->fieldByName(QLatin1String(f));
            kopf.insert(QString::fromLatin1(f).toLower(), x.value());
        }
        // These three go through asString and lose surrounding blanks, unlike the raw copies
        // above.
        for (const char* f : {"LIEFAD_LAND", "LIEFAD_PLZ", "LIEFAD_ORT"})
            kopf.insert(QString::fromLatin1(f).toLower(), k->fieldByName(QLatin1String(f)).asString().trimmed());
        const QString bestellNr = k->fieldByName(QStringLiteral("BESTELLNR")).asString();
        // A null value marks a contract without a customer order number and later keeps PROJEKTNR
        // out of the update. Number 4711 gives "MK aus 4711".
        kopf.insert(QStringLiteral("projektnr"), bestellNr.trimmed().isEmpty() ? QVariant()
                                                                               : QVariant(QStringLiteral("MK aus ") + bestellNr));
        // Read before k is closed, because the position text further down depends on it.
        const bool kanban = k->fieldByName(QStringLiteral("KANBAN")).asString() == QLatin1String("J");
        k->close();

        // The PREISART condition makes a price or text position look like a missing one, so both
        // end in Abgebrochen.
        auto p = abfrage(t.get(),
                         QStringLiteral("select * from AUFPOS where AUFTRAGNR = :nr and AUFPOS = :pos and PREISART = 'A'"),
                         {{QStringLiteral("nr"), MK_AuftragNr}, {QStringLiteral("pos"), MK_AufPos}});
        p->open();
        if (p->isEmpty())
            return TErgebnis<>::Abgebrochen();
        // Reads from the current row of p, so every use has to come before p->close().
        const auto f = [&p](const char* n) -> const mv::db::Field& { return p->fieldByName(QLatin1String(n)); };
        pos.AufPos = 1;
        // RaAuftragNr and RaAufPos tie the new position to the contract position; its own number
        // is 1 because the order starts with this single position.
        pos.RaAuftragNr = MK_AuftragNr;
        pos.RaAufPos = MK_AufPos;
        pos.Wertart = QStringLiteral("Preis");
        pos.ProjektNr = f("PROJEKTNR").asString();
        pos.Bemerkung = f("BEMERKUNG").asString();
        pos.Skontofaehig = f("SKONTOFAEHIG").asString();
        pos.Preisart = f("PREISART").asString();
        pos.Rabatt = f("RABATT").asDouble();
        pos.Preismenge = f("PREISMENGE").asDouble();
        pos.Einzelpreis = f("EINZELPREIS").asDouble();
        pos.MehNr = f("MEHNR").asInteger();
        // Price, discount and unit come from the contract, but the quantity does not: the call-off
        // starts with 0.
        pos.BMenge = 0;
        pos.Termin = f("TERMIN").isNull() ? QString() : f("TERMIN").asDate().toString(QStringLiteral("dd.MM.yyyy"));
        // A kanban position keeps its text unchanged; for a Mengenkontrakt the reference to the
        // contract's order number is added on a new line.
        pos.ArtikelBez = kanban ? f("ARTIKELBEZ").asString()
                                : f("ARTIKELBEZ").asString() + QStringLiteral("\rAbruf aus MK ") + bestellNr;
        pos.ArtikelNr = f("ARTIKELNR").asString();
        p->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen des Mengenkontrakts."), e);
    }

    // the new head is a call-off of the contract from its first commit: when
    // it cannot be made one, no head is kept
    QStringList setzen{QStringLiteral("ABRUFAUF = 'J'"), QStringLiteral("AUFTRAGTYP = 'Abrufauftrag'")};
    // Only a null projektnr is left out. Other null values are still written, so the head ends up
    // with the contract's empty fields too.
    for (auto it = kopf.cbegin(); it != kopf.cend(); ++it)
        if (it.key() != QLatin1String("projektnr") || !it.value().isNull())
            setzen << it.key().toUpper() + QStringLiteral(" = :") + it.key();
    // The bound values must match the placeholders in setzen, so projektnr is dropped here under
    // the same condition as above.
    QVariantMap werte = kopf;
    if (kopf.value(QStringLiteral("projektnr")).isNull())
        werte.remove(QStringLiteral("projektnr"));
    // Set by alsAbruf through its reference capture; it is how a failed update is told apart from
    // a failed head further down.
    bool abrufFehler = false;
    // Handed to _Auftrag_Anlegen, which supplies the transaction and the new number. Using that
    // transaction rather than one of its own is what lets head and call-off data commit together.
    // An exception is turned into a Fehler here and does not pass through the caller.
    const auto alsAbruf = [&](mv::db::Transaction* kopfTa, int nr) -> TErgebnis<> {
        try {
            werte.insert(QStringLiteral("neu"), nr);
            ausfuehren(kopfTa,
                       QStringLiteral("update AUFSTAMM set ") + setzen.join(QStringLiteral(", "))
                           + QStringLiteral(" where AUFTRAGNR = :neu"),
                       werte);
        } catch (const std::exception& e) {
            abrufFehler = true;
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des Abrufauftrags."), e);
        }
        return {};
    };
    const TErgebnis<int> kopfNr = Auftraege._Auftrag_Anlegen(QStringLiteral("Auftrag"), QString(), QString(),
                                                             QDate::currentDate(), QString(), kunde, 0, QString(),
                                                             QString(), alsAbruf);
    // The message from alsAbruf already names the cause, so it goes back unchanged, without the
    // text about the missing number.
    if (abrufFehler)
        return kopfNr;
    const QString keineNummer =
        QStringLiteral("Es konnte keine neue Auftrags-Nr. vergeben werden! \r\nBitte nochmal probieren.");
    // A real error keeps its own message and detail with the retry hint added; other outcomes
    // without a usable number fall to the Abgelehnt below.
    if (kopfNr.art() == TErgebnisBasis::Fehler)
        return TErgebnis<>::Fehler(kopfNr.Meldung() + QStringLiteral("\r\n") + keineNummer, kopfNr.Detail());
    const int neu = kopfNr.wertOder(-1);
    if (neu <= 0)
        return TErgebnis<>::Abgelehnt(keineNummer);
    TAbrufauftrag ergebnis;
    ergebnis.Auftrag = neu;
    pos.AuftragNr = neu;
    QString fehler;
    // A negative result means the position was not saved; fehler then holds the detail.
    if (_Position_Anlegen(pos, Auftraege, fehler) < 0)
        ergebnis.Fehler = TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!"), fehler);
    return ergebnis;
}

// Trimming the joined text also covers empty parts: an empty ArtikelBez with number 4711 gives
// "Abruf aus MK 4711" without a leading line break.
QString _Abruf_Bezeichnung(const QString& ArtikelBez, const QString& BestellNr)
{
    return (ArtikelBez + QStringLiteral("\r\nAbruf aus MK ") + BestellNr).trimmed();
}

QString _Abruf_Projekt(const QString& BestellNr)
{
    return QStringLiteral("Abruf MK ") + BestellNr;
}

} // namespace auftragaktionen
