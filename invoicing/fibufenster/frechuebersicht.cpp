/*
 * Lists the outgoing invoices with filter fields, sort criteria and saved filters, and hands the
 * marked ones to the bookkeeping export. The constructor builds query, columns and fields;
 * FormCreate adds what comes from the database and the settings. Bedingungen turns the fields into
 * SQL conditions, and Aktualisieren reads the list again after an export or a chosen filter.
 * AdvGlowBtn_ExportClick picks the export by a system setting, with Markierte supplying the
 * numbers. Saved filters travel between window and table as rechfilter::Werte, through filterWerte
 * and filterSetzen, each database step in a short transaction of its own.
 */
#include "invoicing/fibufenster/frechuebersicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <memory>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/lists/filtereigenschaften.h"
#include "output/lists/sortpanel.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include <QAction>
#include "invoicing/fibu/datevlauf.h"
#include "invoicing/fibu/fibuordner.h"
#include "invoicing/fibu/fibupruefung.h"
#include "invoicing/fibu/gdifibu.h"
#include "invoicing/fibufenster/fensterhilfe.h"
#include "invoicing/fibufenster/ffibufehler.h"
#include "invoicing/fibufenster/fgdifibu.h"
#include "invoicing/fibufenster/listendruck.h"
#include "invoicing/fibufenster/rechfilter.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/files.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::MsgType;

using fibufenster::datumAusText;
using fibufenster::systemWert;

