/*
 * Opens the archive windows by class name through the program's window register, so that callers
 * need not know the window classes. Most modal windows are made, prepared, shown and freed by one
 * helper, while the others stay open after the call returns. The archiving dialog is remembered in
 * a guarded pointer, which together with the module's ArchiveDialogOpen flag decides whether a
 * call reuses it or makes a new one. Archiv_Ansprache_Einrichten installs the callback through
 * which the module asks for index data.
 */
#include "documents/archive/fenster/archivansprache.h"

#include <QPointer>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/fdokarchivieren.h"
#include "documents/archive/fenster/fversionen.h"
#include "documents/cases/fenster/fdokindexierung.h"
#include "documents/cases/fenster/fvorgangstamm.h"
#include "platform/vcl/form.h"

namespace {

// Returned by reference so that Archiv_Dok_Archivieren_Oeffnen can store a new dialog in it.
// QPointer turns null by itself when the dialog is destroyed, so no caller gets a dangling pointer
// from here.
QPointer<TFDMS_Dok_Archivieren>& archivierdialog()
{
    static QPointer<TFDMS_Dok_Archivieren> f;
    return f;
}

void archivierZiel(int ZielGruppe, int VorgangNr, const QString& ZielText)
{
    TFDMS_Dok_Archivieren* f = archivierdialog();
    if (!f)
        return;
    f->_Set_Ziel_Gruppe_Nr(ZielGruppe);
    f->_Set_Vorgang_ID(VorgangNr);
    f->_Set_Ziel_Gruppe_Text(ZielText);
}

// a window of the class made through the register, as its type; a window
// the register made of another type is freed
template <class F>
F* erzeugen(const QString& Klasse)
{
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, nullptr);
    auto* typisiert = qobject_cast<F*>(f);
    if (f && !typisiert)
        f->free();
    return typisiert;
}

// a window of the class shown modally with the caption, then freed; the
// step runs on it before it is shown
template <class F, class Schritt>
int modal(const QString& Klasse, const QString& Titel, Schritt&& schritt)
{
    F* f = erzeugen<F>(Klasse);
    // mrNone differs from mrOk, so the indexing callback treats a window that could not be made
    // like one that was not confirmed.
    if (!f)
        return mv::vcl::mrNone;
    if (!Titel.isEmpty())
        f->setWindowTitle(Titel);
    schritt(*f);
    const int r = f->showModal();
    f->free();
    return r;
}

} // namespace

mv::vcl::Form* Archiv_Archivierdialog()
{
    return archivierdialog();
}

void Archiv_Ansprache_Einrichten()
{
    // The window works on the caller's daten through a pointer. This holds because modal blocks
    // until the window is closed, and daten is alive for that long.
    TDM_DMS::_Indexierung_Setzen([](TDMSIndexDaten& daten) {
        return modal<TFDMS_DokIndexierung>(QStringLiteral("TFDMS_DokIndexierung"),
                                           QStringLiteral("Dokumenten-Indexierung"),
                                           [&](TFDMS_DokIndexierung& f) { f._Indexdaten_Setzen(&daten); })
               == mv::vcl::mrOk;
    });
}

void Archiv_Gruppen_Stamm_Zeigen()
{
    const QString klasse = QStringLiteral("TFStamm_Elemente_Gruppen");
    if (_Bereichsfenster_Fuer_Befehl(klasse))
        modal<mv::vcl::Form>(klasse, QStringLiteral("DMS - Gruppen-Stamm / Elemente"), [](mv::vcl::Form&) {});
}

void Archiv_Vorgaenge_Anzeigen(const QString& Belegart, const QString& BelegNr, bool Erledigt)
{
    // the kind's number as the cases window filters it (-1: none of them)
    int art = -1;
    // The position among the kinds is the filter number: a Belegart equal to _Vorgang_Belegart(2)
    // gives 2, an unknown one keeps -1. The loop runs to its end, so of two equal names the later
    // one counts.
    for (int i = 0; i <= 5; ++i)
        if (T_dataGlobal::_Vorgang_Belegart(i) == Belegart)
            art = i;
    const QString klasse = QStringLiteral("TFDMS_VorgangStamm");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    TFDMS_VorgangStamm* f = erzeugen<TFDMS_VorgangStamm>(klasse);
    if (!f)
        return;
    f->_Filter_Setzen(art, BelegNr, Erledigt);
    f->show();
}

bool Archiv_Recherche_Zeigen()
{
    const QString klasse = QStringLiteral("TFDMS_Recherche");
    if (!Formularregister().vorhanden(klasse))
        return false;
    // From here on the answer is true, even when the rights check refuses or no window is made; it
    // tells only whether the class is registered.
    if (_Bereichsfenster_Fuer_Befehl(klasse))
        if (mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr))
            f->show();
    return true;
}

void Archiv_Dok_Archivieren_Oeffnen(TDM_DMS& Dms, int ZielGruppe, int VorgangNr, const QString& ZielText)
{
    QPointer<TFDMS_Dok_Archivieren>& f = archivierdialog();
    // Reuse needs both: the dialog clears the flag as it closes, while the pointer stays set until
    // the object is really destroyed. The rights check runs only for a new dialog; an open one
    // just gets the new target.
    if (!Dms.ArchiveDialogOpen || !f) {
        const QString klasse = QStringLiteral("TFDMS_Dok_Archivieren");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        f = erzeugen<TFDMS_Dok_Archivieren>(klasse);
        if (!f)
            return;
    }
    archivierZiel(ZielGruppe, VorgangNr, ZielText);
    f->_Set_Standard_Klasse(QString());
    f->show();
    // The dialog's constructor sets this flag on the global module; here it is set on the module
    // that was passed in.
    Dms.ArchiveDialogOpen = true;
}

void Archiv_Dok_Archivieren_Ziel(const TDM_DMS& Dms, int ZielGruppe, int VorgangNr, const QString& ZielText)
{
    if (Dms.ArchiveDialogOpen)
        archivierZiel(ZielGruppe, VorgangNr, ZielText);
}

TErgebnis<> Archiv_Version_Info_Bearbeiten(TDM_DMS& Dms, int CheckOutNr)
{
    const TErgebnis<QString> gelesen = Dms._Get_Version_Info(CheckOutNr);
    if (!gelesen)
        return gelesen;
    QString info = *gelesen;
    TFDMS_VersionInfo* f = erzeugen<TFDMS_VersionInfo>(QStringLiteral("TFDMS_VersionInfo"));
    if (!f)
        return {};
    f->SetVersionInfo(info);
    const bool ok = f->showModal() == mv::vcl::mrOk;
    // The edited text has to be fetched before the window is freed.
    if (ok)
        info = f->VersionInfo();
    f->free();
    if (!ok)
        return {};
    return Dms._Set_Version_Info(CheckOutNr, info);
}

void Archiv_Versionen_Anzeigen(int DokumentNr)
{
    modal<TFDMS_DokVersionListe>(QStringLiteral("TFDMS_DokVersionListe"), QStringLiteral("Übersicht Versionen"),
                                 [&](TFDMS_DokVersionListe& f) { f._Versionen_Lesen(DokumentNr); });
}
