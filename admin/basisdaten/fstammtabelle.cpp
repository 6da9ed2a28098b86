/*
 * Carries a complete editor window for one table: grid, input strip and buttons over one query in
 * a transaction of its own. A subclass declares the table, columns and editors in its constructor;
 * FormCreate then builds the grid, sets up the writing and opens the query. Speichern is the gate
 * for the other actions: adding, deleting, refreshing and closing go on only when it reports that
 * no edit is pending. Database errors are caught in the actions and shown, and hooks such as
 * Neu_Vorbelegen, Zeile_Gewechselt and Speicherfehler let subclasses step in.
 */
#include "admin/basisdaten/fstammtabelle.h"

#include <QBuffer>
#include <QFormLayout>
#include <QImage>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/basisdaten/gruppenpflege.h"
#include "admin/basisdaten/stammschreiben.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Climbs the chain of parents, so a control nested deep inside the area counts, and so does the
// area itself. A null widget gives false.
bool liegtIn(const QWidget* w, const QWidget* bereich)
{
    for (; w; w = w->parentWidget())
        if (w == bereich)
            return true;
    return false;
}

} // namespace

TFStammtabelle::TFStammtabelle(QWidget* owner) : TFQuorForm_MV(owner)
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    // Lets the form see keys before the focused control, which keyDown needs for its shortcuts.
    setKeyPreview(true);
    resize(640, 480);

    ta_Tabelle = fensterbau::transaktion(this, "ta_Tabelle");
    qry_Tabelle = benannt(new mv::db::Query(this), "qry_Tabelle");
    qry_Tabelle->setTransaction(ta_Tabelle);
    ds_Tabelle = benannt(new mv::db::DataSource(this), "ds_Tabelle");
    ds_Tabelle->setDataSet(qry_Tabelle);

    m_haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QString(), QString(), 40);
    m_haupt->addWidget(ip_Kopf);
    grdTabelle = benannt(new mv::comp::TwowDBGrid(this), "grdTabelle");
    // The stretch of 1 gives the grid the spare height; strip and buttons keep theirs.
    m_haupt->addWidget(grdTabelle, 1);
    pnlEditor = benannt(new QWidget(this), "pnlEditor");
    m_editorLayout = new QFormLayout(pnlEditor);
    m_editorLayout->setContentsMargins(0, 0, 0, 0);
    m_haupt->addWidget(pnlEditor);

    auto* fuss = new QWidget(this);
    m_knoepfe = new QHBoxLayout(fuss);
    m_knoepfe->setContentsMargins(0, 0, 0, 0);
    AdvGlowBtn_Add = mv::vcl::button(fuss, QStringLiteral("AdvGlowBtn_Add"), QStringLiteral("Hinzufügen"));
    AdvGlowBtn_Delete = mv::vcl::button(fuss, QStringLiteral("AdvGlowBtn_Delete"), QStringLiteral("Löschen"));
    AdvGlowBtn_Save = mv::vcl::button(fuss, QStringLiteral("AdvGlowBtn_Save"), QStringLiteral("Speichern"));
    AdvGlowBtn_Refresh = mv::vcl::button(fuss, QStringLiteral("AdvGlowBtn_Refresh"), QStringLiteral("Aktualisieren"));
    AdvGlowBtn_Refresh->hide();
    AdvGlowBtn_Close = mv::vcl::button(fuss, QStringLiteral("AdvGlowBtn_Close"), QStringLiteral("Schließen"));
    // The order fixes the positions 0 to 3 in the bar, and subclasses insert buttons by position.
    // The hidden "Aktualisieren" takes up its position too.
    for (QPushButton* b : {AdvGlowBtn_Add, AdvGlowBtn_Delete, AdvGlowBtn_Save, AdvGlowBtn_Refresh})
        m_knoepfe->addWidget(b);
    m_knoepfe->addStretch(1);
    m_knoepfe->addWidget(AdvGlowBtn_Close);
    m_haupt->addWidget(fuss);

    connect(AdvGlowBtn_Add, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Hinzufuegen(); }); });
    connect(AdvGlowBtn_Delete, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(AdvGlowBtn_Save, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    connect(AdvGlowBtn_Refresh, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(AdvGlowBtn_Close, &QPushButton::clicked, this, [this] { close(); });
    grdTabelle->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        // Looked up at the double click, not here: at this time the subclass has not declared an
        // editor yet.
        if (m_ersterEditor)
            m_ersterEditor->setFocus();
    };

    qry_Tabelle->onNewRecord = [this](mv::db::DataSet& zeile) {
        // The key is drawn in the editor's own transaction and set before Neu_Vorbelegen, so the
        // subclass already finds it. Without a procedure the key stays open for the user. An
        // exception from here ends the append and is handled in Hinzufuegen.
        if (!m_nummernprozedur.isEmpty())
            zeile.fieldByName(m_schluessel)
                .setAsInteger(_Naechste_Nummer(ta_Tabelle->defaultDatabase(), ta_Tabelle, m_nummernprozedur));
        Neu_Vorbelegen(zeile);
    };
    qry_Tabelle->afterScroll = [this](mv::db::DataSet&) {
        // The picture label is not bound to the data source, so it has to be redrawn by hand at
        // each change of row.
        bildZeigen();
        Zeile_Gewechselt();
    };
    // Storing or cancelling can change the picture without a change of row, which afterScroll
    // would miss.
    qry_Tabelle->afterPost = [this](mv::db::DataSet&) { bildZeigen(); };
    qry_Tabelle->afterCancel = [this](mv::db::DataSet&) { bildZeigen(); };
}

TFStammtabelle::~TFStammtabelle() = default;

// --- declaration -----------------------------------------------------------------------------

void TFStammtabelle::Tabelle_Einrichten(const QString& Klasse, const QString& Titel, const QString& Text)
{
    // Drops the leading T: "TFWaehrung" gives the object name "FWaehrung". The class name stays
    // whole, as Routine puts it into the messages.
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    ip_Kopf->SetTitle(Titel);
    if (!Text.isEmpty())
        ip_Kopf->SetCaption(Text);
}

void TFStammtabelle::Daten_Setzen(const QString& Tabelle, const QString& Schluessel, const QString& Select,
                                  const QStringList& Spalten)
{
    m_tabelle = Tabelle;
    // Field names are kept in capitals throughout, so key, grid columns and editors match however
    // the subclass spells them.
    m_schluessel = Schluessel.toUpper();
    m_select = Select;
    m_spalten = Spalten;
    qry_Tabelle->setSql(Select);
    grdTabelle->KeyField = m_schluessel;
}

void TFStammtabelle::Leerlauf_Setzen(int Millisekunden)
{
    ta_Tabelle->setIdleTimer(Millisekunden);
    // When the idle time is up, the work is committed but the transaction context lives on; a
    // plain commit would end it under the open query.
    ta_Tabelle->setDefaultAction(mv::db::Transaction::Action::CommitRetaining);
}

void TFStammtabelle::Aktualisieren_Anbieten()
{
    AdvGlowBtn_Refresh->show();
}

void TFStammtabelle::Spalte(const QString& Feld, const QString& Titel, int Zeichen)
{
    // Works on a copy, since replace changes the string it is called on.
    m_gridspalten.append({Feld.toUpper(), QString(Titel).replace(QLatin1Char('~'), QLatin1Char('\n'))});
    // Runs in step with m_gridspalten: FormCreate reads both lists with the same index.
    m_zeichen.append(Zeichen);
}

void TFStammtabelle::Editor_Hinzufuegen(const QString& Titel, QWidget* Control)
{
    m_editorLayout->addRow(Titel, Control);
    // The first editor declared is where the focus goes after "Hinzufügen" and on a double click
    // in the grid.
    if (!m_ersterEditor)
        m_ersterEditor = Control;
}

mv::vcl::DBEdit* TFStammtabelle::Feld(const QString& Feld, const QString& Titel)
{
    auto* e = new mv::vcl::DBEdit(pnlEditor);
    e->setObjectName(QStringLiteral("dbEdit_") + Feld.toUpper());
    e->bind(ds_Tabelle, Feld.toUpper());
    Editor_Hinzufuegen(Titel, e);
    // This list becomes the columns to write when the subclass gives none. A control added through
    // Editor_Hinzufuegen alone is not in it.
    m_editorfelder << Feld.toUpper();
    return e;
}

mv::vcl::DBComboBox* TFStammtabelle::Auswahlfeld(const QString& Feld, const QString& Titel, const QStringList& Zeilen)
{
    auto* c = new mv::vcl::DBComboBox(pnlEditor);
    c->setObjectName(QStringLiteral("dbCombo_") + Feld.toUpper());
    // The entries must be there before the binding, so that a value of the row can find its entry.
    c->setItems(Zeilen);
    c->bind(ds_Tabelle, Feld.toUpper());
    Editor_Hinzufuegen(Titel, c);
    m_editorfelder << Feld.toUpper();
    return c;
}

mv::vcl::DBCheckBox* TFStammtabelle::Hakenfeld(const QString& Feld, const QString& Titel)
{
    auto* c = new mv::vcl::DBCheckBox(pnlEditor);
    c->setObjectName(QStringLiteral("dbCheck_") + Feld.toUpper());
    // The table holds the tick as the letter J or N.
    c->setValueChecked(QStringLiteral("J"));
    c->setValueUnchecked(QStringLiteral("N"));
    c->bind(ds_Tabelle, Feld.toUpper());
    Editor_Hinzufuegen(Titel, c);
    m_editorfelder << Feld.toUpper();
    return c;
}

mv::vcl::DBLookupComboBox* TFStammtabelle::Nachschlagfeld(const QString& Feld, const QString& Titel,
                                                          mv::db::DataSource* Liste, const QString& Schluessel,
                                                          const QString& Anzeige)
{
    auto* c = new mv::vcl::DBLookupComboBox(pnlEditor);
    c->setObjectName(QStringLiteral("dbLookup_") + Feld.toUpper());
    c->setListSource(Liste);
    // Schluessel names the field of the list whose value goes into Feld, while Anzeige is what the
    // user reads. The list has its own data source, separate from the edited row.
    c->setKeyField(Schluessel);
    c->setListField(Anzeige);
    c->bind(ds_Tabelle, Feld.toUpper());
    Editor_Hinzufuegen(Titel, c);
    m_editorfelder << Feld.toUpper();
    return c;
}

mv::vcl::DBMemo* TFStammtabelle::Memofeld(const QString& Feld, const QString& Titel)
{
    auto* m = new mv::vcl::DBMemo(pnlEditor);
    m->setObjectName(QStringLiteral("dbMemo_") + Feld.toUpper());
    m->setMaximumHeight(80);
    m->bind(ds_Tabelle, Feld.toUpper());
    Editor_Hinzufuegen(Titel, m);
    m_editorfelder << Feld.toUpper();
    return m;
}

QLabel* TFStammtabelle::Bildfeld(const QString& Feld, const QString& Titel)
{
    // There is one picture field for each editor window; bildZeigen, Bild_Laden and Bild_Entfernen
    // all work on the field remembered here.
    m_bildfeld = Feld.toUpper();
    m_bild = new QLabel(pnlEditor);
    m_bild->setObjectName(QStringLiteral("img_") + m_bildfeld);
    m_bild->setFixedSize(96, 64);
    // Fills the 96 x 64 area whatever the proportions: a square picture appears wider than it is.
    m_bild->setScaledContents(true);
    m_bild->setFrameShape(QFrame::Box);
    Editor_Hinzufuegen(Titel, m_bild);
    m_editorfelder << m_bildfeld;
    return m_bild;
}

void TFStammtabelle::bildZeigen()
{
    // The events of the query arrive here also in editors without a picture.
    if (!m_bild)
        return;
    // Starts out empty, so a row without a picture, or an empty table, clears the one shown
    // before.
    QPixmap bild;
    if (qry_Tabelle->active() && !qry_Tabelle->isEmpty()) {
        mv::db::Field* f = qry_Tabelle->findField(m_bildfeld);
        if (f && !f->isNull())
            bild.loadFromData(f->asBytes());
    }
    m_bild->setPixmap(bild);
}

// Turns the file into the bytes of the picture field and stores the row at once. False means that
// there was no row or that a step failed; a failure is cancelled and reported with the texts of
// the caller.
bool TFStammtabelle::Bild_Laden(const QString& Datei, const QString& Routine, const QString& Fehlertext)
{
    if (!qry_Tabelle->active() || qry_Tabelle->isEmpty())
        return false;
    try {
        const QImage bild(Datei);
        // Thrown so that an unreadable file takes the same way as a database error: cancel,
        // message, false.
        if (bild.isNull())
            throw mv::db::Error(QStringLiteral("Die Datei \"%1\" enthält kein lesbares Bild.").arg(Datei));
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        // Whatever the format of the file, the field receives a BMP; the buffer has to be open for
        // writing before this.
        bild.save(&puffer, "BMP");
        if (!qry_Tabelle->isEditing())
            qry_Tabelle->edit();
        qry_Tabelle->fieldByName(m_bildfeld).setAsBytes(daten);
        // Stores the whole row, so other values typed into it before go along.
        _Stammzeile_Speichern(qry_Tabelle);
        return true;
    } catch (const std::exception& e) {
        // Cancelling drops the row's other pending values together with the picture.
        if (qry_Tabelle->isEditing())
            qry_Tabelle->cancel();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qry_Tabelle, Routine, Fehlertext + kCrLf + mv::db::fehlerText(e), QString(),
                                                &e);
        return false;
    }
}

