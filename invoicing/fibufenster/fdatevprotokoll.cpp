/*
 * Lists the rows of DATEV_PROTOKOLL, narrows them by filter fields and shows the stored texts of
 * one row in a dialog. The constructor hands the query, key, columns and filter widgets to
 * TFListenfenster; Bedingungen later turns the contents of the fields into where conditions with
 * bound values, so the period choices and the clear button only write into fields. Both period
 * buttons go through _Zeitraum_Setzen, which learns from m_zeitraumExport which pair of dates to
 * fill, so that flag must be set before the call. Satz_Aendern reads its row from the table by
 * NUMMER.
 */
#include "invoicing/fibufenster/fdatevprotokoll.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/forms/knopfzeile.h"
#include "core/diagnostics/auswertung.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "invoicing/fibufenster/fensterhilfe.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using fibufenster::datumAusText;

TFDatevProtokoll_Uebersicht::TFDatevProtokoll_Uebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFDatevProtokoll_Uebersicht"), QStringLiteral("Übersicht über die DATEV Export Protokolle"),
                     QStringLiteral("Diese Übersicht stellt eine Liste der DATEV Export Protokolle dar, entsprechend der "
                                    "Filterung."));
    resize(1000, 560);
    // EXPORT_ART is selected twice: once as the readable AUSEINGANG for the column below, once as
    // the raw number. The iif calls everything but 1 "Eingang", which holds because the condition
    // passed along admits only the kinds 1 and 2.
    Abfrage_Setzen(QStringLiteral("select D.NUMMER, iif(D.EXPORT_ART = 1, 'Ausgang', 'Eingang') as AUSEINGANG, "
                                  "D.EXPORT_DATUM, D.BUCHUNGEN_VON, D.BUCHUNGEN_BIS, D.EXPORT_NUMMER, D.EXPORT_VON, "
                                  "D.EXPORT_ART from DATEV_PROTOKOLL D"),
                   QStringLiteral("(D.EXPORT_ART = 1) or (D.EXPORT_ART = 2)"));
    // Satz_Aendern looks a row up by this same column and expects a whole number as the key.
    Schluessel_Setzen(QStringLiteral("DATEV_PROTOKOLL"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("AUSEINGANG"), QStringLiteral("Aus-/Eingang"));
    Spalte(QStringLiteral("EXPORT_DATUM"), QStringLiteral("Export am"));
    Spalte(QStringLiteral("BUCHUNGEN_VON"), QStringLiteral("Buchungen vom"));
    Spalte(QStringLiteral("BUCHUNGEN_BIS"), QStringLiteral("Buchungen bis zum"));
    Spalte(QStringLiteral("EXPORT_NUMMER"), QStringLiteral("Abrechnungsnr."));
    Spalte(QStringLiteral("EXPORT_VON"), QStringLiteral("Bearbeiter"));
    Sortierung(QStringLiteral("Exportdatum"), QStringLiteral("D.EXPORT_DATUM desc"));
    // The log is for reading only: no new rows and no deleting are offered, and opening a row
    // shows read-only text.
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Loeschen, false);

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_ProtokollFilter");
    auto* f = new TFliesszeile(filter);
    f->setContentsMargins(0, 0, 0, 0);
    edBuchungVon = benannt(new QLineEdit(filter), "edBuchungVon");
    edBuchungBis = benannt(new QLineEdit(filter), "edBuchungBis");
    edExportVon = benannt(new QLineEdit(filter), "edExportVon");
    edExportBis = benannt(new QLineEdit(filter), "edExportBis");
    cbExportArt = benannt(new QComboBox(filter), "cbExportArt");
    // The item data carry the values of EXPORT_ART, with 0 for no restriction. Bedingungen and
    // ExportArt read the data, not the index, so a new entry needs its matching number here.
    cbExportArt->addItem(QString(), 0);
    cbExportArt->addItem(QStringLiteral("Ausgangsrechnung"), 1);
    cbExportArt->addItem(QStringLiteral("Eingangsrechnung"), 2);
    tAbrechnungsNr = benannt(new QLineEdit(filter), "tAbrechnungsNr");
    tRechnungsNr = benannt(new QLineEdit(filter), "tRechnungsNr");
    wCBZeitraum = benannt(new QComboBox(filter), "wCBZeitraum");
    // The order of the entries is a contract with wCBZeitraumChange, which picks the start date by
    // index, and with AGBtnClear_AlleClick, which selects index 3 as "Alle Protokolle".
    wCBZeitraum->addItems({QStringLiteral("2 Monate zurück"), QStringLiteral("6 Monate zurück"),
                           QStringLiteral("1 Jahr zurück"), QStringLiteral("Alle Protokolle")});
    btn_Buchungen_Zeitraum = zeitraumKnopf(filter, "btn_Buchungen_Zeitraum", false);
    btn_Export_Zeitraum = zeitraumKnopf(filter, "btn_Export_Zeitraum", true);
    AGBtnClear_Alle = mv::vcl::button(filter, QStringLiteral("AGBtnClear_Alle"), QStringLiteral("Filter leeren"));
    const auto feld = [&](const QString& titel, QWidget* w) {
        f->addWidget(new QLabel(titel, filter));
        f->addWidget(w);
    };
    feld(QStringLiteral("Buchungsdatum von"), edBuchungVon);
    feld(QStringLiteral("bis"), edBuchungBis);
    f->addWidget(btn_Buchungen_Zeitraum);
    feld(QStringLiteral("Exportdatum von"), edExportVon);
    feld(QStringLiteral("Exportdatum bis"), edExportBis);
    f->addWidget(btn_Export_Zeitraum);
    feld(QStringLiteral("Aus-/Eingang"), cbExportArt);
    feld(QStringLiteral("Abrechnungsnr."), tAbrechnungsNr);
    feld(QStringLiteral("Rechnungsnr."), tRechnungsNr);
    feld(QStringLiteral("Auswahl Zeitraum Exportdatum"), wCBZeitraum);
    f->addWidget(AGBtnClear_Alle);
    Filterleiste()->insertWidget(0, filter, 1);
    connect(wCBZeitraum, &QComboBox::currentIndexChanged, this, [this] { wCBZeitraumChange(); });
    connect(AGBtnClear_Alle, &QPushButton::clicked, this, [this] { AGBtnClear_AlleClick(); });
    // Filling the combo box made its first entry current before the signal was connected, so the
    // export dates are still empty. This call sets them, and the window starts with the last 63
    // days.
    wCBZeitraumChange();
}

