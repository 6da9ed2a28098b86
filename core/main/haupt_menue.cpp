// The main menu of the main window: every entry with its component name and
// its command. Each entry names the form class or module its command opens
// (the property "mv_bedingung"): every one is registered (the tests check
// them in the running program); a command meeting one that is not reports it
// by name (_Nicht_Enthalten_Melden).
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

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/testedb.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/main/hauptwerte.h"
#include "core/main/kerndienste.h"
#include "core/main/newsflash.h"
#include "core/main/verwaltungsdienste.h"
#include "core/main/willkommen.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/betriebszustand.h"
#include "core/schnittstellen/dokumentenverwaltung.h"
#include "core/schnittstellen/kontakte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/telefonie.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::Form;

namespace {

// what an entry opens: a form class ("TF…"), a module ("modul:Name") or
// nothing
const char* const kBedingung = "mv_bedingung";

// Accepts null, because Menuepunkt() gives null for a name the menu does not hold. It changes the
// enabled state only; whether an entry is visible is set separately with setVisible().
void aktiv(QAction* a, bool an)
{
    if (a)
        a->setEnabled(an);
}

// a menu entry that opens its window: caption, component name, form class;
// a caption "-" alone is a separator
struct Fenster {
    // Read as UTF-8 by fenster(), so umlauts may stand here, and "&" marks the mnemonic letter.
    // The two texts below are read as Latin-1 and should stay plain ASCII.
    const char* caption;
    // The key under which Menuepunkt() finds the entry later. It has to be unique in the whole
    // menu, since a second entry of the same name would replace the first in the map.
    const char* name = "";
    // Used twice by fenster(): as the "mv_bedingung" property of the entry and as the class its
    // command opens.
    const char* klasse = "";
    // The default of false lets most lines of a list stop after the class; a separator line gives
    // only its caption.
    bool modal = false;
};
// Gives the fourth value of a Fenster line a readable name, so that the tables in menueAufbauen()
// do not end in a bare "true".
constexpr bool kModal = true;

// Builds menus for menueAufbauen() and enters each named menu and entry in the window's map. It
// lives only as long as that call: the menus and actions belong to their Qt parents, and the
// commands capture nothing of the builder, so they stay valid after it has gone.
class Bau {
public:
    // Keeps a reference to the map, not a copy: what is inserted here is what
    // TFHaupt::Menuepunkt() reads later. The map must therefore outlive the builder.
    Bau(TFHaupt* h, QHash<QString, QPointer<QAction>>& m) : m_h(h), m_m(m) {}

    // QMenuBar::addMenu() does not take ownership of a menu passed to it, so the menu bar is given
    // as parent in the constructor. Without that parent nothing would delete the menu.
    QMenu* top(const QString& caption, const QString& name)
    {
        auto* menu = new QMenu(caption, m_h->MainMenu1);
        m_h->MainMenu1->addMenu(menu);
        return benannt(menu, name);
    }
    // Here the parent menu creates the submenu itself and owns it, so no parent has to be named as
    // in top(). The submenu lands at the current end of the parent, which makes the order of the
    // calls the order on the screen.
    QMenu* unter(QMenu* parent, const QString& caption, const QString& name)
    {
        return benannt(parent->addMenu(caption), name);
    }
    // The one place where entries below a menu are made; ohneBefehl(), oeffnet() and fenster() all
    // end here. The action is returned so that the caller can hide it, disable it or make it
    // checkable in the same statement.
    QAction* eintrag(QMenu* menu, const QString& caption, const QString& name, const QString& bedingung,
                     std::function<void()> befehl, const QKeySequence& taste = {})
    {
        // The menu owns the new action; the map below only watches it through a QPointer.
        auto* a = menu->addAction(caption);
        a->setObjectName(name);
        // Only stored here, not checked: an entry whose class is not registered is still built and
        // enabled. _Menue_Einstellen() overwrites the value for the barcode terminal.
        a->setProperty(kBedingung, bedingung);
        // The default context of a shortcut is the window that holds the action. With the
        // application context the key also works while another top-level window of the program is
        // active.
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        // An empty std::function must not be connected, as calling it would throw
        // std::bad_function_call. The main window is the context object, so the connection ends
        // with it, and the command is copied into the lambda because the parameter is gone by the
        // time of the click.
        if (befehl)
            QObject::connect(a, &QAction::triggered, m_h, [befehl] { mv::vcl::guarded(befehl); });
        // Inserting under a name already present replaces the older action in the map: it would
        // stay in the menu but could no longer be found by name.
        m_m.insert(name, a);
        return a;
    }
    // an entry the menu shows without a command: choosing it does nothing
    QAction* ohneBefehl(QMenu* menu, const QString& caption, const QString& name)
    {
        // The empty command keeps eintrag() from connecting anything, and the empty condition
        // names no class. The entry is still in the map and stays enabled unless the caller
        // changes that.
        return eintrag(menu, caption, name, QString(), {});
    }
    // "opens" a form non-modally
    QAction* oeffnet(QMenu* menu, const QString& caption, const QString& name, const QString& klasse)
    {
        // The class name is captured by value, since the lambda runs long after the argument has
        // gone. Use this instead of fenster() when the action itself is needed, for example to
        // hide it at once.
        return eintrag(menu, caption, name, klasse, [klasse] { _Formular_Oeffnen(klasse); });
    }
    void trenner(QMenu* menu) { menu->addSeparator(); }
    // window entries (opening their form non-modally or modally) and
    // separators in their order
    void fenster(QMenu* menu, std::initializer_list<Fenster> liste)
    {
        // Appends at the end of the menu. A list can hold neither submenus nor entries with a
        // command of their own, which is why menueAufbauen() breaks its lists around unter() and
        // eintrag() calls and then goes on with the same menu.
        for (const Fenster& f : liste) {
            const QString caption = QString::fromUtf8(f.caption);
            // The whole caption must be the hyphen; "E-Mail-Rechnungsversand" remains an ordinary
            // entry. A separator gets no name and does not enter the map, so {"-"} may occur any
            // number of times.
            if (caption == QLatin1String("-")) {
                trenner(menu);
                continue;
            }
            // Converted to an owned QString before the lambda takes it; the command then no longer
            // depends on the list.
            const QString klasse = QString::fromLatin1(f.klasse);
            // The modal flag is copied in the capture. Capturing f by reference would leave the
            // command pointing into a list that ends with this call.
            eintrag(menu, caption, QString::fromLatin1(f.name), klasse,
                    [klasse, modal = f.modal] { _Formular_Oeffnen(klasse, modal); });
        }
    }

private:
    // Gives a menu and its action the same name. The map holds the action, so
    // Menuepunkt("mnuAdminbereich") gives the action through which the whole submenu is enabled or
    // hidden, not the QMenu.
    QMenu* benannt(QMenu* menu, const QString& name)
    {
        menu->setObjectName(name);
        // A QMenu does not show the tool tips of its actions unless told to. The entries under
        // "Planung" that refer to the menu "Fertigung" depend on this.
        menu->setToolTipsVisible(true);
        menu->menuAction()->setObjectName(name);
        m_m.insert(name, menu->menuAction());
        return menu;
    }

