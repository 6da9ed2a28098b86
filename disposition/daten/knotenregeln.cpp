// The node rules: one per place and kind of a node in the parts tree. A
// rule reserves the node's demand, subtracts what stock has allotted,
// weighs the part's uncovered demand over all orders, puts what is still
// open on the demand list or into production and writes demand, open
// quantity, date and disposed flag back into the node.
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace dispo;

namespace {

const QString J = QStringLiteral("J");
const QString N = QStringLiteral("N");

bool istLagerauftrag(const QString& typ)
{
    return typ == QLatin1String("Lagerauftrag") || typ == QLatin1String("Lagerauftrag Teilesatz")
           || typ == QLatin1String("Lagerauftrag Tank");
}

// the stock-order demand list: every open quantity of a parts-set or tank
// order, in a plain stock order as the kind's parameter says
bool lagerauftragsliste(const QString& typ, const QString& parameter)
{
    if (typ == QLatin1String("Lagerauftrag Teilesatz") || typ == QLatin1String("Lagerauftrag Tank"))
        return true;
    return typ == QLatin1String("Lagerauftrag") && einstellung(parameter, "N") == J;
}

// the customer-order demand list, as the kind's parameter says
bool kundenauftragsliste(const QString& typ, const QString& parameter)
{
    return typ != QLatin1String("Lagerauftrag Teilesatz") && typ != QLatin1String("Lagerauftrag")
           && einstellung(parameter, "N") == J;
}

// Whether the part's demand over all orders is weighed as well. The setting defaults to "J", but
// without _dataGlobal the answer is false and the node rules skip _Fehlmenge_Termin.
bool gesamtbedarf()
{
    return _dataGlobal && einstellung(_dataGlobal->Dispo_Gesamtbedarf, "J") == J;
}

// Whether a work plan is made even when nothing is left to produce. Here a missing _dataGlobal
// counts as yes, the opposite of gesamtbedarf().
bool arbeitsplanImmer()
{
    return !_dataGlobal || einstellung(_dataGlobal->Dispo_Auftrag_Arbeitsplan_Immer_Erzeugen, "J") == J;
}

// Takes a pointer to the member, not its value, so the field is read only after _dataGlobal has
// been checked. Callers can name a setting without a null check of their own.
QString par(QString T_dataGlobal::* feld)
{
    return _dataGlobal ? _dataGlobal->*feld : QString();
}

struct Artikel {
    bool vorhanden = false;
    QString lagerteil;
};

} // namespace

// --- auxiliary ---------------------------------------------------------------------------

bool T_dataDisposition::_Autom_Reservieren(const QString& TeileArt) const
{
    if (!_dataGlobal)
        return true;
    QString wert;
    if (TeileArt == QLatin1String("B"))
        wert = _dataGlobal->BAUGRUPPEN_AUTOM_RESERVIEREN;
    else if (TeileArt == QLatin1String("E"))
        wert = _dataGlobal->EINZELTEILE_AUTOM_RESERVIEREN;
    else if (TeileArt == QLatin1String("K"))
        wert = _dataGlobal->KAUFTEILE_AUTOM_RESERVIEREN;
    else if (TeileArt == QLatin1String("D"))
        wert = _dataGlobal->DIENSTLEIST_AUTOM_RESERVIEREN;
    else if (TeileArt == QLatin1String("M"))
        wert = _dataGlobal->MATERIAL_AUTOM_RESERVIEREN;
    return wert.trimmed() != N;
}

// Only a material with a number is looked up in MATSTAMM; other kinds and a blank number answer
// true. On false, material() closes the node with "J" and open quantity 0, without reserving
// anything.
bool T_dataDisposition::_Material_Disponieren(const QString& TeileArt, const QString& TeileNr)
{
    if (TeileArt == QLatin1String("M") && !TeileNr.trimmed().isEmpty())
        return _Material_Disponieren_Im_Auftrag(TeileNr);
    return true;
}

bool T_dataDisposition::_Material_Disponieren_Im_Auftrag(const QString& MaterialNr)
{
    bool zahl = false;
    // MATERIALNR is bound as an integer, so a number with letters in it cannot be looked up and
    // answers false before the database is asked.
    const int nr = MaterialNr.trimmed().toInt(&zahl);
    if (!zahl)
        return false;
    try {
        return festLesen(ta_Reserve, QStringLiteral("select DISPONIEREN_IM_AUFTRAG from MATSTAMM where MATERIALNR = :NR"),
                     {{QStringLiteral("NR"), nr}})
                   .toString()
               == J;
    } catch (const std::exception&) {
        return false;
    }
}

