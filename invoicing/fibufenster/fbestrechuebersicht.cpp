/*
 * Lists supplier invoices with filters, sums and printing, and hands the marked ones to the
 * accounting export. The constructor builds the query, the columns and the controls; FormCreate
 * presets the filter, and Bedingungen turns the filter fields into SQL conditions with bound
 * values. An export starts from the marked invoice numbers, and the system setting FIBU_EXPORT
 * picks the way: a dialog for GdiFibu and Lexware, or a DATEV run after a question and a check.
 * Both ways refresh the list at the end. Sums and print work on all listed rows, not on the marked
 * ones.
 */
#include "invoicing/fibufenster/fbestrechuebersicht.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "invoicing/fibu/datevlauf.h"
#include "invoicing/fibu/fibuordner.h"
#include "invoicing/fibu/fibupruefung.h"
#include "invoicing/fibu/gdifibu.h"
#include "invoicing/fibufenster/fensterhilfe.h"
#include "invoicing/fibufenster/ffibufehler.h"
#include "invoicing/fibufenster/fgdifibu.h"
#include "invoicing/fibufenster/listendruck.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/text/format.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using fibufenster::datumAusText;
using mv::vcl::MsgType;

TFBestRechUebersicht::TFBestRechUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFBestRechUebersicht"),
                     QStringLiteral("Übersicht über Eingangsrechnungen / Rechnungen an Lieferanten (FiBu-Export)"),
                     QStringLiteral("F5: Aktualisieren, F6: FiBu-Export, Strg+P: Drucken."));
    resize(1100, 640);
    // The outer joins keep an invoice in the list when its supplier or currency record is missing;
    // the joined columns are then null.
    Abfrage_Setzen(QStringLiteral("select R.*, L.NAME, L.SUCHNAME, L.KREDITORNR, W.KZ from BESTRECHKOPF R "
                                  "left outer join LIEFERST L on (R.LIEFNR = L.LIEFNR) "
                                  "left outer join WAEHRUNG W on (R.WAEHRUNGNR = W.NUMMER)"),
                   QStringLiteral("R.RECHNR <> ''"));
    Schluessel_Setzen(QStringLiteral("BESTRECHKOPF"), QStringLiteral("RECHNR"));
    Spalte(QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer *"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant-~Kurzname"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Lieferant *"));
    Spalte(QStringLiteral("KZ"), QStringLiteral("Währung"));
    Spalte(QStringLiteral("GPREIS"), QStringLiteral("Netto"), Summe);
    Spalte(QStringLiteral("STEUER"), QStringLiteral("Steuer"), Summe);
    Spalte(QStringLiteral("GPREISBRUTTO"), QStringLiteral("Brutto"), Summe);
    Spalte(QStringLiteral("EXPORTIERT"), QStringLiteral("Exportiert"));
    Spalte(QStringLiteral("EXPORTNR"), QStringLiteral("FiBu-~nummer"));
    // the record number hands the listed rows to the print
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nr."))->SetVisible(false);
    Sortierung(QStringLiteral("Rechnungsdatum"), QStringLiteral("R.DATUM desc"));
    Sortierung(QStringLiteral("Lieferantennummer"), QStringLiteral("R.LIEFNR"));
    Sortierung(QStringLiteral("Lieferant"), QStringLiteral("L.SUCHNAME"));
    Sortierung(QStringLiteral("Rechnungsnummer"), QStringLiteral("R.RECHNR"));
    // Invoices are neither created nor deleted from this list, so both actions of the base window
    // are switched off.
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Loeschen, false);

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_BestRechFilter");
    auto* f = new QHBoxLayout(filter);
    f->setContentsMargins(0, 0, 0, 0);
    edDatumVon = benannt(new QLineEdit(filter), "edDatumVon");
    edDatumBis = benannt(new QLineEdit(filter), "edDatumBis");
    cbLieferant = benannt(new QComboBox(filter), "cbLieferant");
    cbExportiert = benannt(new QComboBox(filter), "cbExportiert");
    cbExportiert->addItems({QStringLiteral("<Keine Auswahl>"), QStringLiteral("Ja"), QStringLiteral("Nein")});
    // Index 2 is "Nein", so the window starts with the invoices not exported yet. Bedingungen
    // passes on the index and not the text, so the order of the entries must stay in step with
    // exportBedingungen.
    cbExportiert->setCurrentIndex(2);
    edExportNr = benannt(new QLineEdit(filter), "edExportNr");
    cbRelation = benannt(new QComboBox(filter), "cbRelation");
    // Here too the index is what reaches betragBedingung: 0 for =, 1 for > and 2 for <. A new
    // relation has to be added there as well.
    cbRelation->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    edNetto = benannt(new QLineEdit(filter), "edNetto");
    const auto feld = [&](const QString& titel, QWidget* w) {
        f->addWidget(new QLabel(titel, filter));
        f->addWidget(w);
    };
    feld(QStringLiteral("Datum von"), edDatumVon);
    feld(QStringLiteral("Datum bis"), edDatumBis);
    feld(QStringLiteral("Lieferant"), cbLieferant);
    feld(QStringLiteral("In Fibu exportiert"), cbExportiert);
    feld(QStringLiteral("Exportnummer"), edExportNr);
    feld(QStringLiteral("Netto-Wert"), cbRelation);
    // Goes in without a label of its own, so that "Netto-Wert", the relation and the amount read
    // as one condition.
    f->addWidget(edNetto);
    Filterleiste()->insertWidget(0, filter, 1);

    btSelektiereAlle = mv::vcl::button(this, QStringLiteral("btSelektiereAlle"), QStringLiteral("Alles auswählen"));
    btnSelektiereKeine = mv::vcl::button(this, QStringLiteral("btnSelektiereKeine"), QStringLiteral("Auswahl aufheben"));
    btnFibuExport = mv::vcl::button(this, QStringLiteral("btnFibuExport"), QStringLiteral("Fibu-Export"));
    btnFibuExport->setToolTip(QStringLiteral("Exportieren an FiBu"));
    // The positions are counted from the left, and the inserts further down continue at 3. Whoever
    // adds or removes a button here has to shift the later numbers too.
    Knopfleiste()->insertWidget(0, btSelektiereAlle);
    Knopfleiste()->insertWidget(1, btnSelektiereKeine);
    Knopfleiste()->insertWidget(2, btnFibuExport);
    btnRechneSummen = mv::vcl::button(this, QStringLiteral("btnRechneSummen"), QStringLiteral("Summen berechnen"));
    btnDrucken = mv::vcl::button(this, QStringLiteral("btnDrucken"), QStringLiteral("Drucken"));
    btnDrucken->setToolTip(QStringLiteral("Drucken (Strg+P)"));
    lblSummeSteuer = benannt(new QLabel(QStringLiteral("---"), this), "lblSummeSteuer");
    lblSummeNetto = benannt(new QLabel(QStringLiteral("---"), this), "lblSummeNetto");
    lblSummeBrutto = benannt(new QLabel(QStringLiteral("---"), this), "lblSummeBrutto");
    Knopfleiste()->insertWidget(3, btnRechneSummen);
    Knopfleiste()->insertWidget(4, new QLabel(QStringLiteral("Netto:"), this));
    Knopfleiste()->insertWidget(5, lblSummeNetto);
    Knopfleiste()->insertWidget(6, new QLabel(QStringLiteral("Steuer:"), this));
    Knopfleiste()->insertWidget(7, lblSummeSteuer);
    Knopfleiste()->insertWidget(8, new QLabel(QStringLiteral("Brutto:"), this));
    Knopfleiste()->insertWidget(9, lblSummeBrutto);
    Knopfleiste()->insertWidget(10, btnDrucken);

    pnl_Protokoll = benannt(new QWidget(this), "pnl_Protokoll");
    auto* pl = new QVBoxLayout(pnl_Protokoll);
    pl->addWidget(new QLabel(QStringLiteral("Protokoll FiBu-Export"), pnl_Protokoll));
    mProtokoll = benannt(new QPlainTextEdit(pnl_Protokoll), "mProtokoll");
    mProtokoll->setReadOnly(true);
    pl->addWidget(mProtokoll);
    // Puts the log directly above the footer panel ip_Fuss. This needs a box layout in the base
    // window; with another kind of layout the cast gives null and the panel is not inserted.
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(l->indexOf(ip_Fuss), pnl_Protokoll);
    // The log takes no room until it is needed; _Export_DATEV hands the panel and the text field
    // to the run.
    pnl_Protokoll->hide();

    connect(btSelektiereAlle, &QPushButton::clicked, this, [this] { grd_Liste->SelectAll(); });
    connect(btnSelektiereKeine, &QPushButton::clicked, this, [this] { grd_Liste->SelectNone(); });
    // The grid reports a title click through a callback member, not a Qt signal, so it is assigned
    // and not connected. The column name is copied into the inner lambda.
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { brRechkopfTitleButtonClick(spalte); });
    };
    connect(btnRechneSummen, &QPushButton::clicked, this, [this] { btnRechneSummenClick(); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnDruckenClick(); }); });
    connect(btnFibuExport, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _FiBu_Export_Starten(); }); });
}

