/*
 * Builds two list windows around quantity contracts: TFMengenkontraktAuswahl picks a contract
 * position for an article, TFAbrufPos shows the call-off positions of a contract with their sums.
 * In both, Abfrage_Bilden turns the filter fields into SQL text with bound values, and Geladen
 * works on the rows once they are there. The picker leaves its result in Gewaehlt_AuftragNr and
 * Gewaehlt_AufPos; the other window hands back a marker text through the form hand-over functions.
 * The picker's ArtikelNr and KundenNr have to be set after FormCreate, which clears them, and
 * before the window is shown.
 */
#include "orders/dialoge/mengenkontrakt.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <climits>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "orders/daten/auftragsarten.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;

namespace {

const QString kTitel = QStringLiteral("Übersicht über verfügbare Mengenkontrakte");

// Limits typing to digits and returns the same field, so that the call can wrap its creation. An
// empty text and a number of great length still pass, and text set by code is not held to the
// pattern, so readers of the field must check it.
QLineEdit* zahlfeld(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// a whole number of a filter text; false for a text that is none
bool ganzzahl(const QString& text, int& wert)
{
    // Converted with 64 bits first and then held against the limits of int: "2147483648" converts
    // but is refused, being one above INT_MAX. Longer digit strings already fail in toLongLong. On
    // false, wert keeps its value.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX)
        return false;
    wert = int(n);
    return true;
}

} // namespace

// --- TFMengenkontraktAuswahl -------------------------------------------------------------------

TFMengenkontraktAuswahl::TFMengenkontraktAuswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFMengenkontraktAuswahl"), kTitel,
        QStringLiteral("Sie sehen hier alle Mengenkontrakte zum ausgewählten Artikel. Wählen Sie einen Eintrag aus der "
                       "Liste aus, um dessen Auftrags- und -positionsnummer in die aktuelle Auftragsposition zu "
                       "übernehmen. Beim Aufruf des Formulars wird bereits auf Mengenkontrakte mit den aktuell im "
                       "aufrufenden Auftrag hinterlegten Kunden vorgefiltert. Bitte beachten Sie, dass auch "
                       "Mengenkontrakte mit einem anderen Kunden als dem im aufrufenden Auftrag übernommen werden "
                       "können."));
    Auswahl_Einrichten(false, QString(), QStringLiteral("Es sind keine passenden Mengenkontrakte ermittelt worden."));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 520);
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    qry_Liste->setObjectName(QStringLiteral("qry_Mengenkontrakte"));
    ds_Liste->setObjectName(QStringLiteral("ds_Mengenkontrakte"));
    grd_Liste->setObjectName(QStringLiteral("grd_Mengenkontrakte"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // the filter row: customer (with the customer list) and state; the
    // title of the list with its number of rows below
    QBoxLayout* filter = Filterleiste();
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), pnl_Filter));
    edt_KundenNr = zahlfeld(benannt(new QLineEdit(pnl_Filter), "edt_KundenNr"));
    edt_KundenNr->setMaxLength(5);
    filter->addWidget(edt_KundenNr);
    btn_KundenListe = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_KundenListe"), QStringLiteral("..."),
                                        QStringLiteral("Kunden-Liste"));
    filter->addWidget(btn_KundenListe);
    filter->addWidget(new QLabel(QStringLiteral("Status"), pnl_Filter));
    cbx_Status = benannt(new QComboBox(pnl_Filter), "cbx_Status");
    // The second value of each entry is what Abfrage_Bilden reads. "X" matches neither of its
    // tests and so sets no condition; the texts shown can change freely, the letters cannot.
    cbx_Status->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbx_Status->addItem(QStringLiteral("Offen"), QStringLiteral("N"));
    cbx_Status->addItem(QStringLiteral("Erledigt"), QStringLiteral("J"));
    // Index 1 is "Offen", so the first load shows only contracts with an amount left.
    cbx_Status->setCurrentIndex(1);
    filter->addWidget(cbx_Status);
    filter->addWidget(btn_Aktualisieren);
    filter->addStretch(1);
    ip_Liste = fensterbau::kopf(pnl_Filter, QStringLiteral("Verfügbare Mengenkontrakte"), QString(), 24, "ip_Liste");
    Filterzeile_Neu()->addWidget(ip_Liste);

    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Nummer"))->SetGroupTitle(QStringLiteral("Mengenkontrakt"));
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Position"))->SetGroupTitle(QStringLiteral("Mengenkontrakt"));
    Spalte(QStringLiteral("RALAUFZEITVON"), QStringLiteral("Beginn"))->SetGroupTitle(QStringLiteral("Laufzeit"));
    Spalte(QStringLiteral("RALAUFZEITBIS"), QStringLiteral("Ende"))->SetGroupTitle(QStringLiteral("Laufzeit"));
    Spalte(QStringLiteral("KUNDENUM"), QStringLiteral("Kunden-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer"));
    Spalte(QStringLiteral("BESTELLMENGE"), QStringLiteral("Bestell-~menge"));
    Spalte(QStringLiteral("MENGE_OFFEN"), QStringLiteral("Offene~Menge"));
    Spalte(QStringLiteral("BESTELLNR"), QStringLiteral("Bestellnummer"));
    setDefaultButton(btn_Uebernehmen);
    connect(btn_KundenListe, &QPushButton::clicked, this, [this] {
        // the list is not refreshed by the pick
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edt_KundenNr->setText(QString::number(k->KundenNr));
    });
}

