/*
 * Lists enquiry positions under several filters and lets the user mark those to take over, keeping
 * the order of marking. Presets set by the caller are copied into the filter widgets in doShow,
 * before the inherited code reads the rows. Each tick or untick in the grid passes through
 * OnSelect into m_markiert, which holds row numbers, not data. Markierte_Positionen later resolves
 * these numbers against the loaded rows, so they are valid only for the current result, and
 * building a new query discards them.
 */
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "quotations/anfrage/anfrageabfragen.h"

using fensterbau::benannt;

namespace {
const QString kTitelPositionen = QStringLiteral("Offene Positionen aus Kundenanfragen");

// Appends a label and its input to the row, so the order of calls is the order on screen. With
// ziffern set, only digits can be typed; an empty field remains allowed.
QLineEdit* feld(QWidget* owner, QBoxLayout* zeile, const QString& text, const char* name, bool ziffern = false)
{
    zeile->addWidget(new QLabel(text, owner));
    auto* e = benannt(new QLineEdit(owner), name);
    if (ziffern)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    zeile->addWidget(e);
    return e;
}

// Because the box is editable, its current text need not be one of the entries. Abfrage_Bilden
// passes on the text, not the index.
QComboBox* auswahl(QWidget* owner, QBoxLayout* zeile, const QString& text, const char* name, const QStringList& eintraege)
{
    zeile->addWidget(new QLabel(text, owner));
    auto* c = benannt(new QComboBox(owner), name);
    c->setEditable(true);  // typed text filters like the entry
    c->addItems(eintraege);
    zeile->addWidget(c);
    return c;
}
} // namespace

TFKundenAnfrPosAuswahl::TFKundenAnfrPosAuswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKundenAnfrPosAuswahl"), kTitelPositionen,
                     QStringLiteral("Wählen Sie hier die Positionen aus einer Anfrage, die ins  Angebot "
                                    "übernommen werden sollen. Die Reihenfolge des Anklickens bestimmt die "
                                    "Reihenfolge im Angebot."));
    // the rows ticked in the column "Auswahl" go over in the order they
    // were ticked
    Auswahl_Einrichten(true, QString(), QStringLiteral("Es sind keine Anfragepositionen zur Auswahl vorhanden."));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1100, 560);
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    qry_Liste->setObjectName(QStringLiteral("qryKundAnfrPos"));
    ds_Liste->setObjectName(QStringLiteral("dsKundAnfrPos"));
    grd_Liste->setObjectName(QStringLiteral("grdKundAnfrPos"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    QBoxLayout* filter = Filterleiste();
    edKundenNr = feld(pnl_Filter, filter, QStringLiteral("Kundennummer"), "edKundenNr", true);
    edKundenNr->setMaxLength(5);
    edProjektNr = feld(pnl_Filter, filter, QStringLiteral("Projektnummer%"), "edProjektNr");
    edKundAnfrageNr = feld(pnl_Filter, filter, QStringLiteral("Kundenanfrage-\r\nnummer%"), "edKundAnfrageNr");
    // The order of the entries matters to callers, since the presets choose by index: 0 is "<Keine
    // Auswahl>", 1 "Angeboten", 2 "Nicht angeboten". The wording matters too, as the text itself
    // goes into the filter.
    cbAngeboten = auswahl(pnl_Filter, filter, QStringLiteral("Angeboten"), "cbAngeboten",
                          {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Angeboten"),
                           QStringLiteral("Nicht angeboten")});
    cbKalkuliert = auswahl(pnl_Filter, filter, QStringLiteral("Kalkuliert"), "cbKalkuliert",
                           {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Kalkuliert"),
                            QStringLiteral("Nicht kalkuliert")});
    edAngebotNr = feld(pnl_Filter, filter, QStringLiteral("Angebotnummer"), "edAngebotNr", true);
    edAnfrageNr = feld(pnl_Filter, filter, QStringLiteral("Anfragenummer"), "edAnfrageNr", true);
    filter->addWidget(btn_Aktualisieren);

    // Inside this loop feld is the column's field name and hides the helper function of the same
    // name.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
             {"ANFRAGENR", QStringLiteral("Anfrage-Nr.")},
             {"ANFRAGEPOS", QStringLiteral("Pos.")},
             {"KUNDENNR", QStringLiteral("Kunden-~nummer")},
             {"SUCHNAME", QStringLiteral("Kunde")},
             {"KUNDANFRAGENR", QStringLiteral("Anfrage-Nr. Kunde")},
             {"MENGE", QStringLiteral("Menge")},
             {"MENG_EINH", QStringLiteral("Meh.")},
             {"ARTIKELNR", QStringLiteral("Artikel-Nr.")},
             {"ARTIKELBEZEICHNUNG", QStringLiteral("Artikel-Bez.")},
             {"PREISART", QStringLiteral("Kz")},
             {"ABGABETERMIN", QStringLiteral("Abgabe-~Termin")},
             {"USERNAME", QStringLiteral("Anwender")},
             {"KALKULIERT", QStringLiteral("Kalkuliert")},
             {"ANGEBOTNR", QStringLiteral("Angebot-~Pos")}})
        Spalte(QLatin1String(feld), titel);
    // the record number is read for the caller, not shown
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Satz"))->SetVisible(false);
    // Removing the row first keeps it from being listed twice and moves a row that is marked again
    // to the end. Ticking 4, 2, 7 gives 4, 2, 7; unticking 4 leaves 2, 7; ticking it again gives
    // 2, 7, 4.
    grd_Liste->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int row, bool markiert) {
        m_markiert.removeAll(row);
        if (markiert)
            m_markiert.append(row);
    };
    // Space counts only without Shift, Ctrl or Alt. The handler leaves m_markiert alone; OnSelect
    // is the place that keeps the order.
    grd_Liste->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        if (e.key() == Qt::Key_Space && e.modifiers() == Qt::NoModifier)
            grd_Liste->ToggleRowSelection();
    };
    setDefaultButton(btn_Uebernehmen);
}

