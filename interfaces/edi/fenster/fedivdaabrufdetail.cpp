// The detail window of an incoming VDA call-off.
#include "interfaces/edi/fenster/fedivdaabrufdetail.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/forecast.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/dmforecast.h"
#include "interfaces/edi/fenster/fedivdamkauswahl.h"
#include "interfaces/edi/fenster/vdalesen.h"
#include "interfaces/vda/daten/abrufdeckung.h"
#include "interfaces/vda/daten/dmedivda.h"
#include "orders/daten/neueposition.h"
#include "orders/daten/dataauftrag.h"
#include "articles/daten/dataartikel.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;
using D = TEDI_VDA_Abrufdeckung;

namespace {

// Number of the message that doShow posts to this window itself. The handler set there answers
// this number only, so another message with the same number would start a load.
constexpr int kNachrichtLaden = 6024;
// Name of the extra integer column each in-memory table gets. It holds the row's index in the
// QList the table was filled from and is the only link from a grid row back to the full record.
const QString kIdx = QStringLiteral("IDX");

// the pages of the information bar
enum Seite { Kopfdaten, Abrufdaten, Warenannahme, Lieferabruf_Text, Artikeldaten, Lieferung, Vorschau, Ladungstraeger };

// An empty, null or unreadable value gives an invalid QDateTime and so an empty text, which leaves
// the label blank.
QString datumZeit(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
}

// Same rule as datumZeit, without the time: whatever does not convert to a date comes out as an
// empty string. _Neuer_Auftrag also uses it for the position's date text.
QString datum(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Reads one value of a record as trimmed text. A missing key, a null and a text of blanks all come
// back empty, so the isEmpty() tests on it treat the three alike. In anzeigen and waehlen a
// parameter named t hides this helper.
QString t(const QVariantMap& z, const char* feld)
{
    return z.value(QLatin1String(feld)).toString().trimmed();
}

// Builds an empty in-memory table: the IDX column first, then a text column for each name in the
// list. Amounts, dates and flags are therefore held as text for display; calculations have to use
// the records in the lists, not these fields.
mv::db::MemoryDataSet* tabelle(QObject* eltern, const char* name, std::initializer_list<const char*> felder)
{
    auto* m = benannt(new mv::db::MemoryDataSet(eltern), name);
    m->addFieldDef(kIdx, mv::db::FieldType::Integer);
    for (const char* f : felder)
        m->addFieldDef(QLatin1String(f), mv::db::FieldType::String, 200);
    // The field definitions must be complete before this call, which creates the table from them.
    m->createDataSet();
    return m;
}

} // namespace

// Builds the window by hand: in-memory tables and data sources first, since the grids are bound to
// them, then the widgets, and last the handlers, which use both. No data is read here; that waits
// for the message posted in doShow.
TFEDI_VDA_Lieferabruf_Detail_Eingang::TFEDI_VDA_Lieferabruf_Detail_Eingang(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_VDA_Lieferabruf_Detail_Eingang"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setWindowTitle(QStringLiteral("EDI-VDA - Lieferabruf-Detail (Eingang)"));
    resize(1200, 760);
    m_dm = new TDM_EDI_VDA(this);

    // The column names double as keys into the records when anzeigen fills the tables. ART, DATUM
    // and, in mt_ForeCast, TERMIN are the exceptions that anzeigen maps or formats itself.
    mt_Artikel = tabelle(this, "mt_Artikel", {"STATUS", "ARTIKELNR", "EDI_VDA_RUECKSTAND", "EDI_VDA_SOFORTABRUF",
                                              "EDI_VDA_KEIN_BEDARF", "MV_KUNDENNR", "SUCHNAME", "VDA_WERKKUNDE"});
    mt_Abrufe = tabelle(this, "mt_Abrufe", {"STATUS", "ART", "DATUM", "VDA_ABRUFMENGE", "BEMERKUNG"});
    mt_ForeCast = tabelle(this, "mt_ForeCast", {"STATUS", "AUFTRAGNR", "AUFPOS", "AUFTRAGTYP", "BMENGE", "TERMIN",
                                                "RDECKUNG_MIT_LAGER", "RDECKUNG_MIT_LAGERAUFTRAG", "RDECKUNGSMENGE"});
    ds_Artikel = benannt(new mv::db::DataSource(this), "ds_Artikel");
    ds_Artikel->setDataSet(mt_Artikel);
    ds_Abrufe = benannt(new mv::db::DataSource(this), "ds_Abrufe");
    ds_Abrufe->setDataSet(mt_Abrufe);
    ds_ForeCast = benannt(new mv::db::DataSource(this), "ds_ForeCast");
    ds_ForeCast->setDataSet(mt_ForeCast);

    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("EDI-VDA - Lieferabruf-Detail (Eingang)"), QString(), 30));
    auto* kopf = new QHBoxLayout;
    lbl_Nummer = benannt(new QLabel(this), "lbl_Nummer");
    lbl_EDI_Eingang_Nr = benannt(new QLabel(this), "lbl_EDI_Eingang_Nr");
    lbl_VDA_Kunde = benannt(new QLabel(this), "lbl_VDA_Kunde");
    for (const auto& [titel, wert] : {std::pair{"Übertragungs-Nummer", lbl_Nummer},
                                      std::pair{"EDI-Eingang-Nr.", lbl_EDI_Eingang_Nr}, std::pair{"VDA-Kunde", lbl_VDA_Kunde}}) {
        kopf->addWidget(new QLabel(QString::fromUtf8(titel) + QLatin1Char(':'), this));
        kopf->addWidget(wert);
        kopf->addSpacing(24);
    }
    kopf->addStretch(1);
    btn_Abrufe_Decken = mv::vcl::button(this, QStringLiteral("btn_Abrufe_Decken"),
                                        QStringLiteral("Abrufe durch\r\nAufträge decken"));
    kopf->addWidget(btn_Abrufe_Decken);
    v->addLayout(kopf);

    auto* mitte = new QSplitter(Qt::Horizontal, this);
    v->addWidget(mitte, 1);

    // --- the information bar ---------------------------------------------------------------
    AdvNavBar_Info = benannt(new QToolBox(mitte), "AdvNavBar_Info");
    // Appends a page to the information bar and returns its form layout. The page order must match
    // the enum Seite, because seiteFaerben works with the index: Lieferung is 5 and Ladungstraeger
    // 7. A page inserted before them without a new enum entry would colour the wrong title.
    const auto seite = [this](const char* titel) {
        auto* w = new QWidget(AdvNavBar_Info);
        auto* f = new QFormLayout(w);
        AdvNavBar_Info->addItem(w, QString::fromUtf8(titel));
        return f;
    };
    // Adds a titled label to a page and stores it with a function that yields its text. The
    // function is not called here but on each infoAnzeigen, so a new field needs just this one
    // line and no code in the loading routines.
    const auto feld = [this](QFormLayout* f, const char* titel, const char* name, std::function<QString()> wert) {
        auto* l = benannt(new QLabel(this), name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        f->addRow(QString::fromUtf8(titel), l);
        m_infoFelder << qMakePair(l, std::move(wert));
    };
    // The inner lambda keeps the bare pointer f and uses it long after the constructor has ended.
    // That works because string literals are passed, which live as long as the program; a pointer
    // into a temporary string would dangle.
    const auto kopfWert = [this](const char* f) { return [this, f] { return t(m_kopf, f); }; };
    // Looks up the selected article at the moment the label is refreshed, not when the label is
    // built, so the same function serves whichever row is current.
    const auto artikelWert = [this](const char* f) { return [this, f] { return t(Aktueller_Artikelabruf(), f); }; };
    QFormLayout* p = seite("Kopfdaten");
    feld(p, "Lieferanten-Nr.", "lbl_VDA_Lieferantennr", kopfWert("VDA_LIEFERANTENNR"));
    feld(p, "Übertragung-Nummer - Alt  /  Neu", "lbl_Uebertragungsnr",
         [this] { return t(m_kopf, "VDA_UEBERTRAGUNGSNR_ALT") + QStringLiteral("  /  ") + t(m_kopf, "VDA_UEBERTRAGUNGSNR_NEU"); });
    // _Neuer_Auftrag and _Auftrag_Automatisch take the order date from this same key. The spelling
    // has to match the column name in the record; with any other the lookup would give an empty
    // date without an error.
    feld(p, "Übertragung-Datum", "lbl_Uebertragungsdatum",
         [this] { return datumZeit(m_kopf.value(QStringLiteral("MV_UEBETRAGUNGSDATUM"))); });
    feld(p, "Datum Null-Stellung", "lbl_Datum_Nullstellung",
         [this] { return datumZeit(m_kopf.value(QStringLiteral("MV_DATUMNULLSTELLUNG"))); });
    p = seite("Abrufdaten");
    // The row is fetched once and both numbers are read from that copy, with "  /  " between them
    // even when one or both are blank.
    feld(p, "Abruf-Nummer - Alt  /  Neu", "lbl_Abrufnr", [this] {
        const QVariantMap a = Aktueller_Artikelabruf();
        return t(a, "VDA_LIEFERABRUFNR_ALT") + QStringLiteral("  /  ") + t(a, "VDA_LIEFERABRUFNR_NEU");
    });
    feld(p, "Abruf-Datum - Alt  /  Neu", "lbl_Abrufdatum", [this] {
        const QVariantMap a = Aktueller_Artikelabruf();
        return datum(a.value(QStringLiteral("MV_LIEFERABRUFDAT_ALT"))) + QStringLiteral("  /  ")
               + datum(a.value(QStringLiteral("MV_LIEFERABRUFDAT_NEU")));
    });
    feld(p, "Bestellnummer (MK)", "lbl_VDA_Bestellnr", artikelWert("VDA_BESTELLNR"));
    p = seite("Warenannahme (Kunde)");
    feld(p, "Erfasst am", "lbl_Eingang_Erfasst", [this] {
        return datum(Aktueller_Artikelabruf().value(QStringLiteral("MV_ERFDATLETZTEING")));
    });
    feld(p, "Lieferschein-Nr.", "lbl_Eingang_Lieferschein", artikelWert("VDA_LIEFNRLETZTEING"));
    feld(p, "Lieferdatum", "lbl_Eingang_Lieferdatum", [this] {
        return datum(Aktueller_Artikelabruf().value(QStringLiteral("MV_LIEFDATLETZTEING")));
    });
    feld(p, "Menge", "lbl_Eingang_Menge", artikelWert("VDA_MENGELETZTEING"));
    feld(p, "Eingang fortlaufende Zahl", "lbl_Eingang_Fortzahl", artikelWert("VDA_EINGFORTZAHL"));
    {
        // This page holds a memo instead of form rows, so it is built without seite(). It still
        // takes index 3 in the page order, and its text is set in _Artikel_Laden, not through
        // m_infoFelder.
        auto* w = new QWidget(AdvNavBar_Info);
        auto* l = new QVBoxLayout(w);
        Memo_Lieferabruf_Text = benannt(new QPlainTextEdit(w), "Memo_Lieferabruf_Text");
        Memo_Lieferabruf_Text->setReadOnly(true);
        l->addWidget(Memo_Lieferabruf_Text);
        AdvNavBar_Info->addItem(w, QStringLiteral("Lieferabruf Text"));
    }
    p = seite("Artikeldaten");
    feld(p, "Mengeneinheit", "lbl_VDA_Mengeeinheit", artikelWert("VDA_MENGEEINHEIT"));
    feld(p, "Sachnummer Kunde", "lbl_VDA_Sachnr_Kunde", artikelWert("VDA_SACHNR_KUNDE"));
    feld(p, "Sachnummer Lieferant", "lbl_VDA_Sachnr_Lieferant", artikelWert("VDA_SACHNR_LIEFERANT"));
    feld(p, "Bezeichnung", "lbl_Artikelbez", artikelWert("ARTIKELBEZ"));
    feld(p, "Artikel Nr. MV", "lbl_MV_Artikelnr", artikelWert("MV_ARTIKELNR"));
    // Carries the caption "Aktualisieren" but runs _Artikel_Zuordnen. _Artikel_Laden shows it only
    // while the selected article has no MV_ARTIKELNR.
    btn_Artikel_Zuordnen = mv::vcl::button(this, QStringLiteral("btn_Artikel_Zuordnen"), QStringLiteral("Aktualisieren"));
    btn_Artikel = mv::vcl::button(this, QStringLiteral("btn_Artikel"), QStringLiteral("..."), QStringLiteral("Artikel"));
    p->addRow(btn_Artikel_Zuordnen, btn_Artikel);
    p = seite("Lieferung");
    feld(p, "Lieferung an / Abladestelle", "lbl_VDA_Abladestelle", artikelWert("VDA_ABLADESTELLE"));
    // Not registered with feld(): _Artikel_Laden resets this label to "Unbekannt" and then writes
    // the address it finds into both text and tooltip.
    lbl_Lieferadresse = benannt(new QLabel(QStringLiteral("Unbekannt"), this), "lbl_Lieferadresse");
    lbl_Lieferadresse->setWordWrap(true);
    p->addRow(lbl_Lieferadresse);
    img_Lieferadresse = benannt(new QLabel(QStringLiteral("⚠ Lieferadresse nicht vorhanden!"), this), "img_Lieferadresse");
    p->addRow(img_Lieferadresse);
    p = seite("ForeCast");
    // Reads m_fixierung, which _Artikel_Laden fills before it calls infoAnzeigen. An article
    // without forecast settings shows 0 days.
    feld(p, "Fixierungshorizont", "lbl_Fixierungshorizont", [this] { return QString::number(m_fixierung) + QStringLiteral(" Tage:"); });
    feld(p, "Planungshorizont", "lbl_Planungshorizont", [this] { return QString::number(m_planung) + QStringLiteral(" Tage:"); });
    btn_ForeCast = mv::vcl::button(this, QStringLiteral("btn_ForeCast"), QStringLiteral("..."), QStringLiteral("ForeCast"));
    p->addRow(btn_ForeCast);
    p = seite("Ladungsträger");
    feld(p, "Sachnummer Packmittel Kunde", "lbl_VDA_SachnrKdPack", artikelWert("VDA_SACHNRKDPACK"));
    feld(p, "Sachnummer Packmittel Lieferant", "lbl_VDA_SachnrLiefPack", artikelWert("VDA_SACHNRLIEFPACK"));
    feld(p, "Fassungsvermögen", "lbl_VDA_Fassungsverm", artikelWert("VDA_FASSUNGSVERM"));
    feld(p, "Packmittel Kunde (Zuordnung)", "lbl_LT_Packmittel", [this] { return t(m_ladungstraeger, "VDA_PACKMITTEL_KUNDE"); });
    feld(p, "Ladungsträger", "lbl_LT_Bezeichnung", [this] { return t(m_ladungstraeger, "BEZEICHNUNG"); });
    feld(p, "Füllmenge", "lbl_LT_Fuellmenge", [this] { return t(m_ladungstraeger, "FUELLMENGE"); });
    feld(p, "Beschreibung", "lbl_LT_Beschreibung", [this] { return t(m_ladungstraeger, "BESCHREIBUNG"); });
    // The two labels share a text but have different triggers in _Artikel_Laden: the first appears
    // when the call-off names no supplier packaging number, the second when the assignment is
    // missing or incomplete or its fill quantity differs from the call-off.
    img_Ladungstraeger_1 = benannt(new QLabel(QStringLiteral("⚠ Ladungsträger unbekannt!"), this), "img_Ladungstraeger_1");
    img_Ladungstraeger_2 = benannt(new QLabel(QStringLiteral("⚠ Ladungsträger unbekannt!"), this), "img_Ladungstraeger_2");
    p->addRow(img_Ladungstraeger_1);
    p->addRow(img_Ladungstraeger_2);
    btn_Ladungstraeger_Zuordnung = mv::vcl::button(this, QStringLiteral("btn_Ladungstraeger_Zuordnung"), QStringLiteral("..."),
                                                   QStringLiteral("Ladungsträgerzuordnung"));
    btn_Palettenart = mv::vcl::button(this, QStringLiteral("btn_Palettenart"), QStringLiteral("..."),
                                      QStringLiteral("Ladungsträger"));
    p->addRow(btn_Ladungstraeger_Zuordnung, btn_Palettenart);

    // --- the lists ---------------------------------------------------------------------------
    auto* rechts = new QWidget(mitte);
    auto* r = new QVBoxLayout(rechts);
    wwDBGrid_Artikel = fensterbau::gitter(rechts, "wwDBGrid_Artikel", ds_Artikel,
                                          {{"STATUS", QStringLiteral("STATUS")},
                                           {"ARTIKELNR", QStringLiteral("Artikel-Nr. *")},
                                           {"EDI_VDA_RUECKSTAND", QStringLiteral("Info / Meldung~Rück-~stand")},
                                           {"EDI_VDA_SOFORTABRUF", QStringLiteral("Info / Meldung~Sofort-~abruf")},
                                           {"EDI_VDA_KEIN_BEDARF", QStringLiteral("Info / Meldung~Kein~Bedarf")},
                                           {"MV_KUNDENNR", QStringLiteral("Kunde~Kunden~Nr. *")},
                                           {"SUCHNAME", QStringLiteral("Kunde~Suchname")},
                                           {"VDA_WERKKUNDE", QStringLiteral("Kunde~Werk")}},
                                          {kIdx});
    // The three flags are stored as text like every other column of the table; only the display
    // type turns them into check boxes.
    for (const char* f : {"EDI_VDA_RUECKSTAND", "EDI_VDA_SOFORTABRUF", "EDI_VDA_KEIN_BEDARF"})
        wwDBGrid_Artikel->Columns().ColumnByName(QLatin1String(f))->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    Memo_Artikel_Status = benannt(new QPlainTextEdit(rechts), "Memo_Artikel_Status");
    wwDBGrid_Abrufe = fensterbau::gitter(rechts, "wwDBGrid_Abrufe", ds_Abrufe,
                                         {{"STATUS", QStringLiteral("STATUS")},
                                          {"ART", QStringLiteral("Art")},
                                          {"DATUM", QStringLiteral("Datum")},
                                          {"VDA_ABRUFMENGE", QStringLiteral("Menge")},
                                          {"BEMERKUNG", QStringLiteral("Bemerkung *")}},
                                         {kIdx});
    Memo_Abruf_Status = benannt(new QPlainTextEdit(rechts), "Memo_Abruf_Status");
    wwDBGrid_ForeCast = fensterbau::gitter(rechts, "wwDBGrid_ForeCast", ds_ForeCast,
                                           {{"STATUS", QStringLiteral("STATUS")},
                                            {"AUFTRAGNR", QStringLiteral("Auftrag~Nummer *")},
                                            {"AUFPOS", QStringLiteral("Auftrag~Pos.")},
                                            {"AUFTRAGTYP", QStringLiteral("Auftrag~Auftragsart")},
                                            {"BMENGE", QStringLiteral("Auftrag~Auftrags-~menge")},
                                            {"TERMIN", QStringLiteral("Auftrag~Termin~(Kunde)")},
                                            {"RDECKUNG_MIT_LAGER", QStringLiteral("Deckung~durch~Lager")},
                                            {"RDECKUNG_MIT_LAGERAUFTRAG", QStringLiteral("Deckung~durch~Lagerauftrag")},
                                            {"RDECKUNGSMENGE", QStringLiteral("Deckung~Deckungs-~menge")}},
                                           {kIdx});
    Memo_ForeCast_Status = benannt(new QPlainTextEdit(rechts), "Memo_ForeCast_Status");
    for (QPlainTextEdit* m : {Memo_Artikel_Status, Memo_Abruf_Status, Memo_ForeCast_Status}) {
        m->setReadOnly(true);
        m->setMaximumHeight(60);
    }
    r->addWidget(wwDBGrid_Artikel, 2);
    r->addWidget(Memo_Artikel_Status);
    auto* listen = new QGridLayout;
    listen->addWidget(wwDBGrid_Abrufe, 0, 0);
    listen->addWidget(Memo_Abruf_Status, 1, 0);
    listen->addWidget(wwDBGrid_ForeCast, 0, 1);
    listen->addWidget(Memo_ForeCast_Status, 1, 1);
    r->addLayout(listen, 3);
    // the measures that bring the orders in line with the call-off
    auto* abgleich = benannt(new QGroupBox(QStringLiteral("Fehlende Aufträge / Aufträge anpassen"), rechts),
                             "gb_Abgleich");
    auto* av = new QVBoxLayout(abgleich);
    grd_Massnahmen = benannt(new QTreeWidget(abgleich), "grd_Massnahmen");
    grd_Massnahmen->setRootIsDecorated(false);
    // massnahmenZeigen writes to these columns by number, 0 to 10. "Alt" and "Neu" occur twice: 6
    // and 7 belong to the date, 9 and 10 to the quantity. Moving a header means moving the numbers
    // there too.
    grd_Massnahmen->setHeaderLabels({QStringLiteral("Verarbeiten"), QStringLiteral("Änderungen"),
                                     QStringLiteral("Auftrag"), QStringLiteral("Auftrag-Nr."), QStringLiteral("Pos"),
                                     QStringLiteral("Termin"), QStringLiteral("Alt"), QStringLiteral("Neu"),
                                     QStringLiteral("Menge"), QStringLiteral("Alt"), QStringLiteral("Neu")});
    av->addWidget(grd_Massnahmen, 1);
    auto* ak = new QHBoxLayout;
    btn_Analyse = fensterbau::knopfInZeile(abgleich, ak, "btn_Analyse", QStringLiteral("Analyse"));
    btn_Automatischer_Abgleich =
        fensterbau::knopfInZeile(abgleich, ak, "btn_Automatischer_Abgleich", QStringLiteral("Automatischer Abgleich"));
    cb_Nur_Menge = benannt(new QCheckBox(QStringLiteral("nur Aufträge mit Menge > 0"), abgleich), "cb_Nur_Menge");
    cb_Erzeugen = benannt(new QCheckBox(QStringLiteral("erzeugen"), abgleich), "cb_Erzeugen");
    cb_Menge = benannt(new QCheckBox(QStringLiteral("Menge"), abgleich), "cb_Menge");
    cb_Termin = benannt(new QCheckBox(QStringLiteral("Termin"), abgleich), "cb_Termin");
    // what the adjustment does is fixed: shown, not chosen
    for (QCheckBox* c : {cb_Nur_Menge, cb_Erzeugen, cb_Menge, cb_Termin}) {
        // Checked and disabled, so the user sees a fixed setting. cb_Nur_Menge is still read by
        // _Automatischer_Abgleich, which hands its state on to the adjustment.
        c->setChecked(true);
        c->setEnabled(false);
        ak->addWidget(c);
    }
    ak->addStretch(1);
    av->addLayout(ak);
    r->addWidget(abgleich, 2);
    Memo_Info = benannt(new QPlainTextEdit(rechts), "Memo_Info");
    Memo_Info->setReadOnly(true);
    Memo_Info->setMaximumHeight(70);
    r->addWidget(Memo_Info);
    // Adding the two in this order fixes their places in the splitter: the information bar gets
    // index 0, the lists index 1. The stretch factor below refers to index 1, so extra width goes
    // to the lists.
    mitte->addWidget(AdvNavBar_Info);
    mitte->addWidget(rechts);
    mitte->setStretchFactor(1, 1);

    auto* knoepfe = new QHBoxLayout;
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Neuer_Auftrag = mv::vcl::button(this, QStringLiteral("btn_Neuer_Auftrag"), QStringLiteral("Neuer Auftrag"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btn_Aktualisieren);
    knoepfe->addWidget(btn_Neuer_Auftrag);
    cb_Automatische_Hinweise =
        benannt(new QCheckBox(QStringLiteral("Automatische Hinweise anzeigen"), this), "cb_Automatische_Hinweise");
    knoepfe->addWidget(cb_Automatische_Hinweise);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Schliessen);
    v->addLayout(knoepfe);

    // --- behaviour -----------------------------------------------------------------------------
    const auto knopf = [this](QPushButton* b, void (TFEDI_VDA_Lieferabruf_Detail_Eingang::*routine)()) {
        // The member pointer is copied into the lambda, because knopf's parameters are gone by the
        // time of the click. Each command runs through mv::vcl::guarded, as the deferred load
        // does.
        connect(b, &QPushButton::clicked, this, [this, routine] { mv::vcl::guarded([&] { (this->*routine)(); }); });
    };
    // Reloads what belongs to the selected article only. The header and the article list are read
    // again by _Laden, which this button does not call.
    knopf(btn_Aktualisieren, &TFEDI_VDA_Lieferabruf_Detail_Eingang::_Artikel_Laden);
    knopf(btn_Neuer_Auftrag, &TFEDI_VDA_Lieferabruf_Detail_Eingang::_Neuer_Auftrag);
    knopf(btn_Analyse, &TFEDI_VDA_Lieferabruf_Detail_Eingang::_Analyse);
    knopf(btn_Automatischer_Abgleich, &TFEDI_VDA_Lieferabruf_Detail_Eingang::_Automatischer_Abgleich);
    // The adjustment creates missing orders through this callback, so it must be set before
    // _Abgleich runs. The hint check box is read at each call, and Zeile is passed on as
    // Nummer513Ar, the number stored with the measure.
    m_abgleich.Auftrag_Erzeugen = [this](double Menge, const QDate& Termin, int Zeile) {
        return _Auftrag_Automatisch(cb_Automatische_Hinweise->isChecked(), Menge, Termin, Zeile);
    };
    knopf(btn_Artikel_Zuordnen, &TFEDI_VDA_Lieferabruf_Detail_Eingang::_Artikel_Zuordnen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // Opens the article under the customer's part number, the same number _Artikel_Zuordnen looks
    // up, while a click on the grid title goes by ARTIKELNR. With a blank part number nothing
    // opens.
    connect(btn_Artikel, &QPushButton::clicked, this, [this] {
        const QString nr = t(Aktueller_Artikelabruf(), "VDA_SACHNR_KUNDE");
        if (!nr.isEmpty())
            _Artikel_Oeffnen_Mit_Owner(this, nr, -1, -1);
    });
    connect(btn_ForeCast, &QPushButton::clicked, this, [this] {
        const QVariantMap a = Aktueller_Artikelabruf();
        if (t(a, "ARTIKELNR").isEmpty())
            return;
        // Uses the shared data module if there is one, else a temporary one. The owner is declared
        // outside the if block so that the temporary module lives until the result below has been
        // used.
        std::unique_ptr<TDM_ForeCast> eigenes;
        TDM_ForeCast* dm = DM_ForeCast;
        if (!dm) {
            eigenes = std::make_unique<TDM_ForeCast>();
            dm = eigenes.get();
        }
        // The article is loaded again only if _Ergebnis_Zeigen returns true, since new horizons
        // change the cover calculation and the analysis, not just the two labels.
        if (_Ergebnis_Zeigen(dm->_ForeCast_Artikel_Einstellen(QStringLiteral("A"), t(a, "ARTIKELNR"), t(a, "ARTIKELBEZ")),
                             QStringLiteral("TDM_ForeCast._ForeCast_Stamm_IUD()")))
            _Artikel_Laden();
    });
    connect(btn_Ladungstraeger_Zuordnung, &QPushButton::clicked, this, [this] {
        _EDI_Ladungstraeger_Zuordnung_Oeffnen(t(Aktueller_Artikelabruf(), "ARTIKELNR"), QString(), -1);
    });
    connect(btn_Palettenart, &QPushButton::clicked, this, [] { _Ladungstraeger_Oeffnen(); });
    fensterbau::titelOeffnet(wwDBGrid_Artikel, QStringLiteral("ARTIKELNR"),
                             [this](const QString& nr) { _Artikel_Oeffnen_Mit_Owner(this, nr, -1, -1); });
    fensterbau::titelOeffnet(wwDBGrid_Artikel, QStringLiteral("MV_KUNDENNR"),
                             [this](const QString& nr) { _Kunde_Oeffnen_Mit_Owner(this, nr); });
    fensterbau::titelOeffnet(wwDBGrid_ForeCast, QStringLiteral("AUFTRAGNR"),
                             [](const QString& nr) { _Auftrag_Oeffnen_Text(nr); });
    // Of the call-off columns only the remark reacts to a title click. The name is compared
    // without regard to case.
    wwDBGrid_Abrufe->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte.compare(QLatin1String("BEMERKUNG"), Qt::CaseInsensitive) == 0)
            mv::vcl::guarded([this] { _Bemerkung_Bearbeiten(); });
    };

    // Moving to another article loads its details. Both flags must allow it: m_geladen is false
    // while _Laden refills the table, which keeps the rows being appended from starting a load
    // each, and m_folgen is true while the program moves rows itself.
    mt_Artikel->afterScroll = [this](mv::db::DataSet&) {
        if (!m_geladen || m_folgen)
            return;
        Memo_Artikel_Status->setPlainText(Aktueller_Artikelabruf().value(QStringLiteral("STATUS_TEXT")).toString());
        _Artikel_Laden();
    };
    // The status text and the button follow every move in the list, including those made by the
    // program. Only the step to the matching order position is tied to conditions.
    mt_Abrufe->afterScroll = [this](mv::db::DataSet&) {
        Memo_Abruf_Status->setPlainText(Aktueller_Abruf().value(QStringLiteral("STATUS_TEXT")).toString());
        neuerAuftragPruefen();
        // The other list follows only when the user moves in this grid, hence the test for focus.
        // m_folgen breaks the circle in which the two lists would go on moving each other.
        if (!m_folgen && wwDBGrid_Abrufe->hasFocus())
            _ForeCast_Folgen();
    };
    // Mirror of the handler for the call-offs, with the roles of the lists swapped; there is no
    // button to update here.
    mt_ForeCast->afterScroll = [this](mv::db::DataSet&) {
        Memo_ForeCast_Status->setPlainText(Aktueller_ForeCast().value(QStringLiteral("STATUS_TEXT")).toString());
        if (!m_folgen && wwDBGrid_ForeCast->hasFocus())
            _Abrufe_Folgen();
    };
    // State before the first load: no call-off is selected yet, so no order can be made from one,
    // and it is not known whether the article needs assigning.
    btn_Neuer_Auftrag->setEnabled(false);
    btn_Artikel_Zuordnen->setVisible(false);
}