TFDatevProtokoll_Uebersicht::~TFDatevProtokoll_Uebersicht() = default;

// Writes the chosen period into the two export date fields, overwriting what was typed there. The
// end is today in each case; only the start depends on the choice.
void TFDatevProtokoll_Uebersicht::wCBZeitraumChange()
{
    const QDate heute = QDate::currentDate();
    // Days to go back for the indexes 0 to 2, each a little more than the period its entry names.
    // On 10.03.2025 index 0 gives 10.03.2025 minus 63 days, so the start is 06.01.2025.
    static const int tage[] = {63, 185, 370};
    const int i = wCBZeitraum->currentIndex();
    // Index 3 has no span in the table and starts at the fixed date 31.12.2016. The range check
    // also covers index -1, a combo box without a selection, which yields today as the start.
    const QDate von = i >= 0 && i < 3 ? heute.addDays(-tage[i]) : (i == 3 ? QDate(2016, 12, 31) : heute);
    edExportVon->setText(von.toString(QStringLiteral("dd.MM.yyyy")));
    edExportBis->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
}

// Builds one split button: its face sets today, its arrow opens the menu of periods. `Export` is
// captured by the handlers and decides whether the booking or the export dates are meant. The
// button belongs to `Eltern` and the menu to the button, so neither needs deleting by hand.
QToolButton* TFDatevProtokoll_Uebersicht::zeitraumKnopf(QWidget* Eltern, const char* Name, bool Export)
{
    auto* b = benannt(new QToolButton(Eltern), Name);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Zeitbereich: Heute - Weitere vordefinierte Zeitbereiche über Kontextmenü"));
    b->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menue = new QMenu(b);
    menue->setObjectName(QLatin1String(Name) + QStringLiteral("_Menue"));
    // The numbers are the codes _Zeitraum_Setzen passes on to _Auswertungszeitraum; 0 is handled
    // there before that call and empties the fields. They have gaps, so they cannot be replaced by
    // the position in the menu.
    static const std::pair<const char*, int> zeitbereiche[] = {
        {"Heute", 1},        {"Gestern", 2},         {"Vorgestern", 3},    {"Diese Woche", 6},
        {"Letzte Woche", 7}, {"Vorletzte Woche", 8}, {"Diesen Monat", 11}, {"Letzten Monat", 12},
        {"Vorletzten Monat", 13}, {"Zurücksetzen", 0}};
    // The texts contain umlauts and are therefore read as UTF-8. `code = code` makes a copy for
    // the lambda, because a structured binding cannot be captured directly before C++20.
    for (const auto& [text, code] : zeitbereiche)
        menue->addAction(QString::fromUtf8(text), this, [this, code = code] { _Zeitraum_Setzen(code); });
    // the menu acts on the dates beside its button
    connect(menue, &QMenu::aboutToShow, this, [this, Export] { m_zeitraumExport = Export; });
    b->setMenu(menue);
    // A click on the face does not open the menu, so aboutToShow does not set the flag here; the
    // two click methods set it themselves.
    connect(b, &QToolButton::clicked, this, [this, Export] {
        if (Export)
            btn_Export_ZeitraumClick();
        else
            btn_Buchungen_ZeitraumClick();
    });
    return b;
}

