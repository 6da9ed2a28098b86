#include "orders/dialoge/mengenkontrakt.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <climits>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "orders/daten/auftragsarten.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

const QString kTitel = QStringLiteral("Übersicht über verfügbare Mengenkontrakte");

QLineEdit* zahlfeld(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// a whole number of a filter text; false for a text that is none
bool ganzzahl(const QString& text, int& wert)
{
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
    cbx_Status->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbx_Status->addItem(QStringLiteral("Offen"), QStringLiteral("N"));
    cbx_Status->addItem(QStringLiteral("Erledigt"), QStringLiteral("J"));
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
        int nr = 0;
        if (_Kundenliste_Auswahl(nr))
            edt_KundenNr->setText(QString::number(nr));
    });
}

TFMengenkontraktAuswahl::~TFMengenkontraktAuswahl() = default;

void TFMengenkontraktAuswahl::FormCreate()
{
    TFListenfenster::FormCreate();
    setCaption(kTitel);
    ArtikelNr.clear();
    KundenNr.clear();
    Gewaehlt_AuftragNr = -1;
    Gewaehlt_AufPos = -1;
}

void TFMengenkontraktAuswahl::doShow()
{
    edt_KundenNr->setText(KundenNr);
    // the picker reads its rows as it is shown
    TFListenfenster::doShow();
}

void TFMengenkontraktAuswahl::_Aktualisieren()
{
    Aktualisieren();
}

bool TFMengenkontraktAuswahl::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    QStringList sql{QStringLiteral(
        "select ap.AUFTRAGNR, ap.AUFPOS, ap.ARTIKELNR, ap.BMENGE as BESTELLMENGE, (ap.BMENGE - ap.LIEFMENGE) as "
        "MENGE_OFFEN, a.KUNDENUM, a.BESTELLNR, a.RALAUFZEITVON, a.RALAUFZEITBIS, k.SUCHNAME from AUFPOS ap join AUFSTAMM "
        "a on (ap.AUFTRAGNR = a.AUFTRAGNR) join KUNDEN k on (a.KUNDENUM = k.KUNDENNR) where (a.RAKZ = 'J') and "
        "(ap.ARTIKELNR = :cArtikelNr)")};
    Werte.insert(QStringLiteral("cArtikelNr"), ArtikelNr);
    const QString kunde = edt_KundenNr->text().trimmed();
    if (!kunde.isEmpty()) {
        sql << QStringLiteral("  and (a.KUNDENUM = cast(:cKundenNr as varchar(20)))");
        Werte.insert(QStringLiteral("cKundenNr"), kunde);
    }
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
    if (!qry_Liste->active())
        return;
    ip_Liste->SetTitle(QStringLiteral("Verfügbare Mengenkontrakte für Artikelnummer '") + ArtikelNr
                       + QStringLiteral("' [Anzahl: ") + QString::number(grd_Liste->Count()) + QLatin1Char(']'));
}

bool TFMengenkontraktAuswahl::Uebernehmen()
{
    m_uebernommen = false;
    TFListenfenster::Uebernehmen();
    return m_uebernommen;
}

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
    m_uebernommen = true;
}

void TFMengenkontraktAuswahl::Abbrechen()
{
    Auswahl_Abbrechen();
}

// --- TFAbrufPos ------------------------------------------------------------------------------------

