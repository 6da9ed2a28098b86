/*
 * Provides two list windows over LAUFPOS: an overview of production order positions with filters,
 * coloured states and its own print, and a pick list that hands the chosen order to its caller.
 * Both constructors tell the base class the query, key, columns and sort orders, and Bedingungen
 * turns the filter widgets into SQL conditions with bound values. In the overview Bedingungen also
 * writes m_filterText, which the print handler passes on, so the printed description is from the
 * last time the conditions were built. The print handlers share m_druckId, which holds the id
 * whose rows are still to be deleted.
 */
#include "disposition/fertuebersicht/flageraufuebersicht.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

#include "components/grid/dbgrid.h"
#include "components/validation/qvccontrols.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "disposition/daten/fertigungsauftrag.h"
#include "disposition/daten/fertigungsstand.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "output/reports/reportverwaltung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// the production state as the status procedure gives it; the procedure
// reads a position only where it can say more than the row itself: a done
// position is done (9), an open one without a parts tree not disposed (0,
// which the procedure returns at once when it is given no position); the
// state's text (%1) is that of open positions only
const char* const kUebersichtSelect =
    "select L.NUMMER, L.AUFTRAGNR, L.POS, L.MENGE, L.MEHNR, me.MENG_EINH, L.TEILENR, "
    "cast(substring(L.BEZEICHNUNG from 1 for 200) as varchar(200)) as BEZEICHNUNG, L.TERMIN, L.ERLKZ, "
    "L.FERTIGMENGE, L.DRUCKDATUM, K.KUNDENNR, K.SUCHNAME, "
    "case when coalesce(L.ERLKZ, 'N') <> 'N' then 9 else S.STATUS end as STATUS, "
    "R.ZUST_BENUTZER, R.KENNZEICHEN_FERTIGUNG, "
    "%1 as STATUSINFO "
    "from LAUFPOS L "
    "left outer join AUFPOS A on (L.OBERAUFTRAGART = 'K' and L.OBERAUFTRAGNR = A.AUFTRAGNR and L.OBERAUFTRAGPOS = "
    "A.AUFPOS and A.PREISART = 'A') "
    "left outer join KUNDEN K on (A.KUNDENNR = K.KUNDENNR) "
    "left outer join AUFTR_POS_FERTIG_STATUS(iif(coalesce(L.ERLKZ, 'N') = 'N' and L.TEILEID > 0, L.AUFTRAGNR, null), "
    "L.POS, iif(coalesce(L.ERLKZ, 'N') = 'N' and L.TEILEID > 0, L.TEILEID, null)) S on (1 = 1) "
    "left outer join ARTIKEL R on (R.ARTIKELNR = L.TEILENR) "
    "left outer join MENGEINH me on (me.NUMMER = L.MEHNR)";

// Reads a single value in a transaction of its own, so the caller needs none. The result is
// returned by value and outlives the transaction; an exception from the query goes through to the
// caller, past festschreiben.
QVariant lesen(const QString& sql, const QVariantMap& werte)
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t);
    const QVariant v = wert(&t, sql, werte);
    ta.festschreiben();
    return v;
}

// vorgabe is an index into eintraege. Bedingungen decides by these indexes and not by the texts,
// so a new entry in the middle of a list shifts the meaning of those after it there.
QComboBox* auswahl(QWidget* eltern, const char* name, const QStringList& eintraege, int vorgabe)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItems(eintraege);
    c->setCurrentIndex(vorgabe);
    return c;
}

} // namespace

