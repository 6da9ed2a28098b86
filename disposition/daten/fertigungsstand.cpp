/*
 * Turns a status code and a done flag into a cell's text and colours, and builds an SQL case
 * expression with the same texts. Both functions walk the one table kStaende, so a text changed
 * there reaches the grid and the printed lists together. They also share the rule that only the
 * flag "N" gives a text.
 */
#include "disposition/daten/fertigungsstand.h"

namespace {

struct Stand {
    int status;
    const char* text;
    QRgb hintergrund;  // 0: the window colour
    QRgb schrift;
};

const QRgb kWeiss = qRgb(255, 255, 255);
const QRgb kSchwarz = qRgb(0, 0, 0);

const Stand kStaende[] = {
    {0, "Nicht disponiert", qRgb(255, 0, 0), kWeiss},
    {1, "Arbeitsgänge reserviert", qRgb(255, 0, 0), kWeiss},
    {2, "Disponiert", qRgb(255, 0, 255), kWeiss},
    {3, "Fertigbar", qRgb(0, 255, 255), kSchwarz},
    {4, "Begonnen", qRgb(128, 128, 0), kWeiss},
    {5, "In Arbeit", qRgb(255, 255, 0), kSchwarz},
    {6, "Teilweise fertigbar", qRgb(0, 128, 128), kWeiss},
    {7, "Bei Lieferant", qRgb(128, 0, 0), kWeiss},
    {9, "Fertig", 0, kSchwarz},
};

} // namespace

TFertigungsstand _Fertigungsstand(const QVariant& Status, const QString& Erlkz)
{
    TFertigungsstand s;
    if (Erlkz != QLatin1String("N") || Status.isNull())
        return s;
    bool ok = false;
    const int code = Status.toInt(&ok);
    if (!ok)
        return s;
    for (const Stand& st : kStaende) {
        if (st.status != code)
            continue;
        s.Text = QString::fromUtf8(st.text);
        s.Gefaerbt = true;
        // A background of 0 can stand for the window colour because qRgb sets alpha to 255: even
        // black is 0xff000000, not 0.
        s.Fensterfarbe = st.hintergrund == 0;
        if (!s.Fensterfarbe)
            s.Hintergrund = QColor(st.hintergrund);
        s.Schrift = QColor(st.schrift);
        break;
    }
    return s;
}

QString _Fertigungsstand_Sql(const QString& Status, const QString& Erlkz)
{
    // texts of varying length, not blank-padded to the longest
    const auto text = [](const QString& t) { return QStringLiteral("cast('%1' as varchar(30))").arg(t); };
    // A null code matches no "when", so it ends in the inner else with the empty text, as
    // _Fertigungsstand does.
    QString sql = QStringLiteral("case when %1 = 'N' then case %2").arg(Erlkz, Status);
    for (const Stand& st : kStaende)
        sql += QStringLiteral(" when %1 then ").arg(st.status) + text(QString::fromUtf8(st.text));
    return sql + QStringLiteral(" else ") + text(QString()) + QStringLiteral(" end else ") + text(QString())
           + QStringLiteral(" end");
}
