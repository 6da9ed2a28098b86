/*
 * Edits one cost centre at a time, with its assigned articles and its alternative cost centres, in
 * three queries that share the transaction ta_Form. The search field, the list, browsing and the
 * key handed over lead to _Laden(), which goes through the base class to Kopf_Laden(); that opens
 * the cost centre, then its details, and anzeigen() adjusts the controls. Actions that leave or
 * depend on the record first call _Speichern() and stop if it fails; Kopf_Speichern() then posts
 * whichever queries are in edit. A query that is closed or empty means "no record", which
 * kostenStNr() reports as -1.
 */
#include "partners/kostenstellen/fkostenst.h"
#include "partners/kostenstellen/fkostenstedit.h"

#include <memory>
#include <utility>

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "partners/daten/datakostenst.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "partners/kostenstellen/fkostauswahl.h"
#include "partners/personal/fpersonal_kostenstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {
// The columns handed to schreibSql() for writing KOSTENST. A field newly bound in the constructor
// needs its column here as well as in the select statement kSatzSql.
const char* const kSpalten[] = {
    "KOSTENSTNR", "KOSTBEZ", "KSTDSATZ", "KOSTART", "KGEMKOST", "FREMDKOST", "ARBGANG", "KOSTENSTGRUPPE",
    "VORLAUFTAGE", "ANZAHL_BELEGUNGEN_PERSONEN", "KAPAZITAET", "VERFUEGBARKEIT", "LEISTUNGSGRAD", "ARTIKELNR",
    "ARTIKELKOPIE", "FERTPLANRELEVANT", "FERTPLANPUFFERMIN", "KAPAFAKTOR", "FERTPLANOHNERUESTEN", "ZEITERF_AP_PRUEFEN",
    "TOPS_AUTOM_ERLEDIGT", "MATERIALBUCHUNG_ZWINGEND", "ZEITABWPRUEFUNG", "AUTO_START", "AUTO_START_BELEGART_NR",
    "AUTO_ENDE", "AUTO_ENDE_BELEGART_NR", "ARBGANGTEXT", "RUESTZEIT_VORGABE", "RUESTKOSTEN_VORGABE",
    "LAGER_ABBUCHUNG_UTEILE_MAT", "LAGER_ZUBUCHUNG_FERTIGTEIL", "MELDEN_OFFENE_AG", "DMS_GRUPPE_NR",
    "SAMMELKOSTENST_NUMMER", "ANFORDERUNG_ERZEUGEN_IN_DISPO", "KAPAZITAET_NICHT_ANZEIGEN", "KOSTENSTELLE_VERTEILEN",
    "FREMDKOSTENST_VORGABEZEIT", "AKTIV", "KSTBILD"};

// a picture stored as PNG bytes
QByteArray alsPng(const QImage& Bild)
{
    // Re-encodes the image whatever format it came from. A null image cannot be saved and would
    // give an empty array, which bildSpeichern() takes as "remove the picture", so callers check
    // the image first.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    Bild.save(&puffer, "PNG");
    return daten;
}

} // namespace

