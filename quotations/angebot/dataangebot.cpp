// The quotation service's module: heads, positions, ordered marks, the
// position check and the article take-over into the master.
#include "quotations/angebot/angebotsanfang.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/dienstzugriff.h"

#include <QDateTime>
#include <memory>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/vorkalk/datavorkalk.h"

using namespace datenzugriff;

namespace {

// The blank test works on the trimmed text, but the value handed back is the original, so "   "
// becomes null while " A1 " keeps its spaces. A caller that wants them gone trims first, as
// _AngebotKopf_Neu does for the customer number.
QVariant textOderNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s);
}

// Only 0 counts as "no value": 0 is written as null, while 7 and also -1 go through unchanged.
// That matters for ANFRAGENR and ANFRAGEPOS, where -1 is a real entry that has to reach the table.
QVariant zahlOderNull(int n)
{
    return n == 0 ? QVariant() : QVariant(n);
}

} // namespace

// The first instance built becomes the program-wide one; a further instance gets its own two
// transactions but leaves the global pointer alone. ta_Exec carries the writing routines here,
// ta_View the reads that come before or stand beside them.
T_dataAngebot::T_dataAngebot(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataAngebot"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    if (!_dataAngebot)
        _dataAngebot = this;
}

// Only the registered instance clears the global pointer, so destroying a second one does not take
// the service away from the rest of the program. The pointer is cleared before the transactions
// are closed.
T_dataAngebot::~T_dataAngebot()
{
    if (_dataAngebot == this)
        _dataAngebot = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

TErgebnis<int> T_dataAngebot::_AngebotStamm_NextNummer()
{
    // The lambda fills n by reference. The -1 never reaches a caller as a number, because a failed
    // run returns r and leaves n unread.
    int n = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der nächsten Angebotsnummer."),
        [&] { n = _Angebot_Naechste_Nummer(ta_Exec); }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return n;
}

TErgebnis<int> T_dataAngebot::_AngebotKopf_Neu(const QString& KundenNr, const QString& KundAnfrageNr,
                                               const QString& ProjektNr)
{
    // the standard texts are read before the head's transaction starts
    const TErgebnis<TVorUndNachspann> standardtexte = _Angebot_Standardtexte();
    // Leaving here means no quotation number has been drawn yet, so a failure to read the texts
    // costs nothing.
    if (!standardtexte)
        return standardtexte;
    const TVorUndNachspann& standard = *standardtexte;
    int nr = -1;
    const QString meldung = QStringLiteral("Problem beim Anlegen des Angebotkopfsatzes.");
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] {
        TransaktionsWaechter ta(ta_Exec);
        // The number is drawn in the transaction that also inserts the head, not through
        // _AngebotStamm_NextNummer, which would run and commit a transaction of its own on
        // ta_Exec.
        nr = _Angebot_Naechste_Nummer(ta_Exec);
        // Midnight of the current day, taken once, so that ANFRAGEDATUM and ERSTELLUNGSDATUM of a
        // new head carry the same value without a time of day.
        const QDateTime heute = QDate::currentDate().startOfDay();
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, ANFRAGEDATUM, KUNDANFRAGENR, "
                                  "PROJEKTNR, USERNAME, NACHGEFRAGT, ERSTELLUNGSDATUM, VORSPANN, NACHSPANN, "
                                  "ADRESSE_VERSION, DMS_GRUPPE_NR) values (:ANGEBOTNR, :KUNDENNR, :ANFRAGEDATUM, "
                                  ":KUNDANFRAGENR, :PROJEKTNR, :USERNAME, 'N', :ERSTELLUNGSDATUM, :VORSPANN, "
                                  ":NACHSPANN, 1, :DMS_GRUPPE_NR)"),
                   {{QStringLiteral("ANGEBOTNR"), nr},
                    {QStringLiteral("KUNDENNR"), textOderNull(KundenNr.trimmed())},
                    {QStringLiteral("ANFRAGEDATUM"), heute},
                    {QStringLiteral("KUNDANFRAGENR"), textOderNull(KundAnfrageNr)},
                    {QStringLiteral("PROJEKTNR"), textOderNull(ProjektNr)},
                    {QStringLiteral("USERNAME"), Aktueller_Anmeldename},
                    {QStringLiteral("ERSTELLUNGSDATUM"), heute},
                    {QStringLiteral("VORSPANN"), standard.Vorspann},
                    {QStringLiteral("NACHSPANN"), standard.Nachspann},
                    {QStringLiteral("DMS_GRUPPE_NR"), _dataGlobal->_Get_DMS_GruppenNummer()}});
        // The change is announced through the guard before the commit, with the number just drawn;
        // that is why the report sits inside the lambda, where both the guard and nr are at hand.
        ta.melden(aenderung::Angebot{nr}, TAenderung::Neu);
        ta.festschreiben();
    }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nr;
}

