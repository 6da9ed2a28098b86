/*
 * Shows one customer's quotation positions in a grid and opens the quotation, article or quotation
 * overview belonging to them. The constructor builds query, data source and grid and wires the
 * user's actions; _Laden then stores the customer number in m_kundenNr and runs the query inside
 * ta_View. The other actions work on what the last _Laden left, the open query or the stored
 * number, and do nothing without it. The query is closed before its transaction ends, on
 * reloading, after an error and on destruction.
 */
#include "partners/kunden/fkundst_angebote.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFKundSt_Angebote::TFKundSt_Angebote(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKundSt_Angebote"));
    setClassName(QStringLiteral("TFKundSt_Angebote"));
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Angebote = benannt(new mv::db::Query(this), "qry_Angebote");
    // The null check on ap.ANGEBOTNR makes the first left join act as an inner one: a quotation
    // without positions yields no row. The join to MENGEINH stays outer, so a position with an
    // unknown unit is still listed, with MENG_EINH empty.
    qry_Angebote->setSql(QStringLiteral(
        "select ap.ANGEBOTNR, ap.POS, ap.ARTIKELNR, ap.ARTIKELBEZ, ap.BMENGE, ap.MEHNR, ap.EINZELPREIS, ap.SUMME, "
        "ap.MWST, ap.GESAMT, a.ERSTELLUNGSDATUM, a.DRUCKDATUM, me.MENG_EINH from ANGEBOTSTAMM a left outer join "
        "ANGEBOTPOS ap on (ap.ANGEBOTNR = a.ANGEBOTNR) left outer join MENGEINH me on (me.NUMMER = ap.MEHNR) where "
        "(ap.ANGEBOTNR is not null) and (a.KUNDENNR = :cKundenNr) order by ap.ANGEBOTNR desc, ap.POS"));
    ds_Angebote = new mv::db::DataSource(this);
    ds_Angebote->setDataSet(qry_Angebote);
    ds_Angebote->setAutoEdit(false);

    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addStretch(1);
    btn_Angebotsuebersicht = fensterbau::knopf(this, QStringLiteral("btn_Angebotsuebersicht"), QStringLiteral("Angebotsübersicht"));
    oben->addWidget(btn_Angebotsuebersicht);
    v->addLayout(oben);
    connect(btn_Angebotsuebersicht, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Angebotsuebersicht(); }); });

    // The names on the left are result columns of the query; of those only MEHNR is not shown. The
    // two titles with an asterisk are the ones _Titel_Oeffnen reacts to.
    grd_Angebote = fensterbau::gitter(this, "grd_Angebote", ds_Angebote,
                                      {{"ANGEBOTNR", QStringLiteral("Nummer *")},
                                       {"POS", QStringLiteral("Position")},
                                       {"BMENGE", QStringLiteral("Menge")},
                                       {"MENG_EINH", QStringLiteral("Mengen-~einheit")},
                                       {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                       {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
                                       {"EINZELPREIS", QStringLiteral("Einzelpreis")},
                                       {"SUMME", QStringLiteral("Summe~netto")},
                                       {"MWST", QStringLiteral("Mehrwert-~setuer")},
                                       {"GESAMT", QStringLiteral("Summe~brutto")},
                                       {"DRUCKDATUM", QStringLiteral("Gedruckt am")},
                                       {"ERSTELLUNGSDATUM", QStringLiteral("Erstellt am")}});
    for (const char* spalte : {"ANGEBOTNR", "POS"})
        if (mv::comp::TwowDBGridColumn* c = grd_Angebote->Columns().ColumnByName(QLatin1String(spalte)))
            c->SetGroupTitle(QStringLiteral("Angebot"));
    if (auto* c = grd_Angebote->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"))) {
        c->ShowRTFAsPlain = true;
        c->ReadOnly = true;
    }
    for (const char* spalte : {"EINZELPREIS", "SUMME", "MWST", "GESAMT"})
        if (mv::comp::TwowDBGridColumn* c = grd_Angebote->Columns().ColumnByName(QLatin1String(spalte)))
            c->SetFormatString(QStringLiteral("0.00"));
    grd_Angebote->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { _Titel_Oeffnen(spalte); });
    };
    // With this policy Qt builds the context menu from the widget's own actions, so addAction is
    // enough to make the export appear.
    grd_Angebote->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* csv = new QAction(QStringLiteral("CSV-Export"), grd_Angebote);
    csv->setObjectName(QStringLiteral("pmi_CSVExport"));
    grd_Angebote->addAction(csv);
    connect(csv, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _CSV_Export(); }); });
    v->addWidget(grd_Angebote, 1);
}