TFBestRechUebersicht::~TFBestRechUebersicht() = default;

// Presets the filter before the base class does its part. The start date is the first of the
// current month, so on 17 May it is 01.05.; the end date is not set here.
void TFBestRechUebersicht::FormCreate()
{
    const QDate heute = QDate::currentDate();
    edDatumVon->setText(QDate(heute.year(), heute.month(), 1).toString(QStringLiteral("dd.MM.yyyy")));
    cbLieferant->clear();
    // The first entry carries an invalid QVariant. Bedingungen tests for exactly that and then
    // leaves out the supplier condition, so this entry stands for all suppliers.
    cbLieferant->addItem(QString(), QVariant());
    try {
        mv::db::Transaction t;
        datenzugriff::gebunden(&t);
        t.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter ta(&t);
        auto q = datenzugriff::abfrage(&t, QStringLiteral("select l.LIEFNR, l.SUCHNAME from LIEFERST l order by l.SUCHNAME asc"));
        q->open();
        // The short name is shown and the supplier number travels as item data, so suppliers with
        // the same short name stay distinct in the filter.
        for (; !q->eof(); q->next())
            cbLieferant->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                 q->fieldByName(QStringLiteral("LIEFNR")).asInteger());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // A failed query does not keep the window from opening: the entries read so far stay in
        // the box and the base FormCreate still runs. The message depends on _dataGlobal being
        // there.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFBestRechUebersicht.FormCreate()"),
                                        QStringLiteral("Problem beim Öffnen der Lieferanten."), datenzugriff::fehlerText(e), &e);
    }
    // Comes last, so that the base class finds the date and supplier fields already filled.
    TFListenfenster::FormCreate();
}

