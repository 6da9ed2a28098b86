// The sales disposition dialog.
#include "disposition/dispoverkauf/fdispoverkauf.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <memory>

#include "articles/daten/datahaupt.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

QString zwei(double x) { return mv::text::formatFloat(QStringLiteral("0.00"), x); }

// QDateEdit cannot be empty, so the minimum date 1.1.1900 stands for no date and is shown as a
// blank through the special value text. datumAus and datumIn translate between it and an invalid
// QDate; reading date() directly would deliver 1900 for an empty field.
QDateEdit* datumsfeldVerkauf(QWidget* owner, const char* name)
{
    auto* d = benannt(new QDateEdit(owner), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}

QDate datumAus(const QDateEdit* d) { return d->date() == d->minimumDate() ? QDate() : d->date(); }
void datumIn(QDateEdit* d, const QDate& x) { d->setDate(x.isValid() ? x : d->minimumDate()); }

QTableWidget* liste(QWidget* owner, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, int(titel.size()), owner), name);
    t->setHorizontalHeaderLabels(titel);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    return t;
}

bool ja(const QString& frage) { return messageDlg(frage, MsgType::Confirmation, mbYesNo) == mrYes; }

} // namespace

// Builds the widgets, reads the setting for the two order buttons and clears the return values.
// Position has to be set before the window is shown, because doShow starts Anzeigen, which may
// reserve at once. After that the click methods call m_dienst and refresh the screen, and doClose
// hands the outcome over through _dataGlobal.
TFDispoVerkauf::TFDispoVerkauf(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDispoVerkauf"));
    setClassName(QStringLiteral("TFDispoVerkauf"));
    setCaption(QStringLiteral("Disposition Verkauf"));
    resize(900, 640);
    m_dienst = new TDispoVerkaufDienst(this);

    auto* v = new QVBoxLayout(this);
    lbKopf = benannt(new QLabel(QStringLiteral("Hier wird die Struktur des Artikels dargestellt und beim Erstaufruf die "
                                               "Reservierung des Hauptteils erzeugt. Der gesamt Bedarf des Artikels (Summe "
                                               "der Reservierungen) wird mit dem Lagerbestand verglichen. Reicht der "
                                               "Lagerbestand aus, so gilt der Artikel als disponiert. Falls nicht, stellen "
                                               "Sie den Restbedarf in die Bedarfsliste der Fertigung bzw. des Einkaufs."),
                                this),
                     "lbKopf");
    lbKopf->setWordWrap(true);
    v->addWidget(lbKopf);

    auto* oben = new QHBoxLayout;
    auto* struktur = new QVBoxLayout;
    tvStruktur = benannt(new QTreeWidget(this), "tvStruktur");
    tvStruktur->setHeaderHidden(true);
    BtVerfuegbarkeit =
        fensterbau::knopf(this, QStringLiteral("BtVerfuegbarkeit"), QStringLiteral("Verfügbarkeit prüfen"));
    struktur->addWidget(tvStruktur, 1);
    struktur->addWidget(BtVerfuegbarkeit);
    oben->addLayout(struktur, 1);
    auto* res = benannt(new QGroupBox(QStringLiteral("Reservierung"), this), "gbReservierung");
    auto* rf = new QFormLayout(res);
    auto feld = [](QWidget* p, QFormLayout* l, const char* name, const QString& titel, bool nurLesen = true) {
        auto* e = benannt(new QLineEdit(p), name);
        e->setReadOnly(nurLesen);
        l->addRow(titel, e);
        return e;
    };
    edBedarf = feld(res, rf, "edBedarf", QStringLiteral("Bedarf"));
    edResMenge = feld(res, rf, "edResMenge", QStringLiteral("Reserv.-menge"), false);
    cbReserviert = benannt(new QCheckBox(QStringLiteral("Reserviert"), res), "cbReserviert");
    cbReserviert->setEnabled(false);
    cbDisponiert = benannt(new QCheckBox(QStringLiteral("Disponiert"), res), "cbDisponiert");
    rf->addRow(cbReserviert, cbDisponiert);
    BtReservieren = fensterbau::knopf(res, QStringLiteral("BtReservieren"), QStringLiteral("Reservieren"));
    BtResLoeschen = fensterbau::knopf(res, QStringLiteral("BtResLoeschen"), QStringLiteral("Reservierung löschen"));
    rf->addRow(BtReservieren, BtResLoeschen);
    oben->addWidget(res);

    auto* zahlen = benannt(new QGroupBox(QStringLiteral("Bestände"), this), "gbBestaende");
    auto* zf = new QFormLayout(zahlen);
    edLagerbestand = feld(zahlen, zf, "edLagerbestand", QStringLiteral("Lagerbestand"));
    edMindestbestand = feld(zahlen, zf, "edMindestbestand", QStringLiteral("- Mindestbestand"));
    edReserviert = feld(zahlen, zf, "edReserviert", QStringLiteral("- Reserviert"));
    edFreibestand = feld(zahlen, zf, "edFreibestand", QStringLiteral("= Frei"));
    edBestellt = feld(zahlen, zf, "edBestellt", QStringLiteral("+ Bestellt"));
    edInFertigung = feld(zahlen, zf, "edInFertigung", QStringLiteral("+ In Fertigung"));
    edVerfuegbar = feld(zahlen, zf, "edVerfuegbar", QStringLiteral("= Verfügbar"));
    edAngefordert = feld(zahlen, zf, "edAngefordert", QStringLiteral("Angefordert"));
    edLosgroesse = feld(zahlen, zf, "edLosgroesse", QStringLiteral("Losgröße"));
    edLieferzeit = feld(zahlen, zf, "edLieferzeit", QStringLiteral("Lieferzeit"));
    edLieferant = feld(zahlen, zf, "edLieferant", QStringLiteral("Lieferant"));
    oben->addWidget(zahlen);
    v->addLayout(oben);

    auto* rest = benannt(new QGroupBox(QStringLiteral("Restbedarf"), this), "gbRestbedarf");
    auto* rl = new QHBoxLayout(rest);
    rl->addWidget(new QLabel(QStringLiteral("Menge"), rest));
    edMenge = benannt(new QLineEdit(rest), "edMenge");
    rl->addWidget(edMenge);
    rl->addWidget(new QLabel(QStringLiteral("Bereitstellung"), rest));
    edBereitstellungsTermin = datumsfeldVerkauf(rest, "edBereitstellungsTermin");
    rl->addWidget(edBereitstellungsTermin);
    BtAnforderung =
        fensterbau::knopf(rest, QStringLiteral("BtAnforderung"), QStringLiteral("Anforderung von Fertigung"));
    BtFertigungsauftrag =
        fensterbau::knopf(rest, QStringLiteral("BtFertigungsauftrag"), QStringLiteral("Fertigungsauftrag"));
    BtBestellung = fensterbau::knopf(rest, QStringLiteral("BtBestellung"), QStringLiteral("Bestellung"));
    rl->addWidget(BtAnforderung);
    rl->addWidget(BtFertigungsauftrag);
    rl->addWidget(BtBestellung);
    v->addWidget(rest);

    grdAnforderungen = liste(this, "grdAnforderungen",
                             {QStringLiteral("Nr."), QStringLiteral("Auftrag"), QStringLiteral("Pos."),
                              QStringLiteral("Menge"), QStringLiteral("Termin"), QStringLiteral("Erledigt")});
    grdFertAuf = liste(this, "grdFertAuf",
                       {QStringLiteral("Fert.-Auftrag"), QStringLiteral("Pos."), QStringLiteral("Menge"),
                        QStringLiteral("Termin")});
    grdBestellung = liste(this, "grdBestellung",
                          {QStringLiteral("Best.-Nr."), QStringLiteral("Pos."), QStringLiteral("Menge"),
                           QStringLiteral("Termin")});
    auto* listen = new QHBoxLayout;
    listen->addWidget(grdAnforderungen, 2);
    listen->addWidget(grdFertAuf, 1);
    listen->addWidget(grdBestellung, 1);
    v->addLayout(listen, 1);
    auto* anfLoeschen =
        fensterbau::knopf(this, QStringLiteral("PM_AnforderungLoeschen"), QStringLiteral("Anforderung löschen"));
    BtSchliessen = fensterbau::knopf(this, QStringLiteral("BtSchliessen"), QStringLiteral("Schließen"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(anfLoeschen);
    unten->addStretch();
    unten->addWidget(BtSchliessen);
    v->addLayout(unten);

    connect(BtReservieren, &QPushButton::clicked, this, &TFDispoVerkauf::BtReservierenClick);
    connect(BtResLoeschen, &QPushButton::clicked, this, &TFDispoVerkauf::BtResLoeschenClick);
    connect(BtAnforderung, &QPushButton::clicked, this, &TFDispoVerkauf::BtAnforderungClick);
    connect(BtFertigungsauftrag, &QPushButton::clicked, this, &TFDispoVerkauf::BtFertigungsauftragClick);
    connect(BtBestellung, &QPushButton::clicked, this, &TFDispoVerkauf::BtBestellungClick);
    connect(anfLoeschen, &QPushButton::clicked, this, &TFDispoVerkauf::PM_AnforderungLoeschenClick);
    connect(BtSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(BtVerfuegbarkeit, &QPushButton::clicked, this, &TFDispoVerkauf::BtVerfuegbarkeitClick);
    connect(tvStruktur, &QTreeWidget::currentItemChanged, this, &TFDispoVerkauf::tvStrukturChange);
    // Ticking Disponiert, by the user or by code, switches the requisition button off, and
    // unticking switches it on. The signal comes only on a real change, so code that sets a box
    // already in that state must set the button itself.
    connect(cbDisponiert, &QCheckBox::toggled, this, [this](bool an) { BtAnforderung->setEnabled(!an); });

    // production order and purchase order from here only when the settings allow it
    bool erlaubt = false;
    // A failed read must not keep the dialog from opening, hence the catch. The transaction is
    // local to this block, and any value other than 'J' leaves erlaubt false.
    try {
        mv::db::Transaction ta;
        ta.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&ta);
        erlaubt = datenzugriff::festLesen(&ta, QStringLiteral("select first 1 FERTAUF_ERZ_IN_DISPO from SYSTEM"))
                      .toString()
                      .trimmed()
                  == QLatin1String("J");
    } catch (const std::exception&) {
        // the setting cannot be read: both buttons stay off, as without it
    }
    // These are the starting values. Listen_Laden and the later steps only take the permission
    // away, they do not grant it.
    BtFertigungsauftrag->setEnabled(erlaubt);
    BtBestellung->setEnabled(erlaubt);
    // The caller gets its answer through these. Rueckgabe_3 is written only when a production
    // order is created, so without clearing an order number from an earlier dialog would still
    // stand there.
    if (_dataGlobal) {
        _dataGlobal->Rueckgabe_1.clear();
        _dataGlobal->Rueckgabe_2.clear();
        _dataGlobal->Rueckgabe_3.clear();
    }
}

// Hands the position out under the key names that Positionswerte_Setzen reads; a field or key
// changed here must be changed there too.
QVariantMap TFDispoVerkauf::Positionswerte() const
{
    return {{QStringLiteral("AuftragNr"), Position.AuftragNr}, {QStringLiteral("AufPos"), Position.AufPos},
            {QStringLiteral("MehNr"), Position.MehNr},         {QStringLiteral("Termin"), Position.Termin},
            {QStringLiteral("TeileArt"), Position.TeileArt},   {QStringLiteral("OffeneMenge"), Position.OffeneMenge},
            {QStringLiteral("ArtikelNr"), Position.ArtikelNr}, {QStringLiteral("Disponiert"), Position.Disponiert}};
}

// A missing key yields 0, an empty text or an invalid date, and for TeileArt the "A"; it does not
// keep the old value. Has to run before the first show, since Anzeigen reads Position.
void TFDispoVerkauf::Positionswerte_Setzen(const QVariantMap& Werte)
{
    Position.AuftragNr = Werte.value(QStringLiteral("AuftragNr")).toInt();
    Position.AufPos = Werte.value(QStringLiteral("AufPos")).toInt();
    Position.MehNr = Werte.value(QStringLiteral("MehNr")).toInt();
    Position.Termin = Werte.value(QStringLiteral("Termin")).toDate();
    Position.TeileArt = Werte.value(QStringLiteral("TeileArt"), QStringLiteral("A")).toString();
    Position.OffeneMenge = Werte.value(QStringLiteral("OffeneMenge")).toDouble();
    Position.ArtikelNr = Werte.value(QStringLiteral("ArtikelNr")).toString();
    Position.Disponiert = Werte.value(QStringLiteral("Disponiert")).toString();
}

// m_angezeigt keeps a second show from loading everything again and from making another automatic
// reservation.
void TFDispoVerkauf::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_angezeigt)
        Anzeigen();
}