    // Parent of the menu bar the top menus go into, and context object of the connected commands.
    // It is not owned here.
    TFHaupt* m_h;
    // The window's m_menue itself. Entries built without this class have to be inserted there by
    // hand, as "mnuKontakte" and "mnuBeenden" are.
    QHash<QString, QPointer<QAction>>& m_m;
};

// For captions with umlauts, which stand in the source as UTF-8. The component and class names are
// plain ASCII and use QStringLiteral instead.
QString L(const char* s)
{
    return QString::fromUtf8(s);
}

// the demand list of the main menu, preset for production or purchasing
void bedarfsliste(bool fertigung)
{
    // Both menu entries carry the class TFAnforderung as their condition, but the window is
    // reached through the interface, because the preset has to go along: true from "Fertigung",
    // false from "Einkauf".
    Schnittstelle<IBedarfsliste>().Bedarfsliste_Zeigen(fertigung);
}

// the DATEV log overview with its kind filter set (1 outgoing, 2 supplier invoices)
void datevProtokolle(int art)
{
    // The kind can only be set once the window exists, so it follows the opening and is skipped
    // when no form came back. The property is found by its name: if the form does not declare
    // "ExportArt", Qt stores a dynamic property without any error.
    if (Form* f = _Formular_Oeffnen(QStringLiteral("TFDatevProtokoll_Uebersicht")))
        f->setProperty("ExportArt", art);
}

// opens a form with its key
void mitSchluesselOeffnen(const QString& klasse, const QString& schluessel)
{
    // The false asks for a non-modal window, as the modal flag of fenster() does. The key travels
    // with the opening call, so nothing has to be set on the form afterwards.
    _Formular_Oeffnen(klasse, false, nullptr, TFormularSchluessel(schluessel));
}

// Shared by the two dispatch menus, which differ only in the class they pass. After the question
// the ordinary window opens, with a fixed key in place of one the user picked.
void versandauftragNeu(const QString& klasse)
{
    // Compared with Yes rather than No, so that closing the question without an answer also
    // creates nothing.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie einen neuen Versandauftrag erzeugen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    mitSchluesselOeffnen(klasse, QStringLiteral("-999"));
}

// a dialog made by the form register, given its starting values, shown
// modally and freed
void dialogZeigen(const QString& klasse, std::initializer_list<std::pair<const char*, QVariant>> werte)
{
    // The main window becomes the owner, so the dialog cannot outlive it. A null result means the
    // register made no such form, and there is nothing to show or free.
    Form* f = Formularregister().erzeugen(klasse, _Hauptfenster());
    if (!f)
        return;
    // Must come before showModal(), which returns only when the dialog has been closed; values set
    // later would never be seen. For the finished-goods count these are ListenNr = -1 and Modus =
    // 2. The names must match the form's properties exactly.
    for (const auto& [name, wert] : werte)
        f->setProperty(name, wert);
    f->showModal();
    // Closing may already have released the dialog. Freeing is left out in that case, because a
    // second free() would hit a form that is on its way out.
    if (!f->isReleased() && !f->isDestroying())
        f->free();
}

// the barcode terminal's window for the kind of time recording in the
// settings; empty for a kind without one
QString terminalKlasse(const QString& art)
{
    // The comparison is exact, including upper and lower case: "Tarv" gives TfKostZeit4Tarv, while
    // "tarv" falls through to the empty result. _Menue_Einstellen() and
    // mnuLaufzeitKostenstellenClick() both ask here, so the condition shown on the entry and the
    // window opened agree.
    if (art == QLatin1String("Tarv"))
        return QStringLiteral("TfKostZeit4Tarv");
    if (art == QLatin1String("Ostrimo"))
        return QStringLiteral("TfKostzeit5");
    if (art == QLatin1String("Qelto"))
        return QStringLiteral("TfKostenstellenZeit2");
    if (art == QLatin1String("Lunsk"))
        return QStringLiteral("TfKostenstellenZeit");
    // A setting left empty counts as this kind. Callers pass an empty text when there is no data
    // module, so they get this terminal as well, not the empty result.
    if (art == QLatin1String("Draveth") || art.isEmpty())
        return QStringLiteral("TfKostenstellenZeit1");
    // An unknown kind ends here, unlike an empty one. The click handler takes the empty name as
    // "no terminal" and opens nothing.
    return QString();
}

// Asks anew on every call and keeps no state, so a caller that has just run the admin dialog sees
// the new mode. Without a registered query the answer is false, which keeps the admin entries
// hidden or disabled.
bool adminModus()
{
    const auto& frage = Administratormodus_Abfrage();
    return frage && frage();
}

} // namespace

// Gives null for an unknown name and also for an action that has been deleted, since the map holds
// QPointers. Several callers use the result without a test: they rely on menueAufbauen() having
// run and on the component names staying as they are there.
QAction* TFHaupt::Menuepunkt(const QString& Name) const
{
    return m_menue.value(Name).data();
}