TFEDI_VDA_Lieferabruf_Detail_Eingang::~TFEDI_VDA_Lieferabruf_Detail_Eingang() = default;

void TFEDI_VDA_Lieferabruf_Detail_Eingang::doDestroy()
{
    // no list reacts to rows that go with the window
    for (mv::db::MemoryDataSet* m : {mt_Artikel, mt_Abrufe, mt_ForeCast})
        m->afterScroll = nullptr;
    TFQuorForm_MV::doDestroy();
}

// Only stores the two keys and shows them. _Laden reads m_nummer511 when the posted message
// arrives, so this has to be called before then; a later call changes the labels but loads nothing
// by itself.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Oeffnen(int Nummer511, int NummerEdiIn)
{
    m_nummer511 = Nummer511;
    m_nummerEdiIn = NummerEdiIn;
    lbl_Nummer->setText(QString::number(Nummer511));
    lbl_EDI_Eingang_Nr->setText(QString::number(NummerEdiIn));
}

// Loads the data the first time the window is shown. Once m_geladen is set by _Laden, further
// shows leave the data and the selected row as they are.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::doShow()
{
    TFQuorForm_MV::doShow();
    // loaded once the window stands
    if (!m_geladen) {
        // The handler is set before the message is posted, otherwise the message could arrive with
        // nobody to answer it. Other messages return with handled untouched.
        onMessage = [this](mv::vcl::Form&, mv::vcl::WindowMessage& m) {
            if (m.message != kNachrichtLaden)
                return;
            m.handled = true;
            mv::vcl::guarded([this] { _Laden(); });
        };
        postMessage(kNachrichtLaden);
    }
}

