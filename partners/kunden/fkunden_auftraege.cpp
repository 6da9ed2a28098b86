/*
 * Lists the article positions of one customer's orders in a grid and opens the order or article
 * behind a clicked cell. One query feeds the grid through a data source, and _Laden runs it in a
 * new transaction for each customer number. Painting and clicking both read the query's current
 * row and do nothing while it is closed or empty. The button for the order overview needs only the
 * number that _Laden stored.
 */
#include "partners/kunden/fkunden_auftraege.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/daten/auftragsartfarben.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFKunden_Auftraege::TFKunden_Auftraege(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKunden_Auftraege"));
    setClassName(QStringLiteral("TFKunden_Auftraege"));
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qry_Auftraege = benannt(new mv::db::Query(this), "qry_Auftraege");
    // The test for a null TYP is needed because in SQL null <> 'Storno' is not true, so positions
    // without a type would drop out. The outer joins keep positions whose unit or order header is
    // not found. AUFTRAGTYP is selected for the row colours.
    qry_Auftraege->setSql(QStringLiteral(
        "Select A.AUFTRAGNR, A.AUFPOS, A.BESTELLNR, A.PROJEKTNR, A.BMENGE, A.TERMIN, A.ARTIKELNR, A.ARTIKELBEZ, "
        "A.LIEFMENGE, A.LIEFDATUM, A.RAAUFTRAGNR, A.RAKZ, M.MENG_EINH As MENGENEINHEIT, AK.AUFTRAGTYP From AUFPOS A "
        "Left Outer Join AUFSTAMM AK On (AK.AUFTRAGNR = A.AUFTRAGNR) Left Outer Join MENGEINH M On (M.NUMMER = "
        "A.MEHNR) Where (A.PREISART = 'A') And (A.KUNDENNR = :KUNDENNR) And ((A.TYP Is Null) Or (A.TYP <> 'Storno')) "
        "Order By A.TERMIN Desc"));
    ds_Auftraege = new mv::db::DataSource(this);
    ds_Auftraege->setDataSet(qry_Auftraege);
    ds_Auftraege->setAutoEdit(false);

    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Es werden nur Artikelpositionen ohne Stornoangezeigt, keine Preis- und "
                                              "Textpositionen. Mit * in Auftrag oder Artikel verzweigen."),
                               this),
                    1);
    btn_Auftragsuebersicht = fensterbau::knopf(this, QStringLiteral("btn_Auftragsuebersicht"), QStringLiteral("Auftragsübersicht"));
    oben->addWidget(btn_Auftragsuebersicht);
    v->addLayout(oben);
    connect(btn_Auftragsuebersicht, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Auftragsuebersicht(); }); });

    // AUFTRAGTYP is handed over apart from the titled columns. The field has to stay in the query,
    // since the colouring below reads it for the painted row.
    grd_Auftraege = fensterbau::gitter(this, "grd_Auftraege", ds_Auftraege,
                                       {{"AUFTRAGNR", QStringLiteral("Nummer *")},
                                        {"AUFPOS", QStringLiteral("Position")},
                                        {"BESTELLNR", QStringLiteral("Bestellnummer")},
                                        {"PROJEKTNR", QStringLiteral("Projektnummer")},
                                        {"BMENGE", QStringLiteral("Bestellmenge")},
                                        {"MENGENEINHEIT", QStringLiteral("Mengen-~einheit")},
                                        {"TERMIN", QStringLiteral("Termin")},
                                        {"ARTIKELNR", QStringLiteral("Nummer *")},
                                        {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
                                        {"LIEFMENGE", QStringLiteral("Menge")},
                                        {"LIEFDATUM", QStringLiteral("Datum")}},
                                       {QStringLiteral("AUFTRAGTYP")});
    // The group titles tell apart columns with equal or short titles: "Nummer *" occurs twice,
    // once under "Auftrag" and once under "Artikel", and "Menge" and "Datum" get their meaning
    // from "Lieferung".
    const std::pair<const char*, const char*> gruppen[] = {
        {"AUFTRAGNR", "Auftrag"}, {"AUFPOS", "Auftrag"},    {"BESTELLNR", "Auftrag"},  {"PROJEKTNR", "Auftrag"},
        {"BMENGE", "Auftrag"},    {"MENGENEINHEIT", "Auftrag"}, {"TERMIN", "Auftrag"}, {"ARTIKELNR", "Artikel"},
        {"ARTIKELBEZ", "Artikel"}, {"LIEFMENGE", "Lieferung"}, {"LIEFDATUM", "Lieferung"}};
    for (const auto& [spalte, gruppe] : gruppen)
        if (mv::comp::TwowDBGridColumn* c = grd_Auftraege->Columns().ColumnByName(QLatin1String(spalte)))
            c->SetGroupTitle(QLatin1String(gruppe));
    if (auto* c = grd_Auftraege->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ")))
        c->ShowRTFAsPlain = true;
    // every row in the colours of its order kind
    grd_Auftraege->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid&, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                             QPen& stift, QFont&, bool&) {
        if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
            return;
        QColor hintergrund, schrift;
        // When no colours are found for the order kind, the brush and pen stay as the grid
        // prepared them. The two colours are used only after a true result.
        if (!stammdaten::auftragsartFarben(qry_Auftraege->fieldByName(QStringLiteral("AUFTRAGTYP")).asString(),
                                           hintergrund, schrift))
            return;
        pinsel = QBrush(hintergrund);
        stift.setColor(schrift);
    };
    grd_Auftraege->OnClick = [this](mv::comp::TwowCustomDBGrid& g) {
        // The clicked cell's column is handed on by field name, so moving columns in the grid does
        // not change what a click opens. Without a column at that position nothing happens.
        if (mv::comp::TwowDBGridColumn* c = g.Columns().ColumnAtPosition(g.CellCursorColumn()))
            mv::vcl::guarded([this, c] { _Spalte_Oeffnen(c->FieldName()); });
    };
    v->addWidget(grd_Auftraege, 1);
}

