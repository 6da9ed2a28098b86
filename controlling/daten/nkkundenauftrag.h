#pragma once
// The post-calculation of customer order positions: the filters and the
// chosen ordering handed to the database procedure
// NACHKALKULATION_KUNDENAUFTRAEGE, which computes costs, revenue and
// profit. The article filter is a plain pattern and the ordering a code the
// procedure maps to fixed columns.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

struct TNKKundenFilter {
    int AuftragNr = 0, AufPos = 0;  // 0: none
    QString ArtikelNr;
    // "X" all, "J" delivered, "N" open
    QString Status = QStringLiteral("X");
    QString KundenNr;
    QDate LieferVon, LieferBis;  // empty: no limit
    // the ticked sort items in their order: "Artikelnummer", "Auftrag",
    // "Lieferdatum", "Kunde"; the first decides, order and position follow
    QStringList Sortierung;
    bool Absteigend = false;
};

namespace nkkundenauftrag {

// the procedure's ordering code of the sort items ("KUNDE DESC")
QString Sortiercode(const QStringList& Sortierung, bool Absteigend);
// one row per order position with the procedure's output columns
// (O_IAUFTRAGNR … O_DGEWINN_IST)
TErgebnis<QList<QVariantMap>> Ermitteln(const TNKKundenFilter& Filter);

} // namespace nkkundenauftrag