// --- loading ---------------------------------------------------------------------------------------

void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Laden()
{
    // zeile() gives -1 for an empty or closed table, as on the first load; qMax turns that into
    // row 0.
    const int vorher = qMax(0, zeile(mt_Artikel));
    AdvNavBar_Info->setCurrentIndex(0);
    const QList<QVariantMap> kopf = _VDA_Gelesen(m_dm->_Get_DelFor511_Daten(m_nummer511), "_Get_DelFor511_Daten()");
    // If no header is found m_kopf stays empty: the labels show blanks, and both routines that
    // create orders return at once.
    m_kopf = kopf.isEmpty() ? QVariantMap() : kopf.first();
    lbl_VDA_Kunde->setText(t(m_kopf, "VDA_KUNDENNR"));
    // From here until anzeigen below, the list is new while the table still holds the old rows.
    // The bounds check in Aktueller_Artikelabruf covers that gap.
    m_artikel = _VDA_Gelesen(m_dm->_Get_DelFor512_Daten(m_nummer511), "_Get_DelFor512_Daten()");
    // Becomes true if the check returns true for at least one article. In the loop the call stands
    // left of the ||, so it runs for every article; the other way round, the first hit would skip
    // the check for the rest.
    bool ohneKunde = false;
    for (QVariantMap& a : m_artikel)
        ohneKunde = D::_Artikel_Pruefen(a) || ohneKunde;
    // A first setting for the whole call-off. As soon as an article is selected, _Artikel_Laden
    // decides again by that article's own unloading point.
    img_Lieferadresse->setVisible(ohneKunde);
    // Closes the gate in mt_Artikel's afterScroll while the table is refilled.
    m_geladen = false;
    anzeigen(mt_Artikel, m_artikel);
    m_geladen = true;
    // Goes back to the earlier row or, if the list got shorter, to the last one: row 5 with 3
    // articles left gives qMin(5, 2) = 2. With no articles the result is -1, which waehlen
    // ignores.
    waehlen(mt_Artikel, qMin(vorher, int(m_artikel.size()) - 1));
    Memo_Artikel_Status->setPlainText(Aktueller_Artikelabruf().value(QStringLiteral("STATUS_TEXT")).toString());
    // Called directly so that the details are loaded without relying on the locate above to raise
    // a scroll event, for example when the wanted row is already current.
    _Artikel_Laden();
}

