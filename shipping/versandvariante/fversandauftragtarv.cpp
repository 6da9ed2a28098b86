// The variant shipping order window: construction, head and open positions.
#include "shipping/versandvariante/fversandauftragtarv.h"

#include <algorithm>

#include <QFrame>
#include <QKeyEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/containers/wowscrolltile.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/messages.h"
#include "shipping/lieferschein/lieferscheinliste.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"
#include "shipping/versandvariante/fversandauftraglistetarv.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Nothing but Yes counts as consent; No and closing the question otherwise both give false.
bool frageJa(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

void hinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Creates a value label of the head. Its text can be marked with the mouse, so that an address or
// number can be copied although it can't be edited.
QLabel* kopfLabel(QWidget* eltern, const char* name)
{
    auto* l = benannt(new QLabel(eltern), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Only notes what is to be shown; doShow does the loading. A first key equal to NeuerAuftrag with
// a second key "512" prepares a new order from delivery note 512, "4711" selects order 4711, and a
// text that isn't a number leaves the start value of m_nr.
TFVersandauftrag_Tarv::TFVersandauftrag_Tarv(QWidget* owner) : TFBelegfenster(owner)
{
    aufbauen();
    // the main menu's "Erzeugen" hands "-999", a list an order number,
    // the delivery note "-999" and its number as the key's second part
    const TFormularSchluessel s = _Formularschluessel(this);
    bool ok = false;
    // toInt gives 0 for a text that isn't a number, so ok is tested as well before the value is
    // used.
    const int schluessel = s.Schluessel.trimmed().toInt(&ok);
    bool lsOk = false;
    const int lieferschein = s.Schluessel_2.trimmed().toInt(&lsOk);
    if (ok && schluessel == NeuerAuftrag && lsOk && lieferschein > 0)
        _Neu_Aus_Lieferschein(lieferschein);
    else if (ok && (schluessel > 0 || schluessel == NeuerAuftrag))
        _Versandauftrag_Anzeigen(schluessel);
}

// The number isn't checked against the database here; an order that doesn't exist is noticed in
// Kopf_Laden.
TFVersandauftrag_Tarv::TFVersandauftrag_Tarv(QWidget* owner, int Versandauftrag) : TFBelegfenster(owner)
{
    aufbauen();
    _Versandauftrag_Anzeigen(Versandauftrag);
}

// For a caller that already holds the customer and delivery data: with NeuerAuftrag as number and
// a positive note number, neuerAuftrag uses Daten without asking for a customer.
TFVersandauftrag_Tarv::TFVersandauftrag_Tarv(QWidget* owner, int Versandauftrag, const TVersandauftragDaten& Daten,
                                             int LieferscheinNr)
    : TFBelegfenster(owner)
{
    aufbauen();
    _Versandauftrag_Anzeigen(Versandauftrag);
    // The order matters: _Versandauftrag_Anzeigen sets m_lieferschein to -1, so the note number
    // must be stored after that call or it would be lost.
    m_daten = Daten;
    m_lieferschein = LieferscheinNr;
}

TFVersandauftrag_Tarv::~TFVersandauftrag_Tarv() = default;

// Turns the number into one of three states that doShow tells apart: 4711 stays 4711, -1 stays -1
// and loads nothing, while 0 or -5 becomes NeuerAuftrag. Nothing is read here.
void TFVersandauftrag_Tarv::_Versandauftrag_Anzeigen(int Versandauftrag)
{
    // a positive number shows that order, NeuerAuftrag (and any other
    // number below 0 but -1) asks for a new one
    m_nr = Versandauftrag > 0 || Versandauftrag == -1 ? Versandauftrag : NeuerAuftrag;
    // Drops a delivery note prepared earlier, so that it isn't added to the order now asked for.
    m_lieferschein = -1;
}

// Prepares a new order from a delivery note; the order itself is created later by neuerAuftrag.
void TFVersandauftrag_Tarv::_Neu_Aus_Lieferschein(int LieferscheinNr)
{
    m_nr = NeuerAuftrag;
    m_lieferschein = LieferscheinNr;
    m_daten = TVersandauftragDaten();
    // When the note's data can't be read, the note number is dropped again while m_nr stays
    // NeuerAuftrag. neuerAuftrag then asks for customer and address as it does for any new order.
    if (!_DataVersandauftrag_Tarv()->_Lieferschein_Daten(LieferscheinNr, m_daten))
        m_lieferschein = -1;
}

// Builds all controls and wires them. Each constructor calls it once and first, because the other
// methods use these controls without testing for null.
void TFVersandauftrag_Tarv::aufbauen()
{
    Beleg_Eigener_Kopf(QStringLiteral("TFVersandauftrag_Tarv"), QStringLiteral("Versandauftrag (Tarv)"),
                       QStringLiteral("VERSANDAUFTRAG"), QStringLiteral("NUMMER"));
    setObjectName(QStringLiteral("TFVersandauftrag_Tarv"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Versandauftrag (Tarv)"));
    resize(1200, 860);
    // it reads the order named on opening itself, keeps its number field
    // and buttons; the head's labels are not edited
    Beim_Erzeugen_Nicht_Laden();
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    // ip_Hilfe is a second name for the inherited head panel and not a panel of its own.
    ip_Hilfe = ip_Kopf;
    ip_Kopf->setObjectName(QStringLiteral("ip_Hilfe"));
    ip_Kopf->SetCaption(QStringLiteral("Übernehmen Sie Lieferscheine in den Versandauftrag und verpacken Sie die "
                                       "offenen Lieferscheinpositionen in Packstücke."));

    pnl_Kopf = benannt(new QWidget(this), "pnl_Kopf");
    auto* v = new QVBoxLayout(pnl_Kopf);
    v->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Versandauftragsnummer"), pnl_Kopf));
    edt_Versandauftragsnummer = benannt(new QLineEdit(pnl_Kopf), "edt_Versandauftragsnummer");
    // Limits typing to 0 up to the largest int, so btn_AktualisierenClick can convert the text
    // without an overflow check.
    edt_Versandauftragsnummer->setValidator(new QIntValidator(0, 2147483647, edt_Versandauftragsnummer));
    edt_Versandauftragsnummer->setMaximumWidth(120);
    leiste->addWidget(edt_Versandauftragsnummer);
    btn_Liste = fensterbau::knopf(pnl_Kopf, "btn_Liste", QStringLiteral("Liste F8"));
    btn_Liste->setToolTip(QStringLiteral("Auswahlliste öffnen"));
    btn_Aktualisieren = fensterbau::knopf(pnl_Kopf, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    btn_Neu = fensterbau::knopf(pnl_Kopf, "btn_Neu", QStringLiteral("Neu"));
    btn_Loeschen = fensterbau::knopf(pnl_Kopf, "btn_Loeschen", QStringLiteral("Löschen"));
    Ausgabe_Anbieten("btn_Ausgabe", QStringLiteral("Ausgabe"));
    btn_Ausgabe->setToolTip(QStringLiteral("VDA-Etiketten für alle\r\nPackstücke drucken"));
    // The output button comes from the base class and lies in its row of actions. It is taken out
    // of that layout here before the loop below puts it into this window's row.
    Belegaktionen()->Zeile()->removeWidget(btn_Ausgabe);
    btn_Schliessen = fensterbau::knopf(pnl_Kopf, "btn_Schliessen", QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Liste, btn_Aktualisieren, btn_Neu, btn_Loeschen, btn_Ausgabe})
        leiste->addWidget(b);

    // the head, collapsed when the window opens; its toggle in the row of
    // commands, so that the packing keeps its room on a small screen
    btn_Auftragsdaten = benannt(new QToolButton(pnl_Kopf), "btn_Auftragsdaten");
    btn_Auftragsdaten->setText(QStringLiteral("Auftragsdaten"));
    btn_Auftragsdaten->setCheckable(true);
    btn_Auftragsdaten->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn_Auftragsdaten->setArrowType(Qt::RightArrow);
    leiste->addSpacing(12);
    leiste->addWidget(btn_Auftragsdaten);
    leiste->addStretch(1);
    leiste->addWidget(btn_Schliessen);
    v->addLayout(leiste);
    // the order's data open over the window's content under the row of
    // commands (not in its layout): opening them keeps the packing in the
    // window on a small screen
    pnl_Auftragsdaten = benannt(new QWidget(this), "pnl_Auftragsdaten");
    // The panel lies over other controls, so it needs a filled background of its own or they would
    // show through.
    pnl_Auftragsdaten->setAttribute(Qt::WA_StyledBackground);
    pnl_Auftragsdaten->setAutoFillBackground(true);
    pnl_Auftragsdaten->setStyleSheet(
        QStringLiteral("#pnl_Auftragsdaten { background-color: palette(window); border: 1px solid palette(dark); }"));
    auto* kopf = new QGridLayout(pnl_Auftragsdaten);
    // Writes one line of the head: the caption in column c, its value in c + 1. zeile(2, 4, ...)
    // therefore uses row 2, columns 4 and 5, and the next free block starts two columns further
    // on.
    auto zeile = [&](int r, int c, const QString& text, QLabel* wert) {
        kopf->addWidget(new QLabel(text, pnl_Auftragsdaten), r, c);
        kopf->addWidget(wert, r, c + 1);
    };
    lbl_KundeNummer = kopfLabel(pnl_Auftragsdaten, "lbl_KundeNummer");
    lbl_KundeSuchname = kopfLabel(pnl_Auftragsdaten, "lbl_KundeSuchname");
    lbl_KundeName = kopfLabel(pnl_Auftragsdaten, "lbl_KundeName");
    lbl_KundeBezeichnung = kopfLabel(pnl_Auftragsdaten, "lbl_KundeBezeichnung");
    lbl_KundeStrasse = kopfLabel(pnl_Auftragsdaten, "lbl_KundeStrasse");
    lbl_KundePlzOrt = kopfLabel(pnl_Auftragsdaten, "lbl_KundePlzOrt");
    lbl_KundeLieferant = kopfLabel(pnl_Auftragsdaten, "lbl_KundeLieferant");
    lbl_LieferungAnrede = kopfLabel(pnl_Auftragsdaten, "lbl_LieferungAnrede");
    lbl_LieferungName = kopfLabel(pnl_Auftragsdaten, "lbl_LieferungName");
    lbl_LieferungBezeichnung = kopfLabel(pnl_Auftragsdaten, "lbl_LieferungBezeichnung");
    lbl_LieferungStrasse = kopfLabel(pnl_Auftragsdaten, "lbl_LieferungStrasse");
    lbl_LieferungPlzOrt = kopfLabel(pnl_Auftragsdaten, "lbl_LieferungPlzOrt");
    lbl_ErstelltAm = kopfLabel(pnl_Auftragsdaten, "lbl_ErstelltAm");
    lbl_ErstelltVon = kopfLabel(pnl_Auftragsdaten, "lbl_ErstelltVon");
    kopf->addWidget(benannt(new QLabel(QStringLiteral("Kunde"), pnl_Auftragsdaten), "lbl_Kunde"), 0, 0);
    kopf->addWidget(benannt(new QLabel(QStringLiteral("Lieferung"), pnl_Auftragsdaten), "lbl_Lieferung"), 0, 2);
    // Customer lines use columns 0 and 1, the delivery address 2 and 3, the creation data 4 and 5;
    // row 0 holds the headings of the first two blocks.
    zeile(1, 0, QStringLiteral("Nummer"), lbl_KundeNummer);
    zeile(2, 0, QStringLiteral("Suchname"), lbl_KundeSuchname);
    zeile(3, 0, QStringLiteral("Name"), lbl_KundeName);
    zeile(4, 0, QStringLiteral("Bezeichnung"), lbl_KundeBezeichnung);
    zeile(5, 0, QStringLiteral("Straße"), lbl_KundeStrasse);
    zeile(6, 0, QStringLiteral("PLZ/Ort"), lbl_KundePlzOrt);
    zeile(7, 0, QStringLiteral("Unsere Lieferanten-\r\nnummer beim Kunden"), lbl_KundeLieferant);
    zeile(1, 2, QStringLiteral("Anrede"), lbl_LieferungAnrede);
    zeile(2, 2, QStringLiteral("Name"), lbl_LieferungName);
    zeile(3, 2, QStringLiteral("Bezeichnung"), lbl_LieferungBezeichnung);
    zeile(4, 2, QStringLiteral("Straße"), lbl_LieferungStrasse);
    zeile(5, 2, QStringLiteral("PLZ/Ort"), lbl_LieferungPlzOrt);
    zeile(1, 4, QStringLiteral("Erstellt am"), lbl_ErstelltAm);
    zeile(2, 4, QStringLiteral("Erstellt von"), lbl_ErstelltVon);
    lbl_Geloescht = benannt(new QLabel(QStringLiteral("Gelöscht!"), pnl_Auftragsdaten), "lbl_Geloescht");
    lbl_Geloescht->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Hidden until a loaded order turns out to be marked; Kopf_Laden and _Geloescht_Setzen switch
    // it.
    lbl_Geloescht->setVisible(false);
    // Makes a right click arrive as the customContextMenuRequested signal, which is connected
    // below to open the menu that takes the mark back.
    lbl_Geloescht->setContextMenuPolicy(Qt::CustomContextMenu);
    kopf->addWidget(lbl_Geloescht, 4, 4, 1, 2);
    m_geloeschtMenu = new QMenu(this);
    m_geloeschtMenu->setObjectName(QStringLiteral("pm_Geloescht"));
    QAction* aufheben = m_geloeschtMenu->addAction(QStringLiteral("'Gelöscht'-Kennzeichnung aufheben"));
    aufheben->setObjectName(QStringLiteral("mi_GeloeschtAufheben"));
    pnl_Auftragsdaten->setVisible(false);
    Kopf_Einsetzen(pnl_Kopf);

    // open positions, packages and the packing list are the document's positions
    pnl_Inhalt = benannt(new QWidget(this), "pnl_Inhalt");
    // From here on v is the layout of the content and no longer that of the head;
    // paketBereichAufbauen gets this one and adds its part below the open positions.
    v = new QVBoxLayout(pnl_Inhalt);
    v->setContentsMargins(0, 0, 0, 0);
    // the open positions' title, their legend and commands in one row above them
    auto* legende = new QHBoxLayout;
    auto* offenKopf = fensterbau::kopf(this, QStringLiteral("Offene Lieferscheinpositionen zum Versandauftrag"), QString(),
                                       24, "ip_OffenePositionen");
    // its title readable beside the legend (the title starts behind the panel's mark)
    offenKopf->setMinimumWidth(QFontMetrics(offenKopf->TitleFont()).horizontalAdvance(offenKopf->Title()) + 64);
    legende->addWidget(offenKopf, 1, Qt::AlignTop);
    v->addLayout(legende);
    v->setSpacing(4);
    // Each of these field names must appear in the select of _Get_OffenePositionen; a column
    // renamed there has to be renamed here.
    wowgrd_OffenePositionen =
        fensterbau::gitter(this, "wowgrd_OffenePositionen", nullptr,
                           {{"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                            {"MENGE", QStringLiteral("Lieferschein-~menge")},
                            {"OFFENE_MENGE", QStringLiteral("Offene~Menge")},
                            {"GEWICHT", QStringLiteral("Artikel-~einzel-~gewicht")},
                            {"LIEFERSCHEINNR", QStringLiteral("Nummer *")},
                            {"LIEFERSCHEINPOS", QStringLiteral("Position")}},
                           {QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS"), QStringLiteral("NUMMER"),
                            QStringLiteral("ARTIKELBEZ"), QStringLiteral("AENDERUNGSINDEX"), QStringLiteral("BESTELLNR"),
                            QStringLiteral("VERSANDAUFTRAG_NUMMER")});
    // NUMMER identifies a position; _OPos_Anzeigen uses the same field to find the selected row
    // again after a reload.
    wowgrd_OffenePositionen->KeyField = QStringLiteral("NUMMER");
    // With this policy Qt builds the context menu from the grid's own actions, so adding the
    // action below is enough and no menu has to be opened by hand.
    wowgrd_OffenePositionen->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* opAktualisieren = new QAction(QStringLiteral("Markierte Lieferscheinposition aktualisieren"), wowgrd_OffenePositionen);
    opAktualisieren->setObjectName(QStringLiteral("mi_OPosAktualisieren"));
    wowgrd_OffenePositionen->addAction(opAktualisieren);
    v->addWidget(wowgrd_OffenePositionen, 2);
    auto* gruen = benannt(new QLabel(QStringLiteral("Lieferscheinposition wurde komplett verpackt."), this), "pnl_LegendeGruen");
    // The two legend colours repeat the ones set in OnCalcCellColors; change both places together
    // or the legend no longer explains the grid.
    gruen->setStyleSheet(QStringLiteral("background-color: rgb(204, 255, 204);"));
    auto* rot = benannt(new QLabel(QStringLiteral("Verpackte Menge überschreitet Lieferscheinmenge."), this), "pnl_LegendeRot");
    rot->setStyleSheet(QStringLiteral("background-color: rgb(255, 196, 196);"));
    // the legend's two lines one above the other: the row keeps the title
    // and the commands
    auto* farben = new QVBoxLayout;
    farben->setSpacing(2);
    farben->addWidget(gruen);
    farben->addWidget(rot);
    legende->addLayout(farben);
    btn_LieferscheinHinzufuegen =
        fensterbau::knopf(this, "btn_LieferscheinHinzufuegen", QStringLiteral("Lieferschein hinzufügen"));
    btn_OPosEntfernen = fensterbau::knopf(this, "btn_OPosEntfernen", QStringLiteral("Offene Position enfernen"));
    legende->addWidget(btn_LieferscheinHinzufuegen);
    legende->addWidget(btn_OPosEntfernen);

    // packing (fversandauftragtarv_packen.cpp)
    paketBereichAufbauen(v);
    // Comes after paketBereichAufbauen, so the panel is handed over with all its parts in place.
    Positionen_Eigene(pnl_Inhalt);

    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    // Enter in the number field does the same as the button. Qt sends this signal only for text
    // the validator accepts, so an empty field sends nothing.
    connect(edt_Versandauftragsnummer, &QLineEdit::returnPressed, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Liste, &QPushButton::clicked, this, [this] { btn_ListeClick(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    // The panel isn't in a layout, so it is placed by hand each time it opens and fits the
    // window's size at that moment.
    connect(btn_Auftragsdaten, &QToolButton::toggled, this, [this](bool auf) {
        if (auf) {
            const int rand = pnl_Kopf->x();
            // The button's lower edge is converted to window coordinates because the panel is a
            // child of the window and not of pnl_Kopf. The 2 leaves a small gap under the button.
            const int oben = btn_Auftragsdaten->mapTo(this, QPoint(0, btn_Auftragsdaten->height() + 2)).y();
            // With a margin of 10, a top of 50 and a window of 1200 by 860, the panel is 1180 wide
            // and at most 860 - 50 - 10 = 800 high; it takes its preferred height when that is
            // less.
            pnl_Auftragsdaten->setGeometry(rand, oben, width() - 2 * rand,
                                           std::min(pnl_Auftragsdaten->sizeHint().height(), height() - oben - rand));
            // Lifts the panel over the content, which was created later and would otherwise cover
            // it.
            pnl_Auftragsdaten->raise();
        }
        pnl_Auftragsdaten->setVisible(auf);
        btn_Auftragsdaten->setArrowType(auf ? Qt::DownArrow : Qt::RightArrow);
    });
    connect(lbl_Geloescht, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_geloeschtMenu->popup(lbl_Geloescht->mapToGlobal(p)); });
    connect(aufheben, &QAction::triggered, this, [this] {
        // The question is asked only when a stored order is shown; without one there is no mark to
        // take back.
        if (m_nr > 0 && frageJa(QStringLiteral("Möchten Sie 'Gelöscht'-Markierung des Versandauftrages wirklich zurücksetzen?")))
            _Geloescht_Setzen(false);
    });
    connect(btn_LieferscheinHinzufuegen, &QPushButton::clicked, this, [this] { btn_LieferscheinHinzufuegenClick(); });
    connect(btn_OPosEntfernen, &QPushButton::clicked, this, [this] { btn_OPosEntfernenClick(); });
    connect(opAktualisieren, &QAction::triggered, this, [this] { _OPos_Aktualisieren(); });
    // A QLabel has no double-click signal, so the window watches the label's events itself in
    // eventFilter.
    lbl_KundeNummer->installEventFilter(this);

    // Follows the selected row: the distribution grid shows over which packages the current
    // delivery-note position is spread. Without rows there is no current position to read, hence
    // the test.
    wowgrd_OffenePositionen->OnChange = [this](mv::comp::TwowCustomDBGrid& g) {
        btn_OPosZuPackstueck->setEnabled(!m_gesperrt && g.Count() > 0);
        if (g.Count() > 0)
            _Verteilung_Anzeigen(g.GetAsInteger(QStringLiteral("LIEFERSCHEINNR")),
                                 g.GetAsInteger(QStringLiteral("LIEFERSCHEINPOS")));
    };
    // Enter on a row packs that position, without the detour over the button.
    wowgrd_OffenePositionen->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
            _Packstueck_OPos_Einfuegen();
    };
    // A click on the title of the note or article column opens the record of the current row; the
    // titles of these two carry an asterisk, and other columns do nothing.
    wowgrd_OffenePositionen->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() <= 0)
            return;
        if (spalte.toUpper() == QLatin1String("LIEFERSCHEINNR"))
            oeffnen(QStringLiteral("TFLieferschein_Kunde"), g.GetAsString(QStringLiteral("LIEFERSCHEINNR")));
        else if (spalte.toUpper() == QLatin1String("ARTIKELNR"))
            oeffnen(QStringLiteral("TFArtikel"), g.GetAsString(QStringLiteral("ARTIKELNR")));
    };
    // open quantities: 0 light green, below 0 light red; quantities bold; a 0 note or order number empty
    wowgrd_OffenePositionen->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c,
                                                   QBrush& pinsel, QPen& stift, QFont& schrift, bool&) {
        const QString spalte = c.FieldName().toUpper();
        if (spalte == QLatin1String("MENGE")) {
            schrift.setBold(true);
            return;
        }
        if (spalte != QLatin1String("OFFENE_MENGE"))
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        // DisplayIndex is the row being painted, which need not be the selected one; it is first
        // translated into a record number. Reading the current row here would give all rows the
        // same colour.
        const double offen = link.GetAsStringByRecNo(link.RecNoOfIndex(link.DisplayIndex), QStringLiteral("OFFENE_MENGE")).toDouble();
        if (offen == 0)
            pinsel = QBrush(QColor(204, 255, 204));
        else if (offen < 0)
            pinsel = QBrush(QColor(255, 196, 196));
        else
            return;
        // Reached for the two coloured cases only. The text colour is set along with the light
        // background, so that it doesn't keep a colour meant for another one.
        stift.setColor(QPalette().color(QPalette::WindowText));
    };
    wowgrd_OffenePositionen->OnGetValue = [](mv::comp::TwowCustomDBGrid&, const QString& spalte, QString& wert) {
        static const QStringList nullLeer{QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("LIEFERSCHEINPOS"),
                                          QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS")};
        // Only the exact text "0" in these four columns is blanked. A 0 in OFFENE_MENGE stays
        // visible, because there it says that the position is completely packed.
        if (wert == QLatin1String("0") && nullLeer.contains(spalte.toUpper()))
            wert.clear();
    };
}

void TFVersandauftrag_Tarv::FormCreate()
{
    _DataVersandauftrag_Tarv();
    // Starts with an empty head and, below, with no package type and no package selected; -1
    // stands for none.
    kopfLeeren();
    m_art = -1;
    m_artName.clear();
    m_paket = -1;
    m_paketLfdNr = -1;
    TFBelegfenster::FormCreate();
}

void TFVersandauftrag_Tarv::doShow()
{
    TFBelegfenster::doShow();
    // The window can be shown more than once in its life. Without this flag each further show
    // would load again, or ask once more for a new order when the first request was cancelled.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    pnl_Auftragsdaten->setVisible(false);
    // The package types must be read first, since the next line enables the button by the number
    // of their tiles.
    _Get_PackstueckArten();
    btn_PackstueckErzeugen->setEnabled(tile_PackstueckArten->TileCount() > 0);
    // Three states come in here: a positive number is loaded, NeuerAuftrag starts a new order, and
    // -1 leaves the window empty.
    if (m_nr > 0) {
        edt_Versandauftragsnummer->setText(QString::number(m_nr));
        _Get_Versandauftrag();
    } else if (m_nr == NeuerAuftrag) {
        // false marks the automatic start: a prepared delivery note may be used, and a cancelled
        // choice of customer or address ends without a message.
        neuerAuftrag(false);
    }
}

void TFVersandauftrag_Tarv::doDestroy()
{
    // Comes first, while the package tiles and their tables still exist; they are cleared and
    // closed further down.
    _Bruttogewichte_Speichern();
    // Tests the variable and doesn't call the accessor, since there is nothing to clean up when
    // the data module doesn't exist.
    if (_dataVersandauftrag_Tarv) {
        // _Druckdaten_Loeschen lets database errors through. They are caught here so that the rest
        // of the teardown, down to the base class, still runs.
        try {
            _dataVersandauftrag_Tarv->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
        } catch (const std::exception&) {
            // the print rows of the user are cleared again before the next print
        }
    }
    tile_PackstueckArten->ClearTiles();
    tile_Packstuecke->ClearTiles();
    mt_PackstueckArten->close();
    mt_Packstuecke->close();
    // The base class comes last, after this window has dealt with its own tiles and tables.
    TFBelegfenster::doDestroy();
}

// F8 opens the order list as its button does; other keys go on to the base class.
void TFVersandauftrag_Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8) {
        args.handled = true;
        btn_ListeClick();
        return;
    }
    TFBelegfenster::keyDown(args);
}

bool TFVersandauftrag_Tarv::eventFilter(QObject* o, QEvent* e)
{
    if (o == lbl_KundeNummer && e->type() == QEvent::MouseButtonDblClick) {
        // An empty label or "-" stands for an order without a customer, so there is no record to
        // open.
        const QString kunde = lbl_KundeNummer->text().trimmed();
        if (!kunde.isEmpty() && kunde != QLatin1String("-"))
            oeffnen(QStringLiteral("TFKunden"), kunde);
        // The double click counts as handled even when there was no customer to open.
        return true;
    }
    // The tiles get the event first; the base class sees it only when they haven't used it.
    return kachelEreignis(o, e) || TFBelegfenster::eventFilter(o, e);
}

void TFVersandauftrag_Tarv::oeffnen(const QString& Klasse, const QString& Schluessel)
{
    // When the window of that class isn't available for a command, nothing opens and the method
    // returns without a message of its own.
    if (!_Bereichsfenster_Fuer_Befehl(Klasse))
        return;
    _Formular_Oeffnen(Klasse, false, nullptr, TFormularSchluessel(Schluessel));
}

// Empties texts and tooltips together, because Kopf_Laden copies several texts into tooltips and
// an old address would otherwise still pop up.
void TFVersandauftrag_Tarv::kopfLeeren()
{
    for (QLabel* l : {lbl_KundeNummer, lbl_KundeSuchname, lbl_KundeName, lbl_KundeBezeichnung, lbl_KundeStrasse,
                      lbl_KundePlzOrt, lbl_KundeLieferant, lbl_LieferungAnrede, lbl_LieferungName,
                      lbl_LieferungBezeichnung, lbl_LieferungStrasse, lbl_LieferungPlzOrt, lbl_ErstelltAm, lbl_ErstelltVon}) {
        l->clear();
        l->setToolTip(QString());
    }
    lbl_Geloescht->setVisible(false);
}

// Locks or unlocks the controls for packing. The state is kept in m_gesperrt, because the later
// enabling of buttons and the click handlers ask for it again.
void TFVersandauftrag_Tarv::sperren(bool Gesperrt)
{
    m_gesperrt = Gesperrt;
    // The type is spelled out because the list mixes different widget classes, from which the
    // compiler can't deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_PosAusPackstueck, btn_LieferscheinHinzufuegen, btn_OPosEntfernen,
                                                      btn_PackstueckEntfernen, tile_PackstueckArten, tile_Packstuecke})
        w->setEnabled(!Gesperrt);
    // These two buttons need more than an unlocked order, one a position in the grid and the other
    // a package type. They are left out of the loop so that unlocking doesn't enable them with
    // nothing to work on.
    btn_OPosZuPackstueck->setEnabled(!Gesperrt && wowgrd_OffenePositionen->Count() > 0);
    btn_PackstueckErzeugen->setEnabled(!Gesperrt && tile_PackstueckArten->TileCount() > 0);
}

// Passes the order number to the base class's Laden as a text key; Kopf_Laden turns it back into a
// number. Without a stored order, that is below 0, nothing is loaded.
void TFVersandauftrag_Tarv::_Get_Versandauftrag()
{
    if (m_nr < 0)
        return;
    Laden(QString::number(m_nr));
}

// Reads the head of the order. A key that isn't a number or is below 0 is refused without a
// message; a missing order and a database error each tell the user.
bool TFVersandauftrag_Tarv::Kopf_Laden(const QString& Schluessel)
{
    bool ok = false;
    const int nr = Schluessel.trimmed().toInt(&ok);
    if (!ok || nr < 0)
        return false;
    m_nr = nr;
    try {
        // Saves the gross weights before the grids and tiles of the packages shown so far are
        // replaced.
        _Bruttogewichte_Speichern();
        // The three grids are emptied before the read, so that no rows of the previous order
        // remain beside a new head or after a failure.
        wowgrd_OffenePositionen->Clear();
        wowgrd_Packliste->Clear();
        wowgrd_Verteilung->Clear();
        TVersandauftragKopf_Tarv k;
        // A false result is treated as "not found": the head and the tiles are emptied too, so
        // nothing of the previous order stays visible.
        if (!_DataVersandauftrag_Tarv()->_Get_Versandauftrag(m_nr, zQuorSQLAnzeige(), k)) {
            kopfLeeren();
            tile_Packstuecke->ClearTiles();
            hinweis(QStringLiteral("Der angegebene Versandauftrag existiert nicht."));
            return false;
        }
        lbl_KundeNummer->setText(k.KundeNummer);
        // Keeps the number as an int beside the text; btn_LieferscheinHinzufuegenClick reads it to
        // preset the list. A text that isn't a number gives 0.
        lbl_KundeNummer->setProperty("Nummer", k.KundeNummer.toInt());
        lbl_KundeSuchname->setText(k.KundeSuchname);
        lbl_KundeName->setText(k.KundeName);
        lbl_KundeBezeichnung->setText(k.KundeBezeichnung);
        lbl_KundeStrasse->setText(k.KundeStrasse);
        lbl_KundePlzOrt->setText(k.KundePlzOrt);
        lbl_KundeLieferant->setText(k.KundeLieferant);
        lbl_LieferungAnrede->setText(k.LieferungAnrede);
        lbl_LieferungName->setText(k.LieferungName);
        lbl_LieferungBezeichnung->setText(k.LieferungBezeichnung);
        lbl_LieferungStrasse->setText(k.LieferungStrasse);
        lbl_LieferungPlzOrt->setText(k.LieferungPlzOrt);
        lbl_ErstelltAm->setText(k.ErstelltAm);
        lbl_ErstelltVon->setText(k.ErstelltVon);
        lbl_Geloescht->setVisible(k.Geloescht);
        m_geloescht = k.Geloescht;
        // Names and address lines can be longer than their column, so the full text is also
        // available as a tooltip.
        for (QLabel* l : {lbl_KundeName, lbl_KundeBezeichnung, lbl_KundeStrasse, lbl_KundePlzOrt, lbl_LieferungAnrede,
                          lbl_LieferungName, lbl_LieferungBezeichnung, lbl_LieferungStrasse, lbl_LieferungPlzOrt})
            l->setToolTip(l->text());
        return true;
    } catch (const std::exception& e) {
        datenFehler(e);
        return false;
    }
}

// Fills the open positions and the packages of the order. The -1 means that no earlier row is to
// be selected again.
void TFVersandauftrag_Tarv::Positionen_Lesen()
{
    if (m_nr < 0)
        return;
    try {
        _OPos_Anzeigen(-1);
        _Get_Packstuecke();
    } catch (const std::exception& e) {
        datenFehler(e);
    }
}

// Shared by the reading of the head and of the positions, so both appear under the same routine
// name; the text of the exception tells them apart. Without _dataGlobal nothing is shown.
void TFVersandauftrag_Tarv::datenFehler(const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(QStringLiteral("TFVersandauftrag_Tarv._Get_Versandauftrag()"),
                                    QStringLiteral("Problem beim Ermitteln der Versandauftragsdaten."),
                                    QString::fromUtf8(e.what()), &e);
}

void TFVersandauftrag_Tarv::btn_AktualisierenClick()
{
    const QString text = edt_Versandauftragsnummer->text().trimmed();
    // An empty number field leaves the order on display as it is.
    if (text.isEmpty())
        return;
    const int nr = text.toInt();
    // Compared before m_nr is overwritten. Reloading the same order keeps the selected package;
    // another order drops it, since the package belongs to the old one.
    if (nr != m_nr) {
        m_paket = -1;
        m_paketLfdNr = -1;
    }
    m_nr = nr;
    _Get_Versandauftrag();
}

void TFVersandauftrag_Tarv::btn_ListeClick()
{
    // The list lives on the stack until this method ends, so its results can still be read after
    // the dialog has closed.
    TFVersandauftragListe_Tarv liste(this);
    liste.showModal();
    // Both are tested: a cancelled list, or one without a valid number, leaves the current order
    // unchanged.
    if (liste.Abgebrochen || liste.VersandauftragNr <= 0)
        return;
    if (liste.VersandauftragNr != m_nr) {
        m_paket = -1;
        m_paketLfdNr = -1;
    }
    m_nr = liste.VersandauftragNr;
    edt_Versandauftragsnummer->setText(QString::number(m_nr));
    _Get_Versandauftrag();
}

// Asks for the customer and then for one of the customer's delivery addresses. True means that
// both were chosen and their data are in Daten. With Melden false, cancelling is silent, as when
// the window opens by itself for a new order.
bool TFVersandauftrag_Tarv::kundeWaehlen(TVersandauftragDaten& Daten, bool Melden)
{
    // A cancelled choice becomes a default TKundeGewaehlt, so one test on the number covers it
    // together with an unusable number.
    const int kunde = _Kunde_Waehlen().value_or(TKundeGewaehlt{}).KundenNr;
    if (kunde <= 0) {
        if (Melden)
            hinweis(QStringLiteral("Kundenauswahl abgebrochen. Es wurde\r\nkein neuer Versandauftrag erzeugt."));
        return false;
    }
    // -1 stays when the address window isn't available, when nothing was chosen or when the answer
    // isn't a positive number; all three end in the same place below.
    int adresse = -1;
    const QString klasse = QStringLiteral("TFKdLadLst");
    if (_Bereichsfenster_Fuer_Befehl(klasse)) {
        // the customer's delivery addresses
        const TAuswahl a = _Formular_Auswaehlen(klasse, this, TFormularSchluessel(kunde));
        bool ok = false;
        const int n = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
        if (ok && n > 0)
            adresse = n;
    }
    if (adresse == -1) {
        if (Melden)
            hinweis(QStringLiteral("Lieferadressauswahl abgebrochen. Es wurde\r\nkein neuer Versandauftrag erzeugt."));
        return false;
    }
    // Only the address goes on from here; the customer number served to open the list of that
    // customer's addresses.
    return _Hinweis_Zeigen(_DataVersandauftrag_Tarv()->_Get_KundenDaten(adresse, Daten),
                           QStringLiteral("TFVersandauftrag_Tarv.neuerAuftrag"));
}

// Creates an order and shows it. Fragen is true for the Neu button and false when the window opens
// for a new order. Until the order is created, each early return leaves m_nr and the display
// unchanged.
void TFVersandauftrag_Tarv::neuerAuftrag(bool Fragen)
{
    TVersandauftragDaten daten;
    // The Neu button always leads to the choice of a customer, even in a window opened from a
    // delivery note; the prepared note counts only for the automatic start.
    const bool ausLieferschein = !Fragen && m_lieferschein > 0;
    if (ausLieferschein)
        daten = m_daten;
    else if (!kundeWaehlen(daten, Fragen))
        return;
    int nr = -1;
    if (!_DataVersandauftrag_Tarv()->_Versandauftrag_Erzeugen(nr, daten))
        return;
    // The number is taken over only after the order has been created; the package selection is
    // dropped because a new order has none.
    m_nr = nr;
    m_paket = -1;
    m_paketLfdNr = -1;
    edt_Versandauftragsnummer->setText(QString::number(m_nr));
    _Get_Versandauftrag();
    // Must come after the load: _OPos_Lieferschein_Einfuegen compares the note's address with the
    // labels, and these are filled by loading the head.
    if (ausLieferschein)
        _OPos_Lieferschein_Einfuegen(m_lieferschein);
}

void TFVersandauftrag_Tarv::btn_NeuClick()
{
    if (!frageJa(QStringLiteral("Möchten Sie einen neuen Versandauftrag erzeugen?")))
        return;
    neuerAuftrag(true);
}

void TFVersandauftrag_Tarv::btn_LoeschenClick()
{
    // Without a stored order there is nothing to mark.
    if (m_nr <= 0)
        return;
    if (lbl_Geloescht->isVisible()) {
        hinweis(QStringLiteral("Dieser Versandauftrag wurde bereits als 'Gelöscht' markiert."));
        return;
    }
    if (frageJa(QStringLiteral("Möchten Sie den aktuellen Versandauftrag wirklich als 'Gelöscht' markieren?")))
        _Geloescht_Setzen(true);
}

// Sets or takes back the deleted mark. The label and the lock follow only after the database has
// accepted the change, so a failure leaves the window as it was.
void TFVersandauftrag_Tarv::_Geloescht_Setzen(bool Geloescht)
{
    if (m_nr <= 0 || !_DataVersandauftrag_Tarv()->_Set_Versandauftrag_Geloescht(m_nr, Geloescht))
        return;
    lbl_Geloescht->setVisible(Geloescht);
    sperren(Geloescht);
}

void TFVersandauftrag_Tarv::btn_LieferscheinHinzufuegenClick()
{
    // A locked order takes no further delivery notes, even if this is reached by another way than
    // the disabled button.
    if (m_nr <= 0 || m_gesperrt)
        return;
    TFLieferscheinListe liste(this);
    liste._Set_Auswahlmodus(2);
    // Hands over the order's customer, kept as a property of the label, so that the list starts
    // with this customer.
    liste.KundenNr = lbl_KundeNummer->property("Nummer").toInt();
    liste.showModal();
    const TAuswahl a = _Auswahl_Von(&liste);
    bool ok = false;
    // The number is converted only when a row was chosen; otherwise ok stays false. "512" gives
    // 512, an empty text gives nothing to add.
    const int ls = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
    if (ok && ls > 0)
        _OPos_Lieferschein_Einfuegen(ls);
}

// Takes a delivery note into the order in steps: read its positions, stop if there are none, ask
// if the delivery addresses differ, take it over, then show the grid again. Nothing is written
// before the question is answered.
void TFVersandauftrag_Tarv::_OPos_Lieferschein_Einfuegen(int LieferscheinNr)
{
    if (m_nr <= 0)
        return;
    // Remembers the selected position before the grid is refilled; -1 means that there was none to
    // return to.
    const int auswahl = wowgrd_OffenePositionen->Count() > 0 ? wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER")) : -1;
    T_dataVersandauftrag_Tarv* dm = _DataVersandauftrag_Tarv();
    QList<TVersandauftragPosition_Tarv> positionen;
    try {
        positionen = dm->_Lieferschein_Positionen(LieferscheinNr);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVersandauftrag_Tarv._OPos_Lieferschein_Einfuegen()"),
                                        QStringLiteral("Problem beim Übernehmen der Lieferscheinposition in Versandauftrag."),
                                        QString::fromUtf8(e.what()), &e);
        return;
    }
    // The positions read above serve only this test; the takeover itself gets the two numbers and
    // not the list.
    if (positionen.isEmpty()) {
        hinweis(QStringLiteral("Der gewählte Lieferschein enthält keine Positionen."));
        return;
    }
    const QString kunde = lbl_KundeNummer->text().trimmed();
    // The tests stop at the first that fails: without a customer in the head there is no address
    // to compare, and an equal address asks no question. The import is dropped only when the
    // address differs and the user says no.
    if (!kunde.isEmpty() && kunde != QLatin1String("-")
        && !dm->_Gleiche_Lieferadresse(LieferscheinNr, lbl_LieferungName->text().trimmed(),
                                       lbl_LieferungBezeichnung->text().trimmed(), lbl_LieferungStrasse->text().trimmed(),
                                       lbl_LieferungPlzOrt->text().trimmed())
        && !frageJa(QStringLiteral("Die Lieferadresse des gewählten Lieferscheins weicht\r\nvon der Lieferadresse des "
                                   "Versandauftrages ab.\r\nEs sollten nur Lieferscheine mit derselben Lieferadresse\r\nwie im "
                                   "Versandauftrag hinzugefügt werden.\r\n\r\nMöchten Sie diesen Lieferschein dennoch hinzufügen?")))
        return;
    const TLieferscheinUebernahme_Tarv u = dm->_Lieferschein_Uebernehmen(m_nr, LieferscheinNr);
    // The summary is shown after a successful takeover; the grid is read again in either case, so
    // it shows what the database holds.
    if (u.Ok)
        hinweis(uebernahmeMeldung_Tarv(LieferscheinNr, u));
    _OPos_Anzeigen(auswahl);
}

