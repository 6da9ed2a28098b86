// A new invoice head.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include "admin/texts/textbausteinedm.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Creates an invoice head and answers its number. _Rechnung_Neu first checks the kind, then lets
// kopfVorgaben collect the default texts, archive group and currency, and only then opens the
// transaction on ta_Exec. In it kopfEinfuegen draws the number through _Rechnungsnummer_Ziehen and
// inserts the row at once, which keeps the time between draw and commit short. A counter locked
// elsewhere is retried for a limited time and then reported by an exception of its own.
bool T_dataRechnung::_Rechnungsart_Gueltig(const QString& Art)
{
    static const QStringList arten = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("P"),
                                      QStringLiteral("V"), QStringLiteral("I")};
    return arten.contains(Art);
}

TErgebnis<T_dataRechnung::TKopfVorgaben> T_dataRechnung::kopfVorgaben()
{
    TKopfVorgaben v;
    const TErgebnis<TVorUndNachspann> standard = _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(3);
    // A failure to get the standard texts is handed on as it is, so no head is created without
    // them.
    if (!standard)
        return standard;
    v.Vorspann = standard->Vorspann;
    v.Nachspann = standard->Nachspann;
    // Without the data module, group and currency are 0, which kopfEinfuegen stores as NULL.
    v.DmsGruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
    v.Waehrung = _dataGlobal ? _dataGlobal->DEFWAEHRUNGNR : 0;
    return v;
}

TRechnungsnummerBelegt::TRechnungsnummerBelegt() : std::runtime_error(text().toStdString()) {}

QString TRechnungsnummerBelegt::text()
{
    // One text serves both the exception's what() and the answer of _Rechnung_Neu.
    return QStringLiteral("Die nächste Rechnungsnummer wird gerade an einem anderen Arbeitsplatz vergeben.\r\n"
                          "Bitte versuchen Sie es in einem Moment erneut.");
}

// Runs in the caller's transaction and tries again only on a lock conflict; other errors go
// straight to the caller.
int T_dataRechnung::_Rechnungsnummer_Ziehen(mv::db::Transaction* t)
{
    // Every invoice holds the counter only for its own short write, so a
    // few seconds cover any number of invoices written at once elsewhere;
    // a counter held longer is held by something else, and the user is
    // told so instead of waiting.
    constexpr int kWarteMs = 5000;
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            auto naechste = prozedur(t, QStringLiteral("RECHKOPF_NEXTNUMMER"));
            naechste->execProc();
            return naechste->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        } catch (const mv::db::Error& e) {
            if (!e.isLockConflict())
                throw;
            // The time is checked only after a failed attempt, so there is at least one attempt,
            // and the last may end a little after the limit.
            if (uhr.elapsed() > kWarteMs)
                throw TRechnungsnummerBelegt();
            // The pause is 2 to 11 ms, since bounded(10) gives 0 to 9. The random part keeps
            // waiting workstations from retrying in step.
            QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
        }
    }
}

int T_dataRechnung::kopfEinfuegen(mv::db::Transaction* t, const QString& Art, const TKopfVorgaben& v)
{
    const int nr = _Rechnungsnummer_Ziehen(t);
    // A number of 0 or less counts as a failed draw and stops before the insert.
    if (nr <= 0)
        throw mv::db::Error(QStringLiteral("Keine neue Rechnungsnummer erhalten (RECHKOPF_NEXTNUMMER)."));
    // Kind "P" starts as ERLEDIGT 'J', the other kinds as 'N'; the dunning lists that ask for
    // ERLEDIGT 'N' thus pass it over. The login name is cut to 20 characters, and empty texts
    // become NULL.
    ausfuehren(t,
               QStringLiteral("insert into Rechkopf (RECHNR, RECHGUTKZ, ERLEDIGT, BEARBEITER, EXPORTIERT, WAEHRUNGNR, "
                              "STORNO, STORNO_ANWENDER, RECHNUNG_EMAIL, DMS_GRUPPE_NR, VORSPANN, NACHSPANN, "
                              "ADRESSE_VERSION) values (:RECHNR, :RECHGUTKZ, :ERLEDIGT, :BEARBEITER, :EXPORTIERT, "
                              ":WAEHRUNGNR, :STORNO, :STORNO_ANWENDER, :RECHNUNG_EMAIL, :DMS_GRUPPE_NR, :VORSPANN, "
                              ":NACHSPANN, :ADRESSE_VERSION)"),
               {{QStringLiteral("RECHNR"), nr},
                {QStringLiteral("RECHGUTKZ"), Art},
                {QStringLiteral("ERLEDIGT"), Art == QLatin1String("P") ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("BEARBEITER"), Anmeldename.left(20)},
                {QStringLiteral("EXPORTIERT"), QStringLiteral("N")},
                {QStringLiteral("WAEHRUNGNR"), v.Waehrung > 0 ? QVariant(v.Waehrung) : QVariant()},
                {QStringLiteral("STORNO"), QStringLiteral("N")},
                {QStringLiteral("STORNO_ANWENDER"), QString()},
                {QStringLiteral("RECHNUNG_EMAIL"), QStringLiteral("N")},
                {QStringLiteral("DMS_GRUPPE_NR"), v.DmsGruppe > 0 ? QVariant(v.DmsGruppe) : QVariant()},
                {QStringLiteral("VORSPANN"), v.Vorspann.isEmpty() ? QVariant() : QVariant(v.Vorspann)},
                {QStringLiteral("NACHSPANN"), v.Nachspann.isEmpty() ? QVariant() : QVariant(v.Nachspann)},
                {QStringLiteral("ADRESSE_VERSION"), 1}});
    return nr;
}

TErgebnis<int> T_dataRechnung::_Rechnung_Neu(const QString& Art)
{
    // An unknown kind ends as Abgebrochen, before the database is touched.
    if (!_Rechnungsart_Gueltig(Art))
        return TErgebnis<>::Abgebrochen();
    // texts and the archive group before the head's own transaction
    TKopfVorgaben vorgaben;
    try {
        const TErgebnis<TKopfVorgaben> v = kopfVorgaben();
        if (!v)
            return v;
        vorgaben = *v;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (Rechnungskopf).\r\n") + fehlerText(e), e);
    }
    // the number is drawn in the transaction that writes the head
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int nr = kopfEinfuegen(ta_Exec, Art, vorgaben);
        // The message is registered before the commit but belongs to it, with TAenderung::Neu
        // marking a new invoice.
        ta.melden(aenderung::Rechnung{nr}, TAenderung::Neu);
        ta.festschreiben();
        return nr;
    } catch (const TRechnungsnummerBelegt&) {
        // said in plain words, without the database's text
        return TErgebnis<>::Fehler(TRechnungsnummerBelegt::text());
    } catch (const std::exception& e) {
        // TRechnungsnummerBelegt is a std::runtime_error too, so its handler must stay ahead of
        // this general one.
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem bei Vergabe der neuen Rechnungsnummer\r\nBitte versuchen Sie es erneut."), e);
    }
}
