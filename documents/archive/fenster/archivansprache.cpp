#include "documents/archive/fenster/archivansprache.h"

#include <QPointer>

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

bool archivierenOeffnen(bool Neu, int ZielGruppe, int VorgangNr, const QString& ZielText)
{
    QPointer<TFDMS_Dok_Archivieren>& f = archivierdialog();
    if (Neu || !f) {
        const QString klasse = QStringLiteral("TFDMS_Dok_Archivieren");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return false;
        f = erzeugen<TFDMS_Dok_Archivieren>(klasse);
        if (!f)
            return false;
    }
    archivierZiel(ZielGruppe, VorgangNr, ZielText);
    f->_Set_Standard_Klasse(QString());
    f->show();
    return true;
}

// a window of the class shown modally with the caption, then freed; the
// step runs on it before it is shown
template <class F, class Schritt>
int modal(const QString& Klasse, const QString& Titel, Schritt&& schritt)
{
    F* f = erzeugen<F>(Klasse);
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
    TDM_DMS::_Indexierung_Setzen([](TDMSIndexDaten& daten) {
        return modal<TFDMS_DokIndexierung>(QStringLiteral("TFDMS_DokIndexierung"),
                                           QStringLiteral("Dokumenten-Indexierung"),
                                           [&](TFDMS_DokIndexierung& f) { f._Indexdaten_Setzen(&daten); })
               == mv::vcl::mrOk;
    });
    TDM_DMS::TFenster fenster;
    fenster.GruppenStamm = [] {
        const QString klasse = QStringLiteral("TFStamm_Elemente_Gruppen");
        if (_Bereichsfenster_Fuer_Befehl(klasse))
            modal<mv::vcl::Form>(klasse, QStringLiteral("DMS - Gruppen-Stamm / Elemente"), [](mv::vcl::Form&) {});
    };
    fenster.Vorgaenge = [](int Belegart, const QString& BelegNr, bool Erledigt) {
        const QString klasse = QStringLiteral("TFDMS_VorgangStamm");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        TFDMS_VorgangStamm* f = erzeugen<TFDMS_VorgangStamm>(klasse);
        if (!f)
            return;
        f->_Filter_Setzen(Belegart, BelegNr, Erledigt);
        f->show();
    };
    fenster.Recherche = [] {
        const QString klasse = QStringLiteral("TFDMS_Recherche");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        if (mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr))
            f->show();
    };
    fenster.ArchivierenOeffnen = &archivierenOeffnen;
    fenster.ArchivierenZiel = &archivierZiel;
    fenster.VersionInfo = [](QString& info) {
        TFDMS_VersionInfo* f = erzeugen<TFDMS_VersionInfo>(QStringLiteral("TFDMS_VersionInfo"));
        if (!f)
            return false;
        f->SetVersionInfo(info);
        const bool ok = f->showModal() == mv::vcl::mrOk;
        if (ok)
            info = f->VersionInfo();
        f->free();
        return ok;
    };
    fenster.Versionen = [](int DokumentNr) {
        modal<TFDMS_DokVersionListe>(QStringLiteral("TFDMS_DokVersionListe"), QStringLiteral("Übersicht Versionen"),
                                     [&](TFDMS_DokVersionListe& f) { f._Versionen_Lesen(DokumentNr); });
    };
    TDM_DMS::_Fenster_Setzen(std::move(fenster));
}