TFKostenst::TFKostenst(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Eigener_Kopf(QStringLiteral("TFKostenst"), QStringLiteral("Kostenstellen"), QStringLiteral("KOSTENST"),
                      QStringLiteral("KOSTENSTNR"));
    // the number handed over is checked and asked about when the window shows
    Beim_Erzeugen_Nicht_Laden();
    // each step saves at once; "Schließen" stands in the window's own row
    Speicherknoepfe_Aus();
    // The transaction and the page control already exist in the base class; here they get the
    // object names used for this window.
    ta_Satz->setObjectName(QStringLiteral("ta_Form"));
    pc_Details->setObjectName(QStringLiteral("pc_Seiten"));
    setKeyPreview(true);
    resize(1150, 700);
    qry_Kostenst = benannt(new mv::db::Query(this), "qry_Kostenst");
    // The statement is kept outside this window. The code here relies on its parameter KOSTENSTNR
    // and on the columns MIN_KOSTENSTNR, Prev_KOSTENSTNR, Next_KOSTENSTNR and MAX_KOSTENSTNR,
    // which feed the browsing buttons.
    qry_Kostenst->setSql(QString::fromLatin1(kostenstellen::kSatzSql));
    fensterbau::schreibSql(qry_Kostenst, QStringLiteral("KOSTENST"),
                           [] {
                               QStringList l;
                               for (const char* s : kSpalten)
                                   l << QLatin1String(s);
                               return l;
                           }(),
                           QStringLiteral("KOSTENSTNR"));
    ds_Kostenst = new mv::db::DataSource(this);
    ds_Kostenst->setDataSet(qry_Kostenst);
    qry_Artikel = benannt(new mv::db::Query(this), "qry_Artikel");
    // The outer join keeps an assignment visible even if its article no longer exists. Artikelbez
    // comes from the joined table and is for display, so it is missing from the columns to be
    // written.
    qry_Artikel->setSql(QStringLiteral(
        "select K.ARTIKELKOPIE_ERZEUGEN, K.ARTIKELNR, K.KOSTENSTELLE, K.NUMMER, A.Artikelbez from KOST_ARTIKEL K left "
        "outer join Artikel A on (A.ArtikelNr=K.ArtikelNr) where K.Kostenstelle=:iKostNr order by K.Nummer"));
    fensterbau::schreibSql(qry_Artikel, QStringLiteral("KOST_ARTIKEL"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("KOSTENSTELLE"),
                                       QStringLiteral("ARTIKELNR"), QStringLiteral("ARTIKELKOPIE_ERZEUGEN")});
    ds_Artikel = new mv::db::DataSource(this);
    ds_Artikel->setDataSet(qry_Artikel);
    qry_Alternativen = benannt(new mv::db::Query(this), "qry_Alternativen");
    // KOSTBEZ is the name of the alternative, not of the cost centre on show, and is likewise not
    // written. Rows of equal priority are ordered by NUMMER.
    qry_Alternativen->setSql(QStringLiteral(
        "select A.NUMMER, A.KOSTENSTNR, A.ALTERNATIVKOSTENSTNR, A.PRIORITAET, K.KOSTBEZ from KOSTENSTALTERNATIV A left "
        "outer join KOSTENST K on (K.KOSTENSTNR = A.ALTERNATIVKOSTENSTNR) where A.KOSTENSTNR = :iKostNr order by "
        "A.PRIORITAET, A.NUMMER"));
    fensterbau::schreibSql(qry_Alternativen, QStringLiteral("KOSTENSTALTERNATIV"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("KOSTENSTNR"),
                                       QStringLiteral("ALTERNATIVKOSTENSTNR"), QStringLiteral("PRIORITAET")});
    ds_Alternativen = new mv::db::DataSource(this);
    ds_Alternativen->setDataSet(qry_Alternativen);

    auto* kopf = benannt(new QWidget(this), "pnl_Kostenstelle");
    auto* v = new QVBoxLayout(kopf);
    v->setContentsMargins(0, 0, 0, 0);
    // one row on a notebook's screen, a second one where the window is narrower
    auto* oben = new TFliesszeile;
    oben->addWidget(new QLabel(QStringLiteral("Kostenstellennummer"), this));
    ed_Suche = benannt(new QLineEdit(this), "ed_Suche");
    // Nine digits at most keep typed input within an int: 999999999 is below 2147483647. Text set
    // by setText() is not checked by the validator, so the callers test the number again.
    ed_Suche->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ed_Suche));
    oben->addWidget(ed_Suche);
    btn_ListeF8 = fensterbau::knopfInZeile(this, oben, "btn_ListeF8", QStringLiteral("Liste F8"));
    btn_Aktualisieren = fensterbau::knopfInZeile(this, oben, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Erster = fensterbau::knopfInZeile(this, oben, "btn_Erster", QStringLiteral("|<"));
    btn_Vorheriger = fensterbau::knopfInZeile(this, oben, "btn_Vorheriger", QStringLiteral("<"));
    btn_Naechster = fensterbau::knopfInZeile(this, oben, "btn_Naechster", QStringLiteral(">"));
    btn_Letzter = fensterbau::knopfInZeile(this, oben, "btn_Letzter", QStringLiteral(">|"));
    btn_Neu = fensterbau::knopfInZeile(this, oben, "btn_Neu", QStringLiteral("Neu"));
    btn_Loeschen = fensterbau::knopfInZeile(this, oben, "btn_Loeschen", QStringLiteral("Löschen"));
    btn_Kostenstellenauswahl = fensterbau::knopfInZeile(this, oben, "btn_Kostenstellenauswahl", QStringLiteral("Kostenstellenauswahl"));
    btn_Kostenstellenauswahl->setToolTip(QStringLiteral("Kostenstellen auswählen u. drucken"));
    btn_Personalzuordnung = fensterbau::knopfInZeile(this, oben, "btn_Personalzuordnung", QStringLiteral("Personalzuordnung"));
    btn_Schliessen = fensterbau::knopfInZeile(this, oben, "btn_Schliessen", QStringLiteral("Schließen"));
    oben->addStretch();
    ed_Suche->setMaximumWidth(100);
    for (QPushButton* b : {btn_Erster, btn_Vorheriger, btn_Naechster, btn_Letzter})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    v->addLayout(oben);

    pnl_Daten = benannt(new QWidget(this), "pnl_Daten");
    auto* daten = new QGridLayout(pnl_Daten);
    daten->setContentsMargins(0, 4, 0, 4);
    auto* links = new QFormLayout;
    links->setVerticalSpacing(2);
    links->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Creates an editor bound to a column of the cost centre and adds it to the given form layout.
    // The parent is pnl_Daten at first; a layout on a tab page moves the editor to that page, so
    // it is then enabled and disabled with pc_Seiten.
    auto feld = [&](QFormLayout* f, const char* name, const char* titel, const char* spalte) {
        auto* e = fensterbau::dbFeld(pnl_Daten, name, ds_Kostenst, spalte);
        f->addRow(QString::fromUtf8(titel), e);
        return e;
    };
    feld(links, "edt_KostBez", "Bezeichnung", "KOSTBEZ");
    feld(links, "edt_Gruppe", "Kostenstellengruppe", "KOSTENSTGRUPPE");
    feld(links, "edt_Sammelkostenstelle", "Sammelkostenstelle (Planung)", "SAMMELKOSTENST_NUMMER");
    feld(links, "edt_KostArt", "Kostenart (0 Einzelkosten, 1 Gemeinkosten)", "KOSTART");
    feld(links, "edt_Vorlauftage", "Vorlauftage", "VORLAUFTAGE");
    auto* hinweis = new QLabel(QStringLiteral("Hinweis: Solltermin der Kostenstelle = Liefertermin - Vorlauftage"),
                               pnl_Daten);
    hinweis->setWordWrap(true);
    links->addRow(hinweis);
    feld(links, "edt_KStdSatz", "Fertigung: Stundensatz", "KSTDSATZ");
    feld(links, "edt_KGemKost", "Fertigung: Gemeinkosten %", "KGEMKOST");
    feld(links, "edt_RuestkostenVorgabe", "Rüsten: Stundensatz", "RUESTKOSTEN_VORGABE");
    feld(links, "edt_RuestzeitVorgabe", "Rüsten: Rüstzeit", "RUESTZEIT_VORGABE");
    feld(links, "edt_FremdVorgabezeit", "Vorgabe-Rüstzeit Fremdkostenstelle", "FREMDKOSTENST_VORGABEZEIT");
    daten->addLayout(links, 0, 0);
    auto* haken = new QVBoxLayout;
    haken->setSpacing(2);
    const std::pair<const char*, const char*> schalter[] = {
        {"FREMDKOST", "Fremdkostenstelle"},
        {"FERTPLANRELEVANT", "Relevant für Fertigungsplanung"},
        {"ZEITERF_AP_PRUEFEN", "Strenge Prüfung der Zeiterfassung"},
        {"TOPS_AUTOM_ERLEDIGT", "Schachtelauftrag erledigt"},
        {"MATERIALBUCHUNG_ZWINGEND", "Materialerfassung"},
        {"ZEITABWPRUEFUNG", "Prüfung der Zeitabweichung"},
        {"MELDEN_OFFENE_AG", "Meldepflichtig"},
        {"AKTIV", "Aktiv"},
        {"ANFORDERUNG_ERZEUGEN_IN_DISPO", "Bedarfsliste"},
        {"LAGER_ABBUCHUNG_UTEILE_MAT", "Lager: Abbuchung Unterteile und Material"},
        {"LAGER_ZUBUCHUNG_FERTIGTEIL", "Lager: Zubuchung Fertigteil"}};
    // The object name is built from the column, for example "cb_AKTIV", so renaming a column here
    // also renames its check box.
    for (const auto& [spalte, text] : schalter)
        haken->addWidget(fensterbau::haken(pnl_Daten, (QByteArray("cb_") + spalte).constData(), QString::fromUtf8(text),
                                           ds_Kostenst, spalte));
    daten->addLayout(haken, 0, 1);
    dbm_ArbgangText = benannt(new mv::vcl::DBMemo(pnl_Daten), "dbm_ArbgangText");
    dbm_ArbgangText->bind(ds_Kostenst, QStringLiteral("ARBGANGTEXT"));
    // the picture with its commands beside it, the work step's text below
    auto* rechts = new QVBoxLayout;
    auto* bild = new QHBoxLayout;
    img_Bild = benannt(new QLabel(pnl_Daten), "img_Bild");
    img_Bild->setFixedSize(160, 120);
    img_Bild->setAlignment(Qt::AlignCenter);
    img_Bild->setFrameShape(QFrame::StyledPanel);
    bild->addWidget(img_Bild);
    auto* bildKnoepfe = new QVBoxLayout;
    btn_BildDatei = fensterbau::knopfInZeile(pnl_Daten, bildKnoepfe, "btn_BildDatei", QStringLiteral("Grafik aus Datei einfügen"));
    btn_BildZwischenablage =
        fensterbau::knopfInZeile(pnl_Daten, bildKnoepfe, "btn_BildZwischenablage", QStringLiteral("Grafik aus Zwischenablage einfügen"));
    btn_BildEntfernen = fensterbau::knopfInZeile(pnl_Daten, bildKnoepfe, "btn_BildEntfernen", QStringLiteral("Grafik entfernen"));
    bildKnoepfe->addStretch();
    bild->addLayout(bildKnoepfe);
    bild->addStretch();
    rechts->addLayout(bild);
    auto* textZeile = new QHBoxLayout;
    textZeile->addWidget(new QLabel(QStringLiteral("Arbeitsgang"), pnl_Daten));
    btn_TextEditor = fensterbau::knopfInZeile(pnl_Daten, textZeile, "btn_TextEditor", QStringLiteral("Text im Editor bearbeiten"));
    textZeile->addStretch();
    rechts->addLayout(textZeile);
    rechts->addWidget(dbm_ArbgangText, 1);
    daten->addLayout(rechts, 0, 2);
    daten->setColumnStretch(0, 1);
    v->addWidget(pnl_Daten);
    Kopf_Einsetzen(kopf);

    auto* leistung = new QWidget(pc_Seiten);
    auto* lf = new QFormLayout(leistung);
    feld(lf, "edt_Personen", "Personen", "ANZAHL_BELEGUNGEN_PERSONEN");
    feld(lf, "edt_Verfuegbarkeit", "Verfügbarkeit %", "VERFUEGBARKEIT");
    feld(lf, "edt_Leistungsgrad", "Leistungsgrad %", "LEISTUNGSGRAD");
    pc_Seiten->addTab(leistung, QStringLiteral("Leistung"));

    auto* artikel = new QWidget(pc_Seiten);
    auto* av = new QVBoxLayout(artikel);
    grd_Artikel = fensterbau::gitter(artikel, "grd_Artikel", ds_Artikel,
                                     {{"ARTIKELNR", QStringLiteral("Artikel")},
                                      {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
                                      {"ARTIKELKOPIE_ERZEUGEN", QStringLiteral("Kopie")}},
                                     {QStringLiteral("NUMMER"), QStringLiteral("KOSTENSTELLE")});
    grd_Artikel->SetDataCache(false);
    av->addWidget(grd_Artikel, 1);
    auto* az = new QHBoxLayout;
    btn_ArtikelHinzufuegen = fensterbau::knopfInZeile(artikel, az, "btn_ArtikelHinzufuegen", QStringLiteral("Artikel hinzufügen"));
    btn_ArtikelAendern = fensterbau::knopfInZeile(artikel, az, "btn_ArtikelAendern", QStringLiteral("Artikel ändern"));
    btn_ArtikelLoeschen = fensterbau::knopfInZeile(artikel, az, "btn_ArtikelLoeschen", QStringLiteral("Artikel löschen"));
    az->addStretch();
    av->addLayout(az);
    pc_Seiten->addTab(artikel, QStringLiteral("Zugewiesene Artikel"));

    // the planning settings beside the alternatives
    auto* planung = new QWidget(pc_Seiten);
    auto* ph = new QHBoxLayout(planung);
    ph->setContentsMargins(4, 4, 4, 4);
    auto* pv = new QVBoxLayout;
    pv->setSpacing(2);
    ph->addLayout(pv);
    auto* pa = new QVBoxLayout;
    ph->addLayout(pa, 1);
    auto* pf = new QFormLayout;
    pf->setVerticalSpacing(2);
    feld(pf, "edt_Puffer", "Pufferminuten", "FERTPLANPUFFERMIN");
    feld(pf, "edt_Kapafaktor", "Kapazitätsfaktor", "KAPAFAKTOR")->setToolTip(
        QStringLiteral("normal = 1;  doppelt = 2 ; usw."));
    feld(pf, "edt_Kapazitaet", "Tageskapazität", "KAPAZITAET");
    pv->addLayout(pf);
    pv->addWidget(fensterbau::haken(planung, "cb_OhneRuesten", QStringLiteral("Rüstkosten ignorieren"), ds_Kostenst,
                                    "FERTPLANOHNERUESTEN"));
    pv->addWidget(fensterbau::haken(planung, "cb_KapaNichtAnzeigen",
                                    QStringLiteral("Kapazität in Planung nicht anzeigen"), ds_Kostenst,
                                    "KAPAZITAET_NICHT_ANZEIGEN"));
    pv->addWidget(fensterbau::haken(planung, "cb_Verteilen", QStringLiteral("Kostenstelle verteilen"), ds_Kostenst,
                                    "KOSTENSTELLE_VERTEILEN"));
    auto* gilt = new QLabel(
        QStringLiteral("Einstellungen gelten nur, wenn 'Relevant für Fertigungsplanung' aktiviert ist."), planung);
    gilt->setWordWrap(true);
    pv->addWidget(gilt);
    pv->addStretch(1);
    grd_Alternativen = fensterbau::gitter(planung, "grd_Alternativen", ds_Alternativen,
                                          {{"ALTERNATIVKOSTENSTNR", QStringLiteral("Alternative")},
                                           {"KOSTBEZ", QStringLiteral("Bezeichnung")},
                                           {"PRIORITAET", QStringLiteral("Priorität")}},
                                          {QStringLiteral("NUMMER"), QStringLiteral("KOSTENSTNR")});
    grd_Alternativen->SetDataCache(false);
    pa->addWidget(grd_Alternativen, 1);
    auto* pz = new QHBoxLayout;
    btn_AlternativeNeu = fensterbau::knopfInZeile(planung, pz, "btn_AlternativeNeu", QStringLiteral("Neu"));
    btn_AlternativeBearbeiten = fensterbau::knopfInZeile(planung, pz, "btn_AlternativeBearbeiten", QStringLiteral("Bearbeiten"));
    btn_AlternativeLoeschen = fensterbau::knopfInZeile(planung, pz, "btn_AlternativeLoeschen", QStringLiteral("Löschen"));
    btn_AlternativenAktualisieren =
        fensterbau::knopfInZeile(planung, pz, "btn_AlternativenAktualisieren", QStringLiteral("Aktualisieren"));
    btn_Kalender = fensterbau::knopfInZeile(planung, pz, "btn_Kalender", QStringLiteral("Kalender"));
    pz->addStretch();
    pa->addLayout(pz);
    pc_Seiten->addTab(planung, QStringLiteral("Planung"));

    auto* belegung = new QWidget(pc_Seiten);
    auto* bf = new QFormLayout(belegung);
    bf->addRow(fensterbau::haken(belegung, "cb_AutoStart", QStringLiteral("Automatischer Start"), ds_Kostenst,
                                 "AUTO_START"));
    feld(bf, "edt_AutoStartBelegart", "Belegungsart", "AUTO_START_BELEGART_NR");
    bf->addRow(fensterbau::haken(belegung, "cb_AutoEnde", QStringLiteral("Automatisches Ende"), ds_Kostenst,
                                 "AUTO_ENDE"));
    feld(bf, "edt_AutoEndeBelegart", "Belegungsart", "AUTO_ENDE_BELEGART_NR");
    pc_Seiten->addTab(belegung, QStringLiteral("Automatische Belegungsart"));
    pc_Seiten->setCurrentIndex(0);
    pc_Seiten->show();

    // The caption follows the text in the search field while it is typed, even before a record of
    // that number is loaded.
    connect(ed_Suche, &QLineEdit::textChanged, this, [this](const QString& t) {
        setCaption(QStringLiteral("Kostenstellen - ") + t);
        btn_Aktualisieren->setEnabled(!t.isEmpty());
    });
    connect(ed_Suche, &QLineEdit::returnPressed, this, [this] { Aktualisieren(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_ListeF8, &QPushButton::clicked, this, [this] { Liste_F8(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // the side bar: the filing of the cost centre's number and its archive group
    qvFormData_ESB = benannt(new TqvFormData(this), "qvFormData_ESB");
    qvFormData_ESB->DMS_GruppenTyp = gt_Kostenstellen_Stamm;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // Fills the side bar from the current record; anzeigen() asks for the refresh. The field is
    // read only with a record present, and otherwise the number and text are emptied and the group
    // is set to 0, so nothing remains of the record shown before.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const int nr = kostenStNr();
        d->DokuAblage_IDStr = nr >= 0 ? QString::number(nr) : QString();
        d->SetDMS_Gruppen_Nr(nr >= 0 ? qry_Kostenst->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
        d->DMS_Gruppen_Text = nr >= 0 ? QStringLiteral("Kostenstelle ") + QString::number(nr) : QString();
    };
    connect(btn_Kostenstellenauswahl, &QPushButton::clicked, this, [this] {
        // Pending edits are stored first, and if that is refused the selection window does not
        // open. The unique_ptr destroys the window after the modal run.
        if (!_Speichern())
            return;
        std::unique_ptr<TFKostAuswahl> auswahl(mv::vcl::createForm<TFKostAuswahl>(this));
        auswahl->showModal();
    });
    connect(btn_Erster, &QPushButton::clicked, this, [this] { Blaettern(0); });
    connect(btn_Vorheriger, &QPushButton::clicked, this, [this] { Blaettern(1); });
    connect(btn_Naechster, &QPushButton::clicked, this, [this] { Blaettern(2); });
    connect(btn_Letzter, &QPushButton::clicked, this, [this] { Blaettern(3); });
    connect(btn_ArtikelHinzufuegen, &QPushButton::clicked, this, [this] { Artikel_Hinzufuegen(); });
    connect(btn_ArtikelAendern, &QPushButton::clicked, this, [this] { Artikel_Aendern(); });
    connect(btn_ArtikelLoeschen, &QPushButton::clicked, this, [this] { Artikel_Loeschen(); });
    connect(btn_AlternativeNeu, &QPushButton::clicked, this, [this] {
        // Leaving the list without a choice gives an empty result and changes nothing.
        if (const auto k = _Kostenstelle_Waehlen())
            Alternative_Hinzufuegen(k->KostenstNr);
    });
    connect(btn_AlternativeLoeschen, &QPushButton::clicked, this, [this] { Alternative_Loeschen(); });
    connect(btn_AlternativeBearbeiten, &QPushButton::clicked, this, [this] {
        // Checked before the list opens, so the user is not asked to choose a replacement when
        // there is no row to change.
        if (!qry_Alternativen->active() || qry_Alternativen->isEmpty())
            return;
        if (const auto k = _Kostenstelle_Waehlen())
            Alternative_Aendern(k->KostenstNr);
    });
    connect(btn_AlternativenAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Alternativen_Aktualisieren(); }); });
    connect(btn_Personalzuordnung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Personalzuordnung(); }); });
    connect(btn_Kalender, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Kalender(); }); });
    connect(btn_TextEditor, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Text_Bearbeiten(); }); });
    connect(btn_BildDatei, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            const QString datei = QFileDialog::getOpenFileName(
                this, QStringLiteral("Grafik aus Datei einfügen"), Programm_Verzeichnis,
                QStringLiteral("Grafiken (*.bmp *.jpg *.jpeg *.png *.gif);;Alle Dateien (*.*)"));
            if (!datei.isEmpty())
                Bild_Aus_Datei(datei);
        });
    });
    connect(btn_BildZwischenablage, &QPushButton::clicked, this, [this] { Bild_Aus_Zwischenablage(); });
    connect(btn_BildEntfernen, &QPushButton::clicked, this, [this] { Bild_Entfernen(); });
    // Must stay at the end: anzeigen() uses the buttons, the picture label, the pages and
    // qvFormData_ESB, so all of them have to exist by now.
    anzeigen();
}

