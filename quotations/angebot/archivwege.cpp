// The document archive, side bar and scan companion reached by name.
#include "quotations/angebot/archivwege.h"

#include <QWidget>

#include "core/forms/dokumentenanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/form.h"

namespace archivwege {

// Lets the quotation windows use the archive area through names and interfaces, without knowing
// its classes. The side bar is created first, then handed back as a plain QObject for each
// refresh, which looks up its interface again. The other functions pass their arguments straight
// on.
QObject* modul(const QString& Name)
{
    return _Bereichsmodul(Name);
}

void vorgaengeAnzeigen(const QString& Belegart, const QString& BelegNr)
{
    Schnittstelle<IDokumentenarchiv>().Vorgaenge_Anzeigen(Belegart, BelegNr);
}

QObject* seitenleisteErzeugen(QWidget* Fenster)
{
    const QString klasse = QStringLiteral("Tqv_ExtendedSideBar");
    // Asking the register first turns an unknown class into a quiet nullptr.
    if (!Formularregister().vorhanden(klasse))
        return nullptr;
    mv::vcl::Form* leiste = Formularregister().erzeugen(klasse, Fenster);
    // The property holds a QObject pointer, so a reader must fetch it as that type, not as
    // QWidget.
    if (leiste)
        leiste->setProperty("OwnerForm", QVariant::fromValue<QObject*>(Fenster));
    return leiste;
}

void seitenleisteAktualisieren(QObject* Seitenleiste, const QString& Satz, int Gruppe, const QString& GruppenText)
{
    // An object without the side bar interface gives nullptr here, and the refresh does nothing.
    ISeitenleiste* leiste = _Als_Seitenleiste(Seitenleiste);
    if (!leiste)
        return;
    leiste->_DokuAblage_Aktualisieren(Satz, 0);
    // group, no case, no view column, no change index, the record key and the group text, as
    // the article form passes them
    leiste->_DMS_Aktualisieren(Gruppe, -1, 0, QString(), Satz, GruppenText);
}

bool scanUebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                   const QList<TArchivIndexZeile>& Zeilen)
{
    return _Archiv_Scan_Uebergabe(Gruppe, Datum, BelegNr, GruppenText, Zeilen);
}

void nachAblage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz, int Gruppe,
                const QString& Felder, const QString& Werte)
{
    // The result ends here: the function returns nothing, so a caller cannot react to a failed
    // filing.
    _Ergebnis_Zeigen(_Archiv_Nach_Ablage(Ticket, Datei, Klasse, Satz, Gruppe, Felder, Werte),
                     QStringLiteral("TDM_DMS"));
}

} // namespace archivwege