TFKundenAnfrPosAuswahl::~TFKundenAnfrPosAuswahl() = default;

void TFKundenAnfrPosAuswahl::FormCreate()
{
    TFListenfenster::FormCreate();
    setCaption(kTitelPositionen);
    Abgebrochen = false;
}

// A number preset of 0 or less leaves the text of its field untouched. The index presets are
// checked against the entry count: with three entries, 2 selects the last one, while -1 or 3
// changes nothing. Their default of 0 selects "<Keine Auswahl>".
void TFKundenAnfrPosAuswahl::doShow()
{
    if (Vorgabe_KundenNr > 0)
        edKundenNr->setText(QString::number(Vorgabe_KundenNr));
    if (Vorgabe_AnfrageNr > 0)
        edAnfrageNr->setText(QString::number(Vorgabe_AnfrageNr));
    if (Vorgabe_Kalkuliert >= 0 && Vorgabe_Kalkuliert < cbKalkuliert->count())
        cbKalkuliert->setCurrentIndex(Vorgabe_Kalkuliert);
    if (Vorgabe_Angeboten >= 0 && Vorgabe_Angeboten < cbAngeboten->count())
        cbAngeboten->setCurrentIndex(Vorgabe_Angeboten);
    // the picker reads its rows as it is shown
    TFListenfenster::doShow();
}

void TFKundenAnfrPosAuswahl::_Einstellen()
{
    Aktualisieren();
}

bool TFKundenAnfrPosAuswahl::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    TAnfragePosFilter f;
    f.KundenNr = edKundenNr->text();
    f.KundAnfrageNr = edKundAnfrageNr->text();
    f.ProjektNr = edProjektNr->text();
    f.AngebotNr = edAngebotNr->text();
    f.Kalkuliert = cbKalkuliert->currentText();
    f.AnfrageNr = edAnfrageNr->text();
    f.Angeboten = cbAngeboten->currentText();
    // The wildcard is on unless the setting is exactly "N", and also when _dataGlobal is not
    // there.
    const bool joker = !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    const TAnfrageAbfrage a = _AnfragePositionen_Abfrage(f, joker);
    // The marks are row numbers of the previous result. Kept across a new read, number 3 could
    // point to a different position, and the wrong one would be handed over.
    m_markiert.clear();
    Sql = a.Sql;
    Werte = a.Werte;
    return _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
}

// Looks up the values at the time of the call, so the list must still hold the result in which the
// rows were marked. Without marks the returned list is empty.
QList<QVariantMap> TFKundenAnfrPosAuswahl::Markierte_Positionen() const
{
    QList<QVariantMap> zeilen;
    const mv::comp::TwowDBGridDataLink& link = grdKundAnfrPos->DataLink();
    for (int row : m_markiert) {
        QVariantMap z;
        for (const char* f : {"NUMMER", "ARTIKELNR", "PREISART", "ANFRAGEPOS", "ANFRAGENR", "MENGE", "ARTIKELBEZEICHNUNG"})
            z.insert(QLatin1String(f), link.GetAsStringByRecNo(row, QLatin1String(f)));
        zeilen << z;
    }
    return zeilen;
}

// Decides whether the choice may go ahead. If nothing is ticked, the highlighted row is marked
// through the grid, and this relies on OnSelect to enter it in m_markiert.
bool TFKundenAnfrPosAuswahl::Auswahl_Zulassen()
{
    // nothing ticked: the highlighted row is the choice
    if (m_markiert.isEmpty() && grd_Liste->Count() > 0 && grd_Liste->Index() >= 0)
        grd_Liste->SetSelectedByIndex(grd_Liste->Index(), true);
    // Tested a second time because the step above may have added a row. With an empty list or no
    // highlighted row there is still nothing, so the user gets the message and the handover is
    // refused.
    if (m_markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens eine Anfrageposition aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return true;
}

// Resets the flag on acceptance, so that a cancel from an earlier showing of the same window is
// not reported again.
void TFKundenAnfrPosAuswahl::Auswahl_Uebergeben()
{
    Abgebrochen = false;
}

// The flag is set after the inherited cancel has run, so the caller should read it once the window
// has returned, not while it is closing.
void TFKundenAnfrPosAuswahl::Auswahl_Abbrechen()
{
    TFListenfenster::Auswahl_Abbrechen();
    Abgebrochen = true;
}
