// The main menu of the main window: every entry with its component name and
// its command. An entry whose window or module no subsystem offers yet is
// disabled with the tooltip "noch nicht verfügbar".
#include "core/main/haupt.h"

#include <QActionGroup>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

#include "admin/login/anmeldung.h"
#include "admin/login/dataadmin.h"
#include "admin/rights/appguard.h"
#include "admin/system/datasystem.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/main/formularregister.h"
#include "core/main/formularstarter.h"
#include "core/main/hauptwerte.h"
#include "core/main/kerndienste.h"
#include "core/main/newsflash.h"
#include "core/main/willkommen.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"

using mv::vcl::Form;

namespace {

const char* const kBedingung = "mv_bedingung";
const char* const kNichtVerfuegbar = "mv_nicht_verfuegbar";

// what an entry needs: a form class ("TF…"), a module ("modul:Name") or
// nothing
bool verfuegbar(const QString& bedingung)
{
    if (bedingung.isEmpty())
        return true;
    if (bedingung.startsWith(QLatin1String("modul:")))
        return Formularregister().modulVorhanden(bedingung.mid(6));
    return Formularregister().vorhanden(bedingung);
}

void verfuegbarkeitSetzen(QAction* a)
{
    const QString b = a->property(kBedingung).toString();
    const bool ok = verfuegbar(b);
    a->setProperty(kNichtVerfuegbar, !ok);
    if (!ok) {
        a->setEnabled(false);
        a->setToolTip(Noch_Nicht_Verfuegbar);
    } else if (a->toolTip() == Noch_Nicht_Verfuegbar) {
        a->setEnabled(true);
        a->setToolTip(QString());
    }
}

// enables an entry unless its window is not there
void aktiv(QAction* a, bool an)
{
    if (a)
        a->setEnabled(an && !a->property(kNichtVerfuegbar).toBool());
}

class Bau {
public:
    Bau(TFHaupt* h, QHash<QString, QPointer<QAction>>& m) : m_h(h), m_m(m) {}

    QMenu* top(const QString& caption, const QString& name)
    {
        auto* menu = new QMenu(caption, m_h->MainMenu1);
        menu->setObjectName(name);
        menu->setToolTipsVisible(true);
        menu->menuAction()->setObjectName(name);
        m_h->MainMenu1->addMenu(menu);
        m_m.insert(name, menu->menuAction());
        return menu;
    }
    QMenu* unter(QMenu* parent, const QString& caption, const QString& name)
    {
        auto* menu = parent->addMenu(caption);
        menu->setObjectName(name);
        menu->setToolTipsVisible(true);
        menu->menuAction()->setObjectName(name);
        m_m.insert(name, menu->menuAction());
        return menu;
    }
    QAction* eintrag(QMenu* menu, const QString& caption, const QString& name, const QString& bedingung,
                     std::function<void()> befehl, const QKeySequence& taste = {})
    {
        auto* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setProperty(kBedingung, bedingung);
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        if (befehl)
            QObject::connect(a, &QAction::triggered, m_h, [befehl] { mv::vcl::guarded(befehl); });
        verfuegbarkeitSetzen(a);
        m_m.insert(name, a);
        return a;
    }
    // "opens" a form non-modally
    QAction* oeffnet(QMenu* menu, const QString& caption, const QString& name, const QString& klasse)
    {
        return eintrag(menu, caption, name, klasse, [klasse] { _Formular_Oeffnen(klasse); });
    }
    // "modal" a form
    QAction* modal(QMenu* menu, const QString& caption, const QString& name, const QString& klasse)
    {
        return eintrag(menu, caption, name, klasse, [klasse] { _Formular_Oeffnen(klasse, true); });
    }
    void trenner(QMenu* menu) { menu->addSeparator(); }

private:
    TFHaupt* m_h;
    QHash<QString, QPointer<QAction>>& m_m;
};

QString L(const char* s)
{
    return QString::fromUtf8(s);
}

// the demand list of the main menu, preset for production or purchasing
void bedarfsliste(bool fertigung)
{
    Form* f = _Formular_Oeffnen(QStringLiteral("TFAnforderung"));
    if (!f)
        return;
    f->setProperty("Aufrufer", QStringLiteral("Haupt"));
    f->setProperty("Teilearten", fertigung ? QStringLiteral("'Fertigungsteil'") : QStringLiteral("'Kaufteil','Material'"));
    _Modul_Aufrufen(f, "_Set_Anforderungsstatus", Q_ARG(int, 1));
    f->setProperty("Sortierung", 1);
    if (fertigung)
        if (auto* b = f->findChild<QWidget*>(QStringLiteral("btnUebernahmeEinkaufsbeleg")))
            b->setEnabled(false);
    _Modul_Aufrufen(f, "_Set_Bedarfslistenart", Q_ARG(int, fertigung ? 1 : 0));
}

void versandauftragNeu(const QString& klasse)
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie einen neuen Versandauftrag erzeugen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    Formular_Schluessel = QStringLiteral("-999");
    struct Leeren {
        ~Leeren() { Formular_Schluessel.clear(); }
    } l;
    _Formular_Oeffnen(klasse);
}

void modulAufrufen(const QString& modul, const char* routine)
{
    _Modul_Aufrufen(Formularregister().modul(modul), routine);
}

} // namespace

QAction* TFHaupt::Menuepunkt(const QString& Name) const
{
    return m_menue.value(Name).data();
}

