// The disposition window of one order position.
#include "disposition/dispoauftrag/fdispoauftrag.h"

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "orders/daten/dataauftrag.h"
#include "disposition/daten/teileartbild.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/datadisposition.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

// Role under which column 0 of a tree item keeps its node number. knotenItem, BaumChange and the
// selection handlers find a node by this number; the item text is for display. The operations grid
// keeps its record numbers under plain Qt::UserRole instead.
constexpr int kNummerRolle = Qt::UserRole + 1;

// Two decimals for the number fields of the panel. tResMenge and edMenge are filled with this text
// and later read back from it, so the handlers work with the quantity as displayed.
QString zahl(double x) { return mv::text::formatFloat(QStringLiteral("0.00"), x); }

void information(const QString& text) { messageDlg(text, MsgType::Information, mbOK); }
void warnung(const QString& text) { messageDlg(text, MsgType::Warning, mbCancel); }

// Without autoFillBackground a label or frame would not paint its own Window colour. The palette
// is copied from the widget and two roles are changed, so its other colours stay as they were.
void farbe(QWidget* w, const QColor& hintergrund, const QColor& schrift)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, hintergrund);
    p.setColor(QPalette::WindowText, schrift);
    w->setPalette(p);
}

// A date field that can stand for "no date", which QDateEdit itself does not offer. The minimum
// date 01.01.1900 takes that part and is displayed as a blank. datumVon and datumSetzen translate
// it, so other code should go through these two.
QDateEdit* datumsfeld(QWidget* owner, const char* name)
{
    auto* d = benannt(new QDateEdit(owner), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The text has to be a space: Qt takes an empty special value text as switched off and would
    // then display 01.01.1900.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}

// the order module of the program, when it is part of it
T_dataAuftrag* auftragsmodul(QObject* owner)
{
    // Asking the register first lets callers treat a missing order module as a normal case. They
    // test the result for null and skip the planning transfer.
    if (!Formularregister().modulVorhanden(QStringLiteral("T_dataAuftrag")))
        return nullptr;
    // qobject_cast gives null when the register returns an object of another class, so that ends
    // like a missing module.
    return qobject_cast<T_dataAuftrag*>(Formularregister().modulErzeugen(QStringLiteral("T_dataAuftrag"), owner));
}

// Turns the minimum date back into an invalid QDate. A blank field thus reaches the callers as
// invalid, while 05.03.2024 comes through unchanged.
QDate datumVon(const QDateEdit* d) { return d->date() == d->minimumDate() ? QDate() : d->date(); }
// The reverse of datumVon: an invalid date sets the field to its minimum date, which appears
// blank.
void datumSetzen(QDateEdit* d, const QDate& x) { d->setDate(x.isValid() ? x : d->minimumDate()); }

} // namespace

// Builds the widgets, reads the call key and connects the signals, but loads no order data.
// Loading waits for the first show or activation in _Erste_Aktivierung, which relies on
// m_uebergabeOk and the numbers set here.
TFDispoAuftrag::TFDispoAuftrag(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDispoAuftrag"));
    setClassName(QStringLiteral("TFDispoAuftrag"));
    setFormStyle(FormStyle::MdiChild);
    setCaption(QStringLiteral("Disposition Auftrag"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1100, 720);
    m_dienst = new TDispoAuftragDienst(this);
    // Taken once at construction, so the status banner refers to the time of the call and not to
    // that of a later refresh.
    m_aufrufzeit = QDateTime::currentDateTime();

    // the key: order, position, disposed state at the call and root node
    const TFormularSchluessel schluessel = _Formularschluessel(this);
    int nr = 0, pos = 0;
    // Order and position number come out of the first two key parts. On failure the window is
    // still built; m_uebergabeOk then keeps _Erste_Aktivierung from loading anything.
    m_uebergabeOk = TDispoAuftragDienst::Uebergabe_Lesen(schluessel.Schluessel, schluessel.Schluessel_2, nr, pos);
    m_position.AuftragNr = nr;
    m_position.AufPos = pos;
    m_zustandAufruf = schluessel.Schluessel_3.trimmed();
    bool ok = false;
    // toInt gives 0 for text that is not a number, so ok has to tell a real 0 from a failure. "17"
    // becomes 17, while an empty or unreadable part becomes -1.
    m_wurzelAufruf = schluessel.Schluessel_4.trimmed().toInt(&ok);
    if (!ok)
        m_wurzelAufruf = -1;

    auto* v = new QVBoxLayout(this);
    ip_DispoStatus_Aufruf = benannt(new QFrame(this), "ip_DispoStatus_Aufruf");
    auto* sl = new QHBoxLayout(ip_DispoStatus_Aufruf);
    lbl_DispoStatus_Aufruf = benannt(new QLabel(ip_DispoStatus_Aufruf), "lbl_DispoStatus_Aufruf");
    sl->addWidget(lbl_DispoStatus_Aufruf);
    v->addWidget(ip_DispoStatus_Aufruf);
    Lbl_Hinweis_Dispo = benannt(new QLabel(this), "Lbl_Hinweis_Dispo");
    v->addWidget(Lbl_Hinweis_Dispo);
    auto* deckung = new QHBoxLayout;
    lbl_Lagerdeckung_Hinweis = benannt(new QLabel(this), "lbl_Lagerdeckung_Hinweis");
    AdvGlowBtn_LagerAuftragDecken = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_LagerAuftragDecken"),
                                                      QStringLiteral("Diesen Auftrag über Lagerauftrag decken"));
    deckung->addWidget(lbl_Lagerdeckung_Hinweis, 1);
    deckung->addWidget(AdvGlowBtn_LagerAuftragDecken);
    v->addLayout(deckung);

    auto* split = benannt(new QSplitter(Qt::Horizontal, this), "Splitter1");
    v->addWidget(split, 1);
    // A widget created with the splitter as parent is taken into it by Qt, so there is no
    // addWidget. The order of creation puts the tree on the left and the panel on the right.
    auto* links = new QWidget(split);
    auto* lv = new QVBoxLayout(links);
    Baum = benannt(new QTreeWidget(links), "Baum");
    Baum->setHeaderHidden(true);
    // Several nodes can be marked for deletion or for the demand list, while the panel on the
    // right follows the one current item.
    Baum->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv->addWidget(Baum, 1);
    auto* bl = new QHBoxLayout;
    AdvGlowBtn_Refresh =
        fensterbau::knopf(links, QStringLiteral("AdvGlowBtn_Refresh"),
                          QStringLiteral("Alle Positionen reservieren und disponieren"));
    btn_Fehlende_In_Bedarfsliste = fensterbau::knopf(links, QStringLiteral("FehlendeTeileinBedarfslistestellen1"),
                                                     QStringLiteral("Alle nicht disponierten Teile/Material in Bedarfsliste stellen"));
    btn_Teil_Loeschen =
        fensterbau::knopf(links, QStringLiteral("PM_Teil_Loeschen"), QStringLiteral("Artikel / Material löschen"));
    bl->addWidget(AdvGlowBtn_Refresh);
    bl->addWidget(btn_Fehlende_In_Bedarfsliste);
    bl->addWidget(btn_Teil_Loeschen);
    btn_GesamteDispoLoeschen =
        fensterbau::knopf(links, QStringLiteral("PM_GesamteDispoLoeschen"),
                          QStringLiteral("Gesamte Disposition löschen"));
    bl->addWidget(btn_GesamteDispoLoeschen);
    lv->addLayout(bl);

    auto* rechts = new QWidget(split);
    auto* rv = new QVBoxLayout(rechts);
    auto* panel = benannt(new QGroupBox(QStringLiteral("Teil"), rechts), "gbTeil");
    auto* f = new QFormLayout(panel);
    lbTeileID = benannt(new QLabel(panel), "lbTeileID");
    f->addRow(QStringLiteral("Teile-ID"), lbTeileID);
    // Fields made here start read-only because most of them display calculated figures. A field
    // meant for input has to be released afterwards, as happens with tResMenge.
    auto feld = [&](const char* name, const QString& titel) {
        auto* e = benannt(new QLineEdit(panel), name);
        e->setReadOnly(true);
        f->addRow(titel, e);
        return e;
    };
    edBedarf = feld("edBedarf", QStringLiteral("Bedarf für Auftrag"));
    tResMenge = feld("tResMenge", QStringLiteral("Reservierte Menge"));
    tResMenge->setReadOnly(false);
    dResTermin = datumsfeld(panel, "dResTermin");
    // Display only: BaumChange fills it with the date that Bedarf_Ermitteln returns for the node.
    dResTermin->setEnabled(false);
    f->addRow(QStringLiteral("Res. Termin"), dResTermin);
    tZuteilungsmenge = feld("tZuteilungsmenge", QStringLiteral("Zuteilung aus Lagerbestand"));
    cbReserviert = benannt(new QCheckBox(QStringLiteral("Reserviert"), panel), "cbReserviert");
    cbReserviert->setEnabled(false);
    cbDisponiert = benannt(new QCheckBox(QStringLiteral("Disponiert"), panel), "cbDisponiert");
    f->addRow(cbReserviert, cbDisponiert);
    BtReservieren = fensterbau::knopf(panel, QStringLiteral("BtReservieren"), QStringLiteral("Reservieren"));
    BtResLoeschen = fensterbau::knopf(panel, QStringLiteral("BtResLoeschen"), QStringLiteral("Reservierung löschen"));
    f->addRow(BtReservieren, BtResLoeschen);
    edLagerBestand = feld("edLagerBestand", QStringLiteral("Lagerbestand"));
    edMindestBestand = feld("edMindestBestand", QStringLiteral("- Min.-Bestand"));
    edReservierBestand = feld("edReservierBestand", QStringLiteral("- Reservierung"));
    edFreibestand = feld("edFreibestand", QStringLiteral("= Freier Bestand"));
    edBestellbestand = feld("edBestellbestand", QStringLiteral("+ Bestellungen"));
    edFertigungsBestand = feld("edFertigungsBestand", QStringLiteral("+ in Aufträgen"));
    edBedarfsliste = feld("edBedarfsliste", QStringLiteral("+ in Bedarfsliste"));
    edVerfuegbar = feld("edVerfuegbar", QStringLiteral("= Verfügbar"));
    rv->addWidget(panel);

    gbOffenerBedarf = benannt(new QGroupBox(QStringLiteral("Offener Bedarf"), rechts), "gbOffenerBedarf");
    auto* of = new QFormLayout(gbOffenerBedarf);
    edMenge = benannt(new QLineEdit(gbOffenerBedarf), "edMenge");
    of->addRow(QStringLiteral("Menge"), edMenge);
    edBereitstellungsTermin = datumsfeld(gbOffenerBedarf, "edBereitstellungsTermin");
    of->addRow(QStringLiteral("Termin"), edBereitstellungsTermin);
    btMenge_Termin_speichern =
        fensterbau::knopf(gbOffenerBedarf, QStringLiteral("btMenge_Termin_speichern"), QStringLiteral("Speichern"));
    BtAnfFertigung = fensterbau::knopf(gbOffenerBedarf, QStringLiteral("BtAnfFertigung"),
                                       QStringLiteral("In Bedarfsliste einstellen"));
    BtAnfFertigung->setToolTip(QStringLiteral("Bedarf anfordern"));
    BtBestellung =
        fensterbau::knopf(gbOffenerBedarf, QStringLiteral("BtBestellung"), QStringLiteral("Direkt bestellen"));
    BtBestellung->setToolTip(QStringLiteral("Neue Bestellung erzeugen"));
    auto* ob = new QHBoxLayout;
    ob->addWidget(btMenge_Termin_speichern);
    ob->addWidget(BtAnfFertigung);
    ob->addWidget(BtBestellung);
    of->addRow(ob);
    rv->addWidget(gbOffenerBedarf);
    lbl_Dispo_Info = benannt(new QLabel(rechts), "lbl_Dispo_Info");
    lbl_Dispo_Info->setWordWrap(true);
    rv->addWidget(lbl_Dispo_Info);

    // the node's requisitions and the part's purchase positions
    auto* listen = new QHBoxLayout;
    // The eight columns are filled by position in _Anforderungsliste_Laden, where column 5 carries
    // the tick. A change of the column order has to be made in both places.
    grdAnforderungen = benannt(new QTableWidget(0, 8, rechts), "grdAnforderungen");
    grdAnforderungen->setHorizontalHeaderLabels({QStringLiteral("Menge"), QStringLiteral("Termin"),
                                                 QStringLiteral("für Auftrag"), QStringLiteral("Pos."),
                                                 QStringLiteral("Bestell-Nr."), QStringLiteral("Best.erl."),
                                                 QStringLiteral("Fert.Auf."), QStringLiteral("Pos.")});
    grdAnforderungen->setToolTip(
        QStringLiteral("alle offenen Anforderungen von gleichem Teil\r\nu. erzeugte Anforderung für Auftrag."));
    // Six columns filled by position in _Bestellliste_Laden, again with the tick in column 5. The
    // first header is clickable, see the connection to sectionClicked.
    grdBestellung = benannt(new QTableWidget(0, 6, rechts), "grdBestellung");
    grdBestellung->setHorizontalHeaderLabels({QStringLiteral("Best.Nr.*"), QStringLiteral("Pos"),
                                              QStringLiteral("Menge"), QStringLiteral("Termin"),
                                              QStringLiteral("geliefert"), QStringLiteral("Erledigt")});
    grdBestellung->setToolTip(QStringLiteral(
        "laufende Bestellungen \r\nmit diesem Teil/Material \r\nbzw. zu diesem Teil gehörende Bestellung"));
    // Read-only grids with one selectable row: the menu and header actions work on the current row
    // and use its index to look into the loaded list.
    for (QTableWidget* g : {grdAnforderungen, grdBestellung}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        listen->addWidget(g);
    }
    rv->addLayout(listen, 1);

    // Columns 0 to 5 hold text and column 6 the tick for a finished operation.
    // _Arbeitsgaenge_Oeffnen and grdArbeitItemChanged both use the fixed index 6.
    grdArbeit = benannt(new QTableWidget(0, 7, rechts), "grdArbeit");
    grdArbeit->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Kosten-\nstelle *"),
                                          QStringLiteral("Arbeitsgang"), QStringLiteral("Rüsten"),
                                          QStringLiteral("Fertigen"), QStringLiteral("Ende"),
                                          QStringLiteral("Erledigt")});
    grdArbeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArbeit->setSelectionBehavior(QAbstractItemView::SelectRows);
    rv->addWidget(grdArbeit, 1);
    auto* ag = new QHBoxLayout;
    AdvGlowBtn_AddAG = fensterbau::knopf(rechts, QStringLiteral("AdvGlowBtn_AddAG"), QStringLiteral("Hinzufügen"));
    AdvGlowBtn_DeleteAG = fensterbau::knopf(rechts, QStringLiteral("AdvGlowBtn_DeleteAG"), QStringLiteral("Löschen"));
    AdvGlowBtn_SaveAG = fensterbau::knopf(rechts, QStringLiteral("AdvGlowBtn_SaveAG"), QStringLiteral("Aktualisieren"));
    ag->addWidget(AdvGlowBtn_AddAG);
    ag->addWidget(AdvGlowBtn_DeleteAG);
    ag->addWidget(AdvGlowBtn_SaveAG);
    rv->addLayout(ag);

    // Clearing and refilling the tree also moves the current item. m_baumLaedt holds these signals
    // back, as BaumChange would otherwise query the database for half-built trees.
    connect(Baum, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_baumLaedt)
            BaumChange();
    });
    connect(BtReservieren, &QPushButton::clicked, this, &TFDispoAuftrag::BtReservierenClick);
    connect(BtResLoeschen, &QPushButton::clicked, this, &TFDispoAuftrag::BtResLoeschenClick);
    // clicked comes from the user and not from setChecked. With toggled, filling the panel for
    // another node would write that node's state back to the database.
    connect(cbDisponiert, &QCheckBox::clicked, this, &TFDispoAuftrag::cbDisponiertClick);
    connect(btMenge_Termin_speichern, &QPushButton::clicked, this, &TFDispoAuftrag::btMenge_Termin_speichernClick);
    connect(BtAnfFertigung, &QPushButton::clicked, this, &TFDispoAuftrag::BtAnfFertigungClick);
    connect(BtBestellung, &QPushButton::clicked, this, &TFDispoAuftrag::BtBestellungClick);
    _Bedarfsliste_Menue_Aufbauen();
    // A click on the first header opens the purchase order of the current row, not one that
    // belongs to the header. guarded wraps the call because it runs straight out of a signal.
    connect(grdBestellung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 0)
            mv::vcl::guarded([this] { _Bestellung_Der_Zeile_Oeffnen(); });
    });
    connect(AdvGlowBtn_Refresh, &QPushButton::clicked, this, &TFDispoAuftrag::AdvGlowBtn_RefreshClick);
    connect(btn_Fehlende_In_Bedarfsliste, &QPushButton::clicked, this, &TFDispoAuftrag::_Fehlende_In_Bedarfsliste);
    connect(btn_Teil_Loeschen, &QPushButton::clicked, this, &TFDispoAuftrag::PM_Teil_LoeschenClick);
    // true closes the window after the deletion. The switch of the cover mode calls the same
    // method with false, since it goes on working in this window.
    connect(btn_GesamteDispoLoeschen, &QPushButton::clicked, this, [this] { _GesamteDispoLoeschen(true); });
    connect(AdvGlowBtn_LagerAuftragDecken, &QPushButton::clicked, this,
            &TFDispoAuftrag::AdvGlowBtn_LagerAuftragDeckenClick);
    connect(AdvGlowBtn_AddAG, &QPushButton::clicked, this, &TFDispoAuftrag::_Arbeitsgang_Neu);
    // itemChanged also fires when code fills the grid, so _Arbeitsgaenge_Oeffnen has to block the
    // grid's signals while it does so.
    connect(grdArbeit, &QTableWidget::itemChanged, this, &TFDispoAuftrag::grdArbeitItemChanged);
    connect(AdvGlowBtn_DeleteAG, &QPushButton::clicked, this, &TFDispoAuftrag::AdvGlowBtn_DeleteAGClick);
    connect(AdvGlowBtn_SaveAG, &QPushButton::clicked, this, &TFDispoAuftrag::_Arbeitsgaenge_Oeffnen);

    if (!m_uebergabeOk)
        messageDlg(QStringLiteral("Fehler bei Auswertung der Übergabeparameter."), MsgType::Error, mbCancel);
    _Dispostatus_Aufruf_Anzeigen();
    _Menue_Aufbauen();
}

