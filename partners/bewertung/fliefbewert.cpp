/*
 * Shows supplier evaluations in a grid edited in place, with filter fields above and the criterion
 * choice below. _Bereich_Einstellen posts a pending row, remembers the current number and lets the
 * base class reload; the base comes back through Abfrage_Bilden for the SQL and Geladen for title
 * and position. Edits run through dataset events: onNewRecord fills a row, beforePost may refuse
 * it, afterPost and afterDelete deal with the transaction. Speichern is the gate for closing,
 * reloading and appending, since its false result means a row is still pending. Until m_lesen is
 * set, nothing is read.
 */
#include "partners/bewertung/fliefbewert.h"

#include <algorithm>

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "partners/bewertung/liefbewertung.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// The columns handed to schreibSql for writing to LIEFBEWERT. LIEFERANTENNAME and KRITERIUM, which
// the grid also shows, are not among them, so a new stored column has to be added here as well as
// to the grid.
const char* const kSpalten[] = {"LIEFNR",    "BESTNR",         "BESTPOS", "LIEFERSCHPOS", "ARTIKELNR",
                                "KUNDENNR",  "KRITERIUMNR",    "DATUM",   "SCHLAGWORTTEXT", "MELDUNG",
                                "KENNZEICHEN", "DATEINAME",    "QS_MELDUNG_NUMMER"};

void fehler(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

} // namespace