// Rebuilds everything that depends on the selected article. The steps build on each other: clear
// the old state, read horizons, address, load carrier and text, work out the cover, fill the
// tables, refresh the labels and finally analyse. It also serves as the refresh after commands
// that change orders.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Artikel_Laden()
{
    // Cleared first because the checks below append their findings line by line through infoZeile.
    Memo_Info->clear();
    lbl_Lieferadresse->setText(QStringLiteral("Unbekannt"));
    lbl_Lieferadresse->setToolTip(QString());
    img_Ladungstraeger_1->setVisible(false);
    seiteFaerben(Lieferung, false);
    // The load carrier page starts out red and is cleared only after the assignment has been
    // looked up. With no article selected the routine returns earlier, so the page stays red.
    seiteFaerben(Ladungstraeger, true);
    m_adresse.clear();
    m_ladungstraeger.clear();
    m_abrufe.clear();
    m_forecast.clear();
    // The measures belong to the previous article and must go before anything can return, or the
    // grid would show them next to another article's lists.
    m_abgleich.Massnahmen.clear();
    massnahmenZeigen();
    const QVariantMap a = Aktueller_Artikelabruf();
    // No article: the lists are already empty, and showing them clears the tables too. The labels
    // are refreshed to blanks and the analysis is left out.
    if (a.isEmpty()) {
        anzeigen(mt_Abrufe, m_abrufe);
        anzeigen(mt_ForeCast, m_forecast);
        infoAnzeigen();
        return;
    }
    // The record holds two article numbers. ARTIKELNR selects the order positions, while
    // MV_ARTIKELNR is used below for the horizons and the load carrier and decides whether the
    // assign button appears.
    const QString kunde = t(a, "MV_KUNDENNR");
    const QString artikel = t(a, "ARTIKELNR");

    // the forecast settings of the article
    m_fixierung = m_planung = 0;
    {
        // The inner block ends the life of a temporary data module as soon as the two horizons
        // have been copied.
        std::unique_ptr<TDM_ForeCast> eigenes;
        TDM_ForeCast* dm = DM_ForeCast;
        if (!dm) {
            eigenes = std::make_unique<TDM_ForeCast>();
            dm = eigenes.get();
        }
        dm->_ForeCast_Daten_Vorbereiten(QStringLiteral("A"), t(a, "MV_ARTIKELNR"));
        const QList<TForeCastStamm> stamm = dm->_ForeCast_Daten_Laden();
        // Only the first record counts if several are returned.
        if (!stamm.isEmpty()) {
            m_fixierung = stamm.first().Fixierungshorizont;
            m_planung = stamm.first().Planungshorizont;
        }
    }

    // delivery address of the unloading point
    const QString abladestelle = t(a, "VDA_ABLADESTELLE");
    // Three outcomes: address found, unloading point given but unknown, or no unloading point
    // sent. Both failures mark the page and add their own message, and they leave m_adresse empty,
    // which is what the order routines test later.
    if (!abladestelle.isEmpty()) {
        const QList<QVariantMap> adresse = _VDA_Gelesen(m_dm->_Get_Kunde_LiefAdresse(kunde, abladestelle), "_Get_Kunde_LiefAdresse()");
        if (adresse.isEmpty()) {
            img_Lieferadresse->setVisible(true);
            seiteFaerben(Lieferung, true);
            infoZeile(QStringLiteral("Lieferadresse nicht verfügbar!"));
        } else {
            m_adresse = adresse.first();
            img_Lieferadresse->setVisible(false);
            const QString text = t(m_adresse, "KURZBEZEICHNUNG") + QStringLiteral(": ") + t(m_adresse, "NAME")
                                 + QStringLiteral(", ") + t(m_adresse, "STRASSE") + QStringLiteral(", ")
                                 + t(m_adresse, "LAND") + QLatin1Char(' ') + t(m_adresse, "PLZ") + QLatin1Char(' ')
                                 + t(m_adresse, "ORT");
            lbl_Lieferadresse->setText(text);
            lbl_Lieferadresse->setToolTip(text);
        }
    } else {
        img_Lieferadresse->setVisible(true);
        seiteFaerben(Lieferung, true);
        infoZeile(QStringLiteral("Abladestelle durch Kunde nicht übermittelt!"));
    }

    // load carrier: the customer's assignment, else the one for every
    // customer (stored under customer "0")
    if (t(a, "VDA_SACHNRLIEFPACK").isEmpty())
        img_Ladungstraeger_1->setVisible(true);
    // Customer packaging number, customer and article together select the assignment. The second
    // lookup changes nothing but the customer.
    QList<QVariantMap> lt = _VDA_Gelesen(m_dm->_Get_Ladungstraeger_Zuordnung(t(a, "VDA_SACHNRKDPACK"), kunde, t(a, "MV_ARTIKELNR")), "_Get_Ladungstraeger_Zuordnung()");
    if (lt.isEmpty())
        lt = _VDA_Gelesen(m_dm->_Get_Ladungstraeger_Zuordnung(t(a, "VDA_SACHNRKDPACK"), QStringLiteral("0"), t(a, "MV_ARTIKELNR")), "_Get_Ladungstraeger_Zuordnung()");
    // Takes back the red set at the start. The two checks that follow can each turn it on again,
    // and if both apply, both messages appear in the memo.
    seiteFaerben(Ladungstraeger, false);
    img_Ladungstraeger_2->setVisible(false);
    if (!lt.isEmpty()) {
        m_ladungstraeger = lt.first();
        const double fuellmenge = m_ladungstraeger.value(QStringLiteral("FUELLMENGE")).toDouble();
        // A fill quantity of 0 counts as not given and is not compared. Otherwise the numbers must
        // be equal: 50 in the assignment against 48 in the call-off marks the page, 50 against 50
        // does not. A capacity that is missing from the call-off reads as 0 and so differs.
        if (fuellmenge != 0 && fuellmenge != a.value(QStringLiteral("VDA_FASSUNGSVERM")).toDouble()) {
            seiteFaerben(Ladungstraeger, true);
            img_Ladungstraeger_2->setVisible(true);
            infoZeile(QStringLiteral("Die Füllmenge des Ladungsträger stimmt nicht mit dem Fassungsvermögen im "
                                     "Lieferabruf überein!"));
        }
    }
    if (lt.isEmpty() || t(m_ladungstraeger, "VDA_PACKMITTEL_KUNDE").isEmpty()
        || m_ladungstraeger.value(QStringLiteral("BEZEICHNUNG")).isNull()) {
        seiteFaerben(Ladungstraeger, true);
        img_Ladungstraeger_2->setVisible(true);
        infoZeile(QStringLiteral("Ladungsträger und -zuordnung prüfen!"));
    }

    // Key for both the free text and the schedule lines of this article. A missing value becomes
    // 0.
    const int n513 = a.value(QStringLiteral("EVD513_NUMMER")).toInt();
    Memo_Lieferabruf_Text->setPlainText(_VDA_Gelesen(m_dm->_Get_DelFor518_Daten(n513), "_Get_DelFor518_Daten()"));

    // schedule lines against the delivery-schedule positions
    m_abrufe = _VDA_Gelesen(m_dm->_Get_DelFor513_AR_Daten(n513), "_Get_DelFor513_AR_Daten()");
    D::_Abrufe_Aufbereiten(m_abrufe);
    // Without both numbers no positions are looked up; m_forecast then keeps the empty state from
    // the start of the routine and the call-offs meet an empty list.
    if (!kunde.isEmpty() && !artikel.isEmpty())
        m_forecast = _VDA_Gelesen(m_dm->_Get_ForCast_Daten(kunde, artikel), "_Get_ForCast_Daten()");
    // One point in time for both calculations. Two separate calls could fall on either side of
    // midnight and measure the horizons from different days.
    const QDateTime jetzt = QDateTime::currentDateTime();
    D::_ForeCast_Aufbereiten(m_forecast, m_fixierung, m_planung, jetzt);
    // Runs after both lists have been prepared and gets both of them. The pair numbers in
    // DECKUNG_NR and the statuses in the records are what _Analyse picks up afterwards.
    D::_Deckung_Ermitteln(m_abrufe, m_forecast, m_fixierung, m_planung, jetzt);
    // Keeps the lists from following each other while both are refilled and positioned, since for
    // a moment one is new and the other still old.
    m_folgen = true;
    anzeigen(mt_Abrufe, m_abrufe);
    anzeigen(mt_ForeCast, m_forecast);
    // Both lists open on their last row, as anzeigen leaves them on the first. For an empty list
    // size() - 1 is -1 and nothing is selected.
    waehlen(mt_Abrufe, int(m_abrufe.size()) - 1);
    waehlen(mt_ForeCast, int(m_forecast.size()) - 1);
    m_folgen = false;
    btn_Artikel_Zuordnen->setVisible(t(a, "MV_ARTIKELNR").isEmpty());
    // Has to come after the horizons and the load carrier are set, because the stored functions
    // read those members at this point.
    infoAnzeigen();
    neuerAuftragPruefen();
    // Comes last since it reads the finished lists. It refills both tables once more with the
    // pairs and statuses it has set and keeps the rows chosen above.
    _Analyse();
}