TFRechUebersicht::TFRechUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFRechUebersicht"), QStringLiteral("Übersicht über Rechnungen (FiBu-Export)"),
                     QStringLiteral("Bei der Übergabe an die FiBu kann es zu Rundungsdifferenzen zwischen den "
                                    "exportierten Daten und den Rechnungen kommen. Stornierte Rechnungen werden nicht "
                                    "exportiert."));
    resize(1100, 640);
    // The payment sums come from a procedure that takes the invoice number as its argument, so the
    // join needs no condition of its own and uses 1 = 1. The left joins keep invoices without a
    // payment, customer or currency in the list, and coalesce turns a missing payment part into 0,
    // because null plus an amount would be null.
    Abfrage_Setzen(QStringLiteral(
        "select rk.RECHNR, rk.NAME, rk.RECHGUTKZ, rk.KUNDENNR, rk.GESAMT, rk.NETTOSUMME, rk.DRUCKDATUM, rk.ZIELDATUM, "
        "rk.ERLEDIGT, rk.MWST, rk.EXPORTIERT, rk.EXPORTNR, rk.WAEHRUNGNR, rk.GESAMT_FREMDWAEHRUNG, rk.UST_ID, "
        "coalesce(z.RSUMMEZAHLUNG, 0) + coalesce(z.RSUMMESKONTO, 0) as ZAHLUNG, k.DEBITORNR, k.SUCHNAME, w.KZ "
        "from RECHKOPF rk left join ZAHLUNG_GET_SUMMEN(rk.RECHNR) z on 1 = 1 "
        "left join KUNDEN k on k.KUNDENNR = rk.KUNDENNR left join WAEHRUNG w on w.NUMMER = rk.WAEHRUNGNR"));
    Schluessel_Setzen(QStringLiteral("RECHKOPF"), QStringLiteral("RECHNR"));
    Spalte(QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer *"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Rechnungs-~datum"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Name  *"));
    // amounts of money with two decimals, as in the footer sums
    for (mv::comp::TwowDBGridColumn* c : {Spalte(QStringLiteral("NETTOSUMME"), QStringLiteral("Nettosumme"), Summe),
                                          Spalte(QStringLiteral("MWST"), QStringLiteral("MwSt."), Summe),
                                          Spalte(QStringLiteral("GESAMT"), QStringLiteral("Bruttosumme"), Summe)}) {
        c->SetFormatString(QStringLiteral("#,###,##0.00"));
        c->SetFooterFormatString(QStringLiteral("#,###,##0.00"));
    }
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("ZAHLUNG"), QStringLiteral("Zahlung"))->SetFormatString(QStringLiteral("#,###,##0.00"));
    Spalte(QStringLiteral("ZIELDATUM"), QStringLiteral("Fälligkeit"));
    Spalte(QStringLiteral("EXPORTIERT"), QStringLiteral("In FiBu~exportiert"));
    Spalte(QStringLiteral("DEBITORNR"), QStringLiteral("Debitor-~nummer"));
    Spalte(QStringLiteral("KZ"), QStringLiteral("Währung"));
    // the kind of the invoice, read by the row colours (correction invoices)
    Spalte(QStringLiteral("RECHGUTKZ"), QStringLiteral("Art"))->SetVisible(false);
    // Both texts are used elsewhere. Saved filters find a criterion again by its display text, so
    // a renamed one is skipped when an older filter is applied. Sortierung_Vorgeben compares the
    // SQL text with the system setting.
    Sortierung(QStringLiteral("Rechnungsnummer"), QStringLiteral("rk.RECHNR asc"));
    Sortierung(QStringLiteral("Name"), QStringLiteral("rk.NAME"));
    Sortierung(QStringLiteral("Netto"), QStringLiteral("rk.NETTOSUMME"));
    Sortierung(QStringLiteral("Fällig"), QStringLiteral("rk.ZIELDATUM"));
    Sortierung(QStringLiteral("Rechnungsdatum"), QStringLiteral("rk.DRUCKDATUM"));
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Loeschen, false);
    // "Drucken" prints every listed row, not the kit's chosen ones
    Aktion_Anbieten(Action_Drucken, true);
    btn_Drucken->setObjectName(QStringLiteral("AdvGlowBtn_Drucken"));
    // Removes the connections the action already has to this window, so one click does not print
    // twice. It has to come before the connect below, which it would otherwise remove as well.
    Action_Drucken->disconnect(this);
    connect(Action_Drucken, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { AdvGlowBtn_DruckenClick(); }); });

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_RechFilter");
    auto* f = new TFliesszeile(filter);
    f->setContentsMargins(0, 0, 0, 0);
    edDatumVon = benannt(new QLineEdit(filter), "edDatumVon");
    edDatumBis = benannt(new QLineEdit(filter), "edDatumBis");
    edDatumVon->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    edDatumBis->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    cbKunde = benannt(new QComboBox(filter), "cbKunde");
    cbArt = benannt(new QComboBox(filter), "cbArt");
    // The item data, not the caption, is what Bedingungen and the saved filters use. Only R and G
    // lead to a condition; the "0" of the first entry adds none.
    cbArt->addItem(QStringLiteral("egal"), QStringLiteral("0"));
    cbArt->addItem(QStringLiteral("Nur Rechnungen"), QStringLiteral("R"));
    cbArt->addItem(QStringLiteral("Nur Gutschriften"), QStringLiteral("G"));
    cbBetragOperator = benannt(new QComboBox(filter), "cbBetragOperator");
    // Bedingungen passes the index of the operator on, while a saved filter keeps its text. A
    // changed order here must be matched in betragBedingung.
    cbBetragOperator->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    edBetrag = benannt(new QLineEdit(filter), "edBetrag");
    cbExportiert = benannt(new QComboBox(filter), "cbExportiert");
    cbExportiert->addItems({QStringLiteral("<Keine Auswahl>"), QStringLiteral("Ja"), QStringLiteral("Nein")});
    // Opens with "Nein", the invoices not yet exported. The index itself goes to exportBedingungen
    // and into saved filters, so reordering the entries would change the meaning of filters
    // already stored.
    cbExportiert->setCurrentIndex(2);
    edExportNr = benannt(new QLineEdit(filter), "edExportNr");
    edExportNr->setMaxLength(5);
    const auto feld = [&](const QString& titel, QWidget* w) {
        f->addWidget(new QLabel(titel, filter));
        f->addWidget(w);
    };
    feld(QStringLiteral("Von"), edDatumVon);
    feld(QStringLiteral("Bis"), edDatumBis);
    feld(QStringLiteral("Kunde"), cbKunde);
    feld(QStringLiteral("Art"), cbArt);
    feld(QStringLiteral("Betrag"), cbBetragOperator);
    f->addWidget(edBetrag);
    feld(QStringLiteral("In FiBu exportiert"), cbExportiert);
    feld(QStringLiteral("Exportnummer"), edExportNr);
    lc_UserFilter = benannt(new QComboBox(filter), "lc_UserFilter");
    // Editable because the typed text is also the name under which a filter is saved, looked up or
    // deleted.
    lc_UserFilter->setEditable(true);
    lc_UserFilter->setMinimumContentsLength(16);
    btn_FilterSpeichern = mv::vcl::button(filter, QStringLiteral("btn_FilterSpeichern"), QStringLiteral("Speichern"));
    btn_FilterKopie = mv::vcl::button(filter, QStringLiteral("btn_FilterKopie"), QStringLiteral("Kopie speichern unter ..."));
    btn_FilterEigenschaften =
        mv::vcl::button(filter, QStringLiteral("btn_FilterEigenschaften"), QStringLiteral("Eigenschaften ..."));
    btn_FilterLoeschen = mv::vcl::button(filter, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Filter löschen"));
    btn_FilterAufheben = mv::vcl::button(filter, QStringLiteral("btn_FilterAufheben"), QStringLiteral("Filter aufheben"));
    feld(QStringLiteral("Filter"), lc_UserFilter);
    f->addWidget(btn_FilterSpeichern);
    f->addWidget(btn_FilterKopie);
    f->addWidget(btn_FilterEigenschaften);
    f->addWidget(btn_FilterLoeschen);
    f->addWidget(btn_FilterAufheben);
    Filterleiste()->insertWidget(0, filter, 1);
    connect(btn_FilterSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern1Click(); }); });
    connect(btn_FilterKopie, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichernunter1Click(); }); });
    connect(btn_FilterEigenschaften, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Eigenschaften1Click(); }); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Filterlschen1Click(); }); });
    connect(btn_FilterAufheben, &QPushButton::clicked, this, [this] { pm_Filter_ZurueckSetzenClick(); });
    // activated is sent for a choice by the user, not for setCurrentIndex in code. Reloading the
    // list of names therefore does not apply a filter, and _Filter_Auswaehlen does not call
    // itself.
    connect(lc_UserFilter, &QComboBox::activated, this,
            [this](int i) { mv::vcl::guarded([this, i] { _Filter_Auswaehlen(lc_UserFilter->itemText(i)); }); });

    btn_AllesAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    AdvGlowBtn_Export = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Export"), QStringLiteral("FiBu-Export"));
    btn_DaPruePro_open = mv::vcl::button(this, QStringLiteral("btn_DaPruePro_open"),
                                         QStringLiteral("DATEV Format Prüf-Programm  öffnen"));
    Knopfleiste()->insertWidget(0, btn_AllesAuswaehlen);
    Knopfleiste()->insertWidget(1, btn_AuswahlAufheben);
    Knopfleiste()->insertWidget(2, AdvGlowBtn_Export);
    Knopfleiste()->insertWidget(3, btn_DaPruePro_open);

    pnl_Protokoll = benannt(new QWidget(this), "pnl_Protokoll");
    auto* pl = new QVBoxLayout(pnl_Protokoll);
    auto* hinweis = new QLabel(QStringLiteral("Protokoll FiBu-Export: Protokollierung der einzelnen Exportschritte.\r\n"
                                              "Dieses Protokoll wird abgespeichert;\r\nes dient im Fehlerfall als Nachweis."),
                               pnl_Protokoll);
    pl->addWidget(hinweis);
    mProtokoll = benannt(new QPlainTextEdit(pnl_Protokoll), "mProtokoll");
    mProtokoll->setReadOnly(true);
    pl->addWidget(mProtokoll);
    // Puts the log directly above the footer. If the footer is not in this layout, indexOf gives
    // -1 and insertWidget appends the panel at the end.
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(l->indexOf(ip_Fuss), pnl_Protokoll);
    // Hidden to begin with; datev() hands the panel and its text field to the export run.
    pnl_Protokoll->hide();

    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { btn_AllesAuswaehlenClick(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { btn_AuswahlAufhebenClick(); });
    connect(AdvGlowBtn_Export, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { AdvGlowBtn_ExportClick(); }); });
    connect(btn_DaPruePro_open, &QPushButton::clicked, this, [this] { btn_DaPruePro_openClick(); });
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { brRechkopfTitleButtonClick(spalte); });
    };
    // correction invoices on yellow; marked invoices in the highlight colours
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        const int zeile = g.DataLink().DisplayIndex;
        mv::comp::TwowDBGridNode knoten;
        // The mark is tested first and ends the handler, so a marked correction invoice appears in
        // the highlight colours and not in yellow.
        if (g.DataLink().GetNodeByIndex(zeile, knoten) && knoten.Selected) {
            pinsel.setColor(g.palette().color(QPalette::Active, QPalette::Highlight));
            stift.setColor(g.palette().color(QPalette::Active, QPalette::HighlightedText));
            return;
        }
        if (g.GetAsStringByIndex(zeile, QStringLiteral("RECHGUTKZ")) == QLatin1String("G"))
            pinsel.setColor(QColor(255, 255, 0));
    };
}