TFKostenst::~TFKostenst() = default;

// Returns -1 when no record is loaded. 0 counts as a valid number, so callers test for "< 0" and
// not for "<= 0".
int TFKostenst::kostenStNr() const
{
    if (!qry_Kostenst->active() || qry_Kostenst->isEmpty())
        return -1;
    return qry_Kostenst->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger();
}

// Saves nothing. Whoever wants to keep pending edits calls _Speichern() before this.
void TFKostenst::schliessen()
{
    for (mv::db::Query* q : {qry_Alternativen, qry_Artikel, qry_Kostenst})
        q->close();
}

// Leaves the window without a record but keeps the text in ed_Suche, which Aktualisieren() reads
// right after this call.
void TFKostenst::leeren()
{
    schliessen();
    anzeigen();
    Kopf_Gezeigt(QString());
}

// Success is read from the query: Kopf_Laden() leaves it open only if the record was found and its
// details could be opened.
bool TFKostenst::_Laden(int KostenStNr)
{
    Laden(QString::number(KostenStNr));
    return qry_Kostenst->active();
}

// An empty key is a valid request for a window without a record and returns true. A key that is
// not found, or an error while reading, closes the queries and returns false.
bool TFKostenst::Kopf_Laden(const QString& Schluessel)
{
    schliessen();
    if (Schluessel.isEmpty()) {
        anzeigen();
        return true;
    }
    bool zahl = false;
    const int nr = Schluessel.toInt(&zahl);
    try {
        datenzugriff::gebunden(ta_Form);
        // All three queries are put on ta_Form, so the cost centre and its details are read and
        // later saved in the same transaction.
        for (mv::db::Query* q : {qry_Kostenst, qry_Artikel, qry_Alternativen}) {
            q->setDatabase(ta_Form->defaultDatabase());
            q->setTransaction(ta_Form);
        }
        ta_Form->ensureActive();
        // A key that is not a number is looked up as -1, the value for "no record", and so takes
        // the same path as a number that does not exist.
        qry_Kostenst->paramByName(QStringLiteral("KOSTENSTNR")).setValue(zahl ? nr : -1);
        qry_Kostenst->open();
        // Closing an empty result makes active() a clear answer to "is a record loaded", on which
        // the code below and _Laden() rely.
        if (qry_Kostenst->isEmpty())
            qry_Kostenst->close();
        else
            detailsLaden();
    } catch (const std::exception& e) {
        // An error may come after the first query was opened, so all three are closed. Otherwise
        // the cost centre would look loaded while its details are missing.
        schliessen();
        _Fehlermeldung_Query(qry_Kostenst, QStringLiteral("TFKostenst._Laden()"),
                                          datenzugriff::fehlerText(e), &e);
    }
    anzeigen();
    if (qry_Kostenst->active())
        return true;
    // not there (or not readable): the window holds no record
    Kopf_Gezeigt(QString());
    return false;
}

