// The print side of quotations: the printed stamp and the index data for
// the scan companion.
#include <QDateTime>
#include <QStringList>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dataangebot.h"

using namespace datenzugriff;

// Answers success without a value when there is nothing to stamp or the stamp is committed. A
// database failure comes back as an error result, and no exception leaves the method.
TErgebnis<> T_dataAngebot::_Nach_Druck(int AngebotNr, int Tag)
{
    // For a Tag other than 1 the call succeeds without opening a transaction.
    if (Tag != 1)
        return {};
    try {
        // The guard has to live inside the try: an exception thrown before festschreiben leaves
        // the scope, and the uncommitted update is rolled back.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The date is bound as midnight of today, so the time of printing is not kept. A second
        // print on the same day writes the same value, a later one replaces it.
        ausfuehren(ta_Exec, QStringLiteral("update ANGEBOTSTAMM set DRUCKDATUM = :HEUTE where ANGEBOTNR = :NR"),
                   {{QStringLiteral("HEUTE"), QDate::currentDate().startOfDay()}, {QStringLiteral("NR"), AngebotNr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Vermerken des Druckdatums."), e);
    }
}

// Builds two rows of kind "K" from the quotation head, then one row of kind "P" for each position
// in POS, NUMMER order. Head and positions are read in the same transaction.
TErgebnis<QList<TScanIndexZeile>> T_dataAngebot::_ScanIndex_Zeilen(int AngebotNr)
{
    QList<TScanIndexZeile> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto k = abfrage(ta_View, QStringLiteral("select am.* from ANGEBOTSTAMM am where am.ANGEBOTNR = :NR"),
                         {{QStringLiteral("NR"), AngebotNr}});
        k->open();
        // An unknown quotation is no error: the caller gets an empty list, and the transaction is
        // still ended by a commit.
        if (k->eof()) {
            k->close();
            ta.festschreiben();
            return zeilen;
        }
        // Reads from the row k stands on, so it may only be called while k is open. Both head rows
        // are therefore filled before k is closed.
        auto t = [&](const char* f) { return k->fieldByName(QLatin1String(f)).asString().trimmed(); };
        const QDateTime erstellt = k->fieldByName(QStringLiteral("ERSTELLUNGSDATUM")).asDateTime();
        // A quotation without a valid creation date is indexed under today's date. 5 March 2024
        // would read "05.03.2024".
        const QString datum = (erstellt.isValid() ? erstellt.date() : QDate::currentDate())
                                  .toString(QStringLiteral("dd.MM.yyyy"));
        TScanIndexZeile angebot;
        angebot.Art = QStringLiteral("K");
        angebot.Name = QStringLiteral("Angebotsdaten: Datum | Angebot-Nr. | Anfrage-Nr. | Projekt-Nr.");
        angebot.Paare = {{QStringLiteral("ANGEBOT_DATUM"), datum},
                         {QStringLiteral("ANGEBOT_NUMMER"), t("ANGEBOTNR")},
                         {QStringLiteral("ANFRAGE_NUMMER"), t("ANFRAGENR")},
                         {QStringLiteral("PROJEKT_NUMMER"), t("PROJEKTNR")}};
        TScanIndexZeile kunde;
        kunde.Art = QStringLiteral("K");
        kunde.Name = QStringLiteral("Kundendaten: Nummer | Name | Bezeichnung");
        kunde.Paare = {{QStringLiteral("KUNDE_NUMMER"), t("KUNDENNR")},
                       {QStringLiteral("KUNDE_NAME"), t("NAME")},
                       {QStringLiteral("KUNDE_BEZEICHNUNG"), t("BEZEICHNUNG")}};
        k->close();
        zeilen << angebot << kunde;
        auto p = abfrage(ta_View,
                         QStringLiteral("select ap.POS, ap.ARTIKELNR, ap.ANFRAGENR, ap.ANFRAGEPOS, ap.ANGEBOTNR from "
                                        "ANGEBOTPOS ap where ap.ANGEBOTNR = :NR order by ap.POS, ap.NUMMER"),
                         {{QStringLiteral("NR"), AngebotNr}});
        p->open();
        for (; !p->eof(); p->next()) {
            // Defined inside the loop but bound to the query, so each call reads the position p
            // stands on at that moment.
            auto w = [&](const char* f) { return p->fieldByName(QLatin1String(f)).asString().trimmed(); };
            TScanIndexZeile z;
            z.Art = QStringLiteral("P");
            // Position rows are set to be editable here, while the two head rows above keep the
            // default of the struct.
            z.NurLesen = false;
            z.Position = p->fieldByName(QStringLiteral("POS")).asInteger();
            z.Name = QStringLiteral("Anfrage-Position | Teilenummer | Anfrage-Nr. | Anfrage-Pos. | Angebot-Nr.");
            z.Paare = {{QStringLiteral("ANFRAGE_POS"), w("POS")},
                       {QStringLiteral("TEILE_NUMMER"), w("ARTIKELNR")},
                       {QStringLiteral("ANFRAGE_NUMMER"), w("ANFRAGENR")},
                       {QStringLiteral("ANFRAGE_POS"), w("ANFRAGEPOS")},
                       {QStringLiteral("ANGEBOT_NUMMER"), w("ANGEBOTNR")}};
            zeilen << z;
        }
        p->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The list may already hold rows when something throws. It is dropped, and the caller sees
        // the error alone, not half an index.
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Indexdaten des Angebots."), e);
    }
    return zeilen;
}

// Hands the index data back through the three reference parameters. The result tells three cases
// apart: true for data found, false for a quotation that does not exist, and an error when reading
// fails.
TErgebnis<bool> T_dataAngebot::_DMS_Indexdaten(int AngebotNr, const QString& Format, QString& Felder, QString& Werte,
                                               int& Gruppe)
{
    // Cleared before the first database access, so that a caller who reuses its variables does not
    // see the values of the quotation before when this one is missing.
    Felder.clear();
    Werte.clear();
    Gruppe = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto k = abfrage(ta_View, QStringLiteral("select am.* from ANGEBOTSTAMM am where am.ANGEBOTNR = :NR"),
                         {{QStringLiteral("NR"), AngebotNr}});
        k->open();
        if (k->eof()) {
            k->close();
            ta.festschreiben();
            return false;
        }
        // Unlike the scan index there is no fallback to today: a quotation not yet printed gives
        // an empty text. Its place in the list stays, so the values behind it do not shift.
        auto datum = [&](const char* f) {
            const QDateTime d = k->fieldByName(QLatin1String(f)).asDateTime();
            return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        };
        auto t = [&](const char* f) { return k->fieldByName(QLatin1String(f)).asString().trimmed(); };
        // the customer's name goes under both name fields, as the archive's index definition has it
        Felder = QStringLiteral("ANGEBOT_ERSTELLUNGSDATUM;ANGEBOT_DRUCKDATUM;ANGEBOT_NUMMER;ANFRAGE_NUMMER;"
                                "KUNDEN_ANFRAGE_NUMMER;PROJEKT_NUMMER;KUNDEN_NUMMER;KUNDEN_NAME;KUNDEN_NAME;"
                                "AUSGABE_FORMAT");
        // Names and values belong together by place alone. Both lists have ten entries, so a field
        // added, removed or moved in Felder needs the same change here.
        Werte = QStringList{datum("ERSTELLUNGSDATUM"), datum("DRUCKDATUM"), t("ANGEBOTNR"),
                            t("ANFRAGENR"), t("KUNDANFRAGENR"), t("PROJEKTNR"),
                            t("KUNDENNR"), t("NAME"), t("BEZEICHNUNG"),
                            Format}
                    .join(QLatin1Char(';'));
        Gruppe = k->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
        k->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        // The texts may already be filled when closing or committing throws, so they are emptied
        // again and do not go out beside an error.
        Felder.clear();
        Werte.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Indexdaten des Angebots."), e);
    }
}
