/*
 * Shows and edits the pallet bookings of one customer delivery note in a grid, with the agent
 * field above it deciding who owes the pallets. A new row lives only in the grid, marked by
 * booking number 0, until _Buchung_Speichern hands it to palettenkonto::_Lieferschein_Buchen and
 * stores the number it gets back. From then on zelleGeaendert writes edits of its count or remark
 * straight to the table. _Buchungen_Laden rebuilds the grid from the table, so rows still unsaved
 * must be written before it runs. Code that fills cells sets m_fuellen first, because the grid
 * reports these changes like a user's typing.
 */
#include "shipping/paletten/fpalettenlskunde.h"

#include <QComboBox>
#include <cstdlib>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "shipping/paletten/fpalettenkonto.h"
#include "shipping/paletten/palettenkonto.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// columns: count, remark, load-carrier type
enum { BsAnzahl, BsBemerkung, BsArt };
// On the count cell this role holds the booking's NUMMER (0 for a row not yet saved), on the type
// cell the number of the load-carrier type. The count cell's value decides whether a row is new or
// saved.
constexpr int kRolleNummer = Qt::UserRole;
// Set only on the count cell of rows added by neueZeile: 1 or -1. Rows loaded from the table lack
// it, as their count already carries its sign.
constexpr int kRolleVorzeichen = Qt::UserRole + 1;

// the label of the bookings' problem reports
const QString kSpeichernRoutine = QStringLiteral("TFPaletten_LSKunde._Buchung_Speichern()");

// Without _dataGlobal the error is dropped silently and the caller simply goes on.
void melden(const QString& routine, const QString& text, const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(routine, text, fehlerText(e), &e);
}

} // namespace

// The transaction is a child of the form and serves its loading, booking, changing and deleting
// alike. The grid starts empty; nothing is read until _Lieferschein_Setzen names a note.
TFPaletten_LSKunde::TFPaletten_LSKunde(QWidget* owner) : TFQuorForm_MV(owner), ta_Lokal(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFPaletten_LSKunde"));
    setClassName(QStringLiteral("TFPaletten_LSKunde"));
    ta_Lokal->setParams(rcParameter());
    auto* v = new QVBoxLayout(this);
    auto* schuldner = new QHBoxLayout;
    cb_Spedition = benannt(new QComboBox(this), "cb_Spedition");
    rb_Kunde = benannt(new QRadioButton(QStringLiteral("Kunde"), this), "rb_Kunde");
    rb_Spedition = benannt(new QRadioButton(QStringLiteral("Spedition"), this), "rb_Spedition");
    // display only: the debtor follows the agent field
    rb_Kunde->setEnabled(false);
    // Disabling only stops clicks. schuldnerZeigen still sets the buttons from code, and
    // btn_PalettenkontoClick reads them.
    rb_Spedition->setEnabled(false);
    schuldner->addWidget(new QLabel(QStringLiteral("Palettenschuldner ist ..."), this));
    schuldner->addWidget(cb_Spedition, 1);
    schuldner->addWidget(rb_Kunde);
    schuldner->addWidget(rb_Spedition);
    v->addLayout(schuldner);
    grd_Buchungen = benannt(new QTableWidget(0, 3, this), "grd_Buchungen");
    grd_Buchungen->setHorizontalHeaderLabels({QStringLiteral("Anzahl"), QStringLiteral("Bemerkung"),
                                              QStringLiteral("Palettenart")});
    grd_Buchungen->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grd_Buchungen, 1);
    v->addWidget(new QLabel(QStringLiteral("Palettenzugänge werden automatisch positiv, Palettenabgänge negativ verbucht."),
                            this));
    auto* knoepfe = new QHBoxLayout;
    btn_Zugang = fensterbau::knopf(this, "btn_Zugang", QStringLiteral("Zugang"));
    btn_Abgang = fensterbau::knopf(this, "btn_Abgang", QStringLiteral("Abgang"));
    btn_Speichern = fensterbau::knopf(this, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Loeschen = fensterbau::knopf(this, "btn_Loeschen", QStringLiteral("Löschen"));
    btn_Palettenkonto = fensterbau::knopf(this, "btn_Palettenkonto", QStringLiteral("Palettenkonto"));
    for (QPushButton* b : {btn_Zugang, btn_Abgang, btn_Speichern, btn_Loeschen, btn_Palettenkonto})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    v->addLayout(knoepfe);
    connect(btn_Zugang, &QPushButton::clicked, this, [this] { btn_ZugangClick(); });
    connect(btn_Abgang, &QPushButton::clicked, this, [this] { btn_AbgangClick(); });
    // Saving comes first because the reload empties the grid. The reload then shows the rows as
    // stored and locks the agent field once the note has bookings.
    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        _Buchung_Speichern();
        _Buchungen_Laden();
    });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_Palettenkonto, &QPushButton::clicked, this, [this] { btn_PalettenkontoClick(); });
    connect(cb_Spedition, &QComboBox::currentIndexChanged, this, [this] { schuldnerZeigen(); });
    // This signal fires for changes made by code as well as by the user, which is why
    // zelleGeaendert checks m_fuellen.
    connect(grd_Buchungen, &QTableWidget::cellChanged, this, [this](int r, int c) { zelleGeaendert(r, c); });
}