TFRechUebersicht::~TFRechUebersicht() = default;

// Fills the customer choice and the saved filters, runs the base set-up and finally presets the
// sort order. A failed customer query is reported and does not stop the rest; the choice then
// holds the entries read so far.
void TFRechUebersicht::FormCreate()
{
    cbKunde->clear();
    // The empty first entry means no restriction: its data is empty, and Bedingungen then adds no
    // customer condition. filterSetzen also falls back to it when a stored customer is not in the
    // list.
    cbKunde->addItem(QString(), QString());
    try {
        mv::db::Transaction t;
        datenzugriff::gebunden(&t);
        t.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter ta(&t);
        auto q = datenzugriff::abfrage(&t, QStringLiteral("select k.KUNDENNR, k.SUCHNAME from KUNDEN k "
                                                        "where k.SUCHNAME is not null order by k.SUCHNAME"));
        q->open();
        for (; !q->eof(); q->next())
            cbKunde->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                             q->fieldByName(QStringLiteral("KUNDENNR")).asString());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFRechUebersicht.FormCreate()"),
                                        QStringLiteral("Problem beim Öffnen der Kunden."), datenzugriff::fehlerText(e), &e);
    }
    _Filter_Liste_Laden();
    const fibu::FibuOrdner o = fibu::FibuOrdner::ausProgramm();
    // Tested once, when the window is created. A checking program installed later shows up with
    // the next window.
    btn_DaPruePro_open->setVisible(QFile::exists(mv::win::localPath(
        o.DatevPfad + QStringLiteral("EXTF_Export\\PRUEFPROGRAMM\\DatevFormatPruefProgramm.exe"))));
    TFListenfenster::FormCreate();
    // the sort order of the system settings ("RECHNR asc" unless set otherwise)
    if (_dataGlobal)
        Sortierung_Vorgeben(_dataGlobal->Rechnung_Uebersicht_FiBu_Sortierung);
}