// The demand of a node, rounded to two places. Below a parent it is the parent's production
// quantity times the node's parts-list quantity: 5 parents with 3 each give 15. A root
// (OberteileID 0) has no parent to multiply with and takes RBEDARF. The node rules call this
// instead of using the demand handed to them, so a parent's changed quantity is taken into
// account.
double T_dataDisposition::_Teil_Bedarf(int OberteileID, int TeileID)
{
    auto teil = [this](int nr, double& fertigung, double& stueckliste, double& bedarf) {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select RFERTIGUNGSMENGE, RSTUECKLIMENGE, RBEDARF from FERT_GET_STUECKFERT_TEIL(:NR)"),
                         {{QStringLiteral("NR"), nr}});
        q->open();
        // A part without a row counts as 0 in all three figures. The demand then becomes 0, and
        // the node rules close such a node as needing nothing.
        fertigung = q->eof() ? 0 : q->field(0).asDouble();
        stueckliste = q->eof() ? 0 : q->field(1).asDouble();
        bedarf = q->eof() ? 0 : q->field(2).asDouble();
        q->close();
        ta.festschreiben();
    };
    double f = 0, s = 0, b = 0;
    double wert = 0;
    if (OberteileID != 0) {
        double of = 0, os = 0, ob = 0;
        teil(OberteileID, of, os, ob);
        teil(TeileID, f, s, b);
        wert = of * s;
    } else {
        teil(TeileID, f, s, b);
        wert = b;
    }
    return _Runden_Kaufmaennisch(2, wert);
}

// The start of the operation with the lowest AGPOS. Callers pass the parent's TeileID, since a
// sub-part must be there when work on the parent begins, and test isValid() to fall back to the
// node's own date.
QDate T_dataDisposition::_Erster_Arbeitsgang_Start(int TeileID)
{
    return alsDatum(festLesen(ta_Lesen,
                          QStringLiteral("select first 1 STARTTERMIN from KOSTRES where TEILEID = :T order by AGPOS"),
                          {{QStringLiteral("T"), TeileID}}));
}

// Counts each requisition of the part, whatever its state, so a finished one also keeps the node
// rules from raising another.
bool T_dataDisposition::_Anforderung_Vorhanden(int TeileID)
{
    return festLesen(ta_Lesen, QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = :T"),
                 {{QStringLiteral("T"), TeileID}})
               .toInt()
           > 0;
}

// Decides the disposed flag from what is stored at the time of the call, so reservations and the
// marking of sub-parts must be written before it. Modus 1 is the root's case and asks only whether
// the sub-parts are disposed. Otherwise the checks run in order: kind not reserved automatically,
// reservations missing, nothing to produce, sub-parts.
QString T_dataDisposition::_Disponiert_Ermitteln(int TeileID, int OberteileID, int Modus, const QString& TeileArt,
                                                 const QString& TeileNr, double Fertigungsmenge, const QDate& Termin)
{
    Q_UNUSED(TeileNr);
    Q_UNUSED(Termin);
    auto untereDisponiert = [&] {
        return festProzedurAusgabe(ta_Lesen, QStringLiteral("STUECKFERT_UTEILE_DISPONIERT"),
                               {{QStringLiteral("INUMMER"), TeileID}}, QStringLiteral("CDISPONIERT"))
            .toString()
            .trimmed();
    };
    if (Modus == 1)
        return untereDisponiert() == J ? J : N;
    if (!_Autom_Reservieren(TeileArt))
        return J;
    // The parent needs a reservation too, not just the node. This is why the root of a stock order
    // gets one with quantity 0: without it no assembly or single part directly below could become
    // "J".
    if (!_Reservierung_Vorhanden(OberteileID) || !_Reservierung_Vorhanden(TeileID))
        return N;
    // With nothing left to produce no sub-parts are consumed, so their state does not matter. With
    // a quantity above 0 the node waits until they are disposed.
    if (Fertigungsmenge == 0)
        return J;
    if (Fertigungsmenge > 0)
        return untereDisponiert() == J ? J : N;
    return N;
}

QString T_dataDisposition::_Material_Disponiert_Ermitteln(int TeileID, int OberteileID)
{
    if (!_Autom_Reservieren(QStringLiteral("M")))
        return J;
    if (!_Reservierung_Vorhanden(OberteileID))
        return N;
    auto fertigung = [this](int nr) {
        return festLesen(ta_Lesen, QStringLiteral("select coalesce(FERTIGUNGSMENGE, 0) from STUECKFERT where NUMMER = :T"),
                     {{QStringLiteral("T"), nr}})
            .toDouble();
    };
    // This test comes before the one for the material's own reservation: a parent that produces
    // nothing needs no material, and material() closes a node without demand before it reserves.
    if (fertigung(OberteileID) == 0)
        return J;
    if (!_Reservierung_Vorhanden(TeileID))
        return N;
    return fertigung(TeileID) == 0 ? J : N;
}

