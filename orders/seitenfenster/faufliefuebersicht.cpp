// The deliveries of an order's positions.
#include "orders/seitenfenster/faufliefuebersicht.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "orders/seitenfenster/seitenfenster.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbtext.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// Builds the window on the list of the base class: qry_Liste holds the order's positions,
// qryLiefPos the delivery lines shown on the right. Sorting reloads the positions, while moving
// the highlight or changing the filter reads only the deliveries.
TFAufLiefUebersicht::TFAufLiefUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAufLiefUebersicht"), QStringLiteral("Auftragspositionen Lieferungsübersicht"),
                     QStringLiteral("Hier sehen Sie die Lieferscheinpositionen zu den Positionen des Auftrags."));
    resize(1000, 560);
    ta_Liste->setObjectName(QStringLiteral("transLokal"));
    qry_Liste->setObjectName(QStringLiteral("qryAufpos"));
    ds_Liste->setObjectName(QStringLiteral("dsAufpos"));
    grd_Liste->setObjectName(QStringLiteral("brAufpos"));
    grd_Liste->MultiSelect = false;
    qryLiefPos = benannt(new mv::db::Query(this), "qryLiefPos");
    // Both queries share one transaction, which _Hole_LiefPos starts itself when it is not
    // running.
    qryLiefPos->setTransaction(ta_Liste);
    dsLiefPos = benannt(new mv::db::DataSource(this), "dsLiefPos");
    dsLiefPos->setDataSet(qryLiefPos);
    fensterbau::anbinden({ta_Liste}, {qryLiefPos});
    // the list has no refresh button: it reloads when the sort order changes
    // or an order or delivery note was saved
    Aktion_Anbieten(Action_Aktualisieren, false);
    // Changes of these two kinds arrive in Aenderung_Gemeldet.
    Beobachten<aenderung::Auftrag>();
    Beobachten<aenderung::Lieferschein>();

    // the sort order and the title of the positions above the list
    rgSortierung = benannt(new QGroupBox(QStringLiteral(" Sortierung "), this), "rgSortierung");
    auto* sortierung = new QHBoxLayout(rgSortierung);
    rbNachPosition = benannt(new QRadioButton(QStringLiteral("nach Position"), rgSortierung), "rbNachPosition");
    rbNachLieferung = benannt(new QRadioButton(QStringLiteral("nach Lieferung"), rgSortierung), "rbNachLieferung");
    // Preset before the signals are connected further down, so it does not start a load while the
    // order number is still unset. The same goes for rbEinePosition.
    rbNachPosition->setChecked(true);
    sortierung->addWidget(rbNachPosition);
    sortierung->addWidget(rbNachLieferung);
    Filterfeld(QString(), rgSortierung);
    Filterleiste()->addStretch(1);
    ip_Auftragspositionen = benannt(new mv::comp::TInfoPanel(pnl_Filter), "ip_Auftragspositionen");
    ip_Auftragspositionen->SetTitle(QStringLiteral("Auftragspositionen"));
    Filterzeile_Neu()->addWidget(ip_Auftragspositionen);
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position"));
    Spalte(QStringLiteral("LIEFMENGE"), QStringLiteral("Liefermenge"));

    // the fields of the highlighted position and its deliveries on the right
    pnl_Rechts = benannt(new QWidget(this), "pnl_Rechts");
    auto* rechts = new QVBoxLayout(pnl_Rechts);
    rechts->setContentsMargins(0, 0, 0, 0);
    ip_Auftragsdaten = benannt(new mv::comp::TInfoPanel(pnl_Rechts), "ip_Auftragsdaten");
    ip_Auftragsdaten->SetTitle(QStringLiteral("Auftragsdaten Auftrag "));
    rechts->addWidget(ip_Auftragsdaten);
    auto* daten = new QFormLayout;
    // Adds a labelled field bound to ds_Liste, so it follows the highlighted position without code
    // of its own.
    const auto feld = [this, daten](const char* name, const char* feldname, const QString& titel) {
        auto* t = benannt(new mv::vcl::DBText(pnl_Rechts), name);
        t->bind(ds_Liste, QLatin1String(feldname));
        daten->addRow(titel, t);
        return t;
    };
    feld("dbt_Aufpos", "AUFPOS", QStringLiteral("Auftragsposition"));
    feld("dbt_Bestellmenge", "BMENGE", QStringLiteral("Bestellmenge"));
    feld("dbt_Liefermenge", "LIEFMENGE", QStringLiteral("Liefermenge"));
    feld("dbt_Artikelbezeichnung", "ARTIKELBEZ", QStringLiteral("Artikelbezeichnung"));
    feld("dbt_Artikelnummer", "ARTIKELNR", QStringLiteral("Artikelnummer"));
    feld("dbt_Termin", "TERMIN", QStringLiteral("Termin"));
    feld("dbt_Bemerkung", "BEMERKUNG", QStringLiteral("Bemerkung"));
    rechts->addLayout(daten);
    ip_Lieferscheine = benannt(new mv::comp::TInfoPanel(pnl_Rechts), "ip_Lieferscheine");
    ip_Lieferscheine->SetTitle(QStringLiteral("Zugehörige Lieferscheine"));
    rechts->addWidget(ip_Lieferscheine);
    brLiefpos = fensterbau::gitter(pnl_Rechts, "brLiefpos", dsLiefPos,
                                   {{"POS", QStringLiteral("Auftrags-~position")},
                                    {"LIEFERSCHEINNR", QStringLiteral("Liefer-~schein-~nummer *")},
                                    {"LIEFERSCHEINPOS", QStringLiteral("Liefer-~schein-~position")},
                                    {"LMENGE", QStringLiteral("Liefermenge")},
                                    {"DRUCKDATUM", QStringLiteral("Druckdatum")},
                                    {"VERSANDDATUM", QStringLiteral("Versanddatum")}});
    rechts->addWidget(brLiefpos, 1);
    RGLieferungen = benannt(new QGroupBox(QStringLiteral(" Filter "), pnl_Rechts), "RGLieferungen");
    auto* filter = new QVBoxLayout(RGLieferungen);
    rbEinePosition = benannt(new QRadioButton(QStringLiteral("Lieferscheine für eine Auftragsposition"), RGLieferungen),
                             "rbEinePosition");
    rbAllePositionen = benannt(
        new QRadioButton(QStringLiteral("Lieferscheine für alle Auftragsposition"), RGLieferungen), "rbAllePositionen");
    rbEinePosition->setChecked(true);
    filter->addWidget(rbEinePosition);
    filter->addWidget(rbAllePositionen);
    rechts->addWidget(RGLieferungen);
    Seitenbereich_Setzen(pnl_Rechts, true);
    auftragseiten::_Seitenanteil_Setzen(this, pnl_Rechts, 2);

    setCancelButton(btn_Schliessen);
    // A change of choice fires toggled twice, once for the button going off and once for the one
    // going on. Acting only on the latter gives one reload instead of two.
    for (QRadioButton* rb : {rbNachPosition, rbNachLieferung})
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                mv::vcl::guarded([this] { _Hole_Aufpos(); });
        });
    // The positions stay as they are here; only the deliveries are read again.
    for (QRadioButton* rb : {rbEinePosition, rbAllePositionen})
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                mv::vcl::guarded([this] { _Lieferungen_Lesen(); });
        });
    // The highlighted position decides which deliveries are shown. During a reload m_laden holds
    // this back, and Geladen reads them once at the end.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) {
        if (!m_laden)
            mv::vcl::guarded([this] { _Lieferungen_Lesen(); });
    };
    // The column is not looked at: a click on any title opens the delivery note of the current
    // row.
    brLiefpos->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        mv::vcl::guarded([this] { _Lieferschein_Oeffnen(); });
    };
}