TFAbrufPos::TFAbrufPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAbrufPos"));
    setClassName(QStringLiteral("TFAbrufPos"));
    setCaption(QStringLiteral("Abrufe"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 560);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qryAufpos = benannt(new mv::db::Query(this), "qryAufpos");
    qryAufpos->setTransaction(ta_Lokal);
    fensterbau::anbinden({ta_Lokal}, {qryAufpos});
    dsAufpos = benannt(new mv::db::DataSource(this), "dsAufpos");
    dsAufpos->setDataSet(qryAufpos);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Abrufe"),
                               QStringLiteral("Sie sehen hier die Abrufpositionen des Mengenkontrakts."), 40);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    edAuftragNr = zahlfeld(benannt(new QLineEdit(this), "edAuftragNr"));
    edAufPos = zahlfeld(benannt(new QLineEdit(this), "edAufPos"));
    filter->addWidget(new QLabel(QStringLiteral("Auftragsnummer"), this));
    filter->addWidget(edAuftragNr);
    filter->addWidget(new QLabel(QStringLiteral("Auftragsposition"), this));
    filter->addWidget(edAufPos);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    filter->addWidget(btn_Aktualisieren);
    filter->addStretch(1);
    v->addLayout(filter);
    grdMKAbrufe = fensterbau::gitter(this, "grdMKAbrufe", dsAufpos,
                                     {{"RA_AUFTRAGTYP", QStringLiteral("Auftragstyp")},
                                      {"RAAUFTRAGNR", QStringLiteral("Nummer")},
                                      {"RAAUFPOS", QStringLiteral("Position")},
                                      {"BESTDATUM", QStringLiteral("Datum")},
                                      {"RA_AUFTRAGTYP1", QStringLiteral("Auftragstyp")},
                                      {"AUFTRAGNR", QStringLiteral("Nummer *")},
                                      {"AUFPOS", QStringLiteral("Position")},
                                      {"BMENGE", QStringLiteral("Bestellt")},
                                      {"LIEFMENGE", QStringLiteral("Geliefert")},
                                      {"LIEFDATUM", QStringLiteral("Lieferdatum")},
                                      {"LIEFERKZ", QStringLiteral("Erledigt")}},
                                     {QStringLiteral("NUMMER"), QStringLiteral("PROJEKTNR"), QStringLiteral("BESTELLNR"),
                                      QStringLiteral("ARTIKELNR"), QStringLiteral("ARTIKELBEZ"), QStringLiteral("RAKZ"),
                                      QStringLiteral("KUNDENNR")});
    {
        auto& s = grdMKAbrufe->Columns();
        for (const char* f : {"RA_AUFTRAGTYP", "RAAUFTRAGNR", "RAAUFPOS"})
            s.ColumnByName(QLatin1String(f))->SetGroupTitle(QStringLiteral("Mengenkontrakt"));
        for (const char* f : {"BESTDATUM", "RA_AUFTRAGTYP1", "AUFTRAGNR", "AUFPOS", "BMENGE", "LIEFMENGE", "LIEFDATUM",
                              "LIEFERKZ"})
            s.ColumnByName(QLatin1String(f))->SetGroupTitle(QStringLiteral("Abrufauftrag"));
        s.ColumnByName(QStringLiteral("RAAUFTRAGNR"))->FooterData = mv::comp::TwowDBGridCalculate::wowCalculateCnt;
        s.ColumnByName(QStringLiteral("BMENGE"))->FooterData = mv::comp::TwowDBGridCalculate::wowCalculateSum;
        s.ColumnByName(QStringLiteral("LIEFMENGE"))->FooterData = mv::comp::TwowDBGridCalculate::wowCalculateSum;
        s.ColumnByName(QStringLiteral("LIEFERKZ"))->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    }
    grdMKAbrufe->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (spalte == QLatin1String("AUFTRAGNR") && g.Count() > 0)
            _Auftrag_Oeffnen(g.GetAsInteger(QStringLiteral("AUFTRAGNR")));
    };
    v->addWidget(grdMKAbrufe, 1);
    auto* summen = new QHBoxLayout;
    auto panel = [&](const char* name, const char* titel) {
        summen->addWidget(new QLabel(QString::fromUtf8(titel), this));
        auto* l = benannt(new QLabel(QStringLiteral("0,00"), this), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        summen->addWidget(l);
        return l;
    };
    pnlBestellt = panel("pnlBestellt", "Bestellt");
    pnlGeliefert = panel("pnlGeliefert", "Geliefert");
    pnlFehlt = panel("pnlFehlt", "Fehlt");
    summen->addStretch(1);
    v->addLayout(summen);
    auto* fuss = new QHBoxLayout;
    btn_NeuerAbrufauftrag = mv::vcl::button(this, QStringLiteral("btn_NeuerAbrufauftrag"),
                                            QStringLiteral("Neuer Abrufauftrag"),
                                            QStringLiteral("erzeugen eines neuen Abrufauftrags\r\nvon diesem Mengenkontrakt."));
    btn_WeitereAbrufpos = mv::vcl::button(this, QStringLiteral("btn_WeitereAbrufpos"), QStringLiteral("weitere Abrufpos."));
    btn_WeitereAbrufpos->setVisible(false);
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_NeuerAbrufauftrag);
    fuss->addWidget(btn_WeitereAbrufpos);
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    setKeyPreview(true);
    setCancelButton(btn_Schliessen);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Aktualisieren(); });
    connect(btn_NeuerAbrufauftrag, &QPushButton::clicked, this, [this] { Neuer_Abrufauftrag(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { Schliessen(); });
    for (QLineEdit* e : {edAuftragNr, edAufPos})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Aktualisieren(); });
}