void T_dataDisposition::mitteilen(const TErgebnis<>& Meldung)
{
    m_meldungen << Meldung;
}

// Hands over the collected messages and empties the list in one step, so a second call returns
// only what was added since. Until it is called, messages of several nodes and walks pile up in
// m_meldungen.
QList<TErgebnis<>> T_dataDisposition::_Meldungen_Abholen()
{
    return std::exchange(m_meldungen, {});
}

// Unpacks a figure that may have failed. On failure the message is queued and Wert keeps its old
// value, so the caller must stop at false: going on with its initial 0 would look like "nothing
// allotted" or "no shortfall".
bool T_dataDisposition::gelesen(const TErgebnis<double>& Figur, double& Wert)
{
    if (!Figur) {
        mitteilen(Figur);
        return false;
    }
    Wert = *Figur;
    return true;
}

// True also when there was no reservation. The node rules call it before they work out the demand,
// so a node whose demand has dropped to 0 does not keep holding stock, and a repeated walk does
// not reserve the same demand twice.
bool T_dataDisposition::alteReservierungLoeschen(int TeileID)
{
    if (!_Reservierung_Vorhanden(TeileID))
        return true;
    const TErgebnis<> r = _Reservierung_Loeschen(TeileID);
    if (!r)
        mitteilen(r);
    return r.ok();
}

bool T_dataDisposition::reservieren(const QString& Art, const QString& TeileNr, const QDate& Termin, double Menge,
                                    int TeileID, int AuftragNr, int AufPos)
{
    if (_Reservierung_Anlegen(Art, TeileNr, Termin, Menge, TeileID, AuftragNr, AufPos, benutzer()))
        return true;
    // the node stays undisposed: without its reservation the stock it needs
    // is not held for it
    mitteilen(TErgebnis<>::Fehler(QStringLiteral("Die Reservierung für Teil %1 (TeileID %2) konnte nicht angelegt "
                                                 "werden. Das Teil bleibt undisponiert.")
                                      .arg(TeileNr)
                                      .arg(TeileID)));
    return false;
}

// --- the root ---------------------------------------------------------------------------

bool T_dataDisposition::_Disponieren_Hauptteil(int TeileID, const QDate& Termin, double Bedarf,
                                               const QString& TeileNr, const QString& TeileArt,
                                               const QString& AuftragTyp, int AuftragNr, int AufPos)
{
    QString flag = N;
    const QString resArt = TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    const QVariant lagerteil = festLesen(ta_Lesen, QStringLiteral("select coalesce(LAGERTEIL, '') from ARTIKEL "
                                                              "where ARTIKELNR = :NR"),
                                     {{QStringLiteral("NR"), TeileNr}});
    // The coalesce turns an empty LAGERTEIL into '', so a null value can only mean that no article
    // has this number. The root is then left as it is and counts as open.
    if (lagerteil.isNull() || !lagerteil.isValid())
        return false;
    // A part not kept in stock has nothing to reserve or weigh: the whole demand goes into
    // production and the node is disposed at once. Its date becomes the start that
    // _Arbeitsgaenge_Erzeugen returns.
    if (lagerteil.toString().trimmed() == N) {
        const QDate start = _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, Bedarf, Termin);
        _Stueckfert_Daten_Aendern(TeileID, J, Bedarf, Bedarf, start);
        return true;
    }
    if (!alteReservierungLoeschen(TeileID))
        return false;

    // A stock order's root takes nothing from stock, so its reservation has quantity 0 and the
    // full demand stays open for production. The reservation must still exist, because
    // _Disponiert_Ermitteln looks for the parent's when it judges the nodes below.
    if (istLagerauftrag(AuftragTyp)) {
        if (!reservieren(resArt, TeileNr, Termin, 0, TeileID, AuftragNr, AufPos))
            return false;
        _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, Bedarf, Termin);
        flag = _Disponiert_Ermitteln(TeileID, 0, 1, TeileArt, TeileNr, Bedarf, Termin);
        _Stueckfert_Daten_Aendern(TeileID, flag, Bedarf, Bedarf, Termin);
        return flag == J;
    }

    if (!reservieren(resArt, TeileNr, Termin, Bedarf, TeileID, AuftragNr, AufPos))
        return false;
    double zugeteilt = 0;
    if (!gelesen(_Zuteilung(TeileID), zugeteilt))
        return false;
    // A demand of 10 with 4 allotted leaves 6 to make. With 12 allotted the result of -2 is raised
    // to 0, so no negative quantity is written.
    double r = Bedarf - zugeteilt;
    if (r <= 0) {
        r = qMax(r, 0.0);
        _Unterteile_Disponiert_Setzen(TeileID);
        flag = J;
    }
    // An interim write: if reading the shortfall fails below, the node keeps this open quantity
    // and date. The last write of the method replaces it with the final figures.
    _Stueckfert_Daten_Aendern(TeileID, QString(), -1, r, Termin);
    if (r > 0) {
        if (TeileArt == QLatin1String("K") && einstellung(par(&T_dataGlobal::Auftrag_Teile_in_Bedarfsliste_Kaufteil), "N") == J) {
            _Anforderung_Anlegen(AuftragNr, AufPos, Termin, benutzer(), TeileNr, QStringLiteral("K"), Bedarf, TeileID);
            flag = J;
        } else if ((TeileArt == QLatin1String("B") || TeileArt == QLatin1String("E")) && gesamtbedarf()) {
            double h = 0;
            if (!gelesen(_Fehlmenge_Termin(TeileArt, TeileNr, Termin), h))
                return false;
            // Only stock left over counts here, and it can only lower r: 6 open with -4 leaves 2,
            // with -9 leaves 0. A positive shortfall does not raise the root's quantity, unlike in
            // fehlmengeAnrechnen.
            if (h < 0) {
                if (r + h >= 0) {
                    r += h;
                } else {
                    r = 0;
                    flag = J;
                }
            }
            if (flag == J)
                _Unterteile_Disponiert_Setzen(TeileID);
        }
    }
    // With the setting on, the work plan is made even for r = 0. With it off, only assemblies and
    // single parts that still have something to produce get one.
    if (arbeitsplanImmer())
        _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, r, Termin);
    else if (r > 0 && (TeileArt == QLatin1String("B") || TeileArt == QLatin1String("E")))
        _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, r, Termin);
    // In mode 1 the answer rests on the sub-parts alone. That is why _Unterteile_Disponiert_Setzen
    // has to run earlier for a root that stock covers: sub-parts still open would otherwise hold
    // it at "N".
    flag = _Disponiert_Ermitteln(TeileID, 0, 1, TeileArt, TeileNr, r, Termin);
    _Stueckfert_Daten_Aendern(TeileID, flag, Bedarf, r, Termin);
    return flag == J;
}

