#include "planning/daten/mvimport.h"

#include <QDateTime>

#include "planning/daten/dataplantafel.h"
#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/iplantafel_mv.h"
#include "planning/daten/planglobal.h"

namespace {

const QString kMappingArbeitsgang = QStringLiteral("MAPPING_ARBEITSGANG");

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
        return TErgebnis<>::Abgelehnt(QStringLiteral("Für die Plantafel ist keine Datenschnittstelle verbunden."));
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
    const QStringList schluessel = m_einstellungen._Mapping_Schluessel(kMappingArbeitsgang);
    for (const QString& s : schluessel)
        if (m_einstellungen._Mapping_Wert(kMappingArbeitsgang, s).trimmed().isEmpty())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Feld existiert nicht."));
    const QString nummer = m_einstellungen._Mapping_Wert(kMappingArbeitsgang, QStringLiteral("KOSTRESNR")).trimmed();
    try {
        for (MemTbl_AGInput.first(); !MemTbl_AGInput.eof(); MemTbl_AGInput.next()) {
            const int kr = MemTbl_AGInput.fieldByName(nummer).asInteger();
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
            kopieren(kMappingArbeitsgang, schluessel, MemTbl_AGInput, Ziel, true);
            Ziel.post();
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Abgleichen der Arbeitsgänge."), e);
    }
    return {};
}
