/*
 * Shows the pallet bookings with their balances and takes manual bookings. A refresh sets
 * m_abgefragt and reloads; zeilenHolen then reads the bookings for the filter, keeps the raw rows
 * in m_buchungen and returns a copy with names for the grid. Geladen follows with
 * _Salden_Ermitteln, which relies on m_buchungen and fills the lower grid. The drop-downs serve
 * both as input and as the source of those names, so they are loaded in the constructor. Bookings
 * are made and deleted through palettenkonto, after which the list is read again.
 */
#include "shipping/paletten/fpalettenkonto.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "shipping/daten/zeilen.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;
using lieferschein_intern::zeilenLesen;
using namespace palettenkonto;

namespace {

// Expects the key in the first column of the query and the text in the second. The key is stored
// as item data, as int or as trimmed text, and lookups have to use the same type.
void kombiFuellen(mv::db::Transaction* t, QComboBox* box, const QString& sql, bool textSchluessel)
{
    box->clear();
    // Index 0 is a blank entry with key 0 or "". Code below depends on it: index 0 means "nothing
    // chosen", and results count as found only above 0.
    box->addItem(QString(), textSchluessel ? QVariant(QString()) : QVariant(0));
    auto q = abfrage(t, sql);
    q->open();
    for (; !q->eof(); q->next()) {
        // Trimmed because findData compares the whole text, and zeilenHolen trims the supplier key
        // in the same way; padded with blanks, the two would not match.
        const QVariant schluessel = textSchluessel ? QVariant(q->fields().at(0)->asString().trimmed())
                                                   : QVariant(q->fields().at(0)->asInteger());
        box->addItem(q->fields().at(1)->asString(), schluessel);
    }
    q->close();
}

// one partner per area: choosing one empties the other two
void partnerAusschliessen(QComboBox* a, QComboBox* b, QComboBox* c)
{
    // activated comes from a choice by the user, not from setCurrentIndex. Emptying the others
    // therefore does not set off their handlers in turn.
    for (QComboBox* box : {a, b, c})
        QObject::connect(box, &QComboBox::activated, box, [box, a, b, c](int i) {
            // Going back to the blank entry leaves the other two alone.
            if (i <= 0)
                return;
            for (QComboBox* andere : {a, b, c})
                if (andere != box)
                    andere->setCurrentIndex(0);
        });
}


// Gives an empty text both for a key that is not in the list (-1) and for the blank entry (0).
QString nameAus(const QComboBox* box, const QVariant& schluessel)
{
    const int i = box->findData(schluessel);
    return i > 0 ? box->itemText(i) : QString();
}

} // namespace