// --- single parts and assemblies -------------------------------------------------------------

bool T_dataDisposition::_Disponieren_Einzelteil(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                                const QString& TeileNr, const QString& AuftragTyp, int AuftragNr,
                                                int AufPos)
{
    return einzelteilOderBaugruppe(QStringLiteral("E"), TeileID, OberteileID, Termin, Bedarf, TeileNr, AuftragTyp,
                                   AuftragNr, AufPos);
}

bool T_dataDisposition::_Disponieren_Baugruppe(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                               const QString& TeileNr, const QString& AuftragTyp, int AuftragNr,
                                               int AufPos)
{
    return einzelteilOderBaugruppe(QStringLiteral("B"), TeileID, OberteileID, Termin, Bedarf, TeileNr, AuftragTyp,
                                   AuftragNr, AufPos);
}

// The common rule for single parts ("E") and assemblies ("B"). They differ in the settings read
// and in some dates: without automatic reservation a single part's work plan uses the needed date
// and an assembly's the date passed in, while the shortfall is read at the passed date for "E" and
// at the needed date for "B".
bool T_dataDisposition::einzelteilOderBaugruppe(const QString& Art, int TeileID, int OberteileID,
                                                const QDate& Termin, double Bedarf, const QString& TeileNr,
                                                const QString& AuftragTyp, int AuftragNr, int AufPos)
{
    const bool einzelteil = Art == QLatin1String("E");
    // The node is needed when the parent's first operation starts. This relies on the parent
    // having been handled first, because its rule creates those operations; without them the date
    // passed in applies.
    auto benoetigtAm = [&] {
        const QDate start = _Erster_Arbeitsgang_Start(OberteileID);
        return start.isValid() ? start : Termin;
    };
    QString flag = N;
    QDate p = einzelteil ? benoetigtAm() : QDate();
    if (!_Autom_Reservieren(Art)) {
        if (arbeitsplanImmer())
            _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, Bedarf, einzelteil ? p : Termin);
        _Stueckfert_Daten_Aendern(TeileID, J, -1, 0, einzelteil ? Termin : QDate());
        return true;
    }
    if (!alteReservierungLoeschen(TeileID))
        return false;
    const double d = _Teil_Bedarf(OberteileID, TeileID);
    // No demand, for example because the parent has nothing to produce. The node is closed without
    // a reservation; the old one is already gone at this point.
    if (d == 0) {
        _Stueckfert_Daten_Aendern(TeileID, J, 0, 0, einzelteil ? p : Termin);
        return true;
    }
    if (!einzelteil)
        p = benoetigtAm();
    if (!reservieren(QStringLiteral("A"), TeileNr, p, d, TeileID, AuftragNr, AufPos))
        return false;
    double zugeteilt = 0;
    if (!gelesen(_Zuteilung(TeileID), zugeteilt))
        return false;
    double r = d - zugeteilt;
    _Stueckfert_Daten_Aendern(TeileID, QString(), -1, r, p);
    if (r <= 0)
        flag = J;
    if (gesamtbedarf() && r > 0) {
        double h = 0;
        if (!gelesen(_Fehlmenge_Termin(Art, TeileNr, einzelteil ? Termin : p), h))
            return false;
        // Left-over stock lowers r but never below 0: 5 open with -3 leaves 2, with -8 leaves 0. A
        // positive shortfall leaves r as it is.
        if (h < 0)
            r = r + h >= 0 ? r + h : 0;
    }
    const QString parameter = einzelteil ? par(&T_dataGlobal::Lagerauftrag_Teile_in_Bedarfsliste_Einzelteil)
                                         : par(&T_dataGlobal::Lagerauftrag_Teile_in_Bedarfsliste_Baugruppe);
    bool anforderung = false;
    // Once the open quantity is on the demand list the node makes nothing itself. Setting r to 0
    // keeps _Disponiert_Ermitteln from waiting for the sub-parts, and the anforderung mark
    // suppresses the work plan even when the setting asks for one always.
    if (r > 0 && lagerauftragsliste(AuftragTyp, parameter)) {
        _Anforderung_Anlegen(AuftragNr, AufPos, p, benutzer(), TeileNr, Art, r, TeileID);
        anforderung = true;
        r = 0;
        flag = J;
    }
    if (!anforderung && (arbeitsplanImmer() || r > 0))
        _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, r, p);
    // Replaces the flag gathered so far: even a node fully covered by stock becomes "J" only if
    // its own and its parent's reservation exist, unless the kind is not reserved automatically.
    flag = _Disponiert_Ermitteln(TeileID, OberteileID, 0, Art, TeileNr, r, p);
    _Stueckfert_Daten_Aendern(TeileID, flag, d, r, p);
    return flag == J;
}

