// The shipping-order window: building it, the order and its delivery notes.
#include "shipping/versandauftrag/fversandauftrag.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "shipping/lieferschein/lieferscheinliste.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/kopffelder.h"
#include "shipping/versandauftrag/listen.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;

// Builds the shipping-order window and drives the life of one order: finding, creating, loading,
// marking as deleted and attaching delivery notes. Versandauftrag holds the current number;
// negative values mean no order, and -999 is a request to create one, which doShow answers on
// first showing. Loading goes through the inherited Laden, with Kopf_Laden reading the head and
// Positionen_Lesen the lists. Switching to another order also resets AktuellesPackstueck, which
// belongs to the previous one. Versandauftrag and Geloescht together decide in knoepfeSetzen and
// in the context menu what can be used.
TFVersandauftrag::TFVersandauftrag(QWidget* owner) : TFBelegfenster(owner)
{
    aufbauen();
}

// Just remembers the number; the order is read in doShow, after the lists and the editing mode are
// ready. FormCreate can still replace the number by the one from the form key.
TFVersandauftrag::TFVersandauftrag(QWidget* owner, int Nummer) : TFBelegfenster(owner)
{
    aufbauen();
    Versandauftrag = Nummer;
}

// Opens the window for a delivery note handed over together with the data of the order to create.
// The database is not touched here; doShow creates the order and adds the note.
TFVersandauftrag::TFVersandauftrag(QWidget* owner, int LieferscheinNr, const TVersandauftragDaten& d, int Nummer)
    : TFBelegfenster(owner)
{
    aufbauen();
    LieferscheinUebergabe = LieferscheinNr;
    Daten = d;
    // A positive Nummer is not used as an order number but replaced by the request value: 5
    // becomes -999, while 0 or -1 is kept and creates nothing.
    Versandauftrag = Nummer > 0 ? -999 : Nummer;
}

TFVersandauftrag::~TFVersandauftrag()
{
    // The global pointer is cleared if it still refers to this window. When a second window has
    // been opened since, aufbauen has pointed it there, and clearing it would cut off the newer
    // one.
    if (FVersandauftrag == this)
        FVersandauftrag = nullptr;
}