// The order of the construction matters: widgets first, then the connections, and last the loading
// of the lists and the reset of the booking fields, which need the widgets.
TFPalettenkonto::TFPalettenkonto(QWidget* owner) : TFListenfenster(owner), ta_Lokal(new mv::db::Transaction(this))
{
    Liste_Einrichten(QStringLiteral("TFPalettenkonto"), QStringLiteral("Palettenkonto"),
                     QStringLiteral("Buchungen und Salden der Ladungsträger mit Speditionen, Kunden und "
                                    "Lieferanten. Zugänge werden positiv, Abgänge negativ verbucht."));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    ta_Lokal->setObjectName(QStringLiteral("ta_Lokal"));
    ta_Lokal->setParams(rcParameter());
    grd_Liste->setObjectName(QStringLiteral("grd_Buchungen"));
    // One booking at a time, as deleting and opening a delivery note work on a single row.
    grd_Liste->MultiSelect = false;
    Schluessel_Setzen(QStringLiteral("PALETTENKONTO"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("Lieferschein-~nummer *"));
    Spalte(QStringLiteral("ANZAHL"), QStringLiteral("Anzahl"));
    // The columns with a leading "C" hold names that zeilenHolen puts in from the drop-downs.
    Spalte(QStringLiteral("CPALETTEN_ART"), QStringLiteral("Palettenart"));
    Spalte(QStringLiteral("CKUNDE"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("CSPEDITION"), QStringLiteral("Spedition"));
    Spalte(QStringLiteral("CLIEFERANT"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
    // The rows come from a function here instead of a query set on the list, because names have to
    // be added to them.
    Zeilen_Aus([this] { return zeilenHolen(); });

    cb_FilterSpedition = benannt(new QComboBox(this), "cb_FilterSpedition");
    cb_FilterKunde = benannt(new QComboBox(this), "cb_FilterKunde");
    cb_FilterLieferant = benannt(new QComboBox(this), "cb_FilterLieferant");
    cb_FilterPalettenart = benannt(new QComboBox(this), "cb_FilterPalettenart");
    dtp_Von = fensterbau::datumsfeld(this, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(this, "dtp_Bis");
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    cb_Partnerart = benannt(new QComboBox(this), "cb_Partnerart");
    // Filter casts the index of this box to Partnerart, so the entries must stay in the order of
    // that enum's values.
    cb_Partnerart->addItems({QStringLiteral("alle Kunden"), QStringLiteral("alle Lieferanten"),
                             QStringLiteral("alle Speditionen"), QStringLiteral("alle")});
    // Index 3 is "alle", so the window starts without a narrowing to one kind of partner.
    cb_Partnerart->setCurrentIndex(3);
    chk_NurSalden = benannt(new QCheckBox(QStringLiteral("nur Salden ungleich 0"), this), "chk_NurSalden");
    Filterfeld(QStringLiteral("Spedition"), cb_FilterSpedition);
    Filterfeld(QStringLiteral("Kunde"), cb_FilterKunde);
    Filterfeld(QStringLiteral("Lieferant"), cb_FilterLieferant);
    Filterfeld(QStringLiteral("Palettenart"), cb_FilterPalettenart);
    Filterfeld(QStringLiteral("Datum von"), dtp_Von);
    Filterfeld(QStringLiteral("bis"), dtp_Bis);
    Filterfeld(QString(), cb_Partnerart);
    Filterfeld(QString(), chk_NurSalden);

    // the balances below the bookings
    auto* unten = benannt(new QWidget(this), "pnl_Salden");
    auto* u = new QVBoxLayout(unten);
    u->setContentsMargins(0, 0, 0, 0);
    lbl_Salden = benannt(new QLabel(QStringLiteral("Auswertung"), unten), "lbl_Salden");
    u->addWidget(lbl_Salden);
    // The balance grid reads through this source; _Salden_Ermitteln puts a new data set behind it
    // on each load.
    ds_Salden = benannt(new mv::db::DataSource(this), "ds_Salden");
    grd_Salden = fensterbau::gitter(unten, "grd_Salden", ds_Salden,
                                    {{"CPALETTEN_ART", QStringLiteral("Palettenart")},
                                     {"CSPEDITION", QStringLiteral("Spedition")},
                                     {"CKUNDE", QStringLiteral("Kunde")},
                                     {"CLIEFERANT", QStringLiteral("Lieferant")},
                                     {"RBESTAND", QStringLiteral("Saldo")}});
    grd_Salden->ReadOnly = true;
    grd_Salden->SetOptions(grd_Salden->Options() | mv::comp::RowSelect);
    u->addWidget(grd_Salden, 1);
    Unterbereich_Setzen(unten);

    // the manual booking on the list's right
    pnl_Buchung = benannt(new QWidget(this), "pnl_Buchung");
    auto* buchung = new QGridLayout(pnl_Buchung);
    dtp_Buchungsdatum = fensterbau::datumsfeld(pnl_Buchung, "dtp_Buchungsdatum");
    cb_Spedition = benannt(new QComboBox(pnl_Buchung), "cb_Spedition");
    cb_Kunde = benannt(new QComboBox(pnl_Buchung), "cb_Kunde");
    cb_Lieferant = benannt(new QComboBox(pnl_Buchung), "cb_Lieferant");
    cb_Palettenart = benannt(new QComboBox(pnl_Buchung), "cb_Palettenart");
    edt_Anzahl = benannt(new QLineEdit(QStringLiteral("0"), pnl_Buchung), "edt_Anzahl");
    // Takes an optional minus and digits. Empty text and a lone "-" pass as well, so the value is
    // handed on as text and judged in _Verbuchen.
    edt_Anzahl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edt_Anzahl));
    edt_Bemerkung = benannt(new QLineEdit(pnl_Buchung), "edt_Bemerkung");
    edt_Bemerkung->setMaxLength(40);
    btn_Verbuchen = fensterbau::knopf(pnl_Buchung, "btn_Verbuchen", QStringLiteral("Verbuchen"));
    const QList<QPair<QString, QWidget*>> felder{{QStringLiteral("Datum"), dtp_Buchungsdatum},
                                                 {QStringLiteral("Spedition"), cb_Spedition},
                                                 {QStringLiteral("Kunde"), cb_Kunde},
                                                 {QStringLiteral("Lieferant"), cb_Lieferant},
                                                 {QStringLiteral("Palettenart"), cb_Palettenart},
                                                 {QStringLiteral("Anzahl"), edt_Anzahl},
                                                 {QStringLiteral("Bemerkung"), edt_Bemerkung}};
    // The seven fields take rows 0 to 6, the button row 7, and row 8 stretches so that they stay
    // together at the top.
    for (int i = 0; i < felder.size(); ++i) {
        buchung->addWidget(new QLabel(felder[i].first, pnl_Buchung), i, 0);
        buchung->addWidget(felder[i].second, i, 1);
    }
    buchung->addWidget(btn_Verbuchen, felder.size(), 1);
    buchung->setRowStretch(felder.size() + 1, 1);
    Seitenbereich_Setzen(pnl_Buchung, true);

    // "Aktualisieren" asks for the bookings; "Drucken" prints the account
    // with the filters as its parameters
    disconnect(Action_Aktualisieren, &QAction::triggered, this, nullptr);
    connect(Action_Aktualisieren, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
    disconnect(Action_Drucken, &QAction::triggered, this, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            // The right is checked at the moment of printing, inside the handler that replaces the
            // earlier connection.
            if (Recht_Pruefen(Action_Drucken))
                btn_DruckenClick();
        });
    });
    Aktion_Anbieten(Action_Drucken, true);
    // The value passed in is not used; lieferscheinOeffnen takes number and kind from the current
    // row.
    Spalte_Oeffnet(QStringLiteral("LIEFERSCHEINNR"), [this](const QString&) { lieferscheinOeffnen(); });

    // The filter and the booking panel are two separate groups: a customer chosen in one does not
    // empty a carrier chosen in the other.
    partnerAusschliessen(cb_FilterSpedition, cb_FilterKunde, cb_FilterLieferant);
    partnerAusschliessen(cb_Spedition, cb_Kunde, cb_Lieferant);
    connect(btn_Verbuchen, &QPushButton::clicked, this, [this] { btn_VerbuchenClick(); });
    // When the count has been entered, the remark is set anew from the count, the login name and
    // the remark so far.
    connect(edt_Anzahl, &QLineEdit::editingFinished, this, [this] {
        edt_Bemerkung->setText(_Bemerkung_Vorgabe(edt_Anzahl->text(), Anmeldename, edt_Bemerkung->text()));
    });
    nachschlagenLaden();
    // After the loading, since index 0 exists only once the blank entries have been added.
    _Buchung_Zuruecksetzen();
}

TFPalettenkonto::~TFPalettenkonto()
{
    // ta_Lokal belongs to the form as a child and is still usable here; it is deleted after this
    // body.
    transaktionFestschreiben(ta_Lokal);
}

// Fills the filter box and the booking box of each kind from the same query, so both offer the
// same entries. All of it runs in one transaction. An error ends the loading and is shown, and the
// boxes not reached by then stay without entries.
void TFPalettenkonto::nachschlagenLaden()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        const QString kunden = QStringLiteral("select k.KUNDENNR, k.SUCHNAME from KUNDEN k order by k.SUCHNAME");
        const QString speditionen = QStringLiteral("select s.NUMMER, s.NAME from SPEDITION s order by s.NAME");
        const QString arten = QStringLiteral("select pa.NUMMER, pa.BEZEICHNUNG from PALETTENART pa order by pa.BEZEICHNUNG");
        const QString lieferanten = QStringLiteral("select l.LIEFNR, l.SUCHNAME from LIEFERST l order by l.SUCHNAME");
        for (QComboBox* b : {cb_FilterKunde, cb_Kunde})
            kombiFuellen(ta_Lokal, b, kunden, false);
        for (QComboBox* b : {cb_FilterSpedition, cb_Spedition})
            kombiFuellen(ta_Lokal, b, speditionen, false);
        for (QComboBox* b : {cb_FilterPalettenart, cb_Palettenart})
            kombiFuellen(ta_Lokal, b, arten, false);
        // Supplier numbers are kept as text, the other three kinds as int. That is why Filter and
        // btn_VerbuchenClick read this box with toString.
        for (QComboBox* b : {cb_FilterLieferant, cb_Lieferant})
            kombiFuellen(ta_Lokal, b, lieferanten, true);
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFPalettenkonto.FormShow()"),
                                        QStringLiteral("Fehler beim Laden der Auswahllisten."), fehlerText(e), &e);
    }
}

