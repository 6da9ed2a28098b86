/*
 * Turns formula rows into lists, editing rules and evaluation records without touching a widget. A
 * caller reads the row into a TExcelFormelZeile, and both the release rules and the record are
 * computed from that struct. The type text decides which half of the row counts: "Find" takes the
 * search and result columns, any other text, even an empty one, takes the cells. Nothing is kept
 * between calls.
 */
#include "output/office/excelformeln.h"

#include "core/data/dataglobal.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

QStringList ExcelFormel_Rubriken()
{
    return {QStringLiteral("Artikelstamm"), QStringLiteral("EK-Preise"), QStringLiteral("VK-Preise")};
}

QStringList ExcelFormel_Uebergabewerte(const QString& Rubrik, const T_dataGlobal* Einstellungen)
{
    if (Rubrik == QLatin1String("EK-Preise")) {
        QStringList l{QStringLiteral("Oberfläche"), QStringLiteral("Artikelnummer"), QStringLiteral("Lieferantennummer"),
                      QStringLiteral("ab Menge")};
        // Without a settings record the list keeps its four fixed names; with one it grows to at
        // most seven.
        if (Einstellungen) {
            for (const QString& p : {Einstellungen->ARTIKELPARAMETER1BEZ, Einstellungen->ARTIKELPARAMETER2BEZ,
                                     Einstellungen->ARTIKELPARAMETER3BEZ}) {
                if (!p.isEmpty())
                    l << p;
            }
        }
        return l;
    }
    if (Rubrik == QLatin1String("VK-Preise"))
        return {QStringLiteral("Oberfläche"), QStringLiteral("Artikelnummer"), QStringLiteral("Lieferantennummer")};
    if (Rubrik == QLatin1String("Artikelstamm"))
        return {QStringLiteral("Artikelnummer"), QStringLiteral("Kostenstelle")};
    return {};
}

QString ExcelFormel_Listensql(const QString& Rubrik, QVariantMap& Werte)
{
    // Emptied first, so that a RUBRIK bound for an earlier list does not remain for "ALLE", whose
    // statement has no such parameter.
    Werte.clear();
    QString sql = QStringLiteral("Select * from ExcelFormeln");
    if (Rubrik != QLatin1String("ALLE")) {
        sql += QStringLiteral(" where Rubrik = :RUBRIK");
        Werte.insert(QStringLiteral("RUBRIK"), Rubrik);
    }
    return sql + QStringLiteral(" order by FormelBez");
}

TExcelFormelZeile ExcelFormel_Zeile(const mv::db::DataSet& Formel)
{
    auto text = [&](const QString& feld) { return Formel.fieldByName(feld).asString(); };
    TExcelFormelZeile z;
    z.Typ = text(QStringLiteral("FORMELTYP"));
    z.Datei = text(QStringLiteral("EXCELPFADDATEI"));
    z.Tabelle = text(QStringLiteral("EXCELTABELLE"));
    z.Bereich = text(QStringLiteral("FINDBEREICHSNAME"));
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        // The digit sits inside this name, hence arg(): i = 1 reads ZELLEEINGABE2INHALT, while the
        // other names take the digit at their end.
        z.Inhalt[i] = text(QStringLiteral("ZELLEEINGABE%1INHALT").arg(n));
        z.Zelle[i] = text(QStringLiteral("ZELLEEINGABE") + n);
        z.Spalte[i] = text(QStringLiteral("FINDSPALTE") + n);
        z.Rueckgabe[i] = text(QStringLiteral("ZELLERUECKGABE") + n);
        z.FindRueckgabe[i] = text(QStringLiteral("FINDRUCKGABESPALTE") + n);
    }
    return z;
}

TExcelFormelFreigabe ExcelFormel_Freigabe(const TExcelFormelZeile& Formel)
{
    TExcelFormelFreigabe f;
    const bool suche = Formel.Typ == QLatin1String("Find");
    for (int i = 0; i < 3; ++i) {
        const bool inhalt = !Formel.Inhalt[i].trimmed().isEmpty();
        f.Spalte[i] = inhalt;
        f.Zelle[i] = inhalt;
        // Only the test looks at the type: a "Find" row with a handed value and cell A4 but no
        // search column keeps its test value locked.
        f.Test[i] = inhalt && !(suche ? Formel.Spalte[i] : Formel.Zelle[i]).trimmed().isEmpty();
    }
    return f;
}

QString ExcelFormel_Abhaengiges_Feld(const QString& Typ, int n)
{
    return (Typ == QLatin1String("Find") ? QStringLiteral("FINDSPALTE") : QStringLiteral("ZELLEEINGABE"))
           + QString::number(n);
}

recFormelDaten ExcelFormel_Daten(const TExcelFormelZeile& Formel, const std::array<QString, 3>& Werte)
{
    recFormelDaten d;
    d.Datei = Formel.Datei;
    d.Tabelle = Formel.Tabelle;
    const bool suche = Formel.Typ == QLatin1String("Find");
    d.Art = Formel.Typ;
    if (suche)
        d.Bereich = Formel.Bereich;
    const std::array<QString, 3>& zellen = suche ? Formel.Spalte : Formel.Zelle;
    const std::array<QString, 3>& ergebnisse = suche ? Formel.FindRueckgabe : Formel.Rueckgabe;
    // Cell and value are paired by position; an input without a cell or column is passed on too.
    for (int i = 0; i < 3; ++i)
        d.Eingaben[i] = {zellen[i], Werte[i]};
    d.Ergebnis1 = ergebnisse[0];
    d.Ergebnis2 = ergebnisse[1];
    d.Ergebnis3 = ergebnisse[2];
    return d;
}

QString ExcelFormel_Wert(const QString& Inhalt, const QHash<QString, QString>& Anwendungswerte)
{
    // "# 5 " gives "5" and a lone "#" gives an empty text. The sign must be the first character: "
    // #5" is looked up as a name.
    if (Inhalt.startsWith(QLatin1Char('#')))
        return Inhalt.mid(1).trimmed();
    return Anwendungswerte.value(Inhalt);
}