TFLagerAufUebersicht::TFLagerAufUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLagerAufUebersicht"), QStringLiteral("Übersicht Fertigungsaufträge"),
                     QStringLiteral("Diese Übersicht stellt eine Liste der Fertigungsaufträge zur Verfügung. Verwenden "
                                    "Sie die Filtereinstellungen, um die Ergebnisliste einzugrenzen. Die angezeigten Daten "
                                    "können gerduckt oder in verschiedene Formate exportiert werden."));
    resize(1200, 700);
    Abfrage_Setzen(Listen_Sql(), QStringLiteral("(L.NUMMER > 0) and (L.AUFTRAGNR > 0)"));
    // NUMMER identifies the row: Satz_Aendern looks up the order by it, and the print collects the
    // selected rows by it.
    Schluessel_Setzen(QStringLiteral("LAUFPOS"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-nummer *"));
    Spalte(QStringLiteral("POS"), QStringLiteral("Auftrags-position"));
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Kunde"));
    const QString mengenformat = QStringLiteral("#,###,##0.00");
    Spalte(QStringLiteral("MENGE"), QStringLiteral("Menge"), Summe)->SetFormatString(mengenformat);
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Mengen-einheit"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Artikelnummer *"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("KENNZEICHEN_FERTIGUNG"), QStringLiteral("Kennzeichen für Fertigung"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("ERLKZ"), QStringLiteral("Erledigt"))->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    Spalte(QStringLiteral("FERTIGMENGE"), QStringLiteral("Fertige Menge"), Summe)->SetFormatString(mengenformat);
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Gedruckt"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    Spalte(QStringLiteral("STATUSINFO"), QStringLiteral("Fertigungsstand"), 20);
    // the state paints its cell; a highlighted cell keeps the highlight
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte,
                                     QBrush& pinsel, QPen& stift, QFont&, bool&) {
        if (spalte.FieldName() != QLatin1String("STATUSINFO"))
            return;
        // The row being painted, which need not be the current one. Only the current row of a
        // focused grid keeps its highlight; once the focus is elsewhere, that row gets its state
        // colour as well.
        const int zeile = g.DataLink().DisplayIndex;
        if (zeile == g.Index() && g.Focused())
            return;
        const QString status = g.GetAsStringByIndex(zeile, QStringLiteral("STATUS"));
        // An empty status is passed as a null QVariant, so that a missing state stays distinct
        // from the code 0, not disposed.
        const TFertigungsstand stand =
            _Fertigungsstand(status.isEmpty() ? QVariant() : QVariant(status),
                             g.GetAsStringByIndex(zeile, QStringLiteral("ERLKZ")));
        if (!stand.Gefaerbt)
            return;
        // With Fensterfarbe set the grid's own base colour is used, which follows the palette;
        // otherwise the background that belongs to the state.
        pinsel = QBrush(stand.Fensterfarbe ? g.palette().color(QPalette::Base) : stand.Hintergrund);
        stift.setColor(stand.Schrift);
    };
    Spalte(QStringLiteral("ZUST_BENUTZER"), QStringLiteral("Zuständiger Benutzer"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    // the state's code, for the colours of its text
    Spalte(QStringLiteral("STATUS"), QString())->SetVisible(false);
    // the list's own print: the report reads the filter description too
    Berichte_Setzen({QStringLiteral("FAUebersicht;1")});
    // Null as receiver and slot drops each connection of triggered made so far. Without it, an
    // earlier handler would run besides BtDruckenClick on the same click, so connections wanted
    // here must come after this line.
    disconnect(Action_Drucken, &QAction::triggered, nullptr, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] { BtDruckenClick(); });
    m_artikel = Filter(QStringLiteral("Artikelnummer %"), QStringLiteral("L.TEILENR"));
    // the article form fills it by this name
    m_artikel->setObjectName(QStringLiteral("edt_ArtikelNr"));
    // the responsible user: one of the login names, or any
    cbZustBenutzer = benannt(new QComboBox(this), "cbZustBenutzer");
    QStringList namen = _Report_LoginNamen();
    // Empty names go first, so the blank entry added below is the only one. It lands at index 0
    // and is selected at the start, which Bedingungen reads as any user.
    namen.removeAll(QString());
    namen.sort(Qt::CaseInsensitive);
    cbZustBenutzer->addItem(QString());
    cbZustBenutzer->addItems(namen);
    Filterfeld(QStringLiteral("Zuständiger\r\nBenutzer"), cbZustBenutzer);
    // the direction applies to the last sort column, as the users know it
    Sortierung(QStringLiteral("Auftragsnummer"), QStringLiteral("L.AUFTRAGNR, L.POS desc"));
    Sortierung(QStringLiteral("Artikelnummer"), QStringLiteral("L.TEILENR desc"));
    Sortierung(QStringLiteral("Kundennummer"), QStringLiteral("K.KUNDENNR desc"));
    Sortierung(QStringLiteral("Kunde"), QStringLiteral("K.SUCHNAME desc"));
    Sortierung(QStringLiteral("Termin"), QStringLiteral("L.TERMIN desc"));
    Sortierung(QStringLiteral("Kennzeichen für Fertigung"), QStringLiteral("R.KENNZEICHEN_FERTIGUNG desc"));

    // Index 1 starts the list with "Nein", so done positions stay out until the user asks for
    // them.
    cbErledigt = auswahl(this, "cbErledigt", {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Egal")}, 1);
    cbFertigungsstatus = auswahl(this, "cbFertigungsstatus",
                                 {QStringLiteral("Egal"), QStringLiteral("Bei Lieferant"),
                                  QStringLiteral("Nicht bei Lieferant")},
                                 0);
    cbKennzeichen = auswahl(this, "cbKennzeichen",
                            {QStringLiteral("Alle"), QStringLiteral("Montage"), QStringLiteral("Mechanische Fertigung"),
                             QStringLiteral("Kein Kennzeichen")},
                            0);
    edKundenNr = benannt(new QLineEdit(this), "edKundenNr");
    edKundenNr->setPlaceholderText(QStringLiteral("Kundennummer"));
    edKundenNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edKundenNr));
    btnKundenListe = fensterbau::knopf(this, QStringLiteral("btnKundenListe"), QStringLiteral("..."));
    btnKundenListe->setToolTip(QStringLiteral("Kunden-Nr. aus Liste einfügen"));
    lblKundenName = benannt(new QLabel(QStringLiteral("..."), this), "lblKundenName");
    connect(btnKundenListe, &QPushButton::clicked, this, &TFLagerAufUebersicht::Kunde_Aus_Liste);
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edKundenNr);
    // Widget context limits F8 to the moments when edKundenNr itself has the focus; the default
    // context would take the key in the whole window.
    f8->setContext(Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, this, &TFLagerAufUebersicht::Kunde_Aus_Liste);
    // a typed number has no name until it is picked
    connect(edKundenNr, &QLineEdit::textEdited, this, [this] { lblKundenName->setText(QStringLiteral("...")); });
    cbNurErstePosition = benannt(new QCheckBox(QStringLiteral("Nur erste Position"), this), "cbNurErstePosition");
    cbNurErstePosition->setToolTip(QStringLiteral("Wenn es zu einem Fertigungsauftrag mehrere Positionen gibt, \r\ndann "
                                                  "wird nur die erste Position angezeigt."));
    edTerminVon = fensterbau::datumsfeld(this, "edTerminVon");
    edTerminBis = fensterbau::datumsfeld(this, "edTerminBis");
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("Erledigt"), this), cbErledigt,
                                                      new QLabel(QStringLiteral("Fertigungsstatus"), this),
                                                      cbFertigungsstatus, cbKennzeichen})
        Filterleiste()->insertWidget(i++, w);
    // a second row, so that the filters fit a small screen's width
    QBoxLayout* zweite = Filterzeile_Neu();
    for (QWidget* w : std::initializer_list<QWidget*>{edKundenNr, btnKundenListe, lblKundenName,
                                                      new QLabel(QStringLiteral("Termin von"), this), edTerminVon,
                                                      new QLabel(QStringLiteral("bis"), this), edTerminBis,
                                                      cbNurErstePosition})
        zweite->addWidget(w);
    zweite->addStretch(1);
}

