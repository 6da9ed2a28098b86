// The pre-calculation window: its build, the head and the commands of the
// command bar (load, list, new, copy, delete, print, into the master).
#include "quotations/vkartikel/fvkartikel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "components/util/warengruppencombo.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "output/reports/reportverwaltung.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/angebot/archivwege.h"
#include "quotations/vkartikel/vkdialoge.h"
#include "quotations/vkartikel/vkregeln.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kTitel = QStringLiteral("Vorkalkulation Artikel");
// Shared by the copy, print and master transfer commands, which show it and stop when the head
// query is closed or has no row.
const QString kKeinArtikel = QStringLiteral("Bitte wählen Sie zunächst einen Vorkalkulationsartikel aus.");

// the columns of VKARTIKEL the window writes
const char* const kKopfSpalten[] = {
    "NUMMER", "ARTIKELNR", "ARTIKELBEZ", "BEMERKUNG", "ANGEBOTSPREIS", "KALKPREIS", "RUESTKOSTEN", "PROGRAMMKOSTEN",
    "WERKZEUGKOSTEN", "PREISDATUM", "HERSTELLKOSTEN", "ARTKUNDE", "KALKULATOR", "FERTKOST", "MATKOST", "DXFFILE",
    "KALKULATIONFERTIG", "GEWICHT", "MATERIALNR", "TEILEPROFORMAT", "TEILEMASS1", "TEILEMASS2", "TEILEMASS3",
    "MATERIALPREIS", "MEHNR", "WAEHRUNGNR", "GERECHNETE_MATKOSTEN", "RABATTGRUPPENR", "ARTIKELGRUPPENR",
    "RABATTFAEHIG", "BESCHREIBUNG", "TYP", "EXTERNE_KALKULATION_PFAD", "KALKART", "KOPIE_VON_VKARTIKELNR",
    "STEGBREITE_MM", "LIEFERANT", "KALKEKPREIS", "BESTELLTEXT", "LIEFERZEIT", "MATERIALREST_NICHT_VERRECHNEN",
    "DMS_GRUPPE_NR", "AENDINDEX"};

} // namespace

// Hands out one list shared by the windows of this class, so that a window about to load a number
// can find another one already showing it. The entries are QPointers: one whose window has been
// destroyed reads as null, so callers must test it before use.
QList<QPointer<TFVkArtikel>>& TFVkArtikel::offene()
{
    static QList<QPointer<TFVkArtikel>> liste;
    return liste;
}