// --- materials --------------------------------------------------------------------------------

bool T_dataDisposition::_Disponieren_Material(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                              const QString& TeileNr, const QString& AuftragTyp, int AuftragNr,
                                              int AufPos)
{
    // The demand passed in is not used; material() works it out again from the parent's current
    // quantity.
    Q_UNUSED(Bedarf);
    return material(TeileID, OberteileID, Termin, TeileNr, AuftragTyp, AuftragNr, AufPos, false);
}

// Same path as _Disponieren_Material, but without asking DISPONIEREN_IM_AUFTRAG first, so it also
// reserves materials that the order run would close without a reservation.
bool T_dataDisposition::_Disponieren_Material_Direkt(int TeileID, int OberteileID, const QDate& Termin,
                                                     double Bedarf, const QString& TeileNr,
                                                     const QString& AuftragTyp, int AuftragNr, int AufPos)
{
    Q_UNUSED(Bedarf);
    return material(TeileID, OberteileID, Termin, TeileNr, AuftragTyp, AuftragNr, AufPos, true);
}

bool T_dataDisposition::material(int TeileID, int OberteileID, const QDate& Termin, const QString& TeileNr,
                                 const QString& AuftragTyp, int AuftragNr, int AufPos, bool direkt)
{
    QString flag = N;
    if (!direkt && !_Material_Disponieren(QStringLiteral("M"), TeileNr)) {
        _Stueckfert_Daten_Aendern(TeileID, J, -1, 0, QDate());
        return true;
    }
    if (!alteReservierungLoeschen(TeileID))
        return false;
    const double d = _Teil_Bedarf(OberteileID, TeileID);
    if (d == 0) {
        _Stueckfert_Daten_Aendern(TeileID, J, 0, 0, Termin);
        return true;
    }
    const QDate start = _Erster_Arbeitsgang_Start(OberteileID);
    const QDate p = start.isValid() ? start : Termin;
    if (!reservieren(QStringLiteral("M"), TeileNr, p, d, TeileID, AuftragNr, AufPos))
        return false;
    double zugeteilt = 0;
    if (!gelesen(_Zuteilung(TeileID), zugeteilt))
        return false;
    // Rounding to three places removes the tiny remainders of floating-point subtraction. Without
    // it 0.3 - 0.1 - 0.2 style leftovers could count as an open quantity and put a near-zero
    // demand on the list.
    double r = _Runden(3, d - zugeteilt);
    if (r <= 0)
        flag = J;
    if (gesamtbedarf() && r > 0) {
        double h = 0;
        if (!gelesen(_Fehlmenge_Termin(QStringLiteral("M"), TeileNr, p), h))
            return false;
        // Unlike assemblies and single parts, a material's open quantity can also rise: 4 open
        // with a shortfall of 7 becomes 7 and the node stays open. A shortfall of 0, or left-over
        // stock of at least 4, sets r to 0 and the flag to "J".
        if (fehlmengeAnrechnen(h, r))
            flag = J;
    }
    // Without a matching demand list an uncovered material keeps r and stays "N". The next walk
    // then deletes its reservation and goes through the whole rule again.
    if (r > 0
        && (lagerauftragsliste(AuftragTyp, par(&T_dataGlobal::Lagerauftrag_Teile_in_Bedarfsliste_Material))
            || kundenauftragsliste(AuftragTyp, par(&T_dataGlobal::Auftrag_Teile_in_Bedarfsliste_Material)))) {
        _Anforderung_Anlegen(AuftragNr, AufPos, p, benutzer(), TeileNr, QStringLiteral("M"), r, TeileID);
        r = 0;
        flag = J;
    }
    _Stueckfert_Daten_Aendern(TeileID, flag, d, r, p);
    return flag == J;
}