// Builds the complete menu from top to bottom; the order of the statements is the order on the
// screen. It has to run before _Menue_Einstellen() and _Menue_Trennstriche(), which only adjust
// what exists, and a second run would append everything again. A component name changed here must
// be changed in the Menuepunkt() calls too.
void TFHaupt::menueAufbauen()
{
    // Local on purpose: none of the commands below may capture b, because it is gone when the
    // first one runs.
    Bau b(this, m_menue);
    // Keeps the menu inside the window on platforms that would otherwise move it into a menu bar
    // of the desktop.
    MainMenu1->setNativeMenuBar(false);

    // --- Stammdaten -----------------------------------------------------------------
    QMenu* m = b.top(L("&Stammdaten"), QStringLiteral("Stammdaten1"));
    // The list ends with a separator because a submenu follows, and submenus cannot stand in a
    // list. Such separators may end up first, last or doubled once entries are hidden;
    // _Menue_Trennstriche() clears that up.
    b.fenster(m, {
        {"&Artikel", "mnu_Artikel", "TFArtikel"},
        {"&Material", "mnu_Material", "TFMatstamm"},
        {"Kostenstellen", "Kostenstellen1", "TFKostenst"},
        {"K&unden / Interessenten", "mnu_Kundst", "TFKunden"},
        {"&Lieferanten", "mnu_Lieferanten", "TFLieferst"},
        {"-"},
        {"Feiertage", "mnuPlanFeiertage", "TFFeiertage"},
        {"Zeitmodelle", "mnuPlanZeitmodelle", "TFZeitmodelle"},
        {"Betriebskalender", "mnuPlanBetriebskalender", "TFBetriebKalender"},
        {"Kostenstellenkalender", "mnuPlanKostenstellenkalender", "TFKostkalender1"},
        {"Zeitabweichungsregeln", "mnuZeitabweichungenRegeln", "TFZeitAbwDef", kModal},
        {"-"},
        {"Prüfprotokolle", "mnuPruefprotokoll", "TFPruefprotokoll2"},
        {"Zertifikate", "Zertifikate1", "TFZertifikate"},
        {"-"},
    });
    QMenu* g = b.unter(m, L("Grundeinstellungen"), QStringLiteral("Grundeinstellungen1"));
    b.fenster(g, {
        {"Mengen-Einheiten", "MengenEinheiten1", "TFMengEinh"},
        {"Mengen-Einheiten (Kunden / Lieferanten)", "MengenEinheitenKundenLieferanten1", "TFMengEinh_KundLief"},
        {"Preis-Einheiten", "PreisEinheiten1", "TFPreisEinh"},
        {"Steuersätze", "mnu_UstSatz", "TFUmsatzst"},
        {"Länder", "mnu_Land", "TFLand"},
        {"Sprachen", "mnu_Sprachen", "TFSprache"},
        {"Währungen", "mnuWaehrungen", "TFWaehrung"},
        {"Briefanredeformen", "mnu_BriefanredeFormen", "TFBriefanredeFormen"},
        {"Vorspann-Texte", "VorspannTexte1", "TFVorspann"},
        {"Nachspann-Texte", "NachspannTexte1", "TFNachspann"},
        {"Ladungsträger", "mnuPalettenarten", "TFPalettenart"},
        {"Speditionen", "mnuSpeditionen", "TFSpedition"},
        {"Packstück-Arten", "mi_PackstueckArten", "TFPackstueckArten"},
    });
    // Opened through its own function instead of _Formular_Oeffnen(); the class name serves only
    // as the condition. _Hauptfenster() is called at the click, not while the menu is being built.
    b.eintrag(g, L("Zolltarifnummern"), QStringLiteral("mnuZolltarifnummern"), QStringLiteral("TFZolltarifnummern"),
              [] { _Zolltarifnummern_Oeffnen(_Hauptfenster(), true); });
    b.fenster(g, {
        {"Reklamationsgründe", "Reklamationsgrnde1", "TFReklGrund"},
        {"Absagegründe", "Absagegrnde1", "TFAbsageGrund"},
        {"Sonderzeichen", "MM_Sonderzeichen", "TFSonderzeichen"},
        {"Nicht-Arbeitstage", "mnu_NichtArbeitstage", "TFNichtArbeitstage"},
    });
    QMenu* gr = b.unter(m, L("Gruppen"), QStringLiteral("Gruppen1"));
    b.fenster(gr, {
        {"Kostenstellen-Gruppen (Planung)", "mi_KostenstellenGruppenPlanung", "TFKostenstellenGruppenPlanung"},
        {"Kostenstellen-Gruppen", "KostenstellenGruppen1", "TFKostenstellengruppen"},
        {"Sammelkostenstellen", "pmi_SammelKostenSt", "TFSammelKostenSt"},
        {"Materialgruppen", "Materialgruppen1", "TFMaterialgruppe"},
        {"Waren-Gruppen", "ArtikelGruppen1", "TFArtikelGruppen"},
        {"Werkstoffgruppen", "Werkstoffgruppen1", "TFWerkstoffgruppe"},
        {"Kunden-Gruppen", "mnu_KGruppe", "TFKundenGruppe"},
    });
    b.fenster(m, {
        {"Bezugsquellen", "mnuLiefBezug", "TFBezugsQuellen"},
        {"Artikelarten/Bewertung", "Artikelarten1", "TFArtikelArt"},
        {"Betriebszustand Kostenstelle", "mnuBetriebsartenKst", "TFKostBetriebsart"},
        {"Lieferantenbewertung Kriterien", "mnuLieferantenbewertungKriterien", "TFLiefBewertKrit"},
        {"Lieferanten-Zertifizierungen", "mnuZertifizierungen", "TFZertifizierungen"},
    });
    // Hidden while the menu is built and made visible by FQuorForm_MVShow(), after login. That
    // code finds it by the name "MM_QSBericht".
    b.eintrag(m, L("QS-Berichte Übersicht"), QStringLiteral("MM_QSBericht"), QStringLiteral("TFQSBerichteUebersicht"),
              [] { _QS_Berichte_Oeffnen(_Hauptfenster(), true); })
        ->setVisible(false);
    b.fenster(m, {{"Geschäftsbriefe", "mnuGeschaeftsbriefe", "TFGeschaeftsbriefe"}});
    QMenu* edi = b.unter(m, L("EDI"), QStringLiteral("MM_EDI_Menue"));
    b.eintrag(edi, L("EDI"), QStringLiteral("MM_EDI"), QStringLiteral("TFEDI_Haupt"),
              [] { _EDI_Gesamtansicht_Oeffnen(_Hauptfenster(), QStringLiteral("Orders")); });
    QMenu* vda = b.unter(edi, L("VDA"), QStringLiteral("MM_VDA"));
    b.fenster(vda, {{"VDA-Lieferabrufe", "VDALieferabrufe1", "TFEDI_VDA_Lieferabruf_Uebersicht_Eingang"}});
    b.eintrag(vda, L("Ladungsträgerzuordnungen"), QStringLiteral("Ladungstrgerzuordnungen1"),
              QStringLiteral("TFEDI_LadungsraegerZuordnung"),
              [] { _EDI_Ladungstraeger_Zuordnung_Oeffnen(QString(), QString(), -1); });
    b.eintrag(vda, L("ForeCast Artikel (Planung- und Fixierungshorizent)"),
              QStringLiteral("MM_ForeCastStammdaten_Artikel"), QStringLiteral("TFForeCast_Stamm"),
              [] { _ForeCast_Stamm_Oeffnen(QString()); });
    QMenu* pers = b.unter(m, L("Personal"), QStringLiteral("Personal2"));
    b.fenster(pers, {
        {"Personal", "Personal1", "TFPersonal"},
        {"Abteilungen", "Abteilungen1", "TFAbteil"},
        {"Funktionen", "N3", "TFFunktion"},
    });
    b.fenster(m, {{"Vertreter", "mnuVertreter", "TFVertreter"}});

    // --- Fertigung ------------------------------------------------------------------
    m = b.top(L("&Fertigung"), QStringLiteral("Fertigung"));
    // Built so that the name exists, but _Menue_Einstellen() hides it in every case. The same
    // class is opened from "Verkauf" under the name pmi_OffKundAuf2_Verkauf.
    b.fenster(m, {{"Auftragsübersicht", "pmi_OffKundAuf2_Fertigung", "TFOffKundAuf2"}});
    // Hidden here; Auftrgebearbeiten2 under "Verkauf" runs the same handler and stays visible. The
    // two need different names, because the map keeps one action per name.
    b.eintrag(m, L("Aufträge &bearbeiten"), QStringLiteral("Auftrgebearbeiten1"), QStringLiteral("TFAuftrag"),
              [this] { AuftrgebearbeitenClick(); })
        ->setVisible(false);
    b.fenster(m, {
        {"Fertigungsauftragsübersicht", "FertigungsAuftraegeUebersicht", "TFLagerAufUebersicht"},
        {"Fertigungsaufträge &bearbeiten", "FertigungsAuftrgebearbeiten", "TFLagerAuf"},
        {"Fertigungsübersicht", "mi_Fertigungsuebersicht2", "TFFertigungsuebersicht2"},
        {"Lieferplanaufträge Übersicht", "Lieferplanauftrgebersicht1", "TFLieferplanauf_Uebersicht"},
    });
    QMenu* fc = b.unter(m, L("ForeCast"), QStringLiteral("mnuForeCastMenue"));
    b.fenster(fc, {{"ForeCast", "mnuForeCast", "TFormForeCast"}});
    b.fenster(m, {
        {"-"},
        {"Kostenstellen-Belegung", "mnuKostenstellenBelegung", "TFKostStBelegung"},
        {"Kostenstellen-Belegung (Terminierung)", "MM_Kostenstellenbelegung_Terminierung1", "TFrm_Terminierung_Matrix"},
        {"Kostenstellen-Belastung", "Kostenstellenbelastung1", "TFKoststBelastung"},
    });
    b.eintrag(m, L("Bedarfsliste Fertigung"), QStringLiteral("Fertigung_angeforderteTeile"),
              QStringLiteral("TFAnforderung"), [] { bedarfsliste(true); });
    b.fenster(m, {
        {"Produktionsliste Kostenstellen", "mnuProduktionslisteKostenstellen", "TFFertMatList"},
        {"Topsaufträge", "mnuTopsAuftraege", "TFTopsAuftrag"},
        {"Produktionsleistung", "Produktionsleistung1", "TFProduktionsleistung"},
        {"Kostenanalyse Produktionsausschuss", "mnu_AusschussKostenAnalyse", "TFAusschussKostenAnalyse"},
        {"Auswertung Änderungen im Auftrag", "pmi_AufPos_AuswertungAenderungen", "TFAufPos_AuswertungAenderungen"},
        {"-"},
    });
    // Puts the cursor into the field "tAuftrNr" after opening. The field is looked up by object
    // name, so renaming it in the form would not break the build: the focus would simply stay
    // where it was.
    b.eintrag(m, L("&Zeitenübersicht"), QStringLiteral("Zeiterfassung1"), QStringLiteral("TFZeitErf"), [] {
        if (Form* f = _Formular_Oeffnen(QStringLiteral("TFZeitErf")))
            if (auto* w = f->findChild<QWidget*>(QStringLiteral("tAuftrNr")))
                w->setFocus();
    });
    // The condition is empty because the window depends on the kind of time recording;
    // _Menue_Einstellen() fills it in. The enabled state matters beyond the menu: fensterOeffnen()
    // passes over the keys "ZE", "ZE1", "ZE2" and "JA" while this entry is disabled.
    b.eintrag(m, L("Laufzeit-Erfassung von Kostenstellen (Barcode)"), QStringLiteral("mnuLaufzeitKostenstellen"),
              QString(), [this] { mnuLaufzeitKostenstellenClick(); });
    b.fenster(m, {
        {"Leitstand", "mnuLeitstand1", "TFLeitstand"},
        {"-"},
    });
    b.eintrag(m, L("Aufgaben/Termine"), QStringLiteral("AufgabenTermine1"), QStringLiteral("TFAufgaben"),
              [this] { aufgabenFensterZeigen(); });
    b.fenster(m, {
        {"Aktionsübersicht", "MM_Aktionsuebersicht", "TFAktionen_Uebersicht"},
        {"Controlling", "mnuControlling", "TFControlling"},
        {"Plantafel (manuelle Planung)", "mnuPlantafel1", "TFPlantafelStart_MV"},
        {"Erstmusterprüfberichte (Übersicht)", "pmi_EMPBUebersicht", "TFErstmusterpruefberichtUebersicht"},
    });

    // --- Lager ------------------------------------------------------------------------
    m = b.top(L("Lager"), QStringLiteral("Lager2"));
    b.fenster(m, {
        {"Lager: Artikel / Material", "Lager1", "TFLager"},
        {"Lagerübersicht", "Lagerliste1", "TFLagerUebersicht"},
        {"Lagerorte", "MemLagerorteNeueVersion", "TFLagerOrte2"},
        {"-"},
        {"Wareneingangsliste", "EingangsLieferschein1", "TFLieferscheinEK"},
        {"Wareneingang buchen", "Wareneingangbuchen1", "TFWareneingangbuchung"},
    });
    b.eintrag(m, L("Reservierungen"), QStringLiteral("Reservierungen1"), QStringLiteral("TFReservierungen"),
              [] { _Reservierungen_Oeffnen(QStringLiteral("Termin"), 0, 0, QString(), 0, 0); });
    b.fenster(m, {
        {"Palettenkonto", "mnuPalettenkonto", "TFPalettenkonto"},
        {"Material und Kaufteile abbuchen", "MatKaufAbbuchen", "TFMatAbbuchen"},
        {"Versandlager", "mnuVersandlager", "TFVersandLager"},
    });
    // Made with oeffnet() because the action is needed to hide it. FQuorForm_MVShow() makes it
    // visible later.
    b.oeffnet(m, L("Chargen-Verwaltung"), QStringLiteral("mnu_ChargenVerwaltung"), QStringLiteral("TFChargenVerwaltung"))
        ->setVisible(false);
    QMenu* inv = b.unter(m, L("Inventur"), QStringLiteral("Inventur1"));
    QMenu* stamm = b.unter(inv, L("Stammlager"), QStringLiteral("Stammlager1"));
    b.fenster(stamm, {{"Inventurzähllisten", "pmi_InventurZaehllisten", "TFInventur"}});
    // Asks first, then shows the dialog with Modus = 1. Its counterpart for semi-finished goods
    // further down goes straight to its dialog and passes a list number as well.
    b.eintrag(stamm, L("Neue Inventurzählliste erstellen"), QStringLiteral("pmi_NeueInventurZaehlliste"),
              QStringLiteral("TFInventur_Zaehlliste"), [] {
                  if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Inventurzählliste erstellen?"),
                                          mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrNo)
                      return;
                  dialogZeigen(QStringLiteral("TFInventur_Zaehlliste"), {{"Modus", 1}});
              });
    // Visible only in admin mode: _Menue_Einstellen() sets it at the start and AdminModus1Click()
    // after each use of the admin dialog.
    b.oeffnet(stamm, L("Batchlauf - Abschlussbuchung"), QStringLiteral("MM_BatchlaufAbschlussbuchung"),
              QStringLiteral("TFInventur_Verbuchen"))
        ->setVisible(false);
    QMenu* he = b.unter(inv, L("Halbfertige Erzeugnisse"), QStringLiteral("HalbfertigeErzeugnisse1"));
    b.fenster(he, {{"Inventurzähllisten", "MM_HE_Inventurzaehllisten", "TFInventur_HE"}});
    b.eintrag(he, L("Neue Inventurzählliste erstellen"), QStringLiteral("PM_InventurListe_HE_Neu"),
              QStringLiteral("TFInventur_HE_Kopf"),
              [] { dialogZeigen(QStringLiteral("TFInventur_HE_Kopf"), {{"ListenNr", -1}, {"Modus", 2}}); });
    b.fenster(inv, {{"Inventur-Auswertung", "pmi_InventurAsuwertung", "TFInventurAuswertung"}});
    b.fenster(m, {{"Lager-Überwachung Test", "MM_Lagerberwachung", "TFLagerUeberwachung"}});

    // --- Einkauf ------------------------------------------------------------------------
    m = b.top(L("&Einkauf"), QStringLiteral("Einkauf1"));
    b.fenster(m, {
        {"Bestellung / Anfrage", "Bestellung1", "TFBestell"},
        {"Bestellübersicht", "offeneBestellunge1", "TFOffBest"},
        {"Lieferschein an Lieferanten", "LieferscheinanLieferanten1", "TFLieferscheinLieferant"},
        {"Übersicht Lieferschein an Lieferanten", "LieferUebersicht", "TFLiefschLieferantUebersicht"},
    });
    b.eintrag(m, L("Bedarfsliste Einkauf"), QStringLiteral("EKTeileAnforderung"), QStringLiteral("TFAnforderung"),
              [] { bedarfsliste(false); });
    b.fenster(m, {
        {"Preise und Definitionen", "Preise_EK", "TFPreiseEinkauf"},
        {"-"},
        {"Eingangsrechnungen", "Eingangsrechnungen1", "TFBestRech"},
        {"Rechnungsübersicht (Einkauf)", "EkRechUebersicht", "TFBestRechUebersicht"},
    });
    // The same overview as under "Verkauf", here with kind 2 instead of 1. Both entries open the
    // same class, so the kind is the only difference between them.
    b.eintrag(m, L("DATEV Protokolle Übersicht"), QStringLiteral("DATEVProtokollebersicht2"),
              QStringLiteral("TFDatevProtokoll_Uebersicht"), [] { datevProtokolle(2); });
    b.fenster(m, {
        {"-"},
        {"Umsatzauswertung", "Umsatzauswertung1", "TFLieferantenStatistik"},
        {"Lieferantenbewertung/Mängelberichte", "mnuLieferantenbewMaengel", "TFLiefBewert"},
        {"Lieferantenbewertung Auswertung", "mnuLieferantenbewertungAusw", "TFLiefBewertAuswert"},
        {"Test: Auswertung Materiallieferungen (Einkauf)", "mi_AuswertungenLieferungenMaterial",
         "TFAuswertungLieferungenMaterial"},
    });

    // --- Verkauf ------------------------------------------------------------------------
    m = b.top(L("&Verkauf"), QStringLiteral("Verkauf1"));
    b.eintrag(m, L("Aufträge &bearbeiten"), QStringLiteral("Auftrgebearbeiten2"), QStringLiteral("TFAuftrag"),
              [this] { AuftrgebearbeitenClick(); });
    b.fenster(m, {
        {"Auftragsliste", "mnuAuftragsliste", "TFAufliste"},
        {"Auftragsübersicht ", "pmi_OffKundAuf2_Verkauf", "TFOffKundAuf2"},
        {"-"},
        {"&Lieferschein", "Lieferschein1", "TFLieferschein_Kunde"},
        {"Lieferscheinübersicht", "Lieferscheinebersicht1", "TFLiefUebersicht"},
        {"Auswertung Lieferungen", "LieferungenAuswertung1", "TFLiefAuswert"},
    });
    QMenu* va = b.unter(m, L("Versandauftrag"), QStringLiteral("mi_Versandauftrag"));
    b.fenster(va, {{"Bearbeiten", "mi_VersandauftragBearbeiten", "TFVersandauftrag"}});
    b.eintrag(va, L("Erzeugen"), QStringLiteral("mi_VersandauftragNeu"), QStringLiteral("TFVersandauftrag"),
              [] { versandauftragNeu(QStringLiteral("TFVersandauftrag")); });
    b.fenster(va, {{"Übersicht Versandaufträge", "mi_VersandauftraegeUebersicht", "TFVersandauftragUebersicht"}});
    QMenu* vt = b.unter(m, L("Versandauftrag (Tarv)"), QStringLiteral("mi_Versandauftrag_Tarv"));
    b.fenster(vt, {{"Bearbeiten", "mi_VersandauftragBearbeiten_Tarv", "TFVersandauftrag_Tarv"}});
    b.eintrag(vt, L("Erzeugen"), QStringLiteral("mi_VersandauftragNeu_Tarv"), QStringLiteral("TFVersandauftrag_Tarv"),
              [] { versandauftragNeu(QStringLiteral("TFVersandauftrag_Tarv")); });
    b.fenster(vt, {{"Übersicht Versandaufträge", "mi_VersandauftraegeUebersicht_Tarv",
                    "TFVersandauftragUebersicht_Tarv"}});
    QMenu* sp = b.unter(m, L("Speditionsauftrag"), QStringLiteral("mi_Speditionsauftrag"));
    b.fenster(sp, {
        {"Bearbeiten", "mi_SpeditionsauftragBearbeiten", "TFSpeditionsauftrag"},
        {"Übersicht Speditionsaufträge", "mi_SpeditionsauftragUebersicht", "TFSpeditionsauftragUebersicht"},
    });
    b.trenner(m);
    b.eintrag(m, L("&Rechnung"), QStringLiteral("Rechnung1"), QStringLiteral("TFRechnung"), [] {
        _Formular_Oeffnen(QStringLiteral("TFRechnung"), false, nullptr, TFormularSchluessel());
    });
    b.fenster(m, {
        {"Rechnungen aus Vorlagen", "pmi_RechnungenAusVorlagen", "TFVorlagenRechnungen"},
        {"Rechnungsübersicht", "offeneRechnungen1", "TFOffRech"},
        {"Rechnungen an Fibu", "RechnungenanFibu1", "TFRechUebersicht"},
    });
    b.eintrag(m, L("DATEV Protokolle Übersicht"), QStringLiteral("DATEVProtokollebersicht1"),
              QStringLiteral("TFDatevProtokoll_Uebersicht"), [] { datevProtokolle(1); });
    b.fenster(m, {
        {"&Umsatzstatistik", "UmsatzStatistik1", "TFUmsatz"},
        {"-"},
        {"Angebot", "Angebot2", "TFAngebot"},
    });
    // Offered again under "Kalkulation" with the same command. It is a second action with its own
    // name there, so hiding or disabling one leaves the other as it was.
    b.eintrag(m, L("Angebotsübersicht"), QStringLiteral("Angebotbersicht1"), QStringLiteral("TFAngebotUebersicht"),
              [] { _Angebotsuebersicht_Oeffnen(0); });
    b.fenster(m, {
        {"Herstellernummer", "MM_Herstellernummer", "TFHerstellerNummer"},
        {"-"},
    });
    b.eintrag(m, L("&Zahlung"), QStringLiteral("Zahlung1"), QStringLiteral("TFZahlung"),
              [] { mitSchluesselOeffnen(QStringLiteral("TFZahlung"), QStringLiteral("-1")); });
    b.fenster(m, {
        {"Zahlungsliste", "Zahlungsliste1", "TFZahlliste"},
        {"&Mahnungen", "mnuMahnungen", "TFMahnungen"},
        {"-"},
        {"Auswertung Mengenkontrakte", "PMAuswertungMengenkontrakte", "TFAuswertungMK"},
        {"Kunden-Rabattgruppen", "KundenRabattgruppen", "TFKundenRabattgruppen"},
        {"Preise und Definitionen", "KundenArtikelpreise", "TFPreiseVerkauf"},
        {"Reklamationsauswertung", "ReklamationsAuswertung1", "TFReklAuswert"},
        {"Artikel-Übersicht", "Artikelbersicht1", "TFArtikelUebersicht"},
    });

    // --- Planung --------------------------------------------------------------------------
    m = b.top(L("Planung"), QStringLiteral("mnuPlanung"));
    b.fenster(m, {{"Synchronisierung mit ZorIrevu", "mnuPlanUebergabeFauser", "TFPlanungFauser"}});
    // Shown greyed out, with no command behind it. eintrag() makes no connection for the empty
    // braces, so enabling it alone would not make it do anything.
    b.eintrag(m, L("Planung Kostenstellen"), QStringLiteral("mnuPlanungKostenstellen"), QString(), {})->setEnabled(false);
    // these windows open from the menu "Fertigung": the entries here say so
    for (QAction* a : {b.ohneBefehl(m, L("Kostenstellen-Belegung (Terminierung)"),
                                    QStringLiteral("MM_Kostenstellenbelegung_Terminierung2")),
                       b.ohneBefehl(m, L("Plantafel (manuelle Planung)"), QStringLiteral("mnuPlantafel2")),
                       b.ohneBefehl(m, L("Leitstand"), QStringLiteral("mnuLeitstand2"))})
        a->setToolTip(QStringLiteral("Zu öffnen im Menü \"Fertigung\""));

    // --- Kalkulation ------------------------------------------------------------------------
    m = b.top(L("&Kalkulation"), QStringLiteral("Kalkulation1"));
    b.fenster(m, {
        {"An&fragen von Kunden", "mnuKundenAnfragen", "TFKundenAnfrage"},
        {"Anfragen von Kunden: Übersicht", "mnuKundenAnfragenUeber", "TFKundenAnfrPosUeber"},
        {"-"},
        {"&Vorkalkulation", "Vorkalkulation1", "TFVkArtikel"},
        {"Kalkulationswerte", "Kalkulationswerte1", "TFKalkulationswerte"},
        {"-"},
        {"Ange&bot", "Angebot1", "TFAngebot"},
    });
    b.eintrag(m, L("Angebotsübersicht"), QStringLiteral("AngebotsUebersicht1"), QStringLiteral("TFAngebotUebersicht"),
              [] { _Angebotsuebersicht_Oeffnen(0); });
    b.trenner(m);
    b.eintrag(m, L("Nachkalkulation Aufträge"), QStringLiteral("NachkalkAuftrag1"), QStringLiteral("TFNkKundenauftrag"),
              [] { _Nachkalkulation_Auftrag_Oeffnen(0, 0, QString()); });
    b.fenster(m, {{"Nachkalkulation Fertigungsaufträge", "NachkalkulationFertigungsauftrge1", "TFNKFertAuf"}});
    b.eintrag(m, L("Nachkalkulation Kundenaufträge"), QStringLiteral("NachkalkulationKundenauftrge1"),
              QStringLiteral("TFNkKundenauftrag"), [] { _Nachkalkulation_Auftrag_Oeffnen(0, 0, QString()); });

    // --- E-Mail ------------------------------------------------------------------------------
    m = b.top(L("E-Mail"), QStringLiteral("MM_E_Mail"));
    QMenu* nl = b.unter(m, L("E-Mail-Newsletter"), QStringLiteral("EMailNewsletter1"));
    b.fenster(nl, {{"E-Mail-/Newsletter-Assistent", "EMailNewsletterAssistent1", "TFEmail_Assistent"}});
    QMenu* konf = b.unter(nl, L("Konfiguration"), QStringLiteral("mnuKonfiguration"));
    b.fenster(konf, {
        {"Vorlageordner", "mnuVorlageOrdner", "TFEMailKonfigVorlageordner"},
        {"Vorlagetexte", "mnuVorlageTexte", "TFEMailKonfigVorlagetexte"},
    });
    QMenu* pools = b.unter(nl, L("Kontaktpools"), QStringLiteral("mnuKontaktpools"));
    b.fenster(pools, {
        {"Kundenkontakte", "mnuKundenKontakte", "TFEMailKontakteKunden"},
        {"Lieferantenkontakte", "mnuLieferantenKontakte", "TFEMailKontakteLieferanten"},
    });
    // Creates the window itself instead of calling _Formular_Oeffnen(), since the document kind
    // has to be set between creating and showing it. It is not modal, so unlike in dialogZeigen()
    // nothing may free it here after show().
    b.eintrag(m, L("E-Mail-Rechnungsversand"), QStringLiteral("MM_EMail_RechVersand"), QStringLiteral("TFPostausgang"),
              [] {
                  if (Form* f = Formularregister().erzeugen(QStringLiteral("TFPostausgang"), _Hauptfenster())) {
                      // Before show(), so that the window already has its filter when its show
                      // handling runs.
                      f->setProperty("Belegart", QStringLiteral("Rechnung / Korrekturrechnung Ausgang"));
                      f->show();
                  }
              });
    b.fenster(m, {{"Lesebestätigungen zu Versandaufträgen", "MM_EMail_Lesebestaetigung",
                   "TFPosteingangLesebestaetigung"}});

    // --- DMS -------------------------------------------------------------------------------------
    m = b.top(L("DMS"), QStringLiteral("MM_DMS"));
    // This call returns a result, which is passed on for display; the entry for the groups below
    // opens its window without one. Both go through the interface, and "modul:" in the condition
    // marks a module instead of a form class.
    b.eintrag(m, L("Recherche / Export"), QStringLiteral("MM_DMS_SucheExport"), QStringLiteral("modul:TDM_DMS"),
              [] {
                  _Ergebnis_Zeigen(Schnittstelle<IDokumentenverwaltung>().Recherche_Export_Starten(),
                                   QStringLiteral("TDM_DMS"));
              });
    b.eintrag(m, L("Gruppen-Stamm / Elemente-Zuordnung"), QStringLiteral("MM_DMS_Gruppen_Stamm"),
              QStringLiteral("modul:TDM_DMS"),
              [] { Schnittstelle<IDokumentenverwaltung>().Gruppen_Stamm_Zeigen(); });
    b.fenster(m, {{"Übersicht Vorgänge", "MM_DMS_Uebersicht_Vorgaenge", "TFDMS_VorgangStamm"}});

    // --- Anzeige ------------------------------------------------------------------------------------
    m = b.top(L("Anzeige"), QStringLiteral("mnuAnzeige"));
    b.ohneBefehl(m, L("Dokumentenverwaltung"), QStringLiteral("mnuDokuVW"));
    b.eintrag(m, L("Ereignis-Protokoll"), QStringLiteral("mnu_Ereignis_Protokoll"), QStringLiteral("TFEreigProtokoll"),
              [] {
                  // The data module counts the open log windows, and a further one opens only when
                  // the count is 0. Without the data module there is no count, and the window
                  // opens.
                  if (!_dataGlobal || _dataGlobal->Ereignisprotokoll_Fenster_Anzahl == 0)
                      _Formular_Oeffnen(QStringLiteral("TFEreigProtokoll"));
              });
    QMenu* nf = b.unter(m, L("Newsflash "), QStringLiteral("mnuNewsFlash"));
    // Shows the panel first and changes its text at once, so that it does not wait a full interval
    // for new content.
    b.eintrag(nf, L("einblenden"), QStringLiteral("mnuNewsFlashEin"), QString(), [this] {
        IP_Flash->setVisible(true);
        _NewsFlash_Wechseln();
        // An interval of 0 means no rotation. Starting a QTimer with 0 would fire it on every pass
        // of the event loop.
        if (NewsFlashTimer->interval() > 0)
            NewsFlashTimer->start();
    });
    // Hiding the panel also tells the close handler something: when the user answers No to ending
    // the program, FQuorForm_MVClose() restarts the timer only if the panel is visible.
    b.eintrag(nf, L("ausblenden"), QStringLiteral("mnuNewsFlashAus"), QString(), [this] {
        IP_Flash->setVisible(false);
        NewsFlashTimer->stop();
    });
    QMenu* tel = b.unter(m, L("Telefonie"), QStringLiteral("MM_Telefonie"));
    // Checks at the click whether the interface is there; without it the entry does nothing and
    // gives no message.
    b.eintrag(tel, L("Eingehende Anrufe"), QStringLiteral("MM_Telefonie_In"), QStringLiteral("modul:TDM_TAPI"),
              [] {
                  if (Schnittstellen().vorhanden<ITelefonie>())
                      Schnittstelle<ITelefonie>().Eingehende_Anrufe_Anzeigen();
              },
              QKeySequence(Qt::ALT | Qt::Key_E));
    b.eintrag(tel, L("Anrufen ..."), QStringLiteral("MM_Telefonie_Out"), QStringLiteral("modul:TDM_TAPI"),
              [] {
                  if (Schnittstellen().vorhanden<ITelefonie>())
                      Schnittstelle<ITelefonie>().Anrufen(QStringLiteral("0"), QString(), QString(), QString(),
                                                          QString(), QString());
              },
              QKeySequence(Qt::ALT | Qt::Key_T));

    // --- Kontakte (a top-level entry with a command) ----------------------------------------------------
    {
        // Sits directly in the menu bar. The builder can add entries only to a QMenu, so its steps
        // are repeated here by hand: name, condition, connection and the insertion into the map.
        auto* a = MainMenu1->addAction(L("Kontakte"));
        a->setObjectName(QStringLiteral("mnuKontakte"));
        a->setProperty(kBedingung, QStringLiteral("modul:T_dataKontakte"));
        connect(a, &QAction::triggered, this, [] {
            if (Schnittstellen().vorhanden<IKontakte>())
                Schnittstelle<IKontakte>().Kontakte_Aufrufen(0);
        });
        // Required, because _Menue_Einstellen() fetches "mnuKontakte" by name and sets its
        // visibility without testing for null.
        m_menue.insert(a->objectName(), a);
    }

    // --- System ---------------------------------------------------------------------------------------
    m = b.top(L("S&ystem"), QStringLiteral("Dateien1"));
    b.eintrag(m, L("Einstellungen"), QStringLiteral("Einstellungen1"), QStringLiteral("TFSystemEinstellung"),
              [] { _Systemeinstellungen_Oeffnen(nullptr, true); });
    QMenu* rep = b.unter(m, L("Reporte"), QStringLiteral("mnuReporte"));
    b.fenster(rep, {
        {"Anwender-Reporte", "mnuBenutzerReports", "TFReportliste"},
        {"Grundeinstellungen", "mnuReportobjekte", "TFReportobjekte"},
        {"Layout", "mnuReportLayout", "TFReportLayout"},
    });
    b.fenster(m, {
        {"Export u. Reporting", "Export1", "TFExport"},
        {"Excel-Formeln", "mnuExcelFormeln", "TFExcelFormeln", kModal},
        {"-"},
    });
    // Does nothing without the data module; no message appears in that case.
    b.eintrag(m, L("Fehler melden"), QStringLiteral("mnuFehlerMelden"), QString(), [] {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("mnuFehlerMeldenClick"), QString(), QString(), nullptr);
    });
    b.fenster(m, {
        {"-"},
        {"Sicherheitseinstellung", "mnuSicherheitseinstellung", "TFAppGuardEinstellung"},
    });
    b.eintrag(m, L("Passwort ändern"), QStringLiteral("Passwortndern1"), QString(), [this] { Passwortndern1Click(); });
    // Ctrl+F10 differs only by the modifier from F10, which ends the program. Both are application
    // shortcuts and work from any window of the program.
    b.eintrag(m, L("Admin-Modus ein-/ausschalten"), QStringLiteral("AdminModus1"), QString(),
              [this] { AdminModus1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_F10));
    QMenu* adm = b.unter(m, L("Adminbereich (im Admin-Modus)"), QStringLiteral("mnuAdminbereich"));
    // Starts disabled, so none of the entries in this submenu can be reached until admin mode is
    // on. AdminModus1Click() switches this action, and _Menue_Einstellen() hands it to the admin
    // display.
    adm->menuAction()->setEnabled(false);
    b.fenster(adm, {
        {"eingeloggte Benutzer", "mnuBenutzer", "TFDatabaseInfo"},
        {"An-/Abmeldeprotokoll", "mnuAnAbmeldeprotokoll", "TFAnmeldeprotokoll", kModal},
    });
    QMenu* dop = b.unter(adm, L("Prüfung auf doppelte Anmeldung"), QStringLiteral("mnuDoppelteAnmeldung"));
    // A QActionGroup is exclusive by default: checking one of the four entries unchecks the one
    // before it. Nothing is checked at this point.
    auto* gruppe = new QActionGroup(this);
    gruppe->setObjectName(QStringLiteral("agDoppelteAnmeldung"));
    for (const auto& [caption, name] :
         {std::pair{L("Hinweis anzeigen / Menuepunkte disablen"), QStringLiteral("mnuDoppelteAnmeldungHinweis")},
          std::pair{L("Eintrag in Fehlerprotokoll"), QStringLiteral("mnuDoppelteAnmeldungEintrag")},
          std::pair{L("Hinweis und Eintrag"), QStringLiteral("mnuDoppelteAnmeldungHinweisEintrag")},
          std::pair{L("keine Prüfung"), QStringLiteral("mnuDoppelteAnmeldungKeinePruefung")}}) {
        // Built without a command, because the handler needs to know which entry was chosen and
        // the action exists only once this call has returned. The connection is therefore made
        // separately below.
        QAction* a = b.eintrag(dop, caption, name, QString(), {});
        a->setCheckable(true);
        gruppe->addAction(a);
        // One handler serves all four choices and tells them apart by the action it receives.
        connect(a, &QAction::triggered, this, [this, a] { mnuDoppelteAnmeldungHinweisClick(a); });
    }
    b.fenster(adm, {
        {"Service-Hinweise -> Benutzer", "mnuServiceHinweiseBenutzer", "TFServiceHinweiseDef"},
        {"Transaktionen", "mnuTransaktionen", "TFTransaktionen"},
        {"Fehlerprotokoll", "mnuFehlerprotokoll", "TFFehlerprotokoll"},
        {"Updateprotokoll", "mnuUpdateProtokoll", "TFUpdateprotokoll", kModal},
    });
    QMenu* upd = b.unter(adm, L("Update-Routinen"), QStringLiteral("mnuUpdateRoutinen"));
    b.eintrag(upd, L("Proforma-Rechnungen umstellen ..."), QStringLiteral("mnuProformaRechnungenumstellen"), QString(),
              [] {
                  // Has to come before the question: the lambda passed below uses _dataGlobal
                  // without a test of its own.
                  if (!_dataGlobal)
                      return;
                  const QString routine = QStringLiteral("_Proforma_Umstellung");
                  // The routine is passed as a function taking the answer, so _Mit_Rueckfrage()
                  // can call it with the flag and ask the user in between.
                  const TErgebnis<int> r =
                      _Mit_Rueckfrage([](bool ja) { return _dataGlobal->_Proforma_Umstellung(ja); }, routine);
                  // The number inside the result is read only after _Ergebnis_Zeigen() has
                  // reported success; a failed result shows its own message and no count. With 5
                  // changes the text reads "Es wurden 5 Umstellungen vorgenommen."
                  if (_Ergebnis_Zeigen(r, routine))
                      mv::vcl::messageDlg(QStringLiteral("Es wurden ") + QString::number(*r)
                                              + QStringLiteral(" Umstellungen vorgenommen."),
                                          mv::vcl::MsgType::Information, mv::vcl::mbOK);
              });
    b.fenster(adm, {
        {"Bereinigen/Optimieren", "mnuBereinigenOptimieren", "TFBereinigOpti", kModal},
        {"SQL-Monitor", "mnuSqlMonitor", "TFSqlMonitorIBX"},
        {"Datensatzsperren verwalten", "pmi_DatensatzSperrenVerwalten", "TFSperre"},
        {"Datenbank bereinigen", "Datenbankbereinigen", "TFDBBereinigung", kModal},
        {"Prüfung der Umstellung auf Multilager (Lagerbewegungen)", "pmi_CheckUmstellungMultilager",
         "TFCheckUmstellungMultilager"},
    });
    b.trenner(m);
    QMenu* fen = b.unter(m, L("      Fenster"), QStringLiteral("Fenster1"));
    b.eintrag(fen, L("Überlappend"), QStringLiteral("Anordnen1"), QString(), [this] { cascade(); });

    // --- Fenster (the window menu) -------------------------------------------------------------------
    m = b.top(L("&Fenster"), QStringLiteral("MM_MDI_Window"));
    // Kept because fensterMenueAktualisieren() adds the list of open windows below the fixed
    // entries of this menu.
    m_fensterMenue = m;
    b.eintrag(m, L("&Nebeneinander"), QStringLiteral("MM_Window_Neben"), QString(), [this] { tile(); });
    b.eintrag(m, L("Ü&berlappend"), QStringLiteral("MM_Window_Ueberlappen"), QString(), [this] { cascade(); });
    b.eintrag(m, L("&Alle verborgenen Fenster anordnen"), QStringLiteral("MM_Windows_Anordnen"), QString(),
              [this] { arrangeIcons(); });
    // With no window open there is no active child, and the entry does nothing.
    b.eintrag(m, L("&Verbergen"), QStringLiteral("MM_Windows_Verbergen"), QString(), [this] {
        if (Form* f = activeMdiChild())
            mv::vcl::guarded([f] { f->setFormWindowState(mv::vcl::WindowState::Minimized); });
    });
    b.eintrag(m, L("&Zeigen..."), QStringLiteral("MM_Window_Zeigen"), QString(), [this] {
        // Acts only on a minimised window. Without the state test a maximised window would shrink
        // to its normal size.
        if (Form* f = activeMdiChild(); f && f->formWindowState() == mv::vcl::WindowState::Minimized)
            mv::vcl::guarded([f] { f->setFormWindowState(mv::vcl::WindowState::Normal); });
    });
    // The window list is made anew each time the menu opens, so opening, closing or renaming a
    // window needs no notice to the menu.
    connect(m, &QMenu::aboutToShow, this, [this] { fensterMenueAktualisieren(); });

    // --- Hilfe -----------------------------------------------------------------------------------------
    m = b.top(L("Hilfe       "), QStringLiteral("Hilfe1"));
    // The page is loaded after the window has been opened. The cast gives null when no form came
    // back, and loading is then left out.
    b.eintrag(m, L("Willkommen"), QStringLiteral("mnuWillkommen"), QStringLiteral("TFWillkommen"), [this] {
        if (auto* w = qobject_cast<TFWillkommen*>(_Formular_Oeffnen(QStringLiteral("TFWillkommen"))))
            w->_Seite_Laden(Willkommen_URL);
    });
    b.eintrag(m, L("Hilfe"), QStringLiteral("mnuHilfe"), QString(),
              [] { _Hilfe_Seite_Oeffnen(QStringLiteral("index.html")); });
    b.eintrag(m, L("Hilfe - Suchfunktion"), QStringLiteral("mnuHilfeSuche"), QString(),
              [] { _Hilfe_Seite_Oeffnen(QStringLiteral("moltrevo_ftsearch.htm")); });
    b.eintrag(m, L("Support über Teamviewer"), QStringLiteral("PM_OnlineSupportAnfordern"), QString(), [] {
        // Read at the click, so a value that arrives after the menu was built still counts.
        if (NewsFlashDaten.SupportRemoteExist)
            _Fernwartung_Starten();
    });
    b.eintrag(m, L("Internet-Videos"), QStringLiteral("mnuInternetVideos"), QString(), [] {
        // an address only: a stored link never starts a program
        const QUrl url = QUrl::fromUserInput(InternetVideoLink.trimmed());
        // fromUserInput() completes a bare host name with http, which passes, while a path to a
        // local file becomes a file address and is dropped here. QUrl keeps the scheme in lower
        // case, so the comparison also covers input in capitals.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            mv::win::shellLauncher().openUrl(url);
    });
    b.eintrag(m, L("Video aufzeichnen"), QStringLiteral("Videoaufzeichnen1"), QString(),
              [this] { Videoaufzeichnen1Click(); });
    b.fenster(m, {
        {"-"},
        {"Info", "Info1", "TFInfo"},
    });

    // --- beenden ---------------------------------------------------------------------------------------------
    {
        // Runs close() and with it the normal way out, including the question about open windows
        // and the logout. It sits in the bar itself and, like "Kontakte", is named and inserted by
        // hand.
        auto* a = MainMenu1->addAction(L("  F10   beenden "));
        // _Hauptmenue_Sperren() leaves out exactly this name. If it changed, a locked menu would
        // no longer offer a way to end the program.
        a->setObjectName(QStringLiteral("mnuBeenden"));
        a->setShortcut(QKeySequence(Qt::Key_F10));
        a->setShortcutContext(Qt::ApplicationShortcut);
        connect(a, &QAction::triggered, this, [this] { close(); });
        m_menue.insert(a->objectName(), a);
    }

    // --- pop-up of the task area --------------------------------------------------------------------------
    PopupAufgTermine = new QMenu(this);
    // Belongs to the window, not to the menu bar, so _Menue_Trennstriche() and
    // _Hauptmenue_Sperren() do not touch it.
    PopupAufgTermine->setObjectName(QStringLiteral("PopupAufgTermine"));
    auto* anzeigen = PopupAufgTermine->addAction(L("Aufgaben/Termine anzeigen"));
    anzeigen->setObjectName(QStringLiteral("mnuAufgabenTermineAnzeigen"));
    connect(anzeigen, &QAction::triggered, this, [this] { aufgabenFensterZeigen(); });
    // The text is only a starting value; the aboutToShow handler below sets it again before each
    // showing.
    auto* ton = PopupAufgTermine->addAction(L("Erinnerung: Ton aus"));
    ton->setObjectName(QStringLiteral("mnuErinnerungTon"));
    auto* blinken = PopupAufgTermine->addAction(L("Erinnerung: Ton/Blinken aus"));
    blinken->setObjectName(QStringLiteral("mnuErinnerungBlinken"));
    connect(ton, &QAction::triggered, this, [this] { Erinnerung_Ton = !Erinnerung_Ton; });
    // The tasks are checked again at once, so the new setting takes effect without waiting for the
    // next regular check. The sound switch above only turns its flag over.
    connect(blinken, &QAction::triggered, this, [this] {
        Erinnerung_Blinken = !Erinnerung_Blinken;
        _Aufgaben_Pruefen();
    });
    // The captions name what a click will do, not the present state: with Erinnerung_Ton true the
    // entry reads "Ton aus". Setting them here rather than at the click also covers changes to the
    // flags made elsewhere.
    connect(PopupAufgTermine, &QMenu::aboutToShow, this, [this, ton, blinken] {
        ton->setText(Erinnerung_Ton ? L("Erinnerung: Ton aus") : L("Erinnerung: Ton an"));
        blinken->setText(Erinnerung_Blinken ? L("Erinnerung: Ton/Blinken aus") : L("Erinnerung: Ton/Blinken an"));
    });
    // The three entries bypass the builder, so without these lines Menuepunkt() would not find
    // them.
    m_menue.insert(anzeigen->objectName(), anzeigen);
    m_menue.insert(ton->objectName(), ton);
    m_menue.insert(blinken->objectName(), blinken);
}