TFAbrufPos::~TFAbrufPos() = default;

void TFAbrufPos::_Aktualisieren()
{
    qryAufpos->close();
    grdMKAbrufe->Clear();
    m_bestellt = 0;
    m_geliefert = 0;
    // both filters are whole numbers: they are bound as such
    int auftrag = 0, pos = 0;
    const QString auftragText = edAuftragNr->text().trimmed();
    const QString posText = edAufPos->text().trimmed();
    if ((!auftragText.isEmpty() && !ganzzahl(auftragText, auftrag)) || (!posText.isEmpty() && !ganzzahl(posText, pos))) {
        summenZeigen();
        mv::vcl::messageDlg(QStringLiteral("Auftragsnummer und Auftragsposition müssen ganze Zahlen sein."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    mv::vcl::WaitCursor sanduhr;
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
    if (!auftragText.isEmpty())
        sql << QStringLiteral("  and (P.RAAUFTRAGNR = :RAAUFTRAGNR)");
    if (!posText.isEmpty())
        sql << QStringLiteral("  and (P.RAAUFPOS = :RAAUFPOS)");
    sql << QStringLiteral("Order By ") << QStringLiteral("  P.RAAUFTRAGNR, P.RAAUFPOS, A.BESTDATUM, P.LIEFDATUM desc");
    try {
        if (!ta_Lokal->active())
            ta_Lokal->start();
        qryAufpos->setSql(sql.join(QLatin1Char('\r')));
        if (!auftragText.isEmpty())
            qryAufpos->paramByName(QStringLiteral("RAAUFTRAGNR")).setAsInteger(auftrag);
        if (!posText.isEmpty())
            qryAufpos->paramByName(QStringLiteral("RAAUFPOS")).setAsInteger(pos);
        grdMKAbrufe->BeginUpdate();
        qryAufpos->open();
        qryAufpos->close();
        auto& link = grdMKAbrufe->DataLink();
        for (int i = 0; i < link.RecordCount(); ++i) {
            m_bestellt += link.GetAsFloatByRecNo(i, QStringLiteral("BMENGE"));
            m_geliefert += link.GetAsFloatByRecNo(i, QStringLiteral("LIEFMENGE"));
            // the kind cells in the colours of their kind
            for (const char* spalte : {"RA_AUFTRAGTYP", "RA_AUFTRAGTYP1"}) {
                QColor hintergrund, schrift;
                auftragsart::farben(link.GetAsStringByRecNo(i, QLatin1String(spalte)), hintergrund, schrift);
                link.SetCellColorsByRecNo(i, QLatin1String(spalte),
                                          mv::comp::RGBColor(hintergrund.red(), hintergrund.green(), hintergrund.blue()),
                                          mv::comp::RGBColor(schrift.red(), schrift.green(), schrift.blue()), 0);
            }
        }
        grdMKAbrufe->EndUpdate();
    } catch (const std::exception& e) {
        qryAufpos->close();
        grdMKAbrufe->EndUpdate();
        grdMKAbrufe->Clear();
        m_bestellt = m_geliefert = 0;
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(
                qryAufpos, QStringLiteral("TFAbrufPos._Aktualisieren()"),
                QStringLiteral("Fehler beim Ermitteln der Abrufe.\r\n") + QString::fromUtf8(e.what()), &e);
    }
    summenZeigen();
}

void TFAbrufPos::summenZeigen()
{
    pnlBestellt->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_bestellt));
    pnlGeliefert->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_geliefert));
    pnlFehlt->setText(mv::text::formatFloat(QStringLiteral("0.00"), m_bestellt - m_geliefert));
}

void TFAbrufPos::Neuer_Abrufauftrag()
{
    Auswahl_Nummer = QStringLiteral("ABRUF");
    m_neu = true;
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFAbrufPos::Schliessen()
{
    Auswahl_Nummer.clear();
    m_neu = false;
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAbrufPos::doClose(mv::vcl::CloseAction& action)
{
    if (!m_neu)
        Auswahl_Nummer.clear();
    qryAufpos->close();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

void TFAbrufPos::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        _Aktualisieren();
        args.key = 0;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