void TFDatevProtokoll_Uebersicht::btn_Buchungen_ZeitraumClick()
{
    // The flag may still point to the export dates from the last use of the other button, so it is
    // set before the period is.
    m_zeitraumExport = false;
    _Zeitraum_Setzen(1);
}

void TFDatevProtokoll_Uebersicht::btn_Export_ZeitraumClick()
{
    m_zeitraumExport = true;
    _Zeitraum_Setzen(1);
}

// Fills or empties one pair of date fields. The pair comes from m_zeitraumExport, not from a
// parameter, because the menu entries pass only their code; the caller has to set the flag first.
void TFDatevProtokoll_Uebersicht::_Zeitraum_Setzen(int Code)
{
    QLineEdit* von = m_zeitraumExport ? edExportVon : edBuchungVon;
    QLineEdit* bis = m_zeitraumExport ? edExportBis : edBuchungBis;
    if (Code == 0) {
        von->clear();
        bis->clear();
        return;
    }
    // _Auswertungszeitraum delivers both ends as text with a time of day. When it returns false,
    // both fields keep what they showed.
    QString textVon, textBis;
    if (!_Auswertungszeitraum(Code, 0, textVon, QStringLiteral("dd.mm.yyyy hh:nn:ss"), textBis))
        return;
    // the filter fields show the dates
    von->setText(textVon.left(10));
    // The first ten characters are the date part: "05.03.2025 00:00:00" becomes "05.03.2025", a
    // form datumAusText can read back.
    bis->setText(textBis.left(10));
}

void TFDatevProtokoll_Uebersicht::AGBtnClear_AlleClick()
{
    // This must come before the clearing. A change of the index runs wCBZeitraumChange, which
    // writes 31.12.2016 and today into the export dates; done afterwards, it would leave the list
    // restricted by them.
    wCBZeitraum->setCurrentIndex(3);
    for (QLineEdit* e : {edBuchungVon, edBuchungBis, edExportVon, edExportBis, tAbrechnungsNr, tRechnungsNr})
        e->clear();
    cbExportArt->setCurrentIndex(0);
}

// Adds one condition for each filter field that holds something usable and binds its value by
// name. Empty or unreadable input adds nothing, so it widens the list instead of raising an error.
void TFDatevProtokoll_Uebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // `tage` shifts the bound value: 0 for a start, 1 for an end. The end conditions compare with
    // "<" against midnight of the following day, so "bis" 31.03.2025 binds 01.04.2025 00:00 and a
    // row stamped 31.03.2025 16:20 is still listed.
    const auto datum = [&](QLineEdit* e, const QString& bedingung, const QString& name, int tage) {
        const QDate d = datumAusText(e->text());
        if (!d.isValid())
            return;
        Sql << bedingung;
        Werte.insert(name, QDateTime(d.addDays(tage), QTime(0, 0)));
    };
    datum(edBuchungVon, QStringLiteral("D.BUCHUNGEN_VON >= :BVON"), QStringLiteral("BVON"), 0);
    datum(edBuchungBis, QStringLiteral("D.BUCHUNGEN_BIS < :BBIS"), QStringLiteral("BBIS"), 1);
    datum(edExportVon, QStringLiteral("D.EXPORT_DATUM >= :EVON"), QStringLiteral("EVON"), 0);
    datum(edExportBis, QStringLiteral("D.EXPORT_DATUM < :EBIS"), QStringLiteral("EBIS"), 1);
    const int art = cbExportArt->currentData().toInt();
    if (art == 1 || art == 2) {
        Sql << QStringLiteral("D.EXPORT_ART = :ART");
        Werte.insert(QStringLiteral("ART"), art);
    }
    bool ok = false;
    // Only a text that is a whole number counts: "12" filters, while "12a" or an empty field
    // leaves `ok` false and the condition out.
    const int nr = tAbrechnungsNr->text().trimmed().toInt(&ok);
    if (ok) {
        Sql << QStringLiteral("D.EXPORT_NUMMER = :ENR");
        Werte.insert(QStringLiteral("ENR"), nr);
    }
    const QString rechnung = tRechnungsNr->text().trimmed();
    if (!rechnung.isEmpty()) {
        // EXPORT_BELEGE holds the receipts of a run as text, so this is a search for a part of it,
        // without regard to case. Typing 123 also finds runs with 1234.
        Sql << QStringLiteral("D.EXPORT_BELEGE containing :RECHNUNG");
        Werte.insert(QStringLiteral("RECHNUNG"), rechnung);
    }
}