// Common part of the three constructors. It creates the widgets and connects them but reads no
// order, because the constructors set Versandauftrag after this call.
void TFVersandauftrag::aufbauen()
{
    FVersandauftrag = this;
    Beleg_Eigener_Kopf(QStringLiteral("TFVersandauftrag"), QStringLiteral("Versandauftrag"), QStringLiteral("VERSANDAUF"),
                       QStringLiteral("NUMMER"));
    setObjectName(QStringLiteral("TFVersandauftrag"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Versandauftrag"));
    setKeyPreview(true);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1280, 800);
    _DataVersandauftrag();
    // it reads the order named on opening itself, keeps its number field
    // and buttons; the head's labels are not edited
    Beim_Erzeugen_Nicht_Laden();
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    ip_Kopf->SetTitle(QStringLiteral("Versandauftrag"));
    ip_Kopf->SetCaption(QStringLiteral("Nehmen Sie Lieferscheinpositionen in den Versandauftrag auf und verpacken "
                                       "Sie sie in Packstücke und Packmittel."));

    pnl_Kopf = benannt(new QWidget(this), "pnl_Kopf");
    auto* v = new QVBoxLayout(pnl_Kopf);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout();
    kopf->addWidget(new QLabel(QStringLiteral("Versandauftragsnummer"), pnl_Kopf));
    edt_Versandauftragsnummer = benannt(new QLineEdit(pnl_Kopf), "edt_Versandauftragsnummer");
    kopf->addWidget(edt_Versandauftragsnummer);
    auto knopf = [&](const QString& text, const char* name, const QString& hinweisText = QString()) {
        return fensterbau::knopfInZeile(pnl_Kopf, kopf, name, text, hinweisText);
    };
    btn_Liste = knopf(QStringLiteral("Liste F8"), "btn_Liste", QStringLiteral("Auswahlliste öffnen"));
    btn_Aktualisieren = knopf(QStringLiteral("Aktualisieren"), "btn_Aktualisieren", QStringLiteral("Anzeige aktualisieren"));
    btn_Neu = knopf(QStringLiteral("Neu"), "btn_Neu");
    btn_Loeschen = knopf(QStringLiteral("Löschen"), "btn_Loeschen");
    Ausgabe_Anbieten("btn_Ausgabe", QStringLiteral("Ausgabe"));
    btn_Ausgabe->setToolTip(QStringLiteral("VDA-Etiketten für alle\r\nPackstücke drucken"));
    // A widget belongs to one layout at a time, so the output button is taken out of the action
    // row before it is placed in the head row beside the other buttons.
    Belegaktionen()->Zeile()->removeWidget(btn_Ausgabe);
    kopf->addWidget(btn_Ausgabe);
    btn_Schliessen = knopf(QStringLiteral("Schließen"), "btn_Schliessen");
    btn_SpeditionsauftragNeu = knopf(QStringLiteral("Neuer\r\nSpeditionsauftrag"), "btn_SpeditionsauftragNeu");
    btn_SpeditionsauftragAuswaehlen =
        knopf(QStringLiteral("Speditionsauftrag\r\nauswählen"), "btn_SpeditionsauftragAuswaehlen");
    lbl_AusgabeHinweis = benannt(new QLabel(QStringLiteral("Ausgabe wird vorbereitet. Bitte warten..."), pnl_Kopf),
                                 "lbl_AusgabeHinweis");
    // Hidden from the start, and ahead of the stretch in the row so that it appears next to the
    // buttons.
    lbl_AusgabeHinweis->hide();
    kopf->addWidget(lbl_AusgabeHinweis);
    kopf->addStretch(1);
    v->addLayout(kopf);

    auto* daten = new QGridLayout();
    auto feld = [&](int z, int s, const QString& titel, const char* name) {
        return versandauftrag_fenster::kopfFeld(pnl_Kopf, daten, z, s, titel, name);
    };
    lbl_KundeNummer = feld(0, 0, QStringLiteral("Kunde"), "lbl_KundeNummer");
    lbl_KundeName = feld(1, 0, QStringLiteral("Name"), "lbl_KundeName");
    lbl_KundePlzOrt = feld(2, 0, QStringLiteral("PLZ / Ort"), "lbl_KundePlzOrt");
    lbl_Lieferant = feld(3, 0, QStringLiteral("Unsere Lieferanten-\r\nnummer beim Kunden"), "lbl_Lieferant");
    lbl_LieferungName = feld(0, 2, QStringLiteral("Lieferung Name"), "lbl_LieferungName");
    lbl_LieferungStrasse = feld(1, 2, QStringLiteral("Straße"), "lbl_LieferungStrasse");
    lbl_LieferungPlzOrt = feld(2, 2, QStringLiteral("PLZ / Ort"), "lbl_LieferungPlzOrt");
    lbl_ErstelltAm = feld(3, 2, QStringLiteral("Erstellt am"), "lbl_ErstelltAm");
    // The mark also serves as a control: its callback runs _Geloescht_Aufheben, which asks before
    // it lifts the mark. knoepfeSetzen shows it for deleted orders.
    lbl_Geloescht = versandauftrag_fenster::geloeschtMarke(pnl_Kopf, [this] { _Geloescht_Aufheben(); });
    daten->addWidget(lbl_Geloescht, 0, 4);
    v->addLayout(daten);
    Kopf_Einsetzen(pnl_Kopf);

    auto* teiler = new QSplitter(Qt::Horizontal, this);
    auto* links = new QWidget(teiler);
    auto* lv = new QVBoxLayout(links);
    lv->addWidget(fensterbau::kopf(links, QStringLiteral("Offene Lieferscheinpositionen zum Versandauftrag"), QString(), 22,
                                   "ip_OffenePositionen"));
    // Fields with a title become columns; the list after them names further fields of the rows.
    // NUMMER among them is what btn_OPosEntfernenClick deletes by, and VERSANDAUFTRAG_NUMMER and
    // ARTIKELBEZ are among those the take-over dialog reads from an open position.
    wowgrd_OffenePositionen = fensterbau::gitter(
        links, "wowgrd_OffenePositionen", nullptr,
        {{"LIEFERSCHEINNR", QStringLiteral("Lieferschein~Nummer *")},
         {"LIEFERSCHEINPOS", QStringLiteral("Lieferschein~Position")},
         {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
         {"MENGE", QStringLiteral("Lieferschein-~menge")},
         {"OFFENE_MENGE", QStringLiteral("Offene~Menge")},
         {"GEWICHT", QStringLiteral("Artikel-~einzel-~gewicht")}},
        {QStringLiteral("NUMMER"), QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS"), QStringLiteral("ARTIKELBEZ"),
         QStringLiteral("AENDERUNGSINDEX"), QStringLiteral("BESTELLNR"), QStringLiteral("VERSANDAUFTRAG_NUMMER")});
    wowgrd_OffenePositionen->KeyField = QStringLiteral("NUMMER");
    wowgrd_OffenePositionen->MultiSelect = true;
    // the positions to pack are ticked in their own column
    wowgrd_OffenePositionen->ColumnSelector.SetEnabled(true);
    wowgrd_OffenePositionen->ColumnSelector.SetTitle(QStringLiteral("Auswahl"));
    wowgrd_OffenePositionen->ColumnSelector.Multiselect = true;
    lv->addWidget(wowgrd_OffenePositionen, 2);
    lv->addWidget(new QLabel(QStringLiteral("Legende: rot = Verpackte Menge überschreitet Lieferscheinmenge.   grün = "
                                            "Lieferscheinposition wurde komplett verpackt."),
                             links));
    auto* opos = new QHBoxLayout();
    btn_LieferscheinHinzufuegen =
        fensterbau::knopf(links, "btn_LieferscheinHinzufuegen", QStringLiteral("Lieferschein hinzufügen"));
    btn_OPosEntfernen = fensterbau::knopf(links, "btn_OPosEntfernen", QStringLiteral("Offene Position enfernen"));
    btn_Einbuchen = fensterbau::knopf(links, "btn_Einbuchen", QStringLiteral("Einbuchen >>"));
    btn_Einbuchen->setToolTip(QStringLiteral("Gewählte offene Positionen zu Packstück hinzufügen bzw. Teilmenge dieser "
                                             "Positionen hinzufügen"));
    btn_Ausbuchen = fensterbau::knopf(links, "btn_Ausbuchen", QStringLiteral("<< Ausbuchen"));
    btn_Ausbuchen->setToolTip(QStringLiteral("Position aus Packstück entfernen bzw. Teilmenge ausbuchen"));
    for (QPushButton* b : {btn_LieferscheinHinzufuegen, btn_OPosEntfernen, btn_Einbuchen, btn_Ausbuchen})
        opos->addWidget(b);
    lv->addLayout(opos);
    chk_Komplett = benannt(new QCheckBox(QStringLiteral("Offene Positionen komplett ohne Mengendialog übernehmen"), links),
                           "chk_Komplett");
    lv->addWidget(chk_Komplett);
    lv->addWidget(fensterbau::kopf(links, QStringLiteral("Packmittelarten"), QString(), 22, "ip_Packmittelarten"));
    lst_Packmittelarten = benannt(new QListWidget(links), "lst_Packmittelarten");
    lst_Packmittelarten->setToolTip(QStringLiteral("Liste der verfügbaren packstück-Arten. Diese dienen als Grundlage für "
                                                   "die Erzeugung neuer Packstücke."));
    lst_Packmittelarten->setFlow(QListView::LeftToRight);
    lst_Packmittelarten->setIconSize(QSize(48, 48));
    lst_Packmittelarten->setMaximumHeight(90);
    lv->addWidget(lst_Packmittelarten);
    auto* pm = new QHBoxLayout();
    btn_PackmittelErzeugen = fensterbau::knopf(links, "btn_PackmittelErzeugen", QStringLiteral("Packmittel erzeugen"));
    btn_PackmittelEntfernen =
        fensterbau::knopf(links, "btn_PackmittelEntfernen", QStringLiteral("Packmittel entfernen"));
    pm->addWidget(btn_PackmittelErzeugen);
    pm->addWidget(btn_PackmittelEntfernen);
    lv->addLayout(pm);
    lv->addWidget(fensterbau::kopf(links, QStringLiteral("Verteilung auf Packstücke - <Kein Lieferschein>"), QString(), 22,
                                   "ip_Verteilung"));
    wowgrd_Verteilung = fensterbau::gitter(links, "wowgrd_Verteilung", nullptr,
                                           {{"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                            {"MENGE", QStringLiteral("Verpackte~Menge")},
                                            {"VERSANDAUFTRAG_NUMMER", QStringLiteral("Versandauftrags-~nummer *")},
                                            {"LFDNR", QStringLiteral("Packstück-~nummer *")}},
                                           {QStringLiteral("NUMMER"), QStringLiteral("VERSANDAUFTRAG_GRUPPEN_NUMMER")});
    lv->addWidget(wowgrd_Verteilung, 1);

    auto* rechts = new QWidget(teiler);
    auto* rv = new QVBoxLayout(rechts);
    rv->addWidget(fensterbau::kopf(rechts, QStringLiteral("Packliste - Packstück"), QString(), 22, "ip_Packliste"));
    wowgrd_Packliste = fensterbau::gitter(
        rechts, "wowgrd_Packliste", nullptr,
        {{"BAUM", QStringLiteral("Struktur Packliste")},
         {"BRUTTOGEWICHT_PACKSTUECK", QStringLiteral("Bruttogewicht Packstück~Wert")},
         {"BRUTTOGEWICHT_PACKSTUECK_AUTO", QStringLiteral("Bruttogewicht Packstück~Automat.~Berechnung")},
         {"LIEFERSCHEINNR", QStringLiteral("Lieferschein~Nummer *")},
         {"LIEFERSCHEINPOS", QStringLiteral("Lieferschein~Position")},
         {"AUFTRAGNR", QStringLiteral("Auftrag~Nummer *")},
         {"AUFTRAGPOS", QStringLiteral("Auftrag~Position")},
         {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
         {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
         {"MENGE", QStringLiteral("Verpackte~Menge")},
         {"GEWICHT", QStringLiteral("Artikeleinzel-~gewicht / Pack-~mittelgewicht")},
         {"AENDERUNGSINDEX", QStringLiteral("Änderungs-~index")},
         {"BESTELLNR", QStringLiteral("Bestellnummer")},
         {"NETTOGEWICHT_ARTIKEL_GESAMT", QStringLiteral("Nettogewicht~Artikel~gesamt")},
         {"NETTOGEWICHT_PACKMITTEL_GESAMT", QStringLiteral("Nettogewicht~Packmittel~gesamt")},
         {"VDA_VERWENDUNG_ART", QStringLiteral("EDI VDA~Verwendungs~Schlüssel")}},
        {QStringLiteral("ID"), QStringLiteral("PREVID"), QStringLiteral("LFDNR"), QStringLiteral("NUMMER"),
         QStringLiteral("PACKSTUECK_INDEX"), QStringLiteral("TYP"), QStringLiteral("PACKMITTEL_NUMMER"),
         QStringLiteral("PACKMITTEL_OBERNUMMER"), QStringLiteral("SORT"), QStringLiteral("PACKSTUECK_NUMMER")});
    // Gives each column its field name as its name and turns the BAUM column into the tree. The
    // columns exist once gitter has returned, so the settings are applied by searching for the
    // field instead of by a fixed position, which would break when columns are rearranged.
    for (int i = 0; i < wowgrd_Packliste->Columns().Count(); ++i) {
        auto* baum = wowgrd_Packliste->Columns().Items(i);
        baum->SetName(baum->FieldName());
        if (baum->FieldName() != QLatin1String("BAUM"))
            continue;
        // Parent and child rows are linked by these two fields: a row whose PREVID equals the ID
        // of another is placed below it. Both have to be present among the grid's fields, which is
        // why they are in the list of untitled ones.
        baum->TreeInfo.FieldNameID = QStringLiteral("ID");
        baum->TreeInfo.FieldNamePrevID = QStringLiteral("PREVID");
        baum->TreeInfo.ShowLines = true;
        baum->TreeInfo.SetEnabled(true);
        baum->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnTree);
    }
    // One row at a time, since the package actions work on a current package and a current row
    // type.
    wowgrd_Packliste->MultiSelect = false;
    rv->addWidget(wowgrd_Packliste, 1);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    // the packing list with the open positions and their distribution are
    // the document's positions
    Positionen_Eigene(teiler);

    pm_Packliste = new QMenu(this);
    pm_Packliste->setObjectName(QStringLiteral("pm_Packliste"));
    // Creates a menu entry that calls a member function without arguments. The object name is more
    // than a label: the aboutToShow handler decides by it which rule applies, so a renamed entry
    // falls under the general rule there.
    auto eintrag = [&](const QString& text, const char* name, void (TFVersandauftrag::*m)()) {
        QAction* a = pm_Packliste->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, m] { (this->*m)(); });
        return a;
    };
    eintrag(QStringLiteral("Neues Packstück erzeugen"), "pmi_PackstueckNeu", &TFVersandauftrag::_Packstueck_Erzeugen);
    eintrag(QStringLiteral("Aktuelles Packstück entfernen"), "pmi_PackstueckEntfernen",
            &TFVersandauftrag::_Packstueck_Entfernen);
    eintrag(QStringLiteral("Verpackte Menge ändern"), "pmi_MengeAendern", &TFVersandauftrag::_PackmittelPos_Menge_Aendern);
    eintrag(QStringLiteral("Bruttogewicht aktuelles Packstück eintragen/ändern (deaktiviert Automatik)"),
            "pmi_BruttogewichtEintragen", &TFVersandauftrag::_Bruttogewicht_Eintragen);
    eintrag(QStringLiteral("Bruttogewicht aktuelles Packstück automatisch berechnen"), "pmi_BruttogewichtAuto",
            &TFVersandauftrag::_Bruttogewicht_Automatisch);
    eintrag(QStringLiteral("Bruttogewicht aktuelles Packstück manuell setzen (deaktiviert Automatik)"),
            "pmi_BruttogewichtManuell", &TFVersandauftrag::_Bruttogewicht_Manuell);
    // Added by hand because _Ausgabe takes the package as an argument, which the pointer type of
    // eintrag does not allow. The package is determined at the click, not when the menu is built.
    QAction* einzeln = pm_Packliste->addAction(QStringLiteral("Ausgabe (aktuelles Packstück)"));
    einzeln->setObjectName(QStringLiteral("pmi_AusgabePackstueck"));
    connect(einzeln, &QAction::triggered, this, [this] { _Ausgabe(aktuellesPackstueck()); });
    wowgrd_Packliste->PopupMenu = pm_Packliste;
    // The states are set each time the menu opens, so the actions need not keep them current.
    connect(pm_Packliste, &QMenu::aboutToShow, this, [this] {
        const bool zeilen = wowgrd_Packliste->Count() > 0;
        for (QAction* a : pm_Packliste->actions()) {
            const QString n = a->objectName();
            // Basic condition for all entries: an order is loaded and not marked as deleted.
            // Changing a quantity also needs a row of type "POSITION", creating a package needs
            // nothing more, and the rest need at least one row. With an empty packing list,
            // creating a package is thus the entry that remains.
            bool an = !Geloescht && Versandauftrag > 0;
            if (n == QLatin1String("pmi_MengeAendern"))
                an = an && aktuellerTyp() == QLatin1String("POSITION");
            else if (n != QLatin1String("pmi_PackstueckNeu"))
                an = an && zeilen;
            a->setEnabled(an);
        }
    });

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    // Return in the number field does the same as the refresh button, so typing a number and
    // confirming it loads that order.
    connect(edt_Versandauftragsnummer, &QLineEdit::returnPressed, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Liste, &QPushButton::clicked, this, [this] { btn_ListeClick(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_SpeditionsauftragNeu, &QPushButton::clicked, this, [this] { btn_SpeditionsauftragNeuClick(); });
    connect(btn_SpeditionsauftragAuswaehlen, &QPushButton::clicked, this,
            [this] { btn_SpeditionsauftragAuswaehlenClick(); });
    connect(btn_LieferscheinHinzufuegen, &QPushButton::clicked, this, [this] { _OPos_Lieferschein_Einfuegen(); });
    connect(btn_OPosEntfernen, &QPushButton::clicked, this, [this] { btn_OPosEntfernenClick(); });
    connect(btn_Einbuchen, &QPushButton::clicked, this, [this] { _Packmittel_OPos_Einfuegen(); });
    connect(btn_Ausbuchen, &QPushButton::clicked, this, [this] { _PackmittelPos_Ausbuchen(); });
    connect(btn_PackmittelErzeugen, &QPushButton::clicked, this, [this] { btn_PackmittelErzeugenClick(); });
    connect(btn_PackmittelEntfernen, &QPushButton::clicked, this, [this] { btn_PackmittelEntfernenClick(); });
    // Keeps the chosen packing type in members for the creation of packages. Qt reports row -1
    // when nothing is current, for example after the list was cleared; the type then goes back to
    // -1 and the name to empty.
    connect(lst_Packmittelarten, &QListWidget::currentRowChanged, this, [this](int r) {
        QListWidgetItem* i = r >= 0 ? lst_Packmittelarten->item(r) : nullptr;
        PackmittelArt = i ? i->data(Qt::UserRole).toInt() : -1;
        PackmittelArtName = i ? i->text() : QString();
    });
    // The first click of the double click already makes the item current, so PackmittelArt is set
    // by the time the package is created.
    connect(lst_Packmittelarten, &QListWidget::itemDoubleClicked, this, [this] { btn_PackmittelErzeugenClick(); });
    // Selection and current row are separate events here: ticking positions affects the editing
    // mode and the button for packing, while moving to another row reloads the distribution shown
    // for it.
    wowgrd_OffenePositionen->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int, bool) {
        _Bearbeitungsmodus_Anwenden();
        knoepfeSetzen();
    };
    wowgrd_OffenePositionen->OnChange = [this](mv::comp::TwowCustomDBGrid&) { _Get_Verteilung(); };
    bedienungAufbauen();
}

// Takes the order number from the form key. 12 and the request value -999 are accepted as they
// stand, 0 or another negative number becomes -1, and a key that is empty or not a number leaves
// the constructor's value alone. The number is settled before the inherited FormCreate runs.
void TFVersandauftrag::FormCreate()
{
    if (const QString s = _Formularschluessel(this).Schluessel.trimmed(); !s.isEmpty()) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok)
            Versandauftrag = n > 0 || n == -999 ? n : -1;
    }
    TFBelegfenster::FormCreate();
}

// First showing decides what the window starts with: a known order is loaded, a handed-over
// delivery note gets a new order, and a bare request starts the creation dialogue. m_gezeigt
// prevents a later show from creating a second order.
void TFVersandauftrag::doShow()
{
    TFBelegfenster::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // The packing types are loaded ahead of the closing knoepfeSetzen, which enables the creation
    // of packages if the list has entries.
    _Get_PackmittelArten();
    _Bearbeitungsmodus_Anwenden();
    if (Versandauftrag > 0) {
        edt_Versandauftragsnummer->setText(QString::number(Versandauftrag));
        _Get_Versandauftrag();
    } else if (Versandauftrag == -999 && LieferscheinUebergabe > 0) {
        // The request is used up before the order is created. If creation fails, the window is
        // left with -1, no order, instead of a pending -999.
        Versandauftrag = -1;
        const TErgebnis<int> nr = _DataVersandauftrag()->_Versandauftrag_Erzeugen(Daten);
        if (_Ergebnis_Zeigen(nr, QStringLiteral("T_dataVersandauftrag._Versandauftrag_Erzeugen()"))) {
            // The new number must be in place first, because _OPos_Lieferschein_Einfuegen returns
            // at once without a positive Versandauftrag.
            Versandauftrag = *nr;
            edt_Versandauftragsnummer->setText(QString::number(*nr));
            // With a delivery note named, the picker and the address comparison are skipped; the
            // full load afterwards fills the head, which adding the note does not do.
            _OPos_Lieferschein_Einfuegen(LieferscheinUebergabe);
            _Get_Versandauftrag();
        }
    } else if (Versandauftrag == -999) {
        // "Erzeugen" of the main menu asked already
        Versandauftrag = -1;
        neuErzeugen();
    }
    knoepfeSetzen();
}

bool TFVersandauftrag::frage(const QString& text)
{
    // Closing the box in another way than with Yes counts as a refusal, so callers need to handle
    // true alone.
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

void TFVersandauftrag::hinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Derives the button states from the order, its deleted mark and the lists. Nothing here is
// remembered, so call it after changing Versandauftrag, Geloescht, the packing types or the
// selection of open positions.
void TFVersandauftrag::knoepfeSetzen()
{
    const bool frei = Versandauftrag > 0 && !Geloescht;
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Ausbuchen, btn_LieferscheinHinzufuegen, btn_OPosEntfernen,
                                                      btn_PackmittelEntfernen, lst_Packmittelarten})
        w->setEnabled(frei);
    // Two buttons need more than an open order: creating a package requires a packing type to
    // exist, and packing requires at least one ticked position.
    btn_PackmittelErzeugen->setEnabled(frei && lst_Packmittelarten->count() > 0);
    btn_Einbuchen->setEnabled(frei && wowgrd_OffenePositionen->SelectedCount() > 0);
    lbl_Geloescht->setVisible(Geloescht);
}

