// The stocktaking and correction booking dialog.
#include "stock/inventurbuchung/finventurbuchungen.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "stock/chargen/chargenauswahl.h"
#include "stock/daten/datachargen.h"
#include "stock/chargen/fchargen.h"
#include "stock/daten/datalager.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Turns a counted quantity into one stock movement. _Vorbelegen stores the part and its defaults,
// uebernehmen puts them into the fields, and doShow then reads the stock, the difference and the
// earlier bookings. A change of date, location or batch runs _Bestand_Ermitteln before
// _Differenz_Berechnen, because the difference is taken from m_bestand; location and batch also
// reload the list. btn_InventurBuchenClick books m_differenz and keeps the count date in a static
// that later dialogs start from. Stock comes from a T_dataLager module, while the locations and
// the list are read by queries in transactions opened here.
const QString kNeueCharge = chargenauswahl::Text(chargenauswahl::Neu);
const QString kChargeAuswaehlen = chargenauswahl::Text(chargenauswahl::Auswaehlen);
const QString kTrenner = chargenauswahl::Text(chargenauswahl::Trenner);
const QString kInventurBuchenRoutine = QStringLiteral("TFInventurBuchungen.btn_InventurBuchenClick()");

// Two decimals with decimal comma and thousands point: -2 gives "-2,00", 1234.5 gives "1.234,50".
// inventurZahlLesen reads this form back.
QString inventurZahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

// Tries the German notation first and plain C notation second. "1.234,5" is 1234.5 and "1.234" is
// 1234, since the point groups thousands; "1.5" is no valid German grouping and so becomes 1.5 in
// the second try. Blank or other text returns false and leaves 0 in wert.
bool inventurZahlLesen(const QString& text, double& wert)
{
    bool ok = false;
    wert = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    if (!ok)
        wert = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

// Counts as switched on when the parameter is not set, as the default is "J". A stored " j " also
// counts; other values switch it off.
bool zaehldatumSpeichern()
{
    const QString w =
        _SystemParameter_Oder_Standard(QStringLiteral("InventurBuchung_Zaehldatum_Speichern"), QStringLiteral("J"));
    return w.trimmed().toUpper() == QLatin1String("J");
}

// Prefers the program-wide module. Without one, a direct child of besitzer is looked up before a
// new one is made, so that repeated calls from one dialog don't pile up modules.
T_dataLager* lagerModul(QObject* besitzer)
{
    if (_dataLager)
        return _dataLager;
    auto* eigenes = besitzer->findChild<T_dataLager*>(QString(), Qt::FindDirectChildrenOnly);
    return eigenes ? eigenes : new T_dataLager(besitzer);
}

} // namespace

// Returns a reference so that callers can assign to it. The date starts out invalid, which
// uebernehmen takes as "nothing kept yet".
QDateTime& TFInventurBuchungen::Gespeichertes_Zaehldatum()
{
    static QDateTime datum;
    return datum;
}

