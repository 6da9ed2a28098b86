// The invoices of an order's positions.
#include "orders/seitenfenster/faufrechuebersicht.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/seitenfenster/seitenfenster.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Shows one order's positions as the list and, beside them, the invoice positions made for the
// highlighted position or the whole order, with sums for both sides. FormCreate() takes order and
// position from the key, Abfrage_Bilden() supplies the list query, and Geladen() adds up the
// positions and restores the highlight. _Rechnungen_Lesen() then fills the right side, and it runs
// again on a row change or a switch of the radio buttons. Two flags steer this: m_laden mutes
// those triggers while the list is loading, m_gezeigt holds the invoices back until the window is
// shown. Closing makes the order form save and re-read its positions.
QLabel* summenFeld(QWidget* eltern, const char* name, const QString& hinweis)
{
    auto* l = benannt(new QLabel(QStringLiteral("0,00"), eltern), name);
    l->setToolTip(hinweis);
    return l;
}

} // namespace

// The owner is also kept in m_auftragsform, a QPointer that turns null if the owner is destroyed
// first. doClose() casts it to TFAuftrag, so any other kind of owner is simply passed over.
TFAufRechUebersicht::TFAufRechUebersicht(QWidget* owner) : TFListenfenster(owner), m_auftragsform(owner)
{
    Liste_Einrichten(QStringLiteral("TFAufRechUebersicht"), QStringLiteral("Übersicht über Rechnungen und Auftragspositionen"),
                     QStringLiteral("Hier sehen Sie die Rechnungspositionen zu den Positionen des Auftrags "
                                    "mit den Zahlungen der Rechnungen."));
    resize(1100, 560);
    ta_Liste->setObjectName(QStringLiteral("IBTransView"));
    qry_Liste->setObjectName(QStringLiteral("QryAufPos"));
    ds_Liste->setObjectName(QStringLiteral("ds_QryAufPos"));
    grd_Liste->setObjectName(QStringLiteral("brAufpos"));
    grd_Liste->MultiSelect = false;
    // The invoice query shares the list's transaction, so _Rechnungen_Lesen() has to start
    // ta_Liste itself only when it is not already active.
    QRechpos = benannt(new mv::db::Query(this), "QRechpos");
    QRechpos->setTransaction(ta_Liste);
    ds_QRechpos = benannt(new mv::db::DataSource(this), "ds_QRechpos");
    ds_QRechpos->setDataSet(QRechpos);
    fensterbau::anbinden({ta_Liste}, {QRechpos});
    // the list has no refresh button: it reloads when an order or an
    // invoice was saved
    Aktion_Anbieten(Action_Aktualisieren, false);
    Beobachten<aenderung::Auftrag>();
    Beobachten<aenderung::Rechnung>();

    // whose invoices are shown: above the list
    auto* wahl = benannt(new QWidget(pnl_Filter), "pnl_Rechnungswahl");
    auto* wl = new QHBoxLayout(wahl);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(new QLabel(QStringLiteral("Rechnungen anzeigen für"), wahl));
    rb_EinePos = benannt(new QRadioButton(QStringLiteral("eine"), wahl), "rb_EinePos");
    rb_AllePos = benannt(new QRadioButton(QStringLiteral("alle"), wahl), "rb_AllePos");
    wl->addWidget(rb_EinePos);
    wl->addWidget(rb_AllePos);
    wl->addWidget(new QLabel(QStringLiteral("Auftragsposition(en)"), wahl));
    Filterfeld(QString(), wahl);
    Filterleiste()->addStretch(1);

    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
             {"AUFPOS", QStringLiteral("Auftrags-~position")},
             {"BMENGE", QStringLiteral("Bestell-~menge")},
             {"ARTIKELNR", QStringLiteral("Artikel-~nummer")},
             {"ARTIKELBEZ", QStringLiteral("Artikel-~bezeichnung")},
             {"BESTELLWERT", QStringLiteral("Bestellwert")},
             {"RECHKZ", QStringLiteral("Berechnet")},
             {"LIEFERKZ", QStringLiteral("Geliefert")},
             {"LIEFMENGE", QStringLiteral("Liefer-~menge")}})
        Spalte(QLatin1String(feld), titel);

    // the invoices of the highlighted position or the order on the right
    pnl_Rechts = benannt(new QWidget(this), "pnl_Rechts");
    auto* rechts = new QVBoxLayout(pnl_Rechts);
    rechts->setContentsMargins(0, 0, 0, 0);
    brRechdat = fensterbau::gitter(pnl_Rechts, "brRechdat", ds_QRechpos,
                                   {{"AUFPOS", QStringLiteral("Auftrags-~position")},
                                    {"RECHNR", QStringLiteral("Rechnungs-~nummer *")},
                                    {"RECHPOS", QStringLiteral("Rechnungs-~position")},
                                    {"DRUCKDATUM", QStringLiteral("Rechnungs-~datum")},
                                    {"RMENGE", QStringLiteral("Menge")},
                                    {"PREISART", QStringLiteral("Preisart")},
                                    {"EPREIS", QStringLiteral("Einzelpreis")},
                                    {"GPREIS", QStringLiteral("Gesamtpreis")},
                                    {"DSUMMEZAHLUNG", QStringLiteral("Zahlungseingang/~Abschlagszahlung~(Summe)")}});
    rechts->addWidget(brRechdat, 1);
    auto* summenRechts = new QHBoxLayout;
    lbl_MengeBerechnet = summenFeld(pnl_Rechts, "lbl_MengeBerechnet", QStringLiteral("Gesamtmenge (ohne Proforma-Rechnungen)"));
    lbl_Rechnungswert = summenFeld(pnl_Rechts, "lbl_Rechnungswert", QStringLiteral("Gesamtsumme (ohne Proforma-Rechnungen)"));
    lbl_Zahlungen = summenFeld(pnl_Rechts, "lbl_Zahlungen", QString());
    summenRechts->addWidget(new QLabel(QStringLiteral("Menge berechnet"), pnl_Rechts));
    summenRechts->addWidget(lbl_MengeBerechnet);
    summenRechts->addWidget(new QLabel(QStringLiteral("Rechnungswert (Summe)"), pnl_Rechts));
    summenRechts->addWidget(lbl_Rechnungswert);
    summenRechts->addWidget(new QLabel(QStringLiteral("Zahlungen (Summe)"), pnl_Rechts));
    summenRechts->addWidget(lbl_Zahlungen);
    summenRechts->addStretch(1);
    rechts->addLayout(summenRechts);
    Seitenbereich_Setzen(pnl_Rechts, true);
    auftragseiten::_Seitenanteil_Setzen(this, pnl_Rechts, 2);

    // the sums of the order's positions below
    auto* summen = benannt(new QWidget(this), "pnl_Summen");
    auto* summenLinks = new QHBoxLayout(summen);
    summenLinks->setContentsMargins(0, 0, 0, 0);
    lbl_SummeBestellwert = summenFeld(summen, "lbl_SummeBestellwert", QStringLiteral("Gesamtsumme Bestellwert"));
    lbl_SummeBestellmenge = summenFeld(summen, "lbl_SummeBestellmenge", QStringLiteral("Gesamtsumme der Bestellmenge"));
    summenLinks->addWidget(new QLabel(QStringLiteral("Bestellwert"), summen));
    summenLinks->addWidget(lbl_SummeBestellwert);
    summenLinks->addWidget(new QLabel(QStringLiteral("Bestellmenge"), summen));
    summenLinks->addWidget(lbl_SummeBestellmenge);
    summenLinks->addStretch(1);
    Unterbereich_Setzen(summen);

    setCancelButton(btn_Schliessen);
    // Switching the choice emits toggled twice, once for the button going off and once for the one
    // going on. Acting only on the one going on gives a single read per switch, and m_laden keeps
    // the preselection in FormCreate() from reading at all.
    for (QRadioButton* rb : {rb_EinePos, rb_AllePos})
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an && !m_laden)
                mv::vcl::guarded([this] { _Rechnungen_Lesen(); });
        });
    // Geladen() walks through all rows to add them up, and each step scrolls. Without the m_laden
    // test an order with 40 positions would run the invoice query dozens of times during one load.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) {
        if (!m_laden && m_gezeigt)
            mv::vcl::guarded([this] { _Rechnungen_Lesen(); });
    };
    // The click on the title acts on the current row of QRechpos, not on a row under the mouse.
    brRechdat->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& Feld) {
        if (Feld.toUpper() == QLatin1String("RECHNR"))
            mv::vcl::guarded([this] { _Rechnung_Oeffnen(); });
    };
    // pro-forma invoices silver, corrections ("G") yellow
    brRechdat->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        // The row being painted is found through the grid's data link, because the current record
        // of QRechpos is the highlighted row and not the painted one. A negative row number means
        // there is no record to colour.
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        const int zeile = link.RecNoOfIndex(link.DisplayIndex);
        if (zeile < 0)
            return;
        // RECHGUTKZ is no column of this grid. The colours depend on it staying in the select list
        // of _Rechnungen_Lesen().
        const QString art = link.GetAsStringByRecNo(zeile, QStringLiteral("RECHGUTKZ")).trimmed();
        if (art == QLatin1String("P"))
            pinsel = QBrush(QColor(192, 192, 192));
        else if (art == QLatin1String("G"))
            pinsel = QBrush(Qt::yellow);
        else
            return;
        // Only the coloured rows get here and have their pen set to black; the others have left by
        // the return above and keep the grid's own drawing.
        stift.setColor(Qt::black);
    };
}