// --- loading and the tree -----------------------------------------------------------------------

bool TFDispoAuftrag::_Aufpos_Laden()
{
    // The key is kept aside because the next statement overwrites m_position as a whole. If the
    // order is not found both numbers are put back, and the position still names what was asked
    // for.
    const int nr = m_position.AuftragNr, pos = m_position.AufPos;
    m_position = m_dienst->Position_Laden(nr, pos);
    if (!m_position.Gefunden) {
        m_position.AuftragNr = nr;
        m_position.AufPos = pos;
        messageDlg(QStringLiteral("Der Auftrag wurde nicht gefunden !"), MsgType::Error, mbCancel);
        return false;
    }
    // The planning mark starts with the stored value and becomes "aktualis." or "löschen" as the
    // user works. _Dispostatus_Aktualisieren passes the current value on when it writes the
    // status.
    m_planKz = m_position.PlanFauserKz;
    setCaption(QStringLiteral("Disposition Auftrag ") + QString::number(m_position.AuftragNr) + QStringLiteral(" / Pos. ")
               + QString::number(m_position.AufPos));
    // A stock order cannot itself be covered by another stock order, so the hint and the button
    // for switching the cover mode disappear.
    if (m_position.LagerAuf == QLatin1String("J")) {
        lbl_Lagerdeckung_Hinweis->hide();
        AdvGlowBtn_LagerAuftragDecken->hide();
        if (_dataGlobal && _dataGlobal->Dispo_Lagerauftrag_ErsteEbene.trimmed() == QLatin1String("J"))
            AdvGlowBtn_Refresh->setText(QStringLiteral("Nur Teile/Material der ersten Ebene reservieren."));
    }
    // Appends to whatever caption the button has by now, which may be the first-level text set
    // just above. A second run of this method would append the sentence again.
    if (m_position.AuftragTyp == QLatin1String("Lagerauftrag Teilesatz"))
        AdvGlowBtn_Refresh->setText(AdvGlowBtn_Refresh->text() + QStringLiteral(" Unterteile in die Bedarfsliste stellen. "));
    _Lagerdeckung_Hinweis_Anzeigen();
    return true;
}