// Re-reads both detail lists for the loaded cost centre. It is also called after a detail row was
// saved, because the joined names Artikelbez and KOSTBEZ come from the select and are not filled
// in by setting the number. Edits must be saved before, since the queries are closed, and the
// cursor has to be placed again afterwards.
void TFKostenst::detailsLaden()
{
    const int nr = kostenStNr();
    for (mv::db::Query* q : {qry_Artikel, qry_Alternativen}) {
        q->close();
        q->paramByName(QStringLiteral("iKostNr")).setValue(nr);
        q->open();
    }
}

// Brings the controls in line with the state of the queries. It is called after loading, emptying
// and discarding, and works with and without a record.
void TFKostenst::anzeigen()
{
    const bool da = qry_Kostenst->active() && !qry_Kostenst->isEmpty();
    // Reset before the test, so that without a record no number of the previous one is left to
    // browse to.
    m_navigation = {};
    if (da) {
        // The order is minimum, previous, next, maximum, and Blaettern() reads the members in that
        // sense.
        m_navigation = {qry_Kostenst->fieldByName(QStringLiteral("MIN_KOSTENSTNR")).asInteger(),
                        qry_Kostenst->fieldByName(QStringLiteral("Prev_KOSTENSTNR")).asInteger(),
                        qry_Kostenst->fieldByName(QStringLiteral("Next_KOSTENSTNR")).asInteger(),
                        qry_Kostenst->fieldByName(QStringLiteral("MAX_KOSTENSTNR")).asInteger()};
        const QString nr = QString::number(kostenStNr());
        // Replacing equal text would still reset the cursor and the selection in the field.
        if (ed_Suche->text() != nr)
            ed_Suche->setText(nr);
    }
    btn_Loeschen->setEnabled(da);
    btn_Personalzuordnung->setEnabled(da);
    pnl_Daten->setEnabled(da);
    bildZeigen();
    pc_Seiten->setEnabled(da);
    btn_Erster->setEnabled(m_navigation.zurueckMoeglich());
    btn_Vorheriger->setEnabled(m_navigation.zurueckMoeglich());
    btn_Naechster->setEnabled(m_navigation.vorMoeglich());
    btn_Letzter->setEnabled(m_navigation.vorMoeglich());
    btn_Aktualisieren->setEnabled(!ed_Suche->text().isEmpty());
    // Comes last, so that the side bar reads the record that was just put on show.
    qvFormData_ESB->ESB_Aktualisieren(1);
}