TFAufRechUebersicht::~TFAufRechUebersicht() = default;

void TFAufRechUebersicht::FormCreate()
{
    for (QLabel* l : {lbl_SummeBestellwert, lbl_SummeBestellmenge, lbl_MengeBerechnet, lbl_Rechnungswert, lbl_Zahlungen})
        l->clear();
    // setChecked() emits toggled at once, when the order number is not known yet, so m_laden has
    // to be set around it. Without _dataGlobal, or with a setting other than "J", the choice falls
    // on one position.
    m_laden = true;
    (_dataGlobal && _dataGlobal->RECHAUFPOS_ALLE_POS == QLatin1String("J") ? rb_AllePos : rb_EinePos)->setChecked(true);
    m_laden = false;
    // order and position are whole numbers or nothing is listed
    const TFormularSchluessel vorgabe = _Formularschluessel(this);
    // Text that is no whole number counts as 0: " 4711 " gives 4711, while "12a" and an empty key
    // give 0. For the position, 0 means that the first row is highlighted.
    bool ok = false;
    const int nr = vorgabe.Schluessel.trimmed().toInt(&ok);
    AuftragNr = ok ? nr : 0;
    bool posOk = false;
    const int pos = vorgabe.Schluessel_2.trimmed().toInt(&posOk);
    m_position = posOk ? pos : 0;
    // The base class comes last, so that AuftragNr and m_position are already set for any query it
    // asks for.
    TFListenfenster::FormCreate();
}

