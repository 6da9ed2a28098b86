// The task list's actions on marked tasks: deleting (only the creator's),
// done, seen, and the clean-up of done tasks. Every statement takes the
// numbers and the login name as bound values.
#include <QDateTime>
#include <QStringList>

#include "communication/tasks/daten/aufgabenaenderungen.h"
#include "communication/tasks/daten/dataaufg.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

// Runs one statement on those of the given tasks that also meet the condition, in a transaction of
// its own. Tasks that fail the condition are skipped without an error. The result is the number of
// tasks the select found; with an empty statement nothing is changed and the call only counts.
TErgebnis<int> T_dataAufg::ueberNummern(const QString& Anweisung, const QString& Bedingung,
                                        const QList<int>& Nummern, const QString& Anmeldename, const QString& Meldung)
{
    // Without numbers the clause would end in "in ()", which is not valid SQL.
    if (Nummern.isEmpty())
        return 0;
    QStringList marken;
    QVariantMap werte;
    // USER is bound only if the condition names it; "NUMMER > 0" does not.
    if (Bedingung.contains(QLatin1String(":USER")))
        werte.insert(QStringLiteral("USER"), Anmeldename);
    // Each number gets its own parameter: 7 and 9 give ":N0, :N1" with N0 = 7 and N1 = 9.
    for (int i = 0; i < Nummern.size(); ++i) {
        marken << QStringLiteral(":N%1").arg(i);
        werte.insert(QStringLiteral("N%1").arg(i), Nummern[i]);
    }
    // The brackets around the condition matter: _Aufgaben_Gesehen passes an "or", and without them
    // its first half would match tasks outside the number list.
    const QString wo =
        QStringLiteral(" where (") + Bedingung + QStringLiteral(") and NUMMER in (") + marken.join(QStringLiteral(", ")) + u')';
    QList<int> betroffen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), Meldung,
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            // The numbers are read before the statement runs, because deleted rows could no longer
            // be selected for the change notices.
            auto q = abfrage(ta_Aufgaben, QStringLiteral("select NUMMER from AUFGABEN") + wo, werte);
            for (q->open(); !q->eof(); q->next())
                betroffen << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            q->close();
            if (Anweisung.isEmpty() || betroffen.isEmpty())
                return;
            ausfuehren(ta_Aufgaben, Anweisung + wo, werte);
            // The kind of notice comes from the statement's text, so a delete has to begin with
            // "delete" in lower case.
            const bool loeschen = Anweisung.startsWith(QLatin1String("delete"));
            for (int nr : betroffen)
                ta.melden(aenderung::Aufgabe{nr}, loeschen ? TAenderung::Geloescht : TAenderung::Geaendert);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return int(betroffen.size());
}

// Works in up to two calls: the first, unconfirmed, ends in a question, and the call with
// Bestaetigt set deletes. The sender check comes before the question and runs again on the
// confirmed call.
TErgebnis<int> T_dataAufg::_Aufgaben_Loeschen(const QList<int>& Nummern, const QString& Anmeldename, bool Bestaetigt)
{
    if (Nummern.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Sie haben keine Aufgabe / Termin ausgewählt."));
    // a task with another sender stops the whole deletion
    const TErgebnis<int> fremde =
        ueberNummern(QString(), QStringLiteral("coalesce(trim(ABSENDER), '') <> '' and ABSENDER <> :USER"), Nummern,
                     Anmeldename, QStringLiteral("Problem beim Löschen der Aufgabe."));
    if (!fremde)
        return fremde;
    // One task of another sender among five refuses all five. A task with an empty or NULL sender
    // does not count as another's.
    if (*fremde > 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Nur der Ersteller der Aufgabe oder des Termins kann löschen!"));
    if (!Bestaetigt) {
        if (Nummern.size() > 1)
            return TErgebnis<>::Rueckfrage(QStringLiteral("Sollen alle markierten Aufgaben/Termine gelöscht werden?"));
        QDateTime termin;
        // This read runs outside _Transaktion_Ausfuehren, so its exceptions are turned into a
        // result here.
        try {
            termin = festLesen(gebunden(ta_Aufgaben), QStringLiteral("select TERMIN from AUFGABEN where NUMMER = :NR"),
                               {{QStringLiteral("NR"), Nummern.first()}})
                         .toDateTime();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Aufgabe."), e);
        }
        return TErgebnis<>::Rueckfrage(QStringLiteral("Soll der Termin ")
                                       + termin.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                                       + QStringLiteral(" gelöscht werden?"));
    }
    // The sender was checked above, so the condition only fills the place ueberNummern needs.
    return ueberNummern(QStringLiteral("delete from AUFGABEN"), QStringLiteral("NUMMER > 0"), Nummern, Anmeldename,
                        QStringLiteral("Problem beim Löschen der Aufgabe."));
}

// Only tasks the user receives are changed. Done also means seen and no further reminder.
TErgebnis<int> T_dataAufg::_Aufgaben_Erledigen(const QList<int>& Nummern, const QString& Anmeldename)
{
    return ueberNummern(QStringLiteral("update AUFGABEN set ERLEDIGT = 'J', GESEHEN = 'J', ERINNERN = 'N'"),
                        QStringLiteral("EMPFAENGER = :USER"), Nummern, Anmeldename,
                        QStringLiteral("Problem beim Erledigen der Aufgaben."));
}

// Goes by the recipient, not the sender, and asks no question; marked tasks of other recipients
// stay.
TErgebnis<int> T_dataAufg::_Eigene_Aufgaben_Loeschen(const QList<int>& Nummern, const QString& Anmeldename)
{
    return ueberNummern(QStringLiteral("delete from AUFGABEN"), QStringLiteral("EMPFAENGER = :USER"), Nummern,
                        Anmeldename, QStringLiteral("Problem beim Löschen der Aufgabe."));
}

// The recipient's deputy may mark a task as seen too, unlike in _Aufgaben_Erledigen.
TErgebnis<int> T_dataAufg::_Aufgaben_Gesehen(const QList<int>& Nummern, const QString& Anmeldename)
{
    return ueberNummern(QStringLiteral("update AUFGABEN set GESEHEN = 'J'"),
                        QStringLiteral("EMPFAENGER = :USER or EMPFAENGERVERTRETER = :USER"), Nummern, Anmeldename,
                        QStringLiteral("Problem beim Speichern der Aufgaben."));
}

TErgebnis<int> T_dataAufg::_Erledigte_Loeschen(const QString& Anmeldename)
{
    int anzahl = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), QStringLiteral("Problem beim Löschen der erledigten Aufgaben."),
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            anzahl = ausfuehren(ta_Aufgaben,
                                QStringLiteral("delete from AUFGABEN where EMPFAENGER = :USER and ERLEDIGT = 'J'"),
                                {{QStringLiteral("USER"), Anmeldename}});
            if (anzahl > 0) {
                // The delete yields only a row count, so a single notice names the record type
                // without a task number. Nothing is reported when no row was deleted.
                TAenderung a;
                a.Satzart = aenderung::Aufgabe::Satzart;
                a.Aenderungsart = TAenderung::Geloescht;
                ta.melden(a);
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return anzahl;
}