// Loads the figures of m_teileNr into the fields and into m_zahlen, from which callers then work
// out the suggestion. Before a node has been selected this is the position's article; afterwards
// tvStrukturChange decides. The date is the position's in both cases.
bool TFDispoVerkauf::Zahlen_Anzeigen()
{
    if (m_teileNr.isEmpty()) {
        m_teileNr = Position.ArtikelNr;
        m_teileArt = Position.TeileArt;
    }
    const TErgebnis<TVerkaufZahlen> zahlen = m_dienst->Zahlen(m_teileNr, m_teileArt, Position.Termin);
    if (!_Ergebnis_Zeigen(zahlen, QStringLiteral("T_dataDisposition._Teil_Bestaende_Lesen()"))) {
        // no figures rather than figures of 0
        m_zahlen = TVerkaufZahlen();
        for (QLineEdit* e : {edLagerbestand, edMindestbestand, edReserviert, edFreibestand, edBestellt, edInFertigung,
                             edAngefordert, edVerfuegbar})
            e->clear();
        return false;
    }
    m_zahlen = *zahlen;
    edLagerbestand->setText(zwei(m_zahlen.Lagerbestand));
    edMindestbestand->setText(zwei(m_zahlen.Mindestbestand));
    edReserviert->setText(zwei(m_zahlen.Reserviert));
    edFreibestand->setText(zwei(m_zahlen.Frei));
    edBestellt->setText(zwei(m_zahlen.Bestellt));
    edInFertigung->setText(zwei(m_zahlen.InFertigung));
    edAngefordert->setText(zwei(m_zahlen.Angefordert));
    edVerfuegbar->setText(zwei(m_zahlen.Verfuegbar));
    edLosgroesse->setText(m_zahlen.Losgroesse > 0 ? zwei(m_zahlen.Losgroesse) : QString());
    edLieferzeit->setText(zwei(m_zahlen.Lieferzeit));
    edLieferant->setText(m_zahlen.Lieferantname);
    return true;
}

