/*
 * Fetches operations, booked times and begun operations through the events into input tables and
 * carries them over into the caller's tables. Each kind needs its _Holen call first, since the
 * later step reads only what the input table holds at that moment. Which source column feeds which
 * target column comes from a mapping section of the settings, resolved once per run into a list of
 * field pairs. Targets are either emptied and refilled, or merged by operation number. The events
 * and settings are held by reference and must outlive the object.
 */
#include "planning/daten/mvimport.h"

#include <QDateTime>
#include <QHash>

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
    // Only the pair "\r\n" ends the line: "Bohren\r\nM8" gives "Bohren", while a lone "\n" stays
    // in the text.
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
    // The setting goes in negated, so 48 is passed on as -48 together with the current time. Text
    // that is no number becomes 0.
    const int stunden = m_einstellungen.Wert(QStringLiteral("AnzahlStunden_ErledigteAG")).toInt();
    return m_ereignisse.OnGetArbeitsgaenge(_Plan_Stunden_Addieren(-stunden, QDateTime::currentDateTime()), Geplant,
                                           MemTbl_AGInput);
}

// The mapping key is the target column and its value the source column. The result holds pointers
// to fields of both tables, not values, so one list serves every row: the fields give whatever row
// the cursors stand on. It is valid only as long as both tables keep their fields.
std::vector<T_dataMVImport::Zuordnung> T_dataMVImport::zuordnen(const QString& Abschnitt, mv::db::MemoryDataSet& Quelle,
                                                                mv::db::MemoryDataSet& Ziel, bool OhneIstwerte) const
{
    std::vector<Zuordnung> felder;
    for (const QString& s : m_einstellungen._Mapping_Schluessel(Abschnitt)) {
        const QString k = s.trimmed().toUpper();
        // Leaves the actual times and quantity out of the list, so a merge keeps those the target
        // row already has, and an appended row gets none from the source.
        if (OhneIstwerte && (k == QLatin1String("ISTRUESTZEIT") || k == QLatin1String("ISTFERTZEIT")
                             || k == QLatin1String("ISTMENGE")))
            continue;
        felder.push_back({&Quelle.fieldByName(m_einstellungen._Mapping_Wert(Abschnitt, s).trimmed()), &Ziel.fieldByName(s),
                          s == QLatin1String("TEILEBEZEICHNUNG"), s == QLatin1String("KOSTENSTNR")});
    }
    return felder;
}

// Writes the source's current row into the target's, which the caller must have put into append or
// edit mode and must post afterwards.
void T_dataMVImport::kopieren(const std::vector<Zuordnung>& Felder, mv::db::Field* Arbeitsplan)
{
    for (const Zuordnung& z : Felder) {
        // Null is carried over as null, so a merge also clears a value that has gone from the
        // source.
        if (z.von->isNull())
            z.nach->setValue(QVariant());
        else if (z.ersteZeile)
            z.nach->setValue(ersteZeile(z.von->asString()));
        else if (z.von->dataType() == z.nach->dataType())
            z.nach->setValue(z.von->value());
        else
            z.nach->setValue(z.von->asString());
        // Takes the value from the target field, after any conversion, so both work-centre columns
        // agree. Targets without the second column pass a null pointer.
        if (z.arbeitsplan && Arbeitsplan)
            Arbeitsplan->setValue(z.nach->value());
    }
}