bool TFKostenst::_Speichern()
{
    return Speichern();
}

// Posts each query that is in edit and commits after each one. Without a loaded cost centre, or
// with nothing in edit, it reports success, so callers may use it freely before leaving a record.
bool TFKostenst::Kopf_Speichern()
{
    if (!qry_Kostenst->active())
        return true;
    // Has to be read before post(), which ends the insert state; afterwards a new row could no
    // longer be told from a changed one.
    const bool neu = qry_Kostenst->state() == mv::db::DataSetState::Insert;
    if (qry_Kostenst->isEditing())
        T_dataKostenSt::_KostenSt_Vervollstaendigen(
            *qry_Kostenst, qry_Kostenst->fieldByName(QStringLiteral("ARBGANGTEXT")).asString());
    // Remembers the query being posted, so that the error message below refers to the row that was
    // refused.
    mv::db::Query* aktuell = qry_Kostenst;
    try {
        TransaktionsWaechter ta(ta_Form, TransaktionsBeginn::Fortsetzen);
        // The cost centre goes first: a new one has to exist before articles or alternatives that
        // carry its number are stored.
        for (mv::db::Query* q : {qry_Kostenst, qry_Artikel, qry_Alternativen}) {
            if (!q->active() || !q->isEditing())
                continue;
            aktuell = q;
            const bool kopf = q == qry_Kostenst;
            q->post();
            // A notice goes out for the cost centre alone; changes to articles and alternatives
            // are not announced. The sender is this window, which lets a receiver recognise it as
            // the source.
            if (kopf) {
                TAenderung a;
                a.Satzart = Tabelle();
                a.Schluessel = QString::number(kostenStNr());
                a.Aenderungsart = neu ? TAenderung::Neu : TAenderung::Geaendert;
                a.Absender = this;
                ta.melden(a);
            }
            // each row is kept at once: one refused after it takes nothing back
            ta.festschreibenBehalten();
        }
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        // the refused row stays in edit to be corrected
        fensterbau::datenbankfehler(aktuell, QStringLiteral("TFKostenst._Speichern()"), e);
        return false;
    }
    return true;
}

// Cancels the detail rows before the cost centre they belong to. Rows committed earlier are not
// taken back.
void TFKostenst::Kopf_Verwerfen()
{
    for (mv::db::Query* q : {qry_Alternativen, qry_Artikel, qry_Kostenst})
        if (q->active() && q->isEditing())
            q->cancel();
    anzeigen();
}

// Being in edit is not enough: a row that was opened for editing but not touched does not count as
// a change.
bool TFKostenst::Kopf_Geaendert() const
{
    for (const mv::db::Query* q : {qry_Kostenst, qry_Artikel, qry_Alternativen})
        if (q->active() && q->isEditing() && q->modified())
            return true;
    return false;
}