// The order matters here: the transactions come first, then the queries that run on them, then the
// widgets that bind to those queries. The queries stay closed at this stage. FormCreate opens the
// lookups, and the article's own data is read when a number is loaded.
TFVkArtikel::TFVkArtikel(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFVkArtikel"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(kTitel);
    resize(1150, 800);
    // A window registers before it has an article. Its m_geladen is still empty then, so the
    // search for a window showing a given number, which is not empty, passes it by.
    offene().append(this);
    // Each area of the article has a transaction of its own, so one list can be saved and read
    // again without touching the others. Some are shared: the four cost lists run on ta_Kosten,
    // the material and its purchase prices on ta_Matstamm, the documents and the list of copies on
    // ta_St_Dokumente. Ending one of these concerns every query on it.
    ta_VkArtikel = fensterbau::transaktion(this, "ta_VkArtikel");
    ta_Stueckli = fensterbau::transaktion(this, "ta_Stueckli");
    ta_Arbeit = fensterbau::transaktion(this, "ta_Arbeit");
    ta_Kosten = fensterbau::transaktion(this, "ta_Kosten");
    ta_EkPreise = fensterbau::transaktion(this, "ta_EkPreise");
    ta_Matstamm = fensterbau::transaktion(this, "ta_Matstamm");
    ta_St_Dokumente = fensterbau::transaktion(this, "ta_St_Dokumente");
    auto query = [this](const char* name, mv::db::Transaction* t, const QString& sql) {
        auto* q = benannt(new mv::db::Query(this), name);
        q->setTransaction(t);
        q->setSql(sql);
        return q;
    };
    // The head is at most the row or rows of one article number. The parameter is called
    // cArtikelNr here but sArtikelNr in the lists below, and neuOeffnen takes the name as text, so
    // the two must be kept in step by hand.
    ibVkArtikel = query("ibVkArtikel", ta_VkArtikel,
                        QStringLiteral("select vkart.* from VKARTIKEL vkart where (vkart.ARTIKELNR = :cArtikelNr)"));
    fensterbau::schreibSql(ibVkArtikel, QStringLiteral("VKARTIKEL"), kKopfSpalten);
    // A part comes from one of two tables, and UTEILKZ decides which: 'S' takes type and name from
    // ARTIKEL, anything else, null included, from VKARTIKEL. Both are joined on UTEILNR because
    // the same number can exist in both. A part found in neither still appears, with '!' as its
    // type and a notice as its name.
    QStueckli = query("QStueckli", ta_Stueckli,
                      QStringLiteral("select vks.*, case when vks.UTEILKZ = 'S' then coalesce(a.TYP, '!') else "
                                     "coalesce(v.TYP, '!') end as TEILTYP, case when vks.UTEILKZ = 'S' then "
                                     "coalesce(substring(a.ARTIKELBEZ from 1 for 200), '  ! Artikelbezeichnung nicht "
                                     "ermittelbar !') else coalesce(substring(v.ARTIKELBEZ from 1 for 200), '  ! "
                                     "Artikelbezeichnung nicht ermittelbar !') end as TEILBEZ from VKSTUECK vks left "
                                     "outer join VKARTIKEL v on (v.ARTIKELNR = vks.UTEILNR) left outer join ARTIKEL a on "
                                     "(a.ARTIKELNR = vks.UTEILNR) where vks.ARTIKELNR = :sArtikelNr order by "
                                     "vks.ARTIKELNR, vks.POS"));
    // TEILTYP and TEILBEZ are left out on purpose: they are computed by the select from the joined
    // tables and are no columns of VKSTUECK.
    fensterbau::schreibSql(QStueckli, QStringLiteral("VKSTUECK"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("ARTIKELNR"), QStringLiteral("POS"),
                                       QStringLiteral("UTEILKZ"), QStringLiteral("UTEILNR"),
                                       QStringLiteral("UTEILMENGE"), QStringLiteral("GEWICHT"),
                                       QStringLiteral("MATKOSTEN"), QStringLiteral("FERTKOSTEN"),
                                       QStringLiteral("SELBSTKOSTEN")});
    // The outer join keeps a work step in the list even if its cost centre is not in KOSTENST;
    // KOSTBEZ is then null. KOSTBEZ is read for display and therefore missing from the columns
    // written below.
    QArbeit = query("QArbeit", ta_Arbeit,
                    QStringLiteral("select vka.*, k.KOSTBEZ from VKARBEIT vka left outer join KOSTENST k on "
                                   "(k.KOSTENSTNR = vka.KOSTST) where vka.ARTIKELNR = :sArtikelNr order by "
                                   "vka.ARTIKELNR, vka.AGPOS"));
    fensterbau::schreibSql(QArbeit, QStringLiteral("VKARBEIT"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("ARTIKELNR"), QStringLiteral("AGPOS"),
                                       QStringLiteral("ANZAHL"), QStringLiteral("KOSTST"), QStringLiteral("ARBGANG"),
                                       QStringLiteral("RZEIT"), QStringLiteral("EZEIT"), QStringLiteral("STDSATZ_RK"),
                                       QStringLiteral("STDSATZ_EK"), QStringLiteral("RUESTWERT"),
                                       QStringLiteral("ARBWERT"), QStringLiteral("PROGWERKZEUG")});
    // the cost lists, each on its kinds; the unit as shown: "€" or "%", the
    // surcharges' amounts in the currency of their row
    const std::pair<const char*, QStringList> listen[] = {
        {"QEinzelkosten", {QStringLiteral("FK"), QStringLiteral("MK")}},
        {"QZuschlag", {QStringLiteral("Z")}},
        {"QAuftragskosten", {QStringLiteral("RK")}},
        {"QEinmaligeKosten", {QStringLiteral("PK"), QStringLiteral("WK")}}};
    // The position in the table above becomes the index in Kostenlisten, so the rows must not be
    // reordered: index 1 has to remain the surcharges, as the test on i relies on it.
    for (int i = 0; i < 4; ++i) {
        TKostenliste& k = Kostenlisten[i];
        k.Arten = listen[i].second;
        // This is a piece of SQL, not a value. For the surcharges it looks up the currency sign
        // row by row and falls back to '€' where the row has no currency or an unknown one; the
        // other lists get the constant.
        const QString betrag = i == 1 ? QStringLiteral("coalesce((select w.KZ from WAEHRUNG w where w.NUMMER = "
                                                       "vkak.WAEHRUNGNR), '€')")
                                      : QStringLiteral("'€'");
        // Joining the kinds with quotes between them closes and reopens the SQL literals: FK and
        // MK become FK', 'MK and, inside the outer quotes, in ('FK', 'MK'). Both texts go into one
        // arg call, which replaces them in a single pass, and the lone '%' survives because no
        // digit follows it.
        k.Zeilen = query(listen[i].first, ta_Kosten,
                         QStringLiteral("select vkak.*, case vkak.EINHEIT when 1 then %1 when 2 then '%' else '' end as "
                                        "WERTEINHEIT from VKARTIKELKOSTEN vkak where vkak.ARTIKELNR = :sArtikelNr and "
                                        "vkak.KOSTENART in ('%2') order by vkak.NUMMER")
                             .arg(betrag, k.Arten.join(QStringLiteral("', '"))));
        fensterbau::schreibSql(k.Zeilen, QStringLiteral("VKARTIKELKOSTEN"),
                               QStringList{QStringLiteral("NUMMER"), QStringLiteral("ARTIKELNR"),
                                           QStringLiteral("KOSTENBEZEICHNUNG"), QStringLiteral("KOSTENART"),
                                           QStringLiteral("WERT"), QStringLiteral("EINHEIT"), QStringLiteral("BEZUG"),
                                           QStringLiteral("PLUSMINUS")});
    }
    // Common to the two purchase price queries below, which differ in their condition and
    // transaction. The blank at the end is needed, since the where clause is appended directly.
    const QString ekSpalten = QStringLiteral(
        "select P.NUMMER, P.ARTIKELNR, P.LIEFERANTENNR, P.GUELTIGVON, P.GUELTIGBIS, P.TYP, P.ABMENGE, P.WERT, "
        "P.PROZENT, P.INFOTEXT, P.PREISMENGE, P.BESTELLTEXT, P.LIEFERZEIT, P.KZ, P.KALKZUSCHLAG, P.KALKEKPREIS, "
        "L.LIEFNR, L.SUCHNAME from PREISE_EK P left outer join LIEFERST L on (L.LIEFNR=P.LIEFERANTENNR) ");
    const QStringList ekSchreiben{
        QStringLiteral("NUMMER"),     QStringLiteral("ARTIKELNR"),  QStringLiteral("LIEFERANTENNR"),
        QStringLiteral("GUELTIGVON"), QStringLiteral("GUELTIGBIS"), QStringLiteral("TYP"),
        QStringLiteral("ABMENGE"),    QStringLiteral("WERT"),       QStringLiteral("PROZENT"),
        QStringLiteral("INFOTEXT"),   QStringLiteral("PREISMENGE"), QStringLiteral("BESTELLTEXT"),
        QStringLiteral("LIEFERZEIT"), QStringLiteral("KZ"),         QStringLiteral("KALKZUSCHLAG"),
        QStringLiteral("KALKEKPREIS")};
    ibEkPreise = query("ibEkPreise", ta_EkPreise,
                       ekSpalten + QStringLiteral("where P.ARTIKELNR = :cArtikelNr and P.TYP = 'P' order by P.ABMENGE, "
                                                  "P.NUMMER"));
    fensterbau::schreibSql(ibEkPreise, QStringLiteral("PREISE_EK"), ekSchreiben);
    // Reads the prices filed under the material's number instead of the article's. The test
    // against '0' keeps a head without a material from collecting rows: with iMaterialNr = 0 the
    // list is empty even if prices are stored under 0.
    ibEkPreiseMaterial = query("ibEkPreiseMaterial", ta_Matstamm,
                               ekSpalten + QStringLiteral("where (P.ARTIKELNR = :iMaterialNr) and (P.ARTIKELNR <> '0') "
                                                          "and P.TYP = 'P' order by P.ABMENGE, P.NUMMER"));
    fensterbau::schreibSql(ibEkPreiseMaterial, QStringLiteral("PREISE_EK"), ekSchreiben);
    ibMatstamm = query("ibMatstamm", ta_Matstamm, QStringLiteral("select * from MATSTAMM where MATERIALNR = :iMatNr"));
    // The other tables written here carry NUMMER in their column lists. MATSTAMM does not, so
    // MATERIALNR is passed as the last argument to identify the row.
    fensterbau::schreibSql(ibMatstamm, QStringLiteral("MATSTAMM"),
                           QStringList{QStringLiteral("MATERIALNR"), QStringLiteral("FORMATX"),
                                       QStringLiteral("FORMATY"), QStringLiteral("FORMATZ"),
                                       QStringLiteral("KALKMASSX"), QStringLiteral("KALKMASSY"),
                                       QStringLiteral("MATGEM"), QStringLiteral("PREIS"),
                                       QStringLiteral("KALKEKPREIS"), QStringLiteral("FORMATPREIS"),
                                       QStringLiteral("GEWICHT")},
                           QStringLiteral("MATERIALNR"));
    // The deletion mark may be null; coalesce turns that into 'N', because a plain comparison with
    // null would drop the row from the list.
    qry_St_Dokumente = query("qry_St_Dokumente", ta_St_Dokumente,
                             QStringLiteral("select d.* from DOKUMENTE d where (d.SATZID = :sARTIKELNUMMER) and "
                                            "(d.DOKUID = :sDOKUID) and (coalesce(d.SY_GELOESCHT, 'N') <> 'J') order by "
                                            "d.NUMMER"));
    // Finds the direct copies of the shown article through the number each copy keeps of its
    // source. A copy of a copy is listed in the window of the copy it was made from, not here.
    qry_Kopien = query("qry_Kopien", ta_St_Dokumente,
                       QStringLiteral("select v.NUMMER, v.ARTIKELNR, substring(v.ARTIKELBEZ from 1 for 200) as ARTIKELBEZ, "
                                      "v.PREISDATUM, v.KALKPREIS from VKARTIKEL v where v.KOPIE_VON_VKARTIKELNR = "
                                      ":sArtikelNr order by v.ARTIKELNR"));
    datVkArtikel = benannt(new mv::db::DataSource(this), "datVkArtikel");
    datVkArtikel->setDataSet(ibVkArtikel);
    // the head's lookups read through their own transaction
    ta_Lookup = fensterbau::transaktion(this, "ta_Lookup");
    QKunden = query("QKunden", ta_Lookup, QStringLiteral("select KUNDENNR, SUCHNAME from Kunden order by SUCHNAME"));
    qry_MengenEinheit = query("qry_MengenEinheit", ta_Lookup,
                              QStringLiteral("select me.NUMMER, me.MENG_EINH from MENGEINH me order by me.NUMMER"));
    QRabattgruppen = query("QRabattgruppen", ta_Lookup,
                           QStringLiteral("select * from RABATTGRUPPEN order by RABATTGRUPPE"));
    fensterbau::anbinden({ta_VkArtikel, ta_Stueckli, ta_Arbeit, ta_Kosten, ta_EkPreise, ta_Matstamm, ta_St_Dokumente,
                          ta_Lookup},
                         {ibVkArtikel, QStueckli, QArbeit, Kostenlisten[0].Zeilen, Kostenlisten[1].Zeilen,
                          Kostenlisten[2].Zeilen, Kostenlisten[3].Zeilen, ibEkPreise, ibEkPreiseMaterial, ibMatstamm,
                          qry_St_Dokumente, qry_Kopien, QKunden, qry_MengenEinheit, QRabattgruppen});
    // Without the calculation module the unit falls back to minutes.
    Zeiteinheit = (_dataVorkalk && _dataVorkalk->_Zeiteinheit_Sekunden()) ? QStringLiteral("Sek")
                                                                          : QStringLiteral("Min");
    // Must come after the queries: the head fields bind to datVkArtikel and the grid of copies to
    // qry_Kopien while they are being built.
    aufbauen();
    datenBinden();
    archivEinrichten();
}

// Takes the window out of the shared list, together with entries that have turned null because
// their window is already gone, so the list does not grow over a session.
TFVkArtikel::~TFVkArtikel()
{
    offene().removeAll(QPointer<TFVkArtikel>(this));
    offene().removeAll(QPointer<TFVkArtikel>());
}

