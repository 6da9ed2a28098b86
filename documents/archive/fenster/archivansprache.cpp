#include "documents/archive/fenster/archivansprache.h"

#include <QPointer>

#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "platform/vcl/form.h"

namespace {

QPointer<mv::vcl::Form>& archivierdialog()
{
    static QPointer<mv::vcl::Form> f;
    return f;
}

void archivierZiel(int ZielGruppe, int VorgangNr, const QString& ZielText)
{
    mv::vcl::Form* f = archivierdialog();
    if (!f)
        return;
    _Modul_Aufrufen(f, "_Set_Ziel_Gruppe_Nr", Q_ARG(int, ZielGruppe));
    _Modul_Aufrufen(f, "_Set_Vorgang_ID", Q_ARG(int, VorgangNr));
    _Modul_Aufrufen(f, "_Set_Ziel_Gruppe_Text", Q_ARG(QString, ZielText));
}

bool archivierenOeffnen(bool Neu, int ZielGruppe, int VorgangNr, const QString& ZielText)
{
    QPointer<mv::vcl::Form>& f = archivierdialog();
    if (Neu || !f) {
        const QString klasse = QStringLiteral("TFDMS_Dok_Archivieren");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return false;
        f = Formularregister().erzeugen(klasse, nullptr);
        if (!f)
            return false;
    }
    archivierZiel(ZielGruppe, VorgangNr, ZielText);
    _Modul_Aufrufen(f, "_Set_Standard_Klasse", Q_ARG(QString, QString()));
    f->show();
    return true;
}

// a window of the class shown modally with the caption, then freed; the
// step runs on it before it is shown
template <class Schritt>
int modal(const QString& Klasse, const QString& Titel, Schritt&& schritt)
{
    mv::vcl::Form* f = Formularregister().erzeugen(Klasse, nullptr);
    if (!f)
        return mv::vcl::mrNone;
    if (!Titel.isEmpty())
        f->setWindowTitle(Titel);
    schritt(f);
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
    TDM_DMS::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("TDM_DMS")));
    TDM_DMS::_Indexierung_Setzen([](TDMSIndexDaten& daten) {
        return modal(QStringLiteral("TFDMS_DokIndexierung"), QStringLiteral("Dokumenten-Indexierung"),
                     [&](mv::vcl::Form* f) { _Modul_Aufrufen(f, "_Indexdaten_Setzen", Q_ARG(QObject*, &daten)); })
               == mv::vcl::mrOk;
    });
    TDM_DMS::TFenster fenster;
    fenster.GruppenStamm = [] {
        const QString klasse = QStringLiteral("TFStamm_Elemente_Gruppen");
        if (_Bereichsfenster_Fuer_Befehl(klasse))
            modal(klasse, QStringLiteral("DMS - Gruppen-Stamm / Elemente"), [](mv::vcl::Form*) {});
    };
    fenster.Vorgaenge = [](int Belegart, const QString& BelegNr, bool Erledigt) {
        const QString klasse = QStringLiteral("TFDMS_VorgangStamm");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
        if (!f)
            return;
        _Modul_Aufrufen(f, "_Filter_Setzen", Q_ARG(int, Belegart), Q_ARG(QString, BelegNr), Q_ARG(bool, Erledigt));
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
        mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFDMS_VersionInfo"), nullptr);
        if (!f)
            return false;
        f->setProperty("VersionInfo", info);
        const bool ok = f->showModal() == mv::vcl::mrOk;
        if (ok)
            info = f->property("VersionInfo").toString();
        f->free();
        return ok;
    };
    fenster.Versionen = [](int DokumentNr) {
        modal(QStringLiteral("TFDMS_DokVersionListe"), QStringLiteral("Übersicht Versionen"),
              [&](mv::vcl::Form* f) { _Modul_Aufrufen(f, "_Versionen_Lesen", Q_ARG(int, DokumentNr)); });
    };
    TDM_DMS::_Fenster_Setzen(std::move(fenster));
}