TFKundSt_Angebote::~TFKundSt_Angebote() = default;

void TFKundSt_Angebote::_Laden(const QString& KundenNr)
{
    // Stored before the check for _dataGlobal, so kundenNr() and the overview button know the
    // customer even when nothing can be loaded.
    m_kundenNr = KundenNr.trimmed();
    if (!_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr;
    qry_Angebote->disableControls();
    try {
        // read afresh, so that the list shows what others saved
        qry_Angebote->close();
        // Comes after the close and before the new start(), so each load reads in a transaction of
        // its own. With an empty number it ends here: the query stays closed and no transaction is
        // started.
        transaktionFestschreiben(ta_View);
        if (!m_kundenNr.isEmpty()) {
            datenzugriff::gebunden(ta_View);
            qry_Angebote->setDatabase(ta_View->defaultDatabase());
            qry_Angebote->setTransaction(ta_View);
            ta_View->start();
            fensterbau::parameterSetzen(qry_Angebote, {{QStringLiteral("cKundenNr"), m_kundenNr}});
            qry_Angebote->open();
        }
    } catch (const std::exception& e) {
        // A failed load leaves an empty list, not the previous customer's rows. The exception is
        // not passed on, so enableControls() below still balances disableControls().
        qry_Angebote->close();
        transaktionZuruecknehmen(ta_View);
        _Fehlermeldung(QStringLiteral("TFKundSt_Angebote._Angebote_Ermitteln()"),
                                    QStringLiteral("Problem beim Ermitteln der Angebote zum Kunden/Interessenten.\r\n")
                                        + datenzugriff::fehlerText(e),
                                    datenzugriff::fehlerText(e), &e);
    }
    qry_Angebote->enableControls();
}

bool TFKundSt_Angebote::vorhanden(const QString& Tabelle, const QString& Spalte, const QString& Nummer)
{
    // the table and column names are this window's own, the number is bound
    if (!_dataGlobal)
        return false;
    // For ARTIKEL, ARTIKELNR and the number 4711 this runs "select count(*) from ARTIKEL where
    // ARTIKELNR = :NR" with 4711 bound. A failed read counts as 0, so the caller treats it like a
    // missing record.
    const TErgebnis<QVariant> anzahl = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select count(*) from %1 where %2 = :NR").arg(Tabelle, Spalte), 0, {{QStringLiteral("NR"), Nummer}});
    _Ergebnis_Zeigen(anzahl);
    return anzahl.wertOder(0).toInt() > 0;
}

void TFKundSt_Angebote::_Titel_Oeffnen(const QString& Spalte)
{
    if (!qry_Angebote->active() || qry_Angebote->isEmpty())
        return;
    // Spalte is compared with the field name, so the visible title can change without breaking
    // this.
    if (Spalte == QLatin1String("ANGEBOTNR")) {
        _Angebot_Oeffnen(qry_Angebote->fieldByName(QStringLiteral("ANGEBOTNR")).asInteger());
    } else if (Spalte == QLatin1String("ARTIKELNR")) {
        const QString nr = qry_Angebote->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
        if (nr.isEmpty())
            return;
        // ARTIKEL is asked first, so a number found in both tables opens the article. When neither
        // has it, nothing opens.
        if (vorhanden(QStringLiteral("ARTIKEL"), QStringLiteral("ARTIKELNR"), nr))
            _Artikel_Oeffnen(nr, 0, 0);
        else if (vorhanden(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR"), nr))
            _VkArtikel_Oeffnen(nr);
    }
}

void TFKundSt_Angebote::Angebotsuebersicht()
{
    bool ok = false;
    // toInt clears ok for text that is no whole number or does not fit an int: "10025" opens the
    // overview for 10025, while "K12" or an empty number does nothing.
    const int nr = m_kundenNr.toInt(&ok);
    if (ok && nr > 0)
        _Angebotsuebersicht_Oeffnen(nr);
}

void TFKundSt_Angebote::_CSV_Export()
{
    // An open query without rows is passed on too. For customer 10025 the name handed over is
    // Angebote_Kunde_10025.
    if (_dataGlobal && qry_Angebote->active())
        _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(qry_Angebote, QStringLiteral("Angebote_Kunde_") + m_kundenNr),
                         QStringLiteral("_Daten_Exportieren"));
}

void TFKundSt_Angebote::doDestroy()
{
    qry_Angebote->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doDestroy();
}