// Activates the one sort criterion whose SQL text equals the given one, ignoring case and extra
// blanks. The items carry the table alias and the setting does not, so a leading "rk." is cut off
// first: "rk.RECHNR asc" becomes "RECHNR asc" and matches the setting "rechnr  ASC". The direction
// is part of the text, so "RECHNR" alone does not match. An empty or unknown setting leaves the
// present order alone.
void TFRechUebersicht::Sortierung_Vorgeben(const QString& Sql)
{
    auto* sp = qobject_cast<TqvcSortPanel*>(SortPanel);
    const QString gesucht = Sql.simplified();
    if (!sp || gesucht.isEmpty())
        return;
    TqvcSortItemCollection* items = sp->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TqvcSortItem* item = items->Items(i);
        QString sql = item->SQLText().simplified();
        if (sql.startsWith(QLatin1String("rk."), Qt::CaseInsensitive))
            sql = sql.mid(3);
        if (sql.compare(gesucht, Qt::CaseInsensitive) != 0)
            continue;
        // Clears the others only once a match is found, so an unknown setting cannot leave the
        // list without a sort order.
        items->SetAllActive(false);
        item->SetActive(true);
        return;
    }
}

// Appends the conditions to Sql and the values of their placeholders to Werte. A condition and its
// value are added together, so that neither a placeholder without a value nor a value without a
// placeholder arises; keep this when adding a field.
void TFRechUebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // "is distinct from" also lets invoices through whose STORNO is null; with <> the comparison
    // would be unknown and they would vanish from the list. The tests on RECHGUTKZ do use <>, so a
    // row with no kind at all is left out.
    Sql << QStringLiteral("rk.RECHNR > 0") << QStringLiteral("rk.RECHGUTKZ <> 'V'")
        << QStringLiteral("rk.STORNO is distinct from 'J'") << QStringLiteral("rk.RECHGUTKZ <> 'P'")
        << QStringLiteral("rk.RECHGUTKZ <> 'I'");
    // the whole last day: the invoice date carries the time of printing
    fibufenster::zeitraumBedingung(Sql, Werte, QStringLiteral("rk.DRUCKDATUM"), datumAusText(edDatumVon->text()),
                                   datumAusText(edDatumBis->text()));
    fibufenster::exportBedingungen(Sql, Werte, QStringLiteral("rk"), cbExportiert->currentIndex(), edExportNr->text());
    const QString art = cbArt->currentData().toString();
    if (art == QStringLiteral("R") || art == QStringLiteral("G")) {
        Sql << QStringLiteral("rk.RECHGUTKZ = :ART");
        Werte.insert(QStringLiteral("ART"), art);
    }
    const QString kunde = cbKunde->currentData().toString();
    if (!kunde.isEmpty()) {
        Sql << QStringLiteral("rk.KUNDENNR = :KUNDE");
        Werte.insert(QStringLiteral("KUNDE"), kunde);
    }
    // The amount is compared with the net sum, not with the gross sum shown in the list.
    fibufenster::betragBedingung(Sql, Werte, QStringLiteral("rk.NETTOSUMME"), QStringLiteral("BETRAG"),
                                 cbBetragOperator->currentIndex(), edBetrag->text());
}