TFPaletten_LSKunde::~TFPaletten_LSKunde()
{
    // The transaction still exists here, since child objects are deleted only later, in the base
    // class's destructor.
    transaktionFestschreiben(ta_Lokal);
}

void TFPaletten_LSKunde::_Lieferschein_Setzen(int Lieferschein, int Kunde)
{
    if (Lieferschein <= 0)
        return;
    // New rows are booked under the note and customer in the two members, so this must run before
    // they are overwritten. Otherwise rows entered for the previous note would be booked on the
    // next one.
    _Buchung_Speichern();
    KundenNr = Kunde;
    LieferscheinNr = Lieferschein;
    _Buchungen_Laden();
}

// Counts saved bookings only; rows added but not yet written have number 0 and are left out.
int TFPaletten_LSKunde::Buchungen() const
{
    int n = 0;
    for (int r = 0; r < grd_Buchungen->rowCount(); ++r)
        if (grd_Buchungen->item(r, BsAnzahl)->data(kRolleNummer).toInt() > 0)
            ++n;
    return n;
}

// Rebuilds types, agents and booking rows from the database in one transaction. The types are kept
// in m_arten for the combo boxes of later new rows; the agent list is refilled around the current
// choice.
void TFPaletten_LSKunde::_Buchungen_Laden()
{
    mv::vcl::WaitCursor warten;
    // Without this flag, setting the remark cell of a loaded row would reach zelleGeaendert with a
    // booking number already in place, and the remark just read would be written back to the
    // table.
    m_fuellen = true;
    grd_Buchungen->setRowCount(0);
    int ersteSpedition = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        m_arten.clear();
        auto a = abfrage(ta_Lokal, QStringLiteral("select NUMMER, BEZEICHNUNG from PalettenArt order by NUMMER"));
        a->open();
        for (; !a->eof(); a->next())
            m_arten.append({a->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                            a->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()});
        a->close();
        // Must be read before clear(), which loses the selection. It is needed again below when
        // the note has no bookings.
        const int gewaehlt = cb_Spedition->currentData().toInt();
        // Clearing and refilling would otherwise switch the debtor buttons back and forth;
        // schuldnerZeigen is called once at the end instead.
        cb_Spedition->blockSignals(true);
        cb_Spedition->clear();
        cb_Spedition->addItem(QString(), 0);
        auto s = abfrage(ta_Lokal, QStringLiteral("select NUMMER, NAME from Spedition order by NAME"));
        s->open();
        for (; !s->eof(); s->next())
            cb_Spedition->addItem(s->fieldByName(QStringLiteral("NAME")).asString(),
                                  s->fieldByName(QStringLiteral("NUMMER")).asInteger());
        s->close();
        // The outer join keeps bookings whose type has no matching row, with an empty type name.
        // The condition on numbers above 0 makes a form without a note list nothing, and kind 'K'
        // leaves out bookings of other kinds with the same note number.
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select P.*, A.BEZEICHNUNG as PALETTENARTBEZEICHNUNG from PALETTENKONTO P left "
                                        "outer join PALETTENART A on (A.NUMMER = P.PALETTEN_ART) where P.LIEFERSCHEINNR = "
                                        ":iLieferscheinNr and P.LIEFERSCHEINNR > 0 and P.LIEFERSCHEINART = 'K' "
                                        "order by P.NUMMER"),
                         {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            const int r = grd_Buchungen->rowCount();
            grd_Buchungen->insertRow(r);
            auto* anzahl = new QTableWidgetItem(q->fieldByName(QStringLiteral("ANZAHL")).asString());
            anzahl->setData(kRolleNummer, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            grd_Buchungen->setItem(r, BsAnzahl, anzahl);
            grd_Buchungen->setItem(r, BsBemerkung, new QTableWidgetItem(q->fieldByName(QStringLiteral("BEMERKUNG")).asString()));
            auto* art = new QTableWidgetItem(q->fieldByName(QStringLiteral("PALETTENARTBEZEICHNUNG")).asString());
            art->setData(kRolleNummer, q->fieldByName(QStringLiteral("PALETTEN_ART")).asInteger());
            grd_Buchungen->setItem(r, BsArt, art);
            // The rows are ordered by NUMMER, so this is the agent of the booking with the lowest
            // number; 0 means the customer is the debtor.
            if (r == 0)
                ersteSpedition = q->fieldByName(QStringLiteral("SPEDITION")).asInteger();
        }
        q->close();
        ta.festschreiben();
        // with bookings the agent of the first one stands and cannot change
        const bool hatBuchungen = grd_Buchungen->rowCount() > 0;
        // With bookings for agent 7 the entry holding 7 is selected. Bookings with agent 0 find
        // the blank first entry, which makes the customer the debtor. An agent missing from the
        // list gives -1 and also falls back to the blank entry.
        const int i = cb_Spedition->findData(hatBuchungen ? ersteSpedition : gewaehlt);
        cb_Spedition->setCurrentIndex(i < 0 ? 0 : i);
        cb_Spedition->setEnabled(!hatBuchungen);
        cb_Spedition->blockSignals(false);
    } catch (const std::exception& e) {
        // Needed on failure too: with signals left blocked, the debtor buttons would no longer
        // follow the agent field.
        cb_Spedition->blockSignals(false);
        melden(QStringLiteral("TFPaletten_LSKunde._Buchungen_Laden()"), QStringLiteral("Fehler beim Laden der Palettenbuchungen."),
               e);
    }
    m_fuellen = false;
    schuldnerZeigen();
}

