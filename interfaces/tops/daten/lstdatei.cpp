#include "interfaces/tops/daten/lstdatei.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/data/dataglobal.h"
#include "platform/text/win1252.h"

namespace tops {

namespace {

const QString kEinrichteplan = QStringLiteral("BEGIN_EINRICHTEPLAN_INFO");
const QString kTafel = QStringLiteral("BEGIN_SHEET_TECH");
const QString kTeileAnfang = QStringLiteral("BEGIN_PARTS_IN_PROGRAM");
const QString kTeileEnde = QStringLiteral("ENDE_PARTS_IN_PROGRAM");

// a number item that cannot be read ends the parse with the conversion's message
struct Umwandlungsfehler {
    QString Meldung;
};

// the items of a record, counted from 1 ("DA" is item 1); beyond the last: empty
class Elemente {
public:
    explicit Elemente(const QString& satz) : m_e(T_dataGlobal::_Listenelemente(satz)) {}
    QString operator()(int n) const { return n >= 1 && n <= m_e.size() ? m_e[n - 1] : QString(); }

private:
    QStringList m_e;
};

// a decimal item, written with a decimal point whatever the locale
double dezimal(const QString& text)
{
    bool ok = false;
    const double wert = QLocale::c().toDouble(text, &ok);
    if (!ok)
        throw Umwandlungsfehler{QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text)};
    return wert;
}

int ganzzahl(const QString& text)
{
    bool ok = false;
    const int wert = text.toInt(&ok);
    if (!ok)
        throw Umwandlungsfehler{QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text)};
    return wert;
}

bool istDaten(const QString& zeile)
{
    return zeile.startsWith(QLatin1String("DA"));
}

// the file's lines, read one after the other; the end of the file inside a
// block ends the reading
class Zeilen {
public:
    explicit Zeilen(const QString& text)
    {
        m_zeilen = text.split(QLatin1Char('\n'));
        if (!m_zeilen.isEmpty() && m_zeilen.last().isEmpty())
            m_zeilen.removeLast(); // the line end of the last line
        for (QString& z : m_zeilen)
            if (z.endsWith(QLatin1Char('\r')))
                z.chop(1);
    }
    bool amEnde() const { return m_pos >= m_zeilen.size(); }
    // the next line; false at the end of the file
    bool lesen(QString& zeile)
    {
        if (amEnde())
            return false;
        zeile = m_zeilen[m_pos++];
        return true;
    }

private:
    QStringList m_zeilen;
    qsizetype m_pos = 0;
};

struct Abgeschnitten {};

// from the current line on to the first line beginning with "DA"
void bisDaten(Zeilen& z, QString& zeile)
{
    while (!istDaten(zeile))
        if (!z.lesen(zeile))
            throw Abgeschnitten{};
}

// a record from its "DA" line up to the line "C"
QString satzBisC(Zeilen& z, QString zeile)
{
    QString satz = zeile;
    for (;;) {
        if (!z.lesen(zeile))
            throw Abgeschnitten{};
        if (zeile == QLatin1String("C"))
            return satz;
        satz += zeile;
    }
}

} // namespace

TErgebnis<bool> _LST_Teil_Einlesen(const QString& Satz, double AnzahlTafeln, TLstTeil& Teil)
{
    try {
        const Elemente element(Satz);
        const QString teileNr = element(4);
        if (teileNr.startsWith(QLatin1Char('@')))
            return false;
        const QString item7 = element(7);
        const bool kurz = !item7.isEmpty() && item7[0] >= QLatin1Char('1') && item7[0] <= QLatin1Char('9');
        Teil = TLstTeil();
        Teil.HauptProgramm = element(2);
        Teil.TeileNr = teileNr;
        Teil.Programm = element(8);
        Teil.TeileBezeichnung = element(13);
        Teil.TeileMass = element(14) + QLatin1Char('x') + element(15);
        Teil.GeoFile = element(kurz ? 6 : 7).toUpper();
        Teil.MengeProTafel = dezimal(element(kurz ? 7 : 8));
        Teil.Bearbeitungszeit = dezimal(element(kurz ? 9 : 10));
        Teil.Flaeche = dezimal(element(kurz ? 10 : 11));
        Teil.AnzahlTafeln = AnzahlTafeln;
        Teil.Menge = Teil.MengeProTafel * AnzahlTafeln;
        return true;
    } catch (const Umwandlungsfehler& f) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen eines Teils aus dem LST-File."), f.Meldung);
    }
}