QString TFLagerAufUebersicht::Listen_Sql()
{
    // arg puts the expression for the state text in place of %1. It is built on S.STATUS and
    // L.ERLKZ, so the aliases S and L must match the joins of the select. Another percent sign
    // followed by a digit in that text would be taken for a placeholder too.
    return QString::fromLatin1(kUebersichtSelect)
        .arg(_Fertigungsstand_Sql(QStringLiteral("S.STATUS"), QStringLiteral("L.ERLKZ")));
}

QString TFLagerAufUebersicht::ArtikelNr() const
{
    return m_artikel ? m_artikel->text() : QString();
}

void TFLagerAufUebersicht::SetArtikelNr(const QString& Nr)
{
    if (m_artikel)
        m_artikel->setText(Nr.toUpper());
}

// Adds conditions to Sql, their values to Werte and a readable account of the filters to text.
// Each placeholder in a condition needs a value under the same name in Werte: :KUNDENNR goes with
// "KUNDENNR".
void TFLagerAufUebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    QStringList text;
    // Typing resets the name by signal, but clearing the field from code does not emit textEdited;
    // this catches that case.
    if (edKundenNr->text().trimmed().isEmpty())
        lblKundenName->setText(QStringLiteral("..."));
    if (!ArtikelNr().trimmed().isEmpty())
        text << QStringLiteral("ArtikelNr.: ") + ArtikelNr();
    const QDate von = fensterbau::datum(edTerminVon);
    const QDate bis = fensterbau::datum(edTerminBis);
    if (von.isValid()) {
        Sql << QStringLiteral("L.TERMIN >= :TERMIN_VON");
        Werte.insert(QStringLiteral("TERMIN_VON"), von.startOfDay());
    }
    if (bis.isValid()) {
        // the whole last day
        Sql << QStringLiteral("L.TERMIN < :TERMIN_BIS");
        // The upper bound is exclusive: with 31 March chosen the value is 1 April 0:00, so a date
        // of 31 March 14:30 is still in and 1 April 0:00 is out. A comparison with <= on the day
        // itself would lose that afternoon.
        Werte.insert(QStringLiteral("TERMIN_BIS"), bis.addDays(1).startOfDay());
    }
    if (von.isValid() || bis.isValid())
        text << QStringLiteral("Termin: ") + (von.isValid() ? von.toString(QStringLiteral("dd.MM.yyyy")) : QString())
                    + QStringLiteral(" - ") + (bis.isValid() ? bis.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // Index 2, "Egal", adds no condition; the description below names the choice in all three
    // cases.
    if (cbErledigt->currentIndex() == 0)
        Sql << QStringLiteral("L.ERLKZ = 'J'");
    else if (cbErledigt->currentIndex() == 1)
        Sql << QStringLiteral("L.ERLKZ = 'N'");
    text << QStringLiteral("erledigt: ") + cbErledigt->currentText();
    bool ok = false;
    const int kunde = edKundenNr->text().trimmed().toInt(&ok);
    if (ok) {
        // K hangs on outer joins, and a comparison with null is not true: this condition also
        // removes positions without a customer, for example those not made for a customer order.
        Sql << QStringLiteral("K.KUNDENNR = :KUNDENNR");
        Werte.insert(QStringLiteral("KUNDENNR"), kunde);
        text << QStringLiteral("Kunde: ") + QString::number(kunde);
    }
    if (const QString benutzer = cbZustBenutzer->currentText().trimmed(); !benutzer.isEmpty()) {
        // upper on both sides makes the login name match in any letter case. Positions whose
        // article is not found have a null user and drop out.
        Sql << QStringLiteral("upper(R.ZUST_BENUTZER) = upper(:ZUST_BENUTZER)");
        Werte.insert(QStringLiteral("ZUST_BENUTZER"), benutzer);
        text << QStringLiteral("zuständiger Benutzer: ") + benutzer;
    }
    if (cbNurErstePosition->isChecked())
        Sql << QStringLiteral("L.POS = 1");
    text << (cbNurErstePosition->isChecked() ? QStringLiteral("nur erste Pos: ja") : QStringLiteral("nur erste Pos: nein"));
    if (cbFertigungsstatus->currentIndex() == 1) {
        Sql << QStringLiteral("S.STATUS = 7");
        text << QStringLiteral("bei Lieferant");
    } else if (cbFertigungsstatus->currentIndex() == 2) {
        // Tests S.STATUS as the procedure returns it, not the STATUS column, where done positions
        // show 9. For a done position the procedure is given no position and returns 0, so it
        // counts as not at the supplier, provided the Erledigt filter lets it in.
        Sql << QStringLiteral("S.STATUS <> 7");
        text << QStringLiteral("nicht bei Lieferant");
    }
    switch (cbKennzeichen->currentIndex()) {
    case 1:
        Sql << QStringLiteral("R.KENNZEICHEN_FERTIGUNG = 'M'");
        text << QStringLiteral("Fertigungskennzeichen: Montage");
        break;
    case 2:
        Sql << QStringLiteral("R.KENNZEICHEN_FERTIGUNG = 'F'");
        text << QStringLiteral("Fertigungskennzeichen: Mechanische Fertigung");
        break;
    case 3:
        // ARTIKEL is an outer join, so a position whose TEILENR has no article gives null here and
        // is listed too.
        Sql << QStringLiteral("(R.KENNZEICHEN_FERTIGUNG = '' or R.KENNZEICHEN_FERTIGUNG is null)");
        text << QStringLiteral("Kein Fertigungskennzeichen");
        break;
    default: break;
    }
    m_filterText = text.join(QStringLiteral("\r\n"));
}

