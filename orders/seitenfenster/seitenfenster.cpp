// Colours, texts and document kinds of the side windows of an order position.
#include "orders/seitenfenster/seitenfenster.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLocale>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/colors.h"

namespace auftragseiten {

namespace {
mv::comp::TColor alsTColor(const QColor& c)
{
    return mv::comp::RGBColor(c.red(), c.green(), c.blue());
}
// Red sits in the lowest byte, green in the next and blue in the third, so 0x0000FF comes back as
// pure red. Bits above the third byte are dropped.
QColor ausTColor(mv::comp::TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
// A false return leaves 0 in wert, so callers must look at the result before the value; _Nullwert
// would otherwise take "abc" for a zero.
bool zahl(const QString& text, double& wert)
{
    bool ok = false;
    wert = text.trimmed().toDouble(&ok);
    // The plain notation goes first, so "1.234" is read as 1.234 and not as 1234. Only a text it
    // rejects, such as "0,00" or "1.234,5", is tried in German notation.
    if (!ok)
        wert = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    return ok;
}
} // namespace

TZellfarbe _Teileart_Farbe(const QString& Teileart)
{
    const QString a = Teileart.trimmed();
    if (a == QLatin1String("B"))
        return {QColor(128, 255, 128), Qt::black};
    if (a == QLatin1String("E"))
        return {QColor(100, 177, 255), Qt::white};
    if (a == QLatin1String("K"))
        return {QColor(255, 255, 128), Qt::black};
    if (a == QLatin1String("D"))
        return {QColor(128, 128, 128), Qt::black};
    if (a == QLatin1String("M"))
        return {QColor(255, 196, 196), Qt::black};
    // The default value has an invalid background, so gesetzt() is false and _Zelle_Faerben leaves
    // the cell as it is.
    return {};
}

TZellfarbe _Belegfarbe(double Fertigungsgrad)
{
    // The comparison is exact: 99.9 is still yellow, and 120 fits neither branch and stays without
    // colour.
    if (Fertigungsgrad == 100)
        return {QColor(0, 128, 0), Qt::white};
    if (Fertigungsgrad > 0 && Fertigungsgrad < 100)
        return {QColor(255, 255, 0), Qt::black};
    return {};
}

bool _Nullwert(const QString& Text)
{
    double w = 0;
    return zahl(Text, w) && w == 0;
}

TBelegziel _Belegziel(int Belegart)
{
    switch (Belegart) {
    case 1:
        return {QStringLiteral("zur Bestellung"), QStringLiteral("TFBestell")};
    case 2:
        return {QStringLiteral("zur Anfrage"), QStringLiteral("TFBestell")};
    case 5:
        return {QStringLiteral("zum Lieferschein"), QStringLiteral("TFLieferscheinLieferant")};
    case 7:
        return {QStringLiteral("zum Fertigungsauftrag"), QStringLiteral("TFLagerAuf")};
    case 8:
        return {QStringLiteral("zum Auftrag"), QStringLiteral("TFAuftrag")};
    // The empty class tells the caller that there is no window to open, while the menu still gets
    // a neutral text.
    default:
        return {QStringLiteral("zum Beleg"), QString()};
    }
}

QString _Datum_Kurz(const QString& Text)
{
    if (Text.trimmed().isEmpty())
        return Text;
    QDateTime d = QDateTime::fromString(Text.trimmed(), Qt::ISODate);
    // German notation needs the seconds, or no time at all: "15.03.2026" becomes "15.03.26", but
    // "15.03.2026 10:30" fits no form and is returned unchanged.
    if (!d.isValid())
        d = QDateTime::fromString(Text.trimmed(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (!d.isValid()) {
        const QDate t = QDate::fromString(Text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (t.isValid())
            d = QDateTime(t, QTime(0, 0));
    }
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : Text;
}

QString _Menge_Text(const QString& Text)
{
    double w = 0;
    if (Text.trimmed().isEmpty() || !zahl(Text, w))
        return Text;
    return QLocale(QLocale::German).toString(w, 'f', 2);
}

QString _Fertigungsgrad_Text(const QString& Text)
{
    double w = 0;
    // The test comes before the rounding, so 0.4 passes it and is shown as "0 %", while 0 itself
    // gives an empty text.
    if (!zahl(Text, w) || w <= 0)
        return QString();
    return QLocale(QLocale::German).toString(w, 'f', 0) + QStringLiteral(" %");
}

void _Zelle_Faerben(mv::comp::TwowCustomDBGrid& Grid, int Zeile, const QString& Spalte, const TZellfarbe& Farbe)
{
    mv::comp::TwowDBGridDataLink& link = Grid.DataLink();
    const int c = link.columnOrThrow(Spalte, 20);
    if (Zeile < 0 || Zeile >= link.RecordCount() || !Farbe.gesetzt())
        return;
    mv::comp::TwowCellStyle* zelle = link.CellStyleToChange(Zeile, c);
    if (!zelle)
        return;
    mv::comp::TwowCellStyle& f = *zelle;
    f.Color = f.SelColor = alsTColor(Farbe.Hintergrund);
    f.FontColor = f.SelFontColor = alsTColor(Farbe.Schrift);
    // _Zellfarbe reports a colour only where ColorSet is true, so the flag has to be set together
    // with the colours.
    f.ColorSet = f.SelColorSet = true;
}

QColor _Zellfarbe(const mv::comp::TwowCustomDBGrid& Grid, int Zeile, const QString& Spalte)
{
    const mv::comp::TwowDBGridDataLink& link = Grid.DataLink();
    const int c = link.ColumnIndexOfName(Spalte);
    if (c < 0 || Zeile < 0 || Zeile >= link.RecordCount())
        return QColor();
    const mv::comp::TwowCellStyle* zelle = link.CellStyle(Zeile, c);
    if (!zelle || !zelle->ColorSet)
        return QColor();
    return ausTColor(zelle->Color);
}

void _Seitenanteil_Setzen(QWidget* Fenster, QWidget* Bereich, int Anteil)
{
    // The search covers nested layouts too; those that do not hold the panel directly return -1
    // and keep their stretch factors.
    for (QBoxLayout* l : Fenster->findChildren<QBoxLayout*>())
        if (l->indexOf(Bereich) >= 0)
            l->setStretchFactor(Bereich, Anteil);
}

} // namespace auftragseiten