// Builds the window from top to bottom: header, command row, then pnl_Client with the head, the
// copies and the three tabs. The article area starts disabled, and btn_AktualisierenClick enables
// it once an article has been loaded completely.
void TFVkArtikel::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    ip_Header = fensterbau::kopf(
        this, kTitel,
        QStringLiteral("Die Kalkulation von Artikeln erfolgt in 3 Stufen:\r\n1. Definition der Artikeldaten -> 2. "
                       "Kalkulieren der Kosten und Zuschläge aufgrund der Artikeldaten -> 3. Festlegen der "
                       "Verkaufspreise (Einzelpreis, Staffelpreise)."),
        60, "ip_Header");
    haupt->addWidget(ip_Header);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this));
    edt_suchtxt = benannt(new QLineEdit(this), "edt_suchtxt");
    edt_suchtxt->setMaxLength(40);
    // The event filter gives this field its keys (Return, Enter, F5 and F8) and loads a changed
    // number when the field loses the focus.
    edt_suchtxt->installEventFilter(this);
    zeile->addWidget(edt_suchtxt, 1);
    // Creates a command button and ties it to a member function without parameters. The two
    // captures in the click handler are enough, as the button belongs to the window and the
    // connection ends with it.
    auto knopf = [this, zeile](const char* name, const QString& text, void (TFVkArtikel::*aktion)(),
                               const QString& hinweis = QString()) {
        QPushButton* b = mv::vcl::button(this, QLatin1String(name), text, hinweis);
        zeile->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
        return b;
    };
    btn_VkListe = knopf("btn_VkListe", QStringLiteral("Liste F8"), &TFVkArtikel::btn_VkListeClick);
    btn_Aktualisieren = knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), &TFVkArtikel::btn_AktualisierenClick);
    // Connected by hand because _VkArtikel_Neu takes a customer number and so does not fit the
    // helper's signature. The empty text means that no customer is entered in the new head.
    btn_ArtikelNeu = mv::vcl::button(this, QStringLiteral("btn_ArtikelNeu"), QStringLiteral("Neu"));
    zeile->addWidget(btn_ArtikelNeu);
    connect(btn_ArtikelNeu, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _VkArtikel_Neu(QString()); }); });
    btn_Kopieren = knopf("btn_Kopieren", QStringLiteral("Kopieren"), &TFVkArtikel::btn_KopierenClick);
    btn_VkLoeschen = knopf("btn_VkLoeschen", QStringLiteral("Löschen"), &TFVkArtikel::btn_VkLoeschenClick);
    btn_Drucken = knopf("btn_Drucken", QStringLiteral("Drucken"), &TFVkArtikel::btn_DruckenClick);
    BtInArtikel = knopf("BtInArtikel", QStringLiteral("Stammartikel erzeugen"), &TFVkArtikel::BtInArtikelClick,
                        QStringLiteral("kalk. Artikel in Artikelstamm übernehmen"));
    AdvGlowBtn_Vorgang = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Vorgang"), QStringLiteral("Vorgang"));
    zeile->addWidget(AdvGlowBtn_Vorgang);
    btn_Ende = mv::vcl::button(this, QStringLiteral("btn_Ende"), QStringLiteral("Schließen"));
    zeile->addWidget(btn_Ende);
    connect(btn_Ende, &QPushButton::clicked, this, [this] { close(); });
    haupt->addLayout(zeile);

    pnl_Client = benannt(new QWidget(this), "pnl_Client");
    auto* client = new QVBoxLayout(pnl_Client);
    client->setContentsMargins(0, 0, 0, 0);
    auto* kopfZeile = new QHBoxLayout;
    kopfZeile->addWidget(kopfAufbauen(), 3);
    auto* kopienQuelle = benannt(new mv::db::DataSource(this), "datKopien");
    kopienQuelle->setDataSet(qry_Kopien);
    wowgrd_Kopien = fensterbau::gitter(pnl_Client, "wowgrd_Kopien", kopienQuelle,
                                       {{"ARTIKELNR", QStringLiteral("Kopien *")},
                                        {"ARTIKELBEZ", QStringLiteral("Bezeichnung")}});
    // Serves both a double click on a row and a click on the title, and ignores which column was
    // hit. The title can be clicked while the list is empty, so the row is checked before its
    // number is read. The copy opens in a window of its own, and this one keeps its article.
    auto kopieOeffnen = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        if (qry_Kopien->active() && !qry_Kopien->isEmpty())
            mv::vcl::guarded(
                [this] { _Kalkulation_Oeffnen(qry_Kopien->fieldByName(QStringLiteral("ARTIKELNR")).asString()); });
    };
    wowgrd_Kopien->OnDataDblClick = kopieOeffnen;
    wowgrd_Kopien->OnTitleClick = kopieOeffnen;
    kopfZeile->addWidget(wowgrd_Kopien, 1);
    client->addLayout(kopfZeile);
    Pctrl_Daten = benannt(new QTabWidget(pnl_Client), "Pctrl_Daten");
    auto* tsArtikel = benannt(new QWidget(Pctrl_Daten), "TSArtikel");
    auto* a = new QVBoxLayout(tsArtikel);
    pc_Artikel = benannt(new QTabWidget(tsArtikel), "pc_Artikel");
    auto* stamm = benannt(new QWidget(pc_Artikel), "aop_Stammdaten");
    // the work plan stands beside the article's data
    auto* s = new QHBoxLayout(stamm);
    // Holds one page for each kind of article plus one for no article; typAnzeigen chooses the
    // page from the type code.
    aopgr_Stammdaten_Container = benannt(new QStackedWidget(stamm), "aopgr_Stammdaten_Container");
    aop_Stammdaten_KeineDaten = benannt(new QLabel(QStringLiteral("Bitte wählen Sie einen Kalkulationsartikel aus."),
                                                   aopgr_Stammdaten_Container),
                                        "aop_Stammdaten_KeineDaten");
    aop_Stammdaten_Einzelteil = einzelteilAufbauen();
    aop_Stammdaten_Kaufteil = kaufteilAufbauen();
    aop_Stammdaten_Baugruppe = baugruppeAufbauen();
    for (QWidget* w : {aop_Stammdaten_KeineDaten, aop_Stammdaten_Einzelteil, aop_Stammdaten_Kaufteil,
                       aop_Stammdaten_Baugruppe})
        aopgr_Stammdaten_Container->addWidget(w);
    s->addWidget(aopgr_Stammdaten_Container, 1);
    s->addWidget(arbeitsplanAufbauen(), 1);
    pc_Artikel->addTab(stamm, QStringLiteral("Stammdaten"));
    pc_Artikel->addTab(dokumenteAufbauen(), QStringLiteral("Zeichnungen / Dokumente"));
    // Drawings are fetched when their tab comes to the front, not with each article. If that tab
    // is already in front while another article is loaded, _Artikelkopf_Anzeigen fetches them
    // instead, as no tab change occurs then.
    connect(pc_Artikel, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            mv::vcl::guarded([this] { _Grafik_Anzeigen(); });
    });
    a->addWidget(pc_Artikel);
    Pctrl_Daten->addTab(tsArtikel, QStringLiteral("1. Artikeldaten"));
    Pctrl_Daten->addTab(kalkulationAufbauen(), QStringLiteral("2. Kalkulation"));
    Pctrl_Daten->addTab(preiseAufbauen(), QStringLiteral("3. Verkaufspreise"));
    // Connected after the tabs were added, because QTabWidget already reports a change when its
    // first tab goes in, and that would save and read costs in a half-built window.
    connect(Pctrl_Daten, &QTabWidget::currentChanged, this, [this](int i) {
        // the choice of sales prices lives while their tab is shown
        if (m_reiter == 2 && i != 2)
            grdVkPreise->SelectNone();
        // m_reiter keeps the tab being left. Going from the third tab to the first, it is still 2
        // while i is 0, so the selection is dropped, and then it becomes 0 for the next change.
        m_reiter = i;
        mv::vcl::guarded([this, i] {
            // Costs are saved before they are read again, so that entries made on the tab being
            // left reach the database and the new tab shows figures based on them. The scale
            // prices come last because they are shown after that fresh read.
            _Kosten_Speichern();
            _Kosten_Lesen();
            if (i == 2)
                _Staffelpreise_Anzeigen();
        });
    });
    client->addWidget(Pctrl_Daten, 1);
    haupt->addWidget(pnl_Client, 1);
    pnl_Client->setEnabled(false);
    // The two grids are created by the page builders called above, so their filters can be
    // installed no earlier than here.
    brStueckli1->installEventFilter(this);
    brArbeit1->installEventFilter(this);
}