TFInventurBuchungen::TFInventurBuchungen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventurBuchungen"));
    setClassName(QStringLiteral("TFInventurBuchungen"));
    setCaption(QStringLiteral("Inventurbuchung / Berichtigungsbuchung"));
    resize(820, 560);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Durch Eintragen der gezählten Menge und dem Betätigen des Buchen-Schalters können "
                                           "hier Inventurbuchungen oder Berichtigungsbuchungen eines Lagerteils durchgeführt "
                                           "werden. Für korrekte Buchungen beachten Sie bitte die Hinweise auf der "
                                           "Hilfeseite.\n"),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* g = new QGridLayout;
    auto zeile = [this, g](int r, const QString& text, QWidget* w) {
        g->addWidget(new QLabel(text, this), r, 0);
        g->addWidget(w, r, 1);
    };
    // Fields the user can't type in: they show results of _Bestand_Ermitteln and
    // _Differenz_Berechnen, or the value per part that was handed over.
    auto nurLesen = [this](const char* name) {
        auto* e = benannt(new QLineEdit(this), name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    eBestandLager = nurLesen("eBestandLager");
    eDatum = benannt(new QDateTimeEdit(this), "eDatum");
    eDatum->setDisplayFormat(QStringLiteral("dd.MM.yy  hh:mm"));
    eDatum->setCalendarPopup(true);
    eMengeGezaehlt = benannt(new QLineEdit(this), "eMengeGezaehlt");
    eDifferenz = nurLesen("eDifferenz");
    eWert = nurLesen("eWert");
    eBemerkung = benannt(new QLineEdit(this), "eBemerkung");
    // The limit also cuts a remark set by uebernehmen, because QLineEdit shortens text from
    // setText to its maximum length.
    eBemerkung->setMaxLength(20);
    fcTreeCombo_Lagerorte = benannt(new QComboBox(this), "fcTreeCombo_Lagerorte");
    dbc_ChargenNr = benannt(new QComboBox(this), "dbc_ChargenNr");
    // The connection to lineEdit() further down needs this: a combo box that isn't editable
    // returns a null line edit.
    dbc_ChargenNr->setEditable(true);
    zeile(0, QStringLiteral("Lagerort"), fcTreeCombo_Lagerorte);
    zeile(1, QStringLiteral("Chargennummer"), dbc_ChargenNr);
    zeile(2, QStringLiteral("Zähl- / Inventurdatum"), eDatum);
    zeile(3, QStringLiteral("Bestand"), eBestandLager);
    zeile(4, QStringLiteral("Gezählte Menge"), eMengeGezaehlt);
    zeile(5, QStringLiteral("Differenz / Buchungsmenge"), eDifferenz);
    zeile(6, QStringLiteral("Wert pro Teil"), eWert);
    zeile(7, QStringLiteral("Buchungsbemerkung"), eBemerkung);
    v->addLayout(g);
    auto* knoepfe = new QHBoxLayout;
    btn_InventurBuchen = fensterbau::knopf(this, QStringLiteral("btn_InventurBuchen"), QStringLiteral("Menge buchen"));
    btn_InventurBuchen->setToolTip(QStringLiteral("Gezählte Menge als Inventurmenge buchen"));
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Inventurbuchungen aktualisieren"));
    btn_AbbruchSchliessen =
        fensterbau::knopf(this, QStringLiteral("btn_AbbruchSchliessen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_InventurBuchen);
    knoepfe->addWidget(btn_Aktualisieren);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_AbbruchSchliessen);
    v->addLayout(knoepfe);
    lblListe = benannt(new QLabel(QStringLiteral("Inventurbuchungen"), this), "lblListe");
    v->addWidget(lblListe);
    wowgrd_InvBuchungen = benannt(new QTableWidget(this), "wowgrd_InvBuchungen");
    // Number and order of the columns must match the list of texts that _Inventurbuchungen_Laden
    // builds for a row. Column 0 holds the movement number and is hidden.
    wowgrd_InvBuchungen->setColumnCount(9);
    wowgrd_InvBuchungen->setHorizontalHeaderLabels(
        {QStringLiteral("NUMMER"), QStringLiteral("Datum"), QStringLiteral("Menge"), QStringLiteral("Wert"),
         QStringLiteral("Lagerort"), QStringLiteral("Chargen-\nnummer"), QStringLiteral("Bestand am\nLagerort"),
         QStringLiteral("Bemerkung"), QStringLiteral("Anwender")});
    wowgrd_InvBuchungen->setColumnHidden(0, true);
    wowgrd_InvBuchungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowgrd_InvBuchungen->verticalHeader()->hide();
    v->addWidget(wowgrd_InvBuchungen, 1);

    connect(btn_InventurBuchen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_InventurBuchenClick(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Inventurbuchungen_Laden(); }); });
    connect(btn_AbbruchSchliessen, &QPushButton::clicked, this, [this] { close(); });
    // The stock depends on the count date, so stock and difference follow it. The list is not
    // filtered by date and needs no reload.
    connect(eDatum, &QDateTimeEdit::dateTimeChanged, this, [this] {
        mv::vcl::guarded([this] {
            _Bestand_Ermitteln();
            _Differenz_Berechnen();
        });
    });
    // activated comes from a choice by the user, not from setCurrentIndex. The preselection in
    // uebernehmen therefore doesn't run this; doShow does the first load.
    connect(fcTreeCombo_Lagerorte, &QComboBox::activated, this, [this] {
        mv::vcl::guarded([this] {
            _Bestand_Ermitteln();
            _Differenz_Berechnen();
            _Inventurbuchungen_Laden();
        });
    });
    connect(eMengeGezaehlt, &QLineEdit::editingFinished, this, [this] { _Differenz_Berechnen(); });
    // a batch chosen or typed: its stock, difference and list
    connect(dbc_ChargenNr, &QComboBox::textActivated, this, [this](const QString& text) {
        mv::vcl::guarded([this, text] {
            // These three entries are commands or a separator, not batch numbers. The text is
            // emptied first, so a cancelled choice leaves no batch and ChargenNr() gives 0.
            if (text == kNeueCharge || text == kChargeAuswaehlen || text == kTrenner) {
                dbc_ChargenNr->setCurrentText(QString());
                if (text == kNeueCharge) {
                    const int neu = chargenauswahl::Neue_Charge(
                        TFChargen::Create_Teil(this, true, QString(), m_teileArt, m_teileNr, -1, 0, nullptr));
                    // A number of 0 or below means no new batch to take over, and the field stays
                    // empty.
                    if (neu > 0)
                        dbc_ChargenNr->setCurrentText(QString::number(neu));
                    // Reads the batches again so that the drop-down can offer one just created.
                    chargenFuellen();
                } else if (text == kChargeAuswaehlen) {
                    int gewaehlt = -1;
                    if (_Chargenliste_Auswahl(this, m_teileNr, gewaehlt) && gewaehlt > 0)
                        dbc_ChargenNr->setCurrentText(QString::number(gewaehlt));
                }
            }
            // Runs for commands as well as for real batches, since the text may have been emptied
            // above and stock and list must match what the field shows.
            _Bestand_Ermitteln();
            _Differenz_Berechnen();
            _Inventurbuchungen_Laden();
        });
    });
    // Covers a batch number typed by hand, which is complete on Enter or when the field loses the
    // focus; textActivated covers a choice from the list.
    connect(dbc_ChargenNr->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            _Bestand_Ermitteln();
            _Differenz_Berechnen();
            _Inventurbuchungen_Laden();
        });
    });
    // Fills the fields with defaults while no part is set yet. _Bestand_Ermitteln returns at once
    // for an empty part number, so no stock is asked for here.
    uebernehmen();
}

