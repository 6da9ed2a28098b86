/*
 * Shows a list of single days, each a date with a remark, and takes new or changed values from a
 * modal calendar dialog rather than from the grid cells. The dialog writes nothing itself: the
 * list window opens it, reads its two values after an OK and passes them on to schreiben(), which
 * puts them into the list's query and posts the row. Adding and changing share that one path and
 * differ in whether a row is appended or the current one is edited. After a write or a confirmed
 * delete the list is loaded again, and each load decides whether changing and deleting are
 * available.
 */
#include "partners/kalender/fnichtarbeitstage.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// The two buttons do no more than set the modal result; the caller compares it with mrOk and then
// fetches the values through Datum() and Bemerkung(). Any other result means that nothing is
// written.
TFNichtArbeitstage_Auswahl::TFNichtArbeitstage_Auswahl(const QDate& Datum, const QString& Bemerkung, QWidget* owner)
    : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FNichtArbeitstage_Auswahl"));
    setClassName(QStringLiteral("TFNichtArbeitstage_Auswahl"));
    setCaption(QStringLiteral("Datum für Nicht-Arbeitstag wählen"));
    auto* v = new QVBoxLayout(this);
    cal_Datum = benannt(new QCalendarWidget(this), "cal_Datum");
    cal_Datum->setSelectedDate(Datum);
    v->addWidget(cal_Datum);
    v->addWidget(new QLabel(QStringLiteral("Bemerkung zum Nicht-Arbeitstag"), this));
    edt_Bemerkung = benannt(new QLineEdit(Bemerkung, this), "edt_Bemerkung");
    // The same limit of 100 characters is applied again in schreiben(), since
    // Eintrag_Hinzufuegen() and Eintrag_Aendern() can also be called without this dialog. Change
    // both together.
    edt_Bemerkung->setMaxLength(100);
    v->addWidget(edt_Bemerkung);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    v->addLayout(k);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

QDate TFNichtArbeitstage_Auswahl::Datum() const
{
    return cal_Datum->selectedDate();
}

// A remark made of blanks only comes back as an empty string.
QString TFNichtArbeitstage_Auswahl::Bemerkung() const
{
    return edt_Bemerkung->text().trimmed();
}

TFNichtArbeitstage::TFNichtArbeitstage(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFNichtArbeitstage"), QStringLiteral("Nicht-Arbeitstage"),
                     QStringLiteral("Liste der Nicht-Arbeitstage"));
    resize(560, 480);
    ta_Liste->setObjectName(QStringLiteral("IBTransaction"));
    qry_Liste->setObjectName(QStringLiteral("qryNichtArbeitstage"));
    ds_Liste->setObjectName(QStringLiteral("dsNichtArbeitstage"));
    grd_Liste->setObjectName(QStringLiteral("grd_NichtArbeitstage"));
    // The alias n is used again in the sort expression n.DATUM below, so the two have to be
    // renamed together.
    Abfrage_Setzen(QStringLiteral("select n.* from NICHTARBEITSTAGE n"));
    Schluessel_Setzen(QStringLiteral("NICHTARBEITSTAGE"), QStringLiteral("NUMMER"));
    Sortierung(QStringLiteral("Datum"), QStringLiteral("n.DATUM"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
    // the rows are written at once; their values come from the date dialog
    Zeilen_Bearbeiten({QStringLiteral("DATUM"), QStringLiteral("BEMERKUNG")}, true);
    // Set after the fields were declared editable: the user cannot type into cells, while
    // schreiben() still edits and posts through qry_Liste.
    grd_Liste->ReadOnly = true;
    grd_Liste->SetOptions(grd_Liste->Options() | mv::comp::RowSelect);
    btn_Neu->setObjectName(QStringLiteral("btn_Hinzufuegen"));
    btn_Neu->setText(QStringLiteral("Hinzufügen"));
    btn_Aendern->setObjectName(QStringLiteral("btn_Bearbeiten"));
    btn_Aendern->setText(QStringLiteral("Bearbeiten"));
    Aktion_Anbieten(Action_Aendern, true);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
}

TFNichtArbeitstage::~TFNichtArbeitstage() = default;

// With an empty or closed list there is no current row, so changing and deleting are locked;
// adding is left as it is. The open state is tested first, so that isEmpty() is asked of an open
// query only.
void TFNichtArbeitstage::Geladen()
{
    const bool zeilen = qry_Liste->active() && !qry_Liste->isEmpty();
    Aktion_Freigeben(Action_Aendern, zeilen);
    Aktion_Freigeben(Action_Loeschen, zeilen);
}

// Draws the key from the stored procedure before the row is posted. On an error the message
// appears here and NUMMER is not set, which is how schreiben() notices the failure.
bool TFNichtArbeitstage::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    try {
        auto p = datenzugriff::prozedur(ta_Liste, QStringLiteral("SP_GEN_NICHTARBEITSTAGE_ID"));
        p->execProc();
        Zeile.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("ID")).asInteger());
        return true;
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFNichtArbeitstage.schreiben()"), e);
        return false;
    }
}