// F5, Ctrl+P and F6 are used up here and do not reach the base window; other keys are passed on to
// it. F6 and Ctrl+P take the same path as their buttons.
void TFBestRechUebersicht::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        Aktualisieren();
        return;
    }
    if (event->key() == Qt::Key_P && event->modifiers().testFlag(Qt::ControlModifier)) {
        mv::vcl::guarded([this] { btnDruckenClick(); });
        return;
    }
    if (event->key() == Qt::Key_F6) {
        mv::vcl::guarded([this] { _FiBu_Export_Starten(); });
        return;
    }
    TFListenfenster::keyPressEvent(event);
}

// Appends to Sql and Werte and does not clear them. Each placeholder in a condition needs an entry
// of the same name in Werte, as with :LIEFNR below, so a new filter must add both together.
void TFBestRechUebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // a new query empties the sums
    for (QLabel* l : {lblSummeSteuer, lblSummeNetto, lblSummeBrutto})
        l->setText(QStringLiteral("---"));
    fibufenster::zeitraumBedingung(Sql, Werte, QStringLiteral("R.DATUM"), datumAusText(edDatumVon->text()),
                                   datumAusText(edDatumBis->text()));
    fibufenster::exportBedingungen(Sql, Werte, QStringLiteral("R"), cbExportiert->currentIndex(), edExportNr->text());
    if (cbLieferant->currentData().isValid()) {
        Sql << QStringLiteral("R.LIEFNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), cbLieferant->currentData().toInt());
    }
    // Compares the net amount GPREIS; NETTO is the name given for the bound value, which must not
    // collide with the other filters' names.
    fibufenster::betragBedingung(Sql, Werte, QStringLiteral("R.GPREIS"), QStringLiteral("NETTO"),
                                 cbRelation->currentIndex(), edNetto->text());
}

// Returns the invoice numbers of the marked rows as text. They are the key that both export ways
// work with, while the print uses NUMMER.
QStringList TFBestRechUebersicht::Markierte() const
{
    return fibufenster::markierteWerte(grd_Liste, QStringLiteral("RECHNR"));
}