// --- the lists -------------------------------------------------------------------------------------

void TFEDI_VDA_Lieferabruf_Detail_Eingang::anzeigen(mv::db::MemoryDataSet* t, const QList<QVariantMap>& zeilen)
{
    // Bound grids are held still during the refill. Every path through the routine reaches the
    // matching enableControls at the end.
    t->disableControls();
    t->emptyDataSet();
    for (int i = 0; i < zeilen.size(); ++i) {
        const QVariantMap& z = zeilen.at(i);
        t->append();
        // The position in the list, not a database key. It is valid only until the list is
        // replaced, so list and table must be refilled together.
        t->fieldByName(kIdx).setAsInteger(i);
        for (const auto& def : t->fieldDefs()) {
            if (def.name == kIdx)
                continue;
            // Most columns take the value of the same name. ART comes from SATZART_INTERN, DATUM
            // is put together by _Datum_Text from the whole record, and TERMIN is formatted as a
            // date in the forecast table only.
            QString wert;
            if (def.name == QLatin1String("STATUS"))
                wert = z.value(QStringLiteral("STATUS")).toString();
            else if (def.name == QLatin1String("ART"))
                wert = z.value(QStringLiteral("SATZART_INTERN")).toString();
            else if (def.name == QLatin1String("DATUM"))
                wert = D::_Datum_Text(z);
            else if (def.name == QLatin1String("TERMIN"))
                wert = t == mt_ForeCast ? datum(z.value(def.name)) : z.value(def.name).toString();
            else
                wert = z.value(def.name).toString();
            t->fieldByName(def.name).setAsString(wert);
        }
        t->post();
    }
    t->first();
    t->enableControls();
}

// Gives the list index of the current row, or -1 if the table is closed or empty. It is read from
// IDX instead of the row's position, so it does not depend on the order in which the rows are
// shown.
int TFEDI_VDA_Lieferabruf_Detail_Eingang::zeile(const mv::db::MemoryDataSet* t) const
{
    // The cast is needed because this method is const while the calls on the dataset are made on a
    // non-const pointer; the table is only read.
    auto* m = const_cast<mv::db::MemoryDataSet*>(t);
    if (!m->active() || m->isEmpty())
        return -1;
    return m->fieldByName(kIdx).asInteger();
}

void TFEDI_VDA_Lieferabruf_Detail_Eingang::waehlen(mv::db::MemoryDataSet* t, int z)
{
    // A negative index means no row and leaves the selection where it is. This lets callers pass
    // size() - 1 or a stored zeile() without testing for an empty list.
    if (z >= 0)
        t->locate(kIdx, z);
}

// Returns a copy of the full record, or an empty map if there is none. Changes to the copy do not
// reach m_artikel.
QVariantMap TFEDI_VDA_Lieferabruf_Detail_Eingang::Aktueller_Artikelabruf() const
{
    const int i = zeile(mt_Artikel);
    return i >= 0 && i < m_artikel.size() ? m_artikel.at(i) : QVariantMap();
}

QVariantMap TFEDI_VDA_Lieferabruf_Detail_Eingang::Aktueller_Abruf() const
{
    // The upper bound matters while a list is already cleared and its table is not. In
    // _Artikel_Laden, for instance, m_abrufe is emptied first: a current row with IDX 4 then meets
    // a size of 0 and gives an empty map instead of reading past the end.
    const int i = zeile(mt_Abrufe);
    return i >= 0 && i < m_abrufe.size() ? m_abrufe.at(i) : QVariantMap();
}

QVariantMap TFEDI_VDA_Lieferabruf_Detail_Eingang::Aktueller_ForeCast() const
{
    // Same bounds rule as for the call-offs, so the memo for the status text goes blank when no
    // position matches.
    const int i = zeile(mt_ForeCast);
    return i >= 0 && i < m_forecast.size() ? m_forecast.at(i) : QVariantMap();
}

// Selecting an article this way raises the table's scroll event and so loads its details, just
// like a click in the grid.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::Artikelabruf_Waehlen(int Zeile) { waehlen(mt_Artikel, Zeile); }
// Moves this list only: the other one follows a move when the grid has the focus, which a call
// from code does not give it.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::Abruf_Waehlen(int Zeile) { waehlen(mt_Abrufe, Zeile); }
void TFEDI_VDA_Lieferabruf_Detail_Eingang::ForeCast_Waehlen(int Zeile) { waehlen(mt_ForeCast, Zeile); }

// Puts the order list on the row that _Gegenzeile names for the current call-off. m_folgen is set
// during the move so that the order list's own handler does not answer by moving the call-offs.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_ForeCast_Folgen()
{
    const QVariantMap a = Aktueller_Abruf();
    if (a.isEmpty())
        return;
    m_folgen = true;
    waehlen(mt_ForeCast, D::_Gegenzeile(a, m_forecast));
    m_folgen = false;
}

// The way back, from an order position to its call-off, with the same flag around the move.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Abrufe_Folgen()
{
    const QVariantMap f = Aktueller_ForeCast();
    if (f.isEmpty())
        return;
    m_folgen = true;
    waehlen(mt_Abrufe, D::_Gegenzeile(f, m_abrufe));
    m_folgen = false;
}

// Has to run whenever the call-off or the article may have changed: the scroll handler of the
// call-offs calls it, and _Artikel_Laden once more after loading.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::neuerAuftragPruefen()
{
    btn_Neuer_Auftrag->setEnabled(D::_Neuer_Auftrag_Moeglich(Aktueller_Abruf(), t(Aktueller_Artikelabruf(), "ARTIKELNR")));
}

// --- information bar -------------------------------------------------------------------------------

void TFEDI_VDA_Lieferabruf_Detail_Eingang::infoZeile(const QString& text)
{
    // The old text, a line break and the new text are joined and then trimmed. For the first
    // message the old text is empty and trimming removes the leading break, so the memo does not
    // start with a blank line.
    Memo_Info->setPlainText((Memo_Info->toPlainText() + QStringLiteral("\r\n") + text).trimmed());
}

void TFEDI_VDA_Lieferabruf_Detail_Eingang::infoAnzeigen()
{
    // Calls every stored function again. They read m_kopf, m_ladungstraeger, the horizons and the
    // selected article, so all of these must be up to date before this runs.
    for (const auto& [label, wert] : std::as_const(m_infoFelder))
        label->setText(wert());
}

// Records the state in m_rot and colours the page title to match. The set is what Seite_Rot
// answers from, so it stays right even if no title button could be coloured.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::seiteFaerben(int seite, bool rot)
{
    if (rot)
        m_rot.insert(seite);
    else
        m_rot.remove(seite);
    // the page titles are the tool box's own buttons, in page order
    const auto knoepfe = AdvNavBar_Info->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
    // The buttons are found by the object name Qt gives them internally. If fewer are found than
    // expected, the colour is left out instead of reading past the list.
    if (seite < knoepfe.size()) {
        QPalette p = knoepfe.at(seite)->palette();
        p.setColor(QPalette::ButtonText, rot ? Qt::red : Qt::black);
        knoepfe.at(seite)->setPalette(p);
    }
}

