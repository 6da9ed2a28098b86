/*
 * Loads the settings of a planning board from an INI file into a map of typed values, lets callers
 * read and change them in memory, and writes a chosen part back on request. A static table drives
 * the work: it gives each key its section, type and default, and both reading and saving choose
 * their conversion from it. The constructor reads the settings first, because the path of the
 * mapping file and the two interface kinds come from them. Problems found while loading do not
 * stop it; they are collected as messages in m_meldungen. Changed values reach the file only
 * through _Einstellungen_Speichern.
 */
#include "planning/daten/dataplantafel.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "core/globals.h"
#include "platform/win/inifile.h"

namespace {

// Selects the conversion in two switches, one in lesen and one in _Einstellungen_Speichern; a new
// kind needs a case in both, or its value is read as an invalid QVariant and not written at all.
enum class EinstellungsArt { Text, Bool, Ganz, Zeit, Zahl, Farbe };

struct PlantafelSchluessel {
    const char* abschnitt;
    // Must be unique across all sections, even when case is ignored: the lookup and m_werte go by
    // the name alone, without the section.
    const char* name;
    EinstellungsArt art;
    // Kept as text and converted according to art when the key is read. A Bool default is true
    // only for exactly "1", and a Zeit default has to be written as hh:mm:ss.
    const char* vorgabe;
    bool schreiben;
};

// every key in the order it is read; `schreiben` marks what the settings
// dialog edits
const PlantafelSchluessel kPlantafelSchluessel[] = {
    {"MAPPING", "MappingDatei", EinstellungsArt::Text, "", false},
    {"DATEN_SCHNITTSTELLE", "Schnittstelle_Import", EinstellungsArt::Text, "MV", false},
    {"DATEN_SCHNITTSTELLE", "Schnittstelle_Export", EinstellungsArt::Text, "MV", false},
    {"EXPORT", "ExportPfad_AG_Geplant", EinstellungsArt::Text, "", false},
    {"IMPORT", "ImportDatei_AG_Geplant", EinstellungsArt::Text, "", false},
    {"IMPORT", "ImportDatei_AG_NichtGeplant", EinstellungsArt::Text, "", false},
    {"IMPORT", "ImportDatei_BDE", EinstellungsArt::Text, "", false},
    {"XGANTT", "XGantt_ConfigDatei", EinstellungsArt::Text, "", false},
    {"XGANTT", "XGantt_ShowToolTip", EinstellungsArt::Bool, "1", false},
    {"XGANTT", "XGantt_ToolTipDuration", EinstellungsArt::Ganz, "5000", false},
    {"XGANTT", "XGantt_ToolTipPointerDuration", EinstellungsArt::Ganz, "1000", false},
    {"XGANTT", "XGantt_ToolTipChangeDuration", EinstellungsArt::Ganz, "2000", false},
    {"XGANTT", "XGantt_ToolTipShowAfterClick", EinstellungsArt::Bool, "1", false},
    {"XGANTT", "XGantt_ZoomFaktor", EinstellungsArt::Ganz, "150", true},
    {"XGANTT", "XGantt_Zeitskala", EinstellungsArt::Text, "6Stunden", true},
    {"XGANTT", "XGantt_PlanungStartTage", EinstellungsArt::Ganz, "2", true},
    {"XGANTT", "XGantt_PlanungEndeTage", EinstellungsArt::Ganz, "2", true},
    {"XGANTT", "XGantt_ArbeitsfreiBeruecksichtigen", EinstellungsArt::Bool, "1", true},
    {"XGANTT", "XGantt_ArbeitStart_MoFr", EinstellungsArt::Zeit, "08:00:00", true},
    {"XGANTT", "XGantt_ArbeitEnde_MoFr", EinstellungsArt::Zeit, "22:00:00", true},
    {"XGANTT", "XGantt_ArbeitStart_Sa", EinstellungsArt::Zeit, "08:00:00", true},
    {"XGANTT", "XGantt_ArbeitEnde_Sa", EinstellungsArt::Zeit, "22:00:00", true},
    {"XGANTT", "XGantt_ArbeitStart_So", EinstellungsArt::Zeit, "08:00:00", true},
    {"XGANTT", "XGantt_ArbeitEnde_So", EinstellungsArt::Zeit, "22:00:00", true},
    {"XGANTT", "XGantt_Arbeit_Sa_Frei", EinstellungsArt::Bool, "1", true},
    {"XGANTT", "XGantt_Arbeit_So_Frei", EinstellungsArt::Bool, "1", true},
    {"VERZUG", "VerzugToleranz_Prozent", EinstellungsArt::Zahl, "5", true},
    {"VERZUG", "Verzug_Stufe1", EinstellungsArt::Zahl, "10", true},
    {"VERZUG", "Verzug_Stufe2", EinstellungsArt::Zahl, "25", true},
    {"VERZUG", "Verzug_Stufe3", EinstellungsArt::Zahl, "50", true},
    {"SYSTEM_EINSTELLUNG", "Anzeige_AGGeplant", EinstellungsArt::Bool, "0", false},
    {"SYSTEM_EINSTELLUNG", "MinLaufzeitRuesten", EinstellungsArt::Ganz, "60", true},
    {"SYSTEM_EINSTELLUNG", "MinLaufzeitFertigen", EinstellungsArt::Ganz, "60", true},
    {"SYSTEM_EINSTELLUNG", "AktualisierungIntervall_Daten", EinstellungsArt::Ganz, "10", true},
    {"SYSTEM_EINSTELLUNG", "Verzug_Stufe1_Farbe", EinstellungsArt::Farbe, "$0066CCFF", true},
    {"SYSTEM_EINSTELLUNG", "Verzug_Stufe2_Farbe", EinstellungsArt::Farbe, "$003399FF", true},
    {"SYSTEM_EINSTELLUNG", "Verzug_Stufe3_Farbe", EinstellungsArt::Farbe, "clRed", true},
    {"SYSTEM_EINSTELLUNG", "Begonnen_Farbe", EinstellungsArt::Farbe, "$00669933", true},
    {"SYSTEM_EINSTELLUNG", "Eingeplant_Farbe", EinstellungsArt::Farbe, "$00D4D4D4", true},
    {"SYSTEM_EINSTELLUNG", "NichtEingeplant_Farbe", EinstellungsArt::Farbe, "$00003399", true},
    {"SYSTEM_EINSTELLUNG", "Fertig_Farbe", EinstellungsArt::Farbe, "$00FF9F40", true},
    {"SYSTEM_EINSTELLUNG", "AnzahlStunden_ErledigteAG", EinstellungsArt::Ganz, "48", true},
    {"SYSTEM_EINSTELLUNG", "GleicheAuftraege_Farbe", EinstellungsArt::Farbe, "clYellow", true},
    {"SYSTEM_EINSTELLUNG", "InFertigung_Farbe", EinstellungsArt::Farbe, "clLime", true},
    {"SYSTEM_EINSTELLUNG", "LayerText", EinstellungsArt::Ganz, "0", true},
    {"SYSTEM_EINSTELLUNG", "PufferFrueher", EinstellungsArt::Ganz, "10", true},
    {"SYSTEM_EINSTELLUNG", "PufferSpaeter", EinstellungsArt::Ganz, "10", true},
    {"SYSTEM_EINSTELLUNG", "PT_Start_Maximiert", EinstellungsArt::Bool, "0", true},
    {"SYSTEM_EINSTELLUNG", "BezugDatum_ErledigteAG", EinstellungsArt::Ganz, "0", true},
    {"SYSTEM_EINSTELLUNG", "HistKostBelegGesamtVG_Farbe", EinstellungsArt::Farbe, "$00FF9933", true},
    {"SYSTEM_EINSTELLUNG", "HistKostBelegGesamtHG_Farbe", EinstellungsArt::Farbe, "$0099FFFF", true},
    {"SYSTEM_EINSTELLUNG", "HistKostBelegGesamtLinie_Farbe", EinstellungsArt::Farbe, "$00660000", true},
    {"SYSTEM_EINSTELLUNG", "ProtokollAGGeloescht", EinstellungsArt::Bool, "0", true},
};

// the order the settings dialog's keys are written in
const char* const kPlantafelSchreibfolge[] = {
    "VerzugToleranz_Prozent", "Verzug_Stufe1", "Verzug_Stufe2", "Verzug_Stufe3", "MinLaufzeitRuesten",
    "MinLaufzeitFertigen", "AktualisierungIntervall_Daten", "Verzug_Stufe1_Farbe", "Verzug_Stufe2_Farbe",
    "Verzug_Stufe3_Farbe", "Begonnen_Farbe", "Eingeplant_Farbe", "NichtEingeplant_Farbe", "Fertig_Farbe",
    "AnzahlStunden_ErledigteAG", "GleicheAuftraege_Farbe", "InFertigung_Farbe", "LayerText", "PufferFrueher",
    "PufferSpaeter", "PT_Start_Maximiert", "XGantt_ZoomFaktor", "XGantt_Zeitskala", "XGantt_PlanungStartTage",
    "XGantt_PlanungEndeTage", "XGantt_ArbeitsfreiBeruecksichtigen", "XGantt_ArbeitStart_MoFr",
    "XGantt_ArbeitEnde_MoFr", "XGantt_ArbeitStart_Sa", "XGantt_ArbeitEnde_Sa", "XGantt_ArbeitStart_So",
    "XGantt_ArbeitEnde_So", "XGantt_Arbeit_Sa_Frei", "XGantt_Arbeit_So_Frei", "BezugDatum_ErledigteAG",
    "HistKostBelegGesamtVG_Farbe", "HistKostBelegGesamtHG_Farbe", "HistKostBelegGesamtLinie_Farbe",
    "ProtokollAGGeloescht",
};

// Linear search that ignores case, so "verzug_stufe1" finds Verzug_Stufe1. Callers go on with the
// name from the entry found, which keeps the keys of m_werte in one spelling. The pointer leads
// into the static table and stays valid.
const PlantafelSchluessel* plantafelSchluessel(const QString& name)
{
    for (const PlantafelSchluessel& s : kPlantafelSchluessel)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    // Wert and Setzen rely on this null to recognise an unknown key.
    return nullptr;
}

// Starts with a line break because it is appended to the sentence that names the actual problem.
const QString kPlantafelNichtSichergestellt = QStringLiteral(
    "\r\nDie korrekte Funktionsweise der Plantafel ist nicht sichergestellt.\r\nBitte Fa. QuorSoft kontaktieren.");

// Tries the formats in turn and takes the first that gives a valid time: "7:30" has no seconds and
// ends up as 07:30:00. Text that fits none, such as "25:00" or an empty entry, gives the default.
QTime plantafelZeit(const QString& text, const QTime& vorgabe)
{
    for (const char* format : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return vorgabe;
}

} // namespace

T_dataPlantafel::T_dataPlantafel(const QString& Datei, QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataPlantafel"));
    // An empty file name means Plantafel.ini in the program directory. The path is kept because
    // saving writes to the same file.
    m_datei = Datei.isEmpty() ? QDir(Programm_Verzeichnis).filePath(QStringLiteral("Plantafel.ini")) : Datei;
    // Has to come before the lines below, which use m_werte, m_import and m_export.
    lesen();
    // With an empty path m_mapping stays null, and the mapping queries then answer with empty
    // results. The message about it has already been added by lesen.
    const QString mapping = m_werte.value(QStringLiteral("MappingDatei")).toString().trimmed();
    if (!mapping.isEmpty())
        m_mapping = std::make_unique<mv::win::MemIniFile>(mapping);
    // only the database interface is served; the file interface is named
    // in the settings but does nothing
    for (const QString& art : {m_import, m_export})
        if (art == QLatin1String("CSV"))
            m_meldungen << QStringLiteral("Die CSV-Schnittstelle wird momentan nicht bedient.");
}

T_dataPlantafel::~T_dataPlantafel() = default;

// Reads from m_datei and falls back to the defaults when that throws, so the map is filled for
// every key either way.
void T_dataPlantafel::lesen()
{
    try {
        const mv::win::IniFile ini(m_datei);
        lesen(ini);
    } catch (const std::exception& e) {
        // a file that is there but cannot be read: the defaults
        m_werte.clear();
        // Assigned, not appended: the messages of the broken-off attempt are dropped, since the
        // second pass below checks the same keys again and would repeat them.
        m_meldungen = {QStringLiteral("Die Einstellungen der Plantafel können nicht gelesen werden.\r\n")
                       + QString::fromLocal8Bit(e.what())};
        // An INI object without content makes each key take its default through the same code
        // path. The defaults for the mapping file, the export path and the chart configuration are
        // empty, so their messages follow the read error.
        lesen(mv::win::MemIniFile());
    }
}

// Walks the table once, converts each entry by its type and checks a few keys on the way. Messages
// therefore appear in table order.
void T_dataPlantafel::lesen(const mv::win::IniFileBase& ini)
{
    for (const PlantafelSchluessel& s : kPlantafelSchluessel) {
        const QString abschnitt = QLatin1String(s.abschnitt), name = QLatin1String(s.name);
        const QString vorgabe = QString::fromUtf8(s.vorgabe);
        QVariant wert;
        switch (s.art) {
        case EinstellungsArt::Text:
        case EinstellungsArt::Farbe:
            wert = ini.readString(abschnitt, name, vorgabe);
            break;
        case EinstellungsArt::Bool:
            // The default text is turned into a bool by comparison, so anything other than "1"
            // counts as false.
            wert = ini.readBool(abschnitt, name, vorgabe == QLatin1String("1"));
            break;
        case EinstellungsArt::Ganz:
            wert = ini.readInteger(abschnitt, name, vorgabe.toInt());
            break;
        case EinstellungsArt::Zahl:
            wert = ini.readFloat(abschnitt, name, vorgabe.toDouble());
            break;
        case EinstellungsArt::Zeit:
            // Read as text and parsed here, so that a malformed time in the file yields the
            // table's default and not an invalid QTime.
            wert = plantafelZeit(ini.readString(abschnitt, name, vorgabe), QTime::fromString(vorgabe, QStringLiteral("hh:mm:ss")));
            break;
        }
        // Stored as read, before the checks: a value that causes a message is still what Wert
        // returns.
        m_werte.insert(name, wert);
        if (name == QLatin1String("MappingDatei") && wert.toString().trimmed().isEmpty())
            m_meldungen << QStringLiteral("Mapping-Datei nicht gefunden.") + kPlantafelNichtSichergestellt;
        if (name == QLatin1String("Schnittstelle_Import") || name == QLatin1String("Schnittstelle_Export")) {
            // Trimmed and put in upper case for the comparison only, so " csv " counts as CSV
            // while m_werte keeps the text from the file.
            const QString art = wert.toString().trimmed().toUpper();
            QString& ziel = name == QLatin1String("Schnittstelle_Import") ? m_import : m_export;
            // any other kind stays the database interface
            if (art == QLatin1String("MV") || art == QLatin1String("CSV"))
                ziel = art;
        }
        if (name == QLatin1String("ExportPfad_AG_Geplant")) {
            const QString pfad = wert.toString().trimmed();
            // An existing path that is a file is reported as well, since isDir is true only for a
            // directory.
            if (pfad.isEmpty() || !QFileInfo(pfad).isDir())
                m_meldungen << QStringLiteral("Export-Verzeichnis nicht vorhanden.") + kPlantafelNichtSichergestellt;
        }
        if (name == QLatin1String("XGantt_ConfigDatei") && wert.toString().trimmed().isEmpty())
            m_meldungen << QStringLiteral("Konfigurationsdatei für Plantafel nicht vorhanden.") + kPlantafelNichtSichergestellt;
    }
}

// Takes the key in any case. An unknown key gives an invalid QVariant, which callers can tell from
// a stored value with isValid.
QVariant T_dataPlantafel::Wert(const QString& Schluessel) const
{
    const PlantafelSchluessel* s = plantafelSchluessel(Schluessel);
    return s ? m_werte.value(QLatin1String(s->name)) : QVariant();
}

// Changes the value in memory only; an unknown key is ignored without notice. The type of the
// value is not checked here, the conversion takes place on saving.
void T_dataPlantafel::Setzen(const QString& Schluessel, const QVariant& Wert)
{
    if (const PlantafelSchluessel* s = plantafelSchluessel(Schluessel))
        m_werte.insert(QLatin1String(s->name), Wert);
}

// Writes the keys of kPlantafelSchreibfolge in that order and leaves the other settings of the
// table alone. An exception ends the loop, so the keys after it are not attempted, and comes back
// as an error result.
TErgebnis<> T_dataPlantafel::_Einstellungen_Speichern()
{
    try {
        mv::win::IniFile ini(m_datei);
        for (const char* name : kPlantafelSchreibfolge) {
            // Used without a null check: each name in kPlantafelSchreibfolge must also stand in
            // kPlantafelSchluessel, so renaming a key means changing both lists.
            const PlantafelSchluessel* s = plantafelSchluessel(QLatin1String(name));
            const QString abschnitt = QLatin1String(s->abschnitt), schluessel = QLatin1String(s->name);
            const QVariant wert = m_werte.value(schluessel);
            switch (s->art) {
            case EinstellungsArt::Text:
            case EinstellungsArt::Farbe:
                // Colours are written as the text they were read or set as, so "clRed" stays a
                // name and is not turned into a number.
                ini.writeString(abschnitt, schluessel, wert.toString());
                break;
            case EinstellungsArt::Bool:
                ini.writeBool(abschnitt, schluessel, wert.toBool());
                break;
            case EinstellungsArt::Ganz:
                ini.writeInteger(abschnitt, schluessel, wert.toInt());
                break;
            case EinstellungsArt::Zahl:
                ini.writeFloat(abschnitt, schluessel, wert.toDouble());
                break;
            case EinstellungsArt::Zeit:
                // The same format plantafelZeit tries first, so a saved time reads back unchanged.
                // An invalid time becomes empty text, which gives the default on the next read.
                ini.writeString(abschnitt, schluessel, wert.toTime().toString(QStringLiteral("hh:mm:ss")));
                break;
            }
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Systemeinstellungen."), e);
    }
    return {};
}

QStringList T_dataPlantafel::_Mapping_Schluessel(const QString& Abschnitt) const
{
    return m_mapping ? m_mapping->sectionKeys(Abschnitt) : QStringList();
}

QString T_dataPlantafel::_Mapping_Wert(const QString& Abschnitt, const QString& Schluessel) const
{
    return m_mapping ? m_mapping->readString(Abschnitt, Schluessel, QString()) : QString();
}

// Turns a colour setting into a QColor, from a colour name in any case, a hexadecimal number after
// "$" or a decimal number. Anything else, including empty text, gives nullopt, so the caller
// decides on a replacement.
std::optional<QColor> T_dataPlantafel::Farbe(const QString& Text)
{
    // The keys are in lower case to match the lowered text. The values are written as RRGGBB, the
    // reverse of the byte order of the numeric form below.
    static const QHash<QString, QRgb> namen = {
        {QStringLiteral("clblack"), 0x000000},   {QStringLiteral("clmaroon"), 0x800000},
        {QStringLiteral("clgreen"), 0x008000},   {QStringLiteral("clolive"), 0x808000},
        {QStringLiteral("clnavy"), 0x000080},    {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x008080},    {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0},  {QStringLiteral("clred"), 0xFF0000},
        {QStringLiteral("cllime"), 0x00FF00},    {QStringLiteral("clyellow"), 0xFFFF00},
        {QStringLiteral("clblue"), 0x0000FF},    {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0x00FFFF},    {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0}, {QStringLiteral("clskyblue"), 0xA6CAF0},
        {QStringLiteral("clcream"), 0xFFFBF0},   {QStringLiteral("clmedgray"), 0xA0A0A4},
        {QStringLiteral("cldkgray"), 0x808080},  {QStringLiteral("clltgray"), 0xC0C0C0},
    };
    const QString t = Text.trimmed();
    if (const auto n = namen.constFind(t.toLower()); n != namen.cend())
        return QColor::fromRgb(*n);
    bool ok = false;
    // 64 bits wide, so that values up to FFFFFFFF stay positive and larger ones can be rejected by
    // the range check.
    const qint64 zahl = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Eight hexadecimal digits are accepted, but the highest byte does not enter the colour. For
    // "$0066CCFF" the lowest byte FF is red, CC is green and 66 is blue, giving RGB 255, 204, 102.
    if (!ok || zahl < 0 || zahl > 0xFFFFFFFFLL)
        return std::nullopt;
    // stored as 00BBGGRR
    return QColor(int(zahl & 0xFF), int((zahl >> 8) & 0xFF), int((zahl >> 16) & 0xFF));
}