bool TFStammtabelle::Bild_Entfernen(const QString& Routine, const QString& Fehlertext)
{
    if (!qry_Tabelle->active() || qry_Tabelle->isEmpty())
        return false;
    try {
        if (!qry_Tabelle->isEditing())
            qry_Tabelle->edit();
        // Sets the field to null, which bildZeigen shows as an empty label once the row is stored.
        qry_Tabelle->fieldByName(m_bildfeld).clear();
        _Stammzeile_Speichern(qry_Tabelle);
        return true;
    } catch (const std::exception& e) {
        if (qry_Tabelle->isEditing())
            qry_Tabelle->cancel();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qry_Tabelle, Routine, Fehlertext + kCrLf + mv::db::fehlerText(e), QString(),
                                                &e);
        return false;
    }
}

QString TFStammtabelle::Routine(const QString& Was) const
{
    // Gives the place named in error messages, such as "TFWaehrung.AdvGlowBtn_SaveClick()".
    return className() + QLatin1Char('.') + Was;
}

// --- set-up ----------------------------------------------------------------------------------

void TFStammtabelle::FormCreate()
{
    // Evaluates what the subclass has declared, so columns or editors added later reach neither
    // the grid nor the writing. Opening comes last, when grid, writing and connection are ready
    // for the first row.
    QList<TRasterSpalte> spalten;
    for (int i = 0; i < m_gridspalten.size(); ++i)
        spalten.append({m_gridspalten[i].first, m_gridspalten[i].second, false, QColor(), m_zeichen[i]});
    _Raster_Einrichten(grdTabelle, ds_Tabelle, spalten);
    grdTabelle->KeyField = m_schluessel;

    // the data module writes the key and the columns by the key
    _Stammtabelle_Schreiben_Einrichten(qry_Tabelle, m_tabelle, m_schluessel,
                                       m_spalten.isEmpty() ? m_editorfelder : m_spalten);

    fensterbau::anbinden({ta_Tabelle}, {qry_Tabelle});
    Oeffnen();
}