// Builds the head's fields. Most are bound to datVkArtikel and follow the row by themselves. The
// type and the product group are not: they are written by _Typ_Setzen and _Warengruppe_Setzen and
// shown by typAnzeigen and _Artikelkopf_Anzeigen.
QWidget* TFVkArtikel::kopfAufbauen()
{
    auto* kopf = benannt(new QGroupBox(pnl_Client), "ip_VkArtikelKopf");
    auto* g = new QGridLayout(kopf);
    dbArtikelbezeichnung = fensterbau::dbFeld(kopf, "dbArtikelbezeichnung", datVkArtikel, "ARTIKELBEZ");
    dbAendIndex = fensterbau::dbFeld(kopf, "dbAendIndex", datVkArtikel, "AENDINDEX");
    dbGewicht = fensterbau::dbFeld(kopf, "dbGewicht", datVkArtikel, "GEWICHT");
    // Makes a lookup box: it stores the key column of the list in the given head field and shows
    // the display column. The lists are still closed here, so FormCreate reloads the boxes after
    // opening them.
    auto nachschlagen = [this, kopf](const char* name, const char* feld, mv::db::Query* liste, const char* schluessel,
                                     const char* anzeige) {
        auto* quelle = new mv::db::DataSource(this);
        quelle->setDataSet(liste);
        auto* c = benannt(new mv::vcl::DBLookupComboBox(kopf), name);
        c->setListSource(quelle);
        c->setKeyField(QLatin1String(schluessel));
        c->setListField(QLatin1String(anzeige));
        c->bind(datVkArtikel, QLatin1String(feld));
        return c;
    };
    lcKunde = nachschlagen("lcKunde", "ARTKUNDE", QKunden, "KUNDENNR", "SUCHNAME");
    LCMengenEinheit = nachschlagen("LCMengenEinheit", "MEHNR", qry_MengenEinheit, "NUMMER", "MENG_EINH");
    // the group's code is what the head stores, as the article master does
    lcRabattgruppe = nachschlagen("lcRabattgruppe", "RABATTGRUPPENR", QRabattgruppen, "RABATTGRUPPE",
                                  "RABATTGRUPPE;RABATTBEZ");
    cbxUser = benannt(new mv::vcl::DBComboBox(kopf), "cbxUser");
    // Free text is allowed, so the field is not limited to the login names that FormCreate puts
    // into its list.
    cbxUser->setEditableText(true);
    cbxUser->bind(datVkArtikel, QStringLiteral("KALKULATOR"));
    cdExterneKalkulation = fensterbau::dbFeld(kopf, "cdExterneKalkulation", datVkArtikel, "EXTERNE_KALKULATION_PFAD");
    btExterne_Kalkulation = mv::vcl::button(kopf, QStringLiteral("btExterne_Kalkulation"), QStringLiteral("..."),
                                            QStringLiteral("externe Kalkulation aufrufen"));
    connect(btExterne_Kalkulation, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btExterne_KalkulationClick(); }); });
    CBKalkulationFertig = fensterbau::haken(kopf, "CBKalkulationFertig", QStringLiteral("Kalkulation ist fertig"),
                                            datVkArtikel, "KALKULATIONFERTIG");
    // the type's caption and its choices in one line
    auto* typen = new QWidget(kopf);
    auto* t = new QHBoxLayout(typen);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(new QLabel(QStringLiteral("Artikeltyp:"), typen));
    dbTyp = new QButtonGroup(this);
    dbTyp->setObjectName(QStringLiteral("dbTyp"));
    // The ids run from 0 in the order of the names, and the code tables here and in typAnzeigen
    // are indexed by them. A new type has to take the same place in all three.
    int id = 0;
    for (const char* name : {"Baugruppe", "Einzelteil", "Kaufteil", "Dienstleistung"}) {
        auto* r = new QRadioButton(QLatin1String(name), typen);
        r->setObjectName(QStringLiteral("rb") + QLatin1String(name));
        dbTyp->addButton(r, id++);
        t->addWidget(r);
    }
    // Reacts to the user's click alone: typAnzeigen sets the buttons with setChecked, which does
    // not emit idClicked, so showing an article does not write its type back. A click on Kaufteil
    // arrives as 2 and is stored as "K".
    connect(dbTyp, &QButtonGroup::idClicked, this, [this](int i) {
        static const char* const kCodes[] = {"B", "E", "K", "D"};
        mv::vcl::guarded([this, i] { _Typ_Setzen(QLatin1String(kCodes[i])); });
    });
    cbArtikel_In_Stamm = benannt(new QCheckBox(QStringLiteral("Artikel existiert im Artikelstamm"), kopf),
                                 "cbArtikel_In_Stamm");
    // The flag is there to be read. Ignoring the mouse and the focus keeps the user from changing
    // it, without the grey look of a disabled box. The flag for a locked master article below is
    // treated the same way.
    cbArtikel_In_Stamm->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbArtikel_In_Stamm->setFocusPolicy(Qt::NoFocus);
    chbx_StammArtikelGesperrt = benannt(new QCheckBox(QStringLiteral("Stammartikel gesperrt"), kopf),
                                        "chbx_StammArtikelGesperrt");
    chbx_StammArtikelGesperrt->setAttribute(Qt::WA_TransparentForMouseEvents);
    chbx_StammArtikelGesperrt->setFocusPolicy(Qt::NoFocus);
    BtInArtikelstamm = mv::vcl::button(kopf, QStringLiteral("BtInArtikelstamm"), QStringLiteral("Stammartikel öffnen"),
                                       QStringLiteral("Teil im Artikelstamm aufrufen"));
    connect(BtInArtikelstamm, &QPushButton::clicked, this, [this] {
        // Disabled while the master article is being opened, so that an impatient second click
        // does not open it twice. It is known to have been enabled before, or the click would not
        // have arrived.
        BtInArtikelstamm->setEnabled(false);
        mv::vcl::guarded([this] { _Artikel_Oeffnen(m_geladen, 0, 0); });
        BtInArtikelstamm->setEnabled(true);
    });
    plRohgewicht1 = benannt(new QLabel(kopf), "plRohgewicht1");
    // the fields stand in three columns; the type, the flags and the master
    // article's command share a row that wraps where the window is narrow
    int z = 0;
    // Puts a label into the given column and its field into the next one. Kunde with column 4 gets
    // its label in column 4 and its box in column 5; Bezeichnung with a width of 3 covers columns
    // 1 to 3.
    auto zeile = [&](const QString& titel, QWidget* w, int spalte = 0, int breite = 1) {
        g->addWidget(new QLabel(titel, kopf), z, spalte);
        g->addWidget(w, z, spalte + 1, 1, breite);
    };
    zeile(QStringLiteral("Bezeichnung"), dbArtikelbezeichnung, 0, 3);
    zeile(QStringLiteral("Kunde"), lcKunde, 4);
    ++z;
    zeile(QStringLiteral("Änderungsindex"), dbAendIndex);
    zeile(QStringLiteral("Gewicht (kg)"), dbGewicht, 2);
    zeile(QStringLiteral("Rohgewicht (kg)"), plRohgewicht1, 4);
    ++z;
    zeile(QStringLiteral("Einheit"), LCMengenEinheit);
    zeile(QStringLiteral("Erstellt von"), cbxUser, 2);
    zeile(QStringLiteral("Rabattgruppe"), lcRabattgruppe, 4);
    ++z;
    tcWarenGruppe = benannt(new TWarengruppenCombo(kopf), "tcWarenGruppe");
    // activated is sent for a choice by the user and not when the code selects an entry, so
    // showing the group of a loaded article does not trigger a save.
    connect(tcWarenGruppe, &QComboBox::activated, this,
            [this] { mv::vcl::guarded([this] { _Warengruppe_Setzen(tcWarenGruppe->Gruppennummer()); }); });
    zeile(QStringLiteral("Warengruppe"), tcWarenGruppe);
    // The label is in column 2 and the field covers columns 3 and 4, which leaves column 5 for the
    // button that calls the external file.
    zeile(QStringLiteral("Externe Kalk.-Datei"), cdExterneKalkulation, 2, 2);
    g->addWidget(btExterne_Kalkulation, z, 5);
    ++z;
    auto* fliess = new TFliesszeile;
    for (QWidget* w : std::initializer_list<QWidget*>{typen, CBKalkulationFertig, cbArtikel_In_Stamm,
                                                      chbx_StammArtikelGesperrt, BtInArtikelstamm})
        fliess->addWidget(w);
    g->addLayout(fliess, z, 0, 1, 6);
    // Columns 1, 3 and 5 hold the fields and share the spare width; the label columns keep the
    // size of their text.
    for (int spalte : {1, 3, 5})
        g->setColumnStretch(spalte, 1);
    return kopf;
}