// Opens the account for one partner. A carrier number above 0 wins over a customer number, and
// with neither nothing changes. The bookings are read only if the partner is in the list;
// otherwise its box goes to the blank entry and no query is started.
void TFPalettenkonto::_Vorbelegung_Setzen(int SpeditionNr, int KundenNr)
{
    const auto waehlen = [](QComboBox* box, int nr) {
        const int i = box->findData(nr);
        box->setCurrentIndex(i < 0 ? 0 : i);
        return i > 0;
    };
    if (SpeditionNr > 0) {
        // The other partner boxes are emptied by hand, because setting an index in code does not
        // trigger partnerAusschliessen.
        cb_FilterKunde->setCurrentIndex(0);
        cb_FilterLieferant->setCurrentIndex(0);
        if (waehlen(cb_FilterSpedition, SpeditionNr))
            btn_AktualisierenClick();
    } else if (KundenNr > 0) {
        cb_FilterSpedition->setCurrentIndex(0);
        cb_FilterLieferant->setCurrentIndex(0);
        if (waehlen(cb_FilterKunde, KundenNr))
            btn_AktualisierenClick();
    }
}

// Collects the fields as they stand now. A blank box gives 0, or an empty text for the supplier,
// and a cleared date is passed on as an invalid one. Bookings, balances and print all use this, so
// they follow the same filter.
TFilter TFPalettenkonto::Filter() const
{
    TFilter f;
    f.Palettenart = cb_FilterPalettenart->currentData().toInt();
    f.Spedition = cb_FilterSpedition->currentData().toInt();
    f.Kunde = cb_FilterKunde->currentData().toInt();
    f.Lieferant = cb_FilterLieferant->currentData().toString();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    // Index 0, "alle Kunden", becomes the enum value 0, and so on up to 3 for "alle".
    f.Partner = static_cast<Partnerart>(cb_Partnerart->currentIndex());
    f.NurSalden = chk_NurSalden->isChecked();
    return f;
}

