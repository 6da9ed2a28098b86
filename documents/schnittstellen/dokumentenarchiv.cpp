/*
 * Answers requests about documents by passing them to the archive and filing modules, which are
 * fetched by class name at each call. The three queries show the module's answer through
 * _Ergebnis_Zeigen and hand back only the value, so a caller gets an empty text, an empty list or
 * 0 when the module is missing or has no value. Registration enters one static object as the
 * implementation of the interface.
 */
#include "documents/schnittstellen/dokumentenarchiv.h"

#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/fenster/archivansprache.h"
#include "documents/filing/daten/datadoku.h"

namespace {

// the program's module of the class, made on first use through the register
// (the archive module: the main window makes it when first shown)
template <class M>
M* modul(const QString& Klasse)
{
    // The cast gives null both for no module and for one of another class, so callers need a
    // single test.
    return qobject_cast<M*>(_Bereichsmodul(Klasse));
}

} // namespace

void TDokumentenarchiv::Vorgaenge_Anzeigen(const QString& Belegart, const QString& BelegNr)
{
    // Only the module's presence matters here; the display itself goes through the archive's
    // window function.
    if (qobject_cast<TDM_DMS*>(_Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_DMS"))))
        Archiv_Vorgaenge_Anzeigen(Belegart, BelegNr, true);
}

QString TDokumentenarchiv::Dokument_Pfad(int DokumentNr)
{
    auto* dms = modul<TDM_DMS>(QStringLiteral("TDM_DMS"));
    if (!dms)
        return QString();
    const TErgebnis<QString> pfad = dms->_Get_DMS_Dokument_Pfad(DokumentNr);
    _Ergebnis_Zeigen(pfad, QStringLiteral("TDM_DMS"));
    return pfad.wertOder(QString());
}

QStringList TDokumentenarchiv::Dokumentklassen()
{
    auto* dms = modul<TDM_DMS>(QStringLiteral("TDM_DMS"));
    if (!dms)
        return QStringList();
    const TErgebnis<QStringList> klassen = dms->_Get_MapList_DokKlasse_Nummer();
    _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
    return klassen.wertOder({});
}

int TDokumentenarchiv::Ablage_Formularnummer(const QString& FormularKlasse)
{
    auto* doku = modul<T_dataDoku>(QStringLiteral("T_dataDoku"));
    if (!doku)
        return 0;
    const TErgebnis<int> r = doku->_Get_Formular_ID(FormularKlasse);
    _Ergebnis_Zeigen(r, QStringLiteral("_dataDoku._Get_Formular_ID()"));
    return r.wertOder(0);
}

void Schnittstellen_Dokumente_Registrieren(TFormularRegister&)
{
    static TDokumentenarchiv archiv;
    Schnittstellen().setzen<IDokumentenarchiv>(archiv);
}
