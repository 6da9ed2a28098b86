// The availability window of an article.
#include "disposition/verfuegbarkeit/fverfuegbarkeit.h"

#include "core/forms/knopfzeile.h"
#include "disposition/daten/teileartbild.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

// The order fixes the column positions, so it must match the header labels set in the constructor.
// vAnzahl stands last and serves as the column count; a new column goes before it and needs its
// label at the same place.
enum VSpalte { vStruktur, vBez, vBedarf, vLager, vMindest, vReserviert, vBestellt, vFertigung, vBedarfsliste, vVerfuegbar, vAnzahl };

QString vZahl(double x, bool nullLeer)
{
    // Only an exact zero is left blank: with nullLeer, 0 gives an empty cell, 0.5 gives "0,50" and
    // 0.004 still gives "0,00".
    if (nullLeer && x == 0)
        return QString();
    return QLocale(QLocale::German).toString(x, 'f', 2);
}

} // namespace

// Builds the whole window and, when the quantity could be read, fills the tree at once. The load
// comes last because it needs the tree, the transaction, the article number and the kind.
TFVerfuegbarkeit::TFVerfuegbarkeit(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FVerfuegbarkeit"));
    setClassName(QStringLiteral("TFVerfuegbarkeit"));
    setFormStyle(FormStyle::MdiChild);
    setCaption(QStringLiteral("Artikelverfügbarkeit"));
    resize(1100, 600);
    // One transaction belongs to the window; the article lookup and every load run on it, and the
    // destructor finishes it.
    ta_Lokal = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Lokal"));

    // the key: the article and the quantity as text
    const TFormularSchluessel schluessel = _Formularschluessel(this);
    m_artikelNr = schluessel.Schluessel.trimmed();
    const QString mengeText = schluessel.Schluessel_2;
    // Only the outcome is kept here. A false m_mengeOk skips the load below and makes doShow give
    // the window up again.
    m_mengeOk = verfuegbarkeit::menge(mengeText, m_menge);

    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* art = benannt(new QGroupBox(QStringLiteral("Artikeldaten"), this), "pnl_Artikeldaten");
    auto* af = new QFormLayout(art);
    tArtikelNr = benannt(new QLineEdit(art), "tArtikelNr");
    tArtikelNr->setReadOnly(true);
    mem_ArtBez = benannt(new QTextEdit(art), "mem_ArtBez");
    mem_ArtBez->setReadOnly(true);
    mem_ArtBez->setMaximumHeight(60);
    af->addRow(QStringLiteral("Artikelnummer"), tArtikelNr);
    af->addRow(QStringLiteral("Artikelbezeichnung"), mem_ArtBez);
    kopf->addWidget(art, 1);
    auto* ein = benannt(new QGroupBox(QStringLiteral("Eingabe"), this), "pnl_Eingabe");
    auto* ef = new QFormLayout(ein);
    tMenge = benannt(new QLineEdit(ein), "tMenge");
    tMenge->setPlaceholderText(QStringLiteral("<Menge>"));
    edTermin = benannt(new QDateEdit(ein), "edTermin");
    edTermin->setCalendarPopup(true);
    edTermin->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edTermin->setDate(QDate::currentDate());
    ef->addRow(QStringLiteral("Menge"), tMenge);
    ef->addRow(QStringLiteral("Termin"), edTermin);
    ef->addRow(new QLabel(QStringLiteral("Verfügbarkeit des Artikels und seiner Unterteile prüfen aufgrund Menge und "
                                         "Termin."),
                          ein));
    btn_Pruefen = fensterbau::knopf(ein, QStringLiteral("qvcAdvGlowButton1"), QStringLiteral("Verfügbarkeit prüfen"));
    ef->addRow(btn_Pruefen);
    kopf->addWidget(ein);
    auto* legende = new QVBoxLayout;
    for (const QString& t : {QStringLiteral("grün = voll verfügbar"), QStringLiteral("gelb = teilweise verfügbar"),
                             QStringLiteral("rot    = nicht verfügbar")})
        legende->addWidget(new QLabel(t, this));
    kopf->addLayout(legende);
    v->addLayout(kopf);

    auto* gp = benannt(new QGroupBox(QStringLiteral("Bedarf Fertigung / Einkauf"), this), "pnl_Grid");
    auto* gv = new QVBoxLayout(gp);
    grdVerfuegbar = benannt(new QTreeWidget(gp), "grdVerfuegbar");
    // The count comes from the enum, so the ten labels below must follow the order of VSpalte.
    grdVerfuegbar->setColumnCount(vAnzahl);
    grdVerfuegbar->setHeaderLabels({QStringLiteral("Struktur / Teile-Nr. *"), QStringLiteral("Bezeichnung"),
                                    QStringLiteral("Bedarf"), QStringLiteral("im Lager"), QStringLiteral("Mindest."),
                                    QStringLiteral("reserviert"), QStringLiteral("bestellt"),
                                    QStringLiteral("in Fertigung"), QStringLiteral("in Bedarfsliste"),
                                    QStringLiteral("verfügbar")});
    grdVerfuegbar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVerfuegbar->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this policy Qt would not emit customContextMenuRequested, and the menu connected
    // below would not open.
    grdVerfuegbar->setContextMenuPolicy(Qt::CustomContextMenu);
    gv->addWidget(grdVerfuegbar);
    v->addWidget(gp, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    BtEnde = fensterbau::knopf(this, QStringLiteral("BtEnde"), QStringLiteral("Schließen"));
    fuss->addWidget(BtEnde);
    v->addLayout(fuss);

    PM_Verfuegbarkeit = benannt(new QMenu(this), "PM_Verfuegbarkeit");
    // Adds a menu entry under an object name. The name matters: the popup method and the header
    // click find their action by it with findChild and use the result without a null check.
    auto eintrag = [this](const char* name, const QString& text, auto handler) {
        QAction* a = PM_Verfuegbarkeit->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The handlers ask for the current row when they are triggered, not when the menu is built, so
    // they follow the selection and do nothing when no row is current.
    eintrag("PM_TeilAufrufen", QStringLiteral("Artikel / Material anzeigen"), [this] {
        if (!Aktuelles_Teil().isEmpty())
            _Artikel_Oeffnen(Aktuelles_Teil(), 0, 0);
    });
    // Material rows (kind "M") open the stock window as "M", rows of any other kind as "A".
    eintrag("PM_InsLager", QStringLiteral("Lagerdaten anzeigen"), [this] {
        if (const TVerfuegbarkeitZeile* z = aktuelle())
            _Lager_Oeffnen(z->TeileNr, z->TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A"));
    });
    // The same split as a number: 2 for material, 1 for the other kinds.
    eintrag("PM_Reservierungen", QStringLiteral("Reservierungen anzeigen"), [this] {
        if (const TVerfuegbarkeitZeile* z = aktuelle())
            _Reservierungen_Oeffnen(QStringLiteral("Termin"), z->TeileArt == QLatin1String("M") ? 2 : 1, -1, z->TeileNr,
                                    0, 0);
    });
    eintrag("PM_Auftraege_anzeigen", QStringLiteral("Aufträge anzeigen"), [this] {
        if (!Aktuelles_Teil().isEmpty())
            _Kundenauftraege_In_Fertigung_Oeffnen(Aktuelles_Teil());
    });
    eintrag("PM_Bestellungenanzeigen1", QStringLiteral("Bestellungen anzeigen"), [this] {
        if (!Aktuelles_Teil().isEmpty())
            _Bestelluebersicht_Oeffnen(Aktuelles_Teil());
    });
    eintrag("PM_Bedarfsliste", QStringLiteral("Bedarfsliste anzeigen"), [this] {
        if (!Aktuelles_Teil().isEmpty())
            _Anforderungen_Oeffnen(Aktuelles_Teil(), 0);
    });

    connect(BtEnde, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_Pruefen, &QPushButton::clicked, this, [this] { qvcAdvGlowButton1Click(); });
    // The entries are enabled or disabled first and the menu is shown afterwards. The point is
    // relative to the viewport of the tree, not to the widget with its header, so it is mapped
    // from there.
    connect(grdVerfuegbar, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PM_VerfuegbarkeitPopup();
        PM_Verfuegbarkeit->popup(grdVerfuegbar->viewport()->mapToGlobal(p));
    });
    connect(grdVerfuegbar->header(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == vStruktur)
            PM_Verfuegbarkeit->findChild<QAction*>(QStringLiteral("PM_TeilAufrufen"))->trigger();
    });

    tArtikelNr->setText(m_artikelNr);
    tMenge->setText(mengeText);
    QString bez;
    // Has to run before the load, because it fills m_typ, which is handed to the procedure. For an
    // unknown article both texts stay empty.
    verfuegbarkeit::artikel(ta_Lokal, m_artikelNr, bez, m_typ);
    mem_ArtBez->setPlainText(bez);
    // m_termin is still invalid here, so the first load has no date limit although the date field
    // shows today. The field is read only when the check button is pressed.
    if (m_mengeOk)
        _Verfuegbarkeit_Laden();
}

TFVerfuegbarkeit::~TFVerfuegbarkeit()
{
    // Ends the transaction that the constructor opened for this window.
    transaktionAbschliessen(ta_Lokal);
}

void TFVerfuegbarkeit::doShow()
{
    // The base class shows the window first. The release below is queued for the event loop, so
    // the window is not taken away while it is still being shown; with this as context the call
    // lapses if the window is deleted earlier.
    TFQuorForm_MV::doShow();
    // a quantity that is no number: the window does not stay
    if (!m_mengeOk)
        QTimer::singleShot(0, this, [this] { release(); });
}

void TFVerfuegbarkeit::_Verfuegbarkeit_Laden()
{
    WaitCursor warten;
    // The old items go first, since each holds an index into m_zeilen, which is about to be
    // replaced.
    grdVerfuegbar->clear();
    try {
        m_zeilen = verfuegbarkeit::laden(ta_Lokal, m_artikelNr, m_menge, m_typ, m_termin);
    } catch (const std::exception& e) {
        // After a failure the list is emptied too, so tree and rows agree: both show nothing, and
        // the menu handlers find no current row.
        m_zeilen.clear();
        messageDlg(QStringLiteral("Die Verfügbarkeit konnte nicht ermittelt werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
    }
    // the rows come depth first: a part's parent is the last row one level up
    QHash<int, QTreeWidgetItem*> ebenen;
    // ebenen holds the latest item of each level. For BG (0), E1 (1), 4711 (2), K1 (1) the
    // material hangs under E1; K1 then finds BG at level 0 and replaces E1 at level 1.
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const TVerfuegbarkeitZeile& z = m_zeilen[i];
        // A row whose upper level has not appeared becomes a top-level item instead of being lost.
        QTreeWidgetItem* ober = z.Ebene > 0 ? ebenen.value(z.Ebene - 1) : nullptr;
        auto* it = ober ? new QTreeWidgetItem(ober) : new QTreeWidgetItem(grdVerfuegbar);
        ebenen.insert(z.Ebene, it);
        // The index links the item to its row for aktuelle(), so m_zeilen must not be reordered or
        // shortened while the tree stands.
        it->setData(0, Qt::UserRole, i);
        it->setText(vStruktur, z.TeileNr);
        if (z.NummerTeileart >= 0)
            it->setIcon(vStruktur, dispo::teileartBild(z.NummerTeileart));
        it->setText(vBez, z.Bezeichnung);
        // The need and the available quantity are shown even when zero, because the colour is
        // judged from these two; the stock figures between them stay blank at zero.
        it->setText(vBedarf, vZahl(z.MengeGesamt, false));
        it->setText(vLager, vZahl(z.Lagerbestand, true));
        it->setText(vMindest, vZahl(z.Mindestbestand, true));
        it->setText(vReserviert, vZahl(z.Reservierbestand, true));
        it->setText(vBestellt, vZahl(z.Bestellbestand, true));
        it->setText(vFertigung, vZahl(z.Fertigungsbestand, true));
        it->setText(vBedarfsliste, vZahl(z.Anforderungsumme, true));
        it->setText(vVerfuegbar, vZahl(z.Verfuegbar, false));
        // An invalid colour means that the cell keeps its standard look. The traffic light is set
        // for every row, so it needs no such check.
        const TVerfuegbarkeitFarben c = verfuegbarkeit::farben(z);
        if (c.TeileArt.isValid())
            it->setBackground(vStruktur, c.TeileArt);
        if (c.TeileArtSchrift.isValid())
            it->setForeground(vStruktur, c.TeileArtSchrift);
        it->setBackground(vVerfuegbar, c.Verfuegbar);
    }
    grdVerfuegbar->expandAll();
    // Makes the article itself the current row, so the menu commands have a part to work on right
    // after loading.
    if (grdVerfuegbar->topLevelItemCount() > 0)
        grdVerfuegbar->setCurrentItem(grdVerfuegbar->topLevelItem(0));
}

// The quantity is read into a local variable. On bad input m_menge, m_termin and the displayed
// rows therefore stay as they were, and the focus returns to the field.
bool TFVerfuegbarkeit::qvcAdvGlowButton1Click()
{
    double m = 0;
    if (!verfuegbarkeit::menge(tMenge->text(), m)) {
        messageDlg(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), MsgType::Information, mbOK);
        tMenge->setFocus();
        return false;
    }
    m_menge = m;
    // Both values are taken over together just before the load, so the rows match the quantity and
    // date of this check.
    m_termin = edTermin->date();
    _Verfuegbarkeit_Laden();
    return true;
}

// The pointer leads into m_zeilen and holds only until the next load. It is null when no row is
// current or the stored index lies outside the list.
const TVerfuegbarkeitZeile* TFVerfuegbarkeit::aktuelle() const
{
    QTreeWidgetItem* it = grdVerfuegbar->currentItem();
    if (!it)
        return nullptr;
    const int i = it->data(0, Qt::UserRole).toInt();
    return i >= 0 && i < m_zeilen.size() ? &m_zeilen[i] : nullptr;
}

QString TFVerfuegbarkeit::Aktuelles_Teil() const
{
    const TVerfuegbarkeitZeile* z = aktuelle();
    return z ? z->TeileNr : QString();
}

// Orders can be shown only for the kinds "K" and "D"; without a current row the entry is disabled
// too. The other entries stay enabled and check the row themselves.
void TFVerfuegbarkeit::PM_VerfuegbarkeitPopup()
{
    const TVerfuegbarkeitZeile* z = aktuelle();
    PM_Verfuegbarkeit->findChild<QAction*>(QStringLiteral("PM_Bestellungenanzeigen1"))
        ->setEnabled(z && (z->TeileArt == QLatin1String("K") || z->TeileArt == QLatin1String("D")));
}