// From here on zeilenHolen really reads; the flag is not reset in this class, so later reloads
// read as well.
void TFPalettenkonto::btn_AktualisierenClick()
{
    m_abgefragt = true;
    Aktualisieren();
}

// Until the user has asked for bookings, the result is an empty list and the database is not
// touched. A failed read is shown and also gives an empty list rather than no value.
std::optional<QList<QVariantMap>> TFPalettenkonto::zeilenHolen()
{
    // Emptied before anything else, so that after an error no old bookings are left for
    // _Salden_Ermitteln to go by.
    m_buchungen.clear();
    if (!m_abgefragt)
        return QList<QVariantMap>();
    const TFilter f = Filter();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        m_buchungen = zeilenLesen(ta_Lokal, _Buchungen(f));
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("btStartClick"), QStringLiteral("Fehler beim Ermitteln der Buchungen."),
                                        fehlerText(e), &e);
    }
    // the names of the partners and types as the drop-downs show them
    QList<QVariantMap> zeilen;
    zeilen.reserve(m_buchungen.size());
    for (const QVariantMap& b : std::as_const(m_buchungen)) {
        // Works on a copy: m_buchungen keeps the values as read, while the copy gets the date as
        // text and the added names.
        QVariantMap z = b;
        z.insert(QStringLiteral("DATUM"), b.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yy")));
        // The booking boxes are used for the lookup; a filter box would give the same names.
        z.insert(QStringLiteral("CPALETTEN_ART"), nameAus(cb_Palettenart, b.value(QStringLiteral("PALETTEN_ART")).toInt()));
        z.insert(QStringLiteral("CKUNDE"), nameAus(cb_Kunde, b.value(QStringLiteral("KUNDE")).toInt()));
        z.insert(QStringLiteral("CSPEDITION"), nameAus(cb_Spedition, b.value(QStringLiteral("SPEDITION")).toInt()));
        // Trimmed to match the keys as kombiFuellen stored them.
        z.insert(QStringLiteral("CLIEFERANT"),
                 nameAus(cb_Lieferant, b.value(QStringLiteral("LIEFERANT")).toString().trimmed()));
        zeilen.append(z);
    }
    return zeilen;
}