void TFVersandauftrag::_Get_Versandauftrag()
{
    // Covers both -1 and a pending -999, neither of which names an order that could be read.
    if (Versandauftrag < 0)
        return;
    Laden(QString::number(Versandauftrag));
}

// Reads the head of the order and reports whether it can be shown. A key that is not a number or
// is negative is refused before anything on screen changes; a failed read and an unknown order
// each show their own message and also give false.
bool TFVersandauftrag::Kopf_Laden(const QString& Schluessel)
{
    bool ok = false;
    const int n = Schluessel.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return false;
    // Has to be compared before the assignment below. Reloading the same order keeps the current
    // package, while another order must not inherit it.
    if (n != Versandauftrag)
        AktuellesPackstueck = -1;
    Versandauftrag = n;
    // The lists are emptied ahead of the read, so a failed or unsuccessful lookup does not leave
    // the positions of the previous order on display.
    wowgrd_OffenePositionen->Clear();
    wowgrd_Packliste->Clear();
    wowgrd_Verteilung->Clear();
    TVersandauftragKopf k;
    const TErgebnis<bool> gefunden = _DataVersandauftrag()->_Get_Versandauftrag(Versandauftrag, k);
    // Two separate outcomes: first whether the query ran, then whether it found the order. The
    // second value may be looked at only after the first check has passed.
    if (!_Ergebnis_Zeigen(gefunden, QStringLiteral("T_dataVersandauftrag._Get_Versandauftrag()")))
        return false;
    if (!*gefunden) {
        hinweis(QStringLiteral("Der angegebene Versandauftrag existiert nicht."));
        return false;
    }
    KundenNummer = k.KundeNummer;
    Geloescht = k.Geloescht;
    lbl_KundeNummer->setText(QString::number(k.KundeNummer));
    lbl_KundeName->setText(k.KundeName);
    lbl_KundePlzOrt->setText(k.KundePlzOrt);
    lbl_Lieferant->setText(k.KundeLieferant);
    lbl_LieferungName->setText(k.LieferungName);
    lbl_LieferungStrasse->setText(k.LieferungStrasse);
    lbl_LieferungPlzOrt->setText(k.LieferungPlzOrt);
    lbl_ErstelltAm->setText(k.ErstelltAm);
    // The full text goes into the tooltip as well, so a name or address that does not fit its
    // label can still be read.
    for (QLabel* l : {lbl_KundeName, lbl_KundePlzOrt, lbl_LieferungName, lbl_LieferungStrasse, lbl_LieferungPlzOrt})
        l->setToolTip(l->text());
    return true;
}

