/*
 * Fills the batch drop-down: Fuellen puts the texts from Text first and appends the part's numbers
 * read through T_dataChargen.
 */
#include "stock/daten/chargenauswahl.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "stock/daten/datachargen.h"

namespace chargenauswahl {

QString Text(Eintrag e)
{
    switch (e) {
    case Neu:
        return QStringLiteral("Neue Charge anlegen");
    case Auswaehlen:
        return QStringLiteral("Charge auswählen");
    case Trenner:
        break;
    }
    return QStringLiteral("--------------------------------");
}

void Fuellen(QComboBox* Box, T_dataChargen* Daten, const QString& TeileNr)
{
    const QString text = Box->currentText();
    // Keeps windows from taking the refill for a choice of the user.
    const QSignalBlocker sperre(Box);
    Box->clear();
    Box->addItems({Text(Neu), Text(Auswaehlen), Text(Trenner)});
    const QString teil = TeileNr.trimmed();
    if (!teil.isEmpty() && Daten)
        Box->addItems(Daten->_Get_Chargen_TeileNr(teil));
    // Adding to an empty box selects its first entry; undo that before restoring the typed text.
    Box->setCurrentIndex(-1);
    Box->setEditText(text);
}

} // namespace chargenauswahl
