/*
 * Window that evaluates the change log of order positions, from filter fields through the grid to
 * print and CSV. Filter and Sortierung read the controls, Abfrage_Bilden turns them into statement
 * and values, and Geladen releases the query and has termineAnzeigen replace the dates in the grid
 * by text. _Drucken and CSV_Export then work on the grid alone, so they give out what was loaded
 * last, not what the filters say now. No query is built before FormCreate has run, and an order
 * set through _Auftrag_Setzen before the first show is loaded at once.
 */
#include "orders/auswertungen/faenderungen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/shellstart.h"
#include "core/util/datum.h"
#include "orders/daten/dataauftrag.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
namespace ae = auftragsauswertung::aenderungen;

namespace {
const QString kAendTitel = QStringLiteral("Auswertung Änderungen in Auftragspositionen");
const QString kAendHilfe = QStringLiteral(
    "Führen Sie hier eine Auswertung über die Änderungen an Auftragspositionen (Termine u.a.) durch. Die Angabe "
    "'<Kein Termin>' kennzeichnet, dass der entsprechende Termin entweder nicht gesetzt oder gelöscht worden ist. Der "
    "Vorgabezeitraum beim Start ist Heute - 7 Werktage.");
// The date columns that termineAnzeigen rewrites as text. The names must match the aliases in the
// select and the grid columns, and the ending _NEU decides there which dates are set in bold.
const char* const kAendTermine[] = {"TERMIN_ALT", "TERMIN_NEU", "INTERNERTERMIN_ALT", "INTERNERTERMIN_NEU"};
} // namespace