TFMengenkontraktAuswahl::~TFMengenkontraktAuswahl() = default;

void TFMengenkontraktAuswahl::FormCreate()
{
    TFListenfenster::FormCreate();
    setCaption(kTitel);
    ArtikelNr.clear();
    KundenNr.clear();
    // Both stay at -1 until Auswahl_Uebergeben writes a row's numbers, so -1 tells the caller that
    // nothing was taken over.
    Gewaehlt_AuftragNr = -1;
    Gewaehlt_AufPos = -1;
}

void TFMengenkontraktAuswahl::doShow()
{
    // Must come before the base call, because the query takes the customer from this field and not
    // from KundenNr. From then on the user may change or empty the filter without touching
    // KundenNr.
    edt_KundenNr->setText(KundenNr);
    // the picker reads its rows as it is shown
    TFListenfenster::doShow();
}

void TFMengenkontraktAuswahl::_Aktualisieren()
{
    Aktualisieren();
}

// Lists the positions of the article in orders marked RAKZ = 'J'. The value returned by
// _SQL_Anzeigen, which gets the finished text, is passed on as the result of this method.
bool TFMengenkontraktAuswahl::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    QStringList sql{QStringLiteral(
        "select ap.AUFTRAGNR, ap.AUFPOS, ap.ARTIKELNR, ap.BMENGE as BESTELLMENGE, (ap.BMENGE - ap.LIEFMENGE) as "
        "MENGE_OFFEN, a.KUNDENUM, a.BESTELLNR, a.RALAUFZEITVON, a.RALAUFZEITBIS, k.SUCHNAME from AUFPOS ap join AUFSTAMM "
        "a on (ap.AUFTRAGNR = a.AUFTRAGNR) join KUNDEN k on (a.KUNDENUM = k.KUNDENNR) where (a.RAKZ = 'J') and "
        "(ap.ARTIKELNR = :cArtikelNr)")};
    Werte.insert(QStringLiteral("cArtikelNr"), ArtikelNr);
    const QString kunde = edt_KundenNr->text().trimmed();
    // An empty field leaves the condition out altogether, so the contracts of all customers with
    // this article appear.
    if (!kunde.isEmpty()) {
        sql << QStringLiteral("  and (a.KUNDENUM = cast(:cKundenNr as varchar(20)))");
        Werte.insert(QStringLiteral("cKundenNr"), kunde);
    }
    // The state is worked out from the amounts: 100 ordered and 40 delivered leaves 60, which is
    // open; 100 delivered leaves 0 and 120 leaves -20, and both count as done. If one of the
    // amounts is null, so is the difference, and the row shows only under "<Keine Auswahl>".
    const QString status = cbx_Status->currentData().toString();
    if (status == QLatin1String("J"))
        sql << QStringLiteral("  and ((ap.BMENGE - ap.LIEFMENGE) <= 0)");
    else if (status == QLatin1String("N"))
        sql << QStringLiteral("  and ((ap.BMENGE - ap.LIEFMENGE) > 0)");
    Sql = sql.join(QStringLiteral("\r\n"));
    return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql);
}