// Shows the texts stored with one log row in a modal dialog; nothing is written back. A key that
// is not a whole number opens nothing.
void TFDatevProtokoll_Uebersicht::Satz_Aendern(const QString& Schluessel)
{
    bool ok = false;
    const int nummer = Schluessel.toInt(&ok);
    if (!ok)
        return;
    QString protokoll, datei, belege;
    int exportNr = 0;
    mv::db::Transaction t;
    datenzugriff::gebunden(&t);
    t.setParams(datenzugriff::rcParameter());
    // The guard is declared after the transaction it watches and is therefore destroyed before it,
    // on the early return as well.
    TransaktionsWaechter ta(&t);
    auto q = datenzugriff::abfrage(&t,
                                 QStringLiteral("select EXPORT_NUMMER, PROTOKOLL_TEXT, EXPORT_TEXT, EXPORT_BELEGE "
                                                "from DATEV_PROTOKOLL where NUMMER = :NR"),
                                 {{QStringLiteral("NR"), nummer}});
    q->open();
    // The row can have disappeared since the list was loaded; then no dialog appears.
    if (q->eof())
        return;
    exportNr = q->fieldByName(QStringLiteral("EXPORT_NUMMER")).asInteger();
    protokoll = q->fieldByName(QStringLiteral("PROTOKOLL_TEXT")).asString();
    datei = q->fieldByName(QStringLiteral("EXPORT_TEXT")).asString();
    belege = q->fieldByName(QStringLiteral("EXPORT_BELEGE")).asString();
    q->close();
    // All values have been copied into local strings by now. Ending the transaction before the
    // dialog keeps it from staying open for as long as the user reads.
    ta.festschreiben();
    // The dialog lives on the stack and takes its child widgets with it at the end of the method,
    // after exec has returned.
    QDialog d(this);
    d.setObjectName(QStringLiteral("dlgDatevProtokoll"));
    d.setWindowTitle(QStringLiteral("DATEV Export Protokoll: Abrechnungs Nr.= ") + QString::number(exportNr));
    auto* l = new QVBoxLayout(&d);
    auto* reiter = new QTabWidget(&d);
    for (const auto& [titel, text] : {std::pair{QStringLiteral("Protokoll"), protokoll},
                                      std::pair{QStringLiteral("Export Datei"), datei},
                                      std::pair{QStringLiteral("Belege im Export"), belege}}) {
        auto* m = new QPlainTextEdit(text, reiter);
        m->setReadOnly(true);
        // Without wrapping, each line of the export text stays one line on screen.
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        reiter->addTab(m, titel);
    }
    l->addWidget(reiter);
    auto* schliessen = fensterbau::knopf(&d, "btn_Schliessen", QStringLiteral("Schließen"));
    l->addWidget(schliessen);
    connect(schliessen, &QPushButton::clicked, &d, &QDialog::accept);
    d.resize(800, 500);
    d.exec();
}

int TFDatevProtokoll_Uebersicht::ExportArt() const
{
    return cbExportArt->currentData().toInt();
}

void TFDatevProtokoll_Uebersicht::ExportArt_Setzen(int Art)
{
    // findData gives -1 for a kind the box does not know; the empty entry is chosen then, which
    // means no restriction.
    const int i = cbExportArt->findData(Art);
    cbExportArt->setCurrentIndex(i < 0 ? 0 : i);
}