// Builds the controls on top of the inherited list window and wires them up. Nothing is loaded
// here; customer list and preset dates follow in doShow.
TFAufPos_AuswertungAenderungen::TFAufPos_AuswertungAenderungen(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAufPos_AuswertungAenderungen"), kAendTitel, kAendHilfe);
    // a window of its own, as it always was
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1200, 720);
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    qry_Liste->setObjectName(QStringLiteral("qry_AufPosProtAend"));
    ds_Liste->setObjectName(QStringLiteral("ds_AufPosProtAend"));
    grd_Liste->setObjectName(QStringLiteral("grd_AufPosProtAend"));
    ta_View = fensterbau::transaktion(this, "ta_View");
    ta_Exec = fensterbau::transaktion(this, "ta_Exec");
    fensterbau::anbinden({ta_View, ta_Exec}, {});
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    // "Drucken" and "CSV-Export" run this window's own routines
    btn_Exportieren->setObjectName(QStringLiteral("btn_CSVExport"));
    Action_Exportieren->setText(QStringLiteral("CSV-Export"));
    for (QAction* a : {Action_Drucken, Action_Exportieren}) {
        // Takes away every handler of this window from the action, so a click does not run an
        // inherited routine as well. It has to happen before the connects below, which it would
        // otherwise remove too.
        disconnect(a, &QAction::triggered, this, nullptr);
        Aktion_Anbieten(a, true);
    }
    Aktion_Anbieten(Action_GridExport, false);
    connect(Action_Drucken, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Drucken(); }); });
    connect(Action_Exportieren, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { CSV_Export(); }); });

    auto* oben = Filterleiste();
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), pnl_Filter), "gb_Filtereinstellungen");
    auto* g = new QGridLayout(filter);
    // Up to nine digits are accepted, so the largest entry, 999999999, still fits the int that the
    // query code converts to. The empty text is valid as well, which lets editingFinished fire for
    // a field that was cleared. The validator belongs to its field and is deleted with it.
    const auto ziffern = [](QLineEdit* e) {
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
        return e;
    };
    edt_AuftragNr = ziffern(benannt(new QLineEdit(filter), "edt_AuftragNr"));
    edt_AuftragPos = ziffern(benannt(new QLineEdit(filter), "edt_AuftragPos"));
    dtp_GeaendertAmVon = fensterbau::datumsfeld(filter, "dtp_GeaendertAmVon");
    dtp_GeaendertAmBis = fensterbau::datumsfeld(filter, "dtp_GeaendertAmBis");
    edt_KundenNr = ziffern(benannt(new QLineEdit(filter), "edt_KundenNr"));
    dblc_Kunde = benannt(new QComboBox(filter), "dblc_Kunde");
    const QString zuruecksetzen = QStringLiteral("Felder zurücksetzen");
    btn_FilterAuftragLoeschen = mv::vcl::button(filter, QStringLiteral("btn_FilterAuftragLoeschen"), QStringLiteral("X"),
                                                zuruecksetzen);
    btn_FilterGeaendertAmLoeschen = mv::vcl::button(filter, QStringLiteral("btn_FilterGeaendertAmLoeschen"),
                                                    QStringLiteral("X"), zuruecksetzen);
    btn_FilterKundeLoeschen = mv::vcl::button(filter, QStringLiteral("btn_FilterKundeLoeschen"), QStringLiteral("X"),
                                              zuruecksetzen);
    g->addWidget(new QLabel(QStringLiteral("Auftragsnummer/\r\n-position"), filter), 0, 0);
    g->addWidget(edt_AuftragNr, 0, 1);
    g->addWidget(edt_AuftragPos, 0, 2);
    g->addWidget(btn_FilterAuftragLoeschen, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Geändert am\r\nvon..bis"), filter), 1, 0);
    g->addWidget(dtp_GeaendertAmVon, 1, 1);
    g->addWidget(dtp_GeaendertAmBis, 1, 2);
    g->addWidget(btn_FilterGeaendertAmLoeschen, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kunde"), filter), 2, 0);
    g->addWidget(edt_KundenNr, 2, 1);
    g->addWidget(dblc_Kunde, 3, 1, 1, 2);
    g->addWidget(btn_FilterKundeLoeschen, 2, 3);
    oben->addWidget(filter, 2);
    auto* sortierung = benannt(new QGroupBox(QStringLiteral("Sortierung"), pnl_Filter), "gb_Sortierung");
    auto* sg = new QGridLayout(sortierung);
    lvw_Sortierung = benannt(new QListWidget(sortierung), "lvw_Sortierung");
    // Each entry carries its column in UserRole and its choice in the tick. Sortierung later reads
    // both back in the order of the rows, so the position in the list is the sort priority.
    for (const ae::Sortiereintrag& s : ae::Sortierung_Liste()) {
        auto* e = new QListWidgetItem(s.Text, lvw_Sortierung);
        e->setData(Qt::UserRole, s.Spalte);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        e->setCheckState(s.Gewaehlt ? Qt::Checked : Qt::Unchecked);
    }
    btn_MoveItemUp = mv::vcl::button(sortierung, QStringLiteral("btn_MoveItemUp"), QStringLiteral("▲"));
    btn_MoveItemDown = mv::vcl::button(sortierung, QStringLiteral("btn_MoveItemDown"), QStringLiteral("▼"));
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortierung), "rbn_SortAsc");
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortierung), "rbn_SortDesc");
    // The two radio buttons share a parent and therefore exclude each other. Together with the
    // ticked "Geändert am", this puts the latest changes first at the start.
    rbn_SortDesc->setChecked(true);
    sg->addWidget(lvw_Sortierung, 0, 0, 2, 1);
    sg->addWidget(btn_MoveItemUp, 0, 1);
    sg->addWidget(btn_MoveItemDown, 1, 1);
    sg->addWidget(rbn_SortAsc, 2, 0);
    sg->addWidget(rbn_SortDesc, 3, 0);
    oben->addWidget(sortierung, 1);
    auto* aktionen = benannt(new QGroupBox(QStringLiteral("Aktionen"), pnl_Filter), "gb_Aktionen");
    // Kept as a member because FormCreate adds the refresh button to this box later.
    m_aktionen = new QVBoxLayout(aktionen);
    btn_AlleFilterLoeschen = fensterbau::knopf(aktionen, QStringLiteral("btn_AlleFilterLoeschen"), QStringLiteral("X"),
                                               zuruecksetzen);
    m_aktionen->addWidget(btn_AlleFilterLoeschen);
    oben->addWidget(aktionen);

    // The first argument must be a column name of the select. A star in the caption marks the
    // columns whose title reacts to a click, so it has to agree with OnTitleClick below.
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Nummer *"));
    Spalte(QStringLiteral("AUFTRAGPOS"), QStringLiteral("Position"));
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Nummer *"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Name *"));
    Spalte(QStringLiteral("GEAENDERT_AM"), QStringLiteral("am"));
    Spalte(QStringLiteral("GEAENDERT_VON"), QStringLiteral("von"));
    Spalte(QStringLiteral("GRUND"), QStringLiteral("Grund"));
    Spalte(QStringLiteral("TERMIN_ALT"), QStringLiteral("alt"));
    Spalte(QStringLiteral("TERMIN_NEU"), QStringLiteral("neu"));
    Spalte(QStringLiteral("INTERNERTERMIN_ALT"), QStringLiteral("alt"));
    Spalte(QStringLiteral("INTERNERTERMIN_NEU"), QStringLiteral("neu"));
    // Uses the grid it is handed and captures nothing of the window. With an empty grid there is
    // no number to open, hence the early return. Both customer columns lead to the same customer
    // through KUNDENNR.
    grd_Liste->OnTitleClick = [](mv::comp::TwowCustomDBGrid& gr, const QString& spalte) {
        if (gr.Count() == 0)
            return;
        const QString s = spalte.toUpper();
        if (s == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen(gr.GetAsInteger(QStringLiteral("AUFTRAGNR")));
        else if (s == QLatin1String("KUNDENNR") || s == QLatin1String("SUCHNAME"))
            _Kunde_Oeffnen_Text(gr.GetAsString(QStringLiteral("KUNDENNR")));
    };

    // The clearing buttons only change the fields. The grid keeps its rows until the next refresh.
    connect(btn_FilterAuftragLoeschen, &QPushButton::clicked, this, [this] {
        edt_AuftragNr->clear();
        edt_AuftragPos->clear();
    });
    connect(btn_FilterGeaendertAmLoeschen, &QPushButton::clicked, this, [this] {
        fensterbau::datumLeeren(dtp_GeaendertAmVon);
        fensterbau::datumLeeren(dtp_GeaendertAmBis);
    });
    connect(btn_FilterKundeLoeschen, &QPushButton::clicked, this, [this] {
        edt_KundenNr->clear();
        dblc_Kunde->setCurrentIndex(-1);
    });
    connect(btn_AlleFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(edt_KundenNr, &QLineEdit::editingFinished, this, [this] { Kunde_Uebernehmen(); });
    // activated is sent for a choice by the user, not for setCurrentIndex, so Kunde_Uebernehmen
    // can set the box without writing back into the field. The number field is what the filter
    // reads; the box is a way to fill it.
    connect(dblc_Kunde, &QComboBox::activated, this, [this](int i) {
        edt_KundenNr->setText(i >= 0 ? dblc_Kunde->itemData(i).toString() : QString());
    });
    // Moves the selected sort entry by one row. It does nothing without a selection or at the ends
    // of the list: row 0 moved up would give -1, and the last row moved down would give count().
    const auto verschieben = [this](int richtung) {
        const int z = lvw_Sortierung->currentRow();
        const int ziel = z + richtung;
        if (z < 0 || ziel < 0 || ziel >= lvw_Sortierung->count())
            return;
        // takeItem hands the entry over without deleting it, and insertItem gives it back to the
        // list. The target also holds when moving down: in A B C D, B goes from row 1 to 2; after
        // the removal A C D is left, and inserting at 2 gives A C B D.
        QListWidgetItem* e = lvw_Sortierung->takeItem(z);
        lvw_Sortierung->insertItem(ziel, e);
        // Keeps the moved entry selected, so repeated clicks carry the same one further.
        lvw_Sortierung->setCurrentRow(ziel);
    };
    connect(btn_MoveItemUp, &QPushButton::clicked, this, [verschieben] { verschieben(-1); });
    connect(btn_MoveItemDown, &QPushButton::clicked, this, [verschieben] { verschieben(1); });
}

TFAufPos_AuswertungAenderungen::~TFAufPos_AuswertungAenderungen() = default;

// Presets the order filter; 0 or a negative number clears the field. Before the first show this
// also makes doShow load the list, later the caller has to refresh through _Aktualisieren.
void TFAufPos_AuswertungAenderungen::_Auftrag_Setzen(int Nr)
{
    AuftragNr = Nr;
    edt_AuftragNr->setText(Nr > 0 ? QString::number(Nr) : QString());
}

void TFAufPos_AuswertungAenderungen::FormCreate()
{
    TFListenfenster::FormCreate();
    // Set after the inherited FormCreate, so a query asked for while that runs is still refused by
    // Abfrage_Bilden.
    m_bereit = true;
    // "Aktualisieren" stands under the filters' button in the actions' box
    Filterleiste()->removeWidget(btn_Aktualisieren);
    // removeWidget takes the button out of the filter bar's layout only. Adding it here also makes
    // the box its new parent.
    m_aktionen->addWidget(btn_Aktualisieren);
}

void TFAufPos_AuswertungAenderungen::doShow()
{
    TFListenfenster::doShow();
    // The inherited part runs on each show, the rest once. Showing the window again keeps the
    // user's filters and does not append the customers a second time.
    if (m_gezeigt)
        return;
    // Set before loading, so a failed customer list is not tried again on the next show.
    m_gezeigt = true;
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_View), TransaktionsBeginn::Neu);
        // The pattern "%" matches every SUCHNAME that is not null; customers without one do not
        // appear in the box.
        auto q = datenzugriff::abfrage(ta_View, QStringLiteral("select k.SUCHNAME, k.PLZ_ORT, k.KUNDENNR from KUNDEN k "
                                                             "where (k.SUCHNAME like :cSuchname) order by k.SUCHNAME"),
                                     {{QStringLiteral("cSuchname"), QStringLiteral("%")}});
        q->open();
        for (; !q->eof(); q->next())
            dblc_Kunde->addItem(q->field(0).asString() + QStringLiteral("  ") + q->field(1).asString(),
                                q->field(2).asString());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // A failure is reported only if _dataGlobal exists and does not stop the window. The dates
        // are still preset, and filtering by a typed customer number needs no list.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAufPos_AuswertungAenderungen.FormShow"),
                                        QStringLiteral("Problem beim Öffnen der Kundenliste."),
                                        datenzugriff::fehlerText(e), &e);
    }
    // Qt selects the first entry by itself when an empty box is filled. Without this line a
    // customer would be shown although the number field is empty.
    dblc_Kunde->setCurrentIndex(-1);
    // The start of the preset range goes back seven working days, as the help text promises. Both
    // dates are set before the load below, so the first result for a preset order is limited to
    // this range too.
    dtp_GeaendertAmVon->setDate(_Arbeitstage_Addieren(-7, QDate::currentDate()));
    dtp_GeaendertAmBis->setDate(QDate::currentDate());
    if (edt_AuftragNr->text().toInt() > 0)
        _Aktualisieren();
}