void TFMengenkontraktAuswahl::Geladen()
{
    // Without an open query there is no number of rows to tell, so the title stays as it was.
    if (!qry_Liste->active())
        return;
    ip_Liste->SetTitle(QStringLiteral("Verfügbare Mengenkontrakte für Artikelnummer '") + ArtikelNr
                       + QStringLiteral("' [Anzahl: ") + QString::number(grd_Liste->Count()) + QLatin1Char(']'));
}

// The flag is the only link to the outcome: Auswahl_Uebergeben sets it while the base method runs.
// It is cleared first so that an earlier success does not count again, and stays false when
// Auswahl_Zulassen refuses the row.
bool TFMengenkontraktAuswahl::Uebernehmen()
{
    m_uebernommen = false;
    TFListenfenster::Uebernehmen();
    return m_uebernommen;
}

// A row with an open amount passes without a question, since the right side of || is then not
// evaluated. At 0 or below, as with -20 after too large a delivery, the user is asked, and every
// answer but "Yes" refuses the row.
bool TFMengenkontraktAuswahl::Auswahl_Zulassen()
{
    return grd_Liste->GetAsFloat(QStringLiteral("MENGE_OFFEN")) > 0
           || mv::vcl::messageDlg(QStringLiteral("Bitte beachten Sie: Der ausgewählte Mengenkontrakt ist bereits "
                                                 "erledigt.\r\n\r\nMöchten Sie diesen Mengenkontrakt dennoch "
                                                 "übernehmen?"),
                                  mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                  == mv::vcl::mrYes;
}

void TFMengenkontraktAuswahl::Auswahl_Uebergeben()
{
    Gewaehlt_AuftragNr = grd_Liste->GetAsInteger(QStringLiteral("AUFTRAGNR"));
    Gewaehlt_AufPos = grd_Liste->GetAsInteger(QStringLiteral("AUFPOS"));
    // Tells Uebernehmen that the two numbers above come from this attempt.
    m_uebernommen = true;
}

void TFMengenkontraktAuswahl::Abbrechen()
{
    Auswahl_Abbrechen();
}

// --- TFAbrufPos ------------------------------------------------------------------------------------

TFAbrufPos::TFAbrufPos(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAbrufPos"), QStringLiteral("Abrufe"),
                     QStringLiteral("Sie sehen hier die Abrufpositionen des Mengenkontrakts."));
    // a window of its own, shown modally by the order form
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 560);
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    qry_Liste->setObjectName(QStringLiteral("qryAufpos"));
    ds_Liste->setObjectName(QStringLiteral("dsAufpos"));
    grd_Liste->setObjectName(QStringLiteral("grdMKAbrufe"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    QBoxLayout* filter = Filterleiste();
    edAuftragNr = zahlfeld(benannt(new QLineEdit(pnl_Filter), "edAuftragNr"));
    edAufPos = zahlfeld(benannt(new QLineEdit(pnl_Filter), "edAufPos"));
    filter->addWidget(new QLabel(QStringLiteral("Auftragsnummer"), pnl_Filter));
    filter->addWidget(edAuftragNr);
    filter->addWidget(new QLabel(QStringLiteral("Auftragsposition"), pnl_Filter));
    filter->addWidget(edAufPos);
    filter->addWidget(btn_Aktualisieren);
    filter->addStretch(1);

    // Each row is one call-off position. RAAUFTRAGNR and RAAUFPOS in it name the contract it draws
    // on, AUFTRAGNR and AUFPOS are its own numbers. Accordingly RA_AUFTRAGTYP is the kind of the
    // contract and RA_AUFTRAGTYP1, despite the similar name, the kind of the call-off order.
    const QString vertrag = QStringLiteral("Mengenkontrakt"), abruf = QStringLiteral("Abrufauftrag");
    Spalte(QStringLiteral("RA_AUFTRAGTYP"), QStringLiteral("Auftragstyp"))->SetGroupTitle(vertrag);
    Spalte(QStringLiteral("RAAUFTRAGNR"), QStringLiteral("Nummer"), Anzahl)->SetGroupTitle(vertrag);
    Spalte(QStringLiteral("RAAUFPOS"), QStringLiteral("Position"))->SetGroupTitle(vertrag);
    Spalte(QStringLiteral("BESTDATUM"), QStringLiteral("Datum"))->SetGroupTitle(abruf);
    Spalte(QStringLiteral("RA_AUFTRAGTYP1"), QStringLiteral("Auftragstyp"))->SetGroupTitle(abruf);
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Nummer *"))->SetGroupTitle(abruf);
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Position"))->SetGroupTitle(abruf);
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Bestellt"), Summe)->SetGroupTitle(abruf);
    Spalte(QStringLiteral("LIEFMENGE"), QStringLiteral("Geliefert"), Summe)->SetGroupTitle(abruf);
    Spalte(QStringLiteral("LIEFDATUM"), QStringLiteral("Lieferdatum"))->SetGroupTitle(abruf);
    mv::comp::TwowDBGridColumn* erledigt = Spalte(QStringLiteral("LIEFERKZ"), QStringLiteral("Erledigt"));
    erledigt->SetGroupTitle(abruf);
    erledigt->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    for (const char* verdeckt : {"NUMMER", "PROJEKTNR", "BESTELLNR", "ARTIKELNR", "ARTIKELBEZ", "RAKZ", "KUNDENNR"})
        Spalte(QLatin1String(verdeckt), QLatin1String(verdeckt))->SetVisible(false);
    // A click on the title "Nummer *" opens the order whose number the grid gives for AUFTRAGNR.
    // The count is tested first because an empty list has no row to read the number from.
    grd_Liste->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (spalte == QLatin1String("AUFTRAGNR") && g.Count() > 0)
            _Auftrag_Oeffnen(g.GetAsInteger(QStringLiteral("AUFTRAGNR")));
    };

    // the sums ordered, delivered and missing below the list
    auto* summenbereich = new QWidget(this);
    auto* summen = new QHBoxLayout(summenbereich);
    summen->setContentsMargins(0, 0, 0, 0);
    // Adds a caption and a value label to the row and returns the value label, which summenZeigen
    // fills later. The captures by reference hold because the lambda is only called inside this
    // constructor.
    auto panel = [&](const char* name, const char* titel) {
        summen->addWidget(new QLabel(QString::fromUtf8(titel), summenbereich));
        auto* l = benannt(new QLabel(QStringLiteral("0,00"), summenbereich), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        summen->addWidget(l);
        return l;
    };
    pnlBestellt = panel("pnlBestellt", "Bestellt");
    pnlGeliefert = panel("pnlGeliefert", "Geliefert");
    pnlFehlt = panel("pnlFehlt", "Fehlt");
    summen->addStretch(1);
    Unterbereich_Setzen(summenbereich);

    btn_NeuerAbrufauftrag = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_NeuerAbrufauftrag"),
                                              QStringLiteral("Neuer Abrufauftrag"),
                                              QStringLiteral("erzeugen eines neuen Abrufauftrags\r\nvon diesem "
                                                             "Mengenkontrakt."));
    btn_WeitereAbrufpos = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_WeitereAbrufpos"),
                                            QStringLiteral("weitere Abrufpos."));
    btn_WeitereAbrufpos->setVisible(false);
    // Positions 0 and 1 put the two buttons in front of those already in the bar.
    Knopfleiste()->insertWidget(0, btn_NeuerAbrufauftrag);
    Knopfleiste()->insertWidget(1, btn_WeitereAbrufpos);
    setCancelButton(btn_Schliessen);
    // "Schließen" hands nothing back
    disconnect(btn_Schliessen, &QPushButton::clicked, this, nullptr);
    // Connected only after the disconnect above, which drops every connection from this signal to
    // this window and would take the new one with it.
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { Schliessen(); });
    connect(btn_NeuerAbrufauftrag, &QPushButton::clicked, this, [this] { Neuer_Abrufauftrag(); });
    // A line edit with a validator sends returnPressed only for acceptable text. As the pattern
    // accepts an empty text, Enter also refreshes after a filter has been emptied.
    for (QLineEdit* e : {edAuftragNr, edAufPos})
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Aktualisieren(); }); });
}