void TFVersandauftrag::Positionen_Lesen()
{
    if (Versandauftrag < 0)
        return;
    // The open positions and the packing list are read separately; _OPos_Lieferschein_Einfuegen
    // and btn_OPosEntfernenClick refresh just the first, as they do not alter what is packed.
    _Get_OffenePositionen();
    _Get_Packliste();
}

// Loads the order typed into the number field, or reloads the current one. An empty field is
// ignored without a message, and text that is not a number gets the same answer as an unknown
// order.
void TFVersandauftrag::btn_AktualisierenClick()
{
    const QString t = edt_Versandauftragsnummer->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
        hinweis(QStringLiteral("Der angegebene Versandauftrag existiert nicht."));
        return;
    }
    // The reset cannot be left to Kopf_Laden: Versandauftrag is assigned here already, so the
    // comparison there finds equal numbers and would keep the package of the previous order.
    if (n != Versandauftrag)
        AktuellesPackstueck = -1;
    Versandauftrag = n;
    _Get_Versandauftrag();
}

void TFVersandauftrag::btn_ListeClick()
{
    auto* liste = mv::vcl::createForm<TFVersandauftragListe>(this);
    liste->_Versandauftraege_Ermitteln();
    liste->showModal();
    // Both results are copied out before free() releases the list form; reading them afterwards
    // would use an object that may be gone.
    const bool abgebrochen = liste->Abgebrochen;
    const int nr = liste->VersandauftragNr;
    liste->free();
    if (!abgebrochen && nr > 0) {
        // The choice is written into the number field and then loaded the same way as a typed
        // number, so both routes share the checks and the reset of the current package.
        edt_Versandauftragsnummer->setText(QString::number(nr));
        btn_AktualisierenClick();
    }
}

