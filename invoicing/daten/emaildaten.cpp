// The e-mail settings of an invoice as the master data give them, and
// storing them on the head.
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/daten/datarechnung.h"
#include "partners/daten/datakunde.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Finds the e-mail settings for an invoice in the master data, stores settings on the invoice
// head, and gives the head a mail dispatch id when one is needed. Reads go through ta_View and
// writes through ta_Exec, each in its own guarded block that is committed before the next step.
// Database errors caught here come back as Fehler, while Abgebrochen means there was nothing to
// find or to change.
TErgebnis<> T_dataRechnung::_EMail_Daten_Stamm(int RechNr, QString& EMail, QString& Adresse)
{
    // Defaults for the early exits: a missing invoice or a read error leaves "N" and an empty
    // address.
    EMail = QStringLiteral("N");
    Adresse.clear();
    QString kunde;
    int rechAd = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select KUNDENNR, coalesce(RECHADRESS, 0) as RECHADRESS from RECHKOPF "
                                                 "where RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        if (!q->eof()) {
            kunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
            rechAd = q->fieldByName(QStringLiteral("RECHADRESS")).asInteger();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen der Rechnung."), e);
    }
    // Covers both a missing invoice and a head without a customer number, as kunde stays empty in
    // either case.
    if (kunde.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // the customer's default invoice address has its own settings; any
    // other address, or none, takes the customer's
    if (rechAd > 0) {
        T_dataKunde kd;
        // A failed check counts as no through wertOder(false), and the address lookup runs only
        // after a yes. If either step gives false, control falls through to the customer's
        // settings instead of ending with an error.
        if (kd._Check_Kunde_DefaultRechAdress_Gesetzt(kunde, rechAd).wertOder(false)
            && _Get_Rechnung_EMail_RechAdresse(kunde, rechAd, EMail, Adresse))
            return {};
    }
    return _Get_Rechnung_EMail_Kunde(kunde, EMail, Adresse) ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
}

// Leaves heads with STORNO 'J' untouched. An unknown invoice and a cancelled one both update no
// row, and the caller sees Abgebrochen for either.
TErgebnis<> T_dataRechnung::_EMail_Daten_Setzen(int RechNr, const QString& EMail, const QString& Adresse)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The coalesce lets heads with a null STORNO be updated, because null <> 'J' is not true
        // in SQL. Only an exact "J" is stored as J, so "j" or an empty text becomes N. A blank
        // address is stored as null.
        const int n = ausfuehren(ta_Exec,
                                 QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = :E, RECHNUNG_EMAIL_ADRESSE = :A "
                                                "where RECHNR = :NR and coalesce(STORNO, 'N') <> 'J'"),
                                 {{QStringLiteral("E"), EMail == QLatin1String("J") ? QStringLiteral("J")
                                                                                     : QStringLiteral("N")},
                                  {QStringLiteral("A"), Adresse.trimmed().isEmpty() ? QVariant() : QVariant(Adresse.trimmed())},
                                  {QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
        return n > 0 ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der E-Mail-Daten."), e);
    }
}

int T_dataRechnung::_Neue_MailVersand_ID()
{
    return Schnittstelle<IPostausgang>().Neue_MailVersand_ID();
}

// Works in three steps: check whether an id is needed, draw one, then store it. Abgebrochen covers
// a head that needs none, a draw without a usable id, and an update that hit no row.
TErgebnis<> T_dataRechnung::_MailVersand_ID_Vergeben(int RechNr)
{
    bool fehlt = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select RECHNUNG_EMAIL, MAILVERSAND_ID from RECHKOPF where RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        // An id is missing only if the head asks for e-mail with "J" and has none yet; without a
        // row the flag stays false.
        if (!q->eof())
            fehlt = q->fieldByName(QStringLiteral("RECHNUNG_EMAIL")).asString() == QLatin1String("J")
                    && q->fieldByName(QStringLiteral("MAILVERSAND_ID")).isNull();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen der Rechnung."), e);
    }
    if (!fehlt)
        return TErgebnis<>::Abgebrochen();
    // Drawn after the read is committed and only when needed. Zero or a negative number counts as
    // no id and must not reach the head.
    const int id = _Neue_MailVersand_ID();
    if (id <= 0)
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // another window may have stored one meanwhile: that one stays
        const int n = ausfuehren(ta_Exec,
                                 QStringLiteral("update RECHKOPF set MAILVERSAND_ID = :ID where RECHNR = :NR and "
                                                "MAILVERSAND_ID is null"),
                                 {{QStringLiteral("ID"), id}, {QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
        // With no row updated, the number just drawn is not stored on this head.
        return n > 0 ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Rechnung."), e);
    }
}