// Brings the customer box in line with the typed number. An empty field deselects the customer;
// otherwise the number, freed of blanks, is looked up among the item data.
void TFAufPos_AuswertungAenderungen::Kunde_Uebernehmen()
{
    const QString nr = edt_KundenNr->text().trimmed();
    edt_KundenNr->setText(nr);
    if (nr.isEmpty()) {
        dblc_Kunde->setCurrentIndex(-1);
        return;
    }
    const int i = dblc_Kunde->findData(nr);
    if (i >= 0)
        dblc_Kunde->setCurrentIndex(i);
}

// Empties the dates as well instead of going back to the preset seven working days. Sort order and
// loaded rows stay as they are.
void TFAufPos_AuswertungAenderungen::Filter_Loeschen()
{
    edt_AuftragNr->clear();
    edt_AuftragPos->clear();
    fensterbau::datumLeeren(dtp_GeaendertAmVon);
    fensterbau::datumLeeren(dtp_GeaendertAmBis);
    edt_KundenNr->clear();
    dblc_Kunde->setCurrentIndex(-1);
}

// Passes the texts on as typed; trimming, number checks and the handling of empty fields are left
// to ae::Aenderungen.
ae::Filter TFAufPos_AuswertungAenderungen::Filter() const
{
    ae::Filter f;
    f.AuftragNr = edt_AuftragNr->text();
    f.AuftragPos = edt_AuftragPos->text();
    f.Von = fensterbau::datum(dtp_GeaendertAmVon);
    f.Bis = fensterbau::datum(dtp_GeaendertAmBis);
    f.KundenNr = edt_KundenNr->text();
    return f;
}