// Saves the old record, then loads the number in the search field. If it does not exist, the user
// may create it under that number; after a "no" the focus returns to the search field.
void TFKostenst::Aktualisieren()
{
    if (!_Speichern())
        return;
    // The window is emptied before the number is checked, so after an empty or invalid entry it
    // shows no record instead of one that does not match the search field.
    leeren();
    const QString text = ed_Suche->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int nr = text.toInt(&ok);
    if (!ok || nr < 0) {
        messageDlg(QStringLiteral("Die Kostenstellennummer ist nicht zulässig."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (_Laden(nr))
        return;
    if (messageDlg(QStringLiteral("Die Kostenstellennummer ist nicht vorhanden!\r\nMöchten Sie die Kostenstelle neu "
                                  "anlegen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        _Neu_Anlegen(nr);
    else
        ed_Suche->setFocus();
}

// Creates the cost centre in two steps: insert and save a row with default values, then load it
// again. Since the row is stored at once, later edits to it are ordinary changes.
bool TFKostenst::_Neu_Anlegen(int KostenStNr)
{
    if (!_Speichern())
        return false;
    schliessen();
    try {
        datenzugriff::gebunden(ta_Form);
        qry_Kostenst->setDatabase(ta_Form->defaultDatabase());
        qry_Kostenst->setTransaction(ta_Form);
        ta_Form->ensureActive();
        // Opening with the number that is still free gives an empty result, and this is only
        // needed to have an open query to append to.
        qry_Kostenst->paramByName(QStringLiteral("KOSTENSTNR")).setValue(KostenStNr);
        qry_Kostenst->open();
        qry_Kostenst->append();
        // The number is set before the defaults are filled in, together with a document group
        // number fetched from _dataGlobal.
        qry_Kostenst->fieldByName(QStringLiteral("KOSTENSTNR")).setAsInteger(KostenStNr);
        T_dataKostenSt::_KostenSt_Vorgaben_Setzen(*qry_Kostenst, _dataGlobal->_Get_DMS_GruppenNummer());
    } catch (const std::exception& e) {
        leeren();
        fensterbau::datenbankfehler(qry_Kostenst, QStringLiteral("TFKostenst._Neu_Anlegen()"), e);
        return false;
    }
    if (!_Speichern()) {
        // After a failed save the row stays in edit for correction. Here it is dropped instead, so
        // no half-created cost centre remains in the window.
        qry_Kostenst->cancel();
        leeren();
        return false;
    }
    ed_Suche->setText(QString::number(KostenStNr));
    // Loading again fetches the neighbouring numbers for browsing and opens the detail lists,
    // which are closed up to this point.
    const bool ok = _Laden(KostenStNr);
    // Found by the object name given in the constructor. If the field is renamed there, the focus
    // is silently no longer set.
    if (auto* bez = findChild<QWidget*>(QStringLiteral("edt_KostBez")))
        bez->setFocus();
    return ok;
}

// Asks until the user enters a free number or cancels. The variable nr lives outside the loop, so
// after a number already in use the dialog is handed that same number again.
void TFKostenst::Neu()
{
    if (!_Speichern())
        return;
    int nr = 0;
    for (;;) {
        if (!_Kostenstellennummer_Abfragen(nr, this))
            return;
        const TErgebnis<bool> vorhanden =
            _dataKostenSt ? _dataKostenSt->_KostenSt_Vorhanden(nr) : TErgebnis<bool>(false);
        // The result may be dereferenced only after this check; after an error it holds no usable
        // answer.
        if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("_KostenSt_Vorhanden")))
            return;
        if (*vorhanden) {
            messageDlg(QStringLiteral("Die Kostenstellenummer ist bereits vergeben"), MsgType::Information,
                       mv::vcl::mbOK);
            continue;
        }
        _Neu_Anlegen(nr);
        return;
    }
}

// Deletion has three outcomes: an error, an obstacle that forbids it, or success. The queries are
// closed beforehand, so the first two load the record again to restore the window.
void TFKostenst::Loeschen()
{
    // Taken before the queries are closed, because kostenStNr() gives -1 from then on.
    const int nr = kostenStNr();
    if (nr < 0)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie die Kostenstelle entfernen?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!_Speichern())
        return;
    schliessen();
    // the deletion runs in a transaction of its own: all of it or nothing
    fensterbau::abschliessen(ta_Form);
    const TErgebnis<kostenstellen::LoeschHindernis> r = kostenstellen::kostenstelleLoeschen(ta_Form, nr);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFKostenst._Kostenstelle_Loeschen()"))) {
        _Laden(nr);
        return;
    }
    const kostenstellen::LoeschHindernis h = *r;
    // Keins means that nothing stood in the way and the cost centre is gone. The search field is
    // cleared too, so it no longer offers the deleted number.
    if (h == kostenstellen::LoeschHindernis::Keins) {
        fensterbau::abschliessen(ta_Form);
        ed_Suche->clear();
        leeren();
        return;
    }
    messageDlg(kostenstellen::loeschMeldung(h), MsgType::Information, mv::vcl::mbOK);
    _Laden(nr);
}

// Richtung is 0 for the first, 1 for the previous, 2 for the next and any other value for the last
// cost centre. With previous 10 and next 30, a 1 loads 10 and a 2 loads 30.
void TFKostenst::Blaettern(int Richtung)
{
    const int ziel = Richtung == 0   ? m_navigation.minimum
                     : Richtung == 1 ? m_navigation.vorige
                     : Richtung == 2 ? m_navigation.naechste
                                     : m_navigation.maximum;
    // The target comes from the record on show. A negative one ends the step before anything is
    // saved.
    if (ziel < 0 || !_Speichern())
        return;
    _Laden(ziel);
}

void TFKostenst::Liste_F8()
{
    if (!_Speichern())
        return;
    const auto k = _Kostenstelle_Waehlen();
    if (!k)
        return;
    // Goes through the search field and Aktualisieren(), so a number picked from the list is
    // handled just like a typed one.
    ed_Suche->setText(QString::number(k->KostenstNr));
    Aktualisieren();
}

// Adds an article to the cost centre or, with Aendern, replaces the article in the current row.
// Pending edits are saved first, then the article is checked for a duplicate, and only then is the
// row touched; the return value is true once it has been stored.
bool TFKostenst::Artikel_Zuordnen(const QString& ArtikelNr, bool Aendern)
{
    const int kst = kostenStNr();
    if (kst < 0 || ArtikelNr.isEmpty() || !qry_Artikel->active())
        return false;
    if (Aendern && qry_Artikel->isEmpty())
        return false;
    // Tells the duplicate check which assignment is being changed; 0 stands for a new one that has
    // no number yet.
    const int nummer = Aendern ? qry_Artikel->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
    if (!_Speichern())
        return false;
    const TErgebnis<bool> belegt = kostenstellen::artikelZugeordnet(ta_Form, kst, ArtikelNr, nummer);
    if (!_Ergebnis_Zeigen(belegt, QStringLiteral("TFKostenst._Artikel_Zugeordnet()")))
        return false;
    if (*belegt) {
        messageDlg(QStringLiteral("Dieser Artikel ist der Kostenstelle bereits zugeordnet"), MsgType::Information,
                   mv::vcl::mbOK);
        return false;
    }
    try {
        if (Aendern) {
            qry_Artikel->edit();
        } else {
            qry_Artikel->append();
            // The number is drawn from the generator before posting, because the row needs its key
            // when it is written.
            qry_Artikel->fieldByName(QStringLiteral("NUMMER"))
                .setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_KOST_ARTIKEL")));
            qry_Artikel->fieldByName(QStringLiteral("KOSTENSTELLE")).setAsInteger(kst);
            qry_Artikel->fieldByName(QStringLiteral("ARTIKELKOPIE_ERZEUGEN")).setAsString(QStringLiteral("N"));
        }
        qry_Artikel->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(ArtikelNr);
    } catch (const std::exception& e) {
        // The error may have come before append() or edit() took effect, and then there is nothing
        // to cancel.
        if (qry_Artikel->isEditing())
            qry_Artikel->cancel();
        fensterbau::datenbankfehler(qry_Artikel, QStringLiteral("TFKostenst.Artikel_Zuordnen()"), e);
        return false;
    }
    // If the save is refused, the row stays in edit and is not cancelled here, so the user can
    // correct it.
    if (!_Speichern())
        return false;
    // The list is read again to get the article's name, which puts the cursor elsewhere; locate()
    // moves it back to the article just stored.
    detailsLaden();
    qry_Artikel->locate(QStringLiteral("ARTIKELNR"), ArtikelNr);
    return true;
}

void TFKostenst::Artikel_Hinzufuegen()
{
    QString nr, name, meh;
    _Artikelliste_Oeffnen(this, true, 1, nr, name, meh);
    // The number stays empty when the list is left without a choice. Name and unit are filled by
    // the call but not used here.
    if (!nr.isEmpty())
        Artikel_Zuordnen(nr, false);
}

void TFKostenst::Artikel_Aendern()
{
    if (!qry_Artikel->active() || qry_Artikel->isEmpty())
        return;
    QString nr, name, meh;
    _Artikelliste_Oeffnen(this, true, 1, nr, name, meh);
    if (!nr.isEmpty())
        Artikel_Zuordnen(nr, true);
}

void TFKostenst::Artikel_Loeschen()
{
    if (!qry_Artikel->active() || qry_Artikel->isEmpty())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie den Artikel hier entfernen?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    try {
        TransaktionsWaechter ta(ta_Form, TransaktionsBeginn::Fortsetzen);
        // Deletes the row under the cursor and commits at once while the list stays open. There is
        // no later save step that could take it back.
        qry_Artikel->deleteRecord();
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Artikel, QStringLiteral("TFKostenst.Artikel_Loeschen()"), e);
    }
}

// Adds a row that names another cost centre as alternative. A cost centre cannot be its own
// alternative, and a negative number, as used for "no record", is refused as well.
bool TFKostenst::Alternative_Hinzufuegen(int AlternativNr)
{
    const int kst = kostenStNr();
    if (kst < 0 || AlternativNr < 0 || AlternativNr == kst || !qry_Alternativen->active())
        return false;
    try {
        qry_Alternativen->append();
        qry_Alternativen->fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_KOSTENSTALTERNATIV")));
        qry_Alternativen->fieldByName(QStringLiteral("KOSTENSTNR")).setAsInteger(kst);
        qry_Alternativen->fieldByName(QStringLiteral("ALTERNATIVKOSTENSTNR")).setAsInteger(AlternativNr);
        // Taken from the number of rows in the list, so it rises as alternatives are added. If
        // deletions lead to two equal values, the query falls back to the order of NUMMER.
        qry_Alternativen->fieldByName(QStringLiteral("PRIORITAET")).setAsInteger(qry_Alternativen->recordCount());
    } catch (const std::exception& e) {
        if (qry_Alternativen->isEditing())
            qry_Alternativen->cancel();
        fensterbau::datenbankfehler(qry_Alternativen, QStringLiteral("TFKostenst.Alternative_Hinzufuegen()"), e);
        return false;
    }
    if (!_Speichern())
        return false;
    // Fetches the name of the new alternative through the join and puts the row in its place by
    // priority.
    detailsLaden();
    return true;
}

void TFKostenst::Alternative_Loeschen()
{
    if (!qry_Alternativen->active() || qry_Alternativen->isEmpty())
        return;
    try {
        TransaktionsWaechter ta(ta_Form, TransaktionsBeginn::Fortsetzen);
        // Takes away the row under the cursor at once. The priorities of the remaining rows are
        // not renumbered.
        qry_Alternativen->deleteRecord();
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Alternativen, QStringLiteral("TFKostenst.Alternative_Loeschen()"), e);
    }
}