TFLiefBewert::TFLiefBewert(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFLiefBewert"), QStringLiteral("Übersicht über Lieferantenbewertungen"),
        QStringLiteral("Hier sehen Sie eine Übersicht über alle erfassten Lieferantenbewertungen. Sie können hier neue "
                       "Bewertungen erfassen oder bestehende Bewertungen löschen. Alternativ können "
                       "Lieferantenbewertungen auch in der Bestellung erfasst werden. Verwenden Sie die rechte Maustaste "
                       "in der Liste, um den zugehörigen Mängelbericht zu bearbeiten."));
    // NUMMER is also the grid's KeyField and the value Geladen looks for after a reload, so these
    // places must agree.
    Schluessel_Setzen(QStringLiteral("LIEFBEWERT"), QStringLiteral("NUMMER"));
    resize(1100, 650);
    // The members assigned from ta_Liste, qry_Liste, ds_Liste and grd_Liste are second names for
    // the base's objects, not new ones. Changing the object name means a lookup by the former name
    // no longer finds them.
    ta_Lesen = ta_Liste;
    ta_Lesen->setObjectName(QStringLiteral("ta_Lesen"));
    qry_LiefBewert = qry_Liste;
    qry_LiefBewert->setObjectName(QStringLiteral("qry_LiefBewert"));
    fensterbau::schreibSql(qry_LiefBewert, QStringLiteral("LIEFBEWERT"), kSpalten);
    ds_LiefBewert = ds_Liste;
    ds_LiefBewert->setObjectName(QStringLiteral("ds_LiefBewert"));

    // the filter fields, each with its title above it
    auto* felder = new QWidget(pnl_Filter);
    auto* filter = new QHBoxLayout(felder);
    filter->setContentsMargins(0, 0, 0, 0);
    // Builds a titled line edit and appends it to the filter row, so the order of the calls is the
    // order on screen. An empty title still adds a label, as for edt_BestPos, whose meaning is
    // covered by the title of the field before it.
    auto feld = [felder, filter](const char* name, const QString& titel) {
        auto* f = new QFormLayout;
        auto* e = benannt(new QLineEdit(felder), name);
        f->addRow(new QLabel(titel, felder));
        f->addRow(e);
        filter->addLayout(f);
        return e;
    };
    edt_LiefNr = feld("edt_LiefNr", QStringLiteral("Lieferanten-\r\nnummer"));
    edt_BestNr = feld("edt_BestNr", QStringLiteral("Bestellnummer/\r\nBestellposition"));
    edt_BestPos = feld("edt_BestPos", QString());
    edt_LieferschPos = feld("edt_LieferschPos", QStringLiteral("Lieferschein-\r\nposition"));
    cb_Kennzeichen = benannt(new QComboBox(felder), "cb_Kennzeichen");
    // The blank entry must stay at index 0, because Bereich_Zeigen falls back to that index for a
    // kind it does not find.
    cb_Kennzeichen->addItem(QString(), QString());
    cb_Kennzeichen->addItem(QStringLiteral("Artikel"), QStringLiteral("A"));
    cb_Kennzeichen->addItem(QStringLiteral("Material"), QStringLiteral("M"));
    filter->addWidget(new QLabel(QStringLiteral("Kennzeichen"), felder));
    filter->addWidget(cb_Kennzeichen);
    edt_Teilenummer = feld("edt_Teilenummer", QStringLiteral("Teilenummer%"));
    edt_DatumAb = feld("edt_DatumAb", QStringLiteral("Datum ab"));
    edt_DatumBis = feld("edt_DatumBis", QStringLiteral("Datum bis"));
    cb_Bericht = benannt(new QComboBox(felder), "cb_Bericht");
    cb_Bericht->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Bericht->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    cb_Bericht->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    // Index 2 is "<Keine Auswahl>" with the data "X", so the report filter starts without a
    // choice; inserting an entry before it would change this default.
    cb_Bericht->setCurrentIndex(2);
    filter->addWidget(new QLabel(QStringLiteral("Mängelbericht /\r\nQS-Bericht\r\nvorhanden"), felder));
    filter->addWidget(cb_Bericht);
    Filterleiste()->addWidget(felder);
    Action_Aktualisieren->setToolTip(QStringLiteral("Daten gemäß Filter aktualisieren"));
    Filterleiste()->addWidget(btn_Aktualisieren, 0, Qt::AlignBottom);
    Filterleiste()->addStretch(1);
    lbl_Titel = benannt(new QLabel(QStringLiteral("Lieferantenbewertungen"), pnl_Filter), "lbl_Titel");
    Filterzeile_Neu()->addWidget(lbl_Titel);

    grd_Bewertungen = grd_Liste;
    grd_Bewertungen->setObjectName(QStringLiteral("grd_Bewertungen"));
    // The criterion is set through cb_Kriterium, the file name and the report number through the
    // popup's commands. The names DATEINAME and QS_MELDUNG_NUMMER are compared literally when a
    // title is clicked and when the popup opens, so they must not be changed here alone.
    _Raster_Einrichten(grd_Bewertungen, ds_LiefBewert,
                       {{QStringLiteral("LIEFNR"), QStringLiteral("Lieferant"), true},
                        {QStringLiteral("LIEFERANTENNAME"), QStringLiteral("Lieferantenname *")},
                        {QStringLiteral("BESTNR"), QStringLiteral("Bestell-~nummer *"), true},
                        {QStringLiteral("BESTPOS"), QStringLiteral("Bestell-~position"), true},
                        {QStringLiteral("LIEFERSCHPOS"), QStringLiteral("Lieferschein-~position *"), true},
                        {QStringLiteral("KENNZEICHEN"), QStringLiteral("Kz"), true},
                        {QStringLiteral("ARTIKELNR"), QStringLiteral("Teile-/Materialnummer *"), true},
                        {QStringLiteral("DATUM"), QStringLiteral("Datum"), true},
                        {QStringLiteral("KRITERIUM"), QStringLiteral("Bewertungskriterium")},
                        {QStringLiteral("SCHLAGWORTTEXT"), QStringLiteral("Info-Text"), true},
                        {QStringLiteral("MELDUNG"), QStringLiteral("Meldung"), true},
                        {QStringLiteral("DATEINAME"), QStringLiteral("Externer~Mängel-~bericht *")},
                        {QStringLiteral("QS_MELDUNG_NUMMER"), QStringLiteral("QS-Bericht *")}});
    grd_Bewertungen->KeyField = QStringLiteral("NUMMER");
    // The commands of this window work on the query's current row, so there is no selection of
    // several rows to handle.
    grd_Bewertungen->MultiSelect = false;

    // the criterion of the row below the list; "Neu", "Löschen" (the
    // window's own, in the list), "Speichern"; no print, no export buttons
    auto* unten = new QWidget(this);
    auto* zeile = new QHBoxLayout(unten);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(new QLabel(QStringLiteral("Bewertungskriterium"), unten));
    cb_Kriterium = benannt(new QComboBox(unten), "cb_Kriterium");
    zeile->addWidget(cb_Kriterium);
    zeile->addStretch(1);
    Unterbereich_Setzen(unten);
    Action_Neu->setToolTip(QStringLiteral("neue Lieferantenbewertung anlegen"));
    Action_Loeschen->setToolTip(QStringLiteral("unten selektierte Bewertung löschen"));
    for (QAction* a : {Action_Neu, Action_Loeschen})
        Aktion_Anbieten(a, true);
    for (QAction* a : {Action_Aendern, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    btn_Speichern = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    // The position is one behind btn_Loeschen: with that button at index 1, this one goes to 2. If
    // the button were not in the layout, indexOf would give -1 and the new one would land at 0.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen) + 1, btn_Speichern);

    // "Aktualisieren" posts a pending row first; "Schließen" too
    disconnect(Action_Aktualisieren, &QAction::triggered, this, nullptr);
    // Connections from the action to this window were dropped just before, so a click runs this
    // handler alone and cannot reload past a pending row.
    connect(Action_Aktualisieren, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Bereich_Einstellen(); }); });
    connect(btn_Speichern, &QPushButton::clicked, this, &TFLiefBewert::Speichern);
    disconnect(btn_Schliessen, &QPushButton::clicked, this, nullptr);
    // A refused row keeps the window open, so that the user can complete it.
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        if (Speichern())
            close();
    });
    // The activated signal comes from a choice by the user, not from code that fills the box or
    // sets its index, so filling the box in doShow does not touch a row.
    connect(cb_Kriterium, &QComboBox::activated, this, [this](int i) {
        if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
            return;
        // A row already being edited or just appended is left in its state; calling edit is needed
        // only from Browse.
        if (qry_LiefBewert->state() == mv::db::DataSetState::Browse)
            qry_LiefBewert->edit();
        // The item data holds the criterion's number, which is what gets stored and checked before
        // posting; the text is set beside it so that the grid shows the new name at once.
        qry_LiefBewert->fieldByName(QStringLiteral("KRITERIUMNR")).setValue(cb_Kriterium->itemData(i));
        qry_LiefBewert->fieldByName(QStringLiteral("KRITERIUM")).setValue(cb_Kriterium->itemText(i));
    });

    // Has to come after grd_Bewertungen is assigned, because the popup and the title click are
    // attached to that grid.
    berichteAufbauen();

    // Runs inside post, whoever calls it. Throwing Abort stops the post after the user has been
    // told what is missing, and Speichern turns it into false without a second message.
    qry_LiefBewert->beforePost = [](mv::db::DataSet& ds) {
        const QString fehlt = liefbewertung::fehlendeAngaben(ds.fieldByName(QStringLiteral("LIEFNR")).value(),
                                                            ds.fieldByName(QStringLiteral("KRITERIUMNR")).value());
        if (!fehlt.isEmpty()) {
            fehler(liefbewertung::mindestangabenText(fehlt));
            throw mv::db::Abort();
        }
    };
    qry_LiefBewert->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_Lesen);
    };
    // Copies the handler as it is now, so this must follow the assignment of afterPost; a later
    // change to one does not reach the other.
    qry_LiefBewert->afterDelete = qry_LiefBewert->afterPost;
    // Called when Neu appends a row. The number is fetched right away, so the row has its key
    // before it is posted.
    qry_LiefBewert->onNewRecord = [this](mv::db::DataSet& ds) {
        auto p = datenzugriff::prozedur(ta_Lesen, QStringLiteral("LIEFBEWERT_NEXTNUMMER"));
        p->execProc();
        ds.fieldByName(QStringLiteral("NUMMER")).setValue(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        // The date range and the report choice are not copied, since they serve the search and are
        // no values of a new row.
        TLiefBewertFelder f;
        f.LiefNr = edt_LiefNr->text();
        f.BestNr = edt_BestNr->text();
        f.BestPos = edt_BestPos->text();
        f.LieferschPos = edt_LieferschPos->text();
        f.Kennzeichen = cb_Kennzeichen->currentData().toString();
        f.Teilenummer = edt_Teilenummer->text();
        QVariantMap werte;
        // Even when a filter text is invalid, the values that neueWerte did deliver are entered;
        // the message follows, and the row stays open for correction.
        const bool ok = liefbewertung::neueWerte(f, werte);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            ds.fieldByName(it.key()).setValue(it.value());
        if (!ok)
            fehler(liefbewertung::Ungueltige_Angabe);
    };
}