// Removes the entries of the previous opening and appends the current windows. m_fensterEintraege
// holds only what this method added, so the fixed entries above are never touched.
void TFHaupt::fensterMenueAktualisieren()
{
    // The list includes the separator as well. If it were left behind, each opening of the menu
    // would add one more line.
    for (QAction* a : m_fensterEintraege)
        a->deleteLater();
    // The pointers must not be kept: the actions are deleted once control is back in the event
    // loop.
    m_fensterEintraege.clear();
    const QList<Form*> kinder = mdiChildren();
    // Comes before the separator is added, so without windows the menu ends with its fixed
    // entries.
    if (kinder.isEmpty())
        return;
    m_fensterEintraege << m_fensterMenue->addSeparator();
    Form* aktiv = activeMdiChild();
    int n = 0;
    for (Form* f : kinder) {
        // The number serves as mnemonic, and "&" in a caption is doubled so that it appears as a
        // character: a first window "Lager & Versand" becomes "&1 Lager && Versand". From the
        // tenth window on the mnemonic is the first digit, 1 again. The caption is inserted last,
        // so a "%1" inside it is not replaced.
        QAction* a = m_fensterMenue->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QString(f->caption()).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        a->setCheckable(true);
        // Compared by pointer. When no child is active, none of the entries gets a check mark.
        a->setChecked(f == aktiv);
        // The window may be closed while the menu is still open. The QPointer then turns null and
        // the click does nothing, where a plain pointer would be left dangling.
        QPointer<Form> ziel(f);
        connect(a, &QAction::triggered, this, [ziel] {
            if (ziel)
                ziel->bringToFront();
        });
        m_fensterEintraege << a;
    }
}

