/*
 * Lets the user choose between a standard quotation and a quick quotation, and leaves the answer
 * in Auswahl and SchnellAngebot for the caller. The constructor builds the controls and two
 * queries on one shared transaction, but the customer and article lists are read only when the
 * window is first shown. A given customer therefore has to be set before that. The quick part
 * stays hidden until the customer list turns out to have rows. Clicks, a preselection and focus in
 * the quick part all go through _Art_Waehlen, which keeps the two radio buttons apart, and OK then
 * reads the marked button and the current rows.
 */
#include "quotations/angebotart/fangebotauswahl.h"
#include "core/forms/ergebnisanzeige.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/angebot/schnellangebot.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFAngebotAuswahl::TFAngebotAuswahl(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAngebotAuswahl"));
    setClassName(QStringLiteral("TFAngebotAuswahl"));
    setCaption(QStringLiteral("Angebote"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(760, 620);

    IBTransView = fensterbau::transaktion(this, "IBTransView");
    // This query gets no SQL yet, because its condition depends on whether a customer is given;
    // oeffneDiverseKunden sets the text just before opening.
    IBQry_DiverseKunden = benannt(new mv::db::Query(this), "IBQry_DiverseKunden");
    IBQry_DiverseKunden->setTransaction(IBTransView);
    IBQry_DiverseArtikel = benannt(new mv::db::Query(this), "IBQry_DiverseArtikel");
    IBQry_DiverseArtikel->setTransaction(IBTransView);
    // the comment of the second line ends at its line break
    IBQry_DiverseArtikel->setSql(QStringLiteral("select\na.nummer, a.artikelnr, a.artikelbez, a.aendindex, a.mehnr\n"
                                                "from\nartikel a\nwhere\na.nummer > 0 -- dummy\nand a.gesperrt = 'N'\n"
                                                "and a.diverser_artikel = 'J'\norder by\na.artikelnr"));
    fensterbau::anbinden({IBTransView}, {IBQry_DiverseKunden, IBQry_DiverseArtikel});
    dsDiverseKunden = benannt(new mv::db::DataSource(this), "dsDiverseKunden");
    dsDiverseKunden->setDataSet(IBQry_DiverseKunden);
    dsDiverseArtikel = benannt(new mv::db::DataSource(this), "dsDiverseArtikel");
    dsDiverseArtikel->setDataSet(IBQry_DiverseArtikel);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Auswahl Angebotsformen"),
                               QStringLiteral("Es stehen verschiedene Formen von Angebote zur Auswahl zur Verfügung. "
                                              "Wählen Sie hier die gewünschte Angebotsform aus."),
                               50);
    v->addWidget(ip_Kopf);
    auto* standard = new QLabel(QStringLiteral("Ein Standard-Angebot kann für jeden Kunden angelegt werden."), this);
    v->addWidget(standard);
    rbNormalangebot = benannt(new QRadioButton(QStringLiteral("Angebot"), this), "rbNormalangebot");
    // The two radio buttons have different parents, so Qt would not treat them as one group.
    // Automatic exclusion is switched off for both and _Art_Waehlen does the work instead.
    rbNormalangebot->setAutoExclusive(false);
    v->addWidget(rbNormalangebot);

    IP_DiverseKunden = benannt(new QWidget(this), "IP_DiverseKunden");
    auto* q = new QVBoxLayout(IP_DiverseKunden);
    auto* erklaerung = new QLabel(QStringLiteral("Ein Schnellangebot kann nur für diejenigen Kunden angelegt werden, bei "
                                                 "denen das Kennzeichen \"Diverser Kunde\" im Kundenstamm gesetzt ist. "
                                                 "Wählen Sie nachfolgend den \"Diversen Kunden\" aus:"),
                                  IP_DiverseKunden);
    erklaerung->setWordWrap(true);
    q->addWidget(erklaerung);
    rbSchnellangebot = benannt(new QRadioButton(QStringLiteral("Schnellangebot"), IP_DiverseKunden), "rbSchnellangebot");
    rbSchnellangebot->setAutoExclusive(false);
    q->addWidget(rbSchnellangebot);
    q->addWidget(new QLabel(QStringLiteral("Interessent / Kunde"), IP_DiverseKunden));
    ip_Kunden = fensterbau::kopf(IP_DiverseKunden, QStringLiteral("Liste der Interessenten / Kunden"), QString(), 24,
                                 "ip_Kunden");
    q->addWidget(ip_Kunden);
    grdDiverseKunden = fensterbau::gitter(IP_DiverseKunden, "grdDiverseKunden", dsDiverseKunden,
                                          {{"SUCHNAME", QStringLiteral("Suchname")},
                                           {"KUNDENNR", QStringLiteral("Kd-Nr.")},
                                           {"DEBITORNR", QStringLiteral("Debit.-Nr.")}});
    grdDiverseKunden->SetDataCache(false);
    // Entering this grid, the article grid or one of the two edits counts as choosing the quick
    // quotation; eventFilter sees to that.
    grdDiverseKunden->installEventFilter(this);
    q->addWidget(grdDiverseKunden, 1);
    q->addWidget(new QLabel(QStringLiteral("Artikel"), IP_DiverseKunden));
    q->addWidget(fensterbau::kopf(IP_DiverseKunden, QStringLiteral("Liste der diversen Artikel"), QString(), 24,
                                  "ip_Artikel"));
    wwDBGrid_DiverseArtikel = fensterbau::gitter(IP_DiverseKunden, "wwDBGrid_DiverseArtikel", dsDiverseArtikel,
                                                 {{"ARTIKELNR", QStringLiteral("Artikel-Nr.")},
                                                  {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
                                                  {"AENDINDEX", QStringLiteral("Änderungsindex")}},
                                                 {QStringLiteral("NUMMER"), QStringLiteral("MEHNR")});
    wwDBGrid_DiverseArtikel->SetDataCache(false);
    wwDBGrid_DiverseArtikel->installEventFilter(this);
    q->addWidget(wwDBGrid_DiverseArtikel, 1);
    auto* mp = new QHBoxLayout;
    // A label without a buddy draws an ampersand as it stands, so the doubled one is reduced to
    // one.
    mp->addWidget(new QLabel(QStringLiteral("Menge && Preis").replace(QStringLiteral("&&"), QStringLiteral("&")),
                             IP_DiverseKunden));
    mp->addWidget(new QLabel(QStringLiteral("Menge"), IP_DiverseKunden));
    // The text is free input with a decimal comma and is converted only on OK. A cleared or
    // unreadable quantity counts as 1 there, and a price of that kind as 0.
    AdvEdit_Menge = benannt(new QLineEdit(QStringLiteral("1,00"), IP_DiverseKunden), "AdvEdit_Menge");
    AdvEdit_Menge->installEventFilter(this);
    mp->addWidget(AdvEdit_Menge);
    mp->addWidget(new QLabel(QStringLiteral("Einzelpreis"), IP_DiverseKunden));
    AdvEdit_Preis = benannt(new QLineEdit(QStringLiteral("0,00"), IP_DiverseKunden), "AdvEdit_Preis");
    AdvEdit_Preis->installEventFilter(this);
    mp->addWidget(AdvEdit_Preis);
    mp->addStretch(1);
    q->addLayout(mp);
    // Hidden until _Laden knows that there is a customer to offer.
    IP_DiverseKunden->hide();
    v->addWidget(IP_DiverseKunden, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BtnOK = mv::vcl::button(this, QStringLiteral("BtnOK"), QStringLiteral("OK"));
    BtnCancel = mv::vcl::button(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    v->addLayout(knoepfe);
    setDefaultButton(BtnOK);
    setCancelButton(BtnCancel);

    // With automatic exclusion off, a click on the button already marked would clear it; the
    // handler marks it again.
    connect(rbNormalangebot, &QRadioButton::clicked, this, [this] { _Art_Waehlen(1); });
    connect(rbSchnellangebot, &QRadioButton::clicked, this, [this] { _Art_Waehlen(2); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtnOKClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    _Art_Waehlen(1);
}

// Both queries are closed before their transaction is finished, since they read through it. The
// objects themselves belong to the window as children and are deleted with it.
TFAngebotAuswahl::~TFAngebotAuswahl()
{
    IBQry_DiverseKunden->close();
    IBQry_DiverseArtikel->close();
    fensterbau::abschliessen(IBTransView);
}

// Narrows the list to one customer, or with a blank number leaves it to all customers marked
// DIVERSER_KUNDE. Only the title changes at once; the list is not read again, so a call after the
// first show has no effect on the rows.
void TFAngebotAuswahl::_Kunde_Vorgeben(const QString& KundenNr)
{
    m_kunde = KundenNr;
    ip_Kunden->SetTitle(KundenNr.trimmed().isEmpty() ? QStringLiteral("Liste der diversen Interessenten / Kunden")
                                                     : QStringLiteral("Interessent / Kunde"));
}

// 0 marks the standard quotation and 1 the quick one. Another value leaves the mark alone, but it
// is stored, and _Laden treats any value except 0 as a wish to start in the article grid.
void TFAngebotAuswahl::_Angebotsart_Vorwaehlen(int Schnellangebot)
{
    m_vorwahl = Schnellangebot;
    if (Schnellangebot == 0)
        _Art_Waehlen(1);
    else if (Schnellangebot == 1)
        _Art_Waehlen(2);
}

// The one place that sets the marks: 1 is standard, 2 is quick, and any other value would clear
// both. setChecked does not emit clicked, so the click handlers are not called again from here.
void TFAngebotAuswahl::_Art_Waehlen(int Art)
{
    rbNormalangebot->setChecked(Art == 1);
    rbSchnellangebot->setChecked(Art == 2);
}

void TFAngebotAuswahl::doShow()
{
    TFQuorForm_MV::doShow();
    // The lists are read once per window. The flag is set before loading, so a further show does
    // not load again, even after a failed attempt.
    if (!m_geladen) {
        m_geladen = true;
        _Laden();
    }
}

void TFAngebotAuswahl::oeffneDiverseKunden()
{
    IBQry_DiverseKunden->close();
    // A given customer is listed whether or not DIVERSER_KUNDE is set; without one the mark
    // decides. The number is trimmed only for this test and bound below as it was given.
    const bool vorgabe = !m_kunde.trimmed().isEmpty();
    IBQry_DiverseKunden->setSql(QStringLiteral("select\nk.SUCHNAME, k.KUNDENNR, k.DEBITORNR\nfrom\nKunden k\nwhere\n")
                                + (vorgabe ? QStringLiteral("k.kundennr = :kundennr")
                                           : QStringLiteral("k.DIVERSER_KUNDE = 'J'"))
                                + QStringLiteral("\norder by\nk.SUCHNAME"));
    // The parameter exists only in the variant with a given customer, so it must not be looked up
    // otherwise.
    if (vorgabe)
        IBQry_DiverseKunden->paramByName(QStringLiteral("kundennr")).setValue(m_kunde);
    IBTransView->ensureActive();
    IBQry_DiverseKunden->open();
}

void TFAngebotAuswahl::oeffneDiverseArtikel()
{
    IBQry_DiverseArtikel->close();
    IBTransView->ensureActive();
    IBQry_DiverseArtikel->open();
}

// Fetches the default customer and article, opens the two lists, moves each to its default and
// then decides whether the quick part is shown. The lists have separate try blocks, so a failure
// with one does not keep the other from opening.
void TFAngebotAuswahl::_Laden()
{
    mv::vcl::WaitCursor warten;
    QString kundeVorgabe;
    if (_dataKunde) {
        const TErgebnis<QString> vorgabe = _dataKunde->_Get_Diversen_Kunden_Default();
        // A failed lookup is reported, but loading goes on: the default is then empty and the
        // search in the list is left out.
        _Ergebnis_Zeigen(vorgabe, QStringLiteral("T_dataKunde._Get_Diversen_Kunden_Default()"));
        kundeVorgabe = vorgabe.wertOder(QString()).trimmed();
    }
    QString artikelVorgabe;
    if (_dataArtikel) {
        _Ergebnis_Zeigen(_dataArtikel->_Get_Diversen_Artikel_Default(artikelVorgabe),
                         QStringLiteral("T_dataArtikel._Get_Diversen_Artikel_Default"));
        artikelVorgabe = artikelVorgabe.trimmed();
    }
    bool kundenOffen = false;
    try {
        oeffneDiverseKunden();
        // Set right after opening and before the search, so that an error while searching does not
        // make an open list count as missing.
        kundenOffen = true;
        if (!kundeVorgabe.isEmpty())
            IBQry_DiverseKunden->locate(QStringLiteral("KUNDENNR"), QVariant(kundeVorgabe));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("_Oeffne_Diverse_Kunden"),
                                        QStringLiteral("Problem beim Öffnen der Abfrage der Kundenliste.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
    }
    try {
        oeffneDiverseArtikel();
        if (!artikelVorgabe.isEmpty())
            IBQry_DiverseArtikel->locate(QStringLiteral("ARTIKELNR"), QVariant(artikelVorgabe));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("_Oeffne_Diverse_Artikel"),
                                        QStringLiteral("Problem beim Öffnen der Abfrage der diversen Artikel.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
    }
    // Only the customers decide here. An empty article list still shows the quick part, and
    // BtnOKClick checks both lists.
    IP_DiverseKunden->setVisible(kundenOffen && IBQry_DiverseKunden->active() && !IBQry_DiverseKunden->isEmpty());
    // Focus in the article grid also reaches eventFilter, which marks the quick quotation. With
    // preselection 0 the focus is left alone, so the standard mark stays.
    if (m_vorwahl != 0 && IP_DiverseKunden->isVisible())
        wwDBGrid_DiverseArtikel->setFocus();
}

// The event is only observed and passed on to the base class, so the grids and edits handle their
// focus as usual.
bool TFAngebotAuswahl::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn
        && (o == grdDiverseKunden || o == wwDBGrid_DiverseArtikel || o == AdvEdit_Menge || o == AdvEdit_Preis))
        _Art_Waehlen(2);
    return TFQuorForm_MV::eventFilter(o, e);
}

// Auswahl becomes 1 for standard, 2 for a complete quick choice and otherwise 0. The window closes
// with mrOk in each case, so the caller has to look at Auswahl too: a quick quotation with an
// empty article list gives mrOk and 0.
void TFAngebotAuswahl::BtnOKClick()
{
    Auswahl = 0;
    // A customer from an earlier OK must not survive. The key is put back only together with
    // Auswahl 2, so its presence tells a complete quick choice.
    SchnellAngebot.remove(QStringLiteral("KundenNr"));
    if (rbNormalangebot->isChecked()) {
        Auswahl = 1;
    } else if (rbSchnellangebot->isChecked()) {
        SchnellAngebot.insert(QStringLiteral("Nummer"), 0);
        const bool kunden = IBQry_DiverseKunden->active() && !IBQry_DiverseKunden->isEmpty();
        const bool artikel = IBQry_DiverseArtikel->active() && !IBQry_DiverseArtikel->isEmpty();
        // Customer and article come from the current row of each grid's query, so both lists need
        // at least one row before a field is read.
        if (kunden && artikel) {
            Auswahl = 2;
            SchnellAngebot.insert(QStringLiteral("KundenNr"),
                                  IBQry_DiverseKunden->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed());
            SchnellAngebot.insert(QStringLiteral("ArtikelNr"),
                                  IBQry_DiverseArtikel->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed());
            // Both edits are read by the quick quotation's own rules: "1.234,5" gives 1234.5, and
            // an empty quantity gives 1.
            SchnellAngebot.insert(QStringLiteral("Menge"), _Schnell_Menge(AdvEdit_Menge->text()));
            SchnellAngebot.insert(QStringLiteral("Einzelpreis"), _Schnell_Preis(AdvEdit_Preis->text()));
            SchnellAngebot.insert(QStringLiteral("MehNr"),
                                  IBQry_DiverseArtikel->fieldByName(QStringLiteral("MEHNR")).asInteger());
            SchnellAngebot.insert(QStringLiteral("ArtikelBez"),
                                  IBQry_DiverseArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).asString());
        }
    }
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFAngebotAuswahl::BtnCancelClick()
{
    // Cancel withdraws an earlier answer in the same way as the start of OK; other keys of
    // SchnellAngebot may remain and mean nothing without KundenNr.
    Auswahl = 0;
    SchnellAngebot.remove(QStringLiteral("KundenNr"));
    setModalResult(mv::vcl::mrCancel);
    close();
}