// --- purchased parts ----------------------------------------------------------------------------

bool T_dataDisposition::_Disponieren_Kaufteil(int TeileID, int OberteileID, const QDate& Termin, double Bedarf,
                                              const QString& TeileNr, const QString& AuftragTyp, int AuftragNr,
                                              int AufPos)
{
    QString flag = N;
    const QVariant lagerteil = festLesen(ta_Lesen, QStringLiteral("select coalesce(LAGERTEIL, '') from ARTIKEL "
                                                              "where ARTIKELNR = :NR"),
                                     {{QStringLiteral("NR"), TeileNr}});
    // As with the root, null means the article does not exist; an empty LAGERTEIL arrives as ''
    // and is treated as a stock part.
    if (lagerteil.isNull() || !lagerteil.isValid())
        return false;
    const QDate start = _Erster_Arbeitsgang_Start(OberteileID);
    const QDate p = start.isValid() ? start : Termin;
    // A part not kept in stock skips reservation and shortfall and is produced in full. This is
    // the one path here that uses the demand passed in as the node's demand instead of asking
    // _Teil_Bedarf.
    if (lagerteil.toString().trimmed() == N) {
        _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, Bedarf, p);
        _Stueckfert_Daten_Aendern(TeileID, J, Bedarf, Bedarf, p);
        return true;
    }
    if (!_Autom_Reservieren(QStringLiteral("K"))) {
        if (arbeitsplanImmer())
            _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, Bedarf, p);
        _Stueckfert_Daten_Aendern(TeileID, J, -1, 0, QDate());
        return true;
    }
    if (!alteReservierungLoeschen(TeileID))
        return false;
    const double d = _Teil_Bedarf(OberteileID, TeileID);
    if (d == 0) {
        _Stueckfert_Daten_Aendern(TeileID, J, 0, 0, p);
        return true;
    }
    if (!reservieren(QStringLiteral("A"), TeileNr, p, d, TeileID, AuftragNr, AufPos))
        return false;
    double zugeteilt = 0;
    if (!gelesen(_Zuteilung(TeileID), zugeteilt))
        return false;
    double r = d - zugeteilt;
    if (r <= 0)
        flag = J;
    if (gesamtbedarf() && r > 0) {
        double h = 0;
        if (!gelesen(_Fehlmenge_Termin(QStringLiteral("K"), TeileNr, p), h))
            return false;
        if (fehlmengeAnrechnen(h, r))
            flag = J;
    }
    // a part made at a cost centre that always raises requisitions goes on
    // the demand list with its full demand
    bool erzwungen = false;
    {
        const QVariant kst = festLesen(ta_Lesen,
                                   QStringLiteral("select first 1 ks.KOSTENSTNR from ARTIKEL_GET_KOSTENSTELLE(:NR) ak "
                                                  "join KOSTENST ks on (ks.KOSTENSTNR = ak.RKOSTENSTELLE) "
                                                  "where ks.ANFORDERUNG_ERZEUGEN_IN_DISPO = 'J'"),
                                   {{QStringLiteral("NR"), TeileNr}});
        // Overrides whatever stock or left-over quantity did to r: a demand of 10 with 10 allotted
        // had r = 0 and is back at 10. The erzwungen mark then raises the requisition even if
        // neither demand list is switched on for the order type.
        if (kst.isValid() && !kst.isNull()) {
            r = d;
            erzwungen = true;
        }
    }
    // Must follow the cost centre check, which may just have reset r to the full demand. An
    // existing requisition wins, so the part is not requested a second time.
    if (_Anforderung_Vorhanden(TeileID)) {
        r = 0;
        flag = J;
    }
    // The work plan comes before the requisition because its start is the date the part is
    // requested for; p serves only when no valid start comes back. The node itself is still
    // written with p.
    const QDate s = _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, r, p);
    if (r > 0
        && (erzwungen
            || lagerauftragsliste(AuftragTyp, par(&T_dataGlobal::Lagerauftrag_Teile_in_Bedarfsliste_Kaufteil))
            || kundenauftragsliste(AuftragTyp, par(&T_dataGlobal::Auftrag_Teile_in_Bedarfsliste_Kaufteil)))) {
        _Anforderung_Anlegen(AuftragNr, AufPos, s.isValid() ? s : p, benutzer(), TeileNr, QStringLiteral("K"), r,
                             TeileID);
        r = 0;
        flag = J;
    }
    _Stueckfert_Daten_Aendern(TeileID, flag, d, r, p);
    return flag == J;
}