// Works in two modes. Without a transaction it opens its own on ta_Exec, commits and turns an
// exception into a failure value. With one it joins the caller's work, does not commit and lets
// exceptions through, so a caller that passes a transaction must be ready to catch.
TErgebnis<int> T_dataAngebot::_Insert_Angebotsposition(const TAngebotPosDaten& d, mv::db::Transaction* Transaktion)
{
    // Each placeholder here needs an entry of the same name in the value map below, so a new
    // column means a change in both places. AUFTRAGERHALTEN and ABSAGENR are fixed literals and
    // therefore have no entry.
    static const QString kInsert = QStringLiteral(
        "Insert Into ANGEBOTPOS (ANGEBOTNR, POS, ARTIKELNR, ARTIKELBEZ, MEHNR, BEMERKUNG, BMENGE, EINZELPREIS, "
        "PREISART, RABATT, SUMME, AUFTRAGERHALTEN, SKONTOFAEHIG, ABSAGENR, MWSTPROZ, MWST, GESAMT, PREISMENGE, "
        "WERTART, MWSTNR, MWSTFIBUCODE, ANFRAGENR, ANFRAGEPOS, ARTIKELBEZ_FREMDSPRACHE) Values (:ANGEBOTNR, :POS, "
        ":ARTIKELNR, :ARTIKELBEZ, :MEHNR, :BEMERKUNG, :BMENGE, :EINZELPREIS, :PREISART, :RABATT, :SUMME, 'N', "
        ":SKONTOFAEHIG, 0, :MWSTPROZ, :MWST, :GESAMT, :PREISMENGE, :WERTART, :MWSTNR, :MWSTFIBUCODE, :ANFRAGENR, "
        ":ANFRAGEPOS, :ARTIKELBEZ_FREMDSPRACHE) Returning NUMMER");
    mv::db::Transaction* t = Transaktion ? Transaktion : gebunden(ta_Exec);
    try {
        TransaktionsWaechter ta(t, Transaktion ? TransaktionsBeginn::StartenOderBeitreten : TransaktionsBeginn::Neu);
        mv::db::Statement st(t->defaultDatabase(), t);
        st.setSql(kInsert);
        // Amounts are written exactly as supplied; SUMME, MWST and GESAMT are not recomputed or
        // checked against quantity and price. The optional references MEHNR, MWSTNR, ANFRAGENR and
        // ANFRAGEPOS turn from 0 into null, whereas a discount or price of 0 stays 0.
        const QVariantMap werte{{QStringLiteral("ANGEBOTNR"), d.AngebotNr},
                                {QStringLiteral("POS"), d.Pos},
                                {QStringLiteral("ARTIKELNR"), d.ArtikelNr},
                                {QStringLiteral("ARTIKELBEZ"), d.ArtikelBez},
                                {QStringLiteral("MEHNR"), zahlOderNull(d.MehNr)},
                                {QStringLiteral("BEMERKUNG"), d.Bemerkung},
                                {QStringLiteral("BMENGE"), d.BMenge},
                                {QStringLiteral("EINZELPREIS"), d.EinzelPreis},
                                {QStringLiteral("PREISART"), d.PreisArt},
                                {QStringLiteral("RABATT"), d.Rabatt},
                                {QStringLiteral("SUMME"), d.Summe},
                                {QStringLiteral("SKONTOFAEHIG"), d.Skontofaehig ? QStringLiteral("J") : QStringLiteral("N")},
                                {QStringLiteral("MWSTPROZ"), d.MwstProz},
                                {QStringLiteral("MWST"), d.Mwst},
                                {QStringLiteral("GESAMT"), d.Gesamt},
                                {QStringLiteral("PREISMENGE"), d.PreisMenge},
                                {QStringLiteral("WERTART"), d.WertArt},
                                {QStringLiteral("MWSTNR"), zahlOderNull(d.MwstNr)},
                                {QStringLiteral("MWSTFIBUCODE"), d.MwstFibuCode},
                                {QStringLiteral("ANFRAGENR"), zahlOderNull(d.AnfrageNr)},
                                {QStringLiteral("ANFRAGEPOS"), zahlOderNull(d.AnfragePos)},
                                {QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"), d.ArtikelBezFremdsprache}};
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            st.paramByName(it.key()).setValue(it.value());
        t->ensureActive();
        st.execQuery();
        // NUMMER comes from the Returning clause of the insert and must be fetched before the
        // statement is closed.
        const int nummer = st.fieldByName(QStringLiteral("NUMMER")).asInteger();
        st.close();
        ta.melden(aenderung::Angebot{d.AngebotNr, d.Pos});
        // Committing a joined transaction here would make the caller's half-finished work
        // permanent, so that step is left to its owner.
        if (!Transaktion)
            ta.festschreiben();
        return nummer;
    } catch (const std::exception& e) {
        // in the caller's transaction the caller answers and rolls back
        if (Transaktion)
            throw;
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen einer Angebotsposition."), e);
    }
}

TErgebnis<> T_dataAngebot::_AngebotPos_Update_ArtikelNr(int PosNummer, const QString& ArtikelNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ersetzen der Artikelnummer in der Angebotsposition."),
        [&] {
            // The row is addressed by its unique NUMMER, not by the position number POS, which
            // several rows may share. The statement sets the article number only; description,
            // price and VAT columns are not part of it.
            ausfuehren(ta_Exec,
                       QStringLiteral("update ANGEBOTPOS ap set ap.ARTIKELNR = :cArtikelNr where (ap.NUMMER = "
                                      ":iPosNummer)"),
                       {{QStringLiteral("cArtikelNr"), ArtikelNr}, {QStringLiteral("iPosNummer"), PosNummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Wert goes to the procedure as given, without a check; the callers in this module pass "J" or
// "N". Each call is a transaction of its own, so marking several rows through it is not one atomic
// step.
TErgebnis<> T_dataAngebot::_AngebotPos_AuftragErhalten_Intern(int PosNummer, const QString& Wert)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Setzen des Status 'Auftrag erhalten'."),
        [&] {
            auto p = prozedur(ta_Exec, QStringLiteral("ANGEBOTPOS_AUFTRAGERHALTEN"),
                              {{QStringLiteral("NUMMER"), PosNummer}, {QStringLiteral("CAUFTRAGERHALTEN"), Wert}});
            p->execProc();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> T_dataAngebot::_AngebotPos_AuftragErhalten_Satz(int PosNummer, bool Erhalten)
{
    // A number of 0 or below names no stored row and counts as done: the answer is success and the
    // database is not touched.
    if (PosNummer <= 0)
        return {};
    return _AngebotPos_AuftragErhalten_Intern(PosNummer, Erhalten ? QStringLiteral("J") : QStringLiteral("N"));
}

TErgebnis<> T_dataAngebot::_AngebotPos_AuftragErhalten(int AngebotNr, int AngebotPos, int Erhalten,
                                                         bool AlleMarkieren)
{
    // The row numbers are collected completely and the reading transaction on ta_View is finished
    // before any row is marked on ta_Exec. The question to the user is thus also asked with no
    // read left open.
    QList<int> nummern;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select ap.NUMMER from ANGEBOTPOS ap where (ap.ANGEBOTNR = :iAngebotNr) and "
                                        "(ap.POS = :iAngebotPos) order by ap.NUMMER"),
                         {{QStringLiteral("iAngebotNr"), AngebotNr}, {QStringLiteral("iAngebotPos"), AngebotPos}});
        q->open();
        for (; !q->eof(); q->next())
            nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Satznummer für Angebotsposotion."), e);
    }
    // No row under that position number is a success, not an error, so callers cannot tell from
    // the answer whether anything was marked.
    if (nummern.isEmpty())
        return {};
    // several rows: the window asks, then calls again with the answer
    if (nummern.size() > 1 && !AlleMarkieren)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Es gibt mehrere Angebotspositionen mit der angegebenen "
                                                      "Positionsnummer.\r\nMöchten Sie alle diese Positionen "
                                                      "entsprechend markieren?"));
    // every row is tried; the first failure is the answer
    const QString wert = Erhalten != 0 ? QStringLiteral("J") : QStringLiteral("N");
    // Starts as success and is replaced only while it still is one. With rows 11, 12 and 13 where
    // 12 and 13 fail, 11 stays marked, 13 is still tried, and the answer is the failure of 12.
    TErgebnis<> ergebnis;
    for (int n : nummern)
        if (const TErgebnis<> r = _AngebotPos_AuftragErhalten_Intern(n, wert); !r && ergebnis)
            ergebnis = r;
    return ergebnis;
}

// The grouping does the main work: rows with the same position number and article collapse into
// one. A position number that still comes twice therefore has two different articles. Position 1
// with article X in three scale rows gives one row and passes; position 2 with X and Y gives two
// and fails. A null article number forms a group of its own and so counts as different from a
// filled one.
TErgebnis<bool> T_dataAngebot::_Check_AngebotsposZuArtikelnummer(int AngebotNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("Select POS, ARTIKELNR From ANGEBOTPOS Where ANGEBOTNR = :ANGEBOTNR And "
                                        "PREISART = 'A' Group By POS, ARTIKELNR Order By POS"),
                         {{QStringLiteral("ANGEBOTNR"), AngebotNr}});
        q->open();
        // Comparing with just the previous row is enough because the query sorts by POS, which
        // puts equal numbers next to each other. Without that order a conflict could be missed.
        int vorige = -1;
        bool ok = true;
        for (; !q->eof(); q->next()) {
            const int pos = q->fieldByName(QStringLiteral("POS")).asInteger();
            if (pos == vorige) {
                ok = false;
                break;
            }
            vorige = pos;
        }
        q->close();
        ta.festschreiben();
        return ok;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen der Angebotspositionen."), e);
    }
}

// The select yields the constant 1 for a hit, so what counts is whether a value came back at all,
// not what it is. A database error also gives false; the answer then means "not confirmed" rather
// than "known to be absent".
bool T_dataAngebot::_Stammartikel_Vorhanden(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const bool da = wert(ta_View, QStringLiteral("select 1 from ARTIKEL a where a.ARTIKELNR = :cArtikelNr"),
                             {{QStringLiteral("cArtikelNr"), ArtikelNr}})
                            .isValid();
        ta.festschreiben();
        return da;
    } catch (const std::exception&) {
        return false;
    }
}