void TFBestRechUebersicht::_FiBu_Export_Starten()
{
    if (Markierte().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben keine Rechnungen für den FiBu-Export ausgewählt."),
                            MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QVariant v = fibufenster::systemWert(QStringLiteral("FIBU_EXPORT"));
    // A missing or null setting becomes -1. A plain toInt() would give 0 and could be mistaken for
    // a target with that number.
    const int ziel = v.isValid() && !v.isNull() ? v.toInt() : -1;
    // GdiFibu and Lexware share one dialog and are told apart by the number passed on; the two
    // DATEV targets differ only in the Extf flag. A value that matches no case ends without an
    // export.
    switch (ziel) {
    case fibu::GdiFibu:
    case fibu::Lexware: _Export_FiBu(ziel); break;
    case fibu::Datev: _Export_DATEV(false); break;
    case fibu::Datev2017: _Export_DATEV(true); break;
    default: break;
    }
}

// Checks the whole selection first: a single invoice that cannot be exported stops the export
// before the dialog opens.
void TFBestRechUebersicht::_Export_FiBu(int Ziel)
{
    const QStringList r = Markierte();
    fibu::GdiFibuExport pruefung(true, Ziel, fibu::FibuOrdner::ausProgramm());
    const bool nichtExportierbar = !pruefung.nichtExportierbar(r).isEmpty();
    // Shown before the decision, so the user sees the messages both when the export is refused and
    // when it goes on.
    fibufenster::fibuMeldungenZeigen(pruefung.meldungen());
    if (nichtExportierbar)
        return;
    // showModal() returns once the dialog is closed, and only then is it freed. The refresh comes
    // after that, so the list shows the export marks as they are now stored.
    auto* f = new TFGDIFibu(this);
    f->Einrichten(1, r, Ziel);
    f->showModal();
    f->free();
    Aktualisieren();
}

// Gate before a DATEV run: true lets the export go on. A missing date or a database error gives
// false at once; otherwise the result of TFRechnungFibuFehler::Pruefen decides.
bool TFBestRechUebersicht::_Check_Rechnungen(const QStringList& Rechnungen)
{
    // Only whether each date is valid is passed in. An empty text back means the period is
    // complete; otherwise the text is the message for the user.
    const QString zeitraum = fibu::zeitraumFehlt(datumAusText(edDatumVon->text()).isValid(),
                                                 datumAusText(edDatumBis->text()).isValid());
    if (!zeitraum.isEmpty()) {
        mv::vcl::messageDlg(zeitraum, MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // Declared outside the try block because the lines are needed after it: the transaction is
    // committed before they go to the error window, so it is not held open while the user reads.
    QStringList zeilen;
    mv::db::Transaction t;
    try {
        datenzugriff::gebunden(&t);
        t.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter ta(&t);
        zeilen = fibu::pruefeEingang(&t, Rechnungen);
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFBestRechUebersicht._Check_Rechnungen()"),
                                        QStringLiteral("Fehler beim Sammeln der Rechnungspositionen.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        // If the check itself fails, nothing is known about the invoices, so it counts as not
        // passed and the export does not start.
        return false;
    }
    return TFRechnungFibuFehler::Pruefen(zeilen, this);
}

// Question, check and run follow in this order, and a no at either of the first two steps ends the
// method before an order is filled in.
void TFBestRechUebersicht::_Export_DATEV(bool Extf)
{
    // The selection is read once, so the invoices that were checked are the same ones that are
    // exported.
    const QStringList r = Markierte();
    if (!fibufenster::datevFrage(Extf))
        return;
    if (!_Check_Rechnungen(r))
        return;
    fibu::DatevAuftrag a;
    a.Seite = fibu::Belegseite::Eingang;
    a.Format = Extf ? fibu::DatevFormat::Extf : fibu::DatevFormat::Alt;
    a.Rechnungen = r;
    // _Check_Rechnungen has already looked at both dates; the same fields are read again here and
    // give the run its period.
    a.Von = datumAusText(edDatumVon->text());
    a.Bis = datumAusText(edDatumBis->text());
    a.Ordner = fibu::FibuOrdner::ausProgramm();
    a.Anmeldename = Anmeldename;
    fibufenster::datevAusfuehren(a, mProtokoll, pnl_Protokoll);
    Aktualisieren();
}

// Adds up the rows already in the grid and sends no new query. Bedingungen sets the labels back to
// "---", so the sums don't outlive the result they were taken from.
void TFBestRechUebersicht::btnRechneSummenClick()
{
    // Tested before the row count, so that a query never run and a query without hits get
    // different messages.
    if (!qry_Liste->active()) {
        mv::vcl::messageDlg(QStringLiteral("Summenberechnung nicht möglich:\r\nEs wurde noch keine Abfrage ausgeführt."),
                            MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (grd_Liste->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Summenberechnung nicht möglich:\r\nEs sind keine Datensätze vorhanden."),
                            MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    double steuer = 0;
    double netto = 0;
    double brutto = 0;
    // Runs over all rows by index, whether marked or not, and does not move the current record.
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        steuer += grd_Liste->GetAsFloatByIndex(i, QStringLiteral("STEUER"));
        netto += grd_Liste->GetAsFloatByIndex(i, QStringLiteral("GPREIS"));
        brutto += grd_Liste->GetAsFloatByIndex(i, QStringLiteral("GPREISBRUTTO"));
    }
    // One pattern for all three labels: grouped thousands and two decimals. Rounding happens only
    // here, on the finished sum, and not row by row.
    const QString muster = QStringLiteral("#,##0.00");
    lblSummeSteuer->setText(mv::text::formatFloat(muster, steuer));
    lblSummeNetto->setText(mv::text::formatFloat(muster, netto));
    lblSummeBrutto->setText(mv::text::formatFloat(muster, brutto));
}

void TFBestRechUebersicht::btnDruckenClick()
{
    if (!qry_Liste->active() || grd_Liste->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Drucken nicht möglich:\r\nEs wurde keine Abfrage ausgeführt\r\n"
                                           "oder die Ergebnisliste ist leer."),
                            MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Without the report module there is nothing to print with; the user is told so before a
    // dialog is created.
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    // the rows go to the print by their record number (the invoice number is text)
    QStringList nummern;
    // All listed rows are taken in grid order. Reading NUMMER by name works from the hidden
    // column, so that column must stay declared in the constructor.
    for (int i = 0; i < grd_Liste->Count(); ++i)
        nummern << grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
    TRavePrintDialog* d = fibufenster::druckdialog(this);
    // the group's reports replace the list when the dialog loads it
    d->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("Eingangsrechnungsuebersicht;1")});
    d->ReportGruppe = QStringLiteral("RGEingangsrechnungsübersicht");
    d->ReportUntergruppe.clear();
    d->BereichName = QStringLiteral("Eingangsrechnungsübersicht");
    d->BereichNummer = QStringLiteral("(DV)");
    // The filter goes to the report as the user sees it: the combo boxes give their text, such as
    // "Nein", and not the index that Bedingungen uses.
    const fibufenster::Variablen werte{
        {QStringLiteral("DatumVon"), edDatumVon->text().trimmed()},
        {QStringLiteral("DatumBis"), edDatumBis->text().trimmed()},
        {QStringLiteral("Lieferant"), cbLieferant->currentText()},
        {QStringLiteral("FibuExportiert"), cbExportiert->currentText()},
        {QStringLiteral("FibuExportNr"), edExportNr->text().trimmed()},
        {QStringLiteral("NettoRelation"), cbRelation->currentText()},
        {QStringLiteral("NettoBetrag"), edNetto->text().trimmed()}};
    fibufenster::listeDrucken(*d, this, nummern, werte);
}

void TFBestRechUebersicht::brRechkopfTitleButtonClick(const QString& Spalte)
{
    // Both branches read the current record of the query, so there has to be one.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    if (Spalte.compare(QLatin1String("RECHNR"), Qt::CaseInsensitive) == 0) {
        // the supplier invoice form takes its invoice number as the key to show
        _Formular_Oeffnen(QStringLiteral("TFBestRech"), false, nullptr,
                          TFormularSchluessel(qry_Liste->fieldByName(QStringLiteral("RECHNR")).asString()));
    } else if (Spalte.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0) {
        // LIEFNR comes from the invoice itself through R.*, not from the joined supplier table, so
        // it is there even when the join found no supplier.
        _Lieferant_Oeffnen(qry_Liste->fieldByName(QStringLiteral("LIEFNR")).asString());
    }
}