// --- services ------------------------------------------------------------------------------------

bool T_dataDisposition::_Disponieren_Dienstleistung(int TeileID, int OberteileID, const QDate& Termin,
                                                    double Bedarf, const QString& TeileNr,
                                                    const QString& AuftragTyp, int AuftragNr, int AufPos)
{
    Q_UNUSED(Bedarf);
    QString flag = N;
    if (!_Autom_Reservieren(QStringLiteral("D"))) {
        _Stueckfert_Daten_Aendern(TeileID, J, -1, 0, QDate());
        return true;
    }
    if (!alteReservierungLoeschen(TeileID))
        return false;
    double d = _Teil_Bedarf(OberteileID, TeileID);
    if (d == 0) {
        _Stueckfert_Daten_Aendern(TeileID, J, 0, 0, Termin);
        return true;
    }
    const QDate start = _Erster_Arbeitsgang_Start(OberteileID);
    QDate p = start.isValid() ? start : Termin;
    // a service done at a cost centre of the parent's work plan is needed
    // when that operation ends
    const int kst = festLesen(ta_Lesen, QStringLiteral("select RKOSTENSTELLE from ARTIKEL_GET_KOSTENSTELLE(:NR)"),
                          {{QStringLiteral("NR"), TeileNr}})
                        .toInt();
    // A missing cost centre reads as 0, and so does an operation not found in the parent's plan.
    // In both cases p stays at the parent's first start or, failing that, the date passed in.
    if (kst > 0) {
        const int kostres = festProzedurAusgabe(ta_Lesen, QStringLiteral("TEILEID_KOST_GET_KOSTRESNR"),
                                            {{QStringLiteral("ITEILEID"), OberteileID}, {QStringLiteral("IKOSTNR"), kst}},
                                            QStringLiteral("RKOSTRESNUMMER"))
                                .toInt();
        if (kostres > 0) {
            const QDate ende = alsDatum(festLesen(ta_Lesen, QStringLiteral("select TERMIN from KOSTRES where NUMMER = :NR"),
                                              {{QStringLiteral("NR"), kostres}}));
            if (ende.isValid())
                p = ende;
        }
    }
    if (!reservieren(QStringLiteral("A"), TeileNr, p, d, TeileID, AuftragNr, AufPos))
        return false;
    // A service is not weighed against allotted stock or the shortfall over all orders: the whole
    // demand goes into the requisition, at most once per part.
    if (!_Anforderung_Vorhanden(TeileID)
        && (lagerauftragsliste(AuftragTyp, par(&T_dataGlobal::Lagerauftrag_Teile_in_Bedarfsliste_Dienstleistung))
            || kundenauftragsliste(AuftragTyp, par(&T_dataGlobal::Auftrag_Teile_in_Bedarfsliste_Dienstleisung)))) {
        _Anforderung_Anlegen(AuftragNr, AufPos, p, benutzer(), TeileNr, QStringLiteral("D"), d, TeileID);
        d = 0;
        flag = J;
    }
    p = _Arbeitsgaenge_Erzeugen(TeileNr, TeileID, d, p);
    _Stueckfert_Daten_Aendern(TeileID, flag, d, d, p);
    return flag == J;
}

// --- the overall run ---------------------------------------------------------------------------------

