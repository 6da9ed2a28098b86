// The quotation window's foreign-language descriptions: the description of
// a row's article in the customer's language, and the customer's language
// flag over the foreign-language column of the positions grid.
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "components/util/imagelist.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "articles/daten/dataartikel.h"
#include "partners/daten/datakunde.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "quotations/angebot/dienstzugriff.h"
#include "quotations/angebotform/fangebot.h"

// Fills in the foreign-language description of the current row and keeps the customer's flag in
// the grid's image list. Both methods first read the customer's language; a failed read is shown
// and then treated like a customer without one. The description is computed from the old text, the
// article number and the language, and is saved with the row at once.
void TFAngebot::_Fremdsprache_Zuweisen(bool Fragen)
{
    if (!QAngebotPos->active() || QAngebotPos->isEmpty())
        return;
    // Saving ends the edit state, so it is noted here to be restored at the end.
    const bool warInBearbeitung = QAngebotPos->isEditing();
    const QString artikelNr = QAngebotPos->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
    const QString bisher = QAngebotPos->fieldByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE")).asString();
    const TErgebnis<QString> gelesen =
        Dienstzugriff<T_dataKunde>(_dataKunde)->_Kunde_Get_Sprache(edt_KundenNr->text().trimmed());
    _Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataKunde._Kunde_Get_Sprache()"));
    const QString sprache = gelesen.wertOder(QString()).trimmed();
    // The result starts as the present description, so the row keeps its text if the service
    // leaves the variable alone.
    QString ergebnis = bisher;
    if (!_Ergebnis_Zeigen(Dienstzugriff<T_dataArtikel>(_dataArtikel)
                              ->_Art_get_FremdArtikelbez(bisher, artikelNr, ergebnis, Fragen, sprache),
                          QStringLiteral("_Art_get_FremdArtikelbez")))
        return;
    if (!QAngebotPos->isEditing())
        QAngebotPos->edit();
    QAngebotPos->fieldByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE")).setAsString(ergebnis);
    if (!_Positionen_Speichern())
        return;
    // The row goes back into editing only on the call without questions and only if it was being
    // edited before, so the user can go on typing.
    if (!Fragen && warInBearbeitung)
        QAngebotPos->edit();
}

void TFAngebot::_Sprachflagge_Setzen()
{
    QPixmap flagge;
    const QString kunde = Kopf("KUNDENNR");
    if (!kunde.isEmpty()) {
        Dienstzugriff<T_dataKunde> kunden(_dataKunde);
        const TErgebnis<QString> gelesen = kunden->_Kunde_Get_Sprache(kunde);
        _Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataKunde._Kunde_Get_Sprache()"));
        const QString sprache = gelesen.wertOder(QString()).trimmed();
        QImage bild;
        if (!sprache.isEmpty()) {
            const TErgebnis<> flaggeGelesen = kunden->_Sprache_Get_Flagge(bild, sprache);
            if (_Ergebnis_Zeigen(flaggeGelesen, QStringLiteral("T_dataKunde._Sprache_Get_Flagge()")) && !bild.isNull())
                flagge = QPixmap::fromImage(bild);
        }
    }
    if (flagge.isNull()) {
        // no language or no flag: the previous customer's flag goes
        flagge = QPixmap(il_Titel->Width(), il_Titel->Height());
        flagge.fill(Qt::transparent);
    }
    // Image 0 is copied out before Clear() and put back first, which keeps it at index 0 and the
    // flag at index 1. Without the copy, or with the order swapped, the grid would show the wrong
    // image. The list holds two images after every call, with or without a flag.
    const QPixmap erstes = il_Titel->GetBitmap(0);
    il_Titel->Clear();
    il_Titel->Add(erstes);
    il_Titel->Add(flagge);
    grdAngebotPos->update();
}