// Points the current row to another cost centre and keeps its NUMMER and PRIORITAET, so its rank
// stays the same. Unlike adding, it posts the row itself instead of leaving that to _Speichern().
bool TFKostenst::Alternative_Aendern(int AlternativNr)
{
    const int kst = kostenStNr();
    if (kst < 0 || AlternativNr < 0 || AlternativNr == kst || !qry_Alternativen->active()
        || qry_Alternativen->isEmpty())
        return false;
    try {
        {
            // The inner block ends this guard before Alternativen_Aktualisieren() runs, since that
            // opens another guard on the same transaction through _Speichern().
            TransaktionsWaechter ta(ta_Form, TransaktionsBeginn::Fortsetzen);
            qry_Alternativen->edit();
            qry_Alternativen->fieldByName(QStringLiteral("ALTERNATIVKOSTENSTNR")).setAsInteger(AlternativNr);
            qry_Alternativen->post();
            ta.festschreibenBehalten();
        }
        Alternativen_Aktualisieren();
        return true;
    } catch (const std::exception& e) {
        if (qry_Alternativen->isEditing())
            qry_Alternativen->cancel();
        fensterbau::datenbankfehler(qry_Alternativen, QStringLiteral("TFKostenst.Alternative_Aendern()"), e);
        return false;
    }
}

// Re-reads the alternatives and returns to the row that was current. The parameter keeps the cost
// centre set by detailsLaden(), so closing and opening is enough.
void TFKostenst::Alternativen_Aktualisieren()
{
    if (!qry_Alternativen->active() || !_Speichern())
        return;
    // The row is remembered by its NUMMER and not by its position, because the order may differ
    // after reading. -1 stands for an empty list and skips the search.
    const int nummer = qry_Alternativen->isEmpty() ? -1 : qry_Alternativen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    qry_Alternativen->close();
    qry_Alternativen->open();
    if (nummer >= 0)
        qry_Alternativen->locate(QStringLiteral("NUMMER"), nummer);
}

// Creates a window from the register by its class name, with this window handed over as owner. If
// the class is not registered, the user is told and the result is null, so callers just return.
mv::vcl::Form* TFKostenst::fensterNachName(const QString& Klasse)
{
    if (!Formularregister().vorhanden(Klasse)) {
        _Nicht_Enthalten_Melden(Klasse);
        return nullptr;
    }
    return Formularregister().erzeugen(Klasse, this);
}

