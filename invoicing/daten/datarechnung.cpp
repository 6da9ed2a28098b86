// The invoice module's life and the small routines the invoice form, the
// payment entry and dunning share.
#include "invoicing/daten/datarechnung.h"

#include <QCoreApplication>
#include <utility>

#include "core/data/aenderungen.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Creates the shared invoice module and answers small, self-contained database questions about
// payments, e-mail settings, cancellation marks and serial ranges. The first instance built enters
// itself in the global pointer that _DataRechnung() hands out, and its destructor takes it out
// again. Each database routine opens a guard on one of the module's transactions, runs its
// statement and commits before returning. The TErgebnis routines turn exceptions into an answer
// with a German text, while the e-mail lookups reduce them to false. Both existence and serial
// lookups use ta_View; the remaining statements here run on ta_Exec.
T_dataRechnung::T_dataRechnung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataRechnung"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lauf = neueTransaktion(this, QStringLiteral("ta_Lauf"));
    if (!_dataRechnung)
        _dataRechnung = this;
}

T_dataRechnung::~T_dataRechnung()
{
    // Only the registered instance may clear the pointer. Destroying a second instance must leave
    // the first one reachable.
    if (_dataRechnung == this)
        _dataRechnung = nullptr;
    transaktionenAbschliessen({ta_Lauf, ta_Exec, ta_View});
}

T_dataRechnung* _DataRechnung()
{
    // The result of new is not assigned because the constructor registers the object itself. The
    // application object becomes its parent and deletes it at the end.
    if (!_dataRechnung)
        new T_dataRechnung(QCoreApplication::instance());
    return _dataRechnung;
}

void T_dataRechnung::mitteilen(const TErgebnis<>& r)
{
    // Done and Abgebrochen answers are dropped, so the list holds failures alone, in the order
    // they occurred.
    if (!r.ok() && r.art() != TErgebnisBasis::Abgebrochen)
        m_mitteilungen << r;
}

QList<TErgebnis<>> T_dataRechnung::_Mitteilungen_Abholen()
{
    // Hands the list over and leaves an empty one behind in one step, so each message is delivered
    // once.
    return std::exchange(m_mitteilungen, {});
}

// Works in two steps: the procedure supplies the sums paid, then the head supplies total and kind.
// With GESAMT 119.00, payments 116.62 and discount 2.38 the rest is 0 and the invoice counts as
// paid. For kind "G" with GESAMT -50.00 and -20.00 paid, the rest is -30.00, so it is still open.
TErgebnis<bool> T_dataRechnung::_Rechnung_Ist_Erledigt(int RechNr, double& Zahlung, double& Skonto)
{
    // Cleared before the first return, so the caller gets defined sums even for an invalid number
    // or a failed read.
    Zahlung = 0;
    Skonto = 0;
    if (RechNr <= 0)
        return false;
    // Declared outside the first try block because the comparison in the second one needs it.
    double gedeckt = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ZAHLUNG_GET_SUMMEN"), {{QStringLiteral("IRECHNUNGNR"), RechNr}});
        p->execProc();
        Zahlung = _Runden(2, p->paramByName(QStringLiteral("RSUMMEZAHLUNG")).asDouble());
        Skonto = _Runden(2, p->paramByName(QStringLiteral("RSUMMESKONTO")).asDouble());
        gedeckt = Zahlung + Skonto;
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Zahlungs-/Skontosummen.\r\n") + fehlerText(e), e);
    }
    try {
        // The sums are already committed and stored in the output parameters here. If reading the
        // head fails, the answer is an error but Zahlung and Skonto keep their values.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("select GESAMT, RECHGUTKZ from RECHKOPF where RECHNR = :iRechnungNr"),
                         {{QStringLiteral("iRechnungNr"), RechNr}});
        q->open();
        // A missing head is answered with false, not with an error, and the transaction is still
        // committed before leaving.
        if (q->eof()) {
            ta.festschreiben();
            return false;
        }
        const double gesamt = q->fieldByName(QStringLiteral("GESAMT")).asDouble();
        const QString art = q->fieldByName(QStringLiteral("RECHGUTKZ")).asString();
        q->close();
        ta.festschreiben();
        // Rounding the difference removes binary remainders. In doubles 0.70 + 0.10 falls just
        // short of 0.80, so without it a fully paid invoice would keep a tiny positive rest and
        // count as open.
        const double rest = _Runden(2, gesamt - gedeckt);
        return art == QLatin1String("G") ? rest >= 0 : rest <= 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Prüfen der Rechnung/Gutschrift aus Erledigt.\r\n")
                                       + fehlerText(e),
                                   e);
    }
}

TErgebnis<bool> T_dataRechnung::_Check_Rechnung_Exist(int RechNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // The number read is not used; a valid value alone proves that the row exists.
        const bool da = wert(ta_View, QStringLiteral("select RECHNR from RECHKOPF where RECHNR = :iRechNr"),
                             {{QStringLiteral("iRechNr"), RechNr}})
                            .isValid();
        ta.festschreiben();
        return da;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Überprüfen der Rechnungsnummer."), e);
    }
}