// Refills both tables from the input. They are emptied before the mapping is resolved, so after an
// error they hold only the rows posted up to then.
TErgebnis<> T_dataMVImport::_Arbeitsgaenge_Aufteilen(mv::db::MemoryDataSet& Geplant, mv::db::MemoryDataSet& Ungeplant)
{
    Geplant.emptyDataSet();
    Ungeplant.emptyDataSet();
    const QString eingeplant = m_einstellungen._Mapping_Wert(kMappingArbeitsgang, QStringLiteral("Eingeplant")).trimmed();
    try {
        const std::vector<Zuordnung> inGeplant = zuordnen(kMappingArbeitsgang, MemTbl_AGInput, Geplant, false);
        const std::vector<Zuordnung> inUngeplant = zuordnen(kMappingArbeitsgang, MemTbl_AGInput, Ungeplant, false);
        mv::db::Field* planGeplant = Geplant.findField(QStringLiteral("KOSTENSTNR_ARBEITSPLAN"));
        mv::db::Field* planUngeplant = Ungeplant.findField(QStringLiteral("KOSTENSTNR_ARBEITSPLAN"));
        const mv::db::Field& flagge = MemTbl_AGInput.fieldByName(eingeplant);
        for (MemTbl_AGInput.first(); !MemTbl_AGInput.eof(); MemTbl_AGInput.next()) {
            // Only an exact "J" counts as planned; any other content, null included, sends the row
            // to Ungeplant.
            const bool geplant = flagge.asString() == QLatin1String("J");
            mv::db::MemoryDataSet& ziel = geplant ? Geplant : Ungeplant;
            ziel.append();
            kopieren(geplant ? inGeplant : inUngeplant, geplant ? planGeplant : planUngeplant);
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

// Updates target rows whose operation number occurs in the source and appends the others. Target
// rows missing from the source are left alone, nothing is deleted.
TErgebnis<> T_dataMVImport::abgleichen(const QString& Abschnitt, mv::db::MemoryDataSet& Quelle,
                                       mv::db::MemoryDataSet& Ziel, bool OhneIstwerte)
{
    const QStringList schluessel = m_einstellungen._Mapping_Schluessel(Abschnitt);
    // Checked before the target is touched, so an incomplete mapping is refused with the table
    // unchanged.
    for (const QString& s : schluessel)
        if (m_einstellungen._Mapping_Wert(Abschnitt, s).trimmed().isEmpty())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Feld existiert nicht."));
    const QString nummer = m_einstellungen._Mapping_Wert(Abschnitt, QStringLiteral("KOSTRESNR")).trimmed();
    try {
        const std::vector<Zuordnung> felder = zuordnen(Abschnitt, Quelle, Ziel, OhneIstwerte);
        mv::db::Field* arbeitsplan = Ziel.findField(QStringLiteral("KOSTENSTNR_ARBEITSPLAN"));
        // the target's rows by operation number
        const mv::db::Field& zielNummer = Ziel.fieldByName(QStringLiteral("KOSTRESNR"));
        QHash<int, int> zeilen;
        // If a number occurs twice in the target, the later row replaces the earlier one here and
        // is the one updated. The row numbers are read once, so they must not shift while rows are
        // posted below.
        for (Ziel.first(); !Ziel.eof(); Ziel.next())
            zeilen.insert(zielNummer.asInteger(), Ziel.recNo());
        const mv::db::Field& quellNummer = Quelle.fieldByName(nummer);
        for (Quelle.first(); !Quelle.eof(); Quelle.next()) {
            const int kr = quellNummer.asInteger();
            const auto it = zeilen.constFind(kr);
            if (it != zeilen.cend()) {
                Ziel.setRecNo(*it);
                Ziel.edit();
            } else {
                Ziel.append();
            }
            kopieren(felder, arbeitsplan);
            Ziel.post();
            // Registers the new row, so a repeated number in the source edits it instead of
            // appending again. If 7 is new and lands in row 12, a second 7 finds row 12.
            if (it == zeilen.cend())
                zeilen.insert(kr, Ziel.recNo());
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

// Refills the target completely, without matching by number, so several bookings of one operation
// each keep a row.
TErgebnis<> T_dataMVImport::_BDE_Zeiten_Uebernehmen(mv::db::MemoryDataSet& Ziel)
{
    const QString abschnitt = QStringLiteral("MAPPING_BDE");
    Ziel.emptyDataSet();
    try {
        const std::vector<Zuordnung> felder = zuordnen(abschnitt, MemTbl_BDEInput, Ziel, false);
        for (MemTbl_BDEInput.first(); !MemTbl_BDEInput.eof(); MemTbl_BDEInput.next()) {
            Ziel.append();
            kopieren(felder, nullptr);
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

// Merges with the actual values included, unlike _Arbeitsgaenge_Abgleichen, so mapped actual times
// and quantities overwrite those in the target.
TErgebnis<> T_dataMVImport::_AGBegonnen_Uebernehmen(mv::db::MemoryDataSet& Ziel)
{
    return abgleichen(QStringLiteral("MAPPING_AG_BEGONNEN"), MemTbl_AGBegInput, Ziel, false);
}

TErgebnis<> T_dataMVImport::_Status_Holen(mv::db::MemoryDataSet& Tabelle)
{
    // This event is optional: without it the call succeeds and the table stays as it was, where
    // the other fetches refuse.
    if (!m_ereignisse.OnGet_Status_Begonnen_InFertigung_AG)
        return {};
    return m_ereignisse.OnGet_Status_Begonnen_InFertigung_AG(Tabelle);
}
