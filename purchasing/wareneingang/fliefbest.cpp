/*
 * Shows the LIEFBEST rows of one purchase position, newest number first, with three entry fields
 * below the list that mirror the highlighted row. The opener sets BestellNr and Position before
 * showing the window, because doShow loads the list with them. A move to another row goes through
 * zeileGewechselt, which fills the fields and locks or unlocks them, while "Neu" empties them and
 * sets m_neu. That flag decides whether saving inserts or changes, and zeileGewechselt resets it.
 * Writes go through T_dataWareneingang, and a successful one is followed by a reload.
 */
#include "purchasing/wareneingang/fliefbest.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/wareneingang/wareneingangsbuchung.h"

TFLiefBest::TFLiefBest(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFLiefBest"), QStringLiteral("Lieferung vom Lieferanten"),
        QStringLiteral("Tragen Sie hier manuell die Lieferungen vom Lieferanten ein, wenn keine Lagerbuchung zugrunde liegt "
                       "oder wenn es sich um Teile handelt, die keine Lagerteile sind. Beim Buchen über den Wareneingang "
                       "bzw. Rücklieferungen mit Lagerbuchung werden hier automatisch Eintragungen getätigt. Derartige "
                       "Lieferungen dürfen hier auch nicht gelöscht werden. Hinweis: Eine Korrektur der Eintragungen an "
                       "dieser Stelle bewirkt keine Lagerkorrektur. Um eine über den Wareneingang gebuchte Lieferung zu "
                       "korrigieren, führen Sie bitte im Wareneingang eine entsprechende Gegenbuchung mit negativer "
                       "Liefermenge durch. Eine Korrektur im Lager reicht hierfür nicht aus!"));
    ip_Kopf->SetTitle(QStringLiteral("Lieferungen vom Lieferanten"));
    resize(760, 480);
    dataWareneingang = new T_dataWareneingang(this);
    // These are second pointers to objects the base window already holds, not new ones, so they
    // must not be deleted separately. The object names change with them, which matters to a lookup
    // by name.
    ta_Lokal = ta_Liste;
    ta_Lokal->setObjectName(QStringLiteral("ta_Lokal"));
    ibLiefbest = qry_Liste;
    ibLiefbest->setObjectName(QStringLiteral("ibLiefbest"));
    ds_Liefbest = ds_Liste;
    ds_Liefbest->setObjectName(QStringLiteral("ds_Liefbest"));
    grd_Liefbest = grd_Liste;
    grd_Liefbest->setObjectName(QStringLiteral("grd_Liefbest"));
    // The case expression turns the booking code into text for the grid. The raw BUCHUNGTYP still
    // arrives with lb.* and is what zeileGewechselt tests. A code outside these four gives null,
    // as there is no else branch.
    Abfrage_Setzen(QStringLiteral(
        "select lb.*, case when (lb.BUCHUNGTYP = 'LWE') then 'Lieferung über Wareneingangsbuchung' when (lb.BUCHUNGTYP = "
        "'LMB') then 'Lieferung über manuelle Buchung' when (lb.BUCHUNGTYP = 'RLB') then 'Rücklieferung mit "
        "Lagerbuchung' when (lb.BUCHUNGTYP = 'RMB') then 'Rücklieferung ohne Lagerbuchung' end as BUCHUNGTYP_ANZEIGE "
        "from LIEFBEST lb"));
    // the kind of the goods receipts: a booking elsewhere shows at once
    Schluessel_Setzen(QStringLiteral("LIEFBEST"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Liefermenge"));
    Spalte(QStringLiteral("LDATUM"), QStringLiteral("Lieferdatum"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
    Spalte(QStringLiteral("BUCHUNGTYP_ANZEIGE"), QStringLiteral("Einbuchungshinweis"));

    // the fields of the highlighted (or the new) delivery below the list
    auto* bereich = new QWidget(this);
    auto* felder = new QHBoxLayout(bereich);
    felder->setContentsMargins(0, 0, 0, 0);
    edMenge = new QLineEdit(bereich);
    edMenge->setObjectName(QStringLiteral("edMenge"));
    edDatum = fensterbau::datumsfeld(bereich, "edDatum");
    edBemerkung = new QLineEdit(bereich);
    edBemerkung->setObjectName(QStringLiteral("edBemerkung"));
    // QLineEdit applies this limit to setText as well as to typing, so the field holds at most 100
    // characters.
    edBemerkung->setMaxLength(100);
    felder->addWidget(new QLabel(QStringLiteral("Liefermenge"), bereich));
    felder->addWidget(edMenge);
    felder->addWidget(new QLabel(QStringLiteral("Lieferdatum"), bereich));
    felder->addWidget(edDatum);
    felder->addWidget(new QLabel(QStringLiteral("Bemerkung"), bereich));
    felder->addWidget(edBemerkung, 1);
    Unterbereich_Setzen(bereich);

    // "Neu" takes a new delivery in the fields; nothing opens a record window
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, false);
    btn_Neu->setToolTip(QStringLiteral("Neue Lieferung eintragen"));
    btn_Loeschen->setToolTip(QStringLiteral("Aktuelle Lieferung löschen"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    btn_Speichern = fensterbau::knopf(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"),
                                      QStringLiteral("Änderungen speichern"));
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen) + 1, btn_Speichern);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_SpeichernClick(); }); });
    // This ties the fields to the list: moving to another row refills them and drops a new
    // delivery that has not been saved yet.
    ibLiefbest->afterScroll = [this](mv::db::DataSet&) { zeileGewechselt(); };
}