// Asks before creating. neuErzeugen itself does not ask, because doShow calls it for a request
// that was confirmed elsewhere.
void TFVersandauftrag::btn_NeuClick()
{
    if (frage(QStringLiteral("Möchten Sie einen neuen Versandauftrag erzeugen?")))
        neuErzeugen();
}

// Creates an order in three steps: customer, delivery address of that customer, then the record
// built from the address. Nothing is written before the last step, so cancelling one of the
// selections leaves no trace but a message.
void TFVersandauftrag::neuErzeugen()
{
    // A cancelled selection gives a default TKundeGewaehlt, so cancelling and a customer without a
    // positive number end in the same branch.
    const int kunde = _Kunde_Waehlen().value_or(TKundeGewaehlt{}).KundenNr;
    if (kunde <= 0) {
        hinweis(QStringLiteral("Kundenauswahl abgebrochen. Es wurde\r\nkein neuer Versandauftrag erzeugt."));
        return;
    }
    const TAuswahl a = _Formular_Auswaehlen(QStringLiteral("TFKdLadLst"), this, TFormularSchluessel(kunde));
    bool ok = false;
    // ok starts as false and is set by toInt alone. Without a choice it stays false, and the check
    // below treats that like a number that cannot be read.
    const int adresse = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
    if (!ok || adresse <= 0) {
        hinweis(QStringLiteral("Lieferadressauswahl abgebrochen. Es wurde\r\nkein neuer Versandauftrag erzeugt."));
        return;
    }
    TVersandauftragDaten d;
    if (!_Hinweis_Zeigen(_DataVersandauftrag()->_Get_KundenDaten(adresse, d), QStringLiteral("TFVersandauftrag.btn_NeuClick")))
        return;
    const TErgebnis<int> nr = _DataVersandauftrag()->_Versandauftrag_Erzeugen(d);
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataVersandauftrag._Versandauftrag_Erzeugen()")))
        return;
    Versandauftrag = *nr;
    // As in btn_AktualisierenClick, the number is already set when Kopf_Laden compares, so the
    // current package is reset by hand.
    AktuellesPackstueck = -1;
    edt_Versandauftragsnummer->setText(QString::number(*nr));
    _Get_Versandauftrag();
}

