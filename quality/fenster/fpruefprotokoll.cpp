/*
 * Lists the inspection protocol masters and edits the one under the cursor in the tabs below.
 * zeilen reads them into m_protokolle, Geladen places the cursor, and zeigen copies one into
 * m_aktuell and the controls. There is no save button: geaendert compares the controls with
 * m_aktuell, and Speichern runs when the row changes, before the list is read, before a new master
 * and on closing. m_zeigt mutes the grid's change event while rows are replaced; m_speichert marks
 * a running save.
 */
#include "quality/fenster/fpruefprotokoll.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/office/documents.h"
#include "platform/report/project.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

TFPruefprotokoll2::TFPruefprotokoll2(QWidget* owner) : TFListenfenster(owner), m_dienst(new T_dataPruefprotokoll(this))
{
    Liste_Einrichten(QStringLiteral("TFPruefprotokoll2"), QStringLiteral("Verwaltung von Prüfprotokollen"),
                     QStringLiteral("Erfassung und Verwaltung von druckbaren Prüfprotokollen. Geben Sie die gewünschte "
                                    "Reportdatei an, die das Protokoll enthält. Optional kann das Protokoll mit dem "
                                    "Fertigungsauftrag gedruckt werden."));
    resize(900, 640);
    Schluessel_Setzen(QStringLiteral("PRUEFPROTOKOLL_STAMM"), QStringLiteral("SATZNUMMER"));
    Aktion_Anbieten(Action_Neu, true);
    grd_Pruefprotokolle->setObjectName(QStringLiteral("grd_Pruefprotokolle"));
    btn_FilterAktualisieren->setObjectName(QStringLiteral("btn_FilterAktualisieren"));
    ed_FilterNummer = benannt(new QLineEdit(this), "ed_FilterNummer");
    ed_FilterBezeichnung = benannt(new QLineEdit(this), "ed_FilterBezeichnung");
    Filterfeld(QStringLiteral("Prüfprotokollnummer"), ed_FilterNummer);
    Filterfeld(QStringLiteral("Prüfprotokollbezeichnung"), ed_FilterBezeichnung);
    Spalte(QStringLiteral("PRUEFPROTOKOLLNUMMER"), QStringLiteral("Prüfprotokoll-\nNummer"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    // The maps built in zeilen have to carry the column names given above, including SATZNUMMER,
    // which serves as the key.
    Zeilen_Aus([this] { return zeilen(); });
    // By now the grid stands on the new row while m_aktuell still holds the master just left.
    // Speichern therefore has to run before zeigen, which replaces m_aktuell and the controls.
    grd_Pruefprotokolle->OnChange = [this](mv::comp::TwowCustomDBGrid&) {
        if (m_zeigt)
            return;
        mv::vcl::guarded([this] {
            // the edits of the master left are kept first
            Speichern();
            zeigen(Aktueller_Schluessel().toInt());
        });
    };

    pc_Detaildaten = benannt(new QTabWidget(this), "pc_Detaildaten");
    auto* stamm = benannt(new QWidget(pc_Detaildaten), "ts_Stammdaten");
    auto* sf = new QFormLayout(stamm);
    ed_BEZEICHNUNG = benannt(new QLineEdit(stamm), "ed_BEZEICHNUNG");
    ed_BEZEICHNUNG->setMaxLength(100);
    sf->addRow(QStringLiteral("Bezeichnung"), ed_BEZEICHNUNG);
    cb_REPORT = benannt(new QComboBox(stamm), "cb_REPORT");
    cb_REPORT->setEditable(true);
    sf->addRow(QStringLiteral("Reportname"), cb_REPORT);
    ed_REPORTPROJEKT = benannt(new QLineEdit(stamm), "ed_REPORTPROJEKT");
    ed_REPORTPROJEKT->setReadOnly(true);
    sf->addRow(QStringLiteral("Reportprojekt"), ed_REPORTPROJEKT);
    cb_DRUCKEN_FA = benannt(new QCheckBox(QStringLiteral("Mit Fertigungsauftrag automatisch drucken."), stamm),
                            "cb_DRUCKEN_FA");
    sf->addRow(QString(), cb_DRUCKEN_FA);
    // seitenTitel addresses the text pages by position (1 and 2), so the order in which the three
    // tabs are added matters.
    pc_Detaildaten->addTab(stamm, QStringLiteral("Stammdaten"));
    re_VORSPANNTEXT = benannt(new QTextEdit(pc_Detaildaten), "re_VORSPANNTEXT");
    pc_Detaildaten->addTab(re_VORSPANNTEXT, QStringLiteral("Vorspann"));
    re_NACHSPANNTEXT = benannt(new QTextEdit(pc_Detaildaten), "re_NACHSPANNTEXT");
    pc_Detaildaten->addTab(re_NACHSPANNTEXT, QStringLiteral("Nachspann"));
    for (QTextEdit* t : {re_VORSPANNTEXT, re_NACHSPANNTEXT})
        connect(t, &QTextEdit::textChanged, this, [this] { seitenTitel(); });
    // zeilen looks this box up by its object name to enable it, so the name has to stay the same
    // in both places.
    auto* details = benannt(new QGroupBox(QStringLiteral("Detaildaten"), this), "pnl_Detaildaten");
    auto* dl = new QVBoxLayout(details);
    dl->addWidget(pc_Detaildaten);
    Seitenbereich_Setzen(details, true);

    // the report and a second "Aktualisieren" beside "Neu" and "Löschen"
    auto* aktionen = new TKnopfzeile(this, Knopfleiste(), ip_Fuss);
    btn_ReportBearbeiten =
        aktionen->Knopf("btn_ReportBearbeiten", QStringLiteral("Report bearbeiten"), [this] { Report_Bearbeiten(); });
    btn_Aktualisieren = aktionen->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"),
                                        [this] { _SetSQLPruefprotokolle(m_aktuell.PruefprotokollNummer); });
    // Both buttons go in at the same position, the second pushing the first to the right: with
    // "Löschen" at index 2, platz is 3, "Aktualisieren" goes to 3 and moves to 4 when "Report
    // bearbeiten" takes 3.
    const int platz = Knopfleiste()->indexOf(btn_Loeschen) + 1;
    Knopfleiste()->insertWidget(platz, btn_Aktualisieren);
    Knopfleiste()->insertWidget(platz, btn_ReportBearbeiten);
    cb_REPORT->installEventFilter(this);
    // disabled until the masters were loaded once
    details->setEnabled(false);
}

TFPruefprotokoll2::~TFPruefprotokoll2() = default;

void TFPruefprotokoll2::doShow()
{
    TFListenfenster::doShow();
    ed_FilterNummer->setFocus();
}

// Reads the list again and asks for the cursor on the given number. m_ziel carries the wish to
// Geladen, which has to run within Aktualisieren to see it; the reset to -1 keeps later reloads
// from jumping there again.
void TFPruefprotokoll2::_SetSQLPruefprotokolle(int PruefprotokollNummer)
{
    m_ziel = PruefprotokollNummer;
    Aktualisieren();
    m_ziel = -1;
}

std::optional<QList<QVariantMap>> TFPruefprotokoll2::zeilen()
{
    // A failed save stops the read, so m_aktuell and the typed values stay as they are. nullopt
    // tells this apart from an empty list, which means that no master was found.
    if (!Speichern())
        return std::nullopt;
    const TErgebnis<QList<TPruefprotokoll>> gelesen =
        m_dienst->Protokolle(ed_FilterNummer->text().trimmed(), ed_FilterBezeichnung->text().trimmed());
    _Ergebnis_Zeigen(gelesen, QStringLiteral("_SetSQLPruefprotokolle"));
    // A failed read is told above and then treated as an empty list.
    m_protokolle = gelesen.wertOder({});
    m_geladen = true;
    findChild<QWidget*>(QStringLiteral("pnl_Detaildaten"))->setEnabled(true);
    // the rows are shown anew: no master is left until they are
    m_zeigt = true;
    QList<QVariantMap> l;
    for (const TPruefprotokoll& p : std::as_const(m_protokolle))
        l << QVariantMap{{QStringLiteral("SATZNUMMER"), p.SatzNummer},
                         {QStringLiteral("PRUEFPROTOKOLLNUMMER"), p.PruefprotokollNummer},
                         {QStringLiteral("BEZEICHNUNG"), p.Bezeichnung}};
    return l;
}

void TFPruefprotokoll2::Geladen()
{
    // 0 asks for the first row, a positive number for that protocol, and a negative one leaves the
    // cursor alone. If 12 is wanted but the filter hides it, Locate fails and the first row is
    // taken.
    if (m_ziel == 0 || (m_ziel > 0 && !grd_Pruefprotokolle->Locate(QStringLiteral("PRUEFPROTOKOLLNUMMER"), m_ziel)))
        grd_Pruefprotokolle->SetIndex(0);
    // Cleared only after the cursor has been placed, so that the move does not run the change
    // handler as well; the call below then shows the master once.
    m_zeigt = false;
    zeigen(Aktueller_Schluessel().toInt());
}

// Fills the controls from m_protokolle without reading the database. An empty key converts to 0
// and matches nothing, which leaves a blank master and disabled tabs.
void TFPruefprotokoll2::zeigen(int SatzNummer)
{
    m_aktuell = TPruefprotokoll();
    for (const TPruefprotokoll& p : std::as_const(m_protokolle))
        if (SatzNummer > 0 && p.SatzNummer == SatzNummer)
            m_aktuell = p;
    const bool da = m_aktuell.SatzNummer > 0;
    ed_BEZEICHNUNG->setText(m_aktuell.Bezeichnung);
    // Drops the report names loaded for the previous master. This empties the edit field too, so
    // the text is set afterwards.
    cb_REPORT->clear();
    cb_REPORT->setEditText(m_aktuell.Report);
    ed_REPORTPROJEKT->setText(m_aktuell.Reportprojekt);
    cb_DRUCKEN_FA->setChecked(m_aktuell.DruckenFA);
    mv::richtext::setRtf(re_VORSPANNTEXT->document(), m_aktuell.Vorspanntext);
    mv::richtext::setRtf(re_NACHSPANNTEXT->document(), m_aktuell.Nachspanntext);
    // The RTF written back from the document may differ from the stored text even when nobody
    // typed. This snapshot, not the stored text, is what eingaben compares with; otherwise merely
    // showing a master could make it look edited.
    m_vorspannGezeigt = mv::richtext::toRtf(re_VORSPANNTEXT->document());
    m_nachspannGezeigt = mv::richtext::toRtf(re_NACHSPANNTEXT->document());
    pc_Detaildaten->setEnabled(da);
    seitenTitel();
}

void TFPruefprotokoll2::seitenTitel()
{
    pc_Detaildaten->setTabText(1, re_VORSPANNTEXT->toPlainText().trimmed().isEmpty() ? QStringLiteral("Vorspann")
                                                                                     : QStringLiteral("Vorspann (!)"));
    pc_Detaildaten->setTabText(2, re_NACHSPANNTEXT->toPlainText().trimmed().isEmpty() ? QStringLiteral("Nachspann")
                                                                                      : QStringLiteral("Nachspann (!)"));
}

TPruefprotokoll TFPruefprotokoll2::eingaben() const
{
    // Starting from the copy keeps what has no input of its own, such as SatzNummer and
    // Reportprojekt.
    TPruefprotokoll p = m_aktuell;
    p.Bezeichnung = ed_BEZEICHNUNG->text();
    p.Report = cb_REPORT->currentText();
    p.DruckenFA = cb_DRUCKEN_FA->isChecked();
    // a text that reads as it was shown stays as stored
    const auto text = [](const QTextEdit* e, const QString& gezeigt, const QString& gespeichert) {
        const QString rtf = mv::richtext::toRtf(e->document());
        if (rtf == gezeigt)
            return gespeichert;
        // Blanks or empty paragraphs alone are stored as an empty string, not as RTF without
        // content.
        return e->toPlainText().trimmed().isEmpty() ? QString() : rtf;
    };
    p.Vorspanntext = text(re_VORSPANNTEXT, m_vorspannGezeigt, m_aktuell.Vorspanntext);
    p.Nachspanntext = text(re_NACHSPANNTEXT, m_nachspannGezeigt, m_aktuell.Nachspanntext);
    return p;
}

// Without a current master nothing counts as changed. A master whose Reportprojekt differs from
// the standard file does count, even if the user touched nothing, until Speichern has brought
// m_aktuell in line.
bool TFPruefprotokoll2::geaendert() const
{
    if (m_aktuell.SatzNummer <= 0)
        return false;
    const TPruefprotokoll p = eingaben();
    return p.Bezeichnung != m_aktuell.Bezeichnung || p.Report != m_aktuell.Report || p.DruckenFA != m_aktuell.DruckenFA
        || p.Vorspanntext != m_aktuell.Vorspanntext || p.Nachspanntext != m_aktuell.Nachspanntext
        || m_aktuell.Reportprojekt != T_dataPruefprotokoll::Reportprojekt();
}

void TFPruefprotokoll2::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // Messages sent by this window's own service, or arriving while a save runs, end here;
    // Speichern updates m_aktuell and m_protokolle itself.
    if (Aenderung.Absender == m_dienst || m_speichert)
        return;
    TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

// True means the caller may go on: saved, nothing to save, or a save already running further up
// the call chain. False means the save failed and was told; m_aktuell then keeps the old values,
// so the edits still count as changed.
bool TFPruefprotokoll2::Speichern()
{
    if (!geaendert() || m_speichert)
        return true;
    const TPruefprotokoll p = eingaben();
    m_speichert = true;
    const bool ok = _Ergebnis_Zeigen(m_dienst->Protokoll_Speichern(p), QStringLiteral("T_dataPruefprotokoll.Protokoll_Speichern()"));
    m_speichert = false;
    if (!ok)
        return false;
    m_aktuell = p;
    m_aktuell.Reportprojekt = T_dataPruefprotokoll::Reportprojekt();
    // zeigen reads from this list, so without the update a return to this row would show the
    // values from before the save.
    for (TPruefprotokoll& q : m_protokolle)
        if (q.SatzNummer == p.SatzNummer)
            q = m_aktuell;
    // The snapshots have to follow the save. If "A" was shown and "B" saved, typing "A" again
    // would otherwise match the old snapshot, pass for the stored "B" and be lost.
    m_vorspannGezeigt = mv::richtext::toRtf(re_VORSPANNTEXT->document());
    m_nachspannGezeigt = mv::richtext::toRtf(re_NACHSPANNTEXT->document());
    return true;
}

// Saves the current master, creates a new one and puts the cursor on it. Protokoll_Neu returns the
// SatzNummer, but _SetSQLPruefprotokolle searches by protocol number, so that is looked up in an
// unfiltered read. If it is not found, nummer stays 0 and the first row is taken.
void TFPruefprotokoll2::Neu()
{
    if (!Speichern())
        return;
    const TErgebnis<int> neu = m_dienst->Protokoll_Neu();
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("T_dataPruefprotokoll.Protokoll_Neu()")))
        return;
    const int satz = *neu;
    // The first tab holds ed_BEZEICHNUNG, which receives the focus at the end.
    pc_Detaildaten->setCurrentIndex(0);
    int nummer = 0;
    const TErgebnis<QList<TPruefprotokoll>> alle = m_dienst->Protokolle();
    _Ergebnis_Zeigen(alle, QStringLiteral("_SetSQLPruefprotokolle"));
    for (const TPruefprotokoll& p : alle.wertOder({}))
        if (p.SatzNummer == satz)
            nummer = p.PruefprotokollNummer;
    // the new master is listed whatever the filter
    ed_FilterNummer->clear();
    ed_FilterBezeichnung->clear();
    _SetSQLPruefprotokolle(nummer);
    ed_BEZEICHNUNG->setFocus();
}