TFLiefBewert::~TFLiefBewert() = default;

void TFLiefBewert::FormCreate()
{
    // opened from the menu the list stays empty until "Aktualisieren"
    m_lesen = false;
    // m_lesen is cleared before the base runs, so if the base asks for a query during creation,
    // Abfrage_Bilden answers false.
    TFListenfenster::FormCreate();
    // the filter fields are the window's own
    pnl_Filter->show();
}

void TFLiefBewert::doShow()
{
    TFListenfenster::doShow();
    // The criteria are loaded once; showing the window again must not append them a second time.
    // If nothing was loaded, the next show tries again.
    if (cb_Kriterium->count() > 0)
        return;
    try {
        datenzugriff::gebunden(ta_Lesen);
        // The transaction is shared with the list and may already be running, so it is started
        // only when inactive.
        if (!ta_Lesen->active())
            ta_Lesen->start();
        auto q = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select lbk.NUMMER, lbk.KRITERIUM from LIEFBEWERTKRIT lbk "
                                                              "order by lbk.KRITERIUM"));
        q->open();
        // The select gives the number first and the name second, while addItem wants the text
        // first, hence the swapped indexes.
        for (; !q->eof(); q->next())
            cb_Kriterium->addItem(q->field(1).asString(), q->field(0).asInteger());
        q->close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFLiefBewert.FormShow()"),
                                    QStringLiteral("Fehler beim Ausführen der Abfrage (Bewertungskriterien)."),
                                    datenzugriff::fehlerText(e), &e);
    }
}