bool TFStammtabelle::Oeffnen()
{
    // Without the data module the query stays closed, and the actions then return at their test
    // for an open query.
    if (!_dataGlobal)
        return false;
    mv::vcl::WaitCursor sanduhr;
    try {
        if (!ta_Tabelle->active())
            ta_Tabelle->start();
        // Lets the subclass prepare the query just before it opens; an exception there is handled
        // like a failed opening.
        Abfrage_Vorbereiten();
        qry_Tabelle->open();
        // Called directly so that picture and subclass are up to date after an opening without
        // rows as well.
        bildZeigen();
        Zeile_Gewechselt();
        return true;
    } catch (const std::exception& e) {
        // A failed opening must not leave the transaction started above hanging.
        transaktionZuruecknehmen(ta_Tabelle, true);
        _Fehlermeldung_Dataset(qry_Tabelle, Routine(QStringLiteral("FQuorForm_MVShow()")),
                                            m_oeffnungsfehler + kCrLf + mv::db::fehlerText(e), QString(), &e);
        return false;
    }
}

bool TFStammtabelle::closeQuery()
{
    // A row that cannot be stored keeps the window open; the base class is asked only after that.
    if (!Speichern())
        return false;
    return TFQuorForm_MV::closeQuery();
}

void TFStammtabelle::doDestroy()
{
    try {
        // Saving was the matter of closeQuery; what is still pending here is dropped. Errors are
        // swallowed so that the transaction is still wound up and the base still runs.
        if (qry_Tabelle->isEditing())
            qry_Tabelle->cancel();
        qry_Tabelle->close();
    } catch (const std::exception&) {
    }
    fensterbau::abschliessen(ta_Tabelle);
    TFQuorForm_MV::doDestroy();
}