// Marks the order as deleted; the record itself stays, and _Geloescht_Aufheben can take the mark
// back.
void TFVersandauftrag::btn_LoeschenClick()
{
    if (Versandauftrag <= 0)
        return;
    if (Geloescht) {
        hinweis(QStringLiteral("Dieser Versandauftrag wurde bereits als 'Gelöscht' markiert."));
        return;
    }
    if (!frage(QStringLiteral("Möchten Sie den aktuellen Versandauftrag wirklich als 'Gelöscht' markieren?")))
        return;
    // The member follows the database: it changes after the write has succeeded, so a failure
    // leaves the window as editable as before. The buttons are updated in both cases.
    if (_Ergebnis_Zeigen(_DataVersandauftrag()->_Set_Versandauftrag_Geloescht(Versandauftrag, true),
                         QStringLiteral("T_dataVersandauftrag._Set_Versandauftrag_Geloescht()")))
        Geloescht = true;
    knoepfeSetzen();
}

// Counterpart of btn_LoeschenClick, reached through the mark in the head. It does nothing unless a
// loaded order carries the mark.
void TFVersandauftrag::_Geloescht_Aufheben()
{
    if (Versandauftrag <= 0 || !Geloescht)
        return;
    if (!frage(QStringLiteral("Möchten Sie 'Gelöscht'-Markierung des Versandauftrages wirklich zurücksetzen?")))
        return;
    if (_Ergebnis_Zeigen(_DataVersandauftrag()->_Set_Versandauftrag_Geloescht(Versandauftrag, false),
                         QStringLiteral("T_dataVersandauftrag._Set_Versandauftrag_Geloescht()")))
        Geloescht = false;
    knoepfeSetzen();
}

