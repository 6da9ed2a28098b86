/*
 * Builds the two clean-up windows and links their controls to the rules and SQL of the clean-up
 * module. Both do nothing until FormCreate has passed the administrator check and set m_bereit. In
 * the first window a change of a date field runs the count of its row, which sets number and
 * delete button; a delete asks, runs and counts again. In the second, Ermitteln opens the list in
 * the window's transaction, and Loeschen copies the material numbers, ends that transaction,
 * deletes one by one and lists again. The query is closed before its transaction ends, in each
 * place where both happen.
 */
#include "admin/tools/fbereinigung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/tools/adminpruefung.h"
#include "admin/tools/bereinigung.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Used to write the first date and to read the field back, so it must fit the input mask
// 99.99.9999: two digits, two digits, four digits.
const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");

// Gives null while _dataGlobal does not exist.
mv::db::Database* hauptDb()
{
    return _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr;
}

} // namespace

// --- Bereinigen / Optimieren ----------------------------------------------------------------------

TFBereinigOpti::TFBereinigOpti(QWidget* owner) : TFQuorForm_MV(owner)
{
    // The constructor only builds and connects; the dates and with them the first counts come in
    // FormCreate.
    setObjectName(QStringLiteral("FBereinigOpti"));
    setClassName(QStringLiteral("TFBereinigOpti"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setCaption(QStringLiteral("Bereinigen / Optimieren"));
    resize(820, 520);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Bereinigen / Optimieren (Admin-Bereich)"),
                                      QStringLiteral("Löschen von alten Daten. Statistik neu errechnen. - noch in Arbeit -"),
                                      40));
    auto* tabellen = benannt(new QGroupBox(QStringLiteral("Tabellen: Überflüssige Daten entfernen"), this), "gbTabellen");
    auto* tl = new QVBoxLayout(tabellen);
    auto* hinweis = new QLabel(QStringLiteral("Die Gösse der Datenbank kann verringert und die Geschwindigkeit von Abfragen "
                                              "verbessert werden, wenn von Zeit zu Zeit überflüssige Daten gelöscht werden!"),
                               tabellen);
    hinweis->setWordWrap(true);
    tl->addWidget(hinweis);
    auto* raster = new QGridLayout();
    raster->addWidget(new QLabel(QStringLiteral("Daten bis:"), tabellen), 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Anzahl Datensätze"), tabellen), 0, 3);
    const QList<TBereinigungsRegel>& regeln = _Bereinigungsregeln();
    // Zeilen gets one entry per rule in the same order, so i finds the widgets and the rule alike.
    // Grid row 0 holds the headings and object names count from 1: rule 0 stands in grid row 1
    // with edDatum1, lblAnzahl1 and btnLoeschen1.
    for (int i = 0; i < regeln.size(); ++i) {
        TZeile z;
        raster->addWidget(new QLabel(regeln[i].Bezeichnung, tabellen), i + 1, 0);
        raster->addWidget(new QLabel(regeln[i].Datumstitel, tabellen), i + 1, 1);
        z.Datum = new QLineEdit(tabellen);
        z.Datum->setObjectName(QStringLiteral("edDatum%1").arg(i + 1));
        // With this mask an untouched field gives "..", which is no valid date, so Zaehlen leaves
        // the row alone.
        z.Datum->setInputMask(QStringLiteral("99.99.9999;_"));
        z.Anzahl = new QLabel(tabellen);
        z.Anzahl->setObjectName(QStringLiteral("lblAnzahl%1").arg(i + 1));
        z.Loeschen = mv::vcl::button(tabellen, QStringLiteral("btnLoeschen%1").arg(i + 1), QStringLiteral("Datensätze bis löschen"));
        // Enabled by Zaehlen once a count above 0 is known.
        z.Loeschen->setEnabled(false);
        raster->addWidget(z.Datum, i + 1, 2);
        raster->addWidget(z.Anzahl, i + 1, 3);
        raster->addWidget(z.Loeschen, i + 1, 4);
        // The lambda keeps the index and not z, which is a local of this loop pass. textChanged
        // also fires for setText from code, and FormCreate relies on that.
        connect(z.Datum, &QLineEdit::textChanged, this, [this, i] { mv::vcl::guarded([this, i] { Zaehlen(i); }); });
        connect(z.Loeschen, &QPushButton::clicked, this, [this, i] { mv::vcl::guarded([this, i] { Loeschen(i); }); });
        // Only pointers are copied; the widgets belong to the group box.
        Zeilen << z;
    }
    tl->addLayout(raster);
    haupt->addWidget(tabellen);
    auto* indizes = benannt(new QGroupBox(QStringLiteral("Indizes: Selectivity neu berechnen"), this), "gbIndizes");
    auto* il = new QVBoxLayout(indizes);
    auto* text = new QLabel(QStringLiteral("Um eine optimale Ausführungsgeschwindigkeit von Abfragen zu erreichen, sollte "
                                           "von Zeit zu Zeit die Selectivity aller Indizes neu berechnet werden!"),
                            indizes);
    text->setWordWrap(true);
    il->addWidget(text);
    btnSelectivity = mv::vcl::button(indizes, QStringLiteral("btnSelectivity"), QStringLiteral("Selectivity neu berechnen"));
    btnSelectivity->setEnabled(false);
    il->addWidget(btnSelectivity);
    auto* notiz = new QLabel(QStringLiteral("Aufruf der Prozedur aus Moltrevo erfordert Adminrechte. Problem derzeit noch "
                                            "nicht gelöst. Bitte Prozedur RECALC_SELECTIVITY über IBExpert aufrufen!"),
                             indizes);
    notiz->setWordWrap(true);
    il->addWidget(notiz);
    haupt->addWidget(indizes);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

void TFBereinigOpti::FormCreate()
{
    // The check has already shown its message and closed the window, so m_bereit stays false and
    // the handlers return at once.
    if (!_Adminbereich_Pruefen(this))
        return;
    mv::vcl::WaitCursor sanduhr;
    // Must be set before the dates: each setText below runs Zaehlen through textChanged, and that
    // would return without counting while m_bereit is false.
    m_bereit = true;
    // setting the date counts the row
    for (TZeile& z : Zeilen)
        z.Datum->setText(QDate::currentDate().addDays(-300).toString(kDatumFormat));
}

void TFBereinigOpti::Zaehlen(int Zeile)
{
    // One range check covers Zeilen and the rules, since the constructor creates a row for each
    // rule.
    if (!m_bereit || Zeile < 0 || Zeile >= Zeilen.size())
        return;
    // A reference, so that Wert is kept in the list for the question in Loeschen.
    TZeile& z = Zeilen[Zeile];
    // This runs on each change while the user types. A half-typed date does not parse, nor does a
    // complete one such as 31.02., so the database is asked only for a real day.
    const QDate bis = QDate::fromString(z.Datum->text(), kDatumFormat);
    // an empty or unfinished date leaves the row as it was
    if (!bis.isValid())
        return;
    const TErgebnis<int> r = _Regel_Zaehlen(hauptDb(), _Bereinigungsregeln()[Zeile], bis);
    _Ergebnis_Zeigen(r, QStringLiteral("TFBereinigOpti._Anzahl_Ermitteln"));
    // A failed count has been shown and then counts as 0. A result of 12 gives the label "12" and
    // an enabled button, a failure gives "0" and a disabled one.
    z.Wert = qMax(0, r.wertOder(0));
    z.Anzahl->setText(QString::number(z.Wert));
    z.Loeschen->setEnabled(z.Wert > 0);
}

void TFBereinigOpti::Loeschen(int Zeile)
{
    if (!m_bereit || Zeile < 0 || Zeile >= Zeilen.size())
        return;
    const TBereinigungsRegel& regel = _Bereinigungsregeln()[Zeile];
    // The date is read again from the field. After a count the user may have left it half-typed
    // while number and button still belong to the last valid date; the check below then ends the
    // action before any question.
    const QDate bis = QDate::fromString(Zeilen[Zeile].Datum->text(), kDatumFormat);
    if (!bis.isValid())
        return;
    // Rules with a warning need two confirmations, the others only the one with the number.
    if (!regel.Warnung.isEmpty()
        && mv::vcl::messageDlg(regel.Warnung, mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // Wert is from the last count. The delete applies its condition anew, so rows that came in
    // since then go as well.
    if (mv::vcl::messageDlg(QString::number(Zeilen[Zeile].Wert) + QStringLiteral(" Datensätze wirklich löschen?"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(_Regel_Loeschen(hauptDb(), regel, bis), QStringLiteral("TFBereinigOpti._Loeschen"));
    // Counts after a failure too, so label and button show what is really left: usually 0 and
    // disabled after a success, the old number after an error.
    Zaehlen(Zeile);
}

// --- Datenbank bereinigen ---------------------------------------------------------------------------

TFDBBereinigung::TFDBBereinigung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDBBereinigung"));
    setClassName(QStringLiteral("TFDBBereinigung"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setCaption(QStringLiteral("Datenbank bereinigen"));
    resize(900, 600);
    // The chain is grid, data source, query, transaction. It is built first because the grid below
    // is created with dsMaterialreste.
    ta_Bereinigung = fensterbau::transaktion(this, "ta_Bereinigung");
    qryMaterialreste = benannt(new mv::db::Query(this), "qryMaterialreste");
    qryMaterialreste->setTransaction(ta_Bereinigung);
    dsMaterialreste = benannt(new mv::db::DataSource(this), "dsMaterialreste");
    dsMaterialreste->setDataSet(qryMaterialreste);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Datenbank bereinigen"),
        QStringLiteral("Hier können Sie die Datenbank bereinigen. Es können Daten gelöscht werden, die für den "
                       "Programmbetrieb nicht mehr erforderlich sind. Dadurch kann die Ausführungsgeschwindigkeit verbessert "
                       "werden."),
        50));
    pcSeiten = benannt(new QTabWidget(this), "pcSeiten");
    haupt->addWidget(pcSeiten, 1);
    auto* reste = benannt(new QWidget(pcSeiten), "tsMaterialreste");
    pcSeiten->addTab(reste, QStringLiteral("Materialreste löschen"));
    auto* rl = new QVBoxLayout(reste);
    auto* titel = new QLabel(QStringLiteral("<b>Material: Reste ohne positiven Bestand löschen</b>"), reste);
    rl->addWidget(titel);
    auto* erklaerung = new QLabel(
        QStringLiteral("Bei Entstehung eines Restes wird dieser als Material mit eigener Materialnr. in den Materialstamm "
                       "eingetragen. Sobald dieser Rest aufgebraucht ist (Bestand = 0)  wird er in der Regel nicht mehr im "
                       "System gebraucht, da auf dieser Restenummer nicht mehr zugebucht wird. Neue Reste werden ja "
                       "automatisch wieder mit eigener Materialnr. in den Materialstamm aufgenommen."),
        reste);
    erklaerung->setWordWrap(true);
    rl->addWidget(erklaerung);
    auto* zeile = new QHBoxLayout();
    zeile->addWidget(new QLabel(QStringLiteral("Sortierung "), reste));
    cbSortierung = benannt(new QComboBox(reste), "cbSortierung");
    cbSortierung->addItems({QStringLiteral("Materialnr."), QStringLiteral("Bestand")});
    // Nothing is chosen at first; Ermitteln treats this -1 like "Bestand".
    cbSortierung->setCurrentIndex(-1);
    zeile->addWidget(cbSortierung);
    btnErmitteln = mv::vcl::button(reste, QStringLiteral("btnErmitteln"), QStringLiteral("Ermitteln"));
    zeile->addWidget(btnErmitteln);
    lblAnzahl = benannt(new QLabel(QStringLiteral("Anzahl: "), reste), "lblAnzahl");
    zeile->addWidget(lblAnzahl);
    zeile->addStretch(1);
    btnLoeschen = mv::vcl::button(reste, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    // Stays disabled until Ermitteln has found at least one remnant.
    btnLoeschen->setEnabled(false);
    zeile->addWidget(btnLoeschen);
    rl->addLayout(zeile);
    // The field names must match the columns selected in _Materialreste_Sql.
    grdMaterialreste = fensterbau::gitter(reste, "grdMaterialreste", dsMaterialreste,
                                          {{"MATERIALNR", QStringLiteral("Materialnr.")},
                                           {"MATBEZEICH", QStringLiteral("Materialbez.")},
                                           {"MATWERKST", QStringLiteral("Materialwerkstoff")},
                                           {"FORMATX", QStringLiteral("Format X")},
                                           {"FORMATY", QStringLiteral("Format Y")},
                                           {"FORMATZ", QStringLiteral("Format Z")},
                                           {"FBESTAND", QStringLiteral("BESTAND")}});
    rl->addWidget(grdMaterialreste, 1);
    auto* bewegungen = benannt(new QWidget(pcSeiten), "tsLagerbewegungen");
    pcSeiten->addTab(bewegungen, QStringLiteral("Lagerbewegungen löschen"));
    auto* bl = new QVBoxLayout(bewegungen);
    bl->addWidget(new QLabel(QStringLiteral("noch nicht implementiert"), bewegungen));
    bl->addStretch(1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    connect(btnErmitteln, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Ermitteln(); }); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFDBBereinigung::~TFDBBereinigung()
{
    // Covers a window that is destroyed without doClose; after a normal close both calls come a
    // second time. Query and transaction are children of the window and are deleted only after
    // this body, so the pointers are still valid here.
    qryMaterialreste->close();
    fensterbau::abschliessen(ta_Bereinigung);
}

void TFDBBereinigung::FormCreate()
{
    if (!_Adminbereich_Pruefen(this))
        return;
    fensterbau::anbinden({ta_Bereinigung}, {qryMaterialreste});
    // Set even if the start below fails: the error is shown and the window stays usable, because
    // Ermitteln starts the transaction itself when it is not active.
    m_bereit = true;
    try {
        ta_Bereinigung->start();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryMaterialreste, QStringLiteral("TFDBBereinigung.FormCreate"), e);
    }
    pcSeiten->setCurrentIndex(0);
}

void TFDBBereinigung::Ermitteln()
{
    if (!m_bereit || !_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr;
    // The old result goes first, so that no rows of the last list remain in the grid when opening
    // the new one fails.
    qryMaterialreste->close();
    grdMaterialreste->Clear();
    // Index 0 sorts by material number; 1 and the unselected -1 both sort by stock.
    qryMaterialreste->setSql(_Materialreste_Sql(cbSortierung->currentIndex() == 0 ? 0 : 1));
    // Needed after Loeschen, which has ended the transaction, and after a failed start in
    // FormCreate.
    if (!ta_Bereinigung->active())
        ta_Bereinigung->start();
    // The rows are counted only if the query opened. A failure gives 0, which locks the button and
    // also stops Loeschen at its first check.
    m_anzahl = _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qryMaterialreste, QString()), QStringLiteral("_DatasetOpen")) ? _dataGlobal->_Get_Anzahl_Datensaetze(qryMaterialreste)
                                                                       : 0;
    lblAnzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_anzahl));
    btnLoeschen->setEnabled(m_anzahl > 0);
}

void TFDBBereinigung::Loeschen()
{
    if (!m_bereit || !_dataGlobal || m_anzahl <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Materialreste wirklich löschen? Dieser Vorgang kann einige Minuten in "
                                           "Anspruch nehmen."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The numbers are copied before anything is deleted, because the query is closed before the
    // first delete and the loop below can no longer read from it.
    QStringList nummern;
    for (qryMaterialreste->first(); !qryMaterialreste->eof(); qryMaterialreste->next())
        nummern << qryMaterialreste->fieldByName(QStringLiteral("MATERIALNR")).asString();
    qryMaterialreste->close();
    // the list's read transaction ends; each remnant is deleted and
    // committed by itself, a failure is shown and the next one follows
    fensterbau::abschliessen(ta_Bereinigung);
    // With three numbers of which the second fails, the first and third are gone for good, and the
    // second is reported and remains in the material table.
    for (const QString& nr : nummern)
        _Ergebnis_Zeigen(_Materialrest_Loeschen(hauptDb(), nr), QStringLiteral("TFDBBereinigung.btnLoeschenClick"));
    // Starts a new transaction, reads the list again and so brings number and button up to date;
    // remnants that could not be deleted show up again.
    Ermitteln();
}

void TFDBBereinigung::doClose(mv::vcl::CloseAction& action)
{
    // Query first, then its transaction, as in the destructor.
    qryMaterialreste->close();
    fensterbau::abschliessen(ta_Bereinigung);
    // The window frees itself after closing; the base class receives the action with this value
    // already set.
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}