// Shows the current cover mode, while the button names the opposite one that a click leads to.
// Called after loading and again after the mode was switched, so both texts follow
// m_position.Deckung.
void TFDispoAuftrag::_Lagerdeckung_Hinweis_Anzeigen()
{
    if (m_position.Deckung == QLatin1String("J")) {
        lbl_Lagerdeckung_Hinweis->setText(
            QStringLiteral("Hinweis: Dieser Auftrag wird nicht gefertigt, sondern durch separaten Lagerauftrag gedeckt!"));
        farbe(lbl_Lagerdeckung_Hinweis, palette().color(QPalette::Window), Qt::red);
        AdvGlowBtn_LagerAuftragDecken->setText(QStringLiteral("Diesen Auftrag nach Standard decken"));
    } else {
        lbl_Lagerdeckung_Hinweis->setText(
            QStringLiteral("Hinweis: Dieser Auftrag wird standardmäßig gedeckt (nicht durch Lagerauftrag)!"));
        farbe(lbl_Lagerdeckung_Hinweis, palette().color(QPalette::Window), palette().color(QPalette::WindowText));
        AdvGlowBtn_LagerAuftragDecken->setText(QStringLiteral("Diesen Auftrag über Lagerauftrag decken"));
    }
}

// Banner with the state handed over in the call key, not the state in the database; that one
// appears in Lbl_Hinweis_Dispo. If the service has no text for the key, the banner stays empty.
void TFDispoAuftrag::_Dispostatus_Aufruf_Anzeigen()
{
    QString text;
    QColor c;
    if (!TDispoAuftragDienst::Status_Aufruf(m_zustandAufruf, m_wurzelAufruf, m_aufrufzeit, text, c))
        return;
    lbl_DispoStatus_Aufruf->setText(text);
    farbe(ip_DispoStatus_Aufruf, c, m_zustandAufruf == QLatin1String("J") ? palette().color(QPalette::Base)
                                                                          : palette().color(QPalette::WindowText));
}

// Showing and activating both lead to the first load, as either may come first. The flag in
// _Erste_Aktivierung makes the second call do nothing.
void TFDispoAuftrag::doShow()
{
    TFQuorForm_MV::doShow();
    _Erste_Aktivierung();
}

void TFDispoAuftrag::doActivate()
{
    TFQuorForm_MV::doActivate();
    _Erste_Aktivierung();
}

// Loads the position, creates or finds its part tree, shows it and writes the status, once per
// window. A position that cannot be loaded ends the process here, and a later activation does not
// try again.
void TFDispoAuftrag::_Erste_Aktivierung()
{
    if (!m_ersteAktivierung)
        return;
    // Cleared before the work starts: the message boxes opened during loading can bring a further
    // activation, which would otherwise load a second time.
    m_ersteAktivierung = false;
    if (!m_uebergabeOk || !_Aufpos_Laden())
        return;
    WaitCursor warten;
    // Set by Baum_Erzeugen when the tree had to be created. An existing tree leaves it false, so
    // merely opening the window does not count as a change.
    bool neu = false;
    try {
        // Two kinds of failure are handled. A failed result is shown and gives root -1, an
        // exception is reported and gives root 0. In both cases the window goes on and displays
        // what the database holds.
        const TErgebnis<int> wurzel = m_dienst->Baum_Erzeugen(m_position, &neu);
        _Ergebnis_Zeigen(wurzel, QStringLiteral("TFDispoAuftrag._Stueckfert_Erzeugen()"));
        m_wurzel = wurzel.wertOder(-1);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFDispoAuftrag._Stueckfert_Erzeugen()"),
                                        QStringLiteral("Der Teilebaum konnte nicht erzeugt werden."),
                                        QString::fromUtf8(e.what()), &e);
        m_wurzel = 0;
    }
    if (neu) {
        // A newly created tree changes the order, so the planning mark is set, the planning link
        // is to hear of it on closing, and other windows are told at once.
        m_planKz = QStringLiteral("aktualis.");
        m_geaendert = true;
        _Auftrag_Benachrichtigen();
    }
    // The tree has to stand before the root can be selected. Selecting it fires
    // currentItemChanged, and that fills the panel through BaumChange.
    _Baum_Aufbauen();
    if (Baum->topLevelItemCount() > 0)
        Baum->setCurrentItem(Baum->topLevelItem(0));
    _Dispostatus_Aktualisieren();
}