// Sets up the dialog on the first click and finds it again by its object name later, so no second
// dialog is made. The rows for printing are not written here but in OnReportPrepare, when a report
// is about to be produced.
void TFLagerAufUebersicht::BtDruckenClick()
{
    if (!Recht_Pruefen(Action_Drucken))
        return;
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    auto* dialog = findChild<TRavePrintDialog*>(QStringLiteral("rpd_Uebersicht"));
    if (!dialog) {
        dialog = new TRavePrintDialog(this);
        dialog->setObjectName(QStringLiteral("rpd_Uebersicht"));
        // the print rows of a run go with it, by their id
        dialog->OnEnding = [this](TRavePrintDialog&) {
            // 0 means no rows are stored, so an end without a prepared report deletes nothing.
            if (m_druckId > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            m_druckId = 0;
        };
        dialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        dialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                      const QString& satz, const QString& bearb, const QString& mail,
                                      const QString& ziel) {
            // A failed history entry is reported and goes no further, so the exception does not
            // reach the print dialog.
            try {
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
            } catch (const std::exception& e) {
                if (_dataGlobal)
                    _Fehlermeldung(QStringLiteral("TFLagerAufUebersicht.BtDruckenClick()"),
                                                QStringLiteral("Fehler beim Schreiben der Druck-Historie!"), QString(),
                                                &e);
            }
        };
    }
    dialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                     TRaveReportSettingsObject* daten, bool&) {
        // Each report gets rows of its own: if a first one took id 12, its rows are deleted before
        // the second gets its new id. That leaves OnEnding at most one id to clear.
        if (m_druckId > 0)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
        m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(grd_Liste, QStringLiteral("NUMMER")));
        if (daten)
            daten->DruckID = m_druckId;
        projekt.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
        projekt.setParameter(QStringLiteral("FilterText"), m_filterText);
    };
    dialog->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("FAUebersicht;1")});
    dialog->SetHistorieDaten(className(), QString());
    _dataReport->_Set_PrintDialog_UserDaten(dialog);
    dialog->Print();
}