void TFHaupt::menueAufbauen()
{
    Bau b(this, m_menue);
    MainMenu1->setNativeMenuBar(false);

    // --- Stammdaten -----------------------------------------------------------------
    QMenu* m = b.top(L("&Stammdaten"), QStringLiteral("Stammdaten1"));
    b.oeffnet(m, L("&Artikel"), QStringLiteral("mnu_Artikel"), QStringLiteral("TFArtikel"));
    b.oeffnet(m, L("&Material"), QStringLiteral("mnu_Material"), QStringLiteral("TFMatstamm"));
    b.oeffnet(m, L("Kostenstellen"), QStringLiteral("Kostenstellen1"), QStringLiteral("TFKostenst"));
    b.oeffnet(m, L("K&unden / Interessenten"), QStringLiteral("mnu_Kundst"), QStringLiteral("TFKunden"));
    b.oeffnet(m, L("&Lieferanten"), QStringLiteral("mnu_Lieferanten"), QStringLiteral("TFLieferst"));
    b.trenner(m);
    b.oeffnet(m, L("Feiertage"), QStringLiteral("mnuPlanFeiertage"), QStringLiteral("TFFeiertage"));
    b.oeffnet(m, L("Zeitmodelle"), QStringLiteral("mnuPlanZeitmodelle"), QStringLiteral("TFZeitmodelle"));
    b.oeffnet(m, L("Betriebskalender"), QStringLiteral("mnuPlanBetriebskalender"), QStringLiteral("TFBetriebKalender"));
    b.oeffnet(m, L("Kostenstellenkalender"), QStringLiteral("mnuPlanKostenstellenkalender"),
              QStringLiteral("TFKostkalender1"));
    b.modal(m, L("Zeitabweichungsregeln"), QStringLiteral("mnuZeitabweichungenRegeln"), QStringLiteral("TFZeitAbwDef"));
    b.trenner(m);
    b.oeffnet(m, L("Prüfprotokolle"), QStringLiteral("mnuPruefprotokoll"), QStringLiteral("TFPruefprotokoll2"));
    b.oeffnet(m, L("Zertifikate"), QStringLiteral("Zertifikate1"), QStringLiteral("TFZertifikate"));
    b.trenner(m);
    QMenu* g = b.unter(m, L("Grundeinstellungen"), QStringLiteral("Grundeinstellungen1"));
    b.oeffnet(g, L("Mengen-Einheiten"), QStringLiteral("MengenEinheiten1"), QStringLiteral("TFMengEinh"));
    b.oeffnet(g, L("Mengen-Einheiten (Kunden / Lieferanten)"), QStringLiteral("MengenEinheitenKundenLieferanten1"),
              QStringLiteral("TFMengEinh_KundLief"));
    b.oeffnet(g, L("Preis-Einheiten"), QStringLiteral("PreisEinheiten1"), QStringLiteral("TFPreisEinh"));
    b.oeffnet(g, L("Steuersätze"), QStringLiteral("mnu_UstSatz"), QStringLiteral("TFUmsatzst"));
    b.oeffnet(g, L("Länder"), QStringLiteral("mnu_Land"), QStringLiteral("TFLand"));
    b.oeffnet(g, L("Sprachen"), QStringLiteral("mnu_Sprachen"), QStringLiteral("TFSprache"));
    b.oeffnet(g, L("Währungen"), QStringLiteral("mnuWaehrungen"), QStringLiteral("TFWaehrung"));
    b.oeffnet(g, L("Briefanredeformen"), QStringLiteral("mnu_BriefanredeFormen"), QStringLiteral("TFBriefanredeFormen"));
    b.oeffnet(g, L("Vorspann-Texte"), QStringLiteral("VorspannTexte1"), QStringLiteral("TFVorspann"));
    b.oeffnet(g, L("Nachspann-Texte"), QStringLiteral("NachspannTexte1"), QStringLiteral("TFNachspann"));
    b.oeffnet(g, L("Ladungsträger"), QStringLiteral("mnuPalettenarten"), QStringLiteral("TFPalettenart"));
    b.oeffnet(g, L("Speditionen"), QStringLiteral("mnuSpeditionen"), QStringLiteral("TFSpedition"));
    b.oeffnet(g, L("Packstück-Arten"), QStringLiteral("mi_PackstueckArten"), QStringLiteral("TFPackstueckArten"));
    b.eintrag(g, L("Zolltarifnummern"), QStringLiteral("mnuZolltarifnummern"), QStringLiteral("TFZolltarifnummern"),
              [] { _Zolltarifnummern_Oeffnen(_Hauptfenster(), true); });
    b.oeffnet(g, L("Reklamationsgründe"), QStringLiteral("Reklamationsgrnde1"), QStringLiteral("TFReklGrund"));
    b.oeffnet(g, L("Absagegründe"), QStringLiteral("Absagegrnde1"), QStringLiteral("TFAbsageGrund"));
    b.oeffnet(g, L("Sonderzeichen"), QStringLiteral("MM_Sonderzeichen"), QStringLiteral("TFSonderzeichen"));
    b.oeffnet(g, L("Nicht-Arbeitstage"), QStringLiteral("mnu_NichtArbeitstage"), QStringLiteral("TFNichtArbeitstage"));
    QMenu* gr = b.unter(m, L("Gruppen"), QStringLiteral("Gruppen1"));
    b.oeffnet(gr, L("Kostenstellen-Gruppen (Planung)"), QStringLiteral("mi_KostenstellenGruppenPlanung"),
              QStringLiteral("TFKostenstellenGruppenPlanung"));
    b.oeffnet(gr, L("Kostenstellen-Gruppen"), QStringLiteral("KostenstellenGruppen1"),
              QStringLiteral("TFKostenstellengruppen"));
    b.oeffnet(gr, L("Sammelkostenstellen"), QStringLiteral("pmi_SammelKostenSt"), QStringLiteral("TFSammelKostenSt"));
    b.oeffnet(gr, L("Materialgruppen"), QStringLiteral("Materialgruppen1"), QStringLiteral("TFMaterialgruppe"));
    b.oeffnet(gr, L("Waren-Gruppen"), QStringLiteral("ArtikelGruppen1"), QStringLiteral("TFArtikelGruppen"));
    b.oeffnet(gr, L("Werkstoffgruppen"), QStringLiteral("Werkstoffgruppen1"), QStringLiteral("TFWerkstoffgruppe"));
    b.oeffnet(gr, L("Kunden-Gruppen"), QStringLiteral("mnu_KGruppe"), QStringLiteral("TFKundenGruppe"));
    b.oeffnet(m, L("Bezugsquellen"), QStringLiteral("mnuLiefBezug"), QStringLiteral("TFBezugsQuellen"));
    b.oeffnet(m, L("Artikelarten/Bewertung"), QStringLiteral("Artikelarten1"), QStringLiteral("TFArtikelArt"));
    b.oeffnet(m, L("Betriebszustand Kostenstelle"), QStringLiteral("mnuBetriebsartenKst"),
              QStringLiteral("TFKostBetriebsart"));
    b.oeffnet(m, L("Lieferantenbewertung Kriterien"), QStringLiteral("mnuLieferantenbewertungKriterien"),
              QStringLiteral("TFLiefBewertKrit"));
    b.oeffnet(m, L("Lieferanten-Zertifizierungen"), QStringLiteral("mnuZertifizierungen"),
              QStringLiteral("TFZertifizierungen"));
    b.eintrag(m, L("QS-Berichte Übersicht"), QStringLiteral("MM_QSBericht"), QStringLiteral("TFQSBerichteUebersicht"),
              [] { _QS_Berichte_Oeffnen(_Hauptfenster(), true); })
        ->setVisible(false);
    b.oeffnet(m, L("Geschäftsbriefe"), QStringLiteral("mnuGeschaeftsbriefe"), QStringLiteral("TFGeschaeftsbriefe"));
    QMenu* edi = b.unter(m, L("EDI"), QStringLiteral("MM_EDI_Menue"));
    b.eintrag(edi, L("EDI"), QStringLiteral("MM_EDI"), QStringLiteral("TFEDI_Haupt"),
              [] { _EDI_Gesamtansicht_Oeffnen(_Hauptfenster(), QStringLiteral("Orders")); });
    QMenu* vda = b.unter(edi, L("VDA"), QStringLiteral("MM_VDA"));
    b.oeffnet(vda, L("VDA-Lieferabrufe"), QStringLiteral("VDALieferabrufe1"),
              QStringLiteral("TFEDI_VDA_Lieferabruf_Uebersicht_Eingang"));
    b.eintrag(vda, L("Ladungsträgerzuordnungen"), QStringLiteral("Ladungstrgerzuordnungen1"),
              QStringLiteral("TFEDI_LadungsraegerZuordnung"),
              [] { _EDI_Ladungstraeger_Zuordnung_Oeffnen(QString(), QString(), -1); });
    b.eintrag(vda, L("ForeCast Artikel (Planung- und Fixierungshorizent)"),
              QStringLiteral("MM_ForeCastStammdaten_Artikel"), QStringLiteral("TFForeCast_Stamm"),
              [] { _ForeCast_Stamm_Oeffnen(QString()); });
    QMenu* pers = b.unter(m, L("Personal"), QStringLiteral("Personal2"));
    b.oeffnet(pers, L("Personal"), QStringLiteral("Personal1"), QStringLiteral("TFPersonal"));
    b.oeffnet(pers, L("Abteilungen"), QStringLiteral("Abteilungen1"), QStringLiteral("TFAbteil"));
    b.oeffnet(pers, L("Funktionen"), QStringLiteral("N3"), QStringLiteral("TFFunktion"));
    b.oeffnet(m, L("Vertreter"), QStringLiteral("mnuVertreter"), QStringLiteral("TFVertreter"));

    // --- Fertigung ------------------------------------------------------------------
    m = b.top(L("&Fertigung"), QStringLiteral("Fertigung"));
    b.oeffnet(m, L("Auftragsübersicht"), QStringLiteral("pmi_OffKundAuf2_Fertigung"), QStringLiteral("TFOffKundAuf2"));
    b.eintrag(m, L("Aufträge &bearbeiten"), QStringLiteral("Auftrgebearbeiten1"), QStringLiteral("TFAuftrag"),
              [this] { AuftrgebearbeitenClick(); })
        ->setVisible(false);
    b.oeffnet(m, L("Fertigungsauftragsübersicht"), QStringLiteral("FertigungsAuftraegeUebersicht"),
              QStringLiteral("TFLagerAufUebersicht"));
    b.oeffnet(m, L("Fertigungsaufträge &bearbeiten"), QStringLiteral("FertigungsAuftrgebearbeiten"),
              QStringLiteral("TFLagerAuf"));
    b.oeffnet(m, L("Fertigungsübersicht"), QStringLiteral("mi_Fertigungsuebersicht2"),
              QStringLiteral("TFFertigungsuebersicht2"));
    b.oeffnet(m, L("Lieferplanaufträge Übersicht"), QStringLiteral("Lieferplanauftrgebersicht1"),
              QStringLiteral("TFLieferplanauf_Uebersicht"));
    QMenu* fc = b.unter(m, L("ForeCast"), QStringLiteral("mnuForeCastMenue"));
    b.oeffnet(fc, L("ForeCast"), QStringLiteral("mnuForeCast"), QStringLiteral("TFormForeCast"));
    b.trenner(m);
    b.oeffnet(m, L("Kostenstellen-Belegung"), QStringLiteral("mnuKostenstellenBelegung"),
              QStringLiteral("TFKostStBelegung"));
    b.oeffnet(m, L("Kostenstellen-Belegung (Terminierung)"), QStringLiteral("MM_Kostenstellenbelegung_Terminierung1"),
              QStringLiteral("TFrm_Terminierung_Matrix"));
    b.oeffnet(m, L("Kostenstellen-Belastung"), QStringLiteral("Kostenstellenbelastung1"),
              QStringLiteral("TFKoststBelastung"));
    b.eintrag(m, L("Bedarfsliste Fertigung"), QStringLiteral("Fertigung_angeforderteTeile"),
              QStringLiteral("TFAnforderung"), [] { bedarfsliste(true); });
    b.oeffnet(m, L("Produktionsliste Kostenstellen"), QStringLiteral("mnuProduktionslisteKostenstellen"),
              QStringLiteral("TFFertMatList"));
    b.oeffnet(m, L("Topsaufträge"), QStringLiteral("mnuTopsAuftraege"), QStringLiteral("TFTopsAuftrag"));
    b.oeffnet(m, L("Produktionsleistung"), QStringLiteral("Produktionsleistung1"),
              QStringLiteral("TFProduktionsleistung"));
    b.oeffnet(m, L("Kostenanalyse Produktionsausschuss"), QStringLiteral("mnu_AusschussKostenAnalyse"),
              QStringLiteral("TFAusschussKostenAnalyse"));
    b.oeffnet(m, L("Auswertung Änderungen im Auftrag"), QStringLiteral("pmi_AufPos_AuswertungAenderungen"),
              QStringLiteral("TFAufPos_AuswertungAenderungen"));
    b.trenner(m);
    b.eintrag(m, L("&Zeitenübersicht"), QStringLiteral("Zeiterfassung1"), QStringLiteral("TFZeitErf"), [] {
        if (Form* f = _Formular_Oeffnen(QStringLiteral("TFZeitErf")))
            if (auto* w = f->findChild<QWidget*>(QStringLiteral("tAuftrNr")))
                w->setFocus();
    });
    b.eintrag(m, L("Laufzeit-Erfassung von Kostenstellen (Barcode)"), QStringLiteral("mnuLaufzeitKostenstellen"),
              QString(), [this] { mnuLaufzeitKostenstellenClick(); });
    b.oeffnet(m, L("Leitstand"), QStringLiteral("mnuLeitstand1"), QStringLiteral("TFLeitstand"));
    b.trenner(m);
    b.eintrag(m, L("Aufgaben/Termine"), QStringLiteral("AufgabenTermine1"), QStringLiteral("TFAufgaben"),
              [this] { aufgabenFensterZeigen(); });
    b.oeffnet(m, L("Aktionsübersicht"), QStringLiteral("MM_Aktionsuebersicht"), QStringLiteral("TFAktionen_Uebersicht"));
    b.oeffnet(m, L("Controlling"), QStringLiteral("mnuControlling"), QStringLiteral("TFControlling"));
    b.oeffnet(m, L("Plantafel (manuelle Planung)"), QStringLiteral("mnuPlantafel1"),
              QStringLiteral("TFPlantafelStart_MV"));
    b.oeffnet(m, L("Erstmusterprüfberichte (Übersicht)"), QStringLiteral("pmi_EMPBUebersicht"),
              QStringLiteral("TFErstmusterpruefberichtUebersicht"));

    // --- Lager ------------------------------------------------------------------------
    m = b.top(L("Lager"), QStringLiteral("Lager2"));
    b.oeffnet(m, L("Lager: Artikel / Material"), QStringLiteral("Lager1"), QStringLiteral("TFLager"));
    b.oeffnet(m, L("Lagerübersicht"), QStringLiteral("Lagerliste1"), QStringLiteral("TFLagerUebersicht"));
    b.oeffnet(m, L("Lagerorte"), QStringLiteral("MemLagerorteNeueVersion"), QStringLiteral("TFLagerOrte2"));
    b.trenner(m);
    b.oeffnet(m, L("Wareneingangsliste"), QStringLiteral("EingangsLieferschein1"), QStringLiteral("TFLieferscheinEK"));
    b.oeffnet(m, L("Wareneingang buchen"), QStringLiteral("Wareneingangbuchen1"),
              QStringLiteral("TFWareneingangbuchung"));
    b.eintrag(m, L("Reservierungen"), QStringLiteral("Reservierungen1"), QStringLiteral("TFReservierungen"),
              [] { _Reservierungen_Oeffnen(QStringLiteral("Termin"), 0, 0, QString(), 0, 0); });
    b.oeffnet(m, L("Palettenkonto"), QStringLiteral("mnuPalettenkonto"), QStringLiteral("TFPalettenkonto"));
    b.oeffnet(m, L("Material und Kaufteile abbuchen"), QStringLiteral("MatKaufAbbuchen"),
              QStringLiteral("TFMatAbbuchen"));
    b.oeffnet(m, L("Versandlager"), QStringLiteral("mnuVersandlager"), QStringLiteral("TFVersandLager"));
    b.oeffnet(m, L("Chargen-Verwaltung"), QStringLiteral("mnu_ChargenVerwaltung"), QStringLiteral("TFChargenVerwaltung"))
        ->setVisible(false);
    QMenu* inv = b.unter(m, L("Inventur"), QStringLiteral("Inventur1"));
    QMenu* stamm = b.unter(inv, L("Stammlager"), QStringLiteral("Stammlager1"));
    b.oeffnet(stamm, L("Inventurzähllisten"), QStringLiteral("pmi_InventurZaehllisten"), QStringLiteral("TFInventur"));
    b.eintrag(stamm, L("Neue Inventurzählliste erstellen"), QStringLiteral("pmi_NeueInventurZaehlliste"),
              QStringLiteral("TFInventur_Zaehlliste"), [] {
                  if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Inventurzählliste erstellen?"),
                                          mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrNo)
                      return;
                  Form* f = Formularregister().erzeugen(QStringLiteral("TFInventur_Zaehlliste"), _Hauptfenster());
                  if (!f)
                      return;
                  f->setProperty("Modus", 1);
                  f->showModal();
                  if (!f->isReleased() && !f->isDestroying())
                      f->free();
              });
    b.oeffnet(stamm, L("Batchlauf - Abschlussbuchung"), QStringLiteral("MM_BatchlaufAbschlussbuchung"),
              QStringLiteral("TFInventur_Verbuchen"))
        ->setVisible(false);
    QMenu* he = b.unter(inv, L("Halbfertige Erzeugnisse"), QStringLiteral("HalbfertigeErzeugnisse1"));
    b.oeffnet(he, L("Inventurzähllisten"), QStringLiteral("MM_HE_Inventurzaehllisten"), QStringLiteral("TFInventur_HE"));
    b.eintrag(he, L("Neue Inventurzählliste erstellen"), QStringLiteral("PM_InventurListe_HE_Neu"),
              QStringLiteral("TFInventur_HE_Kopf"), [] {
                  Form* f = Formularregister().erzeugen(QStringLiteral("TFInventur_HE_Kopf"), _Hauptfenster());
                  if (!f)
                      return;
                  f->setProperty("ListenNr", -1);
                  f->setProperty("Modus", 2);
                  f->showModal();
                  if (!f->isReleased() && !f->isDestroying())
                      f->free();
              });
    b.oeffnet(inv, L("Inventur-Auswertung"), QStringLiteral("pmi_InventurAsuwertung"),
              QStringLiteral("TFInventurAuswertung"));
    b.oeffnet(m, L("Lager-Überwachung Test"), QStringLiteral("MM_Lagerberwachung"),
              QStringLiteral("TFLagerUeberwachung"));

    // --- Einkauf ------------------------------------------------------------------------
    m = b.top(L("&Einkauf"), QStringLiteral("Einkauf1"));
    b.oeffnet(m, L("Bestellung / Anfrage"), QStringLiteral("Bestellung1"), QStringLiteral("TFBestell"));
    b.oeffnet(m, L("Bestellübersicht"), QStringLiteral("offeneBestellunge1"), QStringLiteral("TFOffBest"));
    b.oeffnet(m, L("Lieferschein an Lieferanten"), QStringLiteral("LieferscheinanLieferanten1"),
              QStringLiteral("TFLieferscheinLieferant"));
    b.oeffnet(m, L("Übersicht Lieferschein an Lieferanten"), QStringLiteral("LieferUebersicht"),
              QStringLiteral("TFLiefschLieferantUebersicht"));
    b.eintrag(m, L("Bedarfsliste Einkauf"), QStringLiteral("EKTeileAnforderung"), QStringLiteral("TFAnforderung"),
              [] { bedarfsliste(false); });
    b.oeffnet(m, L("Preise und Definitionen"), QStringLiteral("Preise_EK"), QStringLiteral("TFPreiseEinkauf"));
    b.trenner(m);
    b.oeffnet(m, L("Eingangsrechnungen"), QStringLiteral("Eingangsrechnungen1"), QStringLiteral("TFBestRech"));
    b.oeffnet(m, L("Rechnungsübersicht (Einkauf)"), QStringLiteral("EkRechUebersicht"),
              QStringLiteral("TFBestRechUebersicht"));
    b.oeffnet(m, L("DATEV Protokolle Übersicht"), QStringLiteral("DATEVProtokollebersicht2"),
              QStringLiteral("TFDatevProtokoll_Uebersicht"));
    b.trenner(m);
    b.oeffnet(m, L("Umsatzauswertung"), QStringLiteral("Umsatzauswertung1"), QStringLiteral("TFLieferantenStatistik"));
    b.oeffnet(m, L("Lieferantenbewertung/Mängelberichte"), QStringLiteral("mnuLieferantenbewMaengel"),
              QStringLiteral("TFLiefBewert"));
    b.oeffnet(m, L("Lieferantenbewertung Auswertung"), QStringLiteral("mnuLieferantenbewertungAusw"),
              QStringLiteral("TFLiefBewertAuswert"));
    b.oeffnet(m, L("Test: Auswertung Materiallieferungen (Einkauf)"), QStringLiteral("mi_AuswertungenLieferungenMaterial"),
              QStringLiteral("TFAuswertungLieferungenMaterial"));

    // --- Verkauf ------------------------------------------------------------------------
    m = b.top(L("&Verkauf"), QStringLiteral("Verkauf1"));
    b.eintrag(m, L("Aufträge &bearbeiten"), QStringLiteral("Auftrgebearbeiten2"), QStringLiteral("TFAuftrag"),
              [this] { AuftrgebearbeitenClick(); });
    b.oeffnet(m, L("Auftragsübersicht "), QStringLiteral("pmi_OffKundAuf2_Verkauf"), QStringLiteral("TFOffKundAuf2"));
    b.trenner(m);
    b.oeffnet(m, L("&Lieferschein"), QStringLiteral("Lieferschein1"), QStringLiteral("TFLieferschein_Kunde"));
    b.oeffnet(m, L("Lieferscheinübersicht"), QStringLiteral("Lieferscheinebersicht1"), QStringLiteral("TFLiefUebersicht"));
    b.oeffnet(m, L("Auswertung Lieferungen"), QStringLiteral("LieferungenAuswertung1"), QStringLiteral("TFLiefAuswert"));
    QMenu* va = b.unter(m, L("Versandauftrag"), QStringLiteral("mi_Versandauftrag"));
    b.oeffnet(va, L("Bearbeiten"), QStringLiteral("mi_VersandauftragBearbeiten"), QStringLiteral("TFVersandauftrag"));
    b.eintrag(va, L("Erzeugen"), QStringLiteral("mi_VersandauftragNeu"), QStringLiteral("TFVersandauftrag"),
              [] { versandauftragNeu(QStringLiteral("TFVersandauftrag")); });
    b.oeffnet(va, L("Übersicht Versandaufträge"), QStringLiteral("mi_VersandauftraegeUebersicht"),
              QStringLiteral("TFVersandauftragUebersicht"));
    QMenu* vt = b.unter(m, L("Versandauftrag (Tarv)"), QStringLiteral("mi_Versandauftrag_Tarv"));
    b.oeffnet(vt, L("Bearbeiten"), QStringLiteral("mi_VersandauftragBearbeiten_Tarv"),
              QStringLiteral("TFVersandauftrag_Tarv"));
    b.eintrag(vt, L("Erzeugen"), QStringLiteral("mi_VersandauftragNeu_Tarv"), QStringLiteral("TFVersandauftrag_Tarv"),
              [] { versandauftragNeu(QStringLiteral("TFVersandauftrag_Tarv")); });
    b.oeffnet(vt, L("Übersicht Versandaufträge"), QStringLiteral("mi_VersandauftraegeUebersicht_Tarv"),
              QStringLiteral("TFVersandauftragUebersicht_Tarv"));
    QMenu* sp = b.unter(m, L("Speditionsauftrag"), QStringLiteral("mi_Speditionsauftrag"));
    b.oeffnet(sp, L("Bearbeiten"), QStringLiteral("mi_SpeditionsauftragBearbeiten"),
              QStringLiteral("TFSpeditionsauftrag"));
    b.oeffnet(sp, L("Übersicht Speditionsaufträge"), QStringLiteral("mi_SpeditionsauftragUebersicht"),
              QStringLiteral("TFSpeditionsauftragUebersicht"));
    b.trenner(m);
    b.eintrag(m, L("&Rechnung"), QStringLiteral("Rechnung1"), QStringLiteral("TFRechnung"), [] {
        Formular_Schluessel.clear();
        _Formular_Oeffnen(QStringLiteral("TFRechnung"));
    });
    b.oeffnet(m, L("Rechnungen aus Vorlagen"), QStringLiteral("pmi_RechnungenAusVorlagen"),
              QStringLiteral("TFVorlagenRechnungen"));
    b.oeffnet(m, L("Rechungsübersicht"), QStringLiteral("offeneRechnungen1"), QStringLiteral("TFOffRech"));
    b.oeffnet(m, L("Rechnungen an Fibu"), QStringLiteral("RechnungenanFibu1"), QStringLiteral("TFRechUebersicht"));
    b.oeffnet(m, L("DATEV Protokolle Übersicht"), QStringLiteral("DATEVProtokollebersicht1"),
              QStringLiteral("TFDatevProtokoll_Uebersicht"));
    b.oeffnet(m, L("&Umsatzstatistik"), QStringLiteral("UmsatzStatistik1"), QStringLiteral("TFUmsatz"));
    b.trenner(m);
    b.oeffnet(m, L("Angebot"), QStringLiteral("Angebot2"), QStringLiteral("TFAngebot"));
    b.eintrag(m, L("Angebotsübersicht"), QStringLiteral("Angebotbersicht1"), QStringLiteral("TFAngebotUebersicht"),
              [] { _Angebotsuebersicht_Oeffnen(0); });
    b.oeffnet(m, L("Herstellernummer"), QStringLiteral("MM_Herstellernummer"), QStringLiteral("TFHerstellerNummer"));
    b.trenner(m);
    b.eintrag(m, L("&Zahlung"), QStringLiteral("Zahlung1"), QStringLiteral("TFZahlung"), [] {
        Formular_Schluessel = QStringLiteral("-1");
        struct Leeren {
            ~Leeren() { Formular_Schluessel.clear(); }
        } l;
        _Formular_Oeffnen(QStringLiteral("TFZahlung"));
    });
    b.oeffnet(m, L("Zahlungsliste"), QStringLiteral("Zahlungsliste1"), QStringLiteral("TFZahlliste"));
    b.oeffnet(m, L("&Mahnungen"), QStringLiteral("mnuMahnungen"), QStringLiteral("TFMahnungen"));
    b.trenner(m);
    b.oeffnet(m, L("Auswertung Mengenkontrakte"), QStringLiteral("PMAuswertungMengenkontrakte"),
              QStringLiteral("TFAuswertungMK"));
    b.oeffnet(m, L("Kunden-Rabattgruppen"), QStringLiteral("KundenRabattgruppen"), QStringLiteral("TFKundenRabattgruppen"));
    b.oeffnet(m, L("Preise und Definitionen"), QStringLiteral("KundenArtikelpreise"), QStringLiteral("TFPreiseVerkauf"));
    b.oeffnet(m, L("Reklamationsauswertung"), QStringLiteral("ReklamationsAuswertung1"), QStringLiteral("TFReklAuswert"));
    b.oeffnet(m, L("Artikel-Übersicht"), QStringLiteral("Artikelbersicht1"), QStringLiteral("TFArtikelUebersicht"));

    // --- Planung --------------------------------------------------------------------------
    m = b.top(L("Planung"), QStringLiteral("mnuPlanung"));
    b.oeffnet(m, L("Synchronisierung mit ZorIrevu"), QStringLiteral("mnuPlanUebergabeFauser"),
              QStringLiteral("TFPlanungFauser"));
    b.eintrag(m, L("Planung Kostenstellen"), QStringLiteral("mnuPlanungKostenstellen"), QString(), {})->setEnabled(false);
    b.eintrag(m, L("Kostenstellen-Belegung (Terminierung)"), QStringLiteral("MM_Kostenstellenbelegung_Terminierung2"),
              QString(), {});
    b.eintrag(m, L("Plantafel (manuelle Planung)"), QStringLiteral("mnuPlantafel2"), QString(), {});
    b.eintrag(m, L("Leitstand"), QStringLiteral("mnuLeitstand2"), QString(), {});

    // --- Kalkulation ------------------------------------------------------------------------
    m = b.top(L("&Kalkulation"), QStringLiteral("Kalkulation1"));
    b.oeffnet(m, L("An&fragen von Kunden"), QStringLiteral("mnuKundenAnfragen"), QStringLiteral("TFKundenAnfrage"));
    b.oeffnet(m, L("Anfragen von Kunden: Übersicht"), QStringLiteral("mnuKundenAnfragenUeber"),
              QStringLiteral("TFKundenAnfrPosUeber"));
    b.trenner(m);
    b.oeffnet(m, L("&Vorkalkulation"), QStringLiteral("Vorkalkulation1"), QStringLiteral("TFVkArtikel"));
    b.oeffnet(m, L("Kalkulationswerte"), QStringLiteral("Kalkulationswerte1"), QStringLiteral("TFKalkulationswerte"));
    b.trenner(m);
    b.oeffnet(m, L("Ange&bot"), QStringLiteral("Angebot1"), QStringLiteral("TFAngebot"));
    b.eintrag(m, L("Angebotsübersicht"), QStringLiteral("AngebotsUebersicht1"), QStringLiteral("TFAngebotUebersicht"),
              [] { _Angebotsuebersicht_Oeffnen(0); });
    b.trenner(m);
    b.eintrag(m, L("Nachkalkulation Aufträge"), QStringLiteral("NachkalkAuftrag1"), QStringLiteral("TFNkKundenauftrag"),
              [] { _Nachkalkulation_Auftrag_Oeffnen(0, 0, QString()); });
    b.oeffnet(m, L("Nachkalkulation Fertigungsaufträge"), QStringLiteral("NachkalkulationFertigungsauftrge1"),
              QStringLiteral("TFNKFertAuf"));
    b.eintrag(m, L("Nachkalkulation Kundenaufträge"), QStringLiteral("NachkalkulationKundenauftrge1"),
              QStringLiteral("TFNkKundenauftrag"), [] { _Nachkalkulation_Auftrag_Oeffnen(0, 0, QString()); });

    // --- E-Mail ------------------------------------------------------------------------------
    m = b.top(L("E-Mail"), QStringLiteral("MM_E_Mail"));
    QMenu* nl = b.unter(m, L("E-Mail-Newsletter"), QStringLiteral("EMailNewsletter1"));
    b.oeffnet(nl, L("E-Mail-/Newsletter-Assistent"), QStringLiteral("EMailNewsletterAssistent1"),
              QStringLiteral("TFEmail_Assistent"));
    QMenu* konf = b.unter(nl, L("Konfiguration"), QStringLiteral("mnuKonfiguration"));
    b.oeffnet(konf, L("Vorlageordner"), QStringLiteral("mnuVorlageOrdner"), QStringLiteral("TFEMailKonfigVorlageordner"));
    b.oeffnet(konf, L("Vorlagetexte"), QStringLiteral("mnuVorlageTexte"), QStringLiteral("TFEMailKonfigVorlagetexte"));
    QMenu* pools = b.unter(nl, L("Kontaktpools"), QStringLiteral("mnuKontaktpools"));
    b.oeffnet(pools, L("Kundenkontakte"), QStringLiteral("mnuKundenKontakte"), QStringLiteral("TFEMailKontakteKunden"));
    b.oeffnet(pools, L("Lieferantenkontakte"), QStringLiteral("mnuLieferantenKontakte"),
              QStringLiteral("TFEMailKontakteLieferanten"));
    b.eintrag(m, L("E-Mail-Rechnungsversand"), QStringLiteral("MM_EMail_RechVersand"), QStringLiteral("TFPostausgang"),
              [] {
                  if (Form* f = Formularregister().erzeugen(QStringLiteral("TFPostausgang"), _Hauptfenster())) {
                      f->setProperty("Belegart", QStringLiteral("Rechnung / Korrekturrechnung Ausgang"));
                      f->show();
                  }
              });
    b.oeffnet(m, L("Lesebestätigungen zu Versandaufträgen"), QStringLiteral("MM_EMail_Lesebestaetigung"),
              QStringLiteral("TFPosteingangLesebestaetigung"));

    // --- DMS -------------------------------------------------------------------------------------
    m = b.top(L("DMS"), QStringLiteral("MM_DMS"));
    b.eintrag(m, L("Recherche / Export"), QStringLiteral("MM_DMS_SucheExport"), QStringLiteral("modul:TDM_DMS"),
              [] { modulAufrufen(QStringLiteral("TDM_DMS"), "_Recherche_Export_Starten"); });
    b.eintrag(m, L("Gruppen-Stamm / Elemente-Zuordnung"), QStringLiteral("MM_DMS_Gruppen_Stamm"),
              QStringLiteral("modul:TDM_DMS"),
              [] { modulAufrufen(QStringLiteral("TDM_DMS"), "_Gruppen_Stamm_Zeigen"); });
    b.oeffnet(m, L("Übersicht Vorgänge"), QStringLiteral("MM_DMS_Uebersicht_Vorgaenge"),
              QStringLiteral("TFDMS_VorgangStamm"));

    // --- Anzeige ------------------------------------------------------------------------------------
    m = b.top(L("Anzeige"), QStringLiteral("mnuAnzeige"));
    b.eintrag(m, L("Dokumentenverwaltung"), QStringLiteral("mnuDokuVW"), QString(), {});
    b.eintrag(m, L("Ereignis-Protokoll"), QStringLiteral("mnu_Ereignis_Protokoll"), QStringLiteral("TFEreigProtokoll"),
              [] {
                  if (!_dataGlobal || _dataGlobal->Ereignisprotokoll_Fenster_Anzahl == 0)
                      _Formular_Oeffnen(QStringLiteral("TFEreigProtokoll"));
              });
    QMenu* nf = b.unter(m, L("Newsflash "), QStringLiteral("mnuNewsFlash"));
    b.eintrag(nf, L("einblenden"), QStringLiteral("mnuNewsFlashEin"), QString(), [this] {
        IP_Flash->setVisible(true);
        _NewsFlash_Wechseln();
        if (NewsFlashTimer->interval() > 0)
            NewsFlashTimer->start();
    });
    b.eintrag(nf, L("ausblenden"), QStringLiteral("mnuNewsFlashAus"), QString(), [this] {
        IP_Flash->setVisible(false);
        NewsFlashTimer->stop();
    });
    QMenu* tel = b.unter(m, L("Telefonie"), QStringLiteral("MM_Telefonie"));
    b.eintrag(tel, L("Eingehende Anrufe"), QStringLiteral("MM_Telefonie_In"), QStringLiteral("modul:TDM_TAPI"),
              [] {
                  _Modul_Aufrufen(Formularregister().modul(QStringLiteral("TDM_TAPI")), "_Eingehende_Anrufe_Anzeigen",
                                  Q_ARG(QString, QString()));
              },
              QKeySequence(Qt::ALT | Qt::Key_E));
    b.eintrag(tel, L("Anrufen ..."), QStringLiteral("MM_Telefonie_Out"), QStringLiteral("modul:TDM_TAPI"),
              [] {
                  _Modul_Aufrufen(Formularregister().modul(QStringLiteral("TDM_TAPI")), "_Telefonnummer_Waehlen",
                                  Q_ARG(QString, QStringLiteral("0")), Q_ARG(QString, QString()),
                                  Q_ARG(QString, QString()));
              },
              QKeySequence(Qt::ALT | Qt::Key_T));

    // --- Kontakte (a top-level entry with a command) ----------------------------------------------------
    {
        auto* a = MainMenu1->addAction(L("Kontakte"));
        a->setObjectName(QStringLiteral("mnuKontakte"));
        a->setProperty(kBedingung, QStringLiteral("modul:T_dataKontakte"));
        connect(a, &QAction::triggered, this, [] {
            _Modul_Aufrufen(Formularregister().modul(QStringLiteral("T_dataKontakte")), "_Call_Kontakte",
                            Q_ARG(int, 0));
        });
        verfuegbarkeitSetzen(a);
        m_menue.insert(a->objectName(), a);
    }

    // --- System ---------------------------------------------------------------------------------------
    m = b.top(L("S&ystem"), QStringLiteral("Dateien1"));
    b.eintrag(m, L("Einstellungen"), QStringLiteral("Einstellungen1"), QStringLiteral("TFSystemEinstellung"),
              [] { _Systemeinstellungen_Oeffnen(nullptr, true); });
    QMenu* rep = b.unter(m, L("Reporte"), QStringLiteral("mnuReporte"));
    b.oeffnet(rep, L("Anwender-Reporte"), QStringLiteral("mnuBenutzerReports"), QStringLiteral("TFReportliste"));
    b.oeffnet(rep, L("Grundeinstellungen"), QStringLiteral("mnuReportobjekte"), QStringLiteral("TFReportobjekte"));
    b.oeffnet(rep, L("Layout"), QStringLiteral("mnuReportLayout"), QStringLiteral("TFReportLayout"));
    b.oeffnet(m, L("Export u. Reporting"), QStringLiteral("Export1"), QStringLiteral("TFExport"));
    b.modal(m, L("Excel-Formeln"), QStringLiteral("mnuExcelFormeln"), QStringLiteral("TFExcelFormeln"));
    b.trenner(m);
    b.eintrag(m, L("Fehler melden"), QStringLiteral("mnuFehlerMelden"), QString(), [] {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("mnuFehlerMeldenClick"), QString(), QString(), nullptr);
    });
    b.trenner(m);
    b.oeffnet(m, L("Sicherheitseinstellung"), QStringLiteral("mnuSicherheitseinstellung"),
              QStringLiteral("TFAppGuardEinstellung"));
    b.eintrag(m, L("Passwort ändern"), QStringLiteral("Passwortndern1"), QString(), [this] { Passwortndern1Click(); });
    b.eintrag(m, L("Admin-Modus ein-/ausschalten"), QStringLiteral("AdminModus1"), QString(),
              [this] { AdminModus1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_F10));
    QMenu* adm = b.unter(m, L("Adminbereich (im Admin-Modus)"), QStringLiteral("mnuAdminbereich"));
    adm->menuAction()->setEnabled(false);
    b.oeffnet(adm, L("eingeloggte Benutzer"), QStringLiteral("mnuBenutzer"), QStringLiteral("TFDatabaseInfo"));
    b.modal(adm, L("An-/Abmeldeprotokoll"), QStringLiteral("mnuAnAbmeldeprotokoll"), QStringLiteral("TFAnmeldeprotokoll"));
    QMenu* dop = b.unter(adm, L("Prüfung auf doppelte Anmeldung"), QStringLiteral("mnuDoppelteAnmeldung"));
    auto* gruppe = new QActionGroup(this);
    gruppe->setObjectName(QStringLiteral("agDoppelteAnmeldung"));
    for (const auto& [caption, name] :
         {std::pair{L("Hinweis anzeigen / Menuepunkte disablen"), QStringLiteral("mnuDoppelteAnmeldungHinweis")},
          std::pair{L("Eintrag in Fehlerprotokoll"), QStringLiteral("mnuDoppelteAnmeldungEintrag")},
          std::pair{L("Hinweis und Eintrag"), QStringLiteral("mnuDoppelteAnmeldungHinweisEintrag")},
          std::pair{L("keine Prüfung"), QStringLiteral("mnuDoppelteAnmeldungKeinePruefung")}}) {
        QAction* a = b.eintrag(dop, caption, name, QString(), {});
        a->setCheckable(true);
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { mnuDoppelteAnmeldungHinweisClick(a); });
    }
    b.oeffnet(adm, L("Service-Hinweise -> Benutzer"), QStringLiteral("mnuServiceHinweiseBenutzer"),
              QStringLiteral("TFServiceHinweiseDef"));
    b.oeffnet(adm, L("Transaktionen"), QStringLiteral("mnuTransaktionen"), QStringLiteral("TFTransaktionen"));
    b.oeffnet(adm, L("Fehlerprotokoll"), QStringLiteral("mnuFehlerprotokoll"), QStringLiteral("TFFehlerprotokoll"));
    b.modal(adm, L("Updateprotokoll"), QStringLiteral("mnuUpdateProtokoll"), QStringLiteral("TFUpdateprotokoll"));
    QMenu* upd = b.unter(adm, L("Update-Routinen"), QStringLiteral("mnuUpdateRoutinen"));
    b.eintrag(upd, L("Proforma-Rechnungen umstellen ..."), QStringLiteral("mnuProformaRechnungenumstellen"), QString(),
              [] {
                  if (_dataGlobal)
                      _dataGlobal->_Proforma_Umstellung();
              });
    b.modal(adm, L("Bereinigen/Optimieren"), QStringLiteral("mnuBereinigenOptimieren"), QStringLiteral("TFBereinigOpti"));
    b.oeffnet(adm, L("SQL-Monitor"), QStringLiteral("mnuSqlMonitor"), QStringLiteral("TFSqlMonitorIBX"));
    b.oeffnet(adm, L("Datensatzsperren verwalten"), QStringLiteral("pmi_DatensatzSperrenVerwalten"),
              QStringLiteral("TFSperre"));
    b.modal(adm, L("Datenbank bereinigen"), QStringLiteral("Datenbankbereinigen"), QStringLiteral("TFDBBereinigung"));
    b.oeffnet(adm, L("Prüfung der Umstellung auf Multilager (Lagerbewegungen)"),
              QStringLiteral("pmi_CheckUmstellungMultilager"), QStringLiteral("TFCheckUmstellungMultilager"));
    b.trenner(m);
    QMenu* fen = b.unter(m, L("      Fenster"), QStringLiteral("Fenster1"));
    b.eintrag(fen, L("Überlappend"), QStringLiteral("Anordnen1"), QString(), [this] { cascade(); });

    // --- Fenster (the window menu) -------------------------------------------------------------------
    m = b.top(L("&Fenster"), QStringLiteral("MM_MDI_Window"));
    m_fensterMenue = m;
    b.eintrag(m, L("&Nebeneinander"), QStringLiteral("MM_Window_Neben"), QString(), [this] { tile(); });
    b.eintrag(m, L("Ü&berlappend"), QStringLiteral("MM_Window_Ueberlappen"), QString(), [this] { cascade(); });
    b.eintrag(m, L("&Alle verborgenen Fenster anordnen"), QStringLiteral("MM_Windows_Anordnen"), QString(),
              [this] { arrangeIcons(); });
    b.eintrag(m, L("&Verbergen"), QStringLiteral("MM_Windows_Verbergen"), QString(), [this] {
        if (Form* f = activeMdiChild())
            mv::vcl::guarded([f] { f->setFormWindowState(mv::vcl::WindowState::Minimized); });
    });
    b.eintrag(m, L("&Zeigen..."), QStringLiteral("MM_Window_Zeigen"), QString(), [this] {
        if (Form* f = activeMdiChild(); f && f->formWindowState() == mv::vcl::WindowState::Minimized)
            mv::vcl::guarded([f] { f->setFormWindowState(mv::vcl::WindowState::Normal); });
    });
    connect(m, &QMenu::aboutToShow, this, [this] { fensterMenueAktualisieren(); });

    // --- Hilfe -----------------------------------------------------------------------------------------
    m = b.top(L("Hilfe       "), QStringLiteral("Hilfe1"));
    b.eintrag(m, L("Willkommen"), QStringLiteral("mnuWillkommen"), QStringLiteral("TFWillkommen"), [this] {
        if (auto* w = qobject_cast<TFWillkommen*>(_Formular_Oeffnen(QStringLiteral("TFWillkommen"))))
            w->_Seite_Laden(Willkommen_URL);
    });
    b.eintrag(m, L("Hilfe"), QStringLiteral("mnuHilfe"), QString(),
              [] { _Hilfe_Seite_Oeffnen(QStringLiteral("index.html")); });
    b.eintrag(m, L("Hilfe - Suchfunktion"), QStringLiteral("mnuHilfeSuche"), QString(),
              [] { _Hilfe_Seite_Oeffnen(QStringLiteral("moltrevo_ftsearch.htm")); });
    b.eintrag(m, L("Support über Teamviewer"), QStringLiteral("PM_OnlineSupportAnfordern"), QString(), [] {
        if (NewsFlashDaten.SupportRemoteExist)
            _Fernwartung_Starten();
    });
    b.eintrag(m, L("Internet-Videos"), QStringLiteral("mnuInternetVideos"), QString(), [] {
        // an address only: a stored link never starts a program
        const QUrl url = QUrl::fromUserInput(InternetVideoLink.trimmed());
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            mv::win::shellLauncher().openUrl(url);
    });
    b.eintrag(m, L("Video aufzeichnen"), QStringLiteral("Videoaufzeichnen1"), QString(),
              [this] { Videoaufzeichnen1Click(); });
    b.trenner(m);
    b.oeffnet(m, L("Info"), QStringLiteral("Info1"), QStringLiteral("TFInfo"));

    // --- beenden ---------------------------------------------------------------------------------------------
    {
        auto* a = MainMenu1->addAction(L("  F10   beenden "));
        a->setObjectName(QStringLiteral("mnuBeenden"));
        a->setShortcut(QKeySequence(Qt::Key_F10));
        a->setShortcutContext(Qt::ApplicationShortcut);
        connect(a, &QAction::triggered, this, [this] { close(); });
        m_menue.insert(a->objectName(), a);
    }

    // --- pop-up of the task area --------------------------------------------------------------------------
    PopupAufgTermine = new QMenu(this);
    PopupAufgTermine->setObjectName(QStringLiteral("PopupAufgTermine"));
    auto* anzeigen = PopupAufgTermine->addAction(L("Aufgaben/Termine anzeigen"));
    anzeigen->setObjectName(QStringLiteral("mnuAufgabenTermineAnzeigen"));
    connect(anzeigen, &QAction::triggered, this, [this] { aufgabenFensterZeigen(); });
    auto* ton = PopupAufgTermine->addAction(L("Erinnerung: Ton aus"));
    ton->setObjectName(QStringLiteral("mnuErinnerungTon"));
    auto* blinken = PopupAufgTermine->addAction(L("Erinnerung: Ton/Blinken aus"));
    blinken->setObjectName(QStringLiteral("mnuErinnerungBlinken"));
    connect(ton, &QAction::triggered, this, [this] { Erinnerung_Ton = !Erinnerung_Ton; });
    connect(blinken, &QAction::triggered, this, [this] {
        Erinnerung_Blinken = !Erinnerung_Blinken;
        _Aufgaben_Pruefen();
    });
    connect(PopupAufgTermine, &QMenu::aboutToShow, this, [this, ton, blinken] {
        ton->setText(Erinnerung_Ton ? L("Erinnerung: Ton aus") : L("Erinnerung: Ton an"));
        blinken->setText(Erinnerung_Blinken ? L("Erinnerung: Ton/Blinken aus") : L("Erinnerung: Ton/Blinken an"));
    });
    m_menue.insert(anzeigen->objectName(), anzeigen);
    m_menue.insert(ton->objectName(), ton);
    m_menue.insert(blinken->objectName(), blinken);
}