// Fits the built menu to settings and modules. It needs the menu to be complete, since most
// entries are used without a null test, and it belongs before _Menue_Trennstriche(), which goes by
// the visibility set here; FQuorForm_MVShow() keeps this order.
void TFHaupt::_Menue_Einstellen()
{
    // the barcode terminal follows the settings
    const QString klasse = terminalKlasse(_dataGlobal ? _dataGlobal->ZEITERFASSUNGSART : QString());
    // For a kind without a terminal the property becomes empty. The entry stays in the menu and
    // enabled, and the click handler then returns without opening anything.
    if (QAction* a = Menuepunkt(QStringLiteral("mnuLaufzeitKostenstellen")))
        a->setProperty(kBedingung, klasse);

    Menuepunkt(QStringLiteral("pmi_OffKundAuf2_Fertigung"))->setVisible(false);
    Menuepunkt(QStringLiteral("mnuKontakte"))->setVisible(Kontakte_Aktiv);
    // Disabled but still visible when no link is stored, unlike "Kontakte" above, which
    // disappears.
    aktiv(Menuepunkt(QStringLiteral("mnuInternetVideos")), !InternetVideoLink.isEmpty());
    // The default for a missing data module. Only an exact "J" shows the evaluation, so any other
    // value hides it just as "N" does.
    QString protokoll = QStringLiteral("N");
    if (_dataGlobal)
        protokoll = _dataGlobal->AufPos_Protokollierung_Aenderungen;
    Menuepunkt(QStringLiteral("pmi_AufPos_AuswertungAenderungen"))->setVisible(protokoll == QLatin1String("J"));
    Menuepunkt(QStringLiteral("MM_BatchlaufAbschlussbuchung"))->setVisible(adminModus());
    // Hands over the admin label and the action of the admin submenu, so both can follow the mode.
    // Without the administration module the submenu stays disabled as built.
    if (const auto& binden = Verwaltungsdienste().Admin_Anzeige_Binden)
        binden(lStatusAdmin, Menuepunkt(QStringLiteral("mnuAdminbereich")));
}