// Fills the three lists for the position and then locks the order buttons by what was found. It
// only switches buttons off, so a caller that wants BtAnforderung on again must do that
// afterwards, as vorschlagAnwenden does.
void TFDispoVerkauf::Listen_Laden()
{
    // One reader for all lists: the first spalten columns of the select land in the grid in their
    // order, so the select must match the headings set in the constructor. Each call works in a
    // transaction of its own.
    auto fuellen = [](QTableWidget* t, const QString& sql, const QVariantMap& werte, int spalten) {
        t->setRowCount(0);
        mv::db::Transaction ta;
        ta.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&ta);
        TransaktionsWaechter lesen(&ta);
        auto q = datenzugriff::abfrage(&ta, sql, werte);
        for (q->open(); !q->eof(); q->next()) {
            const int r = t->rowCount();
            t->insertRow(r);
            for (int c = 0; c < spalten; ++c) {
                const QVariant x = q->field(c).value();
                t->setItem(r, c, new QTableWidgetItem(x.typeId() == QMetaType::QDateTime
                                                          ? x.toDateTime().date().toString(QStringLiteral("dd.MM.yy"))
                                                          : x.toString()));
            }
        }
        q->close();
        lesen.festschreiben();
    };
    const QVariantMap p{{QStringLiteral("NR"), Position.AuftragNr}, {QStringLiteral("POS"), Position.AufPos}};
    QVariantMap w = p;
    w.insert(QStringLiteral("TEILENR"), Position.ArtikelNr);
    // Besides the position's own requisitions this list shows those of the same article from other
    // orders, as long as their delivery is not done. The coalesce is needed because in SQL a null
    // compared with <> 'J' is not true, and such rows would drop out.
    fuellen(grdAnforderungen,
            QStringLiteral("select anf.NUMMER, anf.OBERAUFNR, anf.OBERAUFPOS, anf.MENGE, anf.TERMIN, anf.ERLEDIGT from "
                           "ANFORDERUNG anf where ((anf.OBERAUFNR = :NR and anf.OBERAUFPOS = :POS and anf.OBERAUFART = "
                           "'K') or (anf.TEILENR = :TEILENR and coalesce(anf.ERLEDIGT_LIEFERUNG, 'N') <> 'J')) order by "
                           "anf.NUMMER desc"),
            w, 6);
    for (int r = 0; r < grdAnforderungen->rowCount(); ++r)
        if (grdAnforderungen->item(r, 1)->text() == QString::number(Position.AuftragNr)
            && grdAnforderungen->item(r, 2)->text() == QString::number(Position.AufPos))
            for (int c = 0; c < grdAnforderungen->columnCount(); ++c)
                grdAnforderungen->item(r, c)->setBackground(Qt::yellow);
    fuellen(grdFertAuf,
            QStringLiteral("select AUFTRAGNR, POS, MENGE, TERMIN from LAUFPOS where OBERAUFTRAGNR = :NR and "
                           "OBERAUFTRAGPOS = :POS order by AUFTRAGNR, POS"),
            p, 4);
    fuellen(grdBestellung,
            QStringLiteral("select b.BESTNR, b.BESTPOS, b.BMENGE, b.TERMIN from BESTPOS b join BESTKOPF k on (k.BESTNR = "
                           "b.BESTNR) where k.BELEGART = 'B' and b.AUFTRAGNR = :NR and b.AUFPOS = :POS order by b.BESTNR"),
            p, 4);
    // Counted anew, because the rows of grdAnforderungen include those of other orders, which must
    // not lock anything.
    const int anf = m_dienst->Anzahl_Anforderungen(Position);
    // With a production or purchase order the requisition is closed. Of the two other buttons, the
    // one whose list is empty keeps its state: one production order and no purchase order leave
    // BtBestellung as it was. The && isEnabled() keeps a button off that the settings have locked.
    if (grdFertAuf->rowCount() > 0 || grdBestellung->rowCount() > 0) {
        BtAnforderung->setEnabled(false);
        BtFertigungsauftrag->setEnabled(grdFertAuf->rowCount() == 0 && BtFertigungsauftrag->isEnabled());
        BtBestellung->setEnabled(grdBestellung->rowCount() == 0 && BtBestellung->isEnabled());
    }
    if (anf > 0) {
        BtAnforderung->setEnabled(false);
        BtFertigungsauftrag->setEnabled(false);
        BtBestellung->setEnabled(false);
    }
}