void TFHaupt::fensterMenueAktualisieren()
{
    for (QAction* a : m_fensterEintraege)
        a->deleteLater();
    m_fensterEintraege.clear();
    const QList<Form*> kinder = mdiChildren();
    if (kinder.isEmpty())
        return;
    m_fensterEintraege << m_fensterMenue->addSeparator();
    Form* aktiv = activeMdiChild();
    int n = 0;
    for (Form* f : kinder) {
        QAction* a = m_fensterMenue->addAction(QStringLiteral("&%1 %2").arg(++n).arg(f->caption()));
        a->setCheckable(true);
        a->setChecked(f == aktiv);
        QPointer<Form> ziel(f);
        connect(a, &QAction::triggered, this, [ziel] {
            if (ziel)
                ziel->bringToFront();
        });
        m_fensterEintraege << a;
    }
}

void TFHaupt::_Menue_Einstellen()
{
    // the barcode terminal follows the settings
    QString klasse;
    const QString art = _dataGlobal ? _dataGlobal->ZEITERFASSUNGSART : QString();
    if (art == QLatin1String("Tarv"))
        klasse = QStringLiteral("TfKostZeit4Tarv");
    else if (art == QLatin1String("Ostrimo"))
        klasse = QStringLiteral("TfKostzeit5");
    else if (art == QLatin1String("Qelto"))
        klasse = QStringLiteral("TfKostenstellenZeit2");
    else if (art == QLatin1String("Lunsk"))
        klasse = QStringLiteral("TfKostenstellenZeit");
    else if (art == QLatin1String("Draveth") || art.isEmpty())
        klasse = QStringLiteral("TfKostenstellenZeit1");
    if (QAction* a = Menuepunkt(QStringLiteral("mnuLaufzeitKostenstellen"))) {
        a->setProperty(kBedingung, klasse.isEmpty() ? QStringLiteral("TfKeinTerminal") : klasse);
        verfuegbarkeitSetzen(a);
    }
    for (auto it = m_menue.cbegin(); it != m_menue.cend(); ++it)
        if (it.value() && !it.value()->property(kBedingung).toString().isEmpty())
            verfuegbarkeitSetzen(it.value());

    Menuepunkt(QStringLiteral("pmi_OffKundAuf2_Fertigung"))->setVisible(false);
    Menuepunkt(QStringLiteral("mi_Fertigungsuebersicht2"))->setVisible(false);
    Menuepunkt(QStringLiteral("mnuKontakte"))->setVisible(Kontakte_Aktiv);
    aktiv(Menuepunkt(QStringLiteral("mnuInternetVideos")), !InternetVideoLink.isEmpty());
    QString protokoll = QStringLiteral("N");
    if (_dataGlobal)
        protokoll = _dataGlobal->AufPos_Protokollierung_Aenderungen;
    Menuepunkt(QStringLiteral("pmi_AufPos_AuswertungAenderungen"))->setVisible(protokoll == QLatin1String("J"));
    Menuepunkt(QStringLiteral("MM_BatchlaufAbschlussbuchung"))->setVisible(_dataAdmin && _dataAdmin->Admin_Modus);
    if (_dataAdmin) {
        _dataAdmin->lStatusAdmin = lStatusAdmin;
        _dataAdmin->mnuAdminbereich = Menuepunkt(QStringLiteral("mnuAdminbereich"));
    }
}