namespace {

// Shared by both e-mail lookups, so the SQL passed in must return the columns RECHNUNG_EMAIL and
// RECHNUNG_EMAIL_ADRESSE. A false result covers a missing row as well as a database error, and the
// caller cannot tell them apart.
bool emailLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte, QString& EMail,
                QString& Adresse)
{
    EMail = QStringLiteral("N");
    Adresse.clear();
    try {
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        auto q = abfrage(t, sql, werte);
        q->open();
        // Remembered now because the query is closed before the result is returned.
        const bool da = !q->eof();
        if (da) {
            EMail = q->fieldByName(QStringLiteral("RECHNUNG_EMAIL")).asString();
            Adresse = q->fieldByName(QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).asString();
        }
        q->close();
        ta.festschreiben();
        return da;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool T_dataRechnung::_Get_Rechnung_EMail_Kunde(const QString& KundenNr, QString& EMail, QString& Adresse)
{
    return emailLesen(ta_Exec,
                      QStringLiteral("select RECHNUNG_EMAIL, RECHNUNG_EMAIL_ADRESSE from KUNDEN where KUNDENNR = :cKundenNr"),
                      {{QStringLiteral("cKundenNr"), KundenNr}}, EMail, Adresse);
}

bool T_dataRechnung::_Get_Rechnung_EMail_RechAdresse(const QString& KundenNr, int RechAdrNr, QString& EMail,
                                                     QString& Adresse)
{
    return emailLesen(ta_Exec,
                      QStringLiteral("select RECHNUNG_EMAIL, RECHNUNG_EMAIL_ADRESSE from KDRECHAD where KUNDENNR = "
                                     ":cKundenNr and NUMMER = :iRechAdNr"),
                      {{QStringLiteral("cKundenNr"), KundenNr}, {QStringLiteral("iRechAdNr"), RechAdrNr}}, EMail,
                      Adresse);
}

// Deletes every payment row of the invoice, and an invoice without payments is also a success. The
// statement does not touch the head; its ZAHLUNG and ERLEDIGT are the business of
// _Rechne_Zahlungen.
TErgebnis<> T_dataRechnung::_Rechnung_Storno_Zahlungen_Loeschen(int RechNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from ZAHLUNG z where (z.RECHNR = :iRechnungNr)"),
                   {{QStringLiteral("iRechnungNr"), RechNr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Zahlungen zur Rechnung."), e);
    }
}

TErgebnis<> T_dataRechnung::_Rechnung_Storno_Set_Storno(int RechNr, const QString& cStorno, const QString& cStornoAnwender,
                                                 const QDateTime& dStornoDatum, const QString& cStornoGrund)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The mark itself is a parameter, so the value passed decides what STORNO becomes. The
        // user name is cut to 50 characters, and the reason replaces whatever text VORSPANN held
        // before.
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF rk set rk.STORNO = :cStorno, rk.STORNO_ANWENDER = :cStornoAnwender, "
                                  "rk.STORNO_DATUM = :dStornoDatum, rk.VORSPANN = :cStornoGrund "
                                  "where (rk.RECHNR = :iRechnungNr)"),
                   {{QStringLiteral("cStorno"), cStorno},
                    {QStringLiteral("cStornoAnwender"), cStornoAnwender.left(50)},
                    {QStringLiteral("dStornoDatum"), dStornoDatum},
                    {QStringLiteral("cStornoGrund"), cStornoGrund},
                    {QStringLiteral("iRechnungNr"), RechNr}});
        // Reported while the transaction is still open. An update that throws skips this line, so
        // it announces no change.
        ta.melden(aenderung::Rechnung{RechNr});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Eintragen des Storno-Vermerks in der Rechnung."), e);
    }
}

TErgebnis<> T_dataRechnung::_Rechnung_Storno_Set_LiefPos_NichtBerechnet(int RechNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The choice of delivery-note positions lies entirely in the stored procedure, which
        // receives just the invoice number. No result is read back.
        auto p = prozedur(ta_Exec, QStringLiteral("RECH_STORNO_SET_LIEFPOS_RECHKZ"),
                          {{QStringLiteral("I_IRECHNUNGNR"), RechNr}});
        p->execProc();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen der Berechnet-Kennzeichen in Lieferscheinpositionen."),
                                   e);
    }
}

TErgebnis<> T_dataRechnung::_Get_SerienNr_HerstellerNr(int LieferscheinNr, int LieferscheinPos, int& SN_START, int& SN_ENDE,
                                                int& HN_START, int& HN_ENDE)
{
    // Zero stands for "no range", so a position that is not found returns success with four zeros.
    SN_START = SN_ENDE = HN_START = HN_ENDE = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select lp.SN_START, lp.SN_ENDE, lp.HN_START, lp.HN_ENDE from LIEFPOS lp "
                                        "where (lp.LIEFERSCHEINNR = :iLieferscheinNr) and (lp.LIEFERSCHEINPOS = "
                                        ":iLieferscheinPos) order by lp.NUMMER"),
                         {{QStringLiteral("iLieferscheinNr"), LieferscheinNr},
                          {QStringLiteral("iLieferscheinPos"), LieferscheinPos}});
        q->open();
        // Several rows may share the position number; only the one with the lowest NUMMER is read.
        if (!q->eof()) {
            // The start decides for the whole pair. With SN_START 100, SN_ENDE 120, HN_START null
            // and HN_ENDE 7 the answer is 100, 120, 0, 0: an end without a start is ignored.
            if (!q->fieldByName(QStringLiteral("SN_START")).isNull()) {
                SN_START = q->fieldByName(QStringLiteral("SN_START")).asInteger();
                SN_ENDE = q->fieldByName(QStringLiteral("SN_ENDE")).asInteger();
            }
            if (!q->fieldByName(QStringLiteral("HN_START")).isNull()) {
                HN_START = q->fieldByName(QStringLiteral("HN_START")).asInteger();
                HN_ENDE = q->fieldByName(QStringLiteral("HN_ENDE")).asInteger();
            }
        }
        q->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Serien-/Herstellernummern."), e);
    }
}
