/*
 * Builds two modal dialogs over table PREISE, each with its own transaction, query and grid. The
 * quantity dialog loads the price rows when shown, copies their from-quantities and price-article
 * flags into lists, and recomputes the row highlight from those lists whenever the typed quantity
 * changes. The choice dialog records the row marks in the order they are made and freezes them as
 * a list of record numbers when the user accepts. In both, the caller sets the hand-over fields
 * before showing, since the load reads them, and the result has to be stored before closing,
 * because doClose closes the query.
 */
#include "articles/preise/preisdialoge.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vorkalkulationsartikel.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the picker's "no date"
const QDate kKeinDatum(1899, 12, 30);

// Appends to the grid's columns without clearing them, the visible ones first in the given order,
// then the hidden ones. The field name also serves as the column name, so it has to match a column
// of the query exactly.
void spalten(mv::comp::TwowDBGrid* g, const QList<QPair<const char*, QString>>& sichtbar,
             const QStringList& verborgen = {})
{
    for (const auto& s : sichtbar) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Add();
        c->SetName(QLatin1String(s.first));
        c->SetFieldName(QLatin1String(s.first));
        c->SetTitle(s.second);
    }
    for (const QString& f : verborgen) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Add();
        c->SetName(f);
        c->SetFieldName(f);
        c->SetVisible(false);
    }
}

// the rollback after a failed load (a failing rollback is passed over)
void zuruecknehmen(mv::db::Transaction* t)
{
    transaktionZuruecknehmen(t);
}

} // namespace

// --- TFArtikelMenge --------------------------------------------------------------------------------

