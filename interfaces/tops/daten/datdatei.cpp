/*
 * Builds the transfer file's text in memory as a list of lines and encodes it in one go at the
 * end. A value is known by its place within its block, so an empty value still takes its line and
 * the order of the appends is the format.
 */
#include "interfaces/tops/daten/datdatei.h"

#include <QStringList>

#include "platform/text/win1252.h"

namespace tops {

QString _Zahl_Text(double Wert)
{
    return QString::number(Wert, 'g', 15);
}

QByteArray _Dat_Inhalt(const TrecTriumpfTops& Kopf, const TTopsMaschine& Maschine, const QList<TExportTeil>& Teile)
{
    QStringList z;
    // Keeps the gaps between the values: counted from the line after "#~25", the thickness is the
    // 25th line, the sheet path the 27th and the user the 40th.
    auto leer = [&z](int n) {
        for (int i = 0; i < n; ++i)
            z << QString();
    };
    z << QStringLiteral("#~11") << Kopf.Benutzer << Kopf.Wurzelverzeichnis << QStringLiteral("2.3");
    leer(1);
    z << Maschine.Maschine << Maschine.MaschineTyp << Maschine.Steuerung << Maschine.SteuerungTyp
      << QStringLiteral("1252") << QStringLiteral("#~END") << QStringLiteral("#~25") << Kopf.AuftragNr << Kopf.AuftragNr2
      << Kopf.MaterialIdentNr << Kopf.FormatX << Kopf.FormatY;
    leer(19);
    z << Kopf.FormatZ;
    leer(1);
    z << Kopf.TafelPfadname;
    leer(12);
    z << Kopf.Benutzer << QStringLiteral("#~END") << QStringLiteral("#~40") << QStringLiteral("#~END")
      << QStringLiteral("#~35");
    for (const TExportTeil& t : Teile) {
        const QString menge = _Zahl_Text(t.Menge);
        // The quantity stands twice; order 4711, position 3 gives "Auftrag_4711_Pos.:3".
        z << t.Programm << menge << menge << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("0")
          << t.Programm << QStringLiteral("5") << QStringLiteral("90.000000") << QStringLiteral("3") << QStringLiteral("2")
          << QStringLiteral("0") << QStringLiteral("MiniNest") << QStringLiteral("0") << QStringLiteral("0")
          << QStringLiteral("0") << Kopf.Benutzer << t.Name
          << QStringLiteral("Auftrag_%1_Pos.:%2").arg(t.AuftragNr).arg(t.Pos) << QStringLiteral("0")
          << QStringLiteral("|~");
    }
    z << QStringLiteral("#~END") << QStringLiteral("#~EOF");
    QByteArray out;
    for (const QString& zeile : z)
        out += mv::text::toWin1252(zeile) + "\r\n";
    return out;
}

} // namespace tops