// Finds the page by its visible title and answers from m_rot. A title that does not exist gives
// false, the same as a page that is not red.
bool TFEDI_VDA_Lieferabruf_Detail_Eingang::Seite_Rot(const QString& Titel) const
{
    for (int i = 0; i < AdvNavBar_Info->count(); ++i)
        if (AdvNavBar_Info->itemText(i) == Titel)
            return m_rot.contains(i);
    return false;
}

// --- commands --------------------------------------------------------------------------------------

bool TFEDI_VDA_Lieferabruf_Detail_Eingang::wahl(const QString& frage)
{
    // Only an explicit yes counts; whatever else the dialog returns is taken as no.
    return messageDlg(frage, MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

// Lets the user edit the remark of the current call-off. It works on a copy, so cancelling leaves
// both list and table untouched. A confirmed text survives _Analyse, which refills the table from
// m_abrufe, but not _Artikel_Laden, which reads the call-offs again.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Bemerkung_Bearbeiten()
{
    const int i = zeile(mt_Abrufe);
    if (i < 0 || i >= m_abrufe.size())
        return;
    QString text = m_abrufe[i].value(QStringLiteral("BEMERKUNG")).toString();
    if (_Text_Bearbeiten(this, QStringLiteral("Bemerkung zum Abruf"), QStringLiteral("Bemerkung"), QString(), nullptr, 0,
                         nullptr, QString(), text)
        != mv::vcl::mrOk)
        return;
    // kept in the list only
    m_abrufe[i].insert(QStringLiteral("BEMERKUNG"), text);
    // The table gets the same text as the list so that the grid shows it at once, without a refill
    // that would lose the current row.
    mt_Abrufe->edit();
    mt_Abrufe->fieldByName(QStringLiteral("BEMERKUNG")).setAsString(text);
    mt_Abrufe->post();
}

// Links the selected article of the call-off to an article master record of the same number as the
// customer's part number. If there is no such record the user is told so and nothing is written.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Artikel_Zuordnen()
{
    const QVariantMap a = Aktueller_Artikelabruf();
    const QString sachnr = t(a, "VDA_SACHNR_KUNDE");
    if (a.isEmpty())
        return;
    if (_VDA_Gelesen(m_dm->_Get_ArtikelVorhanden(sachnr), "_Get_ArtikelVorhanden()").isEmpty()) {
        messageDlg(QStringLiteral("Der Artikel mit der Nummer: \n\r") + sachnr + QStringLiteral("\n\r ist nicht angelegt!"),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (!wahl(QStringLiteral("Der Artikel mit der Nummer: \n\r") + sachnr
              + QStringLiteral("\n\rist im Artikel-Stamm vorhanden!\n\rMöchten Sie diesen Artikel nun im Lieferabruf "
                               "zuordnen?")))
        return;
    // NUMMER identifies the article record of the call-off that receives the number. If the write
    // fails the routine ends without reloading.
    if (!_Ergebnis_Zeigen(m_dm->_MV_ArtikelNrEintragen(sachnr, a.value(QStringLiteral("NUMMER")).toInt()),
                          QStringLiteral("TDM_EDI_VDA._MV_ArtikelNrEintragen()")))
        return;
    // A full load, because the article list itself has changed and a reload of the details would
    // go on using the old record in m_artikel.
    _Laden();
}

// Copies the address in m_adresse to an order that already exists. A failure is shown but not
// reported back, so the callers carry on with the order. Both of them make sure beforehand that
// m_adresse is not empty.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::lieferadresseSchreiben(int AuftragNr)
{
    _Ergebnis_Zeigen(m_dm->_IN_Auftrag_LieferAdress(AuftragNr, t(m_adresse, "BEZEICHNUNG"), t(m_adresse, "NAME"),
                                                    t(m_adresse, "STRASSE"), t(m_adresse, "PLZ"), t(m_adresse, "ORT"),
                                                    t(m_adresse, "LAND")),
                     QStringLiteral("DM_EDI_VDALieferavis._IN_Auftrag_LieferAdress"));
}

// Looks for the quantity contract an order should refer to. False means the user stopped and no
// order may be created. True with an empty Vertrag means to go on without a contract, so callers
// have to test the map as well as the result.
bool TFEDI_VDA_Lieferabruf_Detail_Eingang::vertragWaehlen(const QVariantMap& a, QVariantMap& Vertrag)
{
    const QString kunde = t(a, "MV_KUNDENNR");
    const QString artikel = t(a, "ARTIKELNR");
    const QString bestellNr = t(a, "VDA_BESTELLNR");
    if (bestellNr.isEmpty()) {
        if (!wahl(QStringLiteral("Es liegt keine Bestellnummer des Kunden vor. Ein Bezug zu einem Mengenkontrakt (MK) "
                                 "kann nicht hergestellt werden.\r\n\r\nMöchten Sie fortsetzen?")))
            return false;
    } else {
        // Contracts are matched by customer, article and the customer's order number. No match
        // asks the user, exactly one is taken without a question, and several open the selection
        // dialog.
        const QList<QVariantMap> vertraege = _VDA_Gelesen(
            m_dm->_Get_MK_Auftraege(kunde, artikel, QStringLiteral("Mengenkontrakt"), QStringLiteral("N"), bestellNr),
            "_Get_MK_Auftraege() - V1");
        if (vertraege.isEmpty()) {
            if (!wahl(QStringLiteral("Ein Mengenkontrakt zur Bestellnummer \"") + bestellNr
                      + QStringLiteral("\" konnte nicht ermittelt werden. Ein Bezug zum Mengenkontrakt (MK) kann nicht "
                                       "hergestellt werden.\r\n\r\nMöchten Sie fortsetzen?")))
                return false;
        } else if (vertraege.size() == 1) {
            Vertrag = vertraege.first();
        } else {
            // The dialog gets the same criteria as the query above, so that it offers the
            // contracts that made the choice necessary.
            std::unique_ptr<TFEDI_VDA_MK_Auswahl> d(new TFEDI_VDA_MK_Auswahl(this));
            d->KundenNr = kunde;
            d->ArtikelNr = artikel;
            d->Auftragsart = QStringLiteral("Mengenkontrakt");
            d->BestellNr = bestellNr;
            d->Geliefert = QStringLiteral("N");
            if (d->showModal() != mv::vcl::mrOk)
                return false;
            // The dialog supplies only the order number and position; the full record with prices
            // and terms is read again by that key. If nothing comes back, Vertrag stays empty and
            // the order goes on without a contract.
            const QList<QVariantMap> gewaehlt = _VDA_Gelesen(m_dm->_Get_MK_Auftraege(d->AuftragNr, d->AufPos), "_Get_MK_Auftraege() - V2");
            if (!gewaehlt.isEmpty())
                Vertrag = gewaehlt.first();
        }
    }
    return true;
}

// Turns the selected call-off into a new order with one position, asking the user wherever
// something is missing. All questions come before the order header is created, so stopping at any
// of them leaves nothing behind.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Neuer_Auftrag()
{
    const QVariantMap a = Aktueller_Artikelabruf();
    const QVariantMap z = Aktueller_Abruf();
    if (m_kopf.isEmpty() || a.isEmpty() || z.isEmpty())
        return;
    // VDA_ABRUFDATUM does not always hold a date: certain fixed values mark special lines. Going
    // by the messages and texts here, 333333 is a report of arrears and 444444 an immediate
    // requirement; the latter is the one special value that can become an order.
    const QString vda = t(z, "VDA_ABRUFDATUM");
    if (vda == QLatin1String("111111") || vda == QLatin1String("222222") || vda == QLatin1String("555555")
        || z.value(QStringLiteral("DECKUNG_NR")).toInt() == -999999) {
        messageDlg(QStringLiteral("Dies sind keine Abrufe aus denen Sie einen neuen Auftrag erzeugen können."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (vda == QLatin1String("333333")) {
        messageDlg(QStringLiteral("Dies ist kein Abruf sondern eine Rückstandsmeldung. Mit der Rückstandsmeldung werden "
                                  "Sie darüber informiert, dass eine Lieferung ausständig ist."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!wahl(QStringLiteral("Möchten Sie einen neuen Lieferplanauftrag erstellen?")))
        return;
    const QString kunde = t(a, "MV_KUNDENNR");
    const QString artikel = t(a, "ARTIKELNR");
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Es liegt keine Kundennummer vor."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (artikel.isEmpty()) {
        messageDlg(QStringLiteral("Der Artikel ist nicht angelegt."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // Asked only if the customer named an unloading point for which no address was found. With no
    // unloading point at all the order is created without this question and without an address.
    if (!t(a, "VDA_ABLADESTELLE").isEmpty() && m_adresse.isEmpty()
        && !wahl(QStringLiteral("Die Lieferadresse ist nicht hinterlegt. Die Lieferadresse bitte im Auftrag manuell "
                                "einfügen.\r\n\r\nMöchten Sie fortsetzen?")))
        return;
    QVariantMap mk;
    if (!vertragWaehlen(a, mk))
        return;
    // A missing or unreadable quantity reads as 0. If the user agrees to go on, the position is
    // created with a quantity of 1.
    double menge = z.value(QStringLiteral("VDA_ABRUFMENGE")).toDouble();
    if (menge <= 0) {
        if (!wahl(QStringLiteral("Der Kunden-Abruf enthält keine Mengenangabe.\r\n\r\nMöchten Sie fortsetzen?")))
            return;
        menge = 1;
    }
    // An immediate requirement has no delivery date of its own, as the date field holds the
    // marker. The position therefore gets today's date, and the remark names the reason.
    const bool sofort = vda == QLatin1String("444444");
    const QString bemerkung = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                              + (sofort ? QStringLiteral(":  Sofortbedarf (Sofortabruf): ") : QStringLiteral(":  "))
                              + QStringLiteral("Lieferplanauftrag erstellt aus EDI-VDA-Übernahme.");

    std::unique_ptr<T_dataAuftrag> eigenes;
    T_dataAuftrag* auftraege = _dataAuftrag;
    if (!auftraege) {
        eigenes = std::make_unique<T_dataAuftrag>();
        auftraege = eigenes.get();
    }
    // The header comes first because the address and the position both need its number. Without a
    // contract, order number and project are passed as empty texts.
    const TErgebnis<int> kopfNr = auftraege->_Auftrag_Anlegen(
        QStringLiteral("Lieferplanauftrag"), t(mk, "BESTELLNR"), t(mk, "PROJEKTNR"),
        m_kopf.value(QStringLiteral("MV_UEBETRAGUNGSDATUM")).toDate(), bemerkung, kunde, -1, QString(), QString());
    if (!_Ergebnis_Zeigen(kopfNr, QStringLiteral("T_dataAuftrag._Auftrag_Anlegen()")))
        return;
    // The result may be unpacked only after the check above has confirmed that there is a number.
    const int nr = *kopfNr;
    if (!m_adresse.isEmpty())
        lieferadresseSchreiben(nr);
    TNeueAufPos pos;
    pos.AuftragNr = nr;
    pos.AufPos = -1;
    pos.ArtikelNr = artikel;
    pos.ArtikelBez = a.value(QStringLiteral("ARTIKELBEZ")).toString();
    pos.Termin = sofort ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                        : datum(z.value(QStringLiteral("MV_ABRUFDATUM_VON")));
    pos.BMenge = menge;
    pos.MehNr = a.value(QStringLiteral("MEHNR")).toInt();
    // Price, price quantity and discount come from the contract alone. With no contract the map is
    // empty and each of them is handed over as 0.
    pos.Einzelpreis = mk.value(QStringLiteral("EINZELPREIS")).toDouble();
    pos.Preismenge = mk.value(QStringLiteral("PREISMENGE")).toDouble();
    pos.Rabatt = mk.value(QStringLiteral("RABATT")).toDouble();
    // Set only with a contract, so that otherwise the default of TNeueAufPos stands and is not
    // overwritten with an empty text.
    if (!mk.isEmpty())
        pos.Skontofaehig = t(mk, "SKONTOFAEHIG");
    pos.PreissatzNr = mk.value(QStringLiteral("PREISSATZNR")).toInt();
    pos.Wertart = t(mk, "WERTART");
    pos.Bemerkung = Memo_Lieferabruf_Text->toPlainText();
    pos.ProjektNr = t(mk, "PROJEKTNR");
    // -1 stands for no contract. The test is needed because toInt() on the empty map would give 0
    // instead.
    pos.RaAuftragNr = mk.isEmpty() ? -1 : mk.value(QStringLiteral("AUFTRAGNR")).toInt();
    pos.RaAufPos = mk.isEmpty() ? -1 : mk.value(QStringLiteral("AUFPOS")).toInt();
    pos.Preisart = QStringLiteral("A");
    QString fehler;
    // The header is already stored at this point. If the position fails, the user sees the reason
    // and the order is still opened below, without this position.
    if (auftragaktionen::_Position_Anlegen(pos, *auftraege, fehler) < 0)
        messageDlg(QStringLiteral("Die Position des Auftrags %1 konnte nicht angelegt werden.\r\n%2").arg(nr).arg(fehler),
                   MsgType::Error, mv::vcl::mbOK);
    _Auftrag_Oeffnen(nr);
    // Reads the order positions again, so the new order takes part in the cover calculation and
    // the analysis.
    _Artikel_Laden();
}

// --- analysis and adjustment -------------------------------------------------------------------

void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Analyse()
{
    // the lists as the analysis sees them, index for index
    m_abgleich.Abrufe.clear();
    m_abgleich.Positionen.clear();
    // Raised in both loops to the highest pair number found in either list. Pairs 1 and 2 in the
    // call-offs and 1 and 3 in the positions give 3; because it starts at 0, negative values such
    // as -999999 do not affect it.
    m_abgleich.PaarZaehler = 0;
    for (const QVariantMap& z : m_abrufe) {
        TAbruf_Zeile a;
        a.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
        a.SatzArt = t(z, "SATZART_INTERN");
        a.Datum = z.value(QStringLiteral("MV_ABRUFDATUM_VON")).toDate();
        a.Menge = z.value(QStringLiteral("VDA_ABRUFMENGE")).toDouble();
        a.DeckungNr = z.value(QStringLiteral("DECKUNG_NR")).toInt();
        a.Status = z.value(QStringLiteral("STATUS")).toInt();
        m_abgleich.PaarZaehler = qMax(m_abgleich.PaarZaehler, a.DeckungNr);
        m_abgleich.Abrufe << a;
    }
    for (const QVariantMap& z : m_forecast) {
        TAbruf_Position p;
        p.AuftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
        p.AufPos = z.value(QStringLiteral("AUFPOS")).toInt();
        p.SatzArt = t(z, "SATZART_INTERN");
        p.Termin = z.value(QStringLiteral("TERMIN")).toDate();
        p.InternerTermin = z.value(QStringLiteral("INTERNERTERMIN")).toDate();
        p.BMenge = z.value(QStringLiteral("BMENGE")).toDouble();
        p.ArtikelNr = t(z, "ARTIKELNR");
        p.KundenNr = t(z, "KUNDENNR");
        p.Preisart = t(z, "PREISART");
        p.Versandtermin = t(z, "VERSANDTERMIN");
        p.DeckungNr = z.value(QStringLiteral("DECKUNG_NR")).toInt();
        p.Status = z.value(QStringLiteral("STATUS")).toInt();
        m_abgleich.PaarZaehler = qMax(m_abgleich.PaarZaehler, p.DeckungNr);
        m_abgleich.Positionen << p;
    }
    m_abgleich._Analyse();
    // the pairs and statuses it set go back into the lists
    for (int i = 0; i < m_abrufe.size(); ++i) {
        // Relies on _Analyse keeping the number and order of the rows, since each result is
        // written back by index alone.
        m_abrufe[i][QStringLiteral("DECKUNG_NR")] = m_abgleich.Abrufe.at(i).DeckungNr;
        m_abrufe[i][QStringLiteral("STATUS")] = m_abgleich.Abrufe.at(i).Status;
    }
    for (int i = 0; i < m_forecast.size(); ++i) {
        m_forecast[i][QStringLiteral("DECKUNG_NR")] = m_abgleich.Positionen.at(i).DeckungNr;
        m_forecast[i][QStringLiteral("STATUS")] = m_abgleich.Positionen.at(i).Status;
    }
    // Noted before the refill, which ends on the first row. If a table has no rows the value is -1
    // and waehlen leaves it alone.
    const int abruf = zeile(mt_Abrufe), forecast = zeile(mt_ForeCast);
    // The lists must not follow each other here, or refilling one would move the row that is about
    // to be restored in the other.
    m_folgen = true;
    anzeigen(mt_Abrufe, m_abrufe);
    anzeigen(mt_ForeCast, m_forecast);
    waehlen(mt_Abrufe, abruf);
    waehlen(mt_ForeCast, forecast);
    m_folgen = false;
    massnahmenZeigen();
}

// Shows the measures of the last analysis; with none it just empties the grid, which is how
// _Artikel_Laden uses it. The tree owns the items, so clear() also deletes them.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::massnahmenZeigen()
{
    grd_Massnahmen->clear();
    const auto datumText = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    // The flag decides between a number and a blank, so a real quantity of 0 appears as 0.000
    // while a quantity that plays no part stays empty. 12.5 is shown as 12.500.
    const auto mengeText = [](bool da, double m) { return da ? QString::number(m, 'f', 3) : QString(); };
    for (const TAbruf_Massnahme& m : m_abgleich.Massnahmen) {
        auto* e = new QTreeWidgetItem(grd_Massnahmen);
        e->setText(0, m.Verarbeiten);
        e->setText(1, m.Text);
        e->setCheckState(2, m.AuftragNeu ? Qt::Checked : Qt::Unchecked);
        // Numbers of 0 or below are shown as blank, as for a measure that has no order yet.
        e->setText(3, m.AuftragNr > 0 ? QString::number(m.AuftragNr) : QString());
        e->setText(4, m.AufPos > 0 ? QString::number(m.AufPos) : QString());
        e->setCheckState(5, m.Termin ? Qt::Checked : Qt::Unchecked);
        e->setText(6, datumText(m.TerminAlt));
        e->setText(7, datumText(m.TerminNeu));
        e->setCheckState(8, m.Menge ? Qt::Checked : Qt::Unchecked);
        e->setText(9, mengeText(m.Menge, m.MengeAlt));
        // A new order has a new quantity but no old one, so this column is filled for new orders
        // too, while the one before it needs a change of quantity.
        e->setText(10, mengeText(m.Menge || m.AuftragNeu, m.MengeNeu));
    }
    if (grd_Massnahmen->topLevelItemCount() > 0)
        grd_Massnahmen->setCurrentItem(grd_Massnahmen->topLevelItem(0));
}

// Carries out the measures of the last analysis and then reloads, so the lists and a fresh
// analysis show what is left to do.
void TFEDI_VDA_Lieferabruf_Detail_Eingang::_Automatischer_Abgleich()
{
    m_abgleich.NurMitMenge = cb_Nur_Menge->isChecked();
    std::unique_ptr<T_dataAuftrag> eigenes;
    T_dataAuftrag* auftraege = _dataAuftrag;
    if (!auftraege) {
        eigenes = std::make_unique<T_dataAuftrag>();
        auftraege = eigenes.get();
    }
    // Created for this run and handed over together with the order module. _Auftrag_Automatisch,
    // reached through the callback, uses an article module of its own.
    T_dataArtikel artikel;
    m_abgleich._Abgleich(*auftraege, artikel);
    // Errors are collected during the run and shown one by one afterwards. They do not keep the
    // reload below from happening.
    for (const TErgebnis<>& r : m_abgleich.Preisfehler)
        _Ergebnis_Zeigen(r, QStringLiteral("TFEDI_VDA_Lieferabruf_Detail_Eingang._Automatischer_Abgleich()"));
    for (const TErgebnis<>& r : m_abgleich.Massnahmefehler)
        _Ergebnis_Zeigen(r, QStringLiteral("TDM_ForeCast._ForeCast_Massnahme_Insert()"));
    _Artikel_Laden();
}

// Creates an order with its position and surcharges for the adjustment. Customer, unit, address,
// contract, price and tax are settled before the header is written, so a failure in any of these
// leaves no order behind. The result is true if the main position was created; the surcharges do
// not affect it.
bool TFEDI_VDA_Lieferabruf_Detail_Eingang::_Auftrag_Automatisch(bool Hinweise, double Menge, const QDate& Termin,
                                                                 int Nummer513Ar)
{
    const QVariantMap a = Aktueller_Artikelabruf();
    if (m_kopf.isEmpty() || a.isEmpty() || m_abrufe.isEmpty())
        return false;
    const QString kunde = t(a, "MV_KUNDENNR");
    const QString artikelNr = t(a, "ARTIKELNR");
    if (kunde.isEmpty() || artikelNr.isEmpty())
        return false;
    // Same replacement as in _Neuer_Auftrag, but without a question: a quantity of 0 or less
    // becomes 1.
    if (Menge <= 0)
        Menge = 1;
    T_dataArtikel artikel;
    // The unit is found in steps: the call-off's unit translated to an internal number, if that
    // gives -1 the article's own unit, and if the number is then 0, unit 1.
    int mehNr = _VDA_Gelesen(m_dm->_Get_EDI_VDA_MengEinh_Nr(t(a, "VDA_MENGEEINHEIT")), "_Get_EDI_VDA_MengEinh_Nr()", -1);
    if (mehNr == -1) {
        const TErgebnis<int> einheit = artikel._ART_GET_MEHNR(artikelNr);
        if (!_Ergebnis_Zeigen(einheit, QStringLiteral("_ART_GET_MEHNR")))
            return false;
        mehNr = *einheit;
    }
    if (mehNr == 0)
        mehNr = 1;
    // Stricter than _Neuer_Auftrag, which lets the user go on and enter the address by hand; here
    // a missing address ends the attempt.
    if (m_adresse.isEmpty()) {
        messageDlg(QStringLiteral("Die Lieferadresse (Abladestelle) ist nicht hinterlegt."), MsgType::Warning,
                   mv::vcl::mbOK);
        return false;
    }
    QVariantMap mk;
    // This can still ask the user, for instance about a missing contract, so an automatic run may
    // stop for an answer. A no skips this order only as far as this routine is concerned: it
    // returns false.
    if (!vertragWaehlen(a, mk))
        return false;
    // The same date in two forms: as a date with time 00:00 for the price routines and as text for
    // tax and positions.
    const QDateTime termin(Termin, QTime(0, 0));
    const QString terminText = Termin.toString(QStringLiteral("dd.MM.yyyy"));
    int preissatz = 0;
    QString skonto, info;
    double rabatt = 0, preismenge = 1, preis = 0;
    // The call fills price, price quantity, discount, price rate and discount flag. Date and
    // quantity go in as well, so Menge must have its final value by now.
    if (!_Ergebnis_Zeigen(
            artikel._Art_Get_VkPreis(artikelNr, kunde, preissatz, skonto, info, rabatt, preismenge, preis, termin, Menge),
            QStringLiteral("_Art_Get_VkPreis")))
        return false;
    const QString land = t(a, "LAND");  // the customer's country
    // a rate that cannot be read is shown; no position with a rate of 0
    const auto ust = [&](const QString& nr, QString& code, double& satz, int& ustNr) {
        // Shared by the main position and the surcharges, with customer, country and date fixed.
        // The caller decides what a false means: the main position gives up the order, a surcharge
        // is left out.
        return _Ergebnis_Zeigen(artikel._Art_Get_USt(nr, kunde, code, satz, ustNr, land, terminText),
                                QStringLiteral("T_dataArtikel._Art_Get_USt()"));
    };
    QString ustCode;
    double ustSatz = 0;
    int ustNr = 0;
    if (!ust(artikelNr, ustCode, ustSatz, ustNr))
        return false;
    const QString bemerkung = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                              + QStringLiteral(":  Lieferplanauftrag erstellt aus EDI-VDA-Übernahme.");

    std::unique_ptr<T_dataAuftrag> eigenes;
    T_dataAuftrag* auftraege = _dataAuftrag;
    if (!auftraege) {
        eigenes = std::make_unique<T_dataAuftrag>();
        auftraege = eigenes.get();
    }
    const QString art = QStringLiteral("Lieferplanauftrag");
    const QString bestellNr = t(mk, "BESTELLNR");
    const QString projekt = t(mk, "PROJEKTNR");
    // First write of the routine. From here on a failure no longer undoes anything; it is shown,
    // and the order stays.
    const TErgebnis<int> kopfNr = auftraege->_Auftrag_Anlegen(
        art, bestellNr, projekt, m_kopf.value(QStringLiteral("MV_UEBETRAGUNGSDATUM")).toDate(), bemerkung, kunde, -1,
        QString(), QString());
    if (!_Ergebnis_Zeigen(kopfNr, QStringLiteral("T_dataAuftrag._Auftrag_Anlegen()")))
        return false;
    const int nr = *kopfNr;
    lieferadresseSchreiben(nr);
    const QString versandtermin = t(a, "VERSANDTERMIN");
    // Filled by _AufPos_Anlegen with the number of the new position. The measure is stored with it
    // and the surcharges are attached to it.
    int aufPos = 0;
    QString fehler;
    // The price comes from the article's price lookup, unlike in _Neuer_Auftrag, which takes it
    // from the contract. Of the contract only the order number, the project and the reference to
    // its position are used, with -1 for both parts of the reference if there is none.
    const int pos = auftraege->_AufPos_Anlegen(
        false, art, 0, nr, -1, bestellNr, -1, projekt, kunde, versandtermin, artikelNr, t(a, "ARTIKELBEZ"),
        t(a, "AENDINDEX"), Menge, mehNr, terminText, preis, preismenge, preissatz, QStringLiteral("Preis"),
        QStringLiteral("A"), rabatt, skonto, ustSatz, ustNr, ustCode, QString(), QString(),
        mk.isEmpty() ? -1 : mk.value(QStringLiteral("AUFTRAGNR")).toInt(),
        mk.isEmpty() ? -1 : mk.value(QStringLiteral("AUFPOS")).toInt(), 0, 0, -1, -1, Hinweise, aufPos, fehler);
    // the order exists: the measure is written whatever the position did
    _Ergebnis_Zeigen(Schnittstelle<IForecast>().Massnahme_Eintragen({Nummer513Ar, nr, aufPos, QStringLiteral("N"), 1,
                                                                     QString::number(Menge), QString(), terminText,
                                                                     QString()}),
                     QStringLiteral("TDM_ForeCast._ForeCast_Massnahme_Insert()"));
    // A negative result means no position. The surcharges are reached only if the main position
    // exists and the lookup both succeeded and found some.
    if (pos < 0) {
        messageDlg(QStringLiteral("Die Position des Auftrags %1 konnte nicht angelegt werden.\r\n%2").arg(nr).arg(fehler),
                   MsgType::Error, mv::vcl::mbOK);
    } else if (const TErgebnis<bool> zuschlaegeDa =
                   artikel._Art_Einzelpreis_Zusatzartikel_Einstellen(artikelNr, kunde, true, termin, Menge);
               _Ergebnis_Zeigen(zuschlaegeDa, QStringLiteral("_Art_Einzelpreis_Zusatzartikel_Einstellen"))
               && *zuschlaegeDa) {
        // the surcharges share the main position's number
        struct Zuschlag {
            QString ArtikelNr;
            int MehNr, PreissatzNr;
            double Wert, Preismenge, Rabatt;
            QString Skonto;
        };
        // The rows are copied out before the first surcharge is created, because the loop that
        // follows makes further calls on artikel, the object this query belongs to.
        QList<Zuschlag> zuschlaege;
        // Read as the call in the condition above left it; it is not opened here, so no other call
        // on artikel may come in between.
        mv::db::Query* q = artikel.qryArtGetVkPreis;
        for (; !q->eof(); q->next())
            if (q->fieldByName(QStringLiteral("ART")).asString().trimmed().toUpper() == QLatin1String("Z"))
                zuschlaege << Zuschlag{q->fieldByName(QStringLiteral("CARTIKELNR")).asString(),
                                       q->fieldByName(QStringLiteral("IMEHNR")).asInteger(),
                                       q->fieldByName(QStringLiteral("PREISSATZNR")).asInteger(),
                                       q->fieldByName(QStringLiteral("WERT")).asDouble(),
                                       q->fieldByName(QStringLiteral("PREISMENGE")).asDouble(),
                                       q->fieldByName(QStringLiteral("RABATTPROZ")).asDouble(),
                                       q->fieldByName(QStringLiteral("SKONTOFAEHIG")).asString()};
        // Closed once the rows are copied, before the article module is used again.
        q->close();
        for (const Zuschlag& z : zuschlaege) {
            QString bez, code;
            double satz = 0;
            int ustZ = 0, neu = 0;
            // A name that cannot be read is shown as an error, but the surcharge is still created
            // with whatever bez holds.
            _Ergebnis_Zeigen(artikel._ART_GET_ARTIKELBEZ(z.ArtikelNr, bez), QStringLiteral("_ART_GET_ARTIKELBEZ"));
            // Without a tax rate this surcharge is left out and the next one is tried; the main
            // position stays.
            if (!ust(z.ArtikelNr, code, satz, ustZ))
                continue;
            // The surcharge gets aufPos as its position number, the quantity of the main position
            // and its own price and unit. It carries no reference to the contract, and a failure
            // is reported without ending the loop.
            if (auftraege->_AufPos_Anlegen(false, art, 0, nr, aufPos, QString(), -1, QString(), kunde, versandtermin,
                                           z.ArtikelNr, bez, QString(), Menge, z.MehNr, terminText, z.Wert,
                                           z.Preismenge, z.PreissatzNr, QStringLiteral("Preis"), QStringLiteral("P"),
                                           z.Rabatt, z.Skonto, satz, ustZ, code, QString(), QString(), -1, -1, 0, 0,
                                           -1, -1, false, neu, fehler)
                < 0)
                messageDlg(QStringLiteral("Die Position des Auftrags %1 konnte nicht angelegt werden.\r\n%2")
                               .arg(nr)
                               .arg(fehler),
                           MsgType::Error, mv::vcl::mbOK);
        }
    }
    // Comes after all positions so that the total includes the surcharges. It also runs if the
    // main position failed, since the header exists in either case.
    auftraege->_Auftrag_NettoSumme_Setzen(nr);
    return pos >= 0;
}