// The visible text decides, not the number: the blank entry means the customer owes the pallets, a
// name means the agent does.
void TFPaletten_LSKunde::schuldnerZeigen()
{
    const bool spedition = !cb_Spedition->currentText().trimmed().isEmpty();
    rb_Spedition->setChecked(spedition);
    rb_Kunde->setChecked(!spedition);
}

// Adds an unsaved row, provided there is a note and a debtor. The sign is only remembered here; it
// is applied to the count when the row is saved.
void TFPaletten_LSKunde::neueZeile(int Vorzeichen)
{
    if (LieferscheinNr <= 0)
        return;
    if (!_Ergebnis_Zeigen(palettenkonto::_Schuldner_Pruefen(KundenNr, cb_Spedition->currentData().toInt())))
        return;
    m_fuellen = true;
    const int r = grd_Buchungen->rowCount();
    grd_Buchungen->insertRow(r);
    auto* anzahl = new QTableWidgetItem();
    // Number 0 marks the row as new: _Buchung_Speichern picks it up, and zelleGeaendert leaves it
    // alone while the user types.
    anzahl->setData(kRolleNummer, 0);
    anzahl->setData(kRolleVorzeichen, Vorzeichen);
    grd_Buchungen->setItem(r, BsAnzahl, anzahl);
    grd_Buchungen->setItem(r, BsBemerkung, new QTableWidgetItem());
    grd_Buchungen->setItem(r, BsArt, new QTableWidgetItem());
    auto* art = new QComboBox(grd_Buchungen);
    art->setObjectName(QStringLiteral("cb_Palettenart"));
    art->addItem(QString(), 0);
    for (const auto& [nr, name] : m_arten)
        art->addItem(name, nr);
    // Saving reads the type from the cell's item, not from the combo box, so each choice is copied
    // there. The captured row index stays valid because rows are only appended or all removed
    // together, which also removes this combo box.
    connect(art, &QComboBox::currentIndexChanged, this, [this, r, art](int) {
        if (auto* item = grd_Buchungen->item(r, BsArt)) {
            item->setData(kRolleNummer, art->currentData().toInt());
            item->setText(art->currentText());
        }
    });
    grd_Buchungen->setCellWidget(r, BsArt, art);
    m_fuellen = false;
    grd_Buchungen->setCurrentCell(r, BsAnzahl);
    grd_Buchungen->setFocus();
}