void TFHaupt::_Menue_Trennstriche()
{
    // a separator at the start or end of a menu, or after another, is hidden
    std::function<void(QMenu*)> bereinigen = [&](QMenu* menu) {
        QAction* letzte = nullptr;
        bool vorneSichtbar = false;
        for (QAction* a : menu->actions()) {
            if (a->menu())
                bereinigen(a->menu());
            if (a->isSeparator()) {
                a->setVisible(vorneSichtbar && !(letzte && letzte->isSeparator()));
                if (a->isVisible())
                    letzte = a;
                continue;
            }
            if (a->isVisible()) {
                vorneSichtbar = true;
                letzte = a;
            }
        }
        if (letzte && letzte->isSeparator())
            letzte->setVisible(false);
    };
    for (QAction* a : MainMenu1->actions())
        if (a->menu())
            bereinigen(a->menu());
}

void TFHaupt::AuftrgebearbeitenClick()
{
    if (Form* f = _Formular_Oeffnen(QStringLiteral("TFAuftrag")))
        if (auto* w = f->findChild<QWidget*>(QStringLiteral("edt_suchtxt")))
            w->setFocus();
}

void TFHaupt::mnuLaufzeitKostenstellenClick()
{
    const QString art = _dataGlobal ? _dataGlobal->ZEITERFASSUNGSART : QString();
    auto personalNr = [](Form* f) {
        if (f)
            if (auto* w = f->findChild<QWidget*>(QStringLiteral("edPersonalNr")))
                w->setFocus();
    };
    if (art == QLatin1String("Tarv"))
        personalNr(_Formular_Oeffnen(QStringLiteral("TfKostZeit4Tarv")));
    else if (art == QLatin1String("Ostrimo"))
        personalNr(_Formular_Oeffnen(QStringLiteral("TfKostzeit5")));
    else if (art == QLatin1String("Qelto"))
        _Formular_Oeffnen(QStringLiteral("TfKostenstellenZeit2"));
    else if (art == QLatin1String("Lunsk"))
        _Formular_Oeffnen(QStringLiteral("TfKostenstellenZeit"));
    else if (art == QLatin1String("Draveth") || art.isEmpty()) {
        int modus = 0;
        QObject* modul = Formularregister().modul(QStringLiteral("T_dataAutoBetriebszustand"));
        if (modul)
            _Modul_Aufrufen(modul, "_Modus", Q_RETURN_ARG(int, modus));
        if (modus == 1) {
            if (Form* vorhanden = Formularregister().letzteInstanz(QStringLiteral("TfKostenstellenZeit1"))) {
                vorhanden->show();
                vorhanden->bringToFront();
                return;
            }
            _Formular_Oeffnen(QStringLiteral("TfKostenstellenZeit1"));
        } else if (modus == 0) {
            _Formular_Oeffnen(QStringLiteral("TfKostenstellenZeit1"));
        }
    }
}