// Supplies the list query and opens the muted phase that Geladen() ends. It must find the old rows
// still open, as the highlighted position is read from them.
bool TFAufRechUebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // a reload keeps the highlighted position
    if (m_position <= 0 && qry_Liste->active() && !qry_Liste->isEmpty())
        m_position = qry_Liste->fieldByName(QStringLiteral("AUFPOS")).asInteger();
    // From here until the end of Geladen() row changes read no invoices.
    m_laden = true;
    Sql = QStringLiteral("select ap.AUFTRAGNR, ap.AUFPOS, ap.BMENGE, ap.ARTIKELNR, ap.ARTIKELBEZ, "
                         "ap.BESTELLWERT, ap.RECHKZ, ap.LIEFERKZ, ap.LIEFMENGE from AUFPOS ap "
                         "where ap.AUFTRAGNR = :AUFTRAGNR order by ap.AUFPOS");
    Werte.insert(QStringLiteral("AUFTRAGNR"), AuftragNr);
    return true;
}

// Adds up quantity and order value in one pass over the list, then puts the highlight back and
// lets the invoices follow it.
void TFAufRechUebersicht::Geladen()
{
    // the sums of the order's positions
    double menge = 0, wert = 0;
    if (qry_Liste->active()) {
        for (qry_Liste->first(); !qry_Liste->eof(); qry_Liste->next()) {
            menge += qry_Liste->fieldByName(QStringLiteral("BMENGE")).asDouble();
            wert += qry_Liste->fieldByName(QStringLiteral("BESTELLWERT")).asDouble();
        }
        // The pass above leaves the query at its end, so a row has to be chosen in either case. If
        // position 7 was highlighted and has been deleted since, locate() fails and the first row
        // is taken.
        if (!(m_position > 0 && qry_Liste->locate(QStringLiteral("AUFPOS"), m_position)))
            qry_Liste->first();
    }
    // The wish is used up; left standing, it would pull the highlight back to the same position on
    // every later reload.
    m_position = 0;
    lbl_SummeBestellmenge->setText(mv::text::formatFloat(QStringLiteral("0.00"), menge));
    lbl_SummeBestellwert->setText(mv::text::formatFloat(QStringLiteral("0.00"), wert));
    // Released only after the last cursor move, so that the whole load leads to the one read
    // below. Before the window is shown even that is left to doShow().
    m_laden = false;
    if (m_gezeigt)
        _Rechnungen_Lesen();
}