// The order counts: figures first, since nothing is to be reserved without them or for an unknown
// article; then the lists, which lock buttons; then the reservation, whose suggestion may set
// BtAnforderung again; the structure last, because it looks at cbReserviert.
void TFDispoVerkauf::Anzeigen()
{
    m_angezeigt = true;
    setCaption(Titel.isEmpty() ? QStringLiteral("Disposition Verkauf")
                               : QStringLiteral("Disposition Verkauf (") + Titel + QStringLiteral(")"));
    if (!Zahlen_Anzeigen())
        return;
    if (!m_zahlen.Vorhanden) {
        messageDlg(QStringLiteral("Die Artikelnummer ist nicht vorhanden."), MsgType::Warning, mbOK);
        return;
    }
    // Types K and D are requisitioned from purchasing, so a production order is not offered for
    // them.
    if (m_zahlen.Typ == QLatin1String("K") || m_zahlen.Typ == QLatin1String("D")) {
        BtAnforderung->setText(QStringLiteral("Anforderung vom Einkauf"));
        BtFertigungsauftrag->hide();
    } else {
        BtAnforderung->setText(QStringLiteral("Anforderung von Fertigung"));
    }
    edBedarf->setText(zwei(Position.OffeneMenge));
    edMenge->clear();
    datumIn(edBereitstellungsTermin, QDate());
    Listen_Laden();
    double reserviert = 0;
    double vorschlag = 0;
    // The first call for a position reserves its open quantity without a question, so opening the
    // window writes to the database. The quantity travels through the text of edResMenge and thus
    // with the two decimals of zwei. BtReservierenClick also sets boxes and buttons, so the rest
    // is skipped.
    if (m_dienst->Reservierung(Position, &reserviert) == 0) {
        edResMenge->setText(zwei(Position.OffeneMenge));
        BtReservierenClick();
        Struktur_Aufbauen();
        return;
    }
    edResMenge->setText(zwei(reserviert));
    cbReserviert->setChecked(true);
    BtReservieren->setEnabled(false);
    BtResLoeschen->setEnabled(true);
    // For an existing reservation the bare shortfall is proposed: with 12 missing and a lot size
    // of 25 the field shows 12, while a fresh reservation would propose 25.
    vorschlag = TDispoVerkaufDienst::Vorschlag(m_zahlen);
    // The box starts unticked, so this sends no toggled signal and the locks from Listen_Laden
    // stay in force.
    cbDisponiert->setChecked(false);
    if (vorschlag > 0) {
        edMenge->setText(zwei(vorschlag));
        datumIn(edBereitstellungsTermin, Position.Termin);
    } else {
        cbDisponiert->setChecked(true);
    }
    if (cbDisponiert->isChecked()) {
        BtAnforderung->setEnabled(false);
        BtFertigungsauftrag->setEnabled(false);
        BtBestellung->setEnabled(false);
    }
    Struktur_Aufbauen();
}