// Writes the date and remark to a new row or to the current one and returns true only when the
// post went through and nothing is left pending. For a change the caller must make sure that a
// current row exists, because only the open query and a valid date are checked here.
bool TFNichtArbeitstage::schreiben(bool neu, const QDate& Datum, const QString& Bemerkung)
{
    if (!qry_Liste->active() || !Datum.isValid())
        return false;
    try {
        if (neu) {
            qry_Liste->append();
            // No key after append() means that none could be drawn; the half-made row is taken
            // back without a second message.
            if (qry_Liste->fieldByName(QStringLiteral("NUMMER")).isNull()) {
                qry_Liste->cancel();
                return false;
            }
        } else {
            qry_Liste->edit();
        }
        qry_Liste->fieldByName(QStringLiteral("DATUM")).setAsDate(Datum);
        // Trimmed before cutting, so leading blanks do not use up any of the 100 characters.
        qry_Liste->fieldByName(QStringLiteral("BEMERKUNG")).setAsString(Bemerkung.trimmed().left(100));
        // written at once, through the guard
        qry_Liste->post();
    } catch (const std::exception& e) {
        // The exception may come from append() or edit() itself, before the query is in edit
        // state, hence the test. The row is released before the error box opens.
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFNichtArbeitstage.schreiben()"), e);
        return false;
    }
    if (Ungespeichert()) {
        // the database refused it (told): the row is not kept
        Verwerfen();
        return false;
    }
    return true;
}

// The reload follows a failed write too, so the grid shows the stored rows again; the return value
// speaks for the write, not for the reload.
bool TFNichtArbeitstage::Eintrag_Hinzufuegen(const QDate& Datum, const QString& Bemerkung)
{
    const bool ok = schreiben(true, Datum, Bemerkung);
    Aktualisieren();
    return ok;
}

bool TFNichtArbeitstage::Eintrag_Aendern(const QDate& Datum, const QString& Bemerkung)
{
    // schreiben() would call edit() on the current row, so an empty list has to be turned away
    // here.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return false;
    const bool ok = schreiben(false, Datum, Bemerkung);
    Aktualisieren();
    return ok;
}

void TFNichtArbeitstage::Zeile_Neu()
{
    // A new entry starts with today's date and an empty remark.
    auto* d = mv::vcl::createForm<TFNichtArbeitstage_Auswahl>(QDate::currentDate(), QString(), this);
    if (d->showModal() == mv::vcl::mrOk)
        Eintrag_Hinzufuegen(d->Datum(), d->Bemerkung());
    // The dialog is freed only after its values were read, and on every result.
    d->free();
}

// The key passed in is not used: the dialog is filled from the current row, and Eintrag_Aendern()
// writes back to that same row.
void TFNichtArbeitstage::Satz_Aendern(const QString&)
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    auto* d = mv::vcl::createForm<TFNichtArbeitstage_Auswahl>(qry_Liste->fieldByName(QStringLiteral("DATUM")).asDate(),
                                                              qry_Liste->fieldByName(QStringLiteral("BEMERKUNG")).asString(),
                                                              this);
    if (d->showModal() == mv::vcl::mrOk)
        Eintrag_Aendern(d->Datum(), d->Bemerkung());
    d->free();
}

void TFNichtArbeitstage::Satz_Loeschen(const QString&)
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    // Read before the question, since the box names the day that is about to go.
    const QDate datum = qry_Liste->fieldByName(QStringLiteral("DATUM")).asDate();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen Eintrag (")
                                + datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(") wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // written at once, through the guard
    mv::vcl::guarded([this] { qry_Liste->deleteRecord(); });
    Aktualisieren();
}