// The key passed in is not used: Loeschen works on m_aktuell, the master shown in the tabs.
void TFPruefprotokoll2::Satz_Loeschen(const QString&)
{
    Loeschen();
}

void TFPruefprotokoll2::Loeschen()
{
    if (m_aktuell.SatzNummer <= 0
        || messageDlg(QStringLiteral("Soll das Prüfprotokoll ") + QString::number(m_aktuell.PruefprotokollNummer)
                          + QStringLiteral(" gelöscht werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (!_Ergebnis_Zeigen(m_dienst->Protokoll_Loeschen(m_aktuell.SatzNummer), QStringLiteral("T_dataPruefprotokoll.Protokoll_Loeschen()")))
        return;
    // Emptied before the reload, because zeilen calls Speichern first and would otherwise try to
    // save pending edits to the master just deleted.
    m_aktuell = TPruefprotokoll();
    _SetSQLPruefprotokolle();
}

void TFPruefprotokoll2::Reportnamen_Laden()
{
    const QString datei = T_dataPruefprotokoll::Reportprojekt();
    // Kept aside because clear() also empties the edit field; both ways out put the name back.
    const QString name = cb_REPORT->currentText();
    cb_REPORT->clear();
    // a master pointing elsewhere takes the standard file
    ed_REPORTPROJEKT->setText(datei);
    if (!QFileInfo::exists(datei)) {
        messageDlg(QStringLiteral("Die Reportdatei ") + datei + QStringLiteral("existiert nicht!"), MsgType::Error,
                   mv::vcl::mbOK);
        cb_REPORT->setEditText(name);
        return;
    }
    cb_REPORT->addItems(mv::report::Project::reportNamesOf(datei));
    // Has to follow addItems: filling an empty combo box selects its first entry, and that name
    // would then be saved as the master's report.
    cb_REPORT->setEditText(name);
}

void TFPruefprotokoll2::Report_Bearbeiten()
{
    const QString datei = T_dataPruefprotokoll::Reportprojekt();
    if (!QFileInfo::exists(datei))
        return;
    if (mv::office::openDocument(datei, {QStringLiteral("rav")}) != mv::office::OpenResult::Opened)
        messageDlg(QStringLiteral("Die Reportdatei ") + datei + QStringLiteral(" konnte nicht geöffnet werden."),
                   MsgType::Error, mv::vcl::mbOK);
}

bool TFPruefprotokoll2::eventFilter(QObject* o, QEvent* e)
{
    // the report names when the drop-down opens
    if (o == cb_REPORT && e->type() == QEvent::MouseButtonPress && m_aktuell.SatzNummer > 0)
        mv::vcl::guarded([this] { Reportnamen_Laden(); });
    // The press is passed on after loading, so the drop-down opens with the names already filled
    // in.
    return TFListenfenster::eventFilter(o, e);
}

bool TFPruefprotokoll2::closeQuery()
{
    // A failed save answers false at once, without asking the base class, so the edits are not
    // dropped by closing.
    return Speichern() && TFListenfenster::closeQuery();
}