// Opens the lookup lists, resets the shared inquiry data and, if the window was opened with a key,
// loads that article at once. If a list cannot be opened, the error is reported and the window
// still comes up.
void TFVkArtikel::FormCreate()
{
    TFQuorForm_MV::FormCreate();
    try {
        ta_Lookup->ensureActive();
        for (mv::db::Query* q : {QKunden, qry_MengenEinheit, QRabattgruppen})
            q->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(QKunden, QStringLiteral("TFVkArtikel.FormCreate()"), e);
    }
    // The boxes were bound while their queries were closed, so they have to take in the rows now.
    for (mv::vcl::DBLookupComboBox* c : {lcKunde, LCMengenEinheit, lcRabattgruppe})
        c->reloadList();
    cbxUser->setItems(_Report_LoginNamen());
    if (_dataVorkalk) {
        // These fields belong to the shared calculation module, not to this window. They are reset
        // so that what an earlier inquiry left there is not carried into this calculation.
        _dataVorkalk->Vk_AnfrageNr = 0;
        _dataVorkalk->Vk_AnfragePos = 0;
        _dataVorkalk->Vk_KundAnfrageNr.clear();
        _dataVorkalk->Vk_ProjektNr.clear();
    }
    // The key is the article number that _Kalkulation_Oeffnen passes along when it has the window
    // created. An empty key leaves the window without an article.
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    if (!schluessel.isEmpty()) {
        edt_suchtxt->setText(schluessel);
        btn_AktualisierenClick();
    }
}

// Handles keys for the parts grid, the work plan grid and the number field. A key that triggers an
// action is consumed by returning true, so the widget does not process it as well; the rest goes
// on to the base class.
bool TFVkArtikel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == brStueckli1 || o == brArbeit1)) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // The branches below only choose the command; the call stands in one place after them. A
        // null pointer means that the key has no command in this grid, and Escape is then still
        // looked at.
        void (TFVkArtikel::*aktion)() = nullptr;
        if (o == brStueckli1 && taste == Qt::Key_F4)
            aktion = &TFVkArtikel::BtStueckli_NeuClick;
        else if (o == brStueckli1 && taste == Qt::Key_F8)
            aktion = &TFVkArtikel::btn_StueLi_KalkArtikelClick;
        else if (o == brStueckli1 && taste == Qt::Key_F9)
            aktion = &TFVkArtikel::btn_StueLi_StammArtikelClick;
        else if (o == brArbeit1 && taste == Qt::Key_F8)
            aktion = &TFVkArtikel::btArbET_KostenstellenlisteClick;
        if (aktion) {
            mv::vcl::guarded([this, aktion] { (this->*aktion)(); });
            return true;
        }
        if (taste == Qt::Key_Escape) {
            edt_suchtxt->setFocus();
            return true;
        }
    }
    if (o == edt_suchtxt && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_F5) {
            mv::vcl::guarded([this] { btn_AktualisierenClick(); });
            return true;
        }
        if (taste == Qt::Key_F8) {
            mv::vcl::guarded([this] { btn_VkListeClick(); });
            return true;
        }
    }
    // Leaving the field loads a number that differs from the shown one. With A100 loaded, " a100 "
    // is trimmed and raised to A100, so nothing happens. m_laden keeps the load from starting
    // itself again when its own message boxes take the focus. The event is not consumed, as the
    // field needs it too.
    if (o == edt_suchtxt && e->type() == QEvent::FocusOut && !m_laden
        && edt_suchtxt->text().trimmed().toUpper() != m_geladen && !edt_suchtxt->text().trimmed().isEmpty())
        mv::vcl::guarded([this] { btn_AktualisierenClick(); });
    return TFQuorForm_MV::eventFilter(o, e);
}

bool TFVkArtikel::closeQuery()
{
    // The base class may refuse to close, so it is asked first; saving happens only when the
    // window is really going to close.
    if (!TFQuorForm_MV::closeQuery())
        return false;
    allesSpeichern();
    return true;
}

// Reads a head column as trimmed text and gives an empty text when there is no article. Callers
// use this in place of a check of their own, and a number taken from it with toInt is then 0.
QString TFVkArtikel::kopfText(const char* feld) const
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty())
        return QString();
    return ibVkArtikel->fieldByName(QLatin1String(feld)).asString().trimmed();
}

QString TFVkArtikel::Typ() const { return kopfText("TYP").toUpper(); }

// The NUMMER of the current row, or 0 if there is none, which neuOeffnen takes as having no place
// to return to.
int TFVkArtikel::aktuelleNummer(mv::db::Query* q) const
{
    if (!q->active() || q->isEmpty())
        return 0;
    return q->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// Reads a query again with a new parameter and goes back to the row that was current before. It
// closes the query, renews the transaction and then opens it, so the new read does not run in the
// old transaction. If the old row is not in the new result, the cursor is simply not restored.
void TFVkArtikel::neuOeffnen(mv::db::Query* q, mv::db::Transaction* t, const QString& parameter, const QVariant& wert)
{
    const int merken = aktuelleNummer(q);
    // The bound controls stay still while the query is closed and reopened. Both the normal path
    // and the catch branch must switch them on again, or the grids would stop following the data;
    // the error itself is passed on.
    q->disableControls();
    try {
        q->close();
        transaktionErneuern(t);
        q->paramByName(parameter).setValue(wert);
        q->open();
        if (merken > 0)
            q->locate(QStringLiteral("NUMMER"), QVariant(merken));
    } catch (...) {
        q->enableControls();
        throw;
    }
    q->enableControls();
}

// --- head ---------------------------------------------------------------------------------------

bool TFVkArtikel::_Artikelkopf_Anzeigen(const QString& ArtikelNr)
{
    // An empty number is no error: nothing is read and the shown article stays. A true result
    // therefore does not prove that a row is present, which is why btn_AktualisierenClick also
    // checks isEmpty.
    if (ArtikelNr.trimmed().isEmpty())
        return true;
    try {
        neuOeffnen(ibVkArtikel, ta_VkArtikel, QStringLiteral("cArtikelNr"), ArtikelNr.trimmed());
        if (ibVkArtikel->isEmpty())
            return false;
        // The number is taken from the row and not from the caller. From here on it identifies the
        // article for the lists, the copies, the print and the search for an open window.
        m_geladen = kopfText("ARTIKELNR");
        const bool imStamm = _Stammartikel_Pruefen(m_geladen);
        cbArtikel_In_Stamm->setChecked(imStamm);
        BtInArtikelstamm->setEnabled(imStamm);
        if (_dataVorkalk)
        {
            const TErgebnis<double> gewicht = _dataVorkalk->_Rohgewicht_Rechnen(m_geladen);
            _Ergebnis_Zeigen(gewicht, QStringLiteral("T_dataVorkalk._Rohgewicht_Rechnen()"));
            // Shown with a comma and three decimals: 12.5 appears as 12,500. If the calculation
            // failed, that has already been reported and 0,000 is shown, so the weight of the
            // previous article does not remain.
            plRohgewicht1->setText(QLocale(QLocale::German).toString(gewicht.wertOder(0), 'f', 3));
        }
        if (pc_Artikel->currentIndex() == 1)
            _Grafik_Anzeigen();
        // A head without a group gives 0. If the box has no matching entry it is emptied, as it
        // would otherwise keep the group of the article shown before.
        if (!tcWarenGruppe->Waehlen(kopfText("ARTIKELGRUPPENR").toInt()))
            tcWarenGruppe->Leeren();
        typAnzeigen();
        excelSchalten();
        _Kopien_Anzeigen();
        _Vorgang_Anzeigen();
        if (qvFormData_ESB)
            qvFormData_ESB->ESB_Aktualisieren(1);
        return true;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFVkArtikel._Artikelkopf_Anzeigen()"),
                                        QStringLiteral("Problem beim Laden des Vorkalkulationsartikels."),
                                        QString::fromUtf8(e.what()), &e);
        return false;
    }
}