TFArtikelMenge::TFArtikelMenge(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FArtikelMenge"));
    setCaption(QStringLiteral("Artikelmenge eingeben"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(720, 420);
    ta_Preise = fensterbau::transaktion(this, "ta_Preise");
    qry_Preise = benannt(new mv::db::Query(this), "qry_Preise");
    qry_Preise->setTransaction(ta_Preise);
    // The outer joins keep price rows that have no customer or no price article; inner joins would
    // drop them. A row counts as valid when it has started by :dDATUM and has not ended before it,
    // and an empty GUELTIGBIS means an open end. The parameter appears twice but is set once by
    // name.
    qry_Preise->setSql(QStringLiteral(
        "select P.NUMMER, P.WERT, P.ABMENGE, P.GUELTIGVON, P.GUELTIGBIS, P.ZUSATZARTIKELNR, P.PREISART, K.SUCHNAME, "
        "A.ARTIKELBEZ from PREISE P left outer join KUNDEN K on (P.KUNDENNR = K.KUNDENNR) left outer join ARTIKEL A "
        "on (A.ARTIKELNR = P.ZUSATZARTIKELNR) where P.ARTIKELNR = :cARTIKELNR and P.TYP= 'P' and P.GUELTIGVON <= "
        ":dDATUM and ((P.GUELTIGBIS >= :dDATUM) or (P.GUELTIGBIS is null)) and P.BERECHERLEDIGT = 'N' order by "
        "P.ABMENGE"));
    ds_Preise = benannt(new mv::db::DataSource(this), "ds_Preise");
    ds_Preise->setDataSet(qry_Preise);

    auto* l = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    lbl_ArtikelNr = benannt(new QLabel(this), "lbl_ArtikelNr");
    lbl_Bezeichnung = benannt(new QLabel(this), "lbl_Bezeichnung");
    lbl_Einheit = benannt(new QLabel(this), "lbl_Einheit");
    dtp_KundenDatum = benannt(new QDateEdit(this), "dtp_KundenDatum");
    dtp_KundenDatum->setCalendarPopup(true);
    dtp_KundenDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtp_KundenDatum->setMinimumDate(kKeinDatum);
    // Qt shows this text in place of the date while the value equals the minimum date, which is
    // why kKeinDatum is both the minimum and the "empty" value. It has to be a blank, because an
    // empty string switches the special text off.
    dtp_KundenDatum->setSpecialValueText(QStringLiteral(" "));
    dtp_KundenDatum->setDate(kKeinDatum);
    // calendarWidget() returns null unless the calendar popup has been switched on, so this has to
    // stay behind setCalendarPopup(true).
    dtp_KundenDatum->calendarWidget()->installEventFilter(this);
    kopf->addWidget(new QLabel(QStringLiteral("Artikel-Nr."), this), 0, 0);
    kopf->addWidget(lbl_ArtikelNr, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    kopf->addWidget(lbl_Bezeichnung, 1, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Kundentermin"), this), 0, 2);
    kopf->addWidget(dtp_KundenDatum, 0, 3);
    l->addLayout(kopf);

    grd_Preise = benannt(new mv::comp::TwowDBGrid(this), "grd_Preise");
    spalten(grd_Preise,
            {{"WERT", QStringLiteral("Betrag")},
             {"ABMENGE", QStringLiteral("ab Menge")},
             {"GUELTIGVON", QStringLiteral("gültig von")},
             {"GUELTIGBIS", QStringLiteral("gültig bis")},
             {"SUCHNAME", QStringLiteral("Kunde")},
             {"ZUSATZARTIKELNR", QStringLiteral("Preisartikel")},
             {"ARTIKELBEZ", QStringLiteral("Bezeichnung")}},
            {QStringLiteral("NUMMER"), QStringLiteral("PREISART")});
    grd_Preise->SetDataSource(ds_Preise);
    // Follows the current row and clears the text when the list is empty. mo_Preisartikel is
    // created further down; the lambda reads the member when it runs, not here.
    grd_Preise->OnChange = [this](mv::comp::TwowCustomDBGrid& g) {
        mo_Preisartikel->setPlainText(g.Count() > 0 ? g.GetAsString(QStringLiteral("ARTIKELBEZ")) : QString());
    };
    l->addWidget(grd_Preise, 1);
    mo_Preisartikel = benannt(new QPlainTextEdit(this), "mo_Preisartikel");
    mo_Preisartikel->setReadOnly(true);
    mo_Preisartikel->setMaximumHeight(50);
    l->addWidget(mo_Preisartikel);

    auto* unten = new QHBoxLayout;
    edt_Menge = benannt(new QLineEdit(this), "edt_Menge");
    unten->addWidget(new QLabel(QStringLiteral("Menge"), this));
    unten->addWidget(edt_Menge);
    unten->addWidget(lbl_Einheit);
    unten->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Uebernehmen->setEnabled(false);
    unten->addWidget(btn_Uebernehmen);
    unten->addWidget(btn_Abbrechen);
    l->addLayout(unten);

    connect(edt_Menge, &QLineEdit::textChanged, this, [this] { mv::vcl::guarded([this] { mengeGeaendert(); }); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, &TFArtikelMenge::btnUebernehmenClick);
    connect(btn_Abbrechen, &QPushButton::clicked, this, &TFArtikelMenge::btnAbbrechenClick);
}

TFArtikelMenge::~TFArtikelMenge() = default;

// First finds the smallest non-negative distance, then marks every row at that distance. With
// from-quantities 0, 10, 10, 50 and quantity 20 the distances are 20, 10, 10 and -30, so both rows
// with 10 are marked. With quantity 5 and from-quantities 10 and 50 no distance qualifies,
// kleinste keeps its start value, and only rows with a price article are marked.
QList<bool> TFArtikelMenge::_Hervorhebung(const QList<double>& AbMengen, const QList<bool>& MitPreisartikel,
                                           qint64 Menge)
{
    // the smallest difference quantity - from-quantity that is not negative
    qint64 kleinste = std::numeric_limits<qint64>::max();
    for (double ab : AbMengen) {
        // The fraction is cut off, not rounded: a scale from 10.9 counts as 10 and is already
        // reached by quantity 10.
        const qint64 d = Menge - qint64(std::trunc(ab));
        if (d >= 0 && d < kleinste)
            kleinste = d;
    }
    QList<bool> l;
    // Compares with the minimum again instead of remembering one index, so that several rows with
    // the same from-quantity are all marked. value(i) gives false past the end, so a shorter
    // MitPreisartikel does no harm.
    for (int i = 0; i < AbMengen.size(); ++i)
        l << ((Menge - qint64(std::trunc(AbMengen.at(i)))) == kleinste || MitPreisartikel.value(i));
    return l;
}

bool TFArtikelMenge::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == dtp_KundenDatum->calendarWidget()
        && dtp_KundenDatum->date() == kKeinDatum) {
        const QDate heute = QDate::currentDate();
        // Without this the popup would open at December 1899. Only the page is turned; the
        // selected date stays kKeinDatum, so opening the calendar does not enter a date by itself.
        dtp_KundenDatum->calendarWidget()->setCurrentPage(heute.year(), heute.month());
    }
    return mv::vcl::Form::eventFilter(watched, event);
}

// The order matters: the prices are loaded first, then the lists are copied from the filled grid,
// and only then can the highlight be computed.
void TFArtikelMenge::doShow()
{
    fensterbau::anbinden({ta_Preise}, {qry_Preise});
    lbl_ArtikelNr->setText(ArtikelNr);
    // An invalid KundenDatum shows as the blank date. Only the day is taken over; a time of day is
    // dropped.
    dtp_KundenDatum->setDate(KundenDatum.isValid() ? KundenDatum.date() : kKeinDatum);
    QString bezeichnung, einheit;
    // Without _dataArtikel, or when it yields nothing, both texts stay empty, and that emptiness
    // is what triggers the second lookup for each of them separately.
    if (_dataArtikel) {
        _Ergebnis_Zeigen(_dataArtikel->_ART_GET_ARTIKELBEZ(ArtikelNr, bezeichnung), QStringLiteral("_ART_GET_ARTIKELBEZ"));
        const TErgebnis<QString> meh = _dataArtikel->_Art_Get_MEH_Text(ArtikelNr);
        _Ergebnis_Zeigen(meh, QStringLiteral("_ART_GET_MEHNR"));
        einheit = meh.wertOder(QString());
    }
    // a pre-calculation article of that number (the quotations')
    if (bezeichnung.isEmpty())
        bezeichnung = Schnittstelle<IVorkalkulationsartikel>().Bezeichnung(ArtikelNr);
    if (einheit.isEmpty()) {
        const TErgebnis<QString> vk = Schnittstelle<IVorkalkulationsartikel>().Mengeneinheit(ArtikelNr);
        _Ergebnis_Zeigen(vk, QStringLiteral("_dataGlobal"));
        einheit = vk.wertOder(QString());
    }
    lbl_Bezeichnung->setText(bezeichnung);
    lbl_Einheit->setText(einheit);
    _Artikelpreise_Holen();
    // Emptied first because the dialog may be shown again for another article. Both lists grow in
    // the same loop, so index i means the same price row in each.
    m_abMengen.clear();
    m_mitPreisartikel.clear();
    for (int i = 0; i < grd_Preise->Count(); ++i) {
        m_abMengen << grd_Preise->GetAsFloatByIndex(i, QStringLiteral("ABMENGE"));
        // A field filled only with blanks counts as having no price article.
        m_mitPreisartikel << !grd_Preise->GetAsStringByIndex(i, QStringLiteral("ZUSATZARTIKELNR")).trimmed().isEmpty();
    }
    // Starts with no row marked but with the right length, since mengeGeaendert leaves this list
    // alone as long as the text is not a number.
    m_hervorgehoben = QList<bool>(m_abMengen.size(), false);
    edt_Menge->clear();
    // clear() sends textChanged only if there was text before, so on a first showing nothing else
    // would set the button and the row colours.
    mengeGeaendert();
    mv::vcl::Form::doShow();
    edt_Menge->setFocus();
}

// Fills only the grid. The lists behind the highlight are built by doShow after this call, so a
// reload from another place has to rebuild them as well.
void TFArtikelMenge::_Artikelpreise_Holen()
{
    grd_Preise->Clear();
    try {
        qry_Preise->close();
        // A transaction still active from an earlier load is used again; after a failed load the
        // rollback has ended it and a new one is started here.
        if (!ta_Preise->active())
            ta_Preise->start();
        qry_Preise->paramByName(QStringLiteral("cARTIKELNR")).setAsString(ArtikelNr);
        // Validity is judged at the present moment, not at the customer date shown in the dialog.
        qry_Preise->paramByName(QStringLiteral("dDATUM")).setAsDateTime(QDateTime::currentDateTime());
        qry_Preise->open();
    } catch (const std::exception& ex) {
        // Rolled back before the message is shown, so the failed transaction does not stay open
        // while the user reads it.
        zuruecknehmen(ta_Preise);
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Preise, QStringLiteral("TFArtikelMenge._Artikelpreise_Holen()"),
                                              QStringLiteral("Fehler beim Ermitteln der Artikelpreise für Artikel '")
                                                  + ArtikelNr + QStringLiteral("'.\r\n"),
                                              &ex);
    }
}

void TFArtikelMenge::mengeGeaendert()
{
    double menge = 0;
    const bool zahl = mv::text::tryStrToFloat(edt_Menge->text(), menge);
    // There is no range test: any text that parses enables the button, also a fraction that leaves
    // the highlight unchanged.
    btn_Uebernehmen->setEnabled(zahl);
    // a number that is not whole leaves the highlight as it was
    if (zahl && menge == std::trunc(menge) && std::abs(menge) < 1e15)
        m_hervorgehoben = _Hervorhebung(m_abMengen, m_mitPreisartikel, qint64(menge));
    faerben();
}

// Relies on record number i being the row that doShow read at index i. Both branches write
// colours, because a row marked for an earlier quantity would otherwise stay yellow.
void TFArtikelMenge::faerben()
{
    for (int i = 0; i < grd_Preise->DataLink().RecordCount(); ++i) {
        if (m_hervorgehoben.value(i))
            grd_Preise->DataLink().SetRowColorsByRecNo(i, mv::comp::clYellow, mv::comp::clBlack, 0);
        else
            grd_Preise->DataLink().SetRowColorsByRecNo(i, -1, mv::comp::clBlack, 0);
    }
    grd_Preise->update();
}

void TFArtikelMenge::btnUebernehmenClick()
{
    double menge = 0;
    // The text is parsed again because this method can also be called directly. Without a number
    // the dialog stays open and the hand-over fields keep their values.
    if (!mv::text::tryStrToFloat(edt_Menge->text(), menge))
        return;
    Menge = menge;
    // A chosen day is handed back with the time midnight. The blank date is only a display value
    // and is not written to KundenDatum.
    if (dtp_KundenDatum->date() != kKeinDatum)
        KundenDatum = QDateTime(dtp_KundenDatum->date(), QTime(0, 0));
    setModalResult(mv::vcl::mrOk);
}

void TFArtikelMenge::btnAbbrechenClick()
{
    ArtikelNr.clear();
    Menge = 0;
    KundenDatum = QDateTime();
    setModalResult(mv::vcl::mrCancel);
}

// Return accepts only while the button is enabled, that is, while the text is a number. Escape
// cancels in any state. handled is set before the base class gets the event, so it can see that
// the key has been used.
void TFArtikelMenge::keyDown(mv::vcl::KeyEventArgs& args)
{
    if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter) && btn_Uebernehmen->isEnabled()) {
        args.handled = true;
        btnUebernehmenClick();
    } else if (args.key == Qt::Key_Escape) {
        args.handled = true;
        btnAbbrechenClick();
    }
    mv::vcl::Form::keyDown(args);
}

