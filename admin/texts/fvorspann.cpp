/*
 * Maintains the header texts with a list window and a modal dialog for a single text. The list
 * only reads: a change goes through the dialog or through _Vorspanntext_Loeschen, and
 * Aktualisieren then loads the list again in a new transaction. The dialog reads its row, copies
 * it into mem_Text and ends its transaction before the user types, so the editor works on memory
 * alone. Saving passes the editor's RTF and the number to the data module, where 0 stands for a
 * new text. Nummer has to be set before the dialog is shown.
 */
#include "admin/texts/fvorspann.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/daten/textbausteine.h"
#include "admin/texts/dbrichedit.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

// The form f owns the button, while the layout only places it.
QPushButton* knopf(QWidget* f, QBoxLayout* zeile, const char* name, const QString& text)
{
    auto* b = benannt(new QPushButton(text, f), name);
    zeile->addWidget(b);
    return b;
}

} // namespace

// --- TFVorspann ----------------------------------------------------------------------------

TFVorspann::TFVorspann(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FVorspann"));
    setClassName(QStringLiteral("TFVorspann"));
    setCaption(QStringLiteral("Textbausteine: Vorspann"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(700, 450);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Textbausteine: Vorspann"),
                               QStringLiteral("Vorspanntexte für Angebote, Aufträge, Bestellungen, Lieferscheine und "
                                              "Rechnungen."),
                               40);
    v->addWidget(ip_Kopf);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    qry_Vorspann = benannt(new mv::db::Query(this), "qry_Vorspann");
    qry_Vorspann->setTransaction(IBTransaction);
    qry_Vorspann->setSql(QStringLiteral("Select NUMMER, VORSPANNTEXT From VORSPANN"));
    ds_Vorspann = new mv::db::DataSource(this);
    ds_Vorspann->setDataSet(qry_Vorspann);
    grd_Vorspann = fensterbau::gitter(this, "grd_Vorspann", ds_Vorspann, {{"VORSPANNTEXT", QStringLiteral("Vorspanntext")}},
                                      {QStringLiteral("NUMMER")});
    grd_Vorspann->KeyField = QStringLiteral("NUMMER");
    if (auto* c = grd_Vorspann->Columns().ColumnByName(QStringLiteral("VORSPANNTEXT")))
        c->ShowRTFAsPlain = true;
    v->addWidget(grd_Vorspann, 1);
    auto* zeile = new QHBoxLayout;
    btn_Neu = knopf(this, zeile, "btn_Neu", QStringLiteral("Neu"));
    btn_Aendern = knopf(this, zeile, "btn_Aendern", QStringLiteral("Ändern"));
    btn_Loeschen = knopf(this, zeile, "btn_Loeschen", QStringLiteral("Löschen"));
    zeile->addStretch();
    btn_Aktualisieren = knopf(this, zeile, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Schliessen = knopf(this, zeile, "btn_Schliessen", QStringLiteral("Schließen"));
    v->addLayout(zeile);
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Aendern, &QPushButton::clicked, this, [this] { Aendern(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    grd_Vorspann->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Aendern(); };
}

TFVorspann::~TFVorspann() = default;

void TFVorspann::FormCreate()
{
    grd_Vorspann->Configuration().SetUserNumber(Aktuelle_Benutzernummer);
    fensterbau::anbinden({IBTransaction}, {qry_Vorspann});
    // The list is loaded on creation already, so it is filled before the window is first shown.
    Aktualisieren();
}

void TFVorspann::Aktualisieren()
{
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({IBTransaction}, {qry_Vorspann});
    // The old query and transaction are ended first, because a new transaction is what makes rows
    // committed elsewhere, such as by the dialog, visible.
    qry_Vorspann->close();
    fensterbau::abschliessen(IBTransaction);
    grd_Vorspann->Clear();
    // Has to be matched by EndUpdate below, so no early return may be placed between the two.
    grd_Vorspann->BeginUpdate();
    IBTransaction->start();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Vorspann, QStringLiteral("Problem beim Ermitteln der Vorspanntexte.")), QStringLiteral("_DatasetOpen"));
    grd_Vorspann->EndUpdate();
}

void TFVorspann::bearbeiten(int Nummer)
{
    auto* d = mv::vcl::createForm<TVorspanntextBearbeiten>(this);
    // Must be set before showModal, because the dialog's doShow uses it as the query parameter.
    d->Nummer = Nummer;
    d->showModal();
    d->free();
    // Reloads after a cancel as well, which also shows what others have changed in the meantime.
    Aktualisieren();
    // The reload loses the current row, so an edited text is looked up again: for 12 the list
    // returns to row 12. For a new text the parameter is still 0 and there is nothing to look up.
    if (Nummer > 0)
        qry_Vorspann->locate(QStringLiteral("NUMMER"), Nummer);
}

void TFVorspann::Neu()
{
    bearbeiten(0);
}

void TFVorspann::Aendern()
{
    // Without a current row there is no number to hand to the dialog.
    if (!qry_Vorspann->active() || qry_Vorspann->isEmpty())
        return;
    bearbeiten(qry_Vorspann->fieldByName(QStringLiteral("NUMMER")).asInteger());
}

void TFVorspann::Loeschen()
{
    if (!qry_Vorspann->active() || qry_Vorspann->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Vorspanntext wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Read before the query is closed, because the field has no row to offer afterwards.
    const int nummer = qry_Vorspann->fieldByName(QStringLiteral("NUMMER")).asInteger();
    qry_Vorspann->close();
    // The list's own transaction is finished before the delete, which works by number and doesn't
    // need the query.
    fensterbau::abschliessen(IBTransaction);
    _Ergebnis_Zeigen(_Vorspanntext_Loeschen(nummer), QStringLiteral("TFVorspann.btn_LoeschenClick"));
    // Runs after a failed delete too, since the query was closed above and the list would
    // otherwise stay empty.
    Aktualisieren();
}

void TFVorspann::doClose(mv::vcl::CloseAction& action)
{
    qry_Vorspann->close();
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}

// --- TVorspanntextBearbeiten -------------------------------------------------------------------

TVorspanntextBearbeiten::TVorspanntextBearbeiten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("VorspanntextBearbeiten"));
    setClassName(QStringLiteral("TVorspanntextBearbeiten"));
    setCaption(QStringLiteral("Vorspanntext bearbeiten"));
    resize(640, 420);
    auto* v = new QVBoxLayout(this);
    ip_Info = fensterbau::kopf(this, QStringLiteral("Vorspanntext bearbeiten"),
                               QStringLiteral("Bearbeiten Sie hier Ihren Vorspanntext."), 40, "ip_Info");
    v->addWidget(ip_Info);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    qry_Text = benannt(new mv::db::Query(this), "qry_Text");
    qry_Text->setTransaction(IBTransaction);
    qry_Text->setSql(QStringLiteral("Select NUMMER, VORSPANNTEXT From VORSPANN Where NUMMER = :NUMMER"));
    mem_Text = benannt(new mv::db::MemoryDataSet(this), "mem_Text");
    ds_Text = new mv::db::DataSource(this);
    // The editor is bound to the memory copy and not to the query, so typing never touches the
    // table and cancelling has nothing to undo there.
    ds_Text->setDataSet(mem_Text);
    re_Vorspanntext = benannt(new TDBRichEdit(this), "re_Vorspanntext");
    re_Vorspanntext->setToolTip(QStringLiteral("Textbaustein bearbeiten:"));
    re_Vorspanntext->bind(ds_Text, QStringLiteral("VORSPANNTEXT"));
    v->addWidget(re_Vorspanntext, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Abbrechen = knopf(this, zeile, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    btn_Abbrechen->setToolTip(QStringLiteral("Abbrechen und schließen"));
    btn_Speichern = knopf(this, zeile, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Speichern->setToolTip(QStringLiteral("Daten speichern"));
    v->addLayout(zeile);
    setCancelButton(btn_Abbrechen);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TVorspanntextBearbeiten::~TVorspanntextBearbeiten()
{
    // Covers a dialog that is destroyed while its transaction is still running.
    fensterbau::abschliessen(IBTransaction);
}

void TVorspanntextBearbeiten::doShow()
{
    TFQuorForm_MV::doShow();
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({IBTransaction}, {qry_Text});
    qry_Text->close();
    fensterbau::abschliessen(IBTransaction);
    IBTransaction->start();
    // The parameter must be set before the query is opened. For 0 no stored text is meant, and the
    // editor starts empty.
    qry_Text->paramByName(QStringLiteral("NUMMER")).setAsInteger(Nummer);
    // The rows are copied while the query is still open. If opening fails the copy isn't loaded,
    // and Speichern refuses to write as long as mem_Text is inactive.
    if (_dataGlobal->_DatasetOpen(qry_Text, QStringLiteral("Problem beim Ermitteln des Vorspanntextes.")))
        mem_Text->loadFromDataSet(*qry_Text);
    qry_Text->close();
    // No transaction stays open while the user types, however long that takes.
    fensterbau::abschliessen(IBTransaction);
}

bool TVorspanntextBearbeiten::Speichern()
{
    if (!mem_Text->active())
        return false;
    // a text that is gone meanwhile is not made anew
    if (Nummer != 0 && mem_Text->isEmpty() && !mem_Text->isEditing()) {
        // Reached when the read found no row for the number and nothing is being edited. The
        // dialog closes with OK and returns true although nothing was written.
        setModalResult(mv::vcl::mrOk);
        return true;
    }
    // a failure keeps the dialog open with the text as typed
    const TErgebnis<int> r = _Vorspanntext_Speichern(Nummer, re_Vorspanntext->rtf());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TVorspanntextBearbeiten.btn_SpeichernClick")))
        return false;
    // The result may be read only after the check above. For a new text it replaces the 0, so a
    // further save from this dialog would address the same text instead of creating a second one.
    Nummer = *r;
    // The RTF was taken straight from the editor and is already stored, so the pending edit in the
    // memory copy is dropped instead of posted. It must come after the save, as cancelling can
    // make the editor show the old field content again.
    if (mem_Text->isEditing())
        mem_Text->cancel();
    setModalResult(mv::vcl::mrOk);
    return true;
}

void TVorspanntextBearbeiten::Abbrechen()
{
    // Ends the edit in memory only; the stored text was not touched.
    if (mem_Text->isEditing())
        mem_Text->cancel();
    setModalResult(mv::vcl::mrCancel);
}
