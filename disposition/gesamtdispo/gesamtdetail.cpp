// The node detail of the overall disposition: saving what the planner
// changed by hand.
#include <cmath>

#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/util/runden.h"
#include "disposition/gesamtdispo/gesamtdispodienst.h"
#include "partners/daten/datenzugriff.h"
#include "platform/text/format.h"
#include "purchasing/daten/dataanford.h"

namespace {

// a typed quantity; an empty field is 0
bool detailZahl(const QString& text, double& wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    if (mv::text::tryStrToFloat(t, wert))
        return true;
    bool ok = false;
    wert = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

QString keineZahl(const QString& text)
{
    return QStringLiteral("'") + text.trimmed() + QStringLiteral("' ist kein gültiger Gleitkommawert.");
}

} // namespace

TDispoDetail TGesamtDispoDienst::Detail_Von(const TDispoBaumZeile& z, const QString& Benutzer)
{
    TDispoDetail d;
    d.TeileID = z.TeileID;
    d.TeileArt = z.TeileArt;
    d.TeileNr = z.TeileNr;
    d.Bezeichnung = z.Teilebezeichnung;
    d.Bedarf = z.Bedarf;
    d.Reservierungsmenge = z.Reservierungsmenge;
    d.Reservierungsnummer = z.Reservierungsnummer;
    d.Fertigungsmenge = z.Fertigungsmenge;
    d.Zuteilungsmenge = z.Zuteilungsmenge;
    d.Termin = z.Termin;
    if (z.Anforderungsmenge > 0) {
        d.Anforderungnummer = z.Anforderungnummer;
        d.Anforderungsmenge = z.Anforderungsmenge;
    }
    d.Anforderungstermin = z.Anforderungstermin;
    d.Disponiert = z.Disponiert;
    d.AuftragNr = z.AuftragNr;
    d.AufPos = z.AufPos;
    d.Benutzer = Benutzer;
    return d;
}

QString TGesamtDispoDienst::Detail_Speichern(const TDispoDetail& Alt, const TDispoDetailEingabe& Neu)
{
    // every typed quantity first: nothing is written when one is wrong
    double bedarf = 0, reservierung = 0, fertigung = 0, anfMenge = 0;
    for (auto [text, wert] : {std::pair{&Neu.Bedarf, &bedarf}, std::pair{&Neu.Reservierung, &reservierung},
                              std::pair{&Neu.Fertigung, &fertigung}, std::pair{&Neu.Anforderungsmenge, &anfMenge}})
        if (!detailZahl(*text, *wert))
            return keineZahl(*text);
    const bool material = Alt.TeileArt == QLatin1String("M");

    // 1. another part
    if (Neu.TeileNr.trimmed() != Alt.TeileNr.trimmed() && !Neu.TeileNr.trimmed().isEmpty()) {
        if (material) {
            bool ok = false;
            const int nr = Neu.TeileNr.trimmed().toInt(&ok);
            if (!ok)
                return QStringLiteral("Fehlerhafte Material-Nr !");
            m_dispo->_Stueckfert_MaterialNr_Aendern(Alt.TeileID, nr);
        } else {
            m_dispo->_Stueckfert_TeileNr_Aendern(Alt.TeileID, Neu.TeileNr.trimmed());
        }
    }
    const QString teileNr = Neu.TeileNr.trimmed().isEmpty() ? Alt.TeileNr : Neu.TeileNr.trimmed();

    // 2. the requisition; a quantity of 0 needs no date
    if (!Neu.Anforderungstermin.isValid() && anfMenge != 0)
        return QStringLiteral("Bitte einen Termin für die Bedarfsliste setzen !");
    const bool anfGeaendert =
        Neu.Anforderungstermin != Alt.Anforderungstermin || _Runden(3, anfMenge) != _Runden(3, Alt.Anforderungsmenge);
    if (anfGeaendert) {
        if (Alt.Anforderungnummer > 0) {
            if (anfMenge != 0) {
                T_dataAnford eigenes;
                T_dataAnford* anford = _dataAnford ? _dataAnford : &eigenes;
                if (!anford->_Anforderung_Menge_Termin_Setzen(Alt.Anforderungnummer, anfMenge, Neu.Anforderungstermin))
                    return QStringLiteral("Fehler beim Speichern in der Bedarfsliste");
            } else {
                m_dispo->_Anforderung_Loeschen_Teil(Alt.TeileID);
            }
        } else if (anfMenge != 0) {
            m_dispo->_Anforderung_Anlegen(Alt.AuftragNr, Alt.AufPos, Neu.Anforderungstermin, Alt.Benutzer, teileNr,
                                          Alt.TeileArt, anfMenge, Alt.TeileID);
            fertigung = 0;
        }
    }

    // 3. the node
    try {
        m_dispo->_Stueckfert_Daten_Aendern(Alt.TeileID, Neu.Disponiert ? QStringLiteral("J") : QStringLiteral("N"),
                                           bedarf, fertigung, std::optional<QDate>(Neu.Termin));
    } catch (const std::exception&) {
        return QStringLiteral("Fehler beim Speichern der Disposition ");
    }

    // 4. the reservation
    if (_Runden(3, reservierung) != _Runden(3, Alt.Reservierungsmenge)) {
        if (Alt.Reservierungsnummer > 0) {
            if (!m_dispo->_Reservierung_Aendern(Alt.Reservierungsnummer, Neu.Termin, reservierung))
                return QStringLiteral("Fehler beim Ändern der Reservierung");
        } else if (!m_dispo->_Reservierung_Anlegen(material ? QStringLiteral("M") : QStringLiteral("A"), teileNr,
                                                   Neu.Termin, reservierung, Alt.TeileID, Alt.AuftragNr, Alt.AufPos,
                                                   Alt.Benutzer)) {
            return QStringLiteral("Fehler beim Erzeugen der Reservierung");
        }
    }
    einlesen();
    return QString();
}

QString TGesamtDispoDienst::Artikel_Bezeichnung(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(stammdaten::gebunden(ta_GesamtDispo), TransaktionsBeginn::Neu);
    const QString text = stammdaten::wert(ta_GesamtDispo,
                                          QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"),
                                          {{QStringLiteral("NR"), ArtikelNr}})
                             .toString();
    ta.festschreiben();
    if (!text.trimmed().startsWith(QLatin1String("{\\rtf")))
        return text.trimmed();
    QString klar;
    _RTF_In_Text(text, false, klar);
    return klar.trimmed();
}
