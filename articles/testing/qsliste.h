#pragma once
// What the quality area's report list shows on an article or material page,
// read off its tree "lv_QSBerichte" (the list is reached by name, its class
// is the quality area's).
#include <QStringList>
#include <QTreeWidget>

namespace artikeltest {

// the report numbers of the list, group by group (column "Bericht-Nr.")
inline QStringList qsBerichtNummern(const QWidget* Liste)
{
    QStringList nummern;
    const auto* baum = Liste->findChild<QTreeWidget*>(QStringLiteral("lv_QSBerichte"));
    if (!baum)
        return nummern;
    int spalte = 0;
    while (spalte < baum->columnCount() && baum->headerItem()->text(spalte) != QStringLiteral("Bericht-Nr."))
        ++spalte;
    for (int g = 0; g < baum->topLevelItemCount(); ++g)
        for (int i = 0; i < baum->topLevelItem(g)->childCount(); ++i)
            nummern << baum->topLevelItem(g)->child(i)->text(spalte);
    return nummern;
}

// the number of groups of the list (-1 without its tree)
inline int qsGruppen(const QWidget* Liste)
{
    const auto* baum = Liste->findChild<QTreeWidget*>(QStringLiteral("lv_QSBerichte"));
    return baum ? baum->topLevelItemCount() : -1;
}

} // namespace artikeltest