TErgebnis<TLstDatei> _LST_Parsen(QByteArrayView Text)
{
    Zeilen z(mv::text::fromWin1252(Text.data(), Text.size()));
    TLstDatei datei;
    QString zeile;
    try {
        for (;;) {
            // the next block's set-up plan; an empty line or the end ends the file
            if (!z.lesen(zeile))
                break;
            bool ende = false;
            while (zeile != kEinrichteplan) {
                if (zeile.isEmpty() || !z.lesen(zeile)) {
                    ende = true;
                    break;
                }
            }
            if (ende)
                break;

            TLstProgramm p;
            if (!z.lesen(zeile))
                throw Abgeschnitten{};
            bisDaten(z, zeile);
            const Elemente plan(satzBisC(z, zeile));
            p.Maschine = plan(2);
            p.HauptProgramm = plan(7);
            p.AnzahlTafeln = ganzzahl(plan(11));
            p.MaterialIdentNr = plan(14);
            p.TafelLaufzeit = dezimal(plan(16));

            do {
                if (!z.lesen(zeile))
                    throw Abgeschnitten{};
            } while (zeile != kTafel);
            if (!z.lesen(zeile))
                throw Abgeschnitten{};
            bisDaten(z, zeile);
            const Elemente tafel(satzBisC(z, zeile));
            p.MassX = dezimal(tafel(3));
            p.MassY = dezimal(tafel(4));
            p.MassZ = dezimal(tafel(5));

            // the part section; an empty line before it ends the file
            do {
                if (!z.lesen(zeile))
                    throw Abgeschnitten{};
                if (zeile.isEmpty()) {
                    ende = true;
                    break;
                }
            } while (zeile != kTeileAnfang);
            if (ende)
                break;
            if (!z.lesen(zeile))
                throw Abgeschnitten{};
            // to the first part record (a section without parts ends at once)
            while (!istDaten(zeile) && zeile != kTeileEnde)
                if (!z.lesen(zeile))
                    throw Abgeschnitten{};

            while (zeile != kTeileEnde) {
                // a part record ends at the next "DA" line, at a line "C" or at the section's end
                QString satz = zeile;
                for (;;) {
                    if (!z.lesen(zeile))
                        throw Abgeschnitten{};
                    if (istDaten(zeile) || zeile == kTeileEnde)
                        break;
                    if (zeile == QLatin1String("C")) {
                        if (!z.lesen(zeile))
                            throw Abgeschnitten{};
                        // lines between a record's end and the next record are not part of one
                        while (!istDaten(zeile) && zeile != kTeileEnde)
                            if (!z.lesen(zeile))
                                throw Abgeschnitten{};
                        break;
                    }
                    satz += zeile;
                }
                TLstTeil teil;
                const TErgebnis<bool> r = _LST_Teil_Einlesen(satz, p.AnzahlTafeln, teil);
                if (!r)
                    return TErgebnis<>::Fehler(r.Meldung(), r.Detail());
                if (r.wert())
                    p.Teile << teil;
            }
            datei.Programme << p;

            // the line after the section is passed over; an empty one ends the file
            if (!z.lesen(zeile) || zeile.isEmpty())
                break;
        }
    } catch (const Abgeschnitten&) {
        datei.Abgeschnitten = true;
    } catch (const Umwandlungsfehler& f) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen des LST-Files."), f.Meldung);
    }
    return datei;
}

TErgebnis<TLstDatei> _LST_Datei_Lesen(const QString& Pfad)
{
    if (Pfad.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie ein LST-File."));
    if (!QFileInfo(Pfad).isFile())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das angegebene LST-File existiert nicht:\n") + Pfad);
    QFile f(Pfad);
    if (!f.open(QIODevice::ReadOnly))
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Öffnen des LST-Files."), f.errorString());
    return _LST_Parsen(f.readAll());
}

} // namespace tops