// --- actions ---------------------------------------------------------------------------------

void TFStammtabelle::Hinzufuegen()
{
    if (!qry_Tabelle->active())
        return;
    // The pending row goes first: if it cannot be stored, the user stays on it and is not asked
    // about a new one.
    if (!Speichern())
        return;
    if (!m_neuFrage.isEmpty()
        && mv::vcl::messageDlg(m_neuFrage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    try {
        if (!ta_Tabelle->active())
            ta_Tabelle->start();
        // Triggers onNewRecord, and with it the drawing of the key and the presets.
        qry_Tabelle->append();
    } catch (const std::exception& e) {
        // If the key cannot be drawn, for example, the half-made row is removed again.
        if (qry_Tabelle->isEditing())
            qry_Tabelle->cancel();
        fensterbau::datenbankfehler(qry_Tabelle, Routine(QStringLiteral("AdvGlowBtn_AddClick()")), e);
        return;
    }
    if (m_ersterEditor)
        m_ersterEditor->setFocus();
    else
        grdTabelle->setFocus();
}

bool TFStammtabelle::Speichern()
{
    // True means "nothing pending", not "something was written": a closed query or an untouched
    // row passes as well.
    if (!qry_Tabelle->active() || !qry_Tabelle->isEditing())
        return true;
    try {
        _Stammzeile_Speichern(qry_Tabelle);
        return true;
    } catch (const mv::db::UpdateConflict& k) {
        // another workstation changed the row since it was read: read anew
        // (nothing pending then) or keep the typed values
        _Zeilenkonflikt_Klaeren(qry_Tabelle, k.message());
        // If the row was read anew, no edit is left and the caller may go on. If the typed values
        // were kept, false stops it.
        return !qry_Tabelle->isEditing();
    } catch (const std::exception& e) {
        // The subclass sees the error first. If it reports it as dealt with, the standard message
        // is left out and only the state of the row decides.
        if (Speicherfehler(e))
            return !qry_Tabelle->isEditing();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(
                qry_Tabelle, Routine(QStringLiteral("AdvGlowBtn_SaveClick()")),
                QStringLiteral("Die Daten sind unvollständig und können nicht gespeichert werden.") + kCrLf
                    + mv::db::fehlerText(e),
                QString(), &e);
        return false;
    }
}

bool TFStammtabelle::Loeschen_Bestaetigen()
{
    return mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Datensatz löschen?"), mv::vcl::MsgType::Confirmation,
                               mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}

void TFStammtabelle::Loeschen()
{
    if (!qry_Tabelle->active())
        return;
    if (qry_Tabelle->state() == mv::db::DataSetState::Insert) {
        // a row not stored yet is simply dropped
        qry_Tabelle->cancel();
        return;
    }
    // The order counts: an edit is stored first, then a row must exist, and only then comes the
    // question, whose text may read that row.
    if (!Speichern() || qry_Tabelle->isEmpty() || !Loeschen_Bestaetigen())
        return;
    try {
        _Stammzeile_Loeschen(qry_Tabelle);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Tabelle, Routine(QStringLiteral("AdvGlowBtn_DeleteClick()")), e);
        // After a failed delete the rows are read anew, so the grid shows what the database holds.
        Aktualisieren();
    }
}

void TFStammtabelle::Aktualisieren()
{
    if (!Speichern())
        return;
    // The key is remembered because closing loses the position; the value stays invalid if there
    // is no row to return to.
    const QVariant schluessel = qry_Tabelle->active() && !qry_Tabelle->isEmpty()
                                    ? qry_Tabelle->fieldByName(m_schluessel).value()
                                    : QVariant();
    qry_Tabelle->close();
    try {
        // Ending the transaction lets Oeffnen start a new one, which sees what others have
        // committed meanwhile. An error here does not keep the table from being opened again.
        transaktionFestschreiben(ta_Tabelle);
    } catch (const std::exception&) {
    }
    if (Oeffnen() && schluessel.isValid())
        qry_Tabelle->locate(m_schluessel, schluessel);
}

void TFStammtabelle::Verwerfen()
{
    if (!qry_Tabelle->active() || !qry_Tabelle->isEditing())
        return;
    // Cancelling comes first, while the query still stands in its transaction; then the
    // transaction is taken back as well.
    qry_Tabelle->cancel();
    transaktionZuruecknehmen(ta_Tabelle, true);
}

void TFStammtabelle::keyDown(mv::vcl::KeyEventArgs& args)
{
    QWidget* fokus = focusWidget();
    // The focus decides on the meaning of a key. Insert and Delete act on rows only in the grid;
    // in the strip they keep their use in editing text.
    const bool imRaster = liegtIn(fokus, grdTabelle);
    const bool imEditor = liegtIn(fokus, pnlEditor);
    switch (args.key) {
    case Qt::Key_Escape:
        // With nothing pending, Escape is passed on to the base class.
        if (qry_Tabelle->isEditing()) {
            mv::vcl::guarded([this] { Verwerfen(); });
            args.handled = true;
            return;
        }
        break;
    case Qt::Key_Insert:
        if (imRaster) {
            mv::vcl::guarded([this] { Hinzufuegen(); });
            args.handled = true;
            return;
        }
        break;
    case Qt::Key_Delete:
        if (imRaster) {
            mv::vcl::guarded([this] { Loeschen(); });
            args.handled = true;
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the strip saves; the character itself is swallowed
        if (imEditor && !qobject_cast<QPushButton*>(fokus)) {
            mv::vcl::guarded([this] { Speichern(); });
            args.handled = true;
            return;
        }
        break;
    default: break;
    }
    TFQuorForm_MV::keyDown(args);
}