void TFArtikelMenge::doClose(mv::vcl::CloseAction& action)
{
    // closed by the frame (no "Übernehmen"): cancelled
    if (modalResult() != mv::vcl::mrOk) {
        // Clears the same fields as btnAbbrechenClick. After that button this runs a second time
        // without changing anything.
        ArtikelNr.clear();
        Menge = 0;
        KundenDatum = QDateTime();
    }
    qry_Preise->close();
    fensterbau::abschliessen(ta_Preise);
    mv::vcl::Form::doClose(action);
}

// --- TFPreise_Auswahl ------------------------------------------------------------------------------

TFPreise_Auswahl::TFPreise_Auswahl(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FPreise_Auswahl"));
    setCaption(QStringLiteral("Auswahl Artikelpreise"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 420);
    ta_Preise = fensterbau::transaktion(this, "ta_Preise");
    qry_Preise = benannt(new mv::db::Query(this), "qry_Preise");
    qry_Preise->setTransaction(ta_Preise);
    // An empty :cKundenNr switches the customer condition off. Otherwise the rows of that customer
    // sort as 0 and those without a customer as 1, each group by LFDNR: a general row with LFDNR 1
    // comes after the customer's row with LFDNR 2. The casts limit the parameter to five
    // characters, so KundenNr has to fit. TYP, validity and BERECHERLEDIGT are not tested, so
    // expired and charged rows are listed too.
    qry_Preise->setSql(QStringLiteral(
        "select p.*, a.ARTIKELBEZ as PREISARTIKELBEZ, k.SUCHNAME as KUNDE from PREISE p left outer join ARTIKEL a on "
        "(p.ZUSATZARTIKELNR = a.ARTIKELNR) left outer join KUNDEN k on (p.KUNDENNR = k.KUNDENNR) where p.ARTIKELNR = "
        ":cArtikelNr and (cast(:cKundenNr as varchar(5)) = '' or coalesce(trim(p.KUNDENNR), '') = '' "
        "or trim(p.KUNDENNR) = cast(:cKundenNr as varchar(5))) "
        "order by iif(coalesce(trim(p.KUNDENNR), '') = '', 1, 0), p.LFDNR"));
    ds_Preise = benannt(new mv::db::DataSource(this), "ds_Preise");
    ds_Preise->setDataSet(qry_Preise);

    auto* l = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Auswahl Artikelpreise"),
                               QStringLiteral("Bitte wählen Sie einen oder mehrere Artikelpreise aus. Die Reihenfolge, in "
                                              "der die einzelnen Preise markiert werden, bestimmt gleichzeitig die "
                                              "Reihenfolge der Übernahme."),
                               50);
    l->addWidget(ip_Kopf);
    grd_Preise = benannt(new mv::comp::TwowDBGrid(this), "grd_Preise");
    grd_Preise->MultiSelect = true;
    grd_Preise->SetOptions(grd_Preise->Options() | mv::comp::RowSelect);
    spalten(grd_Preise,
            {{"LFDNR", QStringLiteral("Nr.")},
             {"ARTIKELNR", QStringLiteral("Artikel-~nummer")},
             {"ZUSATZARTIKELNR", QStringLiteral("Artikelnummer~Zusatzartikel")},
             {"PREISARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
             {"KUNDE", QStringLiteral("Kunde")},
             {"GUELTIGVON", QStringLiteral("gültig von")},
             {"GUELTIGBIS", QStringLiteral("gültig bis")},
             {"ABMENGE", QStringLiteral("ab Menge")},
             {"WERT", QStringLiteral("Betrag")},
             {"PREISMENGE", QStringLiteral("Preis-~menge")},
             {"INFOTEXT", QStringLiteral("Info")},
             {"BERECHERLEDIGT", QStringLiteral("Ber.")},
             {"SKONTOFAEHIG", QStringLiteral("Skonto-~fähig")}},
            {QStringLiteral("NUMMER")});
    grd_Preise->KeyField = QStringLiteral("NUMMER");
    grd_Preise->SetDataSource(ds_Preise);
    // Keeps the marking order. The number is removed before it is appended, so it occurs at most
    // once, and a row marked again moves to the end: marking 7, then 3, then unmarking and marking
    // 7 gives 3, 7.
    grd_Preise->OnSelect = [this](mv::comp::TwowCustomDBGrid& g, int satz, bool gewaehlt) {
        const int nr = g.DataLink().GetAsIntegerByRecNo(satz, QStringLiteral("NUMMER"));
        m_markiert.removeAll(nr);
        if (gewaehlt)
            m_markiert << nr;
    };
    l->addWidget(grd_Preise, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    unten->addWidget(btn_Uebernehmen);
    unten->addWidget(btn_Abbrechen);
    l->addLayout(unten);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, &TFPreise_Auswahl::btnUebernehmenClick);
    connect(btn_Abbrechen, &QPushButton::clicked, this, &TFPreise_Auswahl::btnAbbrechenClick);
}

TFPreise_Auswahl::~TFPreise_Auswahl() = default;

void TFPreise_Auswahl::doShow()
{
    fensterbau::anbinden({ta_Preise}, {qry_Preise});
    _Preise_Anzeigen();
    mv::vcl::Form::doShow();
}

void TFPreise_Auswahl::_Preise_Anzeigen()
{
    grd_Preise->Clear();
    m_markiert.clear();
    // Has to be emptied with the marks: Gewaehlte_Preise prefers this list, so a choice from an
    // earlier showing would otherwise be returned again.
    m_uebernommen.clear();
    try {
        qry_Preise->close();
        if (!ta_Preise->active())
            ta_Preise->start();
        qry_Preise->paramByName(QStringLiteral("cArtikelNr")).setAsString(ArtikelNr);
        // The query trims the customer number of the row but not the parameter, so surrounding
        // blanks have to go here for the two to match.
        qry_Preise->paramByName(QStringLiteral("cKundenNr")).setAsString(KundenNr.trimmed());
        qry_Preise->open();
    } catch (const std::exception& ex) {
        zuruecknehmen(ta_Preise);
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Preise, QStringLiteral("TFPreise_Auswahl._Preise_Anzeigen()"),
                                              QStringLiteral("Fehler beim Ermitteln der Artikelpreise für Artikelnummer '")
                                                  + ArtikelNr + QStringLiteral("'.\r\n"),
                                              &ex);
    }
}