void TFPalettenkonto::Geladen()
{
    _Salden_Ermitteln();
}

// The flag has to be set before the base form handles the key, otherwise a reload started there
// would still return an empty list.
void TFPalettenkonto::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F5 asks for the bookings as "Aktualisieren" does
    if (args.key == Qt::Key_F5)
        m_abgefragt = true;
    TFListenfenster::keyDown(args);
}

// Reads the balances and rebuilds the lower grid from them. Without bookings the query is skipped
// and the grid ends up empty. The rows are held as text in a data set in memory, which replaces
// the previous one on each call.
void TFPalettenkonto::_Salden_Ermitteln()
{
    m_salden.clear();
    if (!m_buchungen.isEmpty()) {
        const TAbfrage a = _Salden(Filter());
        try {
            TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
            m_salden = zeilenLesen(ta_Lokal, a);
            ta.festschreiben();
        } catch (const std::exception& e) {
            // With the rows gone, the grid below is still rebuilt, empty, after an error.
            m_salden.clear();
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("btStartClick"),
                                            QStringLiteral("Fehler beim Ermitteln der Auswertung."), a.Sql, &e);
        }
    }
    // the grid lets go of the old rows before they go
    ds_Salden->setDataSet(nullptr);
    grd_Salden->Clear();
    auto anzeige = std::make_unique<mv::db::MemoryDataSet>();
    const QStringList felder{QStringLiteral("CPALETTEN_ART"), QStringLiteral("CSPEDITION"), QStringLiteral("CKUNDE"),
                             QStringLiteral("CLIEFERANT"), QStringLiteral("RBESTAND")};
    // The columns are texts of 100 characters, the balance too; the sum is therefore taken from
    // the source rows and not from this set.
    for (const QString& f : felder)
        anzeige->addFieldDef(f, mv::db::FieldType::String, 100);
    anzeige->createDataSet();
    qlonglong summe = 0;
    for (const QVariantMap& s : std::as_const(m_salden)) {
        anzeige->append();
        for (int c = 0; c < felder.size(); ++c)
            anzeige->field(c).setAsString(s.value(felder.at(c)).toString());
        anzeige->post();
        // Balances carry a sign and offset one another: 12, -5 and 3 give a total of 10.
        summe += s.value(QStringLiteral("RBESTAND")).toLongLong();
    }
    // Appending leaves the set on its last row; this puts the grid at the top.
    anzeige->first();
    // The assignment destroys the previous set. That is possible only because the source was
    // detached from it above; the new set is attached afterwards.
    m_saldenAnzeige = std::move(anzeige);
    ds_Salden->setDataSet(m_saldenAnzeige.get());
    if (!m_buchungen.isEmpty())
        lbl_Salden->setText(QStringLiteral("Auswertung [Palettensaldo gesamt: ") + QString::number(summe)
                            + QStringLiteral("]"));
}

// Gives the panel its start values: today's date, blank choices, no remark and a count of 0. Used
// on opening and after a booking.
void TFPalettenkonto::_Buchung_Zuruecksetzen()
{
    dtp_Buchungsdatum->setDate(QDate::currentDate());
    for (QComboBox* b : {cb_Spedition, cb_Kunde, cb_Lieferant, cb_Palettenart})
        b->setCurrentIndex(0);
    edt_Bemerkung->clear();
    edt_Anzahl->setText(QStringLiteral("0"));
}