TFAufLiefUebersicht::~TFAufLiefUebersicht() = default;

void TFAufLiefUebersicht::FormCreate()
{
    // the order number is a whole number or nothing is listed
    bool ok = false;
    // Blanks around the number are allowed: " 4711 " gives 4711, while "4711a" or an empty key
    // gives 0.
    const int nr = _Formularschluessel(this).Schluessel.trimmed().toInt(&ok);
    AuftragNr = ok ? nr : 0;
    ip_Auftragsdaten->SetTitle(QStringLiteral("Auftragsdaten Auftrag ") + QString::number(AuftragNr));
    // Called last, so that a query built from here on already finds the order number.
    TFListenfenster::FormCreate();
}

// A full reload is enough for a new sort order, since Abfrage_Bilden reads the buttons each time.
void TFAufLiefUebersicht::_Hole_Aufpos()
{
    Aktualisieren();
}

// First half of a reload, with Geladen as the second: this one remembers the position and sets
// m_laden, the other one goes back to it and clears the flag. A change to one needs the other
// checked. Position 0 stands for nothing remembered, as with a closed or empty list.
bool TFAufLiefUebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // a reload keeps the highlighted position; moving through the rows while
    // they are read does not read deliveries
    m_position = qry_Liste->active() && !qry_Liste->isEmpty() ? qry_Liste->fieldByName(QStringLiteral("AUFPOS")).asInteger() : 0;
    m_laden = true;
    QStringList sql{QStringLiteral("select * from AUFPOS ap "), QStringLiteral("where ap.AUFTRAGNR = :AUFTRAGNR "),
                    QStringLiteral("and ap.PREISART = 'A' ")};
    // LIEFERKZ is the only sort key in the second case, so positions with the same value come in
    // no fixed order.
    sql << (rbNachLieferung->isChecked() ? QStringLiteral("order by ap.LIEFERKZ ") : QStringLiteral("order by ap.AUFPOS "));
    Sql = sql.join(QLatin1Char('\n'));
    Werte.insert(QStringLiteral("AUFTRAGNR"), AuftragNr);
    return true;
}