TFInventurBuchungen::~TFInventurBuchungen() = default;

// Call this before the dialog is shown: it fills the fields through uebernehmen, but the stock and
// list for the chosen location and batch are loaded by doShow.
void TFInventurBuchungen::_Vorbelegen(const QString& TeileNr, const QString& TeileArt, double Menge, int LagerortNr,
                                      int ChargenNr, double Wert, const QString& Bemerkung)
{
    m_teileNr = TeileNr;
    m_teileArt = TeileArt;
    m_menge = Menge;
    m_lagerort = LagerortNr;
    m_charge = ChargenNr;
    m_wert = Wert;
    m_bemerkung = Bemerkung;
    uebernehmen();
}

void TFInventurBuchungen::uebernehmen()
{
    // Changing the date fires dateTimeChanged, so stock may already be read here with the location
    // and batch not yet set. doShow reads it again once they are.
    eDatum->setDateTime(QDateTime::currentDateTime());
    // A kept count date replaces the current time, so a count spread over several dialogs stays on
    // one date.
    if (zaehldatumSpeichern() && Gespeichertes_Zaehldatum().isValid())
        eDatum->setDateTime(Gespeichertes_Zaehldatum());
    const int lagerort = m_lagerort, charge = m_charge;
    const double menge = m_menge;
    const QString bemerkung = m_bemerkung;
    // Two kinds are known here: "M" stays material, and everything else, an empty kind included,
    // is treated as "A". Queries and bookings use the normalised value.
    if (m_teileArt != QLatin1String("M"))
        m_teileArt = QStringLiteral("A");
    lblListe->setText((m_teileArt == QLatin1String("M") ? QStringLiteral("Inventur- / Berichtigungsbuchung für Material ")
                                                        : QStringLiteral("Inventur- / Berichtigungsbuchung für Artikel "))
                      + QLatin1Char('"') + m_teileNr + QLatin1Char('"'));
    eWert->setText(inventurZahl(m_wert));
    // A blank remark leaves the field's text alone instead of clearing it.
    if (!bemerkung.trimmed().isEmpty())
        eBemerkung->setText(bemerkung);
    eMengeGezaehlt->setText(inventurZahl(menge));
    if (charge > 0)
        dbc_ChargenNr->setCurrentText(QString::number(charge));
    // The locations must be in the box before findText and findData below can find a preselection.
    lagerorteFuellen();
    T_dataLager* l = lagerModul(this);
    const TErgebnis<QString> stammort = l->_Lag_Lagerort_Bezeichnung(m_teileArt, m_teileNr);
    int vorwahl = -1;
    if (_Ergebnis_Zeigen(stammort, QStringLiteral("T_dataLager._Lag_Lagerort_Bezeichnung()")))
        vorwahl = fcTreeCombo_Lagerorte->findText(*stammort);
    // A location given by the caller outranks the part's own. If its number is not in the box,
    // findData gives -1 and the blank entry is selected, not the part's own location.
    if (lagerort >= 0)
        vorwahl = fcTreeCombo_Lagerorte->findData(lagerort);
    fcTreeCombo_Lagerorte->setCurrentIndex(vorwahl >= 0 ? vorwahl : 0);
}