TFKunden_Auftraege::~TFKunden_Auftraege() = default;

void TFKunden_Auftraege::_Laden(const QString& KundenNr)
{
    // The number is stored even if the load stops here, as the order overview button works from it
    // alone.
    m_kundenNr = KundenNr.trimmed();
    if (!_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr;
    // Keeps the grid from following the query while it is closed and reopened. Each call needs its
    // enableControls, which is why the early exit stands before this line and the error is handled
    // inside the block.
    qry_Auftraege->disableControls();
    try {
        // a fresh transaction each load, so that the list shows what others saved
        qry_Auftraege->close();
        transaktionFestschreiben(ta_Lokal);
        // With an empty number the query stays closed and no new transaction is started, so the
        // grid is empty.
        if (!m_kundenNr.isEmpty()) {
            datenzugriff::gebunden(ta_Lokal);
            qry_Auftraege->setDatabase(ta_Lokal->defaultDatabase());
            qry_Auftraege->setTransaction(ta_Lokal);
            ta_Lokal->start();
            fensterbau::parameterSetzen(qry_Auftraege, {{QStringLiteral("KUNDENNR"), m_kundenNr}});
            qry_Auftraege->open();
        }
    } catch (const std::exception& e) {
        // Closing and rolling back leaves an empty list instead of a half-opened query, and the
        // next _Laden can start its transaction afresh.
        qry_Auftraege->close();
        transaktionZuruecknehmen(ta_Lokal);
        _Fehlermeldung(QStringLiteral("TFKunden._AuftraegeHolen()"),
                                    QStringLiteral("Problem beim ermitteln der Aufträge zum Kunden."),
                                    datenzugriff::fehlerText(e), &e);
    }
    qry_Auftraege->enableControls();
}

void TFKunden_Auftraege::_Spalte_Oeffnen(const QString& Spalte)
{
    if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
        return;
    // The order number is passed on as an integer, the article number as text. A click into
    // another column falls through both tests and only moves the cursor.
    if (Spalte == QLatin1String("AUFTRAGNR"))
        _Auftrag_Oeffnen(qry_Auftraege->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger());
    else if (Spalte == QLatin1String("ARTIKELNR"))
        _Artikel_Oeffnen(qry_Auftraege->fieldByName(QStringLiteral("ARTIKELNR")).asString(), 0, 0);
}

void TFKunden_Auftraege::Auftragsuebersicht()
{
    if (!m_kundenNr.isEmpty())
        _Auftragsuebersicht_Kunde_Oeffnen(m_kundenNr);
}

void TFKunden_Auftraege::doDestroy()
{
    // The query closes before its transaction is finished, and the base class is torn down last.
    qry_Auftraege->close();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doDestroy();
}