// The key is the LAUFPOS number, but the order is opened by its own number, so that is looked up
// first: the row with NUMMER 815 and AUFTRAGNR 42 opens order 42.
void TFLagerAufUebersicht::Satz_Aendern(const QString& Schluessel)
{
    const int nr = lesen(QStringLiteral("select AUFTRAGNR from LAUFPOS where NUMMER = :N"),
                         {{QStringLiteral("N"), Schluessel.toInt()}})
                       .toInt();
    // toInt makes 0 of a missing row or a null, and then nothing opens.
    if (nr > 0)
        _Lagerauftrag_Oeffnen(nr);
}

// --- the pick list ---------------------------------------------------------------------

TFLAufPList::TFLAufPList(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLAufPList"), QStringLiteral("Liste der Fertigungsauftragspositionen"),
                     QStringLiteral("Hier werden die erfassten Fertigungsauftragspositionen aufgelistet. Beim Start des "
                                    "Fensters werden die letzten 100 Fertigungsaufträge angezeigt. Verwenden Sie die "
                                    "Filtereinstellungen zur Eingrenzung Ihres Ergebnisses. Übernehmen Sie einen "
                                    "Fertigungsauftrag durch Doppelklick auf diesen in der Liste oder durch Betätigen des "
                                    "Schalters \"Übernehmen\"."));
    resize(900, 600);
    Abfrage_Setzen(QStringLiteral("select lap.NUMMER, lap.AUFTRAGNR, lap.POS, lap.MENGE, lap.TEILENR, "
                                  "cast(substring(lap.BEZEICHNUNG from 1 for 200) as varchar(200)) as BEZEICHNUNG, "
                                  "lap.TERMIN, lap.ERLKZ from LAUFPOS lap"),
                   QStringLiteral("lap.NUMMER > 0"));
    Schluessel_Setzen(QStringLiteral("LAUFPOS"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-nummer"));
    Spalte(QStringLiteral("POS"), QStringLiteral("Auftrags-position"));
    Spalte(QStringLiteral("MENGE"), QStringLiteral("Menge"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("ERLKZ"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    Sortierung(QStringLiteral("Auftragsnummer"), QStringLiteral("lap.AUFTRAGNR desc"));
    edAuftragNr = benannt(new QLineEdit(this), "edAuftragNr");
    edAuftragNr->setPlaceholderText(QStringLiteral("Fertigungsauftragsnummer"));
    edAuftragNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edAuftragNr));
    rbAlle = benannt(new QRadioButton(QStringLiteral("Alle"), this), "rbAlle");
    rbErledigt = benannt(new QRadioButton(QStringLiteral("Erledigt"), this), "rbErledigt");
    rbOffen = benannt(new QRadioButton(QStringLiteral("Offen"), this), "rbOffen");
    // The three buttons share a parent and so exclude each other. One is checked from the start,
    // so there is a choice at the first load, and "Alle" adds no condition.
    rbAlle->setChecked(true);
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{edAuftragNr, rbAlle, rbErledigt, rbOffen})
        Filterleiste()->insertWidget(i++, w);
    btnUebernehmen = fensterbau::knopf(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    Knopfleiste()->insertWidget(0, btnUebernehmen);
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    // Enter in the number field reloads the list with that number instead of taking over a record.
    connect(edAuftragNr, &QLineEdit::returnPressed, this, [this] { Aktualisieren(); });
}

// Number and state combine: "42" with "Offen" asks for the open positions of order 42. An empty
// number field makes toInt fail and leaves the number out.
void TFLAufPList::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    bool ok = false;
    const int nr = edAuftragNr->text().trimmed().toInt(&ok);
    if (ok) {
        Sql << QStringLiteral("lap.AUFTRAGNR = :iFANummer");
        Werte.insert(QStringLiteral("iFANummer"), nr);
    }
    // A null in ERLKZ counts as open, since a comparison with 'N' alone would drop such rows.
    if (rbOffen->isChecked())
        Sql << QStringLiteral("(lap.ERLKZ = 'N' or lap.ERLKZ is null)");
    else if (rbErledigt->isChecked())
        Sql << QStringLiteral("lap.ERLKZ = 'J'");
}

// Nothing is edited from the pick list: the call takes the record over instead. The key is not
// needed, as Uebernehmen asks for the current one itself.
void TFLAufPList::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel)
    Uebernehmen();
}

