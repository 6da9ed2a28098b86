// The pre-calculation service's module: its transactions, creation,
// numbering and the plain lookups.
#include "quotations/vorkalk/datavorkalk.h"
#include "quotations/vorkalk/parameternamen.h"

#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {
using vorkalk::kArtikelNr;
}

// The three transactions are created before the instance is entered in _dataVorkalk, so code that
// goes through the global finds them set.
T_dataVorkalk::T_dataVorkalk(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataVorkalk"));
    ta_Query = neueTransaktion(this, QStringLiteral("ta_Query"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    // The first instance claims the global; a further one works with its own transactions and
    // leaves the pointer as it is.
    if (!_dataVorkalk)
        _dataVorkalk = this;
}

T_dataVorkalk::~T_dataVorkalk()
{
    // Only the registered instance clears the pointer, so the end of a second one does not take
    // the service from the program. It is cleared before the transactions are closed.
    if (_dataVorkalk == this)
        _dataVorkalk = nullptr;
    transaktionenAbschliessen({ta_Query, ta_Exec, ta_Lokal});
}

// Asks for a fresh transaction on ta_Exec instead of joining a running one, so a routine that is
// already writing there draws its number itself, as _Artikelkosten_Anlegen does. Nothing is caught
// here: an exception goes on to the caller.
int T_dataVorkalk::nextNummer(const QString& prozedurName)
{
    return naechsteNummer(ta_Exec, prozedurName, TransaktionsBeginn::Neu);
}

int T_dataVorkalk::_VkArbeit_NextNummer() { return nextNummer(QStringLiteral("VKARBEIT_NEXTNUMMER")); }
int T_dataVorkalk::_VkStueck_NextNummer() { return nextNummer(QStringLiteral("VKSTUECK_NEXTNUMMER")); }
int T_dataVorkalk::_VkArtikelkosten_NextNummer() { return nextNummer(QStringLiteral("VKARTIKELKOSTEN_NEXTNUMMER")); }
int T_dataVorkalk::_VkArtikelPreise_NextNummer() { return nextNummer(QStringLiteral("VKARTIKELPREISE_NEXTNUMMER")); }
int T_dataVorkalk::_Preise_NextNummer() { return nextNummer(QStringLiteral("PREISE_NEXTNUMMER")); }
int T_dataVorkalk::_Preise_Ek_NextNummer() { return nextNummer(QStringLiteral("PREISE_EK_NEXTNUMMER")); }

// Wraps nextNummer, which throws, so that the caller gets a Fehler answer instead. The number is
// not compared with VKARTIKEL here; one that is already taken shows when _VkArtikel_Erzeugen
// answers with Erzeugt false.
TErgebnis<QString> T_dataVorkalk::_Gen_VkArtikelNr()
{
    try {
        const int n = nextNummer(QStringLiteral("GEN_VKARTIKELNR"));
        // The number is not padded: prefix "V-", number 57 and suffix "/K" give "V-57/K".
        return _dataGlobal->ARTIKELNR_PRAEFIX + QString::number(n) + _dataGlobal->ARTIKELNR_SUFFIX;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der nächsten Vorkalkulationsartikelnummer."),
                                   e);
    }
}

// Relies on a default-constructed TVorgangZielBelegData not being Aktiv, so that the full overload
// skips its hand-over to a target document.
TErgebnis<TVkArtikelErzeugt> T_dataVorkalk::_VkArtikel_Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung,
                                                                int MehNr, const QString& Typ, int Artikelgruppe)
{
    TVorgangZielBelegData kein;
    return _VkArtikel_Erzeugen(ArtikelNr, Bezeichnung, MehNr, kein, Typ, Artikelgruppe);
}