// m_gezeigt is set after the base class has run. A list load inside the base call therefore reads
// no invoices, and they are read once here.
void TFAufRechUebersicht::doShow()
{
    TFListenfenster::doShow();
    m_gezeigt = true;
    _Rechnungen_Lesen();
}

// Rebuilds the invoice query for the current choice, runs it and writes the three sums. The sums
// are reset first, so a failed read shows zeros and not the figures of the position before.
void TFAufRechUebersicht::_Rechnungen_Lesen()
{
    m_summen = {};
    // A closed or empty list has no row to take the numbers from. The order then comes from
    // AuftragNr, and the limit to one position is dropped even if "eine" is chosen.
    const bool position = qry_Liste->active() && !qry_Liste->isEmpty();
    const int auftrag = position ? qry_Liste->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger() : AuftragNr;
    try {
        QRechpos->close();
        // the payments come once per invoice from the payment sums
        QStringList sql{QStringLiteral("select distinct"),
                        QStringLiteral("    P.RECHNR, P.RECHPOS, P.RMENGE, P.PREISART, P.EPREIS, P.GPREIS,"),
                        QStringLiteral("    P.AUFTRAGNR, P.AUFPOS,"),
                        QStringLiteral("    R.RECHGUTKZ, R.DRUCKDATUM,"),
                        QStringLiteral("    zr.DSUMMEZAHLUNG"),
                        QStringLiteral("from"),
                        QStringLiteral("    RECHPOS P"),
                        QStringLiteral("    left outer join RECHKOPF R on (P.RECHNR = R.RECHNR)"),
                        QStringLiteral("    left outer join GET_SUMME_ZAHLUNGEN_AUF_RECHNR(R.RECHNR) zr on (1 = 1)"),
                        QStringLiteral("where"),
                        QStringLiteral("    P.AUFTRAGNR = :AUFTRAGNR")};
        // Decided once and used twice: the AUFPOS condition and its parameter must be added
        // together, as the parameter exists only when the condition is in the SQL text.
        const bool eine = rb_EinePos->isChecked() && position;
        if (eine)
            sql << QStringLiteral("    and P.AUFPOS = :AUFPOS");
        sql << QStringLiteral("order by P.AUFPOS, P.RECHNR, P.RECHPOS");
        QRechpos->setSql(sql.join(QLatin1Char('\n')));
        QRechpos->paramByName(QStringLiteral("AUFTRAGNR")).setValue(auftrag);
        if (eine)
            QRechpos->paramByName(QStringLiteral("AUFPOS")).setValue(qry_Liste->fieldByName(QStringLiteral("AUFPOS")).asInteger());
        // The transaction may be idle at this point, for instance when the list has not been
        // opened; one that is running is shared and not restarted.
        if (!ta_Liste->active())
            ta_Liste->start();
        QRechpos->open();
        // The payment sum depends only on the invoice number, so each row of an invoice carries
        // the full amount: with 300 paid on an invoice of two rows, both rows say 300. The invoice
        // number goes along so that rows of the same invoice can be recognised.
        QList<auftragaktionen::TRechnungszeile> zeilen;
        for (QRechpos->first(); !QRechpos->eof(); QRechpos->next())
            zeilen << auftragaktionen::TRechnungszeile{
                QRechpos->fieldByName(QStringLiteral("RECHNR")).asInteger(),
                QRechpos->fieldByName(QStringLiteral("RECHGUTKZ")).asString().trimmed(),
                QRechpos->fieldByName(QStringLiteral("PREISART")).asString().trimmed(),
                QRechpos->fieldByName(QStringLiteral("RMENGE")).asDouble(),
                QRechpos->fieldByName(QStringLiteral("GPREIS")).asDouble(),
                QRechpos->fieldByName(QStringLiteral("DSUMMEZAHLUNG")).asDouble()};
        m_summen = auftragaktionen::_Rechnungssummen(zeilen);
        // The loop ends behind the last row. Going back to the first gives the grid a highlighted
        // row, which is also the one _Rechnung_Oeffnen() would open.
        QRechpos->first();
    } catch (const std::exception& e) {
        // Closing empties the grid, so no half-read result stays visible. The exception ends here,
        // which lets the labels below be written in any case; the message appears only when
        // _dataGlobal exists.
        QRechpos->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(QRechpos, QStringLiteral("TFAufRechUebersicht._Rechnungen_Lesen()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Rechnungspositionen).\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
    lbl_MengeBerechnet->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_summen.Menge));
    lbl_Rechnungswert->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_summen.Wert));
    lbl_Zahlungen->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_summen.Zahlungen));
}