void TFPaletten_LSKunde::btn_ZugangClick()
{
    neueZeile(1);
}

void TFPaletten_LSKunde::btn_AbgangClick()
{
    neueZeile(-1);
}

// Books each row with number 0 on its own, so a refused row does not hold back the others. A row
// whose count is empty or not a whole number is skipped and does not turn the result to false.
// Agent and customer are taken as they stand now, not as they were when the row was added.
bool TFPaletten_LSKunde::_Buchung_Speichern()
{
    bool alle = true;
    for (int r = 0; r < grd_Buchungen->rowCount(); ++r) {
        QTableWidgetItem* anzahl = grd_Buchungen->item(r, BsAnzahl);
        if (!anzahl || anzahl->data(kRolleNummer).toInt() != 0)
            continue;
        bool ok = false;
        const int n = anzahl->text().trimmed().toInt(&ok);
        if (!ok)
            continue;  // a row without count is not booked
        // The button used decides the sign, not the typed one: "5" and "-5" both become -5 in an
        // "Abgang" row and 5 in a "Zugang" row.
        const int vorzeichen = anzahl->data(kRolleVorzeichen).toInt() < 0 ? -1 : 1;
        const TErgebnis<int> nummer = palettenkonto::_Lieferschein_Buchen(
            ta_Lokal, LieferscheinNr, KundenNr, cb_Spedition->currentData().toInt(), vorzeichen * std::abs(n),
            grd_Buchungen->item(r, BsArt)->data(kRolleNummer).toInt(), grd_Buchungen->item(r, BsBemerkung)->text());
        // Needs both a successful result and a real number; anything else leaves the row at number
        // 0, so it still counts as new.
        if (_Ergebnis_Zeigen(nummer, kSpeichernRoutine) && *nummer > 0) {
            // the row shows the booked, signed count and is saved from now on
            m_fuellen = true;
            // The flag covers both calls: once the number is stored, the change signal would make
            // zelleGeaendert write the count a second time.
            anzahl->setText(QString::number(vorzeichen * std::abs(n)));
            anzahl->setData(kRolleNummer, *nummer);
            m_fuellen = false;
        } else
            alle = false;
    }
    return alle;
}