// Works in three stages: the article through the procedure, committed by itself; then the default
// cost lines; then the entry in the target document. A failure in a later stage therefore leaves
// the article in place. The caller has to tell three outcomes apart: Fehler, Erzeugt false, and
// Erzeugt true with a possibly filled Kostenfehler.
TErgebnis<TVkArtikelErzeugt> T_dataVorkalk::_VkArtikel_Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung,
                                                                int MehNr, TVorgangZielBelegData& Vorgang,
                                                                const QString& Typ, int Artikelgruppe)
{
    int gruppe = Artikelgruppe;
    // Only -1 asks for the default. With a default of 12, -1 becomes 12, while 0 or 7 stay as
    // given; without a default above 0 the -1 itself goes to the procedure.
    if (gruppe == -1 && _dataGlobal->VORKALK_VORGABE_WARENGRUPPE > 0)
        gruppe = _dataGlobal->VORKALK_VORGABE_WARENGRUPPE;
    QString erzeugt;
    try {
        // Fetched before the guard opens ta_Exec, so the lookup is not part of the write
        // transaction, yet inside the try, so that an exception from it also becomes the Fehler
        // answer.
        const int dmsGruppe = _dataGlobal->_Get_DMS_GruppenNummer();
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The customer comes from the public field Vk_KundenNr, not from an argument. It has to be
        // set before the call and is not reset here, so the next article takes it too. The price
        // date is today at the start of the day, without the current time.
        auto p = prozedur(ta_Exec, QStringLiteral("VKARTIKEL_ERZEUGEN"),
                          {{QStringLiteral("I_CARTIKELNR"), ArtikelNr},
                           {QStringLiteral("I_CARTIKELBEZ"), Bezeichnung},
                           {QStringLiteral("I_IMEHNR"), MehNr},
                           {QStringLiteral("I_DPREISDATUM"), QDate::currentDate().startOfDay()},
                           {QStringLiteral("I_CKALKULATOR"), Aktueller_Anmeldename},
                           {QStringLiteral("I_CARTKUNDE"), Vk_KundenNr},
                           {QStringLiteral("I_CKALKULATIONFERTIG"), QStringLiteral("N")},
                           {QStringLiteral("I_CRABATTFAEHIG"), QStringLiteral("J")},
                           {QStringLiteral("I_CTYP"), Typ},
                           {QStringLiteral("I_IKALKART"), 0},
                           {QStringLiteral("I_CMAT_REST_NICHT_VERRECHNEN"), QStringLiteral("N")},
                           {QStringLiteral("I_IMATERIALNR"), 0},
                           {QStringLiteral("I_IARTIKELGRUPPENR"), gruppe},
                           {QStringLiteral("I_IDMS_GRUPPE_NR"), dmsGruppe}});
        p->execProc();
        erzeugt = p->paramByName(QStringLiteral("O_CVKARTIKEL_ERZEUGT")).asString().trimmed();
        // The commit has to come before the cost lines: _Artikelkosten_Anlegen works on the same
        // ta_Exec and would take a transaction still open there for a running copy, neither
        // committing its line nor turning an error into an answer.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen des Vorkalkulationsartikels."), e);
    }
    // Any answer but "J" is a normal result and no error. Vk_Erzeugt and Vorgang stay untouched,
    // so the caller can try again with another number and the same Vorgang.
    if (erzeugt != QLatin1String("J"))
        return TVkArtikelErzeugt{};
    // Set before the cost lines are made, because the article already exists even if some of them
    // fail.
    Vk_Erzeugt = 1;
    // the article stands; cost lines that failed go with the answer
    const TVkArtikelErzeugt neu{true, _Vorgabe_Artikelkosten_Erzeugen(ArtikelNr)};
    // Vorgang belongs to the caller, who sees the new number in BelegNr afterwards. Aktiv is
    // cleared last, so that a second creation with the same object does not enter itself in the
    // target document again.
    if (Vorgang.Aktiv) {
        Vorgang.BelegNr = ArtikelNr;
        Vorgang.PosNr = 0;
        _dataGlobal->_Vorgang_Ziel_Beleg_Setzen(Vorgang);
        Vorgang.Aktiv = false;
    }
    return neu;
}

