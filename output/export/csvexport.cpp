/*
 * Turns a record set into the lines of a semicolon-separated text and those lines into bytes.
 * CSV_Zeilen walks the settings list once to fix the columns and titles, then walks the source
 * once and builds each line cell by cell through zelle, which picks quoting and formatting by
 * field type. CSV_Dateiinhalt then encodes the finished lines. Both data sets are moved by this,
 * so a caller that needs its old row has to note it first.
 */
#include "output/export/csvexport.h"

#include "core/services/rtfhilfen.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/format.h"
#include "platform/text/win1252.h"

using mv::db::FieldType;

namespace {

const QChar kRechtesHochkomma(0x2019);  // Windows-1252 code 146

bool istTextfeld(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString;
}

// Integer types are not in this set, so an integer column is written as quoted text even when its
// settings row has a FORMAT.
bool istGleitkomma(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD || t == FieldType::FMTBcd;
}

bool istDatum(FieldType t)
{
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime || t == FieldType::TimeStamp;
}

// The separator belongs to the cell, so a line is built by plain concatenation and ends in a
// semicolon too: a and b give "a";"b";
QString inAnfuehrung(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\";");
}

// leading and trailing blanks and control characters removed
QString zeileKuerzen(const QString& zeile)
{
    // Only the ends of the line are cut. A number that its format pads with blanks loses them as
    // the first cell, but keeps them after a semicolon.
    qsizetype a = 0;
    qsizetype b = zeile.size();
    while (a < b && zeile.at(a).unicode() <= 0x20)
        ++a;
    while (b > a && zeile.at(b - 1).unicode() <= 0x20)
        --b;
    return zeile.mid(a, b - a);
}

struct Spalte {
    // Borrowed from the source, which must outlive the column. It is looked up once and then read
    // again for each record.
    mv::db::Field* feld;
    QString feldname;  // as the settings list writes it
    QString format;
};

QString zelle(const Spalte& s, const TCSVExportOptionen& optionen)
{
    const mv::db::Field& f = *s.feld;
    if (f.isNull())
        return inAnfuehrung(QString());
    const FieldType t = f.dataType();
    if (t == FieldType::Memo) {
        QString text;
        _RTF_In_Text(f.asString(), false, text);
        if (optionen.ZeilenumbruchEntfernen)
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Must run before the next replacement, or the apostrophes made from double quotes would
        // be turned into right quotation marks as well. With this order 3" 'neu' becomes 3' ’neu’.
        text.replace(u'\'', kRechtesHochkomma);
        text.replace(u'"', u'\'');
        return inAnfuehrung(text);
    }
    if (istTextfeld(t)) {
        QString text = f.asString();
        text.replace(u'\'', kRechtesHochkomma);
        text.replace(QStringLiteral("\""), QString(2, kRechtesHochkomma));
        const QString name = f.fieldName().toUpper();
        if (name == QLatin1String("ARTIKELNR") || name == QLatin1String("TEILENR")
            || name == QLatin1String("TEILENUMMER"))
            return QStringLiteral("=") + inAnfuehrung(text);
        return inAnfuehrung(text);
    }
    // The blank format choice trims to nothing and so counts as no format; the cell then falls
    // through to the quoted text below.
    const bool formatiert = s.feldname == f.fieldName() && !s.format.trimmed().isEmpty();
    if (istGleitkomma(t) && formatiert)
        return mv::text::formatText(s.format, f.asDouble()) + QStringLiteral(";");
    if (istDatum(t) && formatiert)
        return mv::text::formatDateTime(s.format, f.asDateTime()) + QStringLiteral(";");
    return inAnfuehrung(f.asString());
}

} // namespace

const QList<TCSVFormatWahl>& CSV_Formatwahlen()
{
    static const QList<TCSVFormatWahl> wahl{
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("Fließkomma mit 1 Nachkommastelle, z.B. 10,5"), QStringLiteral("%15.1f")},
        {QStringLiteral("Fließkomma mit 2 Nachkommastellen, z.B. 25,50"), QStringLiteral("%15.2f")},
        {QStringLiteral("Fließkomma mit 3 Nachkommastellen, z.B. 76,125"), QStringLiteral("%15.3f")},
        {QStringLiteral("Datum mit kurzer Jahreszahl, z.B. 01.01.16"), QStringLiteral("dd.mm.yy")},
        {QStringLiteral("Datum mit langer Jahreszahl, z.B. 01.01.2016"), QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("Zeitstempel mit kurzer Jahreszahl, z.B. 01.01.16 10:00:00"), QStringLiteral("dd.mm.yy hh.nn.ss")},
        {QStringLiteral("Zeitstempel mit langer Jahreszahl, z.B. 01.01.2016 10:00:00"),
         QStringLiteral("dd.mm.yyyy hh.nn.ss")},
        {QStringLiteral("Währung mit 2 Nachkommastellen (€), z.B. 5,99 €"), QStringLiteral("%8.2m")},
    };
    return wahl;
}

QString CSV_Spaltentitel(const QString& titel, const mv::db::Field& feld)
{
    return titel.trimmed().isEmpty() ? feld.displayLabel() : titel;
}

QStringList CSV_Zeilen(mv::db::DataSet& quelle, mv::db::DataSet& einstellungen, const TCSVExportOptionen& optionen,
                       const std::function<void(int, int)>& fortschritt)
{
    // the exported columns in the order of the settings list
    QList<Spalte> spalten;
    QStringList titel;
    for (einstellungen.first(); !einstellungen.eof(); einstellungen.next()) {
        const QString feldname = einstellungen.fieldByName(QStringLiteral("FELDNAME")).asString();
        mv::db::Field* f = quelle.findField(feldname);
        if (!f || !f->visible()
            || einstellungen.fieldByName(QStringLiteral("EXPORT")).asString() == QLatin1String("N"))
            continue;
        spalten.append({f, feldname, einstellungen.fieldByName(QStringLiteral("FORMAT")).asString()});
        titel << CSV_Spaltentitel(einstellungen.fieldByName(QStringLiteral("TITEL")).asString(), *f);
    }

    QStringList zeilen;
    QString kopf;
    for (const QString& t : titel)
        kopf += inAnfuehrung(t);
    // the grid titles' line breaks
    kopf.remove(QStringLiteral("-~"));
    kopf.remove(QStringLiteral("- ~"));
    // Comes after the two removals, which still need the "~": "Artikel-~nummer" becomes
    // "Artikelnummer", while "Spalte~exportieren" becomes "Spalte exportieren".
    kopf.replace(u'~', u' ');
    zeilen << zeileKuerzen(kopf);
    if (optionen.LeerzeileNachTitel) {
        QString leer;
        for (int i = 0; i < spalten.size(); ++i)
            leer += QStringLiteral("\" \";");
        zeilen << zeileKuerzen(leer);
    }

    // Fetched completely before counting, so the total given to fortschritt covers all records and
    // not just those loaded so far.
    quelle.fetchAll();
    const int anzahl = quelle.recordCount();
    int nummer = 0;
    for (quelle.first(); !quelle.eof(); quelle.next()) {
        ++nummer;
        if (fortschritt)
            fortschritt(nummer, anzahl);
        QString zeile;
        for (const Spalte& s : spalten)
            zeile += zelle(s, optionen);
        zeilen << zeileKuerzen(zeile);
    }
    return zeilen;
}

QByteArray CSV_Dateiinhalt(const QStringList& zeilen)
{
    QByteArray inhalt;
    for (const QString& z : zeilen) {
        mv::text::appendWin1252(inhalt, z);
        inhalt += "\r\n";
    }
    return inhalt;
}