namespace {

// the figures' part kind of a structure node: "A" for articles, "M" otherwise
QString strukturArt(const QTreeWidgetItem* k)
{
    const QString typ = k->data(0, T_dataHaupt::RolleTyp).toString();
    // A type outside this list, an empty one included, makes the node a material, and Zahlen then
    // looks it up in MATSTAMM.
    for (const char* a : {"B", "E", "K", "D"})
        if (typ == QLatin1String(a))
            return QStringLiteral("A");
    return QStringLiteral("M");
}

} // namespace

// Fills the tree from the parts list of the article for the open quantity. Signals are blocked
// because setCurrentItem would otherwise run tvStrukturChange and read again the figures that
// Anzeigen has just shown.
void TFDispoVerkauf::Struktur_Aufbauen()
{
    const QSignalBlocker sperre(tvStruktur);
    tvStruktur->clear();
    // Owns a T_dataHaupt only when there is no global one, and stands outside the if so that the
    // object outlives the filling of the tree.
    std::unique_ptr<T_dataHaupt> eigenes;
    T_dataHaupt* haupt = _dataHaupt;
    if (!haupt) {
        eigenes = std::make_unique<T_dataHaupt>();
        haupt = eigenes.get();
    }
    try {
        // A structure that cannot be read costs only the tree: after the message the rest of the
        // dialog works on with whatever nodes are there.
        haupt->_Stueckliste_Baum_Aufbauen(Position.ArtikelNr, tvStruktur, Position.OffeneMenge);
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Die Struktur des Artikels konnte nicht gelesen werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
    }
    // Setting a state gives each node its check box; Qt draws none for an item without one.
    // BtVerfuegbarkeitClick sets the ticks later.
    for (QTreeWidgetItemIterator it(tvStruktur); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    tvStruktur->expandAll();
    if (tvStruktur->topLevelItemCount() > 0)
        tvStruktur->setCurrentItem(tvStruktur->topLevelItem(0));
    if (cbReserviert->isChecked())
        BtVerfuegbarkeit->setEnabled(false);
}

// Switches the figures to the selected node; m_teileNr and m_teileArt keep it, so later calls of
// Zahlen_Anzeigen stay with it.
void TFDispoVerkauf::tvStrukturChange()
{
    const QTreeWidgetItem* k = tvStruktur->currentItem();
    if (!k)
        return;
    m_teileNr = k->data(0, T_dataHaupt::RolleSchluessel).toString();
    m_teileArt = strukturArt(k);
    Zahlen_Anzeigen();
    // the reservation belongs to the top node
    const bool oben = k->parent() == nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{edBedarf, edResMenge, edLagerbestand, edMindestbestand,
                                                      edReserviert, edFreibestand, edBestellt, edInFertigung,
                                                      edVerfuegbar})
        w->setEnabled(oben);
}