// Reads all templates first and then writes line by line, each in its own transaction when ta_Exec
// is idle. With five templates of which the third fails, four lines stand and the list holds one
// entry.
QList<TErgebnis<>> T_dataVorkalk::_Vorgabe_Artikelkosten_Erzeugen(const QString& ArtikelNr)
{
    QList<TErgebnis<>> fehlgeschlagen;
    try {
        // Filled by position from the braces below. Seven neighbouring fields are strings, so a
        // swapped pair would compile without complaint; keep the order here and in the push_back
        // the same.
        struct Vorlage {
            QString bez, art, erf, edit, angebot, standard, zusatz;
            double wert;
            int plusminus, einheit, bezug;
        };
        std::vector<Vorlage> vorlagen;
        {
            // The inner block ends the guard, and with it the read on ta_Query, before the first
            // cost line is written.
            TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
            auto q = abfrage(ta_Query, QStringLiteral(
                                           "select kw.KOSTENBEZEICHNUNG, kw.KOSTENART, kw.ERFORDERLICH, kw.EDITIERBAR, "
                                           "kw.ANZEIGEIMANGEBOT, kw.STANDARDKOSTEN, kw.ZUSATZARTIKELNR, kw.WERT, "
                                           "kw.PLUSMINUS, kw.EINHEIT, kw.BEZUG from KALKULATIONSWERTE kw "
                                           "where (kw.ERFORDERLICH = 'J') order by kw.NUMMER"));
            q->open();
            for (; !q->eof(); q->next()) {
                auto s = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString(); };
                auto i = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asInteger(); };
                vorlagen.push_back({s("KOSTENBEZEICHNUNG"), s("KOSTENART"), s("ERFORDERLICH"), s("EDITIERBAR"),
                                    s("ANZEIGEIMANGEBOT"), s("STANDARDKOSTEN"), s("ZUSATZARTIKELNR"),
                                    q->fieldByName(QStringLiteral("WERT")).asDouble(), i("PLUSMINUS"), i("EINHEIT"),
                                    i("BEZUG")});
            }
            q->close();
            ta.festschreiben();
        }
        for (const Vorlage& v : vorlagen) {
            // The order changes here: the struct holds angebot before standard, but
            // _Artikelkosten_Anlegen expects Standardkosten before AnzeigeImAngebot.
            const TErgebnis<> r = _Artikelkosten_Anlegen(ArtikelNr, v.bez, v.art, v.wert, v.erf, v.plusminus,
                                                         v.einheit, v.bezug, v.edit, v.standard, v.angebot, v.zusatz);
            // a line that failed does not stop the others
            if (!r)
                fehlgeschlagen << r;
        }
    } catch (const std::exception& e) {
        // Reached when reading the templates fails, but also when _Artikelkosten_Anlegen throws on
        // instead of answering. The remaining lines are then not attempted; failures gathered
        // before stay in the list.
        fehlgeschlagen << TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen der Vorgabe-Artikelkosten."), e);
    }
    return fehlgeschlagen;
}