// Rebuilds the box with the location's name as text and its NUMMER as item data, which is what
// LagerortNr() reads.
void TFInventurBuchungen::lagerorteFuellen()
{
    fcTreeCombo_Lagerorte->clear();
    // The blank entry stands for "no location". Its -1 is what btn_InventurBuchenClick refuses, so
    // the user has to choose before booking.
    fcTreeCombo_Lagerorte->addItem(QString(), -1);
    if (!_dataGlobal)
        return;
    mv::db::Transaction* t = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Lagerorte"));
    TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
    auto q = datenzugriff::abfrage(t, QStringLiteral("select lo.NUMMER, lo.LAGERORT from LAGERORT lo order by lo.LAGERORT"));
    q->open();
    for (; !q->eof(); q->next())
        fcTreeCombo_Lagerorte->addItem(q->field(1).asString(), q->field(0).asInteger());
    q->close();
    ta.festschreiben();
    delete t;
}

void TFInventurBuchungen::chargenFuellen()
{
    T_dataChargen chargen;
    chargenauswahl::Fuellen(dbc_ChargenNr, &chargen, m_teileNr);
}

// Gives -1 both for the blank entry and when no entry is selected, where currentData() is invalid.
int TFInventurBuchungen::LagerortNr() const
{
    const QVariant d = fcTreeCombo_Lagerorte->currentData();
    return d.isValid() ? d.toInt() : -1;
}