void TFKostenst::Personalzuordnung()
{
    const int kst = kostenStNr();
    if (kst < 0 || !_Speichern())
        return;
    // The register returns a general form, so the cast is needed to reach Einstellen(). It gives
    // null for a missing window and for one of another class.
    auto* f = qobject_cast<TFPersonal_Kostenstellen*>(fensterNachName(QStringLiteral("TFPersonal_Kostenstellen")));
    if (!f)
        return;
    // the cost-centre view, no employee given
    f->Einstellen(1, -1, kst);
    // showModal() comes back when the window is closed, so it can be freed right after.
    f->showModal();
    f->free();
}

void TFKostenst::Kalender()
{
    const int kst = kostenStNr();
    if (kst < 0 || !_Speichern())
        return;
    mv::vcl::Form* f = fensterNachName(QStringLiteral("TFKostKalender"));
    if (!f)
        return;
    // The cost centre is handed over as a property, by name, before the window is shown. The
    // window is not modal and still in use when this method returns, so it is not freed here.
    f->setProperty("Kostenstelle", kst);
    f->show();
}

void TFKostenst::Text_Bearbeiten()
{
    if (kostenStNr() < 0)
        return;
    QString text;
    // The editor gets the query and the column to work on; the local text is not read afterwards.
    _Text_Bearbeiten(this, QStringLiteral("Arbeitsgang bearbeiten"), QStringLiteral("Arbeitsgang"), QString(), nullptr, 1,
                     qry_Kostenst, QStringLiteral("ARBGANGTEXT"), text);
}

// Common end of the three picture commands: puts the bytes into the record and saves at once.
// Empty bytes remove the picture. It returns false without a record or if saving fails.
bool TFKostenst::bildSpeichern(const QByteArray& Bild)
{
    if (kostenStNr() < 0)
        return false;
    try {
        qry_Kostenst->edit();
        mv::db::Field& f = qry_Kostenst->fieldByName(QStringLiteral("KSTBILD"));
        // Clearing stores null for "no picture" instead of an empty value.
        if (Bild.isEmpty())
            f.clear();
        else
            f.setValue(Bild);
        if (!_Speichern())
            return false;
    } catch (const std::exception& e) {
        if (qry_Kostenst->isEditing())
            qry_Kostenst->cancel();
        fensterbau::datenbankfehler(qry_Kostenst, QStringLiteral("TFKostenst.Bild_Speichern()"), e);
        return false;
    }
    // Saving does not refresh the controls, so the label has to be drawn again here.
    bildZeigen();
    return true;
}

// Without a record, with an empty column or with bytes that are no readable picture the pixmap
// stays null and the label is emptied, so no earlier picture remains.
void TFKostenst::bildZeigen()
{
    QPixmap bild;
    if (kostenStNr() >= 0)
        bild.loadFromData(qry_Kostenst->fieldByName(QStringLiteral("KSTBILD")).value().toByteArray());
    // Fits the picture into the 160 by 120 label and keeps its proportions: 800 by 400 is scaled
    // by 0.2 to 160 by 80.
    img_Bild->setPixmap(bild.isNull() ? QPixmap()
                                      : bild.scaled(img_Bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TFKostenst::Bild_Aus_Datei(const QString& Datei)
{
    QFile f(Datei);
    QImage bild;
    // The image is recognised from the bytes and not from the file's extension. A file that cannot
    // be opened and one that cannot be decoded give the same message, and the stored picture
    // stays.
    if (!f.open(QIODevice::ReadOnly) || !bild.loadFromData(f.readAll())) {
        mv::vcl::messageDlg(QStringLiteral("Die Datei ") + Datei + QStringLiteral(" enthält keine lesbare Grafik."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return bildSpeichern(alsPng(bild));
}

bool TFKostenst::Bild_Aus_Zwischenablage()
{
    // The image is null if the clipboard is missing or holds no image. The check below also keeps
    // such a case from reaching bildSpeichern() as empty bytes, which would remove the stored
    // picture.
    const QImage bild = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->image() : QImage();
    // nothing usable on the clipboard leaves the picture as it is
    return !bild.isNull() && bildSpeichern(alsPng(bild));
}

bool TFKostenst::Bild_Entfernen() { return bildSpeichern(QByteArray()); }

// Handles a number handed over by the caller: it is checked, loaded and, if it does not exist,
// offered for creation. This waits until the window is visible because it may have to ask the
// user.
void TFKostenst::doShow()
{
    TFSatzfenster::doShow();
    // the key handed is taken at the first show only
    const QString schluessel =
        std::exchange(m_schluesselGenommen, true) ? QString() : _Formularschluessel(this).Schluessel.trimmed();
    // From the second show on std::exchange() returns true and the key is empty, so the record
    // already loaded stays and only the focus is set.
    if (schluessel.isEmpty()) {
        ed_Suche->setFocus();
        return;
    }
    bool ok = false;
    const int nr = schluessel.toInt(&ok);
    if (!ok || nr < 0) {
        messageDlg(QStringLiteral("Die Kostenstellennummer \"") + schluessel
                       + QStringLiteral("\" ist keine gültige Kostenstellennummer. Wählen Sie eine gültige "
                                        "Kostenstelle aus der Liste der Kostenstellen aus oder legen Sie eine neue "
                                        "Kostenstelle an."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Shows the number in its plain form, so "007" becomes "7". It also stays in the field if the
    // user declines to create it.
    ed_Suche->setText(QString::number(nr));
    if (_Laden(nr))
        return;
    if (messageDlg(QStringLiteral("Die Kostenstellennummer ist nicht vorhanden.\r\nMöchten Sie die "
                                  "Kostenstellennummer neu anlegen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        _Neu_Anlegen(nr);
}

// Receives keys before the focused control because of setKeyPreview(true). Setting args.key to 0
// marks a key as used, so that the control does not act on it as well: F8 opens the list, Alt+Left
// and Alt+Right browse.
void TFKostenst::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8) {
        args.key = 0;
        Liste_F8();
        return;
    }
    if (args.modifiers & Qt::AltModifier) {
        if (args.key == Qt::Key_Left) {
            args.key = 0;
            Blaettern(1);
            return;
        }
        if (args.key == Qt::Key_Right) {
            args.key = 0;
            Blaettern(2);
            return;
        }
    }
    TFSatzfenster::keyDown(args);
}

// Tries to save first. A row that is refused has been reported by then and is discarded, so it
// does not hold the window open with unsaved changes; the final answer is left to the base class.
bool TFKostenst::closeQuery()
{
    if (!Speichern())
        Kopf_Verwerfen();
    return TFSatzfenster::closeQuery();
}

// The order counts: save while the queries are open, then close them, then end the transaction
// they were reading in, and only after that let the base class close the window.
void TFKostenst::doClose(mv::vcl::CloseAction& action)
{
    _Speichern();
    schliessen();
    fensterbau::abschliessen(ta_Form);
    TFSatzfenster::doClose(action);
}