// Behaves in two ways, depending on ta_Exec. When idle, the line is committed here and an error
// comes back as the answer; when a transaction is already running, the line is left for its owner
// to commit and an error is thrown, so such a caller has to be ready for an exception.
TErgebnis<> T_dataVorkalk::_Artikelkosten_Anlegen(const QString& ArtikelNr, const QString& Kostenbezeichnung,
                                           const QString& Kostenart, double Wert, const QString& Erforderlich,
                                           int PlusMinus, int Einheit, int Bezug, const QString& Editierbar,
                                           const QString& Standardkosten, const QString& AnzeigeImAngebot,
                                           const QString& ZusatzArtikelNr)
{
    try {
        // joins the transaction of a running copy, else its own
        TransaktionsWaechter ta(gebunden(ta_Exec));
        // Drawn inside this guard and not through nextNummer, which would ask for a new
        // transaction on the same ta_Exec.
        auto p = prozedur(ta_Exec, QStringLiteral("VKARTIKELKOSTEN_NEXTNUMMER"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into VkArtikelkosten (NUMMER,ARTIKELNR,KOSTENBEZEICHNUNG,KOSTENART,WERT,"
                                  "ERFORDERLICH,PLUSMINUS,EINHEIT, BEZUG,EDITIERBAR,STANDARDKOSTEN,ANZEIGEIMANGEBOT,"
                                  "ZUSATZARTIKELNR) values(:NUMMER,:ARTIKELNR,:KOSTENBEZEICHNUNG,:KOSTENART,:WERT,"
                                  ":ERFORDERLICH,:PLUSMINUS,:EINHEIT,:BEZUG,:EDITIERBAR,:STANDARDKOSTEN,"
                                  ":ANZEIGEIMANGEBOT,:ZUSATZARTIKELNR)"),
                   {{QStringLiteral("NUMMER"), nummer},
                    {QStringLiteral("ARTIKELNR"), ArtikelNr},
                    {QStringLiteral("KOSTENBEZEICHNUNG"), Kostenbezeichnung},
                    {QStringLiteral("KOSTENART"), Kostenart},
                    {QStringLiteral("WERT"), Wert},
                    {QStringLiteral("ERFORDERLICH"), Erforderlich},
                    {QStringLiteral("PLUSMINUS"), PlusMinus},
                    {QStringLiteral("EINHEIT"), Einheit},
                    {QStringLiteral("BEZUG"), Bezug},
                    {QStringLiteral("EDITIERBAR"), Editierbar},
                    {QStringLiteral("STANDARDKOSTEN"), Standardkosten},
                    {QStringLiteral("ANZEIGEIMANGEBOT"), AnzeigeImAngebot},
                    {QStringLiteral("ZUSATZARTIKELNR"), ZusatzArtikelNr}});
        // Only a transaction this guard began may be committed; committing a joined one would make
        // half a copy permanent.
        if (ta.eigene())
            ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // The guard has been destroyed by the time the handler runs, so a transaction of its own
        // is over; one still active belongs to the caller.
        if (ta_Exec->active())
            throw;  // a running copy rolls back as a whole
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Erzeugen von Artikelkosten"), e);
    }
}

// --- reading ---------------------------------------------------------------------

QString T_dataVorkalk::_Meldung_VkArtikel_Fehlt(const QString& ArtikelNr)
{
    return QStringLiteral("Der Vorkalkulationsartikel mit der Artikelnummer ") + ArtikelNr
           + QStringLiteral(" konnte nicht ermittelt werden.");
}

// The search is for the upper-cased number: "ab-1" looks for "AB-1". It runs on ta_Lokal, apart
// from the other lookups. An error is thrown, not answered as false.
bool T_dataVorkalk::_VkArtikel_Existiert(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    const bool gefunden = wert(ta_Lokal, QStringLiteral("select A.NUMMER from VKARTIKEL A where A.ARTIKELNR = :cArtikelNr"),
                               {{kArtikelNr, ArtikelNr.toUpper()}})
                              .isValid();
    ta.festschreiben();
    return gefunden;
}

// Compares the number as typed, so for input in lower case the answer can differ from that of
// _VkArtikel_Existiert.
bool T_dataVorkalk::_VkArtikelNr_Vorhanden(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
    const bool gefunden =
        wert(ta_Query, QStringLiteral("select vka.ARTIKELNR from VKARTIKEL vka where (vka.ARTIKELNR = :cArtikelNr)"),
             {{kArtikelNr, ArtikelNr}})
            .isValid();
    ta.festschreiben();
    return gefunden;
}

// A missing article gives an empty text, the same as an article without a description; errors are
// thrown.
QString T_dataVorkalk::_VkArtikel_Get_Bezeichnung(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
    const QVariant v = wert(ta_Query, QStringLiteral("select ARTIKELBEZ from VKARTIKEL where ARTIKELNR = :cArtikelNr"),
                            {{kArtikelNr, ArtikelNr}});
    ta.festschreiben();
    return v.toString();
}

// A missing article and an empty MEHNR both give 0, which _VkArtikel_Get_Mengeneinheit takes as
// "no unit".
int T_dataVorkalk::_VkArtikel_Get_MehNr(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
    const QVariant v = wert(ta_Query, QStringLiteral("select MEHNR from VKARTIKEL where ARTIKELNR = :cArtikelNr"),
                            {{kArtikelNr, ArtikelNr}});
    ta.festschreiben();
    return v.toInt();
}

TErgebnis<QString> T_dataVorkalk::_VkArtikel_Get_Mengeneinheit(const QString& ArtikelNr)
{
    const int meh = _VkArtikel_Get_MehNr(ArtikelNr);
    // No unit is a successful, empty answer and no Fehler. An exception from the lookup above is
    // not caught here, though, and passes by the TErgebnis.
    if (meh <= 0)
        return QString();
    return _dataGlobal->_GLOB_GET_MEHBEZ(meh);
}

// 0 stands for a missing article as well as for one without a group.
int T_dataVorkalk::_VkArtikel_Get_Warengruppe(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
    const QVariant v = wert(ta_Query, QStringLiteral("select ARTIKELGRUPPENR from VKARTIKEL where ARTIKELNR = :cArtikelNr"),
                            {{kArtikelNr, ArtikelNr}});
    ta.festschreiben();
    return v.toInt();
}

TErgebnis<QVariant> T_dataVorkalk::lesen(mv::db::Transaction* t, const QString& sql, const QString& ArtikelNr,
                                         const QString& meldung)
{
    QVariant ergebnis;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(t), meldung, [&] { ergebnis = wert(t, sql, {{kArtikelNr, ArtikelNr}}); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return ergebnis;
}

// Each cost is defaulted by itself, since in SQL a sum with one null is null: 120 and null give
// 120, not 0.
TErgebnis<double> T_dataVorkalk::_VkArtikel_Get_Einmalkosten(const QString& ArtikelNr)
{
    const TErgebnis<QVariant> v =
        lesen(ta_Query,
              QStringLiteral("select coalesce(PROGRAMMKOSTEN, 0) + coalesce(WERKZEUGKOSTEN, 0) from VKARTIKEL "
                             "where ARTIKELNR = :cArtikelNr"),
              ArtikelNr,
              QStringLiteral("Problem beim Ermitteln der einmaligen Kosten von VK-Artikel '%1'.").arg(ArtikelNr));
    if (!v)
        return v;
    return v->toDouble();
}

// A count always returns a row, so an unknown number gives 0 and thus false. It covers the parts
// lists of all VK articles, not one in particular.
TErgebnis<bool> T_dataVorkalk::_Artikel_In_Stueckliste_Enthalten(const QString& ArtikelNr)
{
    const TErgebnis<QVariant> v = lesen(
        ta_Query,
        QStringLiteral("select count(vks.ARTIKELNR) as ANZAHL_VERWENDET_STUECKLI from VKSTUECK vks "
                       "where (vks.UTEILNR = :cArtikelNr)"),
        ArtikelNr,
        QStringLiteral("Problem beim Prüfen des Enthaltenseins in Stücklisten von VK-Artikel '%1'.").arg(ArtikelNr));
    if (!v)
        return v;
    return v->toInt() > 0;
}

// Built like the parts-list check, but on the positions of all quotations, whatever their state.
TErgebnis<bool> T_dataVorkalk::_Artikel_In_Angeboten_Enthalten(const QString& ArtikelNr)
{
    const TErgebnis<QVariant> v = lesen(
        ta_Query,
        QStringLiteral("select count(P.ANGEBOTNR) as ANZAHL_VERWENDET_ANGEBOT from ANGEBOTPOS P "
                       "where (P.ARTIKELNR = :cArtikelNr)"),
        ArtikelNr,
        QStringLiteral("Problem beim Prüfen des Enthaltenseins in Angeboten von VK-Artikel '%1'.").arg(ArtikelNr));
    if (!v)
        return v;
    return v->toInt() > 0;
}

// The weight comes from a procedure that is read like a table. Unlike the other reads through
// lesen it runs on ta_Exec, which the writing routines share, and asks for a new transaction
// there, so it does not belong inside a running write.
TErgebnis<double> T_dataVorkalk::_Rohgewicht_Rechnen(const QString& ArtikelNr)
{
    const TErgebnis<QVariant> v =
        lesen(ta_Exec, QStringLiteral("select r.DROHGEWICHT from VKART_GET_ROHGEWICHT_GESAMT(:cArtikelNr, 0) r"),
              ArtikelNr, QStringLiteral("Fehler beim Ermitteln des Rohgewichtes für Artikel '%1'").arg(ArtikelNr));
    if (!v)
        return v;
    return v->toDouble();
}
