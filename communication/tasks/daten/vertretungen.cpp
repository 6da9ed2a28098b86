// The deputy periods of the users and the login user's personal task
// settings. Another user's absence is changed only in the administrator
// mode.
#include "admin/login/dataadmin.h"
#include "communication/tasks/daten/dataaufg.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {

// Serves twice: as the start of the refusal, with the missing fields appended after the blank
// line, and as the message of a failed transaction in _Vertretung_Speichern.
const QString kUnvollstaendig =
    QStringLiteral("Es ist ein Fehler aufgetreten. Möglicherweise sind die Daten nicht vollständig angegeben:\r\n\r\n");

// True for the user's own periods, comparing names without outer blanks or case, so "abc " equals
// "ABC". For another name the administrator mode must be on; while _dataAdmin is null, that counts
// as off.
bool fremdeErlaubt(const QString& Username, const QString& Anmeldename)
{
    return Username.trimmed().compare(Anmeldename.trimmed(), Qt::CaseInsensitive) == 0
           || (_dataAdmin && _dataAdmin->Admin_Modus);
}

const QString kNurAdmin =
    QStringLiteral("Die Vertretungen anderer Mitarbeiter können nur im Admin-Modus geändert werden.");

} // namespace

// Checks in three stages: complete input, the right to the user name given, and, for a stored
// period, the right to the name already in the table. The first two need no database.
TErgebnis<int> T_dataAufg::_Vertretung_Speichern(const TVertretung& v, const QString& Anmeldename)
{
    // All gaps are collected before refusing, so the user sees them in one message: without user
    // and deputy it ends in "Mitarbeiter, Signalisierung an". One invalid date is enough to report
    // the period.
    QStringList fehlt;
    if (v.Username.trimmed().isEmpty())
        fehlt << QStringLiteral("Mitarbeiter");
    if (!v.Von.isValid() || !v.Bis.isValid())
        fehlt << QStringLiteral("Zeitraum");
    if (v.Vertreter.trimmed().isEmpty())
        fehlt << QStringLiteral("Signalisierung an");
    if (!fehlt.isEmpty())
        return TErgebnis<>::Abgelehnt(kUnvollstaendig + fehlt.join(QStringLiteral(", ")));
    if (!fremdeErlaubt(v.Username, Anmeldename))
        return TErgebnis<>::Abgelehnt(kNurAdmin);
    // A copy, because the lambda replaces it with the drawn number for a new period and the caller
    // gets that number back.
    int nummer = v.Nummer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), kUnvollstaendig,
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            if (nummer > 0) {
                // a stored period of another user stays his
                const QVariant alt = wert(ta_Aufgaben, QStringLiteral("select USERNAME from USERVERTRETUNG where NUMMER = :NR"),
                                          {{QStringLiteral("NR"), nummer}});
                // The check before the transaction sees only the name passed in. If period 7
                // belongs to B and A sends number 7 under his own name, that check passes, and
                // without this one the statement below would turn B's period into A's. When no row
                // has the number, there is no owner to protect.
                if (alt.isValid() && !fremdeErlaubt(alt.toString(), Anmeldename))
                    throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kNurAdmin)};
            } else {
                // Unlike the task numbers, this one is drawn on ta_Aufgaben itself, within the
                // step that stores the period.
                nummer = naechsteNummer(ta_Aufgaben, QStringLiteral("USERVERTRETUNG_NEXTNUMMER"));
            }
            const QVariantMap werte{{QStringLiteral("NR"), nummer},
                                    {QStringLiteral("USERNAME"), v.Username.trimmed()},
                                    {QStringLiteral("VON"), v.Von},
                                    {QStringLiteral("BIS"), v.Bis},
                                    {QStringLiteral("VERTRETER"), v.Vertreter.trimmed()}};
            // One statement covers both cases: a row with this NUMMER is overwritten, otherwise a
            // new one is inserted.
            ausfuehren(ta_Aufgaben,
                       QStringLiteral("update or insert into USERVERTRETUNG (NUMMER, USERNAME, VONDATUM, BISDATUM, "
                                      "VERTRETERNAME) values (:NR, :USERNAME, :VON, :BIS, :VERTRETER) matching (NUMMER)"),
                       werte);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

TErgebnis<> T_dataAufg::_Vertretung_Loeschen(int Nummer, const QString& Anmeldename)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), QStringLiteral("Problem beim Löschen der Vertretung."),
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            // The owner is read from the table because the caller passes only the number. The
            // throw leaves the lambda before the delete is reached. If no row is found, the check
            // is skipped and the delete matches nothing.
            const QVariant user = wert(ta_Aufgaben, QStringLiteral("select USERNAME from USERVERTRETUNG where NUMMER = :NR"),
                                       {{QStringLiteral("NR"), Nummer}});
            if (user.isValid() && !fremdeErlaubt(user.toString(), Anmeldename))
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kNurAdmin)};
            ausfuehren(ta_Aufgaben, QStringLiteral("delete from USERVERTRETUNG where NUMMER = :NR"),
                       {{QStringLiteral("NR"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// The name is compared trimmed and in upper case on both sides. A user without a row gets the
// defaults with Nummer 0, which is a success, not an error; _Einstellung_Schreiben recognises that
// 0 and writes nothing.
TErgebnis<TAufgabenEinstellung> T_dataAufg::_Einstellung_Lesen(const QString& Anmeldename)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Aufgaben), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Aufgaben,
                         QStringLiteral("select NUMMER, AUFGABENTIMER, AUFGABENERINNERUNGSTON from USERDATEN where "
                                        "upper(trim(USERNAME)) = :USER"),
                         {{QStringLiteral("USER"), Anmeldename.trimmed().toUpper()}});
        q->open();
        TAufgabenEinstellung e;
        if (!q->eof()) {
            e.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            e.Sekunden = q->fieldByName(QStringLiteral("AUFGABENTIMER")).asInteger();
            // Only "J" switches the sound on; another content of the column reads as off.
            e.Ton = q->fieldByName(QStringLiteral("AUFGABENERINNERUNGSTON")).asString() == QLatin1String("J");
        }
        q->close();
        ta.festschreiben();
        return e;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der persönlichen Einstellungen."), e);
    }
}

TErgebnis<> T_dataAufg::_Einstellung_Schreiben(const TAufgabenEinstellung& e)
{
    // Nummer must come from _Einstellung_Lesen. The statement below is a plain update and creates
    // no row, so without a number there is nothing to store.
    if (e.Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    return _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), QStringLiteral("Problem beim Speichern der persönlichen Einstellungen."),
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            ausfuehren(ta_Aufgaben,
                       QStringLiteral("update USERDATEN set AUFGABENTIMER = :SEKUNDEN, AUFGABENERINNERUNGSTON = :TON "
                                      "where NUMMER = :NR"),
                       {{QStringLiteral("SEKUNDEN"), e.Sekunden},
                        {QStringLiteral("TON"), e.Ton ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("NR"), e.Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