// Not const, because it may change the ticks. The entries are collected row by row, so index i in
// the list and row i in the control are the same entry.
QString TFAufPos_AuswertungAenderungen::Sortierung()
{
    QList<ae::Sortiereintrag> l;
    for (int i = 0; i < lvw_Sortierung->count(); ++i) {
        const QListWidgetItem* e = lvw_Sortierung->item(i);
        l << ae::Sortiereintrag{e->text(), e->data(Qt::UserRole).toString(), e->checkState() == Qt::Checked};
    }
    const QString s = ae::Sortierung(l, rbn_SortDesc->isChecked());
    // If nothing was ticked, ae::Sortierung has ticked the first entry in l. Copying that back
    // shows the user which column is in force.
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).Gewaehlt)
            lvw_Sortierung->item(i)->setCheckState(Qt::Checked);
    return s;
}

void TFAufPos_AuswertungAenderungen::_Aktualisieren()
{
    Aktualisieren();
}

// Refuses while m_bereit is not set. Afterwards both out parameters are filled before the
// statement goes to _SQL_Anzeigen, whose answer becomes the result.
bool TFAufPos_AuswertungAenderungen::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    const auftragsauswertung::Abfrage a = ae::Aenderungen(Filter(), Sortierung());
    Sql = a.Sql;
    Werte = a.Werte;
    return _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
}