// Turns the tree into the flat list the service works on, has it marked and carries the marks back
// as ticks. knoten and eintraege grow together, so the same position in both means the same node.
void TFDispoVerkauf::BtVerfuegbarkeitClick()
{
    QList<TStrukturKnoten> knoten;
    QList<QTreeWidgetItem*> eintraege;
    QHash<QTreeWidgetItem*, int> index;
    // parents before children: the iterator walks the tree in pre-order
    for (QTreeWidgetItemIterator it(tvStruktur); *it; ++it) {
        QTreeWidgetItem* k = *it;
        TStrukturKnoten n;
        n.TeileNr = k->data(0, T_dataHaupt::RolleSchluessel).toString();
        n.TeileArt = strukturArt(k);
        // The top node needs the position's open quantity; below it the quantity stored at the
        // node counts. Text that is no number becomes 0, which is covered whenever the available
        // quantity is not negative.
        n.Menge = k->parent() ? mv::text::strToFloatDef(k->data(0, T_dataHaupt::RolleMenge).toString(), 0)
                              : Position.OffeneMenge;
        n.Eltern = k->parent() ? index.value(k->parent(), -1) : -1;
        index.insert(k, int(knoten.size()));
        knoten << n;
        eintraege << k;
    }
    // A Fehler covers unreadable stock figures, the catch exceptions from the queries in Zahlen.
    // Both leave before a tick is set, although the service may have marked some entries of knoten
    // already.
    try {
        if (!_Ergebnis_Zeigen(m_dienst->Verfuegbarkeit_Pruefen(knoten, Position.Termin),
                              QStringLiteral("T_dataDisposition._Teil_Bestaende_Lesen()")))
            return;
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Die Verfügbarkeit konnte nicht geprüft werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return;
    }
    const QSignalBlocker sperre(tvStruktur);
    for (qsizetype i = 0; i < knoten.size(); ++i)
        if (knoten.at(i).Verfuegbar)
            eintraege.at(i)->setCheckState(0, Qt::Checked);
}

