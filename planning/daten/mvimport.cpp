#include "planning/daten/mvimport.h"

#include <QDateTime>

#include "planning/daten/dataplantafel.h"
#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/iplantafel_mv.h"
#include "planning/daten/planglobal.h"

namespace {

const QString kMappingArbeitsgang = QStringLiteral("MAPPING_ARBEITSGANG");
const QString kKeineSchnittstelleImport =
    QStringLiteral("Für die Plantafel ist keine Datenschnittstelle verbunden.");

// the text before the first line break, the whole text without one
QString ersteZeile(const QString& text)
{
    const qsizetype ende = text.indexOf(QLatin1String("\r\n"));
    return ende < 0 ? text : text.left(ende);
}

} // namespace

T_dataMVImport::T_dataMVImport(TIPlantafel_MV& Ereignisse, const T_dataPlantafel& Einstellungen)
    : m_ereignisse(Ereignisse), m_einstellungen(Einstellungen)
{
    T_dataPlantafel_MV::Felder_Arbeitsgaenge(MemTbl_AGInput);
    T_dataPlantafel_MV::Felder_BDEZeiten(MemTbl_BDEInput);
    T_dataPlantafel_MV::Felder_AGBegonnen(MemTbl_AGBegInput);
}

TErgebnis<> T_dataMVImport::_Arbeitsgaenge_Holen(bool Geplant)
{
    if (!m_ereignisse.OnGetArbeitsgaenge)
        return TErgebnis<>::Abgelehnt(kKeineSchnittstelleImport);
    const int stunden = m_einstellungen.Wert(QStringLiteral("AnzahlStunden_ErledigteAG")).toInt();
    return m_ereignisse.OnGetArbeitsgaenge(_Plan_Stunden_Addieren(-stunden, QDateTime::currentDateTime()), Geplant,
                                           MemTbl_AGInput);
}

void T_dataMVImport::kopieren(const QString& Abschnitt, const QStringList& Schluessel, mv::db::MemoryDataSet& Quelle,
                              mv::db::MemoryDataSet& Ziel, bool OhneIstwerte)
{
    for (const QString& s : Schluessel) {
        const QString k = s.trimmed().toUpper();
        if (OhneIstwerte && (k == QLatin1String("ISTRUESTZEIT") || k == QLatin1String("ISTFERTZEIT")
                             || k == QLatin1String("ISTMENGE")))
            continue;
        const mv::db::Field& von = Quelle.fieldByName(m_einstellungen._Mapping_Wert(Abschnitt, s).trimmed());
        mv::db::Field& nach = Ziel.fieldByName(s);
        if (von.isNull())
            nach.setValue(QVariant());
        else if (s == QLatin1String("TEILEBEZEICHNUNG"))
            nach.setValue(ersteZeile(von.asString()));
        else
            nach.setValue(von.asString());
        if (s == QLatin1String("KOSTENSTNR"))
            Ziel.fieldByName(QStringLiteral("KOSTENSTNR_ARBEITSPLAN")).setValue(nach.value());
    }
}

TErgebnis<> T_dataMVImport::_Arbeitsgaenge_Aufteilen(mv::db::MemoryDataSet& Geplant, mv::db::MemoryDataSet& Ungeplant)
{
    Geplant.emptyDataSet();
    Ungeplant.emptyDataSet();
    const QStringList schluessel = m_einstellungen._Mapping_Schluessel(kMappingArbeitsgang);
    const QString eingeplant = m_einstellungen._Mapping_Wert(kMappingArbeitsgang, QStringLiteral("Eingeplant")).trimmed();
    try {
        for (MemTbl_AGInput.first(); !MemTbl_AGInput.eof(); MemTbl_AGInput.next()) {
            mv::db::MemoryDataSet& ziel =
                MemTbl_AGInput.fieldByName(eingeplant).asString() == QLatin1String("J") ? Geplant : Ungeplant;
            ziel.append();
            kopieren(kMappingArbeitsgang, schluessel, MemTbl_AGInput, ziel, false);
            ziel.post();
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Übernehmen der Arbeitsgänge."), e);
    }
    return {};
}

TErgebnis<> T_dataMVImport::_Arbeitsgaenge_Abgleichen(mv::db::MemoryDataSet& Ziel)
{
    return abgleichen(kMappingArbeitsgang, MemTbl_AGInput, Ziel, true);
}

TErgebnis<> T_dataMVImport::abgleichen(const QString& Abschnitt, mv::db::MemoryDataSet& Quelle,
                                       mv::db::MemoryDataSet& Ziel, bool OhneIstwerte)
{
    const QStringList schluessel = m_einstellungen._Mapping_Schluessel(Abschnitt);
    for (const QString& s : schluessel)
        if (m_einstellungen._Mapping_Wert(Abschnitt, s).trimmed().isEmpty())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Feld existiert nicht."));
    const QString nummer = m_einstellungen._Mapping_Wert(Abschnitt, QStringLiteral("KOSTRESNR")).trimmed();
    try {
        for (Quelle.first(); !Quelle.eof(); Quelle.next()) {
            const int kr = Quelle.fieldByName(nummer).asInteger();
            bool gefunden = false;
            for (Ziel.first(); !Ziel.eof(); Ziel.next())
                if (Ziel.fieldByName(QStringLiteral("KOSTRESNR")).asInteger() == kr) {
                    gefunden = true;
                    break;
                }
            if (gefunden)
                Ziel.edit();
            else
                Ziel.append();
            kopieren(Abschnitt, schluessel, Quelle, Ziel, OhneIstwerte);
            Ziel.post();
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Abgleichen der Arbeitsgänge."), e);
    }
    return {};
}

TErgebnis<> T_dataMVImport::_BDE_Zeiten_Holen(int KleinsteKostResNr)
{
    if (!m_ereignisse.OnGetBDEZeiten)
        return TErgebnis<>::Abgelehnt(kKeineSchnittstelleImport);
    return m_ereignisse.OnGetBDEZeiten(KleinsteKostResNr, MemTbl_BDEInput);
}

TErgebnis<> T_dataMVImport::_BDE_Zeiten_Uebernehmen(mv::db::MemoryDataSet& Ziel)
{
    const QString abschnitt = QStringLiteral("MAPPING_BDE");
    Ziel.emptyDataSet();
    const QStringList schluessel = m_einstellungen._Mapping_Schluessel(abschnitt);
    try {
        for (MemTbl_BDEInput.first(); !MemTbl_BDEInput.eof(); MemTbl_BDEInput.next()) {
            Ziel.append();
            kopieren(abschnitt, schluessel, MemTbl_BDEInput, Ziel, false);
            Ziel.post();
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Übernehmen der gebuchten Zeiten."), e);
    }
    return {};
}

TErgebnis<> T_dataMVImport::_AGBegonnen_Holen()
{
    if (!m_ereignisse.OnGetAGBegonnen)
        return TErgebnis<>::Abgelehnt(kKeineSchnittstelleImport);
    return m_ereignisse.OnGetAGBegonnen(MemTbl_AGBegInput);
}

TErgebnis<> T_dataMVImport::_AGBegonnen_Uebernehmen(mv::db::MemoryDataSet& Ziel)
{
    return abgleichen(QStringLiteral("MAPPING_AG_BEGONNEN"), MemTbl_AGBegInput, Ziel, false);
}

TErgebnis<> T_dataMVImport::_Status_Holen(mv::db::MemoryDataSet& Tabelle)
{
    if (!m_ereignisse.OnGet_Status_Begonnen_InFertigung_AG)
        return {};
    return m_ereignisse.OnGet_Status_Begonnen_InFertigung_AG(Tabelle);
}