// Gives the invoice numbers an export works on. Marks win; with none set, the row under the cursor
// counts as the choice. With no marks and the cursor on invoice 4711 the result is just 4711. It
// is empty only if there is no current row or that row has no number, and the callers then tell
// the user that nothing is marked.
QStringList TFRechUebersicht::Markierte() const
{
    // without marks the highlighted invoice is the one meant
    const QStringList markiert = fibufenster::markierteWerte(grd_Liste, QStringLiteral("RECHNR"));
    if (!markiert.isEmpty() || grd_Liste->Count() == 0 || grd_Liste->Index() < 0)
        return markiert;
    const QString aktuell = grd_Liste->GetAsStringByIndex(grd_Liste->Index(), QStringLiteral("RECHNR")).trimmed();
    return aktuell.isEmpty() ? QStringList() : QStringList{aktuell};
}

// Returns the numbers of the whole list in grid order, whether marked or not; printing uses this
// instead of Markierte.
QStringList TFRechUebersicht::Gelistete() const
{
    QStringList r;
    for (int i = 0; i < grd_Liste->Count(); ++i)
        r << grd_Liste->GetAsStringByIndex(i, QStringLiteral("RECHNR"));
    return r;
}

void TFRechUebersicht::AdvGlowBtn_DruckenClick()
{
    // This handler took the place of the action's former connection, so it checks the user's right
    // itself before anything is opened.
    if (!Recht_Pruefen(Action_Drucken))
        return;
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    TRavePrintDialog* d = fibufenster::druckdialog(this);
    d->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("RechUebersicht;1")});
    d->ReportGruppe.clear();
    d->ReportUntergruppe.clear();
    fibufenster::listeDrucken(*d, this, Gelistete());
}

// Opens the record behind the current row of the query: the invoice for a click on RECHNR, the
// customer for one on NAME. Other columns do nothing. The guard is needed because a title can be
// clicked while the list is closed or empty, when there is no row to read from.
void TFRechUebersicht::brRechkopfTitleButtonClick(const QString& Spalte)
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    if (Spalte.compare(QLatin1String("RECHNR"), Qt::CaseInsensitive) == 0)
        _Rechnung_Oeffnen(qry_Liste->fieldByName(QStringLiteral("RECHNR")).asInteger());
    else if (Spalte.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
        _Kunde_Oeffnen_Text(qry_Liste->fieldByName(QStringLiteral("KUNDENNR")).asString());
}

void TFRechUebersicht::btn_AllesAuswaehlenClick()
{
    grd_Liste->SelectAll();
}

void TFRechUebersicht::btn_AuswahlAufhebenClick()
{
    grd_Liste->SelectNone();
}

void TFRechUebersicht::btn_DaPruePro_openClick()
{
    const fibu::FibuOrdner o = fibu::FibuOrdner::ausProgramm();
    QDesktopServices::openUrl(QUrl::fromLocalFile(mv::win::localPath(o.DatevPruefProgramm)));
}

// Reads the setting on each click, so a changed target takes effect without reopening the window.
void TFRechUebersicht::AdvGlowBtn_ExportClick()
{
    const QVariant v = systemWert(QStringLiteral("FIBU_EXPORT"));
    // A missing or null setting becomes -1 and matches no case. Without this test toInt() would
    // turn null into 0, which is a valid target, and an export nobody had set up would start.
    const int ziel = v.isValid() && !v.isNull() ? v.toInt() : -1;
    switch (ziel) {
    case fibu::GdiFibu:
    case fibu::Lexware: _Export_FiBu(ziel); break;
    case fibu::Datev: _Export_DATEV(); break;
    case fibu::Rhv: _Export_RHV(); break;
    case fibu::Datev2017: _Export_Datev2017(); break;
    default: break;
    }
}

