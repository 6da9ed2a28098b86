/*
 * Keeps one program-wide table from interface name to implementation and compares it with the
 * fixed list of names the program needs. The areas fill the table through setzen, which stores a
 * bare pointer under the interface's Name; holen casts it back, so both sides must name the same
 * type. _Schnittstellen_Fehlen_Meldung turns the gaps found by fehlende into a text, which is
 * meaningful only after the areas have registered. A second, independent list remembers services
 * made on demand, so that they can be freed before the application ends.
 */
#include "core/schnittstellen/schnittstellen.h"

#include <utility>

#include "core/schnittstellen/artikeluebersicht.h"
#include "core/schnittstellen/angebote.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/autohinweise.h"
#include "core/schnittstellen/auftragsuebersicht.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/betriebszustand.h"
#include "core/schnittstellen/dokumentenverwaltung.h"
#include "core/schnittstellen/auftragspositionen.h"
#include "core/schnittstellen/auftragspositionsauswahl.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/einkaufsbelege.h"
#include "core/schnittstellen/einkaufspreise.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/forecast.h"
#include "core/schnittstellen/kontakte.h"
#include "core/schnittstellen/kontaktpools.h"
#include "core/schnittstellen/kostenstellenbelegung.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/lieferantenbewertungen.h"
#include "core/schnittstellen/lieferantenlieferscheine.h"
#include "core/schnittstellen/lieferscheine.h"
#include "core/schnittstellen/lieferuebersicht.h"
#include "core/schnittstellen/partnerauswahl.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/profirst.h"
#include "core/schnittstellen/qualitaetsberichte.h"
#include "core/schnittstellen/qualitaetsseiten.h"
#include "core/schnittstellen/rechnungsanlage.h"
#include "core/schnittstellen/rechnungsuebersicht.h"
#include "core/schnittstellen/seriennummern.h"
#include "core/schnittstellen/reportlayout.h"
#include "core/schnittstellen/pdfvorschau.h"
#include "core/schnittstellen/speditionen.h"
#include "core/schnittstellen/telefonie.h"
#include "core/schnittstellen/vdabelege.h"
#include "core/schnittstellen/verkaufspreise.h"
#include "core/schnittstellen/textbearbeitung.h"
#include "core/schnittstellen/vorkalkulationsartikel.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "core/schnittstellen/verkaufsbelege.h"
#include "core/schnittstellen/auftragsanlage.h"
#include "core/schnittstellen/auftragsartwahl.h"
#include "core/schnittstellen/nachkalkulation.h"
#include "core/schnittstellen/zusatzartikelauswahl.h"

TSchnittstellen& TSchnittstellen::instance()
{
    // Made on the first call, so an area can register at any moment without depending on the order
    // in which static objects are initialised.
    static TSchnittstellen register_;
    return register_;
}

const QStringList& _Schnittstellen_Alle()
{
    // An interface left out here can still be set and fetched, but its absence then shows only
    // when holen throws. The order here is also the order of the names in the message.
    static const QStringList alle = {
        QLatin1String(IRechnungsanlage::Name),
        QLatin1String(ILagerbuchung::Name),
        QLatin1String(IAuftragspositionen::Name),
        QLatin1String(ITelefonie::Name),
        QLatin1String(ISpeditionen::Name),
        QLatin1String(IAufgaben::Name),
        QLatin1String(IAutoHinweise::Name),
        QLatin1String(IQualitaetsberichte::Name),
        QLatin1String(IVorkalkulationsartikel::Name),
        QLatin1String(ILieferscheine::Name),
        QLatin1String(IEreignisse::Name),
        QLatin1String(IKontakte::Name),
        QLatin1String(IKontaktpools::Name),
        QLatin1String(IAuftragspositionsauswahl::Name),
        QLatin1String(IZusatzartikelauswahl::Name),
        QLatin1String(IAuftragsartwahl::Name),
        QLatin1String(IEdi::Name),
        QLatin1String(IVdaBelege::Name),
        QLatin1String(IForecast::Name),
        QLatin1String(IZeiterfassung::Name),
        QLatin1String(IDokumentenarchiv::Name),
        QLatin1String(IPdfVorschau::Name),
        QLatin1String(IPostausgang::Name),
        QLatin1String(IAuftragsuebersicht::Name),
        QLatin1String(IKostenstellenbelegung::Name),
        QLatin1String(ILieferuebersicht::Name),
        QLatin1String(IRechnungsuebersicht::Name),
        QLatin1String(IBetriebszustand::Name),
        QLatin1String(IBedarfsliste::Name),
        QLatin1String(IReportLayout::Name),
        QLatin1String(IDokumentenverwaltung::Name),
        QLatin1String(ILieferantenbewertungen::Name),
        QLatin1String(IArtikeluebersicht::Name),
        QLatin1String(IVerkaufspreise::Name),
        QLatin1String(IAngebote::Name),
        QLatin1String(ITextbearbeitung::Name),
        QLatin1String(ILieferantenlieferscheine::Name),
        QLatin1String(IProFirst::Name),
        QLatin1String(IQualitaetsseiten::Name),
        QLatin1String(IEinkaufsbelege::Name),
        QLatin1String(IVerkaufsbelege::Name),
        QLatin1String(IAuftragsanlage::Name),
        QLatin1String(INachkalkulation::Name),
        QLatin1String(IPartnerauswahl::Name),
        QLatin1String(IEinkaufspreise::Name),
        QLatin1String(ISeriennummern::Name),
    };
    return alle;
}

// Compares names only, in list order: with ILieferscheine and IPostausgang unregistered, the
// answer is these two, ILieferscheine first.
QStringList TSchnittstellen::fehlende() const
{
    QStringList fehlt;
    for (const QString& name : _Schnittstellen_Alle())
        if (!m_implementierungen.contains(name))
            fehlt << name;
    return fehlt;
}

void TSchnittstellen::entfernen(const QString& name)
{
    // Only the entry goes; the implementation belongs to its area and lives on. An unknown name
    // changes nothing.
    m_implementierungen.remove(name);
}

void TSchnittstellen::leeren()
{
    // The remembered services stay in m_dienste; Dienste_Freigeben handles them separately.
    m_implementierungen.clear();
}

void TSchnittstellen::dienstGemacht(QObject* dienst)
{
    // A service may already have died with its parent, the application object; its QPointer is
    // then null and is dropped here, so the list does not collect dead entries.
    m_dienste.removeIf([](const QPointer<QObject>& p) { return p.isNull(); });
    m_dienste.append(dienst);
}

void TSchnittstellen::Dienste_Freigeben()
{
    // The member is emptied before the first delete, so a destructor that registers a service
    // changes the new list and not the one being walked. A service deleted by an earlier one reads
    // as null, and deleting null does nothing.
    const QList<QPointer<QObject>> dienste = std::exchange(m_dienste, {});
    for (const QPointer<QObject>& d : dienste)
        delete d.data();
}

QString _Schnittstellen_Fehlen_Meldung()
{
    const QStringList fehlt = Schnittstellen().fehlende();
    // The empty text is the sign that the start may go on.
    if (fehlt.isEmpty())
        return QString();
    // The lead ends with a line break and join puts breaks only between names, so two missing
    // interfaces give two lines below the lead and no blank line at the end.
    return QStringLiteral("Moltrevo kann nicht starten: Diesen Schnittstellen zwischen den Programmteilen fehlt die "
                          "Implementierung (das Programm ist unvollständig zusammengesetzt):\n")
           + fehlt.join(QLatin1Char('\n'));
}
