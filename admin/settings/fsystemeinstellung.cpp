/*
 * Builds the window for the system settings: a tree selects a page of a stacked pager, and pages
 * hold the window's own controls or containers for other forms. FormCreate builds the pages, opens
 * the data and fills the tree, in that order. An embedded form is created when its page is first
 * shown and lives until the window closes. The window's own queries share IBTransView. Speichern
 * writes the system record first and the system parameters after it; the save button then lets the
 * embedded pages save, and closing saves once more before it releases everything.
 */
#include "admin/settings/fsystemeinstellung.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/login/dataadmin.h"
#include "admin/settings/bestelltext.h"
#include "admin/settings/formularaufruf.h"
#include "admin/settings/zeiteinheit.h"
#include "admin/system/datasystem.h"
#include "admin/system/systemsatz.h"
#include "admin/texts/textbausteinedm.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datensatzschreiben.h"
#include "core/forms/speicherseite.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Tree entries without a page carry this name in place of a page key.
const QString kGruppe = QStringLiteral("Gruppenbereich");
constexpr int kSeitenRolle = Qt::UserRole + 1;

} // namespace

// Sets up the frame and the queries, all still closed. The pages are added in FormCreate, and
// datenOeffnen attaches the queries to the database.
TFSystemEinstellung::TFSystemEinstellung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSystemEinstellung"));
    setClassName(QStringLiteral("TFSystemEinstellung"));
    setCaption(QStringLiteral("Systemeinstellungen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1100, 720);

    IBTransView = fensterbau::transaktion(this, "IBTransView");
    IBDS_System = benannt(new mv::db::Query(this), "IBDS_System");
    IBDS_System->setTransaction(IBTransView);
    SystemSatz::Dataset_Einrichten(*IBDS_System);
    ds_System = new mv::db::DataSource(this);
    ds_System->setObjectName(QStringLiteral("ds_System"));
    ds_System->setDataSet(IBDS_System);
    // Gives each lookup the window's one transaction, so that doClose can end them together.
    const auto abfrage = [this](const char* name, const QString& sql) {
        auto* q = benannt(new mv::db::Query(this), name);
        q->setTransaction(IBTransView);
        q->setSql(sql);
        return q;
    };
    IBQry_Look_Waehrung = abfrage("IBQry_Look_Waehrung", QStringLiteral("select w.* from waehrung w order by upper(w.bezeichnung)"));
    IBQry_Look_Land = abfrage("IBQry_Look_Land", QStringLiteral("select l.* from land l order by upper(l.bezeichnung)"));
    IBQry_Look_Sprache = abfrage("IBQry_Look_Sprache", QStringLiteral("select s.* from sprache s order by upper(s.bezeichnug)"));
    IBQry_Look_UstSatz = abfrage("IBQry_Look_UstSatz", QStringLiteral("select u.* from ust_satz u order by upper(u.bezeichnung)"));
    // Groups numbered 0 or below are left out of the choice.
    IBQry_Look_Warengruppe = abfrage(
        "IBQry_Look_Warengruppe",
        QStringLiteral("select NUMMER, GRUPPENNAME from ARTIKELGRUPPEN where NUMMER > 0 order by upper(GRUPPENNAME)"));
    QStringList spalten;
    // The position in this list is the document kind passed to Flagspalte, and the names become
    // column names that textbausteineZeigen puts together again. Both lists must keep the same
    // order.
    static const char* const dokumente[] = {"ANGEBOT", "AUFTRAG", "LIEFERSCHEINKUNDE", "RECHNUNG",
                                            "ANFRAGE", "BESTELLUNG", "LIEFERSCHEINLIEFERANT"};
    // Builds 14 subselects, an opening and a closing text for each of seven document kinds. Kind 0
    // with text 1 yields the column ANGEBOTVORSPANN. "first 1" keeps a subselect to a single row
    // even if several texts carry the flag 'J'; with no flagged text the column is null.
    for (int art = 0; art < 7; ++art) {
        for (int text = 1; text <= 2; ++text)
            spalten << QStringLiteral("(select first 1 t.%1 from %2 t where t.%3 = 'J') as %4%5")
                           .arg(TTextbausteineDM::Textspalte(text), TTextbausteineDM::Tabelle(text),
                                TTextbausteineDM::Flagspalte(art), QLatin1String(dokumente[art]),
                                text == 1 ? QStringLiteral("VORSPANN") : QStringLiteral("NACHSPANN"));
    }
    // The subselects hang on SYSTEM, so without a row in that table the query returns no texts at
    // all.
    IBQTextbausteine = abfrage("IBQTextbausteine", QStringLiteral("select s.NUMMER, ") + spalten.join(QStringLiteral(", "))
                                                       + QStringLiteral(" from SYSTEM s"));

    auto* v = new QVBoxLayout(this);
    auto* teiler = new QSplitter(this);
    fcTV_Menue = benannt(new QTreeWidget(teiler), "fcTV_Menue");
    fcTV_Menue->setHeaderHidden(true);
    fcTV_Menue->setMinimumWidth(240);
    auto* rechts = new QWidget(teiler);
    auto* rv = new QVBoxLayout(rechts);
    rv->setContentsMargins(0, 0, 0, 0);
    ip_Seitentitel = fensterbau::kopf(rechts, QString(), QString(), 24, "ip_Seitentitel");
    rv->addWidget(ip_Seitentitel);
    // a page higher than the room rolls in its place, so the window's
    // buttons stay in view; the pager is as high as the page shown, not as
    // the highest page, so a short page does not roll
    auto* seitenflaeche = benannt(new QScrollArea(rechts), "sb_Seiten");
    seitenflaeche->setFrameShape(QFrame::NoFrame);
    seitenflaeche->setWidgetResizable(true);
    AdvOfficePager1 = benannt(new QStackedWidget, "AdvOfficePager1");
    seitenflaeche->setWidget(AdvOfficePager1);
    rv->addWidget(seitenflaeche, 1);
    // A stacked widget takes its size from all its pages, except those whose size policy is
    // Ignored. So the current page gets Preferred and the others Ignored, and updateGeometry makes
    // the scroll area ask for the size again.
    connect(AdvOfficePager1, &QStackedWidget::currentChanged, this, [this] {
        for (int i = 0; i < AdvOfficePager1->count(); ++i) {
            QWidget* seite = AdvOfficePager1->widget(i);
            const auto art = seite == AdvOfficePager1->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            seite->setSizePolicy(art, art);
        }
        AdvOfficePager1->updateGeometry();
    });
    teiler->setStretchFactor(1, 1);
    v->addWidget(teiler, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_DatenSpeichern = benannt(new QPushButton(QStringLiteral("Speichern"), this), "btn_DatenSpeichern");
    btnClose = benannt(new QPushButton(QStringLiteral("Schließen"), this), "btnClose");
    knoepfe->addWidget(btn_DatenSpeichern);
    knoepfe->addWidget(btnClose);
    v->addLayout(knoepfe);
    connect(btn_DatenSpeichern, &QPushButton::clicked, this, [this] { btn_DatenSpeichernClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // The item is null when the tree is cleared. The title is set after the page change because
    // label and page key can differ: "Zahlungsbedingungen" opens the page "Zahlungsbedingung".
    connect(fcTV_Menue, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        if (!k)
            return;
        Seite_Zeigen(k->data(0, kSeitenRolle).toString());
        ip_Seitentitel->SetTitle(k->text(0));
    });
}

TFSystemEinstellung::~TFSystemEinstellung() = default;

// The page is stored under the unchanged name, while the object name has underscores for spaces:
// "Barcode-Zuordnungen" becomes ts_Barcode-Zuordnungen, "Auswertung Lieferungen" becomes
// ts_Auswertung_Lieferungen.
QWidget* TFSystemEinstellung::neueSeite(const QString& Name)
{
    auto* s = new QWidget(AdvOfficePager1);
    s->setObjectName(QStringLiteral("ts_") + QString(Name).replace(QLatin1Char(' '), QLatin1Char('_')));
    new QVBoxLayout(s);
    // The first page added becomes the current one and keeps its normal size policy. Later pages
    // start as Ignored until currentChanged makes one of them count.
    if (AdvOfficePager1->count() > 0)
        s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    AdvOfficePager1->addWidget(s);
    m_seiten.insert(Name, s);
    return s;
}

// Reserves the place for a form without creating it. The container goes into the given parent,
// else into the existing page of that name, else into a new page, so several containers can share
// one page.
QWidget* TFSystemEinstellung::container(const QString& Seite, const QString& Klasse, QWidget* Eltern)
{
    QWidget* seite = Eltern ? Eltern : (m_seiten.contains(Seite) ? m_seiten.value(Seite) : neueSeite(Seite));
    auto* c = new QWidget(seite);
    // Drops the first letter of the class name: TFSystemEinstellungDokuArten gives
    // IP_FSystemEinstellungDokuArtenContainer.
    c->setObjectName(QStringLiteral("IP_") + QString(Klasse).mid(1) + QStringLiteral("Container"));
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    auto* hinweis = new QLabel(QStringLiteral("Container wird geladen - bitte warten ..."), c);
    hinweis->setObjectName(QStringLiteral("lbl_Laden"));
    l->addWidget(hinweis);
    if (auto* sl = qobject_cast<QBoxLayout*>(seite->layout()))
        sl->addWidget(c, 1);
    // The form pointer stays empty here; eingebettetZeigen takes that as "not created yet".
    m_eingebettet.append({Klasse, Seite, c, {}});
    return c;
}

// The order matters. datenOeffnen fills controls that the pages must have created, and
// baumAufbauen selects an entry, which looks up its page at once. The tree is built even if the
// data could not be opened.
void TFSystemEinstellung::FormCreate()
{
    seitenAufbauen();
    datenOeffnen();
    baumAufbauen();
    QCoreApplication::processEvents();
}

// Can be called repeatedly: queries that are already open stay as they are, so a caller who wants
// fresh data must close them first. The result speaks for the system record alone; a lookup that
// fails to open is reported but does not make it false.
bool TFSystemEinstellung::datenOeffnen()
{
    if (!_dataGlobal)
        return false;
    fensterbau::anbinden({IBTransView}, {IBDS_System, IBQry_Look_Waehrung, IBQry_Look_Land, IBQry_Look_Sprache,
                                         IBQry_Look_UstSatz, IBQry_Look_Warengruppe, IBQTextbausteine});
    // Without a running transaction no query is tried, so the user gets one message instead of
    // seven.
    try {
        _dataGlobal->_Transaktion(IBTransView, 0);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFSystemEinstellung._Daten_Oeffnen"),
                                    QStringLiteral("Problem beim Öffnen der Systemtabelle."), QString(), &e);
        return false;
    }
    const auto oeffnen = [](mv::db::Query* q, const char* text) {
        return q->active() || _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(q, QString::fromUtf8(text)), QStringLiteral("_DatasetOpen"));
    };
    oeffnen(IBQry_Look_Waehrung, "Problem beim Öffnen der Tabelle Währung.");
    oeffnen(IBQry_Look_Land, "Problem beim Öffnen der Tabelle Länder.");
    oeffnen(IBQry_Look_Sprache, "Problem beim Öffnen der Tabelle Sprachen.");
    oeffnen(IBQry_Look_UstSatz, "Problem beim Öffnen der Tabelle Usatzsteuersätze.");
    oeffnen(IBQry_Look_Warengruppe, "Problem beim Öffnen der Tabelle Artikelgruppen.");
    const bool ok = oeffnen(IBDS_System, "Problem beim Öffnen der Systemtabelle.");
    oeffnen(IBQTextbausteine, "Problem beim Öffnen der Textbausteine.");
    // These come after the opening because they copy field values into controls that are not bound
    // to the dataset. With a closed or empty dataset they show an empty state.
    bestelltextLaden();
    zeiteinheitKnopf();
    textbausteineZeigen();
    if (m_fibuAnzeigen)
        m_fibuAnzeigen();
    return ok;
}

void TFSystemEinstellung::baumAufbauen()
{
    struct Knoten {
        int ebene;
        const char* text;
        const char* seite;  // nullptr: group
    };
    // The row order is the structure: an entry hangs under the last one before it that is one
    // level higher. The third text must equal a page key exactly, including the doubled ampersand
    // in "Suche && Filter"; otherwise Seite_Zeigen finds no page and the previous one stays in
    // view.
    static const Knoten baum[] = {
        {1, "Stammdaten", nullptr},
        {2, "Firmendaten", "Firmendaten"},
        {2, "Grunddaten (Vorgabewerte)", "Grunddaten"},
        {2, "Reporte und Berichte", "Reporte"},
        {2, "Suche und Filter", "Suche && Filter"},
        {2, "Kunden und Interessenten", "Kunden"},
        {2, "Artikel", "Artikel"},
        {2, "Material", "Material"},
        {2, "Zeichnung", "Zeichnung"},
        {2, "Einkauf / Bestellung", "Einkauf"},
        {3, "Bedarfsliste", "Bedarfsliste"},
        {2, "Vorkalkulation", "Vorkalkulation"},
        {2, "Angebot", "Angebot"},
        {2, "Auftrag", "Auftrag"},
        {2, "Lieferschein", "Lieferschein"},
        {3, "Offene Arbeitsgänge", "Lieferschein - Offene Arbeitsgänge"},
        {2, "Fertigung", "Fertigung"},
        {2, "Rechnung", "Rechnung"},
        {2, "Mahnwesen", "Mahnwesen"},
        {2, "Disposition", "Disposition"},
        {3, "Terminierung", "Terminierung"},
        {2, "Betriebsdatenerfassung", "Betriebsdatenerfassung"},
        {2, "Planung", "Planung"},
        {2, "Versandauftrag", "Versandauftrag"},
        {1, "Maschinensteuerung", nullptr},
        {2, "Trumpf-Lasermaschinen", "Trumpf"},
        {1, "Anwender und Verzeichnisse", nullptr},
        {2, "Anwender und Verzeichnisse", "Anwender"},
        {1, "Lager", nullptr},
        {2, "Einstellungen und Buchungsgründe", "Buchungsgrund"},
        {2, "Chargen", "Chargen"},
        {2, "Inventur", "Inventur"},
        {1, "Basiswerte", nullptr},
        {2, "Artikeltypen", "Artikeltypen"},
        {2, "Rabattgruppen", "Rabattgruppen"},
        {2, "Vor- und Nachspanntexte", "Standard-Vorgabe Vor- und Nachspanntexte"},
        {2, "Versandarten", "Versandarten"},
        {2, "Lieferbedingungen", "Lieferbedingungen"},
        {2, "Zahlungsbedingungen", "Zahlungsbedingung"},
        {2, "Ereignisse und Reaktionen", "Ereignisse"},
        {2, "Lieferscheintypen (Lieferschein an Kunde)", "Lieferscheintypen (Lieferschein an Kunde)"},
        {1, "Dokumentenablage", nullptr},
        {2, "Dokumentenarten", "Dokumentenarten"},
        {2, "Formulare und Rubriken", "Formulare_Rubriken"},
        {1, "Barcode 1D-2D", nullptr},
        {2, "Barcode-Systemeinstellungen", "Barcode-Systemeinstellungen"},
        {2, "Barcode-Zuordnungen", "Barcode-Zuordnungen"},
        {1, "Vorgangsverwaltung", nullptr},
        {2, "Vorgangsverwaltung (Basiswerte)", "Vorgang-Basiswerte"},
        {1, "Auswertungen", nullptr},
        {2, "Auswertung Lieferungen", "Auswertung Lieferungen"},
        {1, "Übersichten", nullptr},
        {2, "Fertigungsübersicht", "Fertigungsübersicht"},
        {2, "Übersicht Kundenaufträge", "Übersicht Kundenaufträge"},
        {2, "Rechnungsübersicht (FiBu-Export)", "Rechnungsübersicht (FiBu-Export)"},
        {0, "A d m i n i s t r a t i o n", nullptr},
        {2, "Administratoreinstellungen", "Administratoreinstellungen"},
        {2, "E-Mail Konteneinstellung", "E-Mail Konteneinstellung"},
        {2, "FiBu / FiBu-Export", "FiBu-Export"},
        {3, "FiBu-Konten", "FiBu-Konten"},
    };
    const bool admin = _dataAdmin && _dataAdmin->Admin_Modus;
    fcTV_Menue->setUpdatesEnabled(false);
    fcTV_Menue->clear();
    // Holds the latest item of each level. "Bedarfsliste" on level 3 is attached to ebene[2],
    // which is "Einkauf / Bestellung" at that moment.
    QTreeWidgetItem* ebene[4] = {};
    bool uebergehen = false;
    for (const Knoten& k : baum) {
        int e = k.ebene;
        // Level 0 marks the heading of the administration block and is then treated as level 1.
        // Without administrator mode the heading and the entries after it are skipped,
        // "FiBu-Konten" on level 3 included, until a level 1 entry ends the skipping.
        if (e == 0) {
            // the administration only in administrator mode
            uebergehen = !admin;
            e = 1;
        } else if (e == 1) {
            uebergehen = false;
        }
        if (uebergehen)
            continue;
        auto* item = e == 1 ? new QTreeWidgetItem(fcTV_Menue) : new QTreeWidgetItem(ebene[e - 1]);
        item->setText(0, QString::fromUtf8(k.text));
        item->setData(0, kSeitenRolle, k.seite ? QString::fromUtf8(k.seite) : kGruppe);
        ebene[e] = item;
    }
    fcTV_Menue->expandAll();
    fcTV_Menue->setUpdatesEnabled(true);
    // Selecting the entry fires currentItemChanged, which sets the title and shows the page if
    // there is one.
    fcTV_Menue->setCurrentItem(fcTV_Menue->topLevelItem(0));
}

// Searches all levels by the visible label, not by the page key. "Anwender und Verzeichnisse"
// labels both a group and its page, so one text can match two entries; the first match is
// returned, or nullptr if there is none.
QTreeWidgetItem* TFSystemEinstellung::Knoten(const QString& Text) const
{
    const QList<QTreeWidgetItem*> l = fcTV_Menue->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
    return l.value(0);
}

void TFSystemEinstellung::Seite_Zeigen(const QString& Seite)
{
    // Group entries and unknown names have no page here, and the page in view stays.
    QWidget* s = m_seiten.value(Seite);
    if (!s)
        return;
    AdvOfficePager1->setCurrentWidget(s);
    // When the call does not come from the tree, no label is at hand and the page key itself
    // serves as title.
    if (!fcTV_Menue->currentItem() || fcTV_Menue->currentItem()->data(0, kSeitenRolle).toString() != Seite)
        ip_Seitentitel->SetTitle(Seite);
    // Goes through all entries, since a page may hold several containers.
    for (int i = 0; i < m_eingebettet.size(); ++i) {
        if (m_eingebettet[i].Seite == Seite)
            eingebettetZeigen(i);
    }
}

void TFSystemEinstellung::eingebettetZeigen(int Index)
{
    // Lets the page and its loading text be painted before the form is created, which may take a
    // while.
    QCoreApplication::processEvents();
    TEingebettet& e = m_eingebettet[Index];
    // A form is created once; coming back to the page finds it in the state it was left in.
    if (e.Formular)
        return;
    auto* hinweis = e.Container->findChild<QLabel*>(QStringLiteral("lbl_Laden"));
    // An unknown class is explained in the container as well as reported. The form pointer stays
    // empty, so the report comes again on each visit to the page.
    if (!Formularregister().vorhanden(e.Klasse)) {
        if (hinweis)
            hinweis->setText(_Nicht_Enthalten_Text(e.Klasse));
        _Nicht_Enthalten_Melden(e.Klasse);
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(e.Klasse, this);
    if (!f)
        return;
    e.Formular = f;
    if (hinweis)
        hinweis->hide();
    f->embedIn(e.Container);
    if (auto* l = qobject_cast<QBoxLayout*>(e.Container->layout()))
        l->addWidget(f, 1);
    f->setVisible(true);
}

// Also gives nullptr for a class whose page has not been shown yet, so callers must expect that.
mv::vcl::Form* TFSystemEinstellung::Eingebettete_Seite(const QString& Klasse) const
{
    for (const TEingebettet& e : m_eingebettet) {
        if (e.Klasse == Klasse)
            return e.Formular;
    }
    return nullptr;
}

// Can be called at any time: a record that is closed, empty or already in editing is left alone.
// Changes in unbound controls need this call, because Speichern collects the order texts only
// while the record is in editing.
void TFSystemEinstellung::systemBearbeiten()
{
    if (IBDS_System->active() && !IBDS_System->isEditing() && !IBDS_System->isEmpty())
        IBDS_System->edit();
}

// --- the order-text list -----------------------------------------------------------------

void TFSystemEinstellung::bestelltextLaden()
{
    if (!LV_BestellText)
        return;
    // Filling the list changes items too. The flag makes bestelltextGeaendert ignore that, so
    // loading does not put the system record into editing.
    m_bestelltextLaden = true;
    LV_BestellText->setUpdatesEnabled(false);
    LV_BestellText->clear();
    const QString gespeichert =
        IBDS_System->active() && !IBDS_System->isEmpty() ? IBDS_System->fieldByName(QStringLiteral("BESTELLTEXT")).asString() : QString();
    for (const Bestelltext::TEintrag& e : Bestelltext::Liste(gespeichert)) {
        auto* item = new QListWidgetItem(e.Name, LV_BestellText);
        // The entries can be ticked but not renamed, because their text is part of what is written
        // back.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(e.Gewaehlt ? Qt::Checked : Qt::Unchecked);
    }
    LV_BestellText->setUpdatesEnabled(true);
    m_bestelltextLaden = false;
}

void TFSystemEinstellung::bestelltextGeaendert()
{
    if (!m_bestelltextLaden)
        systemBearbeiten();
}

void TFSystemEinstellung::bestelltextVerschieben(int Richtung)
{
    // Direction 2 moves up, any other value down. From row 1 an upward move leads to row 0; from
    // row 0 it would lead to -1 and is ignored. With nothing selected, von is -1 and a downward
    // move would give the valid row 0, which is why von is tested separately.
    const int von = LV_BestellText->currentRow();
    const int nach = Richtung == 2 ? von - 1 : von + 1;
    if (von < 0 || nach < 0 || nach >= LV_BestellText->count())
        return;
    QListWidgetItem* item = LV_BestellText->takeItem(von);
    LV_BestellText->insertItem(nach, item);
    // Selects the moved entry again, so that repeated clicks keep moving the same one.
    LV_BestellText->setCurrentRow(nach);
    bestelltextGeaendert();
}

// --- saving ----------------------------------------------------------------------------------

bool TFSystemEinstellung::Speichern(bool Wiederoeffnen)
{
    if (!_dataGlobal)
        return false;
    const QString routine = QStringLiteral("TFSystemEinstellung._Daten_Speichern");
    // The list is not bound to the field, so its names and ticks are gathered in display order
    // before the record is written.
    if (IBDS_System->active() && IBDS_System->isEditing() && LV_BestellText) {
        QList<Bestelltext::TEintrag> liste;
        for (int i = 0; i < LV_BestellText->count(); ++i)
            liste.append({LV_BestellText->item(i)->text(), LV_BestellText->item(i)->checkState() == Qt::Checked});
        IBDS_System->fieldByName(QStringLiteral("BESTELLTEXT")).setAsString(Bestelltext::Text(liste));
    }
    // the record written and committed under the guard; refused, nothing
    // is written and it stays in editing with what was typed
    TErgebnis<> r = datensatz::satzSchreiben(IBDS_System);
    // Puts the window's own wording in front of a technical error and keeps the detail. Other
    // kinds of refusal keep their message.
    if (r.art() == TErgebnisBasis::Fehler)
        r = TErgebnis<>::Fehler(QStringLiteral("Die Systemeinstellungen konnten nicht gespeichert werden."), r.Detail());
    // A refused record ends the whole save here; the system parameters are then not written
    // either.
    if (!_Ergebnis_Zeigen(r, routine))
        return false;
    if (Wiederoeffnen) {
        // read anew what is stored now
        for (mv::db::Query* q : {IBDS_System, IBQry_Look_Waehrung, IBQry_Look_Land, IBQry_Look_Sprache,
                                 IBQry_Look_UstSatz, IBQry_Look_Warengruppe, IBQTextbausteine})
            q->close();
        datenOeffnen();
    }
    bool ok = true;
    if (_dataSystem) {
        // Each parameter has its own try block, so one that fails is reported and the rest are
        // still stored. The result then becomes false although the system record has already been
        // written.
        for (const TParameterFeld& p : m_parameter) {
            try {
                _dataSystem->_Set_SystemParameter(p.Name, _dataSystem->_Get_SystemParameter_Standardwert(p.Name),
                                                  p.Wert(), p.Bemerkung);
            } catch (const std::exception& e) {
                _Fehlermeldung(QStringLiteral("TFSystemEinstellung._Daten_Speichern"),
                                            QStringLiteral("Problem beim Speichern des Systemparameters ") + p.Name,
                                            QString(), &e);
                ok = false;
            }
        }
    }
    QCoreApplication::processEvents();
    return ok;
}

// Closing is disabled meanwhile because Speichern processes pending events, and a click on
// "Schließen" could otherwise be handled in the middle of the save. The embedded pages are asked
// to save even if the system record was refused. Pages never shown have a null form, for which the
// cast yields nullptr.
void TFSystemEinstellung::btn_DatenSpeichernClick()
{
    btnClose->setEnabled(false);
    Speichern(true);
    // every page created so far saves what it holds (a page with nothing
    // to save is no ISpeicherSeite)
    for (const TEingebettet& e : m_eingebettet)
        if (auto* seite = dynamic_cast<ISpeicherSeite*>(e.Formular.data()))
            seite->Seite_Speichern();
    btnClose->setEnabled(true);
}

void TFSystemEinstellung::doClose(mv::vcl::CloseAction& action)
{
    // Saves without reading the data again, since the queries are closed right after it.
    Speichern(false);
    for (mv::db::Query* q : {IBDS_System, IBQry_Look_Waehrung, IBQry_Look_Land, IBQry_Look_Sprache, IBQry_Look_UstSatz,
                             IBQry_Look_Warengruppe, IBQTextbausteine}) {
        // After a refused save the record is still in editing; it is cancelled so that closing can
        // go on, and what was typed is dropped.
        if (q->isEditing())
            q->cancel();
        q->close();
    }
    fensterbau::abschliessen(IBTransView);
    // The embedded forms are freed while the window still exists, and their entries are emptied so
    // that nothing reaches a freed form.
    for (TEingebettet& e : m_eingebettet) {
        if (e.Formular)
            e.Formular->free();
        e.Formular = nullptr;
    }
    // The program keeps the settings in memory, so they are loaded again for the other windows.
    // The loading of the parameters reports through the second result, which is shown separately.
    if (_dataGlobal) {
        TErgebnis<> parameter;
        _Ergebnis_Zeigen(_dataGlobal->_Systemeinstellungen_Laden(QString(), &parameter),
                         QStringLiteral("_dataGlobal._SystemParam_Einlesen"));
        _Ergebnis_Zeigen(parameter, QStringLiteral("_dataGlobal"));
        _Ergebnis_Zeigen(_dataGlobal->_Systemeinstellungen_Hinweis());
    }
    TFQuorForm_MV::doClose(action);
}

// --- standard texts --------------------------------------------------------------------------

void TFSystemEinstellung::textbausteineZeigen()
{
    static const char* const dokumente[] = {"ANGEBOT", "AUFTRAG", "LIEFERSCHEINKUNDE", "RECHNUNG",
                                            "ANFRAGE", "BESTELLUNG", "LIEFERSCHEINLIEFERANT"};
    // Without a row the editors are emptied instead of keeping the text shown before. Positions
    // whose editor was not created are skipped.
    const bool offen = IBQTextbausteine->active() && !IBQTextbausteine->isEmpty();
    for (int art = 0; art < 7; ++art) {
        for (int text = 0; text < 2; ++text) {
            QTextEdit* e = re_Standardtext[art][text];
            if (!e)
                continue;
            const QString feld = QLatin1String(dokumente[art]) + (text == 0 ? QStringLiteral("VORSPANN") : QStringLiteral("NACHSPANN"));
            mv::richtext::setRtf(e->document(), offen ? IBQTextbausteine->fieldByName(feld).asString() : QString());
        }
    }
}

// Belegart is the position in the list of document kinds, from 0; Textart is 1 for the opening and
// 2 for the closing text. Values without a flag column or table end the call.
void TFSystemEinstellung::Do_TextbausteinSetzen(int Belegart, int Textart, bool Entfernen)
{
    if (TTextbausteineDM::Flagspalte(Belegart).isEmpty() || TTextbausteineDM::Tabelle(Textart).isEmpty())
        return;
    // Number 0 stands for removing the standard text. A cancelled choice or a number that is not
    // numeric also gives 0, so the selection branch returns on it; otherwise cancelling would
    // remove the text.
    int nummer = 0;
    if (!Entfernen) {
        const TAuswahl a = _Formular_Auswaehlen(
            Textart == 1 ? QStringLiteral("TFVorspannListe") : QStringLiteral("TFNachspannListe"), this);
        nummer = a.Gewaehlt ? a.Nummer.trimmed().toInt() : 0;
        if (nummer <= 0)
            return;
    }
    _Ergebnis_Zeigen(_TextbausteineDM()->_Standardtext_Setzen(Belegart, Textart, nummer),
                     QStringLiteral("TFSystemEinstellung.Do_TextbausteinSetzen"));
    // An open query keeps its old result, so it has to run again before the editors can show the
    // new text.
    IBQTextbausteine->close();
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(IBQTextbausteine, QStringLiteral("Problem beim Öffnen der Textbausteine.")), QStringLiteral("_DatasetOpen"));
    textbausteineZeigen();
}

// --- time unit of pre-calculation ----------------------------------------------------------------

void TFSystemEinstellung::zeiteinheitKnopf()
{
    if (!AdvGlowBtn_FertigungszeitEinstellen)
        return;
    // The caption follows the unit stored in the system record. With an unknown unit the button is
    // disabled, as there is nothing to convert from.
    const Zeiteinheit::TEinheit e =
        Zeiteinheit::Einheit(IBDS_System->active() && !IBDS_System->isEmpty()
                                 ? IBDS_System->fieldByName(QStringLiteral("VORKALK_FZEIT_EINHEIT")).asString()
                                 : QString());
    AdvGlowBtn_FertigungszeitEinstellen->setText(Zeiteinheit::Knopftext(e));
    AdvGlowBtn_FertigungszeitEinstellen->setEnabled(e != Zeiteinheit::TEinheit::Unbekannt);
}

void TFSystemEinstellung::Fertigungszeit_Umstellen()
{
    // Pending changes are saved and the record is read again first, so the conversion starts from
    // stored values and not from half-typed ones. If the save fails, nothing is converted.
    if (!Speichern(true))
        return;
    // Checked here as well as on the button, because the record has just been read anew.
    if (Zeiteinheit::Einheit(IBDS_System->fieldByName(QStringLiteral("VORKALK_FZEIT_EINHEIT")).asString())
        == Zeiteinheit::TEinheit::Unbekannt) {
        mv::vcl::messageDlg(QStringLiteral("Die derzeitige Zeiteinheit ist im System nicht hinterlegt. Eine Umrechnung ist "
                                           "derzeit nicht möglich. Wenden Sie sich bitte umgehend an den Support."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Zeiteinheit der Einzelzeit in der Vorkalkulation wirklich "
                                           "ändern?\r\n\r\nAlle bestehenden Einzelzeiten in der Vorkalkulation werden in "
                                           "die neue Zeiteinheit umgerechnet. \r\n\r\nMöchten Sie den Vorgang fortsetzen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // unit and times are committed together, or both rolled back
    const TErgebnis<> r = Zeiteinheit::Umstellen(*IBDS_System, IBTransView);
    if (!r) {
        // Editing that the failed change left behind is cancelled first, since datenOeffnen keeps
        // a query that is still open as it is.
        if (IBDS_System->isEditing())
            IBDS_System->cancel();
        // read afresh: the window's datasets open again on what is stored
        datenOeffnen();
        // A real error is shown in one box with its technical detail; other refusals go through
        // the common display.
        if (r.art() == TErgebnisBasis::Fehler)
            mv::vcl::messageDlg(r.Meldung() + QStringLiteral("\r\n") + r.Detail(), mv::vcl::MsgType::Error,
                                mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellung.Fertigungszeit_Umstellen"));
        return;
    }
    // Opens what the change has closed and updates the button's caption to the new unit; the save
    // after it reads the data again.
    datenOeffnen();
    Speichern(true);
    mv::vcl::messageDlg(QStringLiteral("Die Einzelzeiten in der Vorkalkulation wurden in die neue Zeiteinheit "
                                       "umgerechnet."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
}