void TFLiefBest::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // Both values are bound when the list is loaded, not when the window is built. If the opener
    // sets neither, both stay -1 and the query asks for order -1, position -1.
    Sql << QStringLiteral("lb.BESTNR = :iBestellNr and lb.POS = :iPosition");
    Werte.insert(QStringLiteral("iBestellNr"), BestellNr);
    Werte.insert(QStringLiteral("iPosition"), Position);
}

QString TFLiefBest::Reihenfolge() const
{
    return QStringLiteral("order by lb.NUMMER desc");
}

void TFLiefBest::doShow()
{
    TFListenfenster::doShow();
    Aktualisieren();
}

void TFLiefBest::Geladen()
{
    // The fields are refreshed here too, so that they match the list after a load even if it is
    // empty; in that case quantity and remark are cleared.
    m_neu = false;
    zeileGewechselt();
}

int TFLiefBest::aktuelleNummer() const
{
    // -1 stands for "no row". Callers test for a number above 0, so a closed query and an empty
    // list are handled alike.
    if (!ibLiefbest->active() || ibLiefbest->isEmpty())
        return -1;
    return ibLiefbest->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TFLiefBest::zeileGewechselt()
{
    m_neu = false;
    const int nr = aktuelleNummer();
    // The test nr > 0 comes first so that BUCHUNGTYP is not read without a row. Delete button and
    // fields follow the same answer, so a row that may not be changed cannot be deleted from here
    // either.
    const bool aenderbar =
        nr > 0 && T_dataWareneingang::_Lieferung_Aenderbar(ibLiefbest->fieldByName(QStringLiteral("BUCHUNGTYP")).asString());
    btn_Loeschen->setEnabled(aenderbar);
    for (QWidget* w : std::initializer_list<QWidget*>{edMenge, edDatum, edBemerkung})
        w->setEnabled(aenderbar);
    if (nr > 0) {
        // btn_SpeichernClick parses this text again with tryStrToFloat, so the two formats must
        // agree.
        edMenge->setText(mv::text::floatToStr(ibLiefbest->fieldByName(QStringLiteral("LMENGE")).asDouble()));
        edDatum->setDate(ibLiefbest->fieldByName(QStringLiteral("LDATUM")).asDateTime().date());
        edBemerkung->setText(ibLiefbest->fieldByName(QStringLiteral("BEMERKUNG")).asString());
    } else {
        // The date keeps its last value; the field is disabled in this case, and Satz_Neu sets it
        // to today.
        edMenge->clear();
        edBemerkung->clear();
    }
}

void TFLiefBest::Satz_Neu()
{
    // From here on the flag, not the highlighted row, decides what saving does. The fields are
    // enabled explicitly because that row may be a locked one, or the list may be empty.
    m_neu = true;
    for (QWidget* w : std::initializer_list<QWidget*>{edMenge, edDatum, edBemerkung})
        w->setEnabled(true);
    edMenge->clear();
    edDatum->setDate(QDate::currentDate());
    edBemerkung->clear();
    edMenge->setFocus();
}

bool TFLiefBest::btn_SpeichernClick()
{
    // Without a row there is nothing to change, but a new delivery can still be saved into an
    // empty list.
    if (!m_neu && aktuelleNummer() <= 0)
        return false;
    double menge = 0;
    if (!mv::text::tryStrToFloat(edMenge->text(), menge)) {
        mv::vcl::messageDlg(QStringLiteral("Falsches Format der Liefermenge."), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    bool ok = false;
    if (m_neu) {
        const TErgebnis<int> nr = dataWareneingang->_Lieferung_Neu(BestellNr, Position, menge,
                                                                   fensterbau::datum(edDatum), edBemerkung->text());
        ok = _Ergebnis_Zeigen(nr, QStringLiteral("TFLiefBest.ibLiefbestNewRecord()"));
        // *nr is read only after success. The reload comes first, since Locate can find the new
        // row only once it is in the list. On failure the method skips both, leaving m_neu and the
        // typed text in place for another try.
        if (ok) {
            _Anzeigen();
            grd_Liefbest->Locate(QStringLiteral("NUMMER"), QString::number(*nr));
        }
        return ok;
    }
    ok = _Ergebnis_Zeigen(dataWareneingang->_Lieferung_Aendern(aktuelleNummer(), menge, fensterbau::datum(edDatum),
                                                               edBemerkung->text()),
                          QStringLiteral("TFLiefBest.Speichern()"));
    if (ok)
        _Anzeigen();
    return ok;
}

void TFLiefBest::Satz_Loeschen(const QString& Schluessel)
{
    // toInt gives 0 for an empty or non-numeric key, so such a key ends here.
    const int nr = Schluessel.toInt();
    if (nr <= 0)
        return;
    const QString routine = QStringLiteral("TFLiefBest.Loeschen()");
    // The deletion is passed as a function of ja instead of being run directly, so _Mit_Rueckfrage
    // decides when it runs and with which answer. The list is reloaded only if the result counts
    // as a success.
    if (_Ergebnis_Zeigen(
            _Mit_Rueckfrage([&](bool ja) { return dataWareneingang->_Lieferung_Loeschen(nr, ja); }, routine), routine))
        _Anzeigen();
}