// With a suggestion of 25 Disponiert goes off, the field shows the 25 and the date is the
// position's; with 0 the demand is covered and the requisition button goes off. Either way the
// reservation stands, so the buttons now allow deleting it, not making it again.
void TFDispoVerkauf::vorschlagAnwenden(double vorschlag)
{
    cbReserviert->setChecked(true);
    if (vorschlag != 0) {
        cbDisponiert->setChecked(false);
        BtAnforderung->setEnabled(true);
        edMenge->setText(zwei(vorschlag));
        datumIn(edBereitstellungsTermin, Position.Termin);
    } else {
        cbDisponiert->setChecked(true);
        datumIn(edBereitstellungsTermin, QDate());
        BtAnforderung->setEnabled(false);
    }
    BtResLoeschen->setEnabled(true);
    BtReservieren->setEnabled(false);
}

// Serves the button and the automatic reservation in Anzeigen. An empty field reserves 0, while
// unreadable text is refused with a message.
void TFDispoVerkauf::BtReservierenClick()
{
    double menge = 0;
    const bool ok = mv::text::tryStrToFloat(edResMenge->text(), menge);
    if (!ok && !edResMenge->text().trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), MsgType::Information, mbOK);
        return;
    }
    if (!ok)
        menge = 0;
    const TErgebnis<double> vorschlag = m_dienst->Reservieren(Position, menge);
    if (!_Ergebnis_Zeigen(vorschlag, QStringLiteral("TFDispoVerkauf.BtReservierenClick()")))
        return;
    // The suggestion applied next comes from the service, which computed it for the position
    // itself; m_zahlen may belong to another node of the tree.
    Zahlen_Anzeigen();
    vorschlagAnwenden(*vorschlag);
}

void TFDispoVerkauf::BtResLoeschenClick()
{
    const int nr = m_dienst->Reservierung(Position);
    if (nr == 0 || !ja(QStringLiteral("Soll die Reservierung aufgehoben werden?")))
        return;
    if (!_Ergebnis_Zeigen(m_dienst->Reservierung_Loeschen(nr), QStringLiteral("TFDispoVerkauf.BtResLoeschenClick()")))
        return;
    edMenge->clear();
    datumIn(edBereitstellungsTermin, QDate());
    Zahlen_Anzeigen();
    cbReserviert->setChecked(false);
    // Unticking also switches BtAnforderung on through the toggled connection if the box was
    // ticked.
    cbDisponiert->setChecked(false);
    BtReservieren->setEnabled(true);
    BtResLoeschen->setEnabled(false);
}

// menge is valid only when the result is true. Empty or unreadable text, 0 and negative quantities
// all bring the caller's message.
bool TFDispoVerkauf::mengeLesen(double& menge, const QString& meldung)
{
    if (!mv::text::tryStrToFloat(edMenge->text(), menge) || menge <= 0) {
        messageDlg(meldung, MsgType::Information, mbOK);
        return false;
    }
    return true;
}

// Existing requisitions and production orders do not forbid another requisition, they only call
// for a confirmation each. Both counts are read fresh, so entries made elsewhere in the meantime
// are noticed.
void TFDispoVerkauf::BtAnforderungClick()
{
    double menge = 0;
    if (!mengeLesen(menge, QStringLiteral("Sie haben keine Menge eingetragen.")))
        return;
    if (m_dienst->Anzahl_Anforderungen(Position) > 0
        && !ja(QStringLiteral("Es wurden bereits Artikel für diesen Auftrag angefordert.\n\rSollen weitere Artikel "
                              "angefordert werden?")))
        return;
    if (m_dienst->Anzahl_Fertigungsauftraege(Position) > 0
        && !ja(QStringLiteral("Es wurden bereits Fertigungsaufträge für diesen Auftrag erzeugt.\n\rSollen weitere "
                              "Artikel angefordert werden?")))
        return;
    if (!_Ergebnis_Zeigen(m_dienst->Anfordern(Position, menge, datumAus(edBereitstellungsTermin)),
                          QStringLiteral("TFDispoVerkauf.BtAnforderungClick()")))
        return;
    // Vorschlag_Los needs the new figures, and vorschlagAnwenden has to follow Listen_Laden, which
    // locks all three buttons because of the new requisition. If 12 were missing and the new
    // figures count 12 as requisitioned, the suggestion is 0 and Disponiert gets ticked; with a
    // rest, BtAnforderung goes on again.
    Zahlen_Anzeigen();
    Listen_Laden();
    vorschlagAnwenden(TDispoVerkaufDienst::Vorschlag_Los(m_zahlen));
}