// Stores the product group chosen in the head and saves at once. Values of 0 or less are stored as
// 0. The dataset must be in edit mode before a field is set, but edit is not called again if the
// user is already changing another field.
void TFVkArtikel::_Warengruppe_Setzen(int Gruppe)
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty())
        return;
    if (!ibVkArtikel->isEditing())
        ibVkArtikel->edit();
    ibVkArtikel->fieldByName(QStringLiteral("ARTIKELGRUPPENR")).setAsInteger(Gruppe > 0 ? Gruppe : 0);
    _Artikelkopf_Speichern(false);
}

// Posts a pending change of the head and then commits, even if nothing was pending. With Neu_Laden
// the article is read again, which also refreshes its flags, raw weight and type page. Callers
// that go on saving other parts, or only want the value stored, pass false.
bool TFVkArtikel::_Artikelkopf_Speichern(bool Neu_Laden)
{
    if (!ibVkArtikel->active())
        return true;
    if (ibVkArtikel->isEditing())
        fensterbau::speichern(ibVkArtikel);
    try {
        transaktionBehalten(ta_VkArtikel);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(ibVkArtikel, QStringLiteral("TFVkArtikel._Artikelkopf_Speichern()"), e);
    }
    if (Neu_Laden && !m_geladen.isEmpty())
        _Artikelkopf_Anzeigen(m_geladen);
    return true;
}

// Tells whether the number exists in the article master and, as a side effect, sets the flag for a
// locked master article. If the module is absent or the check fails, both count as no, so a mark
// left by the previous article disappears.
bool TFVkArtikel::_Stammartikel_Pruefen(const QString& ArtikelNr)
{
    bool gesperrt = false;
    bool da = false;
    if (_dataVorkalk) {
        try {
            da = vkartikel::stammartikelVorhanden(*_dataVorkalk, ArtikelNr, &gesperrt);
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFVkArtikel._Stammartikel_Pruefen()"),
                                            QStringLiteral("Problem beim Prüfen des Stammartikels."),
                                            QString::fromUtf8(e.what()), &e);
        }
    }
    chbx_StammArtikelGesperrt->setChecked(gesperrt);
    chbx_StammArtikelGesperrt->setStyleSheet(gesperrt ? QStringLiteral("color: red;") : QString());
    return da;
}

// Brings the type buttons and the data page in line with the loaded head; it writes nothing. For
// "D" the id is 3 and the page is the one for purchased parts, which K and D share. Empty or
// unknown codes show the page for a single part, as long as an article is loaded.
void TFVkArtikel::typAnzeigen()
{
    const QString typ = Typ();
    static const QStringList kCodes{QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("K"),
                                    QStringLiteral("D")};
    const int id = int(kCodes.indexOf(typ));
    if (id >= 0) {
        if (QAbstractButton* b = dbTyp->button(id))
            b->setChecked(true);
    } else if (QAbstractButton* b = dbTyp->checkedButton()) {
        // An exclusive button group does not let its checked button be unchecked, so the rule is
        // lifted for this one step. Without it, the type of the previous article would stay
        // marked.
        dbTyp->setExclusive(false);
        b->setChecked(false);
        dbTyp->setExclusive(true);
    }
    if (m_geladen.isEmpty())
        aopgr_Stammdaten_Container->setCurrentWidget(aop_Stammdaten_KeineDaten);
    else if (typ == QStringLiteral("B"))
        aopgr_Stammdaten_Container->setCurrentWidget(aop_Stammdaten_Baugruppe);
    else if (typ == QStringLiteral("K") || typ == QStringLiteral("D"))
        aopgr_Stammdaten_Container->setCurrentWidget(aop_Stammdaten_Kaufteil);
    else
        aopgr_Stammdaten_Container->setCurrentWidget(aop_Stammdaten_Einzelteil);
}

// Stores a new type, shows its page and reads the lists that page needs. An empty type becomes
// "E". The work plan is read for each type, the parts list only for "B", the purchase prices for
// "K" and "D", and the material for "E".
void TFVkArtikel::_Typ_Setzen(const QString& Typ)
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty())
        return;
    const QString typ = Typ.isEmpty() ? QStringLiteral("E") : Typ;
    if (!ibVkArtikel->isEditing())
        ibVkArtikel->edit();
    ibVkArtikel->fieldByName(QStringLiteral("TYP")).setAsString(typ);
    fensterbau::speichern(ibVkArtikel);
    _Artikelkopf_Speichern(false);
    typAnzeigen();
    if (typ == QStringLiteral("K") || typ == QStringLiteral("D"))
        _EkPreise_Anzeigen();
    if (typ == QStringLiteral("E"))
        _Material_Anzeigen();
    _Arbeitsplan_Lesen(m_geladen);
    if (typ == QStringLiteral("B"))
        _Stueckliste_Lesen(m_geladen);
}

// Puts the window into the state without an article. It closes the queries without saving, so
// whoever wants to keep changes calls allesSpeichern first.
void TFVkArtikel::leeren()
{
    for (mv::db::Query* q : {ibVkArtikel, QStueckli, QArbeit, ibEkPreise, ibEkPreiseMaterial, ibMatstamm,
                             qry_St_Dokumente, qry_Kopien})
        q->close();
    for (const TKostenliste& k : Kostenlisten)
        k.Zeilen->close();
    // Must be cleared before typAnzeigen, which shows the page without data only when this is
    // empty.
    m_geladen.clear();
    cbArtikel_In_Stamm->setChecked(false);
    BtInArtikelstamm->setEnabled(false);
    typAnzeigen();
    pnl_Client->setEnabled(false);
    _Vorgang_Anzeigen();
    if (qvFormData_ESB)
        qvFormData_ESB->ESB_Aktualisieren(1);
}

// Saves what may be pending in the loaded article: head, costs, work plan, parts, purchase prices
// and material. It runs before another article is loaded, before printing or a transfer, and on
// closing. Without a loaded head it does nothing. The false arguments save without asking for a
// fresh read.
void TFVkArtikel::allesSpeichern()
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty())
        return;
    _Artikelkopf_Speichern(false);
    _Kosten_Speichern();
    _Arbeitsplan_Speichern(false);
    _Stueckliste_Speichern(false);
    for (mv::db::Query* q : {ibEkPreise, ibEkPreiseMaterial})
        if (q->active() && q->isEditing())
            fensterbau::speichern(q);
    _Materialstamm_Speichern();
}

// --- load --------------------------------------------------------------------------------------

