#pragma once
// T_dataPlantafel: the settings of the planning board from Plantafel.ini
// beside the program, the subset the settings dialog edits written back in
// its order (every other key keeps what the file holds, byte for byte), and
// the mapping file named there, read once: which import field feeds which
// board field, the column titles and the time scales' display names.
//
// Every key has its default for a missing key or file; Booleans are written
// as 1 and 0 and read as "not 0", times as "hh:mm:ss", floats with a
// decimal comma, colours as the texts the colour parser (`Farbe`) reads.
// What reading finds wrong comes back as messages, in order, for the board
// to show; reading goes on with the defaults (all of them for a file that
// is there but cannot be read).
#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "core/data/ergebnis.h"

namespace mv::win {
class IniFileBase;
class MemIniFile;
}

class T_dataPlantafel : public QObject {
    Q_OBJECT
public:
    // reads `Datei` (empty: Plantafel.ini in the program folder) and opens
    // the mapping file it names
    explicit T_dataPlantafel(const QString& Datei = QString(), QObject* owner = nullptr);
    ~T_dataPlantafel() override;

    // the messages of reading, in the order they arose
    const QStringList& Meldungen() const { return m_meldungen; }
    // "MV" or "CSV"
    QString Schnittstelle_Import() const { return m_import; }
    QString Schnittstelle_Export() const { return m_export; }

    // a key's value in its type (text, bool, int, double, QTime; colours as
    // their text); invalid for a key the file does not know
    QVariant Wert(const QString& Schluessel) const;
    // a value set by the settings dialog, kept until saved
    void Setzen(const QString& Schluessel, const QVariant& Wert);

    // writes the keys the settings dialog edits, in their order
    TErgebnis<> _Einstellungen_Speichern();

    // the keys of a section of the mapping file in file order (empty
    // without a mapping file)
    QStringList _Mapping_Schluessel(const QString& Abschnitt) const;
    // a value of the mapping file; empty when the file, section or key is
    // missing
    QString _Mapping_Wert(const QString& Abschnitt, const QString& Schluessel) const;

    // "clYellow" and the other colour names, or "$" with eight hexadecimal
    // digits (00, blue, green, red), or a decimal number of that form;
    // nothing for any other text
    static std::optional<QColor> Farbe(const QString& Text);

private:
    void lesen();
    void lesen(const mv::win::IniFileBase& ini);

    QString m_datei;
    QHash<QString, QVariant> m_werte;
    QStringList m_meldungen;
    QString m_import = QStringLiteral("MV");
    QString m_export = QStringLiteral("MV");
    std::unique_ptr<mv::win::MemIniFile> m_mapping;
};