int T_dataDisposition::_Auftrag_Disponieren(int AuftragNr, int AufPos)
{
    struct Position {
        int auftragNr, aufPos;
        QDate termin;
        QString typ;
        double menge;
        QString artikelNr;
    };
    // The rows are copied out and the shared query is closed before any tree is created, so the
    // writing steps do not run inside an open read. The list is needed again later as a source of
    // dates.
    QList<Position> positionen;
    _Auftragspositionen_Oeffnen(AuftragNr, AufPos);
    const bool kundentermin = _dataGlobal && _dataGlobal->DISPOSITION_TERMIN_BASIS.trimmed() == QLatin1String("KUNDEN_TERMIN");
    for (qry_Auftragspositionen->first(); !qry_Auftragspositionen->eof(); qry_Auftragspositionen->next()) {
        auto feld = [this](const char* n) { return qry_Auftragspositionen->fieldByName(QLatin1String(n)); };
        positionen << Position{feld("AUFTRAGNR").asInteger(),
                               feld("AUFPOS").asInteger(),
                               alsDatum(feld(kundentermin ? "TERMIN" : "INTERNERTERMIN").value()),
                               feld("AUFTRAGTYP").asString(),
                               feld("BMENGE").asDouble(),
                               feld("ARTIKELNR").asString()};
    }
    _Auftragspositionen_Schliessen();
    // Only positions without a tree get one. An existing tree keeps its nodes and their flags, so
    // a second run carries on where the last one stopped.
    for (const Position& p : positionen)
        if (!_Stueckfert_Vorhanden(p.auftragNr, p.aufPos))
            _Stueckfert_Erzeugen(p.auftragNr, p.aufPos, p.termin, p.typ, p.menge, p.artikelNr);

    // One walk over the tree, returning the number of nodes it could not dispose. It reopens the
    // list each time, so flags, dates and quantities written by the previous walk take effect in
    // the next.
    auto lauf = [&] {
        _Aufpos_Stueckliste_Oeffnen(AuftragNr, AufPos);
        const QList<TDispoBaumZeile> zeilen = Aufpos_Stueckliste;
        int offen = 0;
        for (const TDispoBaumZeile& z : zeilen) {
            // Nodes already disposed are neither handled again nor counted, so a repeated walk
            // works only on what is left.
            if (z.TeileID <= 0 || z.Disponiert == J)
                continue;
            // the date and demand of a node as they stand now: a parent
            // disposed earlier in this run has written them
            QDate termin = z.Termin;
            // A node without a date of its own takes that of its order position, which follows
            // DISPOSITION_TERMIN_BASIS.
            if (!termin.isValid()) {
                for (const Position& p : positionen)
                    if (p.auftragNr == z.AuftragNr && p.aufPos == z.AufPos)
                        termin = p.termin;
            }
            bool disponiert = false;
            if (z.OberteileID == 0) {
                disponiert = _Disponieren_Hauptteil(z.TeileID, termin, z.Bedarf, z.TeileNr, z.TeileArt, z.AuftragTyp,
                                                    z.AuftragNr, z.AufPos);
                // Only the root reports to the order position. If it stays open, the flag the row
                // carried is written back, with "N" in place of an empty one.
                _Aufpos_Disponiert_Setzen(z.AufposNummer, disponiert ? J : (z.Disponiert.isEmpty() ? N : z.Disponiert));
            } else if (z.TeileArt == QLatin1String("M")) {
                disponiert = _Disponieren_Material(z.TeileID, z.OberteileID, termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                                   z.AuftragNr, z.AufPos);
            } else if (z.TeileArt == QLatin1String("E")) {
                disponiert = _Disponieren_Einzelteil(z.TeileID, z.OberteileID, termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                                     z.AuftragNr, z.AufPos);
            } else if (z.TeileArt == QLatin1String("B")) {
                disponiert = _Disponieren_Baugruppe(z.TeileID, z.OberteileID, termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                                    z.AuftragNr, z.AufPos);
            } else if (z.TeileArt == QLatin1String("K")) {
                disponiert = _Disponieren_Kaufteil(z.TeileID, z.OberteileID, termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                                   z.AuftragNr, z.AufPos);
            } else if (z.TeileArt == QLatin1String("D")) {
                disponiert = _Disponieren_Dienstleistung(z.TeileID, z.OberteileID, termin, z.Bedarf, z.TeileNr,
                                                         z.AuftragTyp, z.AuftragNr, z.AufPos);
            }
            // A node below the root whose kind is none of M, E, B, K and D reaches no rule and is
            // counted as open in every walk.
            if (!disponiert)
                ++offen;
        }
        return offen;
    };
    // a node waits for its sub-parts, which come after it in the walk: the
    // walk is repeated while it still disposes more nodes
    int offen = -1;
    // Take a root waiting for an assembly that waits for a single part. The first walk closes only
    // the single part (2 open), the second the assembly (1), the third the root (0). If the count
    // stops changing, as in 5, 3, 3, more walks would not help and the loop ends. The start value
    // -1 equals no count, so the first walk never ends it by comparison; the depth limit bounds
    // the number of walks.
    for (int i = 0; i <= Max_Stuecklistentiefe + 1; ++i) {
        const int vorher = offen;
        offen = lauf();
        if (offen == 0 || offen == vorher)
            break;
    }
    return offen;
}