void TFVkArtikel::btn_AktualisierenClick()
{
    // The load opens message boxes, and these take the focus from the number field, which would
    // start a second load through the event filter. This flag stops it.
    if (m_laden)
        return;
    m_laden = true;
    btn_Aktualisieren->setEnabled(false);
    mv::vcl::WaitCursor sanduhr;
    // The destructor runs on each way out of the method, exceptions included, so the button and
    // the flag are restored without repeating it at the many returns. The caption is built from
    // the head as it then is, and has no number if nothing is loaded.
    struct Ende {
        TFVkArtikel* f;
        ~Ende()
        {
            f->setCaption(QStringLiteral("Vorkalkulation: ") + f->kopfText("ARTIKELNR"));
            f->btn_Aktualisieren->setEnabled(true);
            f->m_laden = false;
        }
    } ende{this};

    const QString nr = edt_suchtxt->text().trimmed().toUpper();
    if (nr.isEmpty())
        return;
    edt_suchtxt->setText(nr);
    // The same article must not be edited in two windows. If another one shows it, that window
    // comes to the front and this one keeps its own article, so the field goes back to the number
    // still loaded here. Null entries belong to closed windows.
    for (const QPointer<TFVkArtikel>& f : offene()) {
        if (!f || f == this || f->m_geladen != nr)
            continue;
        messageDlg(QStringLiteral("Der gewählte Vorkalkulationsartikel ist bereits geöffnet.\r\nDas entsprechende "
                                  "Fenster wird nun angezeigt."),
                   MsgType::Information, mv::vcl::mbOK);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        f->raise();
        f->activateWindow();
        edt_suchtxt->setText(m_geladen);
        return;
    }
    // Stays disabled on the early returns below, so nothing can be entered into an article that
    // was not loaded completely. The last line of the method enables it again.
    pnl_Client->setEnabled(false);
    // The pending changes belong to the article still loaded, so they have to be stored before the
    // queries move on to the new number.
    allesSpeichern();

    if (!_Artikelkopf_Anzeigen(nr) || ibVkArtikel->isEmpty()) {
        leeren();
        // Used twice: to tell the user that the master already has this number, and after the
        // creation to fill the new calculation from the master article.
        const bool imStamm = _dataVorkalk && vkartikel::stammartikelVorhanden(*_dataVorkalk, nr);
        if (imStamm)
            messageDlg(QStringLiteral("Achtung: Artikel existiert bereits in den Stammdaten."), MsgType::Information,
                       mv::vcl::mbOK);
        if (messageDlg(QStringLiteral("Artikelnummer \"") + nr
                           + QStringLiteral("\" ist als Vorkalkulation nicht vorhanden!\r\nSoll die Vorkalkulation für "
                                            "diesen Artikel erzeugt werden?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        // a failed creation has been reported: the window stays without an article
        if (!_dataVorkalk
            || !_VkArtikel_Erzeugt(
                _dataVorkalk->_VkArtikel_Erzeugen(nr, QString(), 1, Vorgang, QStringLiteral("E"), -1)))
            return;
        // Runs between creating the row and reading it, so that the head read below already
        // contains the master's values. A failure is shown, and the load goes on with the head as
        // it was created.
        if (imStamm)
            _Ergebnis_Zeigen(_dataVorkalk->_VkArtikel_Aus_Stamm(nr),
                             QStringLiteral("T_dataVorkalk._VkArtikel_Aus_Stamm()"));
        if (!_Artikelkopf_Anzeigen(nr) || ibVkArtikel->isEmpty()) {
            leeren();
            return;
        }
        dbArtikelbezeichnung->setFocus();
    }
    edt_suchtxt->setText(kopfText("ARTIKELNR"));
    const QString typ = Typ();
    // The type decides which list belongs to the article: parts for B, material for E, purchase
    // prices for K and D. The work plan and the costs follow for these four types alike.
    if (typ == QStringLiteral("B"))
        _Stueckliste_Lesen(m_geladen);
    else if (typ == QStringLiteral("E"))
        _Material_Anzeigen();
    else if (typ == QStringLiteral("K") || typ == QStringLiteral("D"))
        _EkPreise_Anzeigen();
    else {
        messageDlg(QStringLiteral("Der Typ des Vorkalkulationsartikels wurde nicht definiert."), MsgType::Information,
                   mv::vcl::mbCancel);
        return;
    }
    _Arbeitsplan_Lesen(m_geladen);
    _Kosten_Lesen();
    pnl_Client->setEnabled(ibVkArtikel->active() && !ibVkArtikel->isEmpty());
}

void TFVkArtikel::btn_VkListeClick()
{
    QStringList gewaehlt;
    // Given up only if the result is not positive and no number came back either. Of several
    // chosen numbers the first is loaded. The text "Abbruch" in place of a number means that the
    // user cancelled, and is passed over without a message.
    if (_VkArtikelliste_Auswahl(this, QString(), &gewaehlt) <= 0 && gewaehlt.isEmpty())
        return;
    const QString nr = gewaehlt.isEmpty() ? QString() : gewaehlt.first().trimmed();
    if (nr.isEmpty() || nr == QStringLiteral("Abbruch")) {
        if (nr.isEmpty())
            messageDlg(QStringLiteral("Der ausgewählte Artikel kann nicht angezeigt werden: Die Artikelnummer ist "
                                      "leer.\r\n\r\nBitte wenden Sie sich an den Support der Fa. Quorvand Software "
                                      "GmbH."),
                       MsgType::Information, mv::vcl::mbOK);
        return;
    }
    edt_suchtxt->setText(nr);
    btn_AktualisierenClick();
}

// --- new ------------------------------------------------------------------------------------------

void TFVkArtikel::_VkArtikel_Neu(const QString& KundenNr)
{
    if (!_dataVorkalk)
        return;
    // Draws the next number. An error is shown here and gives an empty text, on which both callers
    // below stop.
    const auto naechste = [] {
        const TErgebnis<QString> r = _dataVorkalk->_Gen_VkArtikelNr();
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataVorkalk._Gen_VkArtikelNr()"));
        return r.wertOder(QString());
    };
    QString vorschlag = naechste();
    if (vorschlag.isEmpty())
        return;
    // A generated number can already be taken, in the calculations or in the article master, and
    // then the next one is drawn. If the first two are taken and the third is free, the loop ends
    // on the third. The limit keeps it from running endlessly.
    for (int i = 0; i < 1000; ++i) {
        if (!_dataVorkalk->_VkArtikel_Existiert(vorschlag)
            && !vkartikel::stammartikelVorhanden(*_dataVorkalk, vorschlag))
            break;
        vorschlag = naechste();
        if (vorschlag.isEmpty())
            return;
    }
    auto* d = new TFArtikelNeu(this);
    d->Pruefmodus = 1;
    d->_Setze_ArtikelNr(vorschlag);
    d->showModal();
    // The result has to be read from the dialog before free is called on it. A cancelled dialog
    // and an empty number both end the command with nothing created.
    const bool abgebrochen = d->Abgebrochen;
    const QString nr = d->NeueArtikelNr.trimmed().toUpper();
    d->free();
    if (abgebrochen || nr.isEmpty())
        return;
    // a creation that failed has been reported; no empty head is shown
    if (!_VkArtikel_Erzeugt(_dataVorkalk->_VkArtikel_Erzeugen(nr, QString(), 1, Vorgang, QStringLiteral("E"), -1)))
        return;
    // The row exists by now, so the normal load finds it and does not ask whether to create it.
    edt_suchtxt->setText(nr);
    btn_AktualisierenClick();
    // The customer can be entered only after the load, as it goes into the head row just read. The
    // load may have ended without an article, so this is checked again. Saving with a fresh read
    // makes the customer box show the name.
    if (!KundenNr.trimmed().isEmpty() && ibVkArtikel->active() && !ibVkArtikel->isEmpty()) {
        ibVkArtikel->edit();
        ibVkArtikel->fieldByName(QStringLiteral("ARTKUNDE")).setAsString(KundenNr.trimmed());
        _Artikelkopf_Speichern(true);
    }
}

// Opens an article in a further window. The number travels as the form key, and FormCreate of the
// new window loads it from there. The new window is moved by 20 pixels so that it does not cover
// this one exactly.
void TFVkArtikel::_Kalkulation_Oeffnen(const QString& ArtikelNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return;
    // owned by the application, as every window the menu opens
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFVkArtikel"), nullptr,
                                                   TFormularSchluessel(ArtikelNr.trimmed()));
    if (!f)
        return;
    f->move(x() + 20, y() + 20);
    f->show();
}

// --- copy and delete --------------------------------------------------------------------------------

void TFVkArtikel::btn_KopierenClick()
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty()) {
        messageDlg(kKeinArtikel, MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString alt = m_geladen;
    // The copy is made from what the database holds, so entries still pending in the costs, the
    // work plan and the parts list are written first.
    _Kosten_Speichern();
    _Arbeitsplan_Speichern(true);
    _Stueckliste_Speichern(true);
    // the article area's copy dialog, by name; it hands the number back as its choice
    const QString klasse = QStringLiteral("TFKopieName");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    mv::vcl::Form* d = Formularregister().erzeugen(klasse, this);
    if (!d)
        return;
    d->setCaption(QStringLiteral("Vorkalkulation-Artikel kopieren"));
    // The dialog is a general one and its class is not known here, so its labels are found by
    // object name. A label that is not found is skipped.
    const auto beschriften = [d](const char* name, const QString& text) {
        if (auto* l = d->findChild<QLabel*>(QLatin1String(name)))
            l->setText(text);
    };
    beschriften("Label1", QStringLiteral("Der aktuelle Artikel wird dupliziert,"));
    beschriften("Label2", QStringLiteral("welche Artikelnummer soll die Kopie erhalten?"));
    beschriften("Label3", QStringLiteral("Artikelnumer der Kopie:"));
    // The old number is offered as a starting point to be changed. Confirmed as it is, it ends in
    // the message that the number already exists.
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("ed_Nummer")))
        e->setText(alt);
    const QString neu = _Auswahl_Modal(d).Nummer.trimmed().toUpper();
    if (neu.isEmpty())
        return;
    if (_dataVorkalk->_VkArtikel_Existiert(neu)) {
        messageDlg(QStringLiteral("Achtung: Artikelnummer ist bereits vorhanden.\n\rBitte vergeben Sie eine andere "
                                  "Artikelnummer."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    {
        // The inner block limits the wait cursor to the copying, so it is gone before the new
        // window opens. This window goes on showing the source.
        mv::vcl::WaitCursor sanduhr;
        // the whole copy (head, work plan, parts, cost lines, pictures) in one transaction
        if (!_Hinweis_Zeigen(_dataVorkalk->_VkArtikel_Kopieren(alt, neu, 1), QStringLiteral("TFVkArtikel.btn_KopierenClick")))
            return;
    }
    _Kalkulation_Oeffnen(neu);
}

void TFVkArtikel::btn_VkLoeschenClick()
{
    // Loads first, so that the article deleted is the one whose number stands in the field, even
    // if that was typed but not yet loaded. The number is then taken from the head, and if there
    // is none the command ends.
    btn_AktualisierenClick();
    const QString nr = kopfText("ARTIKELNR");
    if (nr.isEmpty())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie wirklich die gesamte Kalkulation\r\ndes Artikels \"") + nr
                       + QStringLiteral("\" löschen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // a check that failed is shown and deletes nothing
    const TErgebnis<bool> inAngeboten = _dataVorkalk->_Artikel_In_Angeboten_Enthalten(nr);
    if (!_Ergebnis_Zeigen(inAngeboten, QStringLiteral("T_dataVorkalk._Artikel_In_Angeboten_Enthalten()")))
        return;
    // Being used in an offer rules the deletion out. Being a part of another calculation, checked
    // next, only leads to a second question.
    if (*inAngeboten) {
        messageDlg(QStringLiteral("Achtung: Der Artikel ist in Angeboten enthalten\r\nund kann daher nicht gelöscht "
                                  "werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const TErgebnis<bool> inStueckliste = _dataVorkalk->_Artikel_In_Stueckliste_Enthalten(nr);
    if (!_Ergebnis_Zeigen(inStueckliste, QStringLiteral("T_dataVorkalk._Artikel_In_Stueckliste_Enthalten()")))
        return;
    if (*inStueckliste
        && messageDlg(QStringLiteral("Achtung: Der Artikel ist in Stücklisten anderer\r\nVorkalkulationsartikel "
                                     "enthalten.\r\n\r\nSoll der Artikel dennoch gelöscht werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // The neighbour to show afterwards must be found while the article still exists, as the search
    // starts from its number. If the first direction gives nothing or the article itself, the
    // other is tried. If that gives the article again, it is the only one, and the window stays
    // empty.
    TErgebnis<QString> folgend =
        _dataGlobal->_Datensatz_Blaettern(3, QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR"), nr);
    _Hinweis_Zeigen(folgend);
    QString nachbar = folgend.wertOder(QString());
    if (nachbar.trimmed().isEmpty() || nachbar.trimmed() == nr) {
        folgend = _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR"), nr);
        _Hinweis_Zeigen(folgend);
        nachbar = folgend.wertOder(QString());
    }
    if (nachbar.trimmed() == nr)
        nachbar.clear();
    leeren();
    // The window lets go of the article before it is deleted: its queries were closed above, and
    // now the transactions in which they read it are ended. The lookups are left alone, as they do
    // not belong to the article.
    for (mv::db::Transaction* t : {ta_VkArtikel, ta_Stueckli, ta_Arbeit, ta_Kosten, ta_EkPreise, ta_Matstamm,
                                   ta_St_Dokumente})
        transaktionFestschreiben(t);
    if (!_Ergebnis_Zeigen(_dataVorkalk->_VK_Artikel_Loeschen(nr),
                          QStringLiteral("T_dataVorkalk._VK_Artikel_Loeschen()")))
        return;
    edt_suchtxt->setText(nachbar.trimmed());
    setCaption(QStringLiteral("Vorkalkulation: "));
    if (!nachbar.trimmed().isEmpty())
        btn_AktualisierenClick();
}

// --- print -------------------------------------------------------------------------------------------

void TFVkArtikel::btn_DruckenClick()
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty()) {
        messageDlg(kKeinArtikel, MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The report gets no more than the article number and reads the data itself, so pending
    // entries must be stored before it runs.
    allesSpeichern();
    // The dialog is created at the first print and then kept. Its handlers read m_geladen when
    // they are called, not when they are set, so they also fit the articles loaded later.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RavePrintDialog"));
        RPD->OnLoadReporte = [this](TRavePrintDialog& d, QStringList&) {
            d.BereichName = QStringLiteral("Vorkalkulation");
            d.BereichNummer = m_geladen;
            d.ReportGruppe = QStringLiteral("RGVorkalkulation");
            d.ReportUntergruppe.clear();
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("ArtikelNr"), m_geladen);
        };
        // the archive names and marks the document before it is printed into it
        RPD->_Archiv_Anbinden();
        // filing: the archive area's module by name takes the document with the article's index
        RPD->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, const QString& format, const QString& ticket,
                                      const QString& datei, int klasse, bool vorhanden) {
            // Without a loaded article there is no number to file the document under, and without
            // the archive module nothing that could take it, so the filing step is skipped.
            if (m_geladen.isEmpty() || !archivwege::modul(QStringLiteral("TDM_DMS")))
                return;
            QString felder, werte;
            // The index fields are gathered only if the caller reports them as present; otherwise
            // both texts go on empty.
            if (vorhanden)
                _DMS_Indexdaten(format, felder, werte);
            archivwege::nachAblage(ticket, datei, klasse, m_geladen, kopfText("DMS_GRUPPE_NR").toInt(), felder,
                                   werte);
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail,
                                   const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    RPD->SetReports({QStringLiteral("VorKalkArtikel;1")});
    // Set again for each print, unlike the handlers above, because the history has to be kept
    // under the article shown now.
    RPD->SetHistorieDaten(QStringLiteral("TFVkArtikel"), m_geladen);
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
    btn_AktualisierenClick();
}

// --- into the article master ------------------------------------------------------------------------

void TFVkArtikel::BtInArtikelClick()
{
    // Takes the focus away from the field being edited before anything is saved. If the number
    // field holds a changed number, losing the focus also loads that article, and the transfer
    // then works with it.
    BtInArtikel->setFocus();
    allesSpeichern();
    _In_Artikelstamm_Uebernehmen();
    // The transfer may have created the master article, so the head is read again to bring the
    // flag and the button for opening it up to date.
    _Artikelkopf_Anzeigen(edt_suchtxt->text().trimmed());
    _Kosten_Lesen();
}

// Asks in a dialog what is to be taken over, runs the transfer and reports its result. There are
// three outcomes: the whole transfer failed, the article went over but some parts did not, or all
// of it went over.
void TFVkArtikel::_In_Artikelstamm_Uebernehmen()
{
    if (!ibVkArtikel->active() || ibVkArtikel->isEmpty()) {
        messageDlg(kKeinArtikel, MsgType::Information, mv::vcl::mbOK);
        return;
    }
    _Kosten_Speichern();
    const QString nr = m_geladen;
    auto* d = new TFVkArtikel_In_Stamm(this);
    // The dialog has to know whether the master article exists already; the check also refreshes
    // the locked flag in the head.
    d->ArtikelExistiert = _Stammartikel_Pruefen(nr);
    d->showModal();
    // Copied out before the dialog is released. No value means that the user cancelled.
    const std::optional<vkartikel::Uebernahme> was = d->Gewaehlt();
    d->free();
    if (!was)
        return;
    // The two lists have different uses: fehler names the parts that could not be taken over, for
    // the final message, while probleme holds the failed steps, which are shown one by one.
    QStringList fehler;
    QList<TErgebnis<>> probleme;
    const TErgebnis<> r = vkartikel::inStammUebernehmen(*_dataVorkalk, nr, Typ(), *was, fehler, nullptr, &probleme);
    // the parts' failed steps first, as they were met
    for (const TErgebnis<>& p : probleme)
        _Ergebnis_Zeigen(p, QStringLiteral("T_dataVorkalk"));
    if (!_Hinweis_Zeigen(r, QStringLiteral("TFVkArtikel.BtInArtikelstammClick()")))
        return;
    if (!fehler.isEmpty()) {
        // the parts that failed are named, not hidden behind the success message
        messageDlg(QStringLiteral("Der Vorkalulationsartikel wurde in den Artikelstamm übernommen.\r\nFolgende "
                                  "Stücklistenteile konnten nicht übernommen werden:\r\n")
                       + fehler.join(QStringLiteral("\r\n")),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    messageDlg(QStringLiteral("Der Vorkalulationsartikel wurde in den Artikelstamm übernommen."), MsgType::Information,
               mv::vcl::mbOK);
}