// Writes one node into its item: text, number, part type picture and the tick for "J". The number
// under kNummerRolle is needed by knotenItem, which finds the parents of later nodes through it.
void TFDispoAuftrag::knotenAnzeigen(QTreeWidgetItem* item, const TDispoKnoten& k)
{
    item->setText(0, TDispoAuftragDienst::Knoten_Text(k, k.Bedarf));
    item->setData(0, kNummerRolle, k.Nummer);
    item->setIcon(0, dispo::teileartBild(k.TeileArt));
    item->setCheckState(0, k.Disponiert == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
}

// Walks the whole tree and returns null if the number is not shown. Callers must test for that,
// since a node can be gone after a deletion or a new disposition.
QTreeWidgetItem* TFDispoAuftrag::knotenItem(int nummer) const
{
    for (QTreeWidgetItemIterator it(Baum); *it; ++it)
        if ((*it)->data(0, kNummerRolle).toInt() == nummer)
            return *it;
    return nullptr;
}

// Rebuilds the tree from the database and returns to the node that was current. The service has to
// deliver parents before their children, because an item is hung under a parent that is already
// shown.
void TFDispoAuftrag::_Baum_Aufbauen()
{
    // Remembered before clear. As m_baumLaedt keeps BaumChange from running meanwhile, m_knoten
    // still describes the old node here.
    const int aktuell = m_knoten.Nummer;
    m_baumLaedt = true;
    Baum->clear();
    for (const TDispoKnoten& k : m_dienst->Baum_Lesen(m_position)) {
        QTreeWidgetItem* item = nullptr;
        // Parent number 0 marks a top node. With the list 5 (parent 0), 7 (parent 5), item 5 goes
        // to the top level and 7 is placed below it.
        if (k.OberteileID == 0) {
            item = new QTreeWidgetItem(Baum);
        } else {
            QTreeWidgetItem* ober = knotenItem(k.OberteileID);
            if (!ober)
                break;  // a node whose parent is not shown ends the display
            item = new QTreeWidgetItem(ober);
        }
        knotenAnzeigen(item, k);
    }
    Baum->expandAll();
    // Released before the selection is restored, so that setCurrentItem reaches BaumChange and the
    // panel is loaded for the node. If the old node no longer exists, nothing is selected here and
    // the caller decides.
    m_baumLaedt = false;
    if (aktuell > 0)
        if (QTreeWidgetItem* i = knotenItem(aktuell))
            Baum->setCurrentItem(i);
}

// Refreshes the ticks without rebuilding, which keeps selection and expansion. Needed after writes
// to a node, as these can change the flags of other nodes too.
void TFDispoAuftrag::baumHakenLesen()
{
    // the database carries flags up the tree: show what it holds
    QHash<int, QString> stand;
    for (const TDispoKnoten& k : m_dienst->Baum_Lesen(m_position))
        stand.insert(k.Nummer, k.Disponiert);
    m_baumLaedt = true;
    // A number missing from the map yields an empty string, so an item whose node has gone from
    // the database appears unticked.
    for (QTreeWidgetItemIterator it(Baum); *it; ++it)
        (*it)->setCheckState(0, stand.value((*it)->data(0, kNummerRolle).toInt()) == QLatin1String("J") ? Qt::Checked
                                                                                                        : Qt::Unchecked);
    m_baumLaedt = false;
}

// Has the service determine and store the disposed state of the position, then colours the hint
// line to match. It returns that state, or an empty string if no position is loaded or the writing
// failed.
QString TFDispoAuftrag::_Dispostatus_Aktualisieren()
{
    if (!m_position.Gefunden)
        return QString();
    QString zustand;
    try {
        zustand = m_dienst->Dispostatus_Schreiben(m_position, m_wurzel, m_planKz);
    } catch (const std::exception&) {
        // The exception stops here, so callers such as doDestroy carry on with their remaining
        // steps after a failure.
        Lbl_Hinweis_Dispo->setText(QStringLiteral("    Hinweis: Es ist ein Fehler bei der Disposition aufgetreten."));
        farbe(Lbl_Hinweis_Dispo, Qt::red, Qt::white);
        messageDlg(QStringLiteral("Fehler beim Ermitteln von cDisponiert."), MsgType::Warning, mbOK);
        return QString();
    }
    if (zustand == QLatin1String("J")) {
        Lbl_Hinweis_Dispo->setText(QStringLiteral("    Hinweis: Die Auftragsposition ist vollständig disponiert."));
        farbe(Lbl_Hinweis_Dispo, Qt::green, Qt::white);
    } else {
        Lbl_Hinweis_Dispo->setText(QStringLiteral("    Hinweis: Die Auftragsposition ist nicht vollständig disponiert."));
        farbe(Lbl_Hinweis_Dispo, Qt::yellow, palette().color(QPalette::WindowText));
    }
    return zustand;
}

void TFDispoAuftrag::_Auftrag_Benachrichtigen()
{
    TDispoAuftragDienst::Auftrag_Benachrichtigen(m_position.AuftragNr, m_position.AufPos);
}

// Last steps on closing, for a loaded position: write the status, notify others, then inform the
// planning link. The status comes first so that whoever reacts to the notification finds it
// written.
void TFDispoAuftrag::doDestroy()
{
    if (m_position.Nummer > 0) {
        _Dispostatus_Aktualisieren();
        _Auftrag_Benachrichtigen();
        if (m_geaendert) {
            // the planning link hears of the change through the order module
            if (T_dataAuftrag* m = auftragsmodul(this))
                _Ergebnis_Zeigen(m->_Planung_Uebergabe_SetAuftrag(m_position.AuftragNr, m_position.AufPos,
                                                                  QStringLiteral("U"), m_position.Nummer),
                                 QStringLiteral("_Planung_Uebergabe_SetAuftrag"));
        }
    }
    // The base class comes last, because the steps above still use the service and the window as
    // owner of the order module.
    TFQuorForm_MV::doDestroy();
}

// --- the node panel -------------------------------------------------------------------------------

void TFDispoAuftrag::BaumChange()
{
    // Fills the whole right side for the current tree item. Handlers call it after their writes
    // too, as it reads the node, its requirement and stocks, the reservation and the lists afresh.
    // m_knoten, which the other handlers work on, is set here.
    QTreeWidgetItem* item = Baum->currentItem();
    // Emptied first, so that each early return below leaves no node behind. The button handlers
    // then see number 0 and do nothing.
    m_knoten = TDispoKnoten();
    for (QLineEdit* e : {edBedarf, tResMenge, tZuteilungsmenge, edLagerBestand, edMindestBestand, edReservierBestand,
                         edFreibestand, edBestellbestand, edFertigungsBestand, edBedarfsliste, edVerfuegbar, edMenge})
        e->clear();
    grdArbeit->setRowCount(0);
    grdAnforderungen->setRowCount(0);
    grdBestellung->setRowCount(0);
    m_anforderungen.clear();
    m_bestellungen.clear();
    if (!item)
        return;
    const int nummer = item->data(0, kNummerRolle).toInt();
    // The item knows just its number, so the record is read again from the database. Flags or
    // quantities changed since the tree was built are thereby current.
    for (const TDispoKnoten& k : m_dienst->Baum_Lesen(m_position))
        if (k.Nummer == nummer)
            m_knoten = k;
    // The node is still in the tree but no longer in the database; the panel stays empty.
    if (m_knoten.Nummer == 0)
        return;
    lbTeileID->setText(QString::number(nummer));
    const bool material = m_knoten.TeileArt == QLatin1String("M");
    // The kind of requisition decides the title: K, M and D lead to buying, other kinds to
    // production. BtBestellung follows a similar rule further down.
    const QString art = TDispoAuftragDienst::Anforderungsart(m_knoten.TeileArt);
    gbOffenerBedarf->setTitle(art == QLatin1String("K") || art == QLatin1String("M") || art == QLatin1String("D")
                                  ? QStringLiteral("Offener Bedarf -> Bestellen")
                                  : QStringLiteral("Offener Bedarf -> Fertigen"));
    QDate termin;
    // Has to run before the stocks are read, as it also supplies the date for which
    // Bestaende_Ermitteln works out reservations, orders and available quantity.
    const double bedarf = m_dienst->Bedarf_Ermitteln(nummer, &termin);
    edBedarf->setText(zahl(bedarf));
    const TErgebnis<TDispoBestaende> bestaende = m_dienst->Bestaende_Ermitteln(m_knoten.TeileArt, m_knoten.TeileNr, termin);
    _Ergebnis_Zeigen(bestaende, QStringLiteral("TFDispoAuftrag._Arbeitsgaenge_Oeffnen()"));
    // unread, the fields show 0 as before
    const TDispoBestaende b = bestaende.wertOder(TDispoBestaende());
    edLagerBestand->setText(zahl(b.Lagerbestand));
    edMindestBestand->setText(zahl(b.Mindestbestand));
    edReservierBestand->setText(zahl(b.ReserviertTermin));
    edFreibestand->setText(zahl(b.Freibestand));
    edBestellbestand->setText(zahl(b.BestelltTermin));
    edFertigungsBestand->setText(zahl(b.FertigungTermin));
    edBedarfsliste->setText(zahl(b.BedarfslisteTermin));
    edVerfuegbar->setText(zahl(b.Verfuegbar));
    const bool reserviert = m_dienst->Reservierung_Vorhanden(nummer);
    cbReserviert->setChecked(reserviert);
    // an article not kept in stock counts as disposed, and so does everything below it
    if (!material && m_knoten.Lagerteil == QLatin1String("N")) {
        // Selecting such a node already writes: it is stored as disposed with an open quantity of
        // 0 and no date, and its lower parts are set too. A reader of the database sees this
        // without any button having been pressed.
        m_dienst->Knoten_Speichern(nummer, QStringLiteral("J"), bedarf, 0, QDate());
        m_dienst->Unterteile_Setzen(nummer, true);
        // The local copy is brought into line by hand, because m_knoten was read before the write.
        m_knoten.Disponiert = QStringLiteral("J");
        {
            QSignalBlocker sperre(cbDisponiert);
            cbDisponiert->setChecked(true);
        }
        BtReservieren->setEnabled(false);
        BtResLoeschen->setEnabled(false);
        BtBestellung->setEnabled(false);
        lbl_Dispo_Info->setText(QStringLiteral("kein Lagerteil!\nDas Teil ist kein Lagerteil und gilt deshalb als disponiert."));
        // Lower nodes were set as well, so the ticks are read again and the status of the position
        // is written anew. The lists are loaded here since this branch returns before the common
        // end.
        baumHakenLesen();
        _Dispostatus_Aktualisieren();
        _Anforderungsliste_Laden();
        _Bestellliste_Laden();
        _Arbeitsgaenge_Oeffnen();
        return;
    }
    const double zuteilung = m_dienst->Zuteilung(nummer);
    tZuteilungsmenge->setText(QLocale(QLocale::German).toString(zuteilung, 'f', 2));
    datumSetzen(dResTermin, termin);
    // Reserving needs an open requirement and no existing reservation, deleting needs an existing
    // one. The two buttons are therefore not enabled together.
    BtReservieren->setEnabled(!reserviert && bedarf > 0);
    BtResLoeschen->setEnabled(reserviert);
    BtAnfFertigung->setEnabled(true);
    // Starts disabled and is released below for a reserved, undisposed bought part or material. An
    // unreserved node keeps it disabled.
    BtBestellung->setEnabled(false);
    if (!reserviert) {
        // Proposes the full requirement as the quantity to reserve. A requirement of 12.5 gives
        // 12.50, zero or a negative one gives 0.00.
        tResMenge->setText(bedarf > 0 ? zahl(bedarf) : zahl(0));
        datumSetzen(edBereitstellungsTermin, QDate());
    } else {
        tResMenge->setText(zahl(m_dienst->Bedarf_Ermitteln(nummer)));
        // For a reserved node the open quantity and date come from the stored record, where
        // BtReservierenClick has put the rest not covered by the reservation.
        edMenge->setText(zahl(m_knoten.Fertigungsmenge));
        datumSetzen(edBereitstellungsTermin, m_knoten.Termin);
        if (m_knoten.Disponiert != QLatin1String("J") && (material || art == QLatin1String("K") || art == QLatin1String("D")))
            BtBestellung->setEnabled(true);
    }
    {
        // The tick is set from the data, so the signals are blocked and no handler takes it for an
        // input.
        QSignalBlocker sperre(cbDisponiert);
        cbDisponiert->setChecked(m_knoten.Disponiert == QLatin1String("J"));
    }
    const QString wort = material ? QStringLiteral("Material") : QStringLiteral("Teil");
    // Three cases: not reserved, reserved and disposed, reserved and still open. Within the
    // second, a requirement of 5 with an allotment of 5 reads as fully in stock, while an
    // allotment of 3 reads simply as disposed.
    QString info;
    if (!reserviert)
        info = QStringLiteral("Das ") + wort + QStringLiteral(" ist nicht reserviert!");
    else if (m_knoten.Disponiert == QLatin1String("J"))
        info = bedarf > 0 && zuteilung == bedarf
                   ? QStringLiteral("Das ") + wort + QStringLiteral(" ist vollständig auf Lager und dem Auftrag zugeteilt.")
                   : QStringLiteral("Das ") + wort + QStringLiteral(" ist disponiert.");
    else
        info = QStringLiteral("Das ") + wort + QStringLiteral(" ist nicht disponiert!");
    lbl_Dispo_Info->setText(info);
    _Anforderungsliste_Laden();
    // Has to run before the condition that follows. It disables BtBestellung when purchase
    // positions exist, and that condition enables it again for the cases in which a further order
    // is allowed.
    _Bestellliste_Laden();
    // a reserved, open bought part or material may be ordered directly also
    // beside its purchase positions; the order then asks first
    if (reserviert && m_knoten.Disponiert != QLatin1String("J")
        && (material || art == QLatin1String("K") || art == QLatin1String("D")))
        BtBestellung->setEnabled(true);
    _Arbeitsgaenge_Oeffnen();
}

void TFDispoAuftrag::_Anforderungsliste_Laden()
{
    // The list is the model behind the grid: row r shows element r, and gewaehlteAnforderung
    // relies on that. Sorting the grid would break the link.
    m_anforderungen = m_knoten.Nummer > 0 ? m_dienst->Anforderungen_Des_Knotens(m_knoten.Nummer, m_knoten.TeileNr)
                                          : QList<TDispoAnforderung>();
    grdAnforderungen->setRowCount(int(m_anforderungen.size()));
    const QLocale de(QLocale::German);
    for (int r = 0; r < m_anforderungen.size(); ++r) {
        const TDispoAnforderung& a = m_anforderungen[r];
        // The values stand in column order. Missing dates and order numbers of 0 become blank
        // cells, and the empty text at index 5 is the place for the tick.
        const QStringList werte{de.toString(a.Menge, 'f', 2),
                                a.Termin.isValid() ? a.Termin.toString(QStringLiteral("dd.MM.yy")) : QString(),
                                QString::number(a.OberaufNr),
                                QString::number(a.OberaufPos),
                                a.BestellNr > 0 ? QString::number(a.BestellNr) : QString(),
                                QString(),
                                a.UnteraufNr > 0 ? QString::number(a.UnteraufNr) : QString(),
                                a.UnteraufPos > 0 ? QString::number(a.UnteraufPos) : QString()};
        for (int c = 0; c < werte.size(); ++c) {
            auto* it = new QTableWidgetItem(werte[c]);
            if (c == 5)
                it->setCheckState(a.ErledigtLieferung == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
            // the rows of the current node stand out
            if (a.TeileID == m_knoten.Nummer) {
                it->setBackground(QColor(Qt::yellow));
                it->setForeground(QColor(Qt::black));
            }
            grdAnforderungen->setItem(r, c, it);
        }
    }
    // Selects the first row so that the context menu has a requisition to work on from the start.
    if (!m_anforderungen.isEmpty())
        grdAnforderungen->selectRow(0);
}

void TFDispoAuftrag::_Bestellliste_Laden()
{
    // As with the requisitions, row and list index have to stay equal, because
    // _Bestellung_Der_Zeile_Oeffnen reads the order number from the list by the current row.
    m_bestellungen = m_knoten.Nummer > 0 ? m_dienst->Bestellungen_Des_Knotens(m_knoten.Nummer, m_knoten.TeileNr)
                                         : QList<TDispoBestellposition>();
    grdBestellung->setRowCount(int(m_bestellungen.size()));
    const QLocale de(QLocale::German);
    for (int r = 0; r < m_bestellungen.size(); ++r) {
        const TDispoBestellposition& b = m_bestellungen[r];
        const QStringList werte{QString::number(b.BestNr), QString::number(b.BestPos), de.toString(b.Menge, 'f', 2),
                                b.Termin.isValid() ? b.Termin.toString(QStringLiteral("dd.MM.yy")) : QString(),
                                de.toString(b.Geliefert, 'f', 2), QString()};
        for (int c = 0; c < werte.size(); ++c) {
            auto* it = new QTableWidgetItem(werte[c]);
            if (c == 5)
                it->setCheckState(b.LieferKz == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
            // Marks the purchase positions made for this node. The extra test for a number above 0
            // keeps positions without a node from matching an empty m_knoten.
            if (b.TeileID == m_knoten.Nummer && m_knoten.Nummer > 0)
                it->setBackground(QColor(Qt::yellow));
            grdBestellung->setItem(r, c, it);
        }
    }
    // a part with purchase positions is not ordered directly once more from here
    if (!m_bestellungen.isEmpty())
        BtBestellung->setEnabled(false);
}

const TDispoAnforderung* TFDispoAuftrag::gewaehlteAnforderung() const
{
    // currentRow is -1 when no row is current, and the upper bound covers a list shorter than
    // expected. The pointer leads into m_anforderungen, so it must not be used after BaumChange
    // has reloaded that list.
    const int r = grdAnforderungen->currentRow();
    return r >= 0 && r < m_anforderungen.size() ? &m_anforderungen[r] : nullptr;
}

// Builds the context menu of the requisitions. The entries are created once; which of them are
// usable is decided at each opening by PM_BedarfslistePopup.
void TFDispoAuftrag::_Bedarfsliste_Menue_Aufbauen()
{
    PM_Bedarfsliste = new QMenu(grdAnforderungen);
    PM_Bedarfsliste->setObjectName(QStringLiteral("PM_Bedarfsliste"));
    // Takes the handler as a member pointer and runs it inside guarded, so the five entries share
    // one way of handling errors.
    auto eintrag = [this](const char* name, const QString& text, void (TFDispoAuftrag::*f)()) {
        QAction* a = PM_Bedarfsliste->addAction(text, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
        a->setObjectName(QLatin1String(name));
        return a;
    };
    PM_Anforderungloeschen = eintrag("PM_Anforderungloeschen", QStringLiteral("Anforderung löschen"),
                                     &TFDispoAuftrag::PM_AnforderungloeschenClick);
    PM_BedarfslisteOeffnen = eintrag("PM_BedarfslisteOeffnen", QStringLiteral("Anforderungen ansehen (Bedarfsliste)"),
                                     &TFDispoAuftrag::PM_BedarfslisteOeffnenClick);
    PM_BestellungOeffnen = eintrag("PM_BestellungOeffnen", QStringLiteral("Bestellung öffnen"),
                                   &TFDispoAuftrag::PM_BestellungOeffnenClick);
    PM_FertigungsauftragOeffnen = eintrag("PM_FertigungsauftragOeffnen", QStringLiteral("Fertigungsauftrag öffnen"),
                                          &TFDispoAuftrag::PM_FertigungsauftragOeffnenClick);
    PM_DispositionFertigungsauftragOeffnen =
        eintrag("PM_DispositionFertigungsauftragOeffnen", QStringLiteral("Disposition von Fertigungsauftrag öffnen"),
                &TFDispoAuftrag::PM_DispositionFertigungsauftragOeffnenClick);
    // aboutToShow comes before the menu is visible, so its entries match the row that is current
    // at that moment.
    connect(PM_Bedarfsliste, &QMenu::aboutToShow, this, [this] { PM_BedarfslistePopup(); });
    grdAnforderungen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdAnforderungen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area such as this grid, Qt gives the point in viewport coordinates. Mapping
        // it from the grid itself would shift the menu by the height of the header.
        PM_Bedarfsliste->popup(grdAnforderungen->viewport()->mapToGlobal(p));
    });
}

void TFDispoAuftrag::PM_BedarfslistePopup()
{
    const TDispoAnforderung* a = gewaehlteAnforderung();
    // A requisition with a purchase order number leads to that order, one without leads to
    // production. The two groups of entries exclude each other, and without a selected row just
    // the demand list remains usable.
    const bool bestellt = a && a->BestellNr != 0;
    PM_Anforderungloeschen->setEnabled(a != nullptr);
    PM_BestellungOeffnen->setEnabled(bestellt);
    PM_FertigungsauftragOeffnen->setEnabled(a && !bestellt);
    PM_DispositionFertigungsauftragOeffnen->setEnabled(a && !bestellt);
}

void TFDispoAuftrag::PM_AnforderungloeschenClick()
{
    const TDispoAnforderung* a = gewaehlteAnforderung();
    if (!a)
        return;
    QString meldung;
    // the rules first, the question only for a requisition that may go
    if (a->OberaufNr != m_position.AuftragNr || a->OberaufPos != m_position.AufPos || a->Erledigt == QLatin1String("J")) {
        m_dienst->Anforderung_Loeschen(m_position, a->Nummer, &meldung);
        if (!meldung.isEmpty())
            information(meldung);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die ausgewählte Anforderung löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // A refusal carries its reason in meldung; with an empty one the method ends quietly.
    if (!m_dienst->Anforderung_Loeschen(m_position, a->Nummer, &meldung)) {
        if (!meldung.isEmpty())
            information(meldung);
        return;
    }
    // Reloads the list, after which the pointer a is no longer valid. It has to stay the last
    // step.
    BaumChange();
}

void TFDispoAuftrag::PM_BedarfslisteOeffnenClick()
{
    // the demand list on this order position
    TBedarfslisteFilter filter;
    // Order and position together limit the demand list to what this window deals with.
    filter.AuftragNr = m_position.AuftragNr;
    filter.AufPos = m_position.AufPos;
    Schnittstelle<IBedarfsliste>().Bedarfsliste_Gefiltert(nullptr, filter);
}

void TFDispoAuftrag::PM_BestellungOeffnenClick()
{
    const TDispoAnforderung* a = gewaehlteAnforderung();
    if (!a || a->BestellNr == 0)
        return;
    _Bestellung_Oeffnen(a->BestellNr);
}

void TFDispoAuftrag::PM_FertigungsauftragOeffnenClick()
{
    const TDispoAnforderung* a = gewaehlteAnforderung();
    // The menu entry is also enabled for a requisition that has no production order yet. In that
    // case the click does nothing.
    if (!a || a->UnteraufNr <= 0)
        return;
    // the production order that covers the requisition
    _Lagerauftrag_Oeffnen(a->UnteraufNr);
}

void TFDispoAuftrag::PM_DispositionFertigungsauftragOeffnenClick()
{
    const TDispoAnforderung* a = gewaehlteAnforderung();
    if (!a || a->UnteraufNr <= 0)
        return;
    _Disposition_Oeffnen(a->UnteraufNr, a->UnteraufPos, -1, false, false);
}

void TFDispoAuftrag::_Bestellung_Der_Zeile_Oeffnen()
{
    const int r = grdBestellung->currentRow();
    if (r < 0 || r >= m_bestellungen.size())
        return;
    // The key holds order and position number, so the purchase order form is called for the
    // position of the row and not just for the order.
    _Formular_Oeffnen(QStringLiteral("TFBestell"), false, nullptr,
                      TFormularSchluessel(m_bestellungen[r].BestNr, m_bestellungen[r].BestPos));
}

// Reads a quantity and shows a message of the caller's choice, one for an empty field and one for
// unreadable text. A 0 counts as readable, so a caller that needs more than that has to test for
// it.
bool TFDispoAuftrag::mengeLesen(QLineEdit* feld, double& menge, const QString& leer, const QString& falsch)
{
    const QString t = feld->text().trimmed();
    if (t.isEmpty()) {
        information(leer);
        return false;
    }
    if (!mv::text::tryStrToFloat(t, menge)) {
        information(falsch);
        return false;
    }
    return true;
}

void TFDispoAuftrag::BtReservierenClick()
{
    if (m_knoten.Nummer == 0)
        return;
    // Asked again in the database although the button is disabled for reserved nodes, because the
    // panel may be older than a reservation made elsewhere.
    if (m_dienst->Reservierung_Vorhanden(m_knoten.Nummer)) {
        information(m_knoten.TeileArt == QLatin1String("M") ? QStringLiteral("Das Material ist bereits reserviert!")
                                                            : QStringLiteral("Das Teil ist bereits reserviert!"));
        return;
    }
    double menge = 0;
    if (!mengeLesen(tResMenge, menge, QStringLiteral("Sie haben keine Menge eingegeben!"),
                    QStringLiteral("Bitte eine Menge eingegeben!")))
        return;
    if (menge == 0) {
        information(QStringLiteral("Bitte eine Menge eingegeben!"));
        return;
    }
    // Returns the quantity that the reservation could not cover. It may be read only after
    // _Ergebnis_Zeigen has confirmed success, hence the early return before the dereference.
    const TErgebnis<double> reserviert = m_dienst->Reservieren(m_position, m_knoten, menge);
    if (!_Ergebnis_Zeigen(reserviert, QStringLiteral("TFDispoAuftrag._Reservieren()"))) {
        // a reservation written before the figures failed is shown
        baumHakenLesen();
        BaumChange();
        return;
    }
    const double rest = *reserviert;
    QDate termin;
    m_dienst->Bedarf_Ermitteln(m_knoten.Nummer, &termin);
    // A rest of 0 means disposed. If 10 are reserved and 4 remain uncovered, the node is stored as
    // "N" with requirement 10 and open quantity 4; with rest 0 it would be "J".
    m_dienst->Knoten_Speichern(m_knoten.Nummer, rest == 0 ? QStringLiteral("J") : QStringLiteral("N"), menge, rest,
                               termin);
    baumHakenLesen();
    BaumChange();
    // Comes after BaumChange, which clears and refills these fields. Set earlier, the values would
    // be lost.
    edMenge->setText(zahl(rest));
    datumSetzen(edBereitstellungsTermin, termin);
}

void TFDispoAuftrag::BtResLoeschenClick()
{
    if (m_knoten.Nummer == 0 || !m_dienst->Reservierung_Vorhanden(m_knoten.Nummer))
        return;
    // The main part is the top node, the one with parent number 0. For a stock order it is the
    // item being produced, so its reservation stays.
    if (m_knoten.OberteileID == 0 && m_position.LagerAuf == QLatin1String("J")) {
        messageDlg(QStringLiteral("Bei einem Lagerauftrag kann die Reservierung des Hauptteils nicht gelöscht werden."),
                   MsgType::Information, mbCancel);
        return;
    }
    if (messageDlg(QStringLiteral("Möchten Sie die Reservierung aufheben?"), MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    // The result is shown, but the reload follows in either case, so the panel displays what the
    // database holds even after a failed deletion.
    _Ergebnis_Zeigen(m_dienst->Reservierung_Loeschen(m_knoten.Nummer),
                     QStringLiteral("TFDispoAuftrag.BtResLoeschenClick()"));
    baumHakenLesen();
    BaumChange();
}

void TFDispoAuftrag::cbDisponiertClick()
{
    if (m_knoten.Nummer == 0)
        return;
    QDate termin;
    // Writes the user's decision with the current requirement. When clicked arrives the box has
    // already changed, so isChecked gives the new state.
    const double bedarf = m_dienst->Bedarf_Ermitteln(m_knoten.Nummer, &termin);
    // The open quantity stays as stored. The node keeps its own date if it has one, otherwise it
    // gets the date of the requirement.
    m_dienst->Knoten_Speichern(m_knoten.Nummer, cbDisponiert->isChecked() ? QStringLiteral("J") : QStringLiteral("N"),
                               bedarf, m_knoten.Fertigungsmenge, m_knoten.Termin.isValid() ? m_knoten.Termin : termin);
    baumHakenLesen();
    BaumChange();
}

void TFDispoAuftrag::btMenge_Termin_speichernClick()
{
    if (m_knoten.Nummer == 0)
        return;
    double menge = 0;
    if (!mv::text::tryStrToFloat(edMenge->text(), menge)) {
        warnung(QStringLiteral("Die Mengenangabe ist nicht korrekt!"));
        return;
    }
    // A blank date field comes back as invalid and is refused, because open quantity and date are
    // stored together.
    const QDate termin = datumVon(edBereitstellungsTermin);
    if (!termin.isValid()) {
        warnung(QStringLiteral("Die Terminangabe ist nicht korrekt!"));
        return;
    }
    // Changes open quantity and date but leaves the disposed flag as it is. The requirement is
    // determined afresh, since the same call writes it too.
    m_dienst->Knoten_Speichern(m_knoten.Nummer, m_knoten.Disponiert, m_dienst->Bedarf_Ermitteln(m_knoten.Nummer), menge,
                               termin);
    BaumChange();
}

void TFDispoAuftrag::AdvGlowBtn_RefreshClick()
{
    m_geaendert = true;
    WaitCursor warten;
    // Uses the program's disposition module if there is one. Otherwise a private instance is made,
    // which eigene releases at the end of the method.
    T_dataDisposition* d = _dataDisposition;
    std::unique_ptr<T_dataDisposition> eigene;
    if (!d) {
        eigene = std::make_unique<T_dataDisposition>();
        d = eigene.get();
    }
    d->_Auftrag_Disponieren(m_position.AuftragNr, m_position.AufPos);
    // The run collects its messages instead of showing them one by one. They are fetched before
    // the tree is rebuilt and displayed in turn.
    for (const TErgebnis<>& r : d->_Meldungen_Abholen())
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataDisposition"));
    _Baum_Aufbauen();
    _Dispostatus_Aktualisieren();
    // Called explicitly because _Baum_Aufbauen fills the panel just when it finds the earlier node
    // again. If none was selected, or the node is gone, this call brings the panel up to date.
    BaumChange();
}

// --- operations -------------------------------------------------------------------------------------

void TFDispoAuftrag::_Arbeitsgaenge_Oeffnen()
{
    // Must stand before the first change to the grid. Otherwise each tick set below would reach
    // grdArbeitItemChanged and be written back to the database as if the user had made it.
    const QSignalBlocker sperre(grdArbeit);
    grdArbeit->setRowCount(0);
    if (m_knoten.Nummer == 0)
        return;
    T_dataDisposition* d = _dataDisposition;
    std::unique_ptr<T_dataDisposition> eigene;
    if (!d) {
        eigene = std::make_unique<T_dataDisposition>();
        d = eigene.get();
    }
    // the operations with or without a cost centre row
    const auto liste = d->_Arbeitsplan_Lesen(m_knoten.Nummer);
    grdArbeit->setRowCount(int(liste.size()));
    for (int i = 0; i < liste.size(); ++i) {
        const TDispoArbeitsgang& a = liste.at(i);
        const QStringList werte{QString::number(a.AgPos), QString::number(a.KostSt), a.Arbgang, zahl(a.RZeit),
                                zahl(a.FZeit), a.Termin.toString(QStringLiteral("dd.MM."))};
        for (int c = 0; c < werte.size(); ++c) {
            auto* it = new QTableWidgetItem(werte.at(c));
            // The record number goes into the text cells as well as the tick cell: deleting reads
            // it from column 0, setting the tick from column 6.
            it->setData(Qt::UserRole, a.Nummer);
            grdArbeit->setItem(i, c, it);
        }
        auto* erledigt = new QTableWidgetItem;
        erledigt->setData(Qt::UserRole, a.Nummer);
        // The flags leave out editing but allow ticking, so the user can change the state of the
        // operation and not the cell text.
        erledigt->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        erledigt->setCheckState(a.Erledigt.trimmed() == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
        grdArbeit->setItem(i, 6, erledigt);
    }
}

void TFDispoAuftrag::grdArbeitItemChanged(QTableWidgetItem* item)
{
    // Other columns hold no input, so just a change in the tick column is stored.
    if (!item || item->column() != 6 || grdArbeit->signalsBlocked())
        return;
    const bool erledigt = item->checkState() == Qt::Checked;
    bool letzter = false;
    try {
        // Returns true when this was the last operation to be finished. The warning below depends
        // on it, as the tick alone does not cause a stock movement.
        letzter = m_dienst->Arbeitsgang_Erledigt_Setzen(item->data(Qt::UserRole).toInt(), erledigt);
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Der Arbeitsgang konnte nicht gespeichert werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return;
    }
    // Set after the write has succeeded. An operation that could not be stored does not mark the
    // order as changed.
    m_geaendert = true;
    m_planKz = QStringLiteral("aktualis.");
    if (letzter)
        messageDlg(QStringLiteral("Achtung!\r\nSie haben den letzten Arbeitsgang auf erledigt gesetzt.\r\nDamit hierdurch "
                                  "auch eine Lagerbewegung stattfindet, müssen Sie\r\neinen Zeitsatz in der "
                                  "Zeiterfassung mit Mengenangabe buchen!\r\nVerwenden Sie die manuelle oder die "
                                  "Barcode-Zeiterfassung."),
                   MsgType::Warning, mbOK);
}

void TFDispoAuftrag::_Arbeitsgang_Neu()
{
    if (m_knoten.Nummer == 0)
        return;
    // A new operation changes the plan, so the change flag and planning mark are set along with
    // it. The grid is then read again, which brings in the new record with its number.
    m_geaendert = true;
    m_planKz = QStringLiteral("aktualis.");
    m_dienst->Arbeitsgang_Neu(m_knoten.Nummer);
    _Arbeitsgaenge_Oeffnen();
}

void TFDispoAuftrag::AdvGlowBtn_DeleteAGClick()
{
    const int zeile = grdArbeit->currentRow();
    // currentRow is -1 without a current cell. The test comes before the question, so the user is
    // not asked about nothing.
    if (zeile < 0 || grdArbeit->rowCount() == 0)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie den Arbeitsgang löschen?"), MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    m_geaendert = true;
    m_planKz = QStringLiteral("aktualis.");
    // The record number comes from the cell in column 0, not from the visible operation number,
    // which could occur more than once.
    m_dienst->Arbeitsgang_Loeschen(grdArbeit->item(zeile, 0)->data(Qt::UserRole).toInt());
    _Arbeitsgaenge_Oeffnen();
}

// --- requisitions and purchase orders ---------------------------------------------------------------------

void TFDispoAuftrag::BtAnfFertigungClick()
{
    if (m_knoten.Nummer == 0)
        return;
    double menge = 0;
    // An unreadable quantity is passed on as 0 and a blank date as invalid. The check and its
    // message are left to the service, so there is no message of this method's own.
    const bool ok = mv::text::tryStrToFloat(edMenge->text(), menge);
    const QString meldung = m_dienst->In_Bedarfsliste(m_position, m_knoten, ok ? menge : 0,
                                                      datumVon(edBereitstellungsTermin));
    if (!meldung.isEmpty()) {
        // The beginning of the text decides between warning and information. If the service words
        // this message differently, it appears as an information.
        if (meldung.startsWith(QStringLiteral("Für die Anforderung")))
            warnung(meldung);
        else
            information(meldung);
        return;
    }
    baumHakenLesen();
    BaumChange();
}

void TFDispoAuftrag::BtBestellungClick()
{
    if (m_knoten.Nummer == 0)
        return;
    // a node that has its purchase order already gets a further one only on purpose
    double menge = 0;
    // The conditions run from cheap to expensive: readable quantity, existing order, question to
    // the user. With an unreadable quantity no question comes up, and Direkt_Bestellen receives
    // the raw text to judge for itself.
    if (mv::text::tryStrToFloat(edMenge->text().trimmed(), menge)
        && m_dienst->Bestellung_Des_Knotens_Vorhanden(m_knoten.Nummer, m_knoten.TeileNr)
        && messageDlg(QStringLiteral("Es liegt bereits eine Bestellung für diesen Auftrag vor.\r\nMöchten Sie eine weitere "
                                     "Bestellung anlegen?"),
                      MsgType::Confirmation, mbYesNo)
               != mrYes)
        return;
    QString meldung;
    // Returns the number of the new purchase order. Zero or less means that none was made, and
    // meldung then holds the reason.
    const int nr = m_dienst->Direkt_Bestellen(m_position, m_knoten, edMenge->text(), datumVon(edBereitstellungsTermin),
                                              &meldung);
    if (nr <= 0) {
        // Messages that begin this way concern missing input and appear as information, others as
        // errors. The distinction hangs on the wording used in the service.
        if (meldung.startsWith(QStringLiteral("Sie haben")))
            information(meldung);
        else
            messageDlg(meldung, MsgType::Error, mbOK);
        return;
    }
    BtBestellung->setEnabled(false);
    _Bestellung_Oeffnen(nr);
    // Reads the node and its purchase positions again, so the new order appears in the list and
    // BtBestellung is set by the usual rules.
    BaumChange();
}

void TFDispoAuftrag::_Fehlende_In_Bedarfsliste()
{
    if (messageDlg(QStringLiteral("Möchten Sie alle fehlenden, nicht disponierten Teile/Material in die Bedarfsliste "
                                  "stellen ?"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    // Receives the number of nodes passed over because they have no reservation. They are reported
    // separately, after the count of those placed in the list.
    int ohne = 0;
    const int n = m_dienst->Fehlende_In_Bedarfsliste(m_position, &ohne);
    baumHakenLesen();
    // Placing parts in the list can complete the disposition of the position, so the status is
    // written again before the counts are shown.
    _Dispostatus_Aktualisieren();
    information(QStringLiteral("Es wurden ") + QString::number(n) + QStringLiteral(" Teile/Material in die Bedarfsliste gestellt."));
    if (ohne > 0)
        warnung(QStringLiteral("Es gibt nicht reservierte Teile/Material ! \r\nDiese müssen erst reserviert werden, bevor "
                               "sie in die Bedarfsliste gestellt werden können !"));
    BaumChange();
}

void TFDispoAuftrag::_Selektierte_In_Bedarfsliste()
{
    if (messageDlg(QStringLiteral("Möchten Sie die selektierten Teile in die Bedarfsliste stellen ?"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    // Node numbers are collected instead of item pointers, as the service works on numbers and
    // items do not outlive a rebuild of the tree.
    QList<int> auswahl;
    for (QTreeWidgetItem* i : Baum->selectedItems())
        auswahl << i->data(0, kNummerRolle).toInt();
    if (auswahl.isEmpty()) {
        messageDlg(QStringLiteral("Sie haben keine Teile/Material selektiert (Strg+Mausklick)"), MsgType::Error, mbOK);
        return;
    }
    int ohne = 0;
    const int n = m_dienst->Selektierte_In_Bedarfsliste(m_position, auswahl, &ohne);
    // ticked as the database holds them; the selection ends on the root
    baumHakenLesen();
    Baum->clearSelection();
    if (Baum->topLevelItemCount() > 0)
        Baum->setCurrentItem(Baum->topLevelItem(0));
    // Needed besides setCurrentItem: if the root was already the current item, no signal is sent
    // and the panel would keep its old figures.
    BaumChange();
    information(QStringLiteral("Es wurden ") + QString::number(n) + QStringLiteral(" Teile/Material in die Bedarfsliste gestellt."));
    if (ohne > 0)
        warnung(QStringLiteral("Es gibt nicht reservierte Teile/Material ! \r\nDiese müssen erst reserviert werden, bevor "
                               "sie in die Bedarfsliste gestellt werden können !"));
}

// --- editing the tree ---------------------------------------------------------------------------------------

void TFDispoAuftrag::PM_Teil_LoeschenClick()
{
    QList<int> auswahl;
    for (QTreeWidgetItem* i : Baum->selectedItems())
        auswahl << i->data(0, kNummerRolle).toInt();
    // Without a marked item the node shown in the panel is taken, so the button also works after a
    // plain move through the tree.
    if (auswahl.isEmpty() && m_knoten.Nummer > 0)
        auswahl << m_knoten.Nummer;
    if (auswahl.isEmpty())
        return;
    // One root in the selection refuses the whole selection. Removing the main part would mean
    // deleting the disposition, for which there is a separate button.
    if (auswahl.contains(m_wurzel)) {
        warnung(QStringLiteral("Achtung: Dies ist das Hauptteil der Stückliste und kann nicht gelöscht werden\r\n"
                               "Bitte löschen Sie in diesem Fall die komplette Disposition."));
        return;
    }
    if (messageDlg(QStringLiteral("Möchten Sie das ausgewählte Teil aus der Stückliste entfernen?"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    // A second question, because requests or purchase orders for the part may already exist
    // outside this tree.
    if (messageDlg(QStringLiteral("Bitte beachten Sie, dass Teile bzw. Materialien evtl. schon angefragt oder bestellt "
                                  "worden sind!\r\nSoll das Teil bzw. Material dennoch gelöscht werden?"),
                   MsgType::Warning, mbYesNo)
        != mrYes)
        return;
    m_geaendert = true;
    m_planKz = QStringLiteral("aktualis.");
    // Stops at the first refusal that comes with a message. With nodes 5, 6 and 7 and a refusal at
    // 6, node 5 is already deleted and 7 stays; the rebuild below shows this state.
    for (int nr : auswahl) {
        QString meldung;
        if (!m_dienst->Teil_Loeschen(nr, &meldung) && !meldung.isEmpty()) {
            warnung(meldung);
            break;
        }
    }
    // Emptied so that _Baum_Aufbauen does not search for a node that has just been removed. The
    // root becomes current instead.
    m_knoten = TDispoKnoten();
    _Baum_Aufbauen();
    if (Baum->topLevelItemCount() > 0)
        Baum->setCurrentItem(Baum->topLevelItem(0));
    _Dispostatus_Aktualisieren();
}

// Deletes the whole disposition after a question. Returns false if no position is loaded, the user
// declines or the service refuses; the caller must then not go on to build a new one.
bool TFDispoAuftrag::_GesamteDispoLoeschen(bool Schliessen)
{
    if (!m_position.Gefunden)
        return false;
    const QString frage =
        QStringLiteral("Sie beabsichtigen, die Disposition von Position ") + QString::number(m_position.AufPos)
        + QStringLiteral(" des Auftrags ") + QString::number(m_position.AuftragNr)
        + QStringLiteral(" zu löschen.\r\n\r\nAchtung: Falls der Auftrag bereits gedruckt wurde, bewirkt das Löschen der "
                         "Disposition,\r\ndass der Barcode zur Betriebsdatenerfassung nicht mehr gültig ist.\r\nBitte "
                         "drucken Sie nach Erzeugen der neuen Disposition den Auftrag erneut aus.\r\n\r\nMöchten Sie den "
                         "Vorgang fortsetzen?");
    if (messageDlg(frage, MsgType::Confirmation, mbYesNo) != mrYes)
        return false;
    QString meldung;
    if (!m_dienst->Gesamte_Disposition_Loeschen(m_position, &meldung)) {
        information(meldung);
        return false;
    }
    // From here on the status is written with the mark for deletion and root 0. Root and node are
    // reset before the tree is cleared, so nothing refers to deleted nodes.
    m_planKz = QStringLiteral("löschen");
    m_wurzel = 0;
    m_knoten = TDispoKnoten();
    Baum->clear();
    // The deletion is passed to the planning link at once with "D", without waiting for the window
    // to close. As on closing, a missing order module skips this step.
    if (T_dataAuftrag* m = auftragsmodul(this))
        _Ergebnis_Zeigen(m->_Planung_Uebergabe_SetAuftrag(m_position.AuftragNr, m_position.AufPos, QStringLiteral("D"),
                                                          m_position.Nummer),
                         QStringLiteral("_Planung_Uebergabe_SetAuftrag"));
    if (Schliessen) {
        close();
    } else {
        // When the window stays open, status and notification are done here, as doDestroy does
        // them on closing.
        _Dispostatus_Aktualisieren();
        _Auftrag_Benachrichtigen();
    }
    return true;
}

void TFDispoAuftrag::AdvGlowBtn_LagerAuftragDeckenClick()
{
    if (messageDlg(QStringLiteral("Das Setzen bzw. Löschen der Deckung über separaten Lagerauftrag bewirkt eine "
                                  "vollständige Neuerstellung der Disposition.\r\n\r\nBitte achten Sie darauf, dass Sie "
                                  "bei Wahl der Option \"Deckung durch Lagerauftrag\" für diesen Auftrag einen "
                                  "entsprechenden Lagerauftrag erzeugen.\r\n\r\nMöchten Sie fortsetzen?"),
                   MsgType::Confirmation, mbYesNo)
        != mrYes)
        return;
    // Kept over the deletion, which works on the same m_position, and put back afterwards.
    // Deckung_Umschalten thus switches from the mode the user saw, for instance from "J" to the
    // standard cover.
    const QString deckung = m_position.Deckung;
    // If the user declines the second question or the deletion is refused, the method ends before
    // the cover mode is touched.
    if (!_GesamteDispoLoeschen(false))
        return;
    m_position.Deckung = deckung;
    QString meldung;
    const TErgebnis<int> wurzel = m_dienst->Deckung_Umschalten(m_position, &meldung);
    _Ergebnis_Zeigen(wurzel, QStringLiteral("TFDispoAuftrag._Stueckfert_Erzeugen()"));
    // The switch creates a new tree, so the root number of the old one is no longer valid. A
    // failed result gives -1, as on the first load.
    m_wurzel = wurzel.wertOder(-1);
    m_planKz = QStringLiteral("aktualis.");
    m_geaendert = true;
    // Comes after the switch because it reads the new mode from m_position. The texts of hint and
    // button change together.
    _Lagerdeckung_Hinweis_Anzeigen();
    _Baum_Aufbauen();
    if (Baum->topLevelItemCount() > 0)
        Baum->setCurrentItem(Baum->topLevelItem(0));
    // With cover through a stock order the new tree is reserved and disposed straight away. With
    // standard cover this is left to the user and the button.
    if (m_position.Deckung == QLatin1String("J"))
        AdvGlowBtn_RefreshClick();
    _Dispostatus_Aktualisieren();
}