// With position 30 highlighted, a change of sorting rebuilds the list and the highlight returns to
// 30, wherever it now stands. The result of locate is not used, so a position that has gone is no
// error.
void TFAufLiefUebersicht::Geladen()
{
    if (m_position > 0 && qry_Liste->active())
        qry_Liste->locate(QStringLiteral("AUFPOS"), m_position);
    m_position = 0;
    // Released only after locate, whose move would otherwise read the deliveries once more than
    // needed.
    m_laden = false;
    _Lieferungen_Lesen();
}

// Picks the deliveries that fit the filter. The choice for all positions comes first because it
// needs only the order number and so works with an empty list too.
void TFAufLiefUebersicht::_Lieferungen_Lesen()
{
    if (rbAllePositionen->isChecked()) {
        _Hole_LiefPos(AuftragNr, 0);
        return;
    }
    if (!qry_Liste->active() || qry_Liste->isEmpty()) {
        // Without a highlighted position the old deliveries must not stay on show.
        qryLiefPos->close();
        return;
    }
    _Hole_LiefPos(qry_Liste->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger(),
                  qry_Liste->fieldByName(QStringLiteral("AUFPOS")).asInteger());
}

// Reads the delivery lines of one position, or of the whole order when AufPos is 0. For order
// 4711, AufPos 20 binds both values, while AufPos 0 leaves out the condition on POS and lists the
// lines of all its positions.
void TFAufLiefUebersicht::_Hole_LiefPos(int Auftrag, int AufPos)
{
    try {
        qryLiefPos->close();
        // The outer join keeps delivery lines without a matching head; their print and shipping
        // dates are then empty. Lines with LIEFERSCHEINPOS 0 or null drop out.
        QStringList sql{QStringLiteral("select lp.POS, lp.LIEFERSCHEINNR, lp.LIEFERSCHEINPOS,"),
                        QStringLiteral("  lp.LMENGE, lp.AUFTRAGNR, lk.DRUCKDATUM, lk.VERSANDDATUM"),
                        QStringLiteral("from LIEFPOS lp"),
                        QStringLiteral("  left outer join LIEFKOPF lk on (lp.LIEFERSCHEINNR = lk.LIEFSCHNR)"),
                        QStringLiteral("where (lp.LIEFERSCHEINPOS > 0)")};
        if (AufPos > 0)
            sql << QStringLiteral("and ((lp.AUFTRAGNR = :AUFTRAGNR) and (lp.POS = :POS))");
        else
            sql << QStringLiteral("and (lp.AUFTRAGNR = :AUFTRAGNR)");
        sql << QStringLiteral("order by lp.AUFTRAGNR, lp.POS");
        qryLiefPos->setSql(sql.join(QLatin1Char('\n')));
        qryLiefPos->paramByName(QStringLiteral("AUFTRAGNR")).setValue(Auftrag);
        // The parameter exists only when the condition above was added, so both tests must stay
        // the same.
        if (AufPos > 0)
            qryLiefPos->paramByName(QStringLiteral("POS")).setValue(AufPos);
        // A transaction the list has already started is used as it is.
        if (!ta_Liste->active())
            ta_Liste->start();
        qryLiefPos->open();
    } catch (const std::exception& e) {
        // A failed read leaves the delivery list closed. The exception ends here, so the caller
        // carries on and the positions stay usable.
        qryLiefPos->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(qryLiefPos, QStringLiteral("TFAufLiefUebersicht._Hole_LiefPos()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage "
                                                             "(Lieferscheinpositionen).\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
}

void TFAufLiefUebersicht::_Lieferschein_Oeffnen()
{
    if (!qryLiefPos->active() || qryLiefPos->isEmpty())
        return;
    const int nr = qryLiefPos->fieldByName(QStringLiteral("LIEFERSCHEINNR")).asInteger();
    // An empty number reads as 0 and opens nothing. The leading :: is needed because the member of
    // the same name hides the global function.
    if (nr > 0)
        ::_Lieferschein_Oeffnen(nr);
}

// With order 4711 on show, a saved order 4712 is ignored. A saved delivery note is not compared
// with the order and so reloads the list each time.
void TFAufLiefUebersicht::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // The kind is tested first, so the key is read as an order key only when the change is about
    // an order.
    if (Aenderung.Satzart == aenderung::Auftrag::Satzart
        && aenderung::schluessel<aenderung::Auftrag>(Aenderung).AuftragNr != AuftragNr)
        return;
    Aktualisieren();
}

void TFAufLiefUebersicht::doClose(mv::vcl::CloseAction& action)
{
    // Closed before the base class closes down, because this query runs in the list's transaction
    // ta_Liste.
    qryLiefPos->close();
    TFListenfenster::doClose(action);
}

void TFAufLiefUebersicht::doDestroy()
{
    // Repeated here for a window that is destroyed without having been closed.
    qryLiefPos->close();
    TFListenfenster::doDestroy();
}