void TFLiefBewert::Bereich_Zeigen(const TBewertungsbereich& Bereich)
{
    edt_LiefNr->setText(Bereich.LiefNr);
    edt_BestNr->setText(Bereich.BestNr);
    edt_BestPos->setText(Bereich.BestPos);
    edt_LieferschPos->setText(Bereich.LieferschPos);
    edt_Teilenummer->setText(Bereich.Teilenummer);
    // findData gives -1 for a kind that is not offered, and max turns it into 0, the blank entry;
    // "M" gives 2.
    cb_Kennzeichen->setCurrentIndex(std::max(0, cb_Kennzeichen->findData(Bereich.Kennzeichen)));
    if (Bereich.NurAnsehen)
        for (QPushButton* b : {btn_Neu, btn_Loeschen})
            b->setEnabled(false);
    // Comes last, because the load reads the filter fields and the kind as they stand at that
    // moment.
    _Bereich_Einstellen();
}

void TFLiefBewert::_Bereich_Einstellen()
{
    // Must precede the reload, which would otherwise run while an edit is pending; a refused row
    // leaves the list as it was.
    if (!Speichern())
        return;
    // Taken after the post, so a row just added is found again too. With no list or an empty one
    // it stays -1, and Geladen does not search.
    m_nummer = -1;
    if (qry_LiefBewert->active() && !qry_LiefBewert->isEmpty())
        m_nummer = qry_LiefBewert->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // From here on Abfrage_Bilden delivers a query and reported changes from elsewhere are passed
    // to the base; nothing in this class resets the flag after creation.
    m_lesen = true;
    Aktualisieren();
}