// Works on the visibility at the time of the call, so it has to follow every step that shows or
// hides entries. Each run judges all separators afresh, including those it hid before, and may
// therefore be repeated.
void TFHaupt::_Menue_Trennstriche()
{
    // a separator at the start or end of a menu, or after another, is hidden
    std::function<void(QMenu*)> bereinigen = [&](QMenu* menu) {
        // The last visible action so far, entry or separator. Hidden ones are skipped, so two
        // separators with only hidden entries between them count as neighbours.
        QAction* letzte = nullptr;
        // Turns true at the first visible entry and stays so. Until then each separator would
        // stand at the top of the menu and is hidden.
        bool vorneSichtbar = false;
        for (QAction* a : menu->actions()) {
            // Submenus are treated on the way, whether or not they are visible themselves. The
            // std::function is needed for this, because a plain lambda cannot call itself by name.
            if (a->menu())
                bereinigen(a->menu());
            if (a->isSeparator()) {
                // Take separator, hidden A, separator, B, separator, separator, hidden C. The
                // first two are hidden as nothing visible precedes them, the third is shown after
                // B, and the fourth is hidden as it follows the third. The third is then the last
                // visible action and is hidden below, which leaves B alone.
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
        // Within the loop it is not yet known whether anything visible follows a separator. Hiding
        // one is enough, because the loop never leaves two visible separators in a row.
        if (letzte && letzte->isSeparator())
            letzte->setVisible(false);
    };
    // "Kontakte" and the entry for ending the program have no menu of their own and are passed
    // over.
    for (QAction* a : MainMenu1->actions())
        if (a->menu())
            bereinigen(a->menu());
}

// Serves both menu entries for orders and the key "AB" in fensterOeffnen(), so with that key it
// runs on every activation of the main window. The focus then goes to the search field
// "edt_suchtxt", if the form has one.
void TFHaupt::AuftrgebearbeitenClick()
{
    if (Form* f = _Formular_Oeffnen(QStringLiteral("TFAuftrag")))
        if (auto* w = f->findChild<QWidget*>(QStringLiteral("edt_suchtxt")))
            w->setFocus();
}

// Called from the menu and from fensterOeffnen(). It works out the class from the setting each
// time instead of reading the property of the entry, so it does not depend on _Menue_Einstellen()
// having run.
void TFHaupt::mnuLaufzeitKostenstellenClick()
{
    const QString klasse = terminalKlasse(_dataGlobal ? _dataGlobal->ZEITERFASSUNGSART : QString());
    if (klasse.isEmpty())
        return;
    // Only TfKostenstellenZeit1 depends on the mode of the operating-state module. All other
    // terminals open here and leave the method before the mode is asked.
    if (klasse != QLatin1String("TfKostenstellenZeit1")) {
        Form* f = _Formular_Oeffnen(klasse);
        // the Tarv and Ostrimo terminals start at the personnel number
        if (f && (klasse == QLatin1String("TfKostZeit4Tarv") || klasse == QLatin1String("TfKostzeit5")))
            if (auto* w = f->findChild<QWidget*>(QStringLiteral("edPersonalNr")))
                w->setFocus();
        return;
    }
    // Without the module the mode counts as 0, which opens the terminal through the ordinary
    // starter.
    const int modus = Schnittstellen().vorhanden<IBetriebszustand>() ? Schnittstelle<IBetriebszustand>().Modus() : 0;
    // Mode 1 reuses the last terminal window if there is one and opens a new one otherwise; mode 0
    // goes straight to the starter. Any other mode opens nothing.
    if (modus == 1) {
        // show() comes before bringToFront(), because the window found may be hidden.
        if (Form* vorhanden = Formularregister().letzteInstanz(klasse)) {
            vorhanden->show();
            vorhanden->bringToFront();
            return;
        }
        _Formular_Oeffnen(klasse);
    } else if (modus == 0) {
        _Formular_Oeffnen(klasse);
    }
}

// The dialog's outcome is not passed back, so the mode is asked again afterwards. A cancelled
// dialog therefore leaves submenu and entry matching the mode that still holds.
void TFHaupt::AdminModus1Click()
{
    const auto& dialog = Verwaltungsdienste().Admin_Dialog;
    if (!dialog)
        return;
    dialog();
    aktiv(Menuepunkt(QStringLiteral("mnuAdminbereich")), adminModus());
    // The second place that depends on the mode; it uses the same test as _Menue_Einstellen(), and
    // the two must stay in step.
    Menuepunkt(QStringLiteral("MM_BatchlaufAbschlussbuchung"))->setVisible(adminModus());
}

// Without the administration module the entry does nothing and shows no message.
void TFHaupt::Passwortndern1Click()
{
    if (const auto& aendern = Verwaltungsdienste().Passwort_Aendern)
        aendern();
}

// Loads the library at the first use and keeps it in Video_Bibliothek for later clicks.
// FQuorForm_MVClose() unloads and deletes it and clears the entry point, so neither may be used
// after that.
void TFHaupt::Videoaufzeichnen1Click()
{
    // without the recording library the entry says what is missing
    auto fehlt = [](const QString& was) {
        mv::vcl::messageDlg(QStringLiteral("Die Videoaufzeichnung ist nicht verfügbar:\r\n") + was,
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    };
    if (!Video_Bibliothek) {
        Video_Bibliothek = new QLibrary(QStringLiteral("VideoGrabber"));
        // A failed load leaves no object behind: with the pointer back at null the next click
        // tries again, for instance after the library has been installed.
        if (!Video_Bibliothek->load()) {
            delete Video_Bibliothek;
            Video_Bibliothek = nullptr;
            fehlt(QStringLiteral("Die Bibliothek \"VideoGrabber\" wurde nicht gefunden."));
            return;
        }
    }
    // Looked up again at each click, also when the library was already loaded. If the function is
    // missing, the library stays loaded and the next click comes straight to this line.
    Video_Einsprung = Video_Bibliothek->resolve("VideoAufnahmeUserVerz");
    if (!Video_Einsprung) {
        fehlt(QStringLiteral("Die Bibliothek \"VideoGrabber\" enthält \"VideoAufnahmeUserVerz\" nicht."));
        return;
    }
    using Einsprung = void (*)(const char*, const char*);
    // Both byte arrays need a name of their own. constData() points into them, and the pointers
    // must hold until the call below has returned. The texts go out in the local 8-bit encoding,
    // not as UTF-8.
    const QByteArray name = Anmeldename.toLocal8Bit();
    const QByteArray ordner = Anwender_Verzeichnis.toLocal8Bit();
    // The compiler cannot check this cast: the library's function must take exactly two C strings,
    // user name first and folder second, and return nothing.
    reinterpret_cast<Einsprung>(Video_Einsprung)(name.constData(), ordner.constData());
}

// Disables the top level only; the entries inside the menus keep their own enabled state. Ending
// the program remains possible, since that entry is left out by its object name.
void TFHaupt::_Hauptmenue_Sperren()
{
    for (QAction* a : MainMenu1->actions())
        if (a->objectName() != QLatin1String("mnuBeenden"))
            a->setEnabled(false);
}