// Opens nothing when there is no invoice row or when the row has no positive invoice number.
void TFAufRechUebersicht::_Rechnung_Oeffnen()
{
    if (!QRechpos->active() || QRechpos->isEmpty())
        return;
    const int nr = QRechpos->fieldByName(QStringLiteral("RECHNR")).asInteger();
    if (nr <= 0)
        return;
    // the invoice window takes the invoice in the key's second part
    _Formular_Oeffnen(QStringLiteral("TFRechnung"), false, this, TFormularSchluessel(QString(), QString::number(nr)));
}

// An order notice for another order is skipped: with order 120 shown, a notice for 121 changes
// nothing. An invoice notice is not compared with the order and reloads each time. The record type
// has to be tested first, as only an order notice may have its key read as an order key.
void TFAufRechUebersicht::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (Aenderung.Satzart == aenderung::Auftrag::Satzart
        && aenderung::schluessel<aenderung::Auftrag>(Aenderung).AuftragNr != AuftragNr)
        return;
    Aktualisieren();
}

void TFAufRechUebersicht::doClose(mv::vcl::CloseAction& action)
{
    // Both queries are closed before the order form starts to work on the same positions.
    QRechpos->close();
    qry_Liste->close();
    // the order form that opened the window saves and re-reads its positions
    if (auto* auftrag = qobject_cast<TFAuftrag*>(m_auftragsform.data())) {
        // Saving comes before reading, since the re-read would otherwise replace entries in the
        // order form that are not saved yet.
        auftrag->_Aufpos_Speichern();
        auftrag->_Aufpos_Lesen();
        // Forgetting the form keeps a second pass through doClose() from saving and reading again.
        m_auftragsform.clear();
    }
    TFListenfenster::doClose(action);
}