bool TFLiefBewert::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // No message here: this is the ordinary state before the first load, not an error.
    if (!m_lesen)
        return false;
    TLiefBewertFelder f;
    f.LiefNr = edt_LiefNr->text();
    f.BestNr = edt_BestNr->text();
    f.BestPos = edt_BestPos->text();
    f.LieferschPos = edt_LieferschPos->text();
    f.Kennzeichen = cb_Kennzeichen->currentData().toString();
    f.Teilenummer = edt_Teilenummer->text();
    f.DatumAb = edt_DatumAb->text();
    f.DatumBis = edt_DatumBis->text();
    f.Bericht = cb_Bericht->currentData().toString();
    if (liefbewertung::listeSql(f, Sql, Werte))
        return true;
    // a filter that is no valid value empties the list
    grd_Bewertungen->Clear();
    // Besides emptying the list, a closed query makes Neu, Loeschen and the report commands return
    // at once, because they test active first.
    qry_LiefBewert->close();
    lbl_Titel->setText(QStringLiteral("Lieferantenbewertungen"));
    fehler(liefbewertung::Ungueltige_Angabe);
    return false;
}

void TFLiefBewert::Geladen()
{
    // A closed query has no count to show, so the title goes back to its plain form; with 12 rows
    // it would read "Lieferantenbewertungen [Anzahl: 12]".
    if (!qry_LiefBewert->active()) {
        lbl_Titel->setText(QStringLiteral("Lieferantenbewertungen"));
        return;
    }
    lbl_Titel->setText(QStringLiteral("Lieferantenbewertungen [Anzahl: %1]").arg(qry_LiefBewert->recordCount()));
    if (m_nummer > 0)
        grd_Bewertungen->Locate(QStringLiteral("NUMMER"), QString::number(m_nummer));
}

void TFLiefBewert::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // A reload would disturb the row being typed, and before the first load the list is meant to
    // stay empty, so in both cases the report is not passed on.
    if (m_lesen && !qry_LiefBewert->isEditing())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

void TFLiefBewert::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        // Clearing the key marks it as handled, and the return keeps the base from acting on F5 as
        // well.
        args.key = 0;
        mv::vcl::guarded([this] { _Bereich_Einstellen(); });
        return;
    }
    TFListenfenster::keyDown(args);
}

void TFLiefBewert::Neu()
{
    // Does nothing before a list is loaded. A pending row has to be posted first, because append
    // would leave it.
    if (!qry_LiefBewert->active() || !Speichern())
        return;
    qry_LiefBewert->append();
}

bool TFLiefBewert::Speichern()
{
    // Nothing to post counts as success, so callers can read true as permission to go on.
    if (!qry_LiefBewert->active() || !qry_LiefBewert->isEditing())
        return true;
    try {
        // beforePost may throw Abort from here. It is caught apart from other errors because its
        // message has already been shown; database errors are reported in the second handler.
        qry_LiefBewert->post();
        return true;
    } catch (const mv::db::Abort&) {
        // refused by the minimum-data check (the box was shown)
        return false;
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_LiefBewert, QStringLiteral("TFLiefBewert.Speichern()"), e);
        return false;
    }
}

void TFLiefBewert::Loeschen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return;
    // Anything but Yes, including closing the box, leaves the row untouched.
    if (mv::vcl::messageDlg(QStringLiteral("Soll die aktuelle Bewertung wirklich gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    try {
        if (qry_LiefBewert->state() != mv::db::DataSetState::Browse)
            qry_LiefBewert->cancel();
        // Triggers afterDelete, which handles the transaction just as after a post.
        qry_LiefBewert->deleteRecord();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_LiefBewert, QStringLiteral("TFLiefBewert.Loeschen()"), e);
    }
}