void TFHaupt::AdminModus1Click()
{
    if (!_dataAdmin)
        return;
    _dataAdmin->_Admin_Dialog();
    aktiv(Menuepunkt(QStringLiteral("mnuAdminbereich")), _dataAdmin->Admin_Modus);
    Menuepunkt(QStringLiteral("MM_BatchlaufAbschlussbuchung"))->setVisible(_dataAdmin->Admin_Modus);
}

void TFHaupt::Passwortndern1Click()
{
    if (Anmeldung)
        Anmeldung->_Passwort_Aendern_Dialog();
}

void TFHaupt::Videoaufzeichnen1Click()
{
    if (!Video_Bibliothek) {
        Video_Bibliothek = new QLibrary(QStringLiteral("VideoGrabber"));
        if (!Video_Bibliothek->load()) {
            delete Video_Bibliothek;
            Video_Bibliothek = nullptr;
            return;
        }
    }
    Video_Einsprung = Video_Bibliothek->resolve("VideoAufnahmeUserVerz");
    if (!Video_Einsprung)
        return;
    using Einsprung = void (*)(const char*, const char*);
    const QByteArray name = Anmeldename.toLocal8Bit();
    const QByteArray ordner = Anwender_Verzeichnis.toLocal8Bit();
    reinterpret_cast<Einsprung>(Video_Einsprung)(name.constData(), ordner.constData());
}

void TFHaupt::_Hauptmenue_Sperren()
{
    for (QAction* a : MainMenu1->actions())
        if (a->objectName() != QLatin1String("mnuBeenden"))
            a->setEnabled(false);
}