// Hands the current record to the caller and closes the window. True means it was handed over; on
// false the window stays open and the Gewaehlt_ fields are unchanged.
bool TFLAufPList::Uebernehmen()
{
    const QString schluessel = Aktueller_Schluessel();
    if (schluessel.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Übernehmen nicht möglich:\r\nErgebnisliste ist leer."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t);
    // Read again by key, since MEHNR is not in the list's query and the row may have changed since
    // the list was loaded.
    auto q = abfrage(&t,
                     QStringLiteral("select AUFTRAGNR, POS, MEHNR, TEILENR, BEZEICHNUNG, MENGE from LAUFPOS where NUMMER = "
                                    ":N"),
                     {{QStringLiteral("N"), schluessel.toInt()}});
    q->open();
    // The row has gone since the list was loaded, so nothing is handed over.
    if (q->eof())
        return false;
    const int nr = q->field(0).asInteger();
    _Auswahl_Geben(this, TAuswahl(QString::number(nr)));
    const QString aufrufer = Aufrufer.toUpper();
    if (aufrufer == QLatin1String("FLIEFERSCHEINLIEFERANT") || aufrufer == QLatin1String("FANFORDERUNG_ERFASSEN")) {
        Gewaehlt_AuftragNr = nr;
        Gewaehlt_Pos = q->field(1).asInteger();
    }
    // Only this caller gets the unit, part and quantity as well; others have the order number from
    // _Auswahl_Geben. Indexes 2 to 5 follow the select above, and the fields are read before the
    // query is closed.
    if (aufrufer == QLatin1String("FLIEFERSCHEINLIEFERANT")) {
        Gewaehlt_MEHNR = q->field(2).asInteger();
        Gewaehlt_TeileNr = q->field(3).asString();
        Gewaehlt_Bezeichnung = q->field(4).asString();
        Gewaehlt_Menge = q->field(5).asDouble();
    }
    q->close();
    ta.festschreiben();
    close();
    return true;
}

void TFLagerAufUebersicht::Kunde_Aus_Liste()
{
    const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
    if (!k)
        return;
    // setText does not emit textEdited, so the handler that puts "..." in place of the name stays
    // quiet and the name set next is kept.
    edKundenNr->setText(QString::number(k->KundenNr));
    lblKundenName->setText(k->Suchname.isEmpty() ? QStringLiteral("...") : k->Suchname);
}