// The list also holds requisitions of other orders. The question is asked only for an own one that
// is not done; in the other cases the service decides and its message is shown, so nobody has to
// confirm a deletion that will be refused.
void TFDispoVerkauf::PM_AnforderungLoeschenClick()
{
    const int r = grdAnforderungen->currentRow();
    if (r < 0)
        return;
    // The columns are fixed by the select in Listen_Laden: 0 is the number, 1 and 2 are order and
    // position, 5 is the done flag.
    const int nr = grdAnforderungen->item(r, 0)->text().toInt();
    const bool eigene = grdAnforderungen->item(r, 1)->text() == QString::number(Position.AuftragNr)
                        && grdAnforderungen->item(r, 2)->text() == QString::number(Position.AufPos);
    if (eigene && grdAnforderungen->item(r, 5)->text().trimmed() != QLatin1String("J")
        && !ja(QStringLiteral("Soll die Anforderung gelöscht werden?")))
        return;
    const QString meldung = m_dienst->Anforderung_Loeschen(Position, nr);
    if (!meldung.isEmpty()) {
        messageDlg(meldung, MsgType::Information, mbOK);
        return;
    }
    Zahlen_Anzeigen();
    Listen_Laden();
    vorschlagAnwenden(TDispoVerkaufDienst::Vorschlag_Los(m_zahlen));
}

void TFDispoVerkauf::BtFertigungsauftragClick()
{
    double menge = 0;
    if (!mengeLesen(menge, QStringLiteral("Sie haben keine Menge eingetragen !")))
        return;
    if (m_dienst->Anzahl_Fertigungsauftraege(Position) > 0
        && !ja(QStringLiteral("Es wurden bereits Fertigungsaufträge für diesen Auftrag erzeugt !\n\rSoll ein weiterer "
                              "Fertigungsauftrag erstellt werden ?")))
        return;
    if (m_dienst->Anzahl_Anforderungen(Position) > 0
        && !ja(QStringLiteral("Es wurden bereits Artikel für diesen Auftrag angefordert !\n\rSoll dazu noch ein "
                              "Fertigungsauftrag erzeugt werden ?")))
        return;
    const TErgebnis<int> auftrag =
        m_dienst->Fertigungsauftrag_Anlegen(Position, menge, datumAus(edBereitstellungsTermin));
    // A number of 0 or less counts as not created, even without a Fehler.
    if (!_Ergebnis_Zeigen(auftrag, QStringLiteral("TFDispoVerkauf.BtFertigungsauftragClick()")) || *auftrag <= 0)
        return;
    const int nr = *auftrag;
    // The tick also locks BtAnforderung through the toggled connection; the number goes back to
    // the caller in Rueckgabe_3.
    cbDisponiert->setChecked(true);
    if (_dataGlobal)
        _dataGlobal->Rueckgabe_3 = QString::number(nr);
    BtFertigungsauftrag->setEnabled(false);
    Listen_Laden();
}

// Follows the course of BtFertigungsauftragClick, but asks about purchase orders and requisitions,
// and the new number is not put into a return value: Listen_Laden brings it into grdBestellung.
void TFDispoVerkauf::BtBestellungClick()
{
    double menge = 0;
    if (!mengeLesen(menge, QStringLiteral("Sie haben keine Menge eingetragen !")))
        return;
    if (m_dienst->Anzahl_Bestellungen(Position) > 0
        && !ja(QStringLiteral("Es wurden bereits Bestellungen für diesen Auftrag erzeugt !\n\rSoll eine weitere "
                              "Bestellung erstellt werden ?")))
        return;
    if (m_dienst->Anzahl_Anforderungen(Position) > 0
        && !ja(QStringLiteral("Es wurden bereits Artikel für diesen Auftrag angefordert !\n\rSoll dazu noch eine "
                              "Bestellung erzeugt werden ?")))
        return;
    const TErgebnis<int> bestellung = m_dienst->Bestellung_Anlegen(Position, menge, datumAus(edBereitstellungsTermin));
    if (!_Ergebnis_Zeigen(bestellung, QStringLiteral("TFDispoVerkauf.BtBestellungClick()")) || *bestellung <= 0)
        return;
    cbDisponiert->setChecked(true);
    BtBestellung->setEnabled(false);
    Listen_Laden();
}

// The answer is written before the base class handles the closing. Rueckgabe_1 needs both boxes,
// so a position ticked as Disponiert by hand without a reservation is reported as "N"; Rueckgabe_2
// gives the reservation alone. The values come from the boxes, not from a new look at the
// database.
void TFDispoVerkauf::doClose(CloseAction& action)
{
    if (_dataGlobal) {
        _dataGlobal->Rueckgabe_1 =
            cbDisponiert->isChecked() && cbReserviert->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
        _dataGlobal->Rueckgabe_2 = cbReserviert->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    }
    TFQuorForm_MV::doClose(action);
}