// First reads whether the number is a pre-calculation article and which parts it has, then takes
// one of two ways: a plain master article through the article service, or the take-over through
// the pre-calculation service. It does not ask whether the master already has the article;
// _Stammartikel_Vorhanden is there for that.
TErgebnis<> T_dataAngebot::_Artikel_Anlegen(const QString& ArtikelNr, const QString& ArtikelBez, QString* Warnung)
{
    // Cleared before the first exit, so a text from an earlier call cannot be mistaken for a
    // warning of this one.
    if (Warnung)
        Warnung->clear();
    const QString nr = ArtikelNr.trimmed();
    if (nr.isEmpty())
        return TErgebnis<>::Abgebrochen();
    QString typ;
    bool vk = false;
    QList<QPair<QString, QString>> teile;  // parts of the pre-calculation article: number, type
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select * from VKARTIKEL where ARTIKELNR = :ARTIKELNR"),
                         {{QStringLiteral("ARTIKELNR"), nr}});
        q->open();
        if (!q->eof()) {
            vk = true;
            typ = q->fieldByName(QStringLiteral("TYP")).asString().trimmed();
        }
        q->close();
        // The parts list is resolved only for a pre-calculation article; for other numbers teile
        // stays empty and typ is not used.
        if (vk) {
            auto s = abfrage(ta_View, QStringLiteral("select * from Vorkalk_Stueckli_Aufl(:ARTIKELNR, 1)"),
                             {{QStringLiteral("ARTIKELNR"), nr}});
            s->open();
            // Parts of kind "S" are left out of the list and so are never taken over. Number and
            // type are copied into teile because the query is closed before the take-over begins.
            for (; !s->eof(); s->next())
                if (s->fieldByName(QStringLiteral("TEILEART")).asString().trimmed() != QLatin1String("S"))
                    teile.append({s->fieldByName(QStringLiteral("TEILENR")).asString().trimmed(),
                                  s->fieldByName(QStringLiteral("CTYP")).asString().trimmed()});
            s->close();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen des Stammartikels."), e);
    }

    if (!vk) {
        Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);
        QString ergebnis;
        const TErgebnis<> neu = artikel->_Artikel_Neu(nr, ArtikelBez, ergebnis);
        if (!neu)
            return neu;
        // The call can succeed and still leave the result text empty; that is treated as "no
        // article made" and answered as a stop, not as an error.
        if (ergebnis.trimmed().isEmpty())
            return TErgebnis<>::Abgebrochen();
        return {};
    }

    // When no program-wide pre-calculation service exists, a temporary one is used. It is held
    // here, at function level, because the lambda below uses the plain pointer until the last part
    // is done.
    std::unique_ptr<T_dataVorkalk> eigenesVk;
    T_dataVorkalk* vorkalk = _dataVorkalk;
    if (!vorkalk) {
        eigenesVk = std::make_unique<T_dataVorkalk>();
        vorkalk = eigenesVk.get();
    }
    QStringList probleme;
    // the article itself, then every part that is not a master article
    // reference; each step commits its own work
    // a step that failed stops the take-over and is the answer
    auto uebernehmen = [&](const QString& teil, const QString& teilTyp) -> TErgebnis<> {
        int status = 0;
        if (TErgebnis<> r = vorkalk->_VK_Artikel_In_Stamm(teil, teilTyp, QStringLiteral("J"), 0, status); !r)
            return r;
        if (TErgebnis<> r = vorkalk->_VK_Arbeitsplan_In_Stamm(teil, 0, status); !r)
            return r;
        // A negative status after a successful call is the milder case: the work plan was not
        // copied, but the parts list still follows and the take-over goes on. It has to be tested
        // here, since the next call receives the same variable.
        if (status < 0)
            probleme << QStringLiteral("Arbeitsplan von ") + teil + QStringLiteral(" nicht übernommen.");
        return vorkalk->_VK_Stueckliste_In_Stamm(teil, 0, status);
    };
    // The article goes first with the type read from VKARTIKEL, the parts follow with their own
    // types from the resolved list. If the second of three parts fails, the article and the first
    // part stay in the master and the third is not tried.
    if (TErgebnis<> r = uebernehmen(nr, typ); !r)
        return r;
    for (const auto& [teil, teilTyp] : teile)
        if (TErgebnis<> r = uebernehmen(teil, teilTyp); !r)
            return r;
    // Reached only when every step succeeded. After a failed step Warnung stays empty, even if
    // work plans had been noted before it, and the failure alone is the answer.
    if (!probleme.isEmpty() && Warnung)
        *Warnung = QStringLiteral("Beim Kopieren des Arbeitsplans sind folgende Probleme aufgetreten:\r\n\r\n")
                   + probleme.join(QStringLiteral("\r\n"));
    return {};
}