// Adds the positions of a delivery note to the order's open ones. With a positive number the note
// is taken as given; otherwise the user picks one and its delivery address is compared with the
// order's. Each cancelled or failed step before the write ends the method with the order
// unchanged.
void TFVersandauftrag::_OPos_Lieferschein_Einfuegen(int LieferscheinNr)
{
    if (Versandauftrag <= 0)
        return;
    if (LieferscheinNr <= 0) {
        // The list form is created by name through the register, which may return nothing or
        // another type; the cast covers both, and the user is told that the form is not available.
        auto* liste = qobject_cast<TFLieferscheinListe*>(
            Formularregister().erzeugen(QStringLiteral("TFLieferscheinListe"), this, TFormularSchluessel()));
        if (!liste) {
            _Nicht_Enthalten_Melden(QStringLiteral("TFLieferscheinListe"));
            return;
        }
        liste->_Set_Auswahlmodus(2);
        // Hands the order's customer to the list ahead of the modal selection, so it has to be set
        // before _Auswahl_Modal runs.
        liste->KundenNr = KundenNummer;
        const TAuswahl a = _Auswahl_Modal(liste);
        bool ok = false;
        LieferscheinNr = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
        if (!ok || LieferscheinNr <= 0)
            return;
        TVersandauftragKopf k;
        // The head is read again for its address fields, because the window keeps them as label
        // texts and not as data.
        if (!_Ergebnis_Zeigen(_DataVersandauftrag()->_Get_Versandauftrag(Versandauftrag, k),
                              QStringLiteral("T_dataVersandauftrag._Get_Versandauftrag()")))
            return;
        // A lone "-" in the head fields stands for an empty value; it is turned back into an empty
        // string so that the comparison does not treat it as part of an address.
        auto t = [](const QString& s) { return s == QLatin1String("-") ? QString() : s; };
        // an address that could not be compared is no reason to ask: the
        // failure is shown and nothing is added
        TErgebnis<bool> gleich = true;
        // Preset to true, so an order without a customer number skips the comparison and no
        // question is asked.
        if (KundenNummer != 0)
            gleich = _DataVersandauftrag()->_Gleiche_Lieferadresse(LieferscheinNr, t(k.LieferungName), t(k.LieferungPlzOrt),
                                                                   t(k.LieferungStrasse), t(k.LieferungBezeichnung));
        if (!_Ergebnis_Zeigen(gleich, QStringLiteral("T_dataVersandauftrag._Gleiche_Lieferadresse()")))
            return;
        // The order of the operands matters: the question appears for a differing address alone,
        // and a refusal ends the method. With equal addresses frage is not evaluated.
        if (!*gleich &&
            !frage(QStringLiteral("Die Lieferadresse des gewählten Lieferscheins weicht\r\nvon der Lieferadresse des "
                                  "Versandauftrages ab.\r\nEs sollten nur Lieferscheine mit derselben Lieferadresse\r\nwie "
                                  "im Versandauftrag hinzugefügt werden.\r\n\r\nMöchten Sie diesen Lieferschein dennoch "
                                  "hinzufügen?")))
            return;
    }
    const TErgebnis<TLieferscheinHinzufuegen> r =
        _DataVersandauftrag()->_Lieferschein_Hinzufuegen(Versandauftrag, LieferscheinNr);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFVersandauftrag._OPos_Lieferschein_Einfuegen()")))
        return;
    const TLieferscheinHinzufuegen& e = *r;
    // A note without positions has to be tested first; with nothing refused either, it would
    // otherwise be announced as added. If some positions were refused, the message is built from
    // the result's counts.
    if (e.Positionen == 0)
        hinweis(QStringLiteral("Der gewählte Lieferschein enthält keine Positionen."));
    else if (e.Abgelehnt == 0)
        hinweis(QStringLiteral("Lieferschein ") + QString::number(LieferscheinNr) + QStringLiteral(" wurde den ") +
                QStringLiteral("offenen Positionen") + QStringLiteral("\r\n") + QStringLiteral("des Versandauftrags hinzugefügt."));
    else
        hinweis(T_dataVersandauftrag::_Hinzufuegen_Meldung(LieferscheinNr, e));
    _Get_OffenePositionen();
}