// Reloads the open positions and selects the position Auswahl again; -1, or any number that isn't
// positive, skips that step.
void TFVersandauftrag_Tarv::_OPos_Anzeigen(int Auswahl)
{
    if (m_nr < 0)
        return;
    _DataVersandauftrag_Tarv()->_Get_OffenePositionen(wowgrd_OffenePositionen, m_nr);
    if (Auswahl > 0)
        wowgrd_OffenePositionen->Locate(QStringLiteral("NUMMER"), Auswahl);
    // The same condition as in sperren; it is repeated because the number of rows may just have
    // changed.
    btn_OPosZuPackstueck->setEnabled(!m_gesperrt && wowgrd_OffenePositionen->Count() > 0);
    // Shows the distribution for the row that is current after the reload, so the second grid
    // matches even if the selection was set by Locate.
    if (wowgrd_OffenePositionen->Count() > 0)
        _Verteilung_Anzeigen(wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINNR")),
                             wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINPOS")));
}

void TFVersandauftrag_Tarv::btn_OPosEntfernenClick()
{
    if (m_nr <= 0 || m_gesperrt || wowgrd_OffenePositionen->Count() <= 0)
        return;
    if (!frageJa(QStringLiteral("Möchten Sie die aktuelle offene Position wirklich löschen?")))
        return;
    // The position's NUMMER is read from the current row, so the grid must not be reloaded between
    // the question and this call.
    _DataVersandauftrag_Tarv()->_OPos_Loeschen(wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER")));
    // The removed row can't be selected again, hence -1.
    _OPos_Anzeigen(-1);
}

void TFVersandauftrag_Tarv::_OPos_Aktualisieren()
{
    if (m_nr <= 0 || wowgrd_OffenePositionen->Count() <= 0)
        return;
    // The same position is to be selected after the reload, so its number is noted before the grid
    // is refilled.
    const int auswahl = wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER"));
    try {
        // The position is addressed by order, delivery note and note position, not by its NUMMER.
        // The grid is read again only when the data module reports success.
        if (_DataVersandauftrag_Tarv()->_OPos_Aktualisieren(
                m_nr, wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINNR")),
                wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("LIEFERSCHEINPOS"))))
            _OPos_Anzeigen(auswahl);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVersandauftrag_Tarv._OPos_Aktualisieren()"),
                                        QStringLiteral("Problem beim Aktualisieren der offenen Position."),
                                        QString::fromUtf8(e.what()), &e);
    }
}