// The grid decides which rows count, m_markiert only their order. Numbers in m_markiert that are
// no longer selected are skipped, and selected rows missing from it follow in list order. With
// m_markiert 9, 4 and rows 4, 7, 9 selected the result is 9, 4, 7.
QVariantList TFPreise_Auswahl::Gewaehlte_Preise() const
{
    // taken with "Übernehmen": the list outlives the closed dataset
    if (!m_uebernommen.isEmpty())
        return m_uebernommen;
    QVariantList l;
    const mv::comp::TwowDBGridDataLink& link = grd_Preise->DataLink();
    QList<int> gewaehlt;
    for (int i = 0; i < link.RecordCount(); ++i) {
        mv::comp::TwowDBGridNode n;
        if (link.GetNodeByRecNo(i, n) && n.Selected)
            gewaehlt << link.GetAsIntegerByRecNo(i, QStringLiteral("NUMMER"));
    }
    for (int nr : m_markiert)
        if (gewaehlt.contains(nr) && !l.contains(nr))
            l << nr;
    for (int nr : gewaehlt)
        if (!l.contains(nr))
            l << nr;
    return l;
}

void TFPreise_Auswahl::btnUebernehmenClick()
{
    // With nothing marked the dialog stays open, so an accepted choice holds at least one row at
    // this point.
    if (grd_Preise->SelectedCount() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens einen Artikelpreis aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Stored while the dataset is still open, because doClose closes the query and the caller asks
    // for the numbers only after that.
    m_uebernommen = Gewaehlte_Preise();
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("OK")));
    setModalResult(mv::vcl::mrOk);
}

void TFPreise_Auswahl::btnAbbrechenClick()
{
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
}

void TFPreise_Auswahl::doClose(mv::vcl::CloseAction& action)
{
    // Covers closing by the window frame, where no button has run. After "Abbrechen" the choice is
    // withdrawn a second time.
    if (modalResult() != mv::vcl::mrOk)
        _Auswahl_Zuruecknehmen(this);
    qry_Preise->close();
    fensterbau::abschliessen(ta_Preise);
    mv::vcl::Form::doClose(action);
}