// Deletes the open position in the current row, not the ticked ones; GetAsInteger without an index
// reads the current record.
void TFVersandauftrag::btn_OPosEntfernenClick()
{
    if (Versandauftrag <= 0 || wowgrd_OffenePositionen->Count() <= 0)
        return;
    if (!frage(QStringLiteral("Möchten Sie die aktuelle offene Position wirklich löschen?")))
        return;
    // The outcome is shown but does not end the method: the list is read again either way, so it
    // reflects what the database holds even after a failure.
    _Ergebnis_Zeigen(_DataVersandauftrag()->_OPos_Loeschen(wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER"))),
                     QStringLiteral("T_dataVersandauftrag._OPos_Loeschen()"));
    _Get_OffenePositionen();
}

// Removes the print rows of the current user if the window has a print run, with -1 standing for
// none. An exception is swallowed here so that the inherited clean-up below still takes place.
void TFVersandauftrag::doDestroy()
{
    if (DruckId != -1) {
        try {
            _DataVersandauftrag()->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
        } catch (const std::exception&) {
            // the rows go with the user's next run
        }
    }
    TFBelegfenster::doDestroy();
}

void TFVersandauftrag::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8) {
        // Marked as handled and not passed on, so F8 opens the order list once and has no second
        // meaning in the base window; other keys go to the inherited handler.
        args.handled = true;
        btn_ListeClick();
        return;
    }
    TFBelegfenster::keyDown(args);
}