// Reads the edit text, not the selected entry, so typed numbers count too. "7" gives 7; blank
// text, letters, 0 and negative numbers give 0, which means no batch.
int TFInventurBuchungen::ChargenNr() const
{
    bool ok = false;
    const int n = dbc_ChargenNr->currentText().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The order matters: the batch box is filled before ChargenNr() is read, and the stock is known
// before the difference is calculated from it.
void TFInventurBuchungen::doShow()
{
    TFQuorForm_MV::doShow();
    mv::vcl::guarded([this] {
        chargenFuellen();
        _Bestand_Ermitteln();
        _Differenz_Berechnen();
        _Inventurbuchungen_Laden();
        eMengeGezaehlt->setFocus();
    });
}

void TFInventurBuchungen::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Enter books from whichever field has the focus. Marking the key as handled and returning
    // keeps it from the base class.
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        args.handled = true;
        mv::vcl::guarded([this] { btn_InventurBuchenClick(); });
        return;
    }
    if (args.key == Qt::Key_Escape) {
        args.handled = true;
        close();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Sets m_bestand, the base for the difference and for the negative-stock check. Call
// _Differenz_Berechnen afterwards when a count is entered, as the difference doesn't follow by
// itself.
void TFInventurBuchungen::_Bestand_Ermitteln()
{
    if (m_teileNr.trimmed().isEmpty())
        return;
    const QDateTime datum = eDatum->dateTime().isValid() ? eDatum->dateTime() : QDateTime::currentDateTime();
    const TErgebnis<double> bestand =
        lagerModul(this)->_Lagerbestand_Ort_Datum(m_teileArt, m_teileNr, LagerortNr(), ChargenNr(), datum);
    if (!_Ergebnis_Zeigen(bestand, QStringLiteral(" T_dataLager._Lagerbestand_Ort_Datum()")))
        return;
    m_bestand = *bestand;
    eBestandLager->setText(inventurZahl(m_bestand));
    // Yellow warns that the count date is not today. Just the day is compared, so an earlier hour
    // of today stays uncoloured.
    eDatum->setStyleSheet(datum.date() == QDate::currentDate() ? QString()
                                                                : QStringLiteral("QDateTimeEdit { background: yellow; }"));
}

// Uses the unrounded m_bestand rather than the text shown: 10 counted against a stock of 12 gives
// -2. A positive result adds stock, a negative one removes it.
void TFInventurBuchungen::_Differenz_Berechnen()
{
    // A blank count is taken as 0 and written into the field, so the user sees that the whole
    // stock would be booked out.
    if (eMengeGezaehlt->text().trimmed().isEmpty())
        eMengeGezaehlt->setText(QStringLiteral("0"));
    double gezaehlt = 0;
    if (!inventurZahlLesen(eMengeGezaehlt->text(), gezaehlt))
        return;
    m_differenz = gezaehlt - m_bestand;
    eDifferenz->setText(inventurZahl(m_differenz));
}

void TFInventurBuchungen::_Inventurbuchungen_Laden()
{
    // Emptied before the checks, so that no rows of an earlier part, location or batch remain when
    // there is nothing to load.
    wowgrd_InvBuchungen->setRowCount(0);
    if (m_teileNr.trimmed().isEmpty() || !_dataGlobal)
        return;
    mv::db::Transaction* t = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Liste"));
    TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
    auto q = datenzugriff::abfrage(
        t,
        QStringLiteral("select lbw.NUMMER, lbw.DATUM, lbw.MENGE, lbw.WERT, lbw.BEMERKUNG, lbw.BENUTZER, lbw.CHARGENNUMMER, "
                       "lbw.LAGERORTNR, lbw.BESTAND_LAGERORT, lo.LAGERORT from LAGERBEW lbw left outer join LAGERORT lo on "
                       "(lo.NUMMER = lbw.LAGERORTNR) where (lbw.BUCHUNGSGRUND = 2) and (lbw.TEILENR = :cTeileNr) and "
                       "(lbw.TEILEART = :cTeileArt) and (lbw.CHARGENNUMMER = :iChargenNr) and (lbw.LAGERORTNR = "
                       ":iLagerortNr) order by lbw.DATUM desc, lbw.NUMMER desc"),
        {{QStringLiteral("cTeileNr"), m_teileNr},
         {QStringLiteral("cTeileArt"), m_teileArt},
         {QStringLiteral("iChargenNr"), ChargenNr()},
         {QStringLiteral("iLagerortNr"), LagerortNr()}});
    q->open();
    for (int r = 0; !q->eof(); q->next(), ++r) {
        wowgrd_InvBuchungen->insertRow(r);
        const QStringList texte = {
            q->fieldByName(QStringLiteral("NUMMER")).asString(),
            q->fieldByName(QStringLiteral("DATUM")).asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
            inventurZahl(q->fieldByName(QStringLiteral("MENGE")).asDouble()),
            inventurZahl(q->fieldByName(QStringLiteral("WERT")).asDouble()),
            q->fieldByName(QStringLiteral("LAGERORT")).asString(),
            q->fieldByName(QStringLiteral("CHARGENNUMMER")).asString(),
            inventurZahl(q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble()),
            q->fieldByName(QStringLiteral("BEMERKUNG")).asString(),
            q->fieldByName(QStringLiteral("BENUTZER")).asString()};
        // The table takes ownership of the items.
        for (int c = 0; c < texte.size(); ++c)
            wowgrd_InvBuchungen->setItem(r, c, new QTableWidgetItem(texte[c]));
    }
    q->close();
    ta.festschreiben();
    delete t;
}

// Returns the movement's number, 0 when input is missing or the booking was refused, and -1 on an
// error.
int TFInventurBuchungen::btn_InventurBuchenClick()
{
    if (eDifferenz->text().trimmed().isEmpty())
        eDifferenz->setFocus();
    if (eMengeGezaehlt->text().trimmed().isEmpty() || eDifferenz->text().trimmed().isEmpty())
        return 0;
    const int lagerort = LagerortNr();
    if (lagerort < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie einen Lagerort an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return 0;
    }
    int nummer = 0;
    try {
        // Calculated again because the count can change without editingFinished, for example when
        // it is set by code.
        _Differenz_Berechnen();
        TLagerbewegung b;
        b.TeileArt = m_teileArt;
        b.TeileNr = m_teileNr;
        // The movement carries the count date, not the time of booking, matching the date for
        // which the stock was determined.
        b.Datum = eDatum->dateTime();
        b.Menge = m_differenz;
        b.Bemerkung = eBemerkung->text();
        // The value of the whole movement, with its sign: 2.5 per part and a difference of -2 give
        // -5.
        b.Wert = m_wert * m_differenz;
        b.LagerortNr = lagerort;
        // The same reason that _Inventurbuchungen_Laden selects by; with another number the
        // booking would not appear in the list.
        b.Buchungsgrund = 2;
        b.Benutzer = Anmeldename;
        b.ChargenNummer = ChargenNr();
        b.Meldung = true;
        b.Bewertung_Grad = 100;
        // the counted quantity is the stock the location and batch keep: a
        // count below 0 meets the negative-stock rule of that place, even
        // where other locations hold enough
        const double bestandDanach = m_bestand + m_differenz;
        const TErgebnis<int> r = _Mit_Rueckfrage(
            [&](bool ja) -> TErgebnis<int> {
                // The user's answer travels in the movement, so both the check at the location and
                // the booking see it. The check comes first, and a result without success ends the
                // attempt before anything is booked.
                b.NegativBestaetigt = ja;
                if (const TErgebnis<> ort = lagerModul(this)->_Negativer_Bestand_Am_Ort(b, bestandDanach); !ort)
                    return ort;
                return lagerModul(this)->_Lagerbuchung(nullptr, b);
            },
            kInventurBuchenRoutine);
        // A refusal and an error both leave the fields as they are, but the caller can tell them
        // apart: 0 for a refusal, -1 for an error.
        if (!_Ergebnis_Zeigen(r, kInventurBuchenRoutine))
            return r.art() == TErgebnisBasis::Fehler ? -1 : 0;
        nummer = *r;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(kInventurBuchenRoutine, QStringLiteral("Problem beim Buchen der Inventur."),
                                        datenzugriff::fehlerText(e), &e);
        return -1;
    }
    // a part that is no stock part leaves the dialog as it is
    if (nummer <= 0)
        return nummer;
    // Placed after the successful booking, so a refused or failed one doesn't change the date that
    // later dialogs start with.
    if (zaehldatumSpeichern())
        Gespeichertes_Zaehldatum() = eDatum->dateTime();
    if (m_schliessenNachBuchung) {
        close();
        return nummer;
    }
    // Ready for the next count. While either field is empty, a click on the booking button returns
    // 0.
    eMengeGezaehlt->clear();
    eDifferenz->clear();
    btn_AbbruchSchliessen->setText(QStringLiteral("Schließen"));
    // The booking changed the stock, so it is read again. _Differenz_Berechnen is left out on
    // purpose, as it would write "0" into the count just cleared.
    _Bestand_Ermitteln();
    _Inventurbuchungen_Laden();
    return nummer;
}