void TFAufPos_AuswertungAenderungen::Geladen()
{
    // the grid keeps the rows; the dates are shown as text from here on
    if (!qry_Liste->active())
        return;
    // The query is closed before its transaction is ended, so no transaction stays open while the
    // user reads the list. Rewriting the dates then touches only the grid's rows.
    qry_Liste->close();
    fensterbau::abschliessen(ta_Liste);
    termineAnzeigen();
}

// Turns the date cells of every row into text and marks them. An empty date becomes "<Kein
// Termin>" and is coloured with red in old and new columns alike; a new date that is set appears
// in bold, an old one keeps its normal look.
void TFAufPos_AuswertungAenderungen::termineAnzeigen()
{
    using mv::comp::RGBColor;
    auto& link = grd_AufPosProtAend->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        for (const char* t : kAendTermine) {
            const QString spalte = QLatin1String(t);
            const QDateTime d = link.GetAsDateTimeByRecNo(i, spalte);
            // Kept apart from the displayed text, because Terminanzeige never returns an empty one
            // and the test for a missing date below would no longer work.
            const QString text = d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
            link.SetAsStringByRecNo(i, spalte, ae::Terminanzeige(text));
            const bool neu = spalte.endsWith(QLatin1String("_NEU"));
            if (text.isEmpty())
                link.SetCellColorsByRecNo(i, spalte, RGBColor(255, 255, 255), RGBColor(255, 74, 74), 0);
            else if (neu)
                link.SetCellColorsByRecNo(i, spalte, RGBColor(255, 255, 255), RGBColor(0, 0, 0), mv::comp::fsBold);
        }
    }
}