// Gathers the panel into a TBuchung and leaves the checking to _Verbuchen. A refusal is shown and
// ends the method; with any other result the message is handled, the panel is reset and the
// bookings are read again.
void TFPalettenkonto::btn_VerbuchenClick()
{
    TBuchung b;
    b.Datum = fensterbau::datum(dtp_Buchungsdatum);
    b.Spedition = cb_Spedition->currentData().toInt();
    b.Kunde = cb_Kunde->currentData().toInt();
    b.Lieferant = cb_Lieferant->currentData().toString();
    b.Palettenart = cb_Palettenart->currentData().toInt();
    b.Anzahl = edt_Anzahl->text();
    b.Bemerkung = edt_Bemerkung->text();
    const TErgebnis<int> r = palettenkonto::_Verbuchen(ta_Lokal, b);
    // a refused booking keeps the inputs
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        _Hinweis_Zeigen(r);
        return;
    }
    _Ergebnis_Zeigen(r, QStringLiteral("TFPalettenkonto.btPaletten_SpeichernClick()"));
    _Buchung_Zuruecksetzen();
    // Goes through the button's method so that m_abgefragt is set: the new booking can then appear
    // even if no list had been asked for before.
    btn_AktualisierenClick();
}

void TFPalettenkonto::btn_LoeschenClick()
{
    Loeschen();
}

// Asks for confirmation first, and any answer but "Yes" leaves the booking alone. Afterwards the
// list is read again whether or not the deletion succeeded, so it follows the table.
void TFPalettenkonto::Satz_Loeschen(const QString& Schluessel)
{
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Palettenbuchung wirklich gelöscht werden ?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(palettenkonto::_Buchung_Loeschen(ta_Lokal, Schluessel.toInt()),
                     QStringLiteral("TFPalettenkonto.btn_LoeschenClick()"));
    Aktualisieren();
}

// Opens the delivery note of the current booking in the window for its kind: "K" through
// _Lieferschein_Oeffnen, "L" in TFLieferscheinLieferant. A booking without a number gives 0 and
// opens nothing, as does any other kind.
void TFPalettenkonto::lieferscheinOeffnen()
{
    const TZeile b = Aktuelle_Zeile();
    const int nr = b.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
    if (nr <= 0)
        return;
    const QString art = b.value(QStringLiteral("LIEFERSCHEINART")).toString();
    if (art == QLatin1String("K")) {
        _Lieferschein_Oeffnen(nr);
    } else if (art == QLatin1String("L")) {
        _Bereichsfenster_Zeigen(QStringLiteral("TFLieferscheinLieferant"), TFormularSchluessel(nr));
    }
}

// Sets up the print dialog on first use, with its two reports and its handlers, and reuses it
// afterwards. User data and history data are set again before each print.
void TFPalettenkonto::btn_DruckenClick()
{
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->SetReports({QStringLiteral("Palettenbuchungen;1"), QStringLiteral("Palettenauswertung;2")});
        // Runs when a report is prepared, so it takes the filters as they are then and not as they
        // were when the dialog was created.
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            const TFilter f = Filter();
            // The report gets a real date for an open limit too: the start falls back to the year
            // 1900, the end to 2999.
            projekt.setParameter(QStringLiteral("DatumVon"),
                                 (f.Von.isValid() ? f.Von : QDate(1900, 1, 1)).toString(Qt::ISODate));
            projekt.setParameter(QStringLiteral("DatumBis"),
                                 (f.Bis.isValid() ? f.Bis : QDate(2999, 12, 31)).toString(Qt::ISODate));
            projekt.setParameter(QStringLiteral("PalDatumVonBis"), dtp_Von->text() + QStringLiteral(" - ") + dtp_Bis->text());
            // The reports get the names shown in the boxes, not the keys; a blank box passes an
            // empty text.
            projekt.setParameter(QStringLiteral("PalSpedition"), cb_FilterSpedition->currentText());
            projekt.setParameter(QStringLiteral("PalKunde"), cb_FilterKunde->currentText());
            projekt.setParameter(QStringLiteral("PalLieferant"), cb_FilterLieferant->currentText());
            projekt.setParameter(QStringLiteral("PalPalettenart"), cb_FilterPalettenart->currentText());
            projekt.setParameter(QStringLiteral("PalEmpfaenger"), cb_Partnerart->currentText());
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            // Without _dataReport the printing goes on, but nothing is written to the history.
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFPalettenkonto"), QString());
    RavePrintDialog->Print();
}