TFAbrufPos::~TFAbrufPos() = default;

void TFAbrufPos::FormCreate()
{
    TFListenfenster::FormCreate();
    // Set only after the base has finished: until then Abfrage_Bilden returns false, so a refresh
    // during the set-up gets no query.
    m_bereit = true;
}

void TFAbrufPos::_Aktualisieren()
{
    Aktualisieren();
}

bool TFAbrufPos::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    // Cleared before the filters are checked, so that the early return below shows zeros and not
    // the sums of the previous list.
    m_bestellt = 0;
    m_geliefert = 0;
    // both filters are whole numbers: they are bound as such
    int auftrag = 0, pos = 0;
    const QString auftragText = edAuftragNr->text().trimmed();
    const QString posText = edAufPos->text().trimmed();
    // An empty filter is allowed and skips the conversion. The digits-only fields still let
    // "3000000000" through, which ganzzahl refuses because it does not fit an int.
    if ((!auftragText.isEmpty() && !ganzzahl(auftragText, auftrag)) || (!posText.isEmpty() && !ganzzahl(posText, pos))) {
        // List, query and sums are emptied before the message appears, so no rows of the previous
        // filter stand behind it as if they belonged to the new one.
        grd_Liste->Clear();
        qry_Liste->close();
        summenZeigen();
        mv::vcl::messageDlg(QStringLiteral("Auftragsnummer und Auftragsposition müssen ganze Zahlen sein."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // AUFTRAG_GET_AUFTRAGTYP is joined twice, once with the contract's number and once with the
    // call-off order's own. The condition (1 = 1) suffices because the row is already tied in by
    // the argument. The outer joins keep a position in the list even when its order or a kind is
    // not found.
    QStringList sql{QStringLiteral(
        "Select P.NUMMER, P.AUFTRAGNR, P.AUFPOS, P.PREISART, P.KUNDENNR, P.BMENGE, P.ARTIKELBEZ, P.ARTIKELNR, P.TERMIN, "
        "P.EINZELPREIS, P.SUMME, P.LIEFMENGE, P.LIEFDATUM, P.DISPONIERT, P.LIEFERKZ, P.RECHKZ, P.RECHNUNGSWERT, "
        "P.BESTELLNR, P.PROJEKTNR, P.INTERNERTERMIN, P.RABATT, P.REKLAMATION, P.ANGEBOTNR, P.ANGEBOTPOS, P.BEMERKUNG, "
        "P.SKONTOFAEHIG, P.MEHNR, P.RAAUFTRAGNR, P.RAAUFPOS, P.RAKZ, P.PREISSATZNR, P.ZUTEILUNGSMENGE, P.MWSTPROZENT, "
        "P.PREISMENGE, P.TEILEID, P.REPARATUR, P.KANBAN, P.WERTART, P.BESTPOS, P.MWSTNR, P.MWSTFIBUCODE, P.TYP, "
        "P.BESTELLWERT, P.PLANSTATUS, P.ARTIKELBEZ_FREMDSPRACHE, P.PRODUKTIONSBEMERKUNG, P.PLANFAUSERKZ, P.AENDERINDEX, "
        "P.PLANTERMIN, P.PLANDIFFTAGETERMIN, P.SERIENNR_START, P.LAGERAUF, P.DECKUNG_DURCH_LAGERAUFTRAG, "
        "P.REKLA_AUFTRAGNR, P.REKLA_AUFTRAGPOS, P.ARTIKELBEZCHAR, P.SERIENNUMMER, P.ERSTAUFTRAG, P.MIN_START_TERMIN, "
        "P.STARTTERMIN_ERSTER_ARBEITSGANG, P.ENDETERMIN_LETZTER_ARBEITSGANG, P.FERTIGUNG_BEGINDATUM, "
        "P.FERTIGUNG_LETZTESDATUM, P.FERTIGUNG_ERSTESDATUM, A.BESTDATUM, AGA.OCAUFTRAGTYP As RA_AUFTRAGTYP, "
        "AGA2.OCAUFTRAGTYP As RA_AUFTRAGTYP1 From AUFPOS P Left Outer Join AUFSTAMM A On (A.AUFTRAGNR = P.AUFTRAGNR) "
        "Left Outer Join AUFTRAG_GET_AUFTRAGTYP(P.RAAUFTRAGNR) AGA On (1 = 1) Left Outer Join "
        "AUFTRAG_GET_AUFTRAGTYP(P.AUFTRAGNR) AGA2 On (1 = 1) Where P.NUMMER > 0 And P.PREISART = 'A' ")};
    // The text decides and not the number, since auftrag is 0 for an empty field and for "0"
    // alike: "0" searches for 0, an empty field sets no condition. With both fields empty the list
    // is not limited to one contract.
    if (!auftragText.isEmpty()) {
        sql << QStringLiteral("  and (P.RAAUFTRAGNR = :RAAUFTRAGNR)");
        Werte.insert(QStringLiteral("RAAUFTRAGNR"), auftrag);
    }
    if (!posText.isEmpty()) {
        sql << QStringLiteral("  and (P.RAAUFPOS = :RAAUFPOS)");
        Werte.insert(QStringLiteral("RAAUFPOS"), pos);
    }
    // Keeps the call-offs of one contract position together, oldest order first. The parts are
    // joined with a carriage return, which SQL reads as white space, so neighbouring parts do not
    // run together.
    sql << QStringLiteral("Order By ") << QStringLiteral("  P.RAAUFTRAGNR, P.RAAUFPOS, A.BESTDATUM, P.LIEFDATUM desc");
    Sql = sql.join(QLatin1Char('\r'));
    return true;
}

void TFAbrufPos::Geladen()
{
    // The loop below adds to these members, so without the reset a second load would count on top
    // of the first.
    m_bestellt = 0;
    m_geliefert = 0;
    if (qry_Liste->active()) {
        // Goes through the loaded rows by index, from 0 to RecordCount() - 1. Rows of 100 ordered
        // with 100 delivered and 50 with 20 give the sums 150 and 120.
        auto& link = grd_Liste->DataLink();
        for (int i = 0; i < link.RecordCount(); ++i) {
            m_bestellt += link.GetAsFloatByRecNo(i, QStringLiteral("BMENGE"));
            m_geliefert += link.GetAsFloatByRecNo(i, QStringLiteral("LIEFMENGE"));
            // the kind cells in the colours of their kind
            for (const char* spalte : {"RA_AUFTRAGTYP", "RA_AUFTRAGTYP1"}) {
                // farben fills both colours from the text of the kind, so the cell needs no code
                // of its own; RGBColor then turns them into the colour value the grid takes.
                QColor hintergrund, schrift;
                auftragsart::farben(link.GetAsStringByRecNo(i, QLatin1String(spalte)), hintergrund, schrift);
                link.SetCellColorsByRecNo(i, QLatin1String(spalte),
                                          mv::comp::RGBColor(hintergrund.red(), hintergrund.green(), hintergrund.blue()),
                                          mv::comp::RGBColor(schrift.red(), schrift.green(), schrift.blue()), 0);
            }
        }
    }
    // Stands outside the test for an open query, so that a closed one shows zeros.
    summenZeigen();
}

// The missing amount is the difference of the two totals, not a sum over the positions. Too much
// delivered on one therefore offsets a shortage on another: 100 ordered with 120 delivered and 50
// with 30 show 0,00 missing, and the first alone would show -20.
void TFAbrufPos::summenZeigen()
{
    pnlBestellt->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_bestellt));
    pnlGeliefert->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_geliefert));
    pnlFehlt->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_bestellt - m_geliefert));
}

// Creates no order itself. It hands back the fixed text "ABRUF", by which the caller learns that a
// new call-off order is wanted.
void TFAbrufPos::Neuer_Abrufauftrag()
{
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("ABRUF")));
    // Set before closing, because doClose withdraws the choice while m_neu is false.
    m_neu = true;
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

// Takes back a choice that may have been given before, so that the caller finds none after
// "Schließen".
void TFAbrufPos::Schliessen()
{
    _Auswahl_Zuruecknehmen(this);
    m_neu = false;
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAbrufPos::doClose(mv::vcl::CloseAction& action)
{
    // Covers closing by the window frame, which reaches neither Schliessen nor Neuer_Abrufauftrag.
    if (!m_neu)
        _Auswahl_Zuruecknehmen(this);
    TFListenfenster::doClose(action);
    action = mv::vcl::CloseAction::Free;
}