// Hands the grid's rows to _dataAuftrag under the current user number and then starts the report,
// which receives the same number. The result is false if there are no rows or writing them failed.
// It says nothing about whether the user really printed.
bool TFAufPos_AuswertungAenderungen::_Drucken()
{
    if (grd_AufPosProtAend->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    // the grid's lines as the report prints them
    auto& link = grd_AufPosProtAend->DataLink();
    // Reads back the text written by termineAnzeigen. "05.03.2024" becomes that date again, while
    // "<Kein Termin>", cut to "<Kein Term", cannot be parsed and gives an invalid date, which
    // stands for no date.
    const auto datum = [&](int i, const char* spalte) {
        return QDate::fromString(link.GetAsStringByRecNo(i, QLatin1String(spalte)).left(10), QStringLiteral("dd.MM.yyyy"));
    };
    QList<T_dataAuftrag::TAenderungDruckzeile> zeilen;
    // The values are assigned by position, so their order must follow the members of
    // TAenderungDruckzeile. GEAENDERT_AM can be read as a date with time because it is not among
    // the columns turned into text.
    for (int i = 0; i < link.RecordCount(); ++i)
        zeilen << T_dataAuftrag::TAenderungDruckzeile{link.GetAsIntegerByRecNo(i, QStringLiteral("AUFTRAGNR")),
                                                      link.GetAsIntegerByRecNo(i, QStringLiteral("AUFTRAGPOS")),
                                                      link.GetAsDateTimeByRecNo(i, QStringLiteral("GEAENDERT_AM")),
                                                      link.GetAsStringByRecNo(i, QStringLiteral("GEAENDERT_VON")),
                                                      link.GetAsStringByRecNo(i, QStringLiteral("GRUND")),
                                                      datum(i, "TERMIN_ALT"),
                                                      datum(i, "TERMIN_NEU"),
                                                      datum(i, "INTERNERTERMIN_ALT"),
                                                      datum(i, "INTERNERTERMIN_NEU")};
    if (!_Ergebnis_Zeigen(
            _Dienst_Der_Anwendung(_dataAuftrag)._Aenderungen_Druckdaten_Schreiben(Aktuelle_Benutzernummer, zeilen),
            QStringLiteral("TFAufPos_AuswertungAenderungen._Drucken()")))
        return false;
    // Reached after the rows have been written. A missing report module is announced to the user
    // but still counts as success.
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return true;
    }
    // Created at the first print and used again later; as a child of the window it is deleted with
    // it.
    if (!rpd_AufPosProtAend) {
        rpd_AufPosProtAend = new TRavePrintDialog(this);
        rpd_AufPosProtAend->setObjectName(QStringLiteral("rpd_AufPosProtAend"));
        rpd_AufPosProtAend->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                                  const QString& art, const QString& satz, const QString& bearb,
                                                  const QString& mail, const QString& ziel) {
            // Tested again because the callback runs later than the check above, when the pointer
            // may have changed.
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        rpd_AufPosProtAend->OnReportPrepare = [](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                 TRaveReportSettingsObject*, bool&) {
            // Read when the report is prepared, not when the dialog is created, so a dialog used
            // again passes on the current number.
            p.setParameter(QStringLiteral("UserNr"), QString::number(Aktuelle_Benutzernummer));
        };
    }
    // The second entry follows the pattern given in the first: the name of the report, a semicolon
    // and its tag, here 1.
    rpd_AufPosProtAend->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("Auswertung_Aenderungen_AufPos;1")});
    rpd_AufPosProtAend->SetHistorieDaten(QStringLiteral("TFAufPos_AuswertungAenderungen"), QStringLiteral("0"));
    _dataReport->_Set_PrintDialog_UserDaten(rpd_AufPosProtAend);
    rpd_AufPosProtAend->Print();
    return true;
}

// Exports the grid as termineAnzeigen left it, after the user has chosen a file. Cancelling the
// dialog ends the routine without writing anything.
void TFAufPos_AuswertungAenderungen::CSV_Export()
{
    if (grd_AufPosProtAend->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Goes into the dialog as the suggested name and comes back as the chosen file, so it must be
    // a variable that can be changed.
    QString datei = QStringLiteral("AufPos_Protokoll_Aenderungen.csv");
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, true, false, false))
        return;
    grd_AufPosProtAend->ExportToCSV(datei, u';', true, true);
}

// Ends the window's own two transactions before the inherited close runs.
void TFAufPos_AuswertungAenderungen::doClose(mv::vcl::CloseAction& action)
{
    fensterbau::abschliessen(ta_View);
    fensterbau::abschliessen(ta_Exec);
    TFListenfenster::doClose(action);
    // Set after the inherited call so that its choice cannot override it. The window is freed on
    // closing, and the next one starts with a new customer list and the preset dates.
    action = mv::vcl::CloseAction::Free;
}