// Gate in front of an export: true lets the caller go on. First the period fields are checked,
// because that needs no database. Then the invoices are examined, and the user decides on the
// resulting lines. An exception during the examination counts as not passed.
bool TFRechUebersicht::_Check_Rechnungen(const QStringList& Rechnungen)
{
    const QString zeitraum = fibu::zeitraumFehlt(datumAusText(edDatumVon->text()).isValid(),
                                                 datumAusText(edDatumBis->text()).isValid());
    if (!zeitraum.isEmpty()) {
        mv::vcl::messageDlg(zeitraum, MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    QStringList zeilen;
    try {
        mv::db::Transaction t;
        datenzugriff::gebunden(&t);
        t.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter ta(&t);
        QList<int> nummern;
        for (const QString& r : Rechnungen)
            nummern << r.toInt();
        // The default revenue account comes from the first SYSTEM row by number and goes into the
        // check along with the invoices.
        const QString konto =
            datenzugriff::wert(&t, QStringLiteral("select first 1 DATEVDEFAULTERLOESKTO from SYSTEM order by NUMMER")).toString();
        zeilen = fibu::pruefeAusgang(&t, nummern, konto);
        ta.festschreiben();
    } catch (const std::exception&) {
        return false;
    }
    // Shown after the transaction block has ended, so no transaction stays open while the user
    // reads the lines. With no lines it returns true straight away.
    return TFRechnungFibuFehler::Pruefen(zeilen, this);
}

// Common path of _Export_DATEV and _Export_Datev2017, which differ only in extf. Marks, question
// and check come in this order, and each can end the run before the job is put together.
// Everything the export needs from the window is copied into the job.
void TFRechUebersicht::datev(bool extf)
{
    const QStringList r = Markierte();
    if (r.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurden keine Rechnungen markiert!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!fibufenster::datevFrage(extf))
        return;
    if (!_Check_Rechnungen(r))
        return;
    fibu::DatevAuftrag a;
    a.Seite = fibu::Belegseite::Ausgang;
    a.Format = extf ? fibu::DatevFormat::Extf : fibu::DatevFormat::Alt;
    a.Rechnungen = r;
    a.Von = datumAusText(edDatumVon->text());
    a.Bis = datumAusText(edDatumBis->text());
    a.Ordner = fibu::FibuOrdner::ausProgramm();
    a.Anmeldename = Anmeldename;
    a.Zieldatum = fibu::zieldatumSchreiben();
    fibufenster::datevAusfuehren(a, mProtokoll, pnl_Protokoll);
    // Reads the list again, since exported invoices may no longer fit the "In FiBu exportiert"
    // filter.
    Aktualisieren();
}

void TFRechUebersicht::_Export_DATEV()
{
    datev(false);
}

void TFRechUebersicht::_Export_Datev2017()
{
    datev(true);
}

void TFRechUebersicht::_Export_RHV()
{
    // Asked before the marks, so that an empty list gets the hint to start the query and not the
    // message about missing marks.
    if (grd_Liste->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Es stehen keine Rechnungen zur Verfügung (Bitte erst den Start-Schalter drücken)."),
                            MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QStringList r = Markierte();
    if (r.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurden keine Rechnungen markiert!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Here the check comes before the confirmation, so the user is asked only about invoices that
    // have passed it.
    if (!_Check_Rechnungen(r))
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Die ausgewählten Rechnungen werden für die Buchhaltung bereitgestellt?"),
                            MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const QString routine = QStringLiteral("TFRechUebersicht._Export_RHV()");
    // a Debi.txt that still holds records is replaced on the user's "Ja"
    const TErgebnis<fibu::RhvErgebnis> e = _Mit_Rueckfrage(
        [&](bool ueberschreiben) { return fibu::rhvExportieren(r, fibu::FibuOrdner::ausProgramm(), ueberschreiben); },
        routine);
    // The messages are part of the result value, so they can be read only if the call succeeded. A
    // failure is left to _Ergebnis_Zeigen below.
    if (e)
        fibufenster::fibuMeldungenZeigen(e->Meldungen);
    _Ergebnis_Zeigen(e, routine);
    Aktualisieren();
}

void TFRechUebersicht::_Export_FiBu(int Ziel)
{
    const QStringList r = Markierte();
    if (r.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurden keine Rechnungen markiert!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    auto* f = new TFGDIFibu(this);
    f->Einrichten(2, r, Ziel);
    // Returns when the window is closed. The form is released after that, and the list is read
    // again whatever the user did there, because the window may have marked invoices as exported.
    f->showModal();
    f->free();
    Aktualisieren();
}

// --- saved filters ---------------------------------------------------------------------------

namespace {

// Collects the present filter fields for saving; filterSetzen is the reverse, and a new field has
// to be added to both. Customer and kind are kept by their item data, the operator by its text and
// the export choice by its index.
rechfilter::Werte filterWerte(const TFRechUebersicht& f)
{
    rechfilter::Werte w;
    w.DatumVon = f.edDatumVon->text().trimmed();
    w.DatumBis = f.edDatumBis->text().trimmed();
    w.Kunde = f.cbKunde->currentData().toString();
    w.Art = f.cbArt->currentData().toString();
    w.BetragOperator = f.cbBetragOperator->currentText();
    w.BetragBetrag = f.edBetrag->text().trimmed();
    w.FibuExportiert = QString::number(f.cbExportiert->currentIndex());
    w.FibuExportNr = f.edExportNr->text().trimmed();
    // Each chosen criterion is stored as display text plus SQL text, with " desc" added when it
    // sorts downwards: "Netto" descending becomes "Netto" and "rk.NETTOSUMME desc". filterSetzen
    // finds the item by the first and reads the direction from the end of the second.
    if (auto* sp = qobject_cast<TqvcSortPanel*>(f.SortPanel))
        for (const TqvcSortItem* i : sp->ChosenItems())
            w.Sortierung.append({i->DisplayText(), i->SQLText()
                                                       + (i->Direction() == sdDescending ? QStringLiteral(" desc")
                                                                                         : QString())});
    return w;
}

// Writes stored values into the fields without reading the list; a caller that wants the result at
// once has to call Aktualisieren.
void filterSetzen(TFRechUebersicht& f, const rechfilter::Werte& w)
{
    f.edDatumVon->setText(w.DatumVon);
    f.edDatumBis->setText(w.DatumBis);
    // findData gives -1 for a value the box does not hold, for example a customer who is no longer
    // listed. std::max turns that into 0, the first entry, so the box is never left without a
    // choice.
    f.cbKunde->setCurrentIndex(std::max(0, f.cbKunde->findData(w.Kunde)));
    f.cbArt->setCurrentIndex(std::max(0, f.cbArt->findData(w.Art)));
    f.cbBetragOperator->setCurrentIndex(std::max(0, f.cbBetragOperator->findText(w.BetragOperator)));
    f.edBetrag->setText(w.BetragBetrag);
    const int exportiert = w.FibuExportiert.toInt();
    // Only 0 to 2 are entries of the box. A stored 7 falls back to 2, "Nein"; text that is not a
    // number becomes 0 through toInt() and selects the first entry.
    f.cbExportiert->setCurrentIndex(exportiert >= 0 && exportiert <= 2 ? exportiert : 2);
    f.edExportNr->setText(w.FibuExportNr);
    // the stored criteria the frame knows replace the chosen ones, in their order
    auto* sp = qobject_cast<TqvcSortPanel*>(f.SortPanel);
    // A filter stored without sort criteria leaves the present order as it is.
    if (!sp || w.Sortierung.isEmpty())
        return;
    auto* items = sp->Items();
    items->SetAllActive(false);
    for (const auto& k : w.Sortierung) {
        TqvcSortItem* i = items->FindItem("DisplayText", k.first);
        // A stored criterion that this window does not offer is passed over, and the remaining
        // ones still apply.
        if (!i)
            continue;
        i->SetDirection(k.second.trimmed().endsWith(QLatin1String(" desc"), Qt::CaseInsensitive) ? sdDescending
                                                                                                   : sdAscending);
        i->SetActive(true);
    }
}

// the work on USERFILTER in a short transaction of its own
template <typename F>
auto filterArbeit(F arbeit)
{
    // Runs arbeit in a new transaction, commits and returns its result. An exception from arbeit
    // skips the commit and reaches the caller. The transaction is gone once this returns, so the
    // result must not depend on it. Callers show their dialogs and messages outside, which keeps
    // the transaction from waiting for the user.
    mv::db::Transaction t;
    datenzugriff::gebunden(&t);
    t.setParams(datenzugriff::rcParameter());
    TransaktionsWaechter ta(&t);
    auto ergebnis = arbeit(&t);
    ta.festschreiben();
    return ergebnis;
}

} // namespace

// Reads the names anew and keeps what stands in the edit field. The stored filter text goes along
// as item data, and _Filter_Auswaehlen uses that copy without asking the database. The methods
// that save, change or delete a filter therefore call this afterwards; otherwise an old copy would
// be applied.
void TFRechUebersicht::_Filter_Liste_Laden()
{
    const QString vorher = lc_UserFilter->currentText();
    const QList<rechfilter::Gespeichert> l =
        filterArbeit([](mv::db::Transaction* t) { return rechfilter::liste(t, Aktuelle_Benutzernummer); });
    lc_UserFilter->clear();
    for (const rechfilter::Gespeichert& g : l) {
        lc_UserFilter->addItem(g.Filtername, g.Filterdaten);
        // the description as the item's hint (line breaks as blanks)
        lc_UserFilter->setItemData(lc_UserFilter->count() - 1,
                                   QString(g.Beschreibung).replace(QLatin1String("\r\n"), QLatin1String(" "))
                                       .replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                   Qt::ToolTipRole);
    }
    // If the earlier name is gone, findText gives -1 and setCurrentIndex(-1) empties the edit
    // field. The text is therefore put back after this call and not before it.
    lc_UserFilter->setCurrentIndex(lc_UserFilter->findText(vorher));
    lc_UserFilter->setEditText(vorher);
}

// Applies a saved filter by name: the item's stored text is turned into values, set into the
// fields, and the list is read. An unknown name changes nothing. The comparison is exact,
// including upper and lower case.
void TFRechUebersicht::_Filter_Auswaehlen(const QString& Name)
{
    const int i = lc_UserFilter->findText(Name);
    if (i < 0)
        return;
    filterSetzen(*this, rechfilter::ausIni(lc_UserFilter->itemData(i).toString()));
    lc_UserFilter->setCurrentIndex(i);
    Aktualisieren();
}

// Saves the present fields under the name in the edit field. When the result does not pass
// _Hinweis_Zeigen, the name list is not reloaded and the typed name stays.
void TFRechUebersicht::Speichern1Click()
{
    const QString name = lc_UserFilter->currentText().trimmed();
    // without a name the filter is a new one
    if (name.isEmpty()) {
        Speichernunter1Click();
        return;
    }
    const rechfilter::Werte w = filterWerte(*this);
    // a public filter that may not change is told as a note
    if (!_Hinweis_Zeigen(filterArbeit([&](mv::db::Transaction* t) {
            return rechfilter::speichern(t, Aktuelle_Benutzernummer, name, QString(), w);
        })))
        return;
    lc_UserFilter->setEditText(name);
    _Filter_Liste_Laden();
}

void TFRechUebersicht::Speichernunter1Click()
{
    const QString name = lc_UserFilter->currentText().trimmed();
    // Held by unique_ptr, so the dialog is released on each way out, including a cancel.
    std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>(this));
    d->setCaption(QStringLiteral("Neuer Filter"));
    d->Neuer_Filter = true;
    d->Filtername = name.isEmpty() ? QStringLiteral("Neuer Filter") : name;
    d->PersID = Aktuelle_Benutzernummer;
    if (d->showModal() != mv::vcl::mrOk)
        return;
    const bool oeffentlich = d->wwCheckBox_OeffentlicherFilter->isChecked();
    const QString neuerName = d->Filtername.trimmed();
    const QString beschreibung = d->Beschreibung;
    // Taken after the dialog was confirmed; the filter fields themselves are not part of that
    // dialog.
    const rechfilter::Werte w = filterWerte(*this);
    if (!_Ergebnis_Zeigen(filterArbeit([&](mv::db::Transaction* t) {
            return rechfilter::neu(t, Aktuelle_Benutzernummer, neuerName, beschreibung, oeffentlich, w);
        })))
        return;
    lc_UserFilter->setEditText(neuerName);
    _Filter_Liste_Laden();
}

// Changes name and description of the filter named in the edit field. The entry is looked up in
// the database and not taken from the box, so its number and owner are current. Nummer 0 means
// that nothing was found.
void TFRechUebersicht::Eigenschaften1Click()
{
    const QString name = lc_UserFilter->currentText().trimmed();
    if (name.isEmpty())
        return;
    const rechfilter::Gespeichert g =
        filterArbeit([&](mv::db::Transaction* t) { return rechfilter::finden(t, Aktuelle_Benutzernummer, name); });
    if (g.Nummer == 0)
        return;
    // PersId 0 marks a public filter. Only user number 0 may change one; others are told so before
    // the dialog opens.
    if (g.PersId == 0 && Aktuelle_Benutzernummer != 0) {
        mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht geändert werden."), MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>(this));
    d->setCaption(QStringLiteral("Filtereigenschaften ändern - ") + g.Filtername);
    d->Filtername = g.Filtername;
    d->Beschreibung = g.Beschreibung;
    d->PersID = g.PersId;
    d->User_Fest = true;
    d->Oeffentlich_Aus = true;
    if (d->showModal() != mv::vcl::mrOk)
        return;
    const QString neuerName = d->Filtername.trimmed();
    const QString beschreibung = d->Beschreibung;
    // Confirming also replaces the stored criteria with those now in the window, not just the name
    // and the description.
    const rechfilter::Werte w = filterWerte(*this);
    // a public filter was refused above; what is left is a name taken
    if (!_Ergebnis_Zeigen(filterArbeit([&](mv::db::Transaction* t) {
            return rechfilter::aendern(t, Aktuelle_Benutzernummer, g.Nummer, neuerName, beschreibung, w);
        })))
        return;
    lc_UserFilter->setEditText(neuerName);
    _Filter_Liste_Laden();
}

// Deletes the filter named in the edit field. Only the name is cleared afterwards; the filter
// fields and the list keep their state. The names are reloaded even after a refusal.
void TFRechUebersicht::Filterlschen1Click()
{
    const QString name = lc_UserFilter->currentText().trimmed();
    if (name.isEmpty())
        return;
    if (_Hinweis_Zeigen(
            filterArbeit([&](mv::db::Transaction* t) { return rechfilter::loeschen(t, Aktuelle_Benutzernummer, name); })))
        lc_UserFilter->setEditText(QString());
    _Filter_Liste_Laden();
}

// Sets the fields to the values of a fresh Werte and clears the filter name. No saved filter is
// touched, and unlike _Filter_Auswaehlen it does not call Aktualisieren.
void TFRechUebersicht::pm_Filter_ZurueckSetzenClick()
{
    filterSetzen(*this, rechfilter::Werte());
    lc_UserFilter->setEditText(QString());
}