// Handles edits of saved rows only. Unlike in new rows the count is stored with the sign typed, so
// changing -5 to 5 turns an outgoing booking into an incoming one. A count that is not a whole
// number is not written, and the table keeps its old value.
void TFPaletten_LSKunde::zelleGeaendert(int Zeile, int Spalte)
{
    QTableWidgetItem* anzahl = grd_Buchungen->item(Zeile, BsAnzahl);
    if (m_fuellen || !anzahl || anzahl->data(kRolleNummer).toInt() <= 0 || Spalte == BsArt)
        return;
    // a saved row: count and remark are written at once
    bool ok = false;
    const int n = anzahl->text().trimmed().toInt(&ok);
    const int nummer = anzahl->data(kRolleNummer).toInt();
    if (Spalte == BsAnzahl && ok)
        _Ergebnis_Zeigen(palettenkonto::_Buchung_Anzahl_Setzen(ta_Lokal, nummer, n), kSpeichernRoutine);
    else if (Spalte == BsBemerkung)
        _Ergebnis_Zeigen(palettenkonto::_Buchung_Bemerkung_Setzen(ta_Lokal, nummer,
                                                                  grd_Buchungen->item(Zeile, BsBemerkung)->text()),
                         kSpeichernRoutine);
}

void TFPaletten_LSKunde::btn_LoeschenClick()
{
    const int r = grd_Buchungen->currentRow();
    if (r < 0 || !grd_Buchungen->item(r, BsAnzahl))
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Palettenbuchung gelöscht werden?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // A new row has number 0 and nothing to delete in the table; the reload alone makes it
    // disappear, together with any other unsaved row.
    const int nummer = grd_Buchungen->item(r, BsAnzahl)->data(kRolleNummer).toInt();
    if (nummer > 0)
        _Ergebnis_Zeigen(palettenkonto::_Buchung_Loeschen(ta_Lokal, nummer),
                         QStringLiteral("TFPaletten_LSKunde.btn_LoeschenClick()"));
    _Buchungen_Laden();
}

// Opens the account for the current debtor. The -1 stands for the partner that is not preset, as
// only numbers above 0 select one. Without a debtor no window is created.
void TFPaletten_LSKunde::btn_PalettenkontoClick()
{
    const int spedition = cb_Spedition->currentData().toInt();
    TFPalettenkonto* konto = nullptr;
    if (rb_Spedition->isChecked() && spedition > 0) {
        konto = new TFPalettenkonto(nullptr);
        konto->_Vorbelegung_Setzen(spedition, -1);
    } else if (rb_Kunde->isChecked() && KundenNr > 0) {
        konto = new TFPalettenkonto(nullptr);
        konto->_Vorbelegung_Setzen(-1, KundenNr);
    }
    if (konto)
        konto->show();
}

void _Paletten_LSKunde_Anzeigen(QWidget* Host, QWidget* Panel, TFPaletten_LSKunde*& Formular, bool DesignAktiv,
                                const QString& DesignKategorie, int LieferscheinNr, int KundenNr)
{
    if (!Host || !Panel)
        return;
    // The host's name is part of the object name, and a repeated call finds the panel again by it.
    // An existing panel is reused as it is; Panel and DesignKategorie then have no effect.
    const QString name = QStringLiteral("PALETTENLSKUNDE_") + Host->objectName();
    if (auto* vorhanden = Host->findChild<TFPaletten_LSKunde*>(name)) {
        Formular = vorhanden;
    } else {
        Formular = new TFPaletten_LSKunde(Host);
        // Replaces the name set in the constructor; without it the lookup above would miss the
        // form and a second one would be created.
        Formular->setObjectName(name);
        Formular->zDesignCategoryName = DesignKategorie;
        Q_UNUSED(DesignAktiv);
        Formular->setFormStyle(mv::vcl::FormStyle::Normal);
        Formular->embedIn(Panel);
        if (!Panel->layout())
            new QVBoxLayout(Panel);
        // The layout makes Panel the form's parent, so the lookup works only while Panel lies
        // inside Host.
        Panel->layout()->addWidget(Formular);
        Formular->LieferscheinNr = LieferscheinNr > 0 ? LieferscheinNr : 0;
        Formular->KundenNr = KundenNr > 0 ? KundenNr : 0;
    }
    // Runs for new and reused forms alike. A reused form first saves its open rows under the old
    // note; a note number of 0 or below leaves it on the note it had.
    Formular->_Lieferschein_Setzen(LieferscheinNr, KundenNr);
    if (!Formular->isVisible())
        Formular->show();
}
