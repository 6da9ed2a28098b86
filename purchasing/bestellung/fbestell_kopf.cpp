// The head of the purchase document form: the search field with the steps
// through the documents, "Neu" with the kind chooser, the document's
// deletion, the kind banner, the supplier with its terms and the head's
// fields with header, footer and internal texts.
#include "purchasing/bestellung/fbestell.h"
#include "core/forms/formdata.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/forms/satzoeffnen.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/lieferantenbewertungen.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/kopftextwahl.h"
#include "partners/daten/datalieferant.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "purchasing/daten/databestell.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Creates a control under its parent, names it and ties it to one field of the data source. The Qt
// parent owns the result. T must offer a constructor taking a QWidget* and a bind method.
template <class T>
T* gebundenFeld(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld)
{
    auto* w = benannt(new T(eltern), name);
    w->bind(ds, QLatin1String(feld));
    return w;
}

// The table name becomes part of the SQL text and cannot be a bound value, so it must be a
// constant from the code and never input. The query is returned unopened and belongs to besitzer.
mv::db::Query* nachschlageliste(QObject* besitzer, const char* name, const char* tabelle)
{
    auto* q = benannt(new mv::db::Query(besitzer), name);
    q->setSql(QStringLiteral("select x.NUMMER, x.BEZEICHNUNG from %1 x order by x.NUMMER").arg(QLatin1String(tabelle)));
    return q;
}

} // namespace

// --- kinds -------------------------------------------------------------------------------------

TFBestell::TBelegartAnzeige TFBestell::_Belegart_Darstellung(const QString& Belegart, const QString& MKKZ,
                                                             const QString& MKABRUF)
{
    // later matches override earlier ones, as the kind columns combine
    TBelegartAnzeige a;
    // The default title is set first because the assignments below carry a.Nummerntitel and
    // a.NummerOben over from the previous state. Each right-hand side is built completely before
    // it replaces a.
    a.Nummerntitel = QStringLiteral("Bestellnummer");
    const QString art = Belegart.trimmed().toUpper();
    if (art == QLatin1String("B"))
        a = {2, QStringLiteral("Bestellung"), QColor(245, 249, 250), Qt::black, a.Nummerntitel, 22};
    if (art == QLatin1String("A"))
        a = {1, QStringLiteral("Anfrage"), Qt::cyan, Qt::black, QStringLiteral("Anfragenummer"), 22};
    // For kind B with MKKZ J, a is first code 2 "Bestellung" and then becomes code 4
    // "Rahmenbestellung", keeping the title "Bestellnummer" and the 22. If MKABRUF is J as well,
    // the next test wins with code 3. Kind F is tested last and overrides both flags.
    if (MKKZ.trimmed().toUpper() == QLatin1String("J"))
        a = {4, QStringLiteral("Rahmenbestellung"), Qt::yellow, Qt::black, a.Nummerntitel, a.NummerOben};
    if (MKABRUF.trimmed().toUpper() == QLatin1String("J"))
        a = {3, QStringLiteral("Abrufbestellung"), Qt::green, Qt::white, a.Nummerntitel, a.NummerOben};
    if (art == QLatin1String("F"))
        a = {5, QStringLiteral("Anforderung"), QColor(128, 128, 192), Qt::white, QStringLiteral("Anforderungs-\nnummer"), 15};
    return a;
}

// --- the head's controls -------------------------------------------------------------------------

void TFBestell::kopfAufbauen()
{
    ip_Kopf->SetTitle(QStringLiteral("Bestellung"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Erfassen Sie hier Bestellungen bzw. Anfragen. Wählen Sie einen Lieferanten und fügen Sie entsprechend Artikel "
        "hinzu. Ist der gewünschte Lieferant vorhanden, werden die Lieferantendaten aus dem Lieferantenstamm automatisch "
        "eingesetzt. Selbstverständlich können Ansprechpartner und Bedingungen den aktuellen Erfordernissen angepasst "
        "werden. Es können neben Artikeln aus der Artikelliste auch Artikel aus Rahmenbestellungen oder der Bedarfsliste "
        "eingefügt werden. Des Weiteren können der Bestellung Materialien aus der Materialliste hinzugefügt werden."));

    // the search row stays; the head's fields below it can be folded away
    auto* kopf = benannt(new QWidget(pnl_Felder), "pnl_Kopf");
    // The cast is unchecked: pnl_Felder must have a QFormLayout by the time this runs.
    static_cast<QFormLayout*>(pnl_Felder->layout())->addRow(kopf);
    auto* kopfSpalte = new QVBoxLayout(kopf);
    kopfSpalte->setContentsMargins(0, 0, 0, 0);
    pnl_Kopfdaten = benannt(new QWidget(kopf), "pnl_Kopfdaten");
    auto* raster = new QGridLayout(pnl_Kopfdaten);
    raster->setContentsMargins(0, 0, 0, 0);

    // search row: number, "Aktualisieren", steps, "Neu", kind banner
    auto* suche = new QHBoxLayout;
    lbl_Nummer = benannt(new QLabel(QStringLiteral("Bestellnummer"), kopf), "lbl_Nummer");
    edSuchen = benannt(new QLineEdit(kopf), "edSuchen");
    // Digits or nothing can be typed, which is why BtSuchenClick converts the text without
    // checking the conversion.
    edSuchen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edSuchen));
    edSuchen->setMaximumWidth(120);
    // The filter brings F8 in this field to eventFilter, which opens the list of documents.
    edSuchen->installEventFilter(this);
    BtSuchen = fensterbau::knopf(kopf, QStringLiteral("BtSuchen"), QStringLiteral("Aktualisieren"));
    BtSuchen->setEnabled(false);
    btn_Vorheriger = fensterbau::knopf(kopf, QStringLiteral("btn_Vorheriger"), QStringLiteral("<"));
    btn_Vorheriger->setToolTip(QStringLiteral("Vorheriger Datensatz"));
    btn_Naechster = fensterbau::knopf(kopf, QStringLiteral("btn_Naechster"), QStringLiteral(">"));
    btn_Naechster->setToolTip(QStringLiteral("Nächster Datensatz"));
    btn_Neu = fensterbau::knopf(kopf, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Neu->setToolTip(QStringLiteral("Neuen Beleg anlegen"));
    lbl_Belegart = benannt(new QLabel(kopf), "lbl_Belegart");
    lbl_Belegart->setAutoFillBackground(true);
    lbl_Belegart->setMinimumWidth(180);
    lbl_Belegart->setAlignment(Qt::AlignCenter);
    {
        QFont f = lbl_Belegart->font();
        f.setBold(true);
        lbl_Belegart->setFont(f);
    }
    // the kind changed in place
    btn_BelegtypAendern = fensterbau::knopf(kopf, QStringLiteral("btn_BelegtypAendern"), QStringLiteral("Ändern"));
    btn_BelegtypAendern->setToolTip(QStringLiteral("Artikeltyp ändern"));
    ppm_BestellTyp = benannt(new QMenu(btn_BelegtypAendern), "ppm_BestellTyp");
    // The position in this list is what _Belegtyp_Aendern receives, and it is not the code of
    // _Belegart_Darstellung: "Anforderung" is 0 here but code 5 there, "Rahmenbestellung" 3 here
    // but code 4. The texts must equal the banner texts, since the menu finds the document's own
    // kind by comparing them.
    const QStringList arten{QStringLiteral("Anforderung"), QStringLiteral("Anfrage"), QStringLiteral("Bestellung"),
                            QStringLiteral("Rahmenbestellung"), QStringLiteral("Abrufbestellung")};
    for (int i = 0; i < arten.size(); ++i)
        ppm_BestellTyp
            ->addAction(arten.at(i), this, [this, i] { mv::vcl::guarded([this, i] { _Belegtyp_Aendern(i); }); })
            ->setObjectName(QStringLiteral("pmi_BestellTyp%1").arg(i));
    // the document's own kind is no change
    connect(ppm_BestellTyp, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : ppm_BestellTyp->actions())
            a->setEnabled(a->text() != lbl_Belegart->text());
    });
    btn_BelegtypAendern->setMenu(ppm_BestellTyp);
    btn_KopfEinAus = fensterbau::knopf(kopf, QStringLiteral("btn_KopfEinAus"), QString());
    btn_KopfEinAus->setToolTip(QStringLiteral("Kopfdaten ausblenden"));
    btn_KopfEinAus->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    for (QWidget* w : std::initializer_list<QWidget*>{btn_KopfEinAus, lbl_Nummer, edSuchen, BtSuchen, btn_Vorheriger,
                                                     btn_Naechster, btn_Neu})
        suche->addWidget(w);
    suche->addStretch(1);
    suche->addWidget(lbl_Belegart);
    suche->addWidget(btn_BelegtypAendern);
    kopfSpalte->addLayout(suche);
    kopfSpalte->addWidget(pnl_Kopfdaten);

    // Places label and field pairs three to a row, in columns 0/1, 2/3 and 4/5. The supplier takes
    // row 1 across all columns, so Datum goes to row 2 column 0, Kommission to column 2 and
    // Bestellart to column 4, after which spalte returns to 0 and zeile becomes 3.
    int zeile = 1, spalte = 0;
    const auto reihe = [&](const QString& titel, QWidget* w, const char* name) {
        auto* l = benannt(new QLabel(titel, kopf), name);
        l->setBuddy(w);
        // kopf is only the first parent. Adding to the grid layout moves label and field under
        // pnl_Kopfdaten, so btn_KopfEinAusClick hides them together with it.
        raster->addWidget(l, zeile, spalte);
        raster->addWidget(w, zeile, spalte + 1);
        if (spalte == 4) {
            spalte = 0;
            ++zeile;
        } else {
            spalte += 2;
        }
        return l;
    };

    // supplier with its list, its master and its name
    auto* lieferant = new QWidget(kopf);
    auto* lz = new QHBoxLayout(lieferant);
    lz->setContentsMargins(0, 0, 0, 0);
    ed_LIEFNR = gebundenFeld<mv::vcl::DBEdit>(lieferant, "ed_LIEFNR", ds_Kopf, "LIEFNR");
    ed_LIEFNR->setMaximumWidth(80);
    ed_LIEFNR->installEventFilter(this);
    btn_Lieferantenliste = fensterbau::knopf(lieferant, QStringLiteral("btn_Lieferantenliste"), QStringLiteral("F8"));
    btn_Lieferantenliste->setToolTip(QStringLiteral("Lieferant aus Lieferantenliste übernehmen"));
    btn_Lieferantenstamm = fensterbau::knopf(lieferant, QStringLiteral("btn_Lieferantenstamm"),
            QStringLiteral("Lieferantenstamm"));
    btn_Lieferantenstamm->setToolTip(QStringLiteral("in den Lieferantenstamm springen"));
    lbl_Lieferant = benannt(new QLabel(lieferant), "lbl_Lieferant");
    lz->addWidget(ed_LIEFNR);
    lz->addWidget(btn_Lieferantenliste);
    lz->addWidget(btn_Lieferantenstamm);
    lz->addWidget(lbl_Lieferant, 1);
    btnLiefbewert = fensterbau::knopf(lieferant, QStringLiteral("btnLiefbewert"),
            QStringLiteral("Lieferantenbewertungen"));
    // Stays disabled until liefbewertAnzeigen finds evaluations for the loaded document.
    btnLiefbewert->setEnabled(false);
    lz->addWidget(btnLiefbewert);
    raster->addWidget(benannt(new QLabel(QStringLiteral("Lieferant"), kopf), "lbl_LIEFNR"), zeile, 0);
    raster->addWidget(lieferant, zeile, 1, 1, 5);
    ++zeile;

    ed_DATUM = gebundenFeld<mv::vcl::DBDateEdit>(kopf, "ed_DATUM", ds_Kopf, "DATUM");
    reihe(QStringLiteral("Datum"), ed_DATUM, "lbl_DATUM");
    ed_KOMMISSION = gebundenFeld<mv::vcl::DBEdit>(kopf, "ed_KOMMISSION", ds_Kopf, "KOMMISSION");
    reihe(QStringLiteral("Kommission"), ed_KOMMISSION, "lbl_KOMMISSION");
    cb_BESTELLART = gebundenFeld<mv::vcl::DBComboBox>(kopf, "cb_BESTELLART", ds_Kopf, "BESTELLART");
    cb_BESTELLART->setItems({QStringLiteral("Brief"), QStringLiteral("E-Mail"), QStringLiteral("Fax"),
                             QStringLiteral("Persönlich"), QStringLiteral("Telefon")});
    reihe(QStringLiteral("Bestellart"), cb_BESTELLART, "lbl_BESTELLART");

    // who orders and who requested it: the users' names to choose from
    cb_BESTELLER = gebundenFeld<mv::vcl::DBComboBox>(kopf, "cb_BESTELLER", ds_Kopf, "BESTELLER");
    reihe(QStringLiteral("Besteller"), cb_BESTELLER, "lbl_BESTELLER");
    cb_ANGEFORDERT_USER = gebundenFeld<mv::vcl::DBComboBox>(kopf, "cb_ANGEFORDERT_USER", ds_Kopf, "ANGEFORDERT_USER");
    reihe(QStringLiteral("Angefordert von"), cb_ANGEFORDERT_USER, "lbl_ANGEFORDERT_USER");
    // choosing who orders or requests records who chose it
    for (mv::vcl::DBComboBox* c : {cb_BESTELLER, cb_ANGEFORDERT_USER}) {
        c->setEditableText(true);
        // textActivated comes from the user's choice and not from filling the box with a loaded
        // record, so merely showing a document does not change BEST_USER.
        connect(c, &QComboBox::textActivated, this, [this] {
            if (!qry_Kopf->active() || qry_Kopf->isEmpty())
                return;
            // A field can be written only in edit state. The record is not posted here; the change
            // waits for the form's next save.
            if (!qry_Kopf->isEditing())
                qry_Kopf->edit();
            qry_Kopf->fieldByName(QStringLiteral("BEST_USER")).setAsString(Aktueller_Anmeldename);
        });
    }
    cb_ANSPRECHPARTNER = gebundenFeld<mv::vcl::DBComboBox>(kopf, "cb_ANSPRECHPARTNER", ds_Kopf, "ANSPRECHPARTNER");
    cb_ANSPRECHPARTNER->setEditableText(true);
    reihe(QStringLiteral("Ansprechpartner"), cb_ANSPRECHPARTNER, "lbl_ANSPRECHPARTNER");

    cb_BRIEF_ANREDE = gebundenFeld<mv::vcl::DBComboBox>(kopf, "cb_BRIEF_ANREDE", ds_Kopf, "BRIEF_ANREDE");
    cb_BRIEF_ANREDE->setEditableText(true);
    reihe(QStringLiteral("Briefanrede"), cb_BRIEF_ANREDE, "lbl_BRIEF_ANREDE");

    // the terms from their lookups
    qry_Lieferbed = nachschlageliste(this, "qry_Lieferbed", "LIEFERBED");
    qry_Versandarten = nachschlageliste(this, "qry_Versandarten", "VERSANDARTEN");
    qry_Zahlungsziele = nachschlageliste(this, "qry_Zahlungsziele", "ZAHLUNGSZIELE");
    // Each lookup gets a data source of its own. The list shows BEZEICHNUNG, while NUMMER is the
    // key that connects it with the head's field.
    const auto bedingung = [&](const char* name, const char* feld, mv::db::Query* liste) {
        auto* quelle = new mv::db::DataSource(this);
        quelle->setDataSet(liste);
        auto* c = benannt(new mv::vcl::DBLookupComboBox(kopf), name);
        c->setListSource(quelle);
        c->setKeyField(QStringLiteral("NUMMER"));
        c->setListField(QStringLiteral("BEZEICHNUNG"));
        c->bind(ds_Kopf, QLatin1String(feld));
        return c;
    };
    cb_LIEFERBEDNR = bedingung("cb_LIEFERBEDNR", "LIEFERBEDNR", qry_Lieferbed);
    reihe(QStringLiteral("Lieferbedingung"), cb_LIEFERBEDNR, "lbl_LIEFERBEDNR");
    cb_VERSANDARTNR = bedingung("cb_VERSANDARTNR", "VERSANDARTNR", qry_Versandarten);
    reihe(QStringLiteral("Versandart"), cb_VERSANDARTNR, "lbl_VERSANDARTNR");
    cb_ZAHLZIELNR = bedingung("cb_ZAHLZIELNR", "ZAHLZIELNR", qry_Zahlungsziele);
    reihe(QStringLiteral("Zahlungsziel"), cb_ZAHLZIELNR, "lbl_ZAHLZIELNR");

    ed_WAEHRUNGNR = gebundenFeld<mv::vcl::DBEdit>(kopf, "ed_WAEHRUNGNR", ds_Kopf, "WAEHRUNGNR");
    reihe(QStringLiteral("Währung"), ed_WAEHRUNGNR, "lbl_WAEHRUNGNR");

    // what the document's life recorded: shown, not typed
    ed_BESTNRANFRAGE = gebundenFeld<mv::vcl::DBEdit>(kopf, "ed_BESTNRANFRAGE", ds_Kopf, "BESTNRANFRAGE");
    ed_BESTNRANFRAGE->setReadOnly(true);
    ed_BESTNRANFRAGE->setToolTip(QStringLiteral("Bestellung wurde aus Anfrage erzeugt.\nMit Doppelklick in Anfrage springen."));
    // A read-only edit has no double-click signal, so eventFilter catches the double click that
    // opens the enquiry.
    ed_BESTNRANFRAGE->installEventFilter(this);
    reihe(QStringLiteral("Aus Anfrage"), ed_BESTNRANFRAGE, "lbl_BESTNRANFRAGE");
    ed_DRUCKDATUM = gebundenFeld<mv::vcl::DBDateEdit>(kopf, "ed_DRUCKDATUM", ds_Kopf, "DRUCKDATUM");
    ed_DRUCKDATUM->setReadOnly(true);
    reihe(QStringLiteral("Gedruckt am"), ed_DRUCKDATUM, "lbl_DRUCKDATUM");
    ed_LIEFERMAHNUNGSDATUM =
        gebundenFeld<mv::vcl::DBDateEdit>(kopf, "ed_LIEFERMAHNUNGSDATUM", ds_Kopf, "LIEFERMAHNUNGSDATUM");
    ed_LIEFERMAHNUNGSDATUM->setReadOnly(true);
    reihe(QStringLiteral("Letzte Liefermahnung"), ed_LIEFERMAHNUNGSDATUM, "lbl_LIEFERMAHNUNGSDATUM");
    // a frame order's term in a row of its own under them (hidden on other
    // documents, so that the head takes no more rows than it shows)
    spalte = 0;
    ++zeile;
    ed_MKLAUFZEITVON = gebundenFeld<mv::vcl::DBDateEdit>(kopf, "ed_MKLAUFZEITVON", ds_Kopf, "MKLAUFZEITVON");
    // The labels are kept as members because _Belegart_Anzeigen has to hide them along with their
    // fields.
    lbl_MKLAUFZEITVON = reihe(QStringLiteral("Laufzeitbeginn"), ed_MKLAUFZEITVON, "lbl_MKLAUFZEITVON");
    ed_MKLAUFZEITBIS = gebundenFeld<mv::vcl::DBDateEdit>(kopf, "ed_MKLAUFZEITBIS", ds_Kopf, "MKLAUFZEITBIS");
    lbl_MKLAUFZEITBIS = reihe(QStringLiteral("Laufzeitende"), ed_MKLAUFZEITBIS, "lbl_MKLAUFZEITBIS");

    // header and footer text, internal remark on pages of their own
    auto* texte = benannt(new QWidget(pc_Details), "TSVorspannNachspann");
    auto* tv = new QVBoxLayout(texte);
    // each text with the button that picks a standard text
    const auto textkopf = [&](const QString& titel, const char* name) {
        auto* z = new QHBoxLayout;
        z->addWidget(new QLabel(titel, texte));
        z->addStretch(1);
        auto* b = fensterbau::knopf(texte, QLatin1String(name), titel);
        z->addWidget(b);
        tv->addLayout(z);
        return b;
    };
    btn_Vorspann = textkopf(QStringLiteral("Vorspanntext"), "btn_Vorspann");
    mm_VORSPANN = gebundenFeld<mv::vcl::DBMemo>(texte, "mm_VORSPANN", ds_Kopf, "VORSPANN");
    tv->addWidget(mm_VORSPANN);
    btn_Nachspann = textkopf(QStringLiteral("Nachspann"), "btn_Nachspann");
    mm_NACHSPANN = gebundenFeld<mv::vcl::DBMemo>(texte, "mm_NACHSPANN", ds_Kopf, "NACHSPANN");
    tv->addWidget(mm_NACHSPANN);
    for (mv::vcl::DBMemo* m : {mm_VORSPANN, mm_NACHSPANN}) {
        m->setToolTip(QStringLiteral("bearbeiten mit F2"));
        // Routes F2 in these memos to eventFilter, which opens the text in the separate editor and
        // saves the document if that is confirmed.
        m->installEventFilter(this);
    }
    pc_Details->addTab(texte, QStringLiteral("Vorspanntext / Nachspanntext"));
    auto* bemerkung = benannt(new QWidget(pc_Details), "TSBemerkungIntern");
    auto* bv = new QVBoxLayout(bemerkung);
    mm_BEMERKUNGINTERN = gebundenFeld<mv::vcl::DBMemo>(bemerkung, "mm_BEMERKUNGINTERN", ds_Kopf, "BEMERKUNGINTERN");
    bv->addWidget(mm_BEMERKUNGINTERN);
    pc_Details->addTab(bemerkung, QStringLiteral("Bemerkung (intern)"));
    // the remark's page shows whether it holds text
    connect(mm_BEMERKUNGINTERN, &QPlainTextEdit::textChanged, this, [this] { bemerkungAnzeigen(); });
    pc_Details->show();

    // Not all of these columns have a control here: BEST_USER is set by the two choosers above,
    // DMS_GRUPPE_NR by Pruefen, and BELEGART, MKKZ and MKABRUF decide the kind.
    for (const char* spalte :
         {"LIEFNR", "DATUM", "KOMMISSION", "BESTELLART", "BESTELLER", "ANGEFORDERT_USER", "BEST_USER", "ANSPRECHPARTNER",
          "BRIEF_ANREDE", "LIEFERBEDNR", "VERSANDARTNR", "ZAHLZIELNR", "WAEHRUNGNR", "MKLAUFZEITVON", "MKLAUFZEITBIS",
          "BESTNRANFRAGE", "DRUCKDATUM", "LIEFERMAHNUNGSDATUM", "VORSPANN", "NACHSPANN", "BEMERKUNGINTERN", "BELEGART",
          "MKKZ", "MKABRUF", "MKBESTNR", "DMS_GRUPPE_NR"})
        Spalte_Schreiben(QLatin1String(spalte));

    connect(edSuchen, &QLineEdit::textChanged, this,
            [this](const QString& t) { BtSuchen->setEnabled(!t.trimmed().isEmpty()); });
    // Return calls the method directly and so also works on an empty field, where the button is
    // disabled. That is the case BtSuchenClick answers with its message.
    connect(edSuchen, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { BtSuchenClick(); }); });
    connect(BtSuchen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtSuchenClick(); }); });
    connect(btn_Vorheriger, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_VorherigerClick(); }); });
    connect(btn_Naechster, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_NaechsterClick(); }); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Beleg_Neu(-1); }); });
    connect(btn_KopfEinAus, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_KopfEinAusClick(); }); });
    connect(btn_Vorspann, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_VorspannClick(); }); });
    connect(btn_Nachspann, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_NachspannClick(); }); });
    connect(btnLiefbewert, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnLiefbewertClick(); }); });
    connect(btn_Lieferantenliste, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_LieferantenlisteClick(); }); });
    connect(btn_Lieferantenstamm, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_LieferantenstammClick(); }); });
    // Leaving the field also ends the editing when nothing was typed. The number is therefore
    // compared with the one lieferantAnzeigen stored: with supplier 512 shown, tabbing through
    // does nothing, while typing 600 calls _Lieferant_Setzen(600). An empty field fails the
    // conversion and is ignored.
    connect(ed_LIEFNR, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            bool ok = false;
            const int nr = ed_LIEFNR->text().trimmed().toInt(&ok);
            if (ok && nr != lbl_Lieferant->property("LiefNr").toInt())
                _Lieferant_Setzen(nr);
        });
    });
    connect(cb_ANSPRECHPARTNER, &QComboBox::textActivated, this, [this](const QString& name) {
        mv::vcl::guarded([this, name] {
            // the letter salutation of the chosen contact
            const QVariant anrede = cb_ANSPRECHPARTNER->property("Anreden").toMap().value(name);
            if (!anrede.isValid() || !qry_Kopf->active() || qry_Kopf->isEmpty())
                return;
            if (!qry_Kopf->isEditing())
                qry_Kopf->edit();
            qry_Kopf->fieldByName(QStringLiteral("BRIEF_ANREDE")).setAsString(anrede.toString());
        });
    });
    // The shortcuts press the buttons instead of calling the methods, so they do nothing while a
    // button is disabled: F5 has no effect with an empty number field, and Alt with an arrow key
    // has none without a document.
    auto* vorher = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(vorher, &QShortcut::activated, btn_Vorheriger, &QPushButton::click);
    auto* weiter = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(weiter, &QShortcut::activated, btn_Naechster, &QPushButton::click);
    auto* aktualisieren = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(aktualisieren, &QShortcut::activated, BtSuchen, &QPushButton::click);
}

// --- new record, save and display -----------------------------------------------------------------

void TFBestell::Neu_Vorbelegen(mv::db::DataSet& Kopf)
{
    // a purchase order typed in; its number is drawn when it is saved
    if (!_dataBestell)
        return;
    // Kind B with both flags N is an ordinary order, the same combination _Bestellung_Neu passes.
    const TErgebnis<QVariantMap> vorgaben =
        _dataBestell->_Belegkopf_Vorgaben(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"));
    if (!_Ergebnis_Zeigen(vorgaben, QStringLiteral("_Get_Textbaustein")))
        return;
    // The keys of the map are used as field names, so the defaults may contain only columns that
    // the head's query has.
    const QVariantMap& w = *vorgaben;
    for (auto it = w.cbegin(); it != w.cend(); ++it)
        Kopf.fieldByName(it.key()).setValue(it.value());
}

// More than a check: it stores the open position and gives a head without BESTNR its number. True
// lets the saving go on, which includes the cases with nothing to number: no record open or a
// number already there. False means that no number could be assigned.
bool TFBestell::Pruefen()
{
    _Positionen_Speichern();
    if (!_dataBestell || !qry_Kopf->active() || qry_Kopf->isEmpty()
        || !qry_Kopf->fieldByName(QStringLiteral("BESTNR")).isNull())
        return true;
    try {
        const int nr = _dataBestell->_BestKopf_Get_NextNummer();
        qry_Kopf->edit();
        qry_Kopf->fieldByName(QStringLiteral("BESTNR")).setAsInteger(nr);
        // A document group is drawn only if the head has none, so one already assigned is kept.
        if (qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).isNull() && _dataGlobal)
            qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).setAsInteger(_dataGlobal->_Get_DMS_GruppenNummer());
        qry_Kopf->post();
        return true;
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qry_Kopf, QStringLiteral("TFBestell.Speichern"),
                                                QStringLiteral("Es konnte keine neue Bestell-Nr. vergeben werden."),
                                                QString(), &ex);
        return false;
    }
}

// Marks the reload caused by a change notice, so that Satz_Geladen does not discard a position
// that is being typed. The rollback object restores the flag on every way out, including an
// exception from the base.
void TFBestell::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    const QScopedValueRollback<bool> halten(m_positionHalten, true);
    TFBelegfenster::Aenderung_Gemeldet(Aenderung);
}

// in place of the document base's: the positions are read here, in the
// order the head's display needs
void TFBestell::Satz_Geladen()
{
    // Brings the whole window into line with the head record, or with none. The order matters:
    // _Belegart_Anzeigen looks at QBestpos to decide about the supplier list, so the positions
    // must have been read before it.
    const int nr = BestNr();
    // Without a document the search field keeps its text, so a number the user has typed is not
    // wiped out.
    if (nr > 0)
        edSuchen->setText(QString::number(nr));
    pc_Details->setEnabled(nr > 0);
    for (QPushButton* b : {btn_BelegLoeschen, btn_Kopieren, btnDrucken, AdvGlowBtn_Vorgang, BtLieferschein, btnRechnung,
                           btn_Vorheriger, btn_Naechster, btn_BelegtypAendern})
        b->setEnabled(nr > 0);
    lieferantAnzeigen();
    // a position being typed stays through a notice (posting it reads them)
    if (!m_positionHalten || !QBestpos->active() || !QBestpos->isEditing())
        _Positionen_Laden();
    _Belegart_Anzeigen();
    liefbewertAnzeigen();
    // The fields are touched only when a record is there. A text of nothing but spaces counts as
    // empty, and one of the two texts is enough to colour the tab.
    const bool texte = !qry_Kopf->active() || qry_Kopf->isEmpty()
                           ? false
                           : !qry_Kopf->fieldByName(QStringLiteral("VORSPANN")).asString().trimmed().isEmpty()
                                 || !qry_Kopf->fieldByName(QStringLiteral("NACHSPANN")).asString().trimmed().isEmpty();
    // The page is found through the memo's parent, so the colouring does not depend on the order
    // in which the tabs were added.
    const int seite = pc_Details->indexOf(mm_VORSPANN->parentWidget());
    pc_Details->tabBar()->setTabTextColor(seite, texte ? Qt::darkBlue : palette().color(QPalette::WindowText));
    bemerkungAnzeigen();
    qvFormData_ESB->ESB_Aktualisieren(1);
}

void TFBestell::bemerkungAnzeigen()
{
    // Reads the editor and not the field, so the icon follows the typing before anything is saved.
    // Spaces alone count as no remark.
    const bool text = !mm_BEMERKUNGINTERN->toPlainText().trimmed().isEmpty();
    pc_Details->setTabIcon(pc_Details->indexOf(mm_BEMERKUNGINTERN->parentWidget()),
                           style()->standardIcon(text ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileIcon));
}

// Shows the kind of the loaded document and switches what depends on it. It also stores the code
// in m_code, which _Lieferant_Setzen later uses to recognise a call-off, so it has to run after
// each load.
void TFBestell::_Belegart_Anzeigen()
{
    const bool kopf = qry_Kopf->active() && !qry_Kopf->isEmpty();
    const auto f = [this](const char* n) { return qry_Kopf->fieldByName(QLatin1String(n)).asString(); };
    const TBelegartAnzeige a =
        kopf ? _Belegart_Darstellung(f("BELEGART"), f("MKKZ"), f("MKABRUF")) : TBelegartAnzeige{};
    m_code = a.Code;
    // an empty banner takes the window's colour
    QPalette p = lbl_Belegart->palette();
    // Without a document, or for an unknown kind with neither flag set, the colours are default
    // QColor objects. These are invalid, so the window's own colours step in.
    p.setColor(QPalette::Window, a.Hintergrund.isValid() ? a.Hintergrund : palette().color(QPalette::Window));
    p.setColor(QPalette::WindowText, a.Schrift.isValid() ? a.Schrift : palette().color(QPalette::WindowText));
    lbl_Belegart->setPalette(p);
    lbl_Belegart->setText(a.Text);
    lbl_Nummer->setText(a.Nummerntitel.isEmpty() ? QStringLiteral("Bestellnummer") : a.Nummerntitel);
    // Code 4 is the blanket order, with its term and its call-offs; below, code 3 is the call-off,
    // which may lead to its blanket order, and code 1 the enquiry, which may become an order.
    const bool rahmen = a.Code == 4;
    for (QWidget* w : std::initializer_list<QWidget*>{ed_MKLAUFZEITVON, ed_MKLAUFZEITBIS, lbl_MKLAUFZEITVON,
                                                     lbl_MKLAUFZEITBIS})
        w->setVisible(rahmen);
    btn_Abrufe->setEnabled(rahmen);
    btn_Rahmenbestellung->setEnabled(a.Code == 3);
    btn_AnfrageBestellung->setEnabled(a.Code == 1);
    // a call-off's supplier comes from its blanket orders once it has positions
    btn_Lieferantenliste->setEnabled(!(a.Code == 3 && QBestpos->active() && !QBestpos->isEmpty()));
}

// Handles keys, double clicks and drops for the controls that installed this form as their filter.
// True ends the event here; whatever is not handled goes to the base class. The barcode fields
// come first because their prefix letters must be swallowed before a field sees them.
bool TFBestell::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    if (barcodeTaste(Objekt, Ereignis))
        return true;
    if (Objekt == ed_BESTNRANFRAGE && Ereignis->type() == QEvent::MouseButtonDblClick) {
        mv::vcl::guarded([this] { ed_BESTNRANFRAGEDblClick(); });
        return true;
    }
    // F8 is used up in the supplier field even when the list is disabled, as on a call-off that
    // already has positions.
    if ((Objekt == edSuchen || Objekt == ed_LIEFNR) && Ereignis->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_F8) {
        // F8: the list of documents, or the supplier list when it may be used
        if (Objekt == edSuchen)
            mv::vcl::guarded([this] { _Beleg_Auswaehlen(); });
        else if (btn_Lieferantenliste->isEnabled())
            btn_Lieferantenliste->click();
        return true;
    }
    // Without a document number F2 is not handled here and continues to the base class, since
    // there is no document to save the text to.
    if ((Objekt == mm_VORSPANN || Objekt == mm_NACHSPANN) && Ereignis->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_F2 && BestNr() > 0) {
        // the text in the editor of the program's texts
        mv::vcl::guarded([this, Objekt] {
            // The editor gets the head's query and the field name to work on, so the local text is
            // not read afterwards. Only mrOk leads to saving.
            const bool nachspann = Objekt == mm_NACHSPANN;
            const QString titel = lbl_Belegart->text() + QLatin1Char(' ') + QString::number(BestNr())
                                  + (nachspann ? QStringLiteral(": Nachspanntext bearbeiten")
                                               : QStringLiteral(": Vorspanntext bearbeiten"));
            QString text;
            if (_Text_Bearbeiten(this, titel, titel, titel, nullptr, 1, qry_Kopf,
                                 nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN"), text)
                == mv::vcl::mrOk)
                Speichern();
        });
        return true;
    }
    if (Objekt == brBestpos && (Ereignis->type() == QEvent::DragEnter || Ereignis->type() == QEvent::DragMove)) {
        // QDragEnterEvent derives from QDragMoveEvent, so this one cast is valid for both event
        // types tested above.
        auto* e = static_cast<QDragMoveEvent*>(Ereignis);
        // Both events are answered here, with or without usable data, so the cursor shows at once
        // whether a drop would take over requirements into a loaded document.
        if (BestNr() > 0 && !TBedarfsuebernahme::_Gezogene_Anforderungen(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    if (Objekt == brBestpos && Ereignis->type() == QEvent::Drop) {
        auto* e = static_cast<QDropEvent*>(Ereignis);
        // The numbers are copied out of the event before anything else runs, because its mime data
        // belongs to the drag. A drop without requirements is left to the grid.
        const QList<int> nummern = TBedarfsuebernahme::_Gezogene_Anforderungen(e->mimeData());
        if (nummern.isEmpty())
            return false;
        e->acceptProposedAction();
        mv::vcl::guarded([this, nummern] { _Anforderungen_Uebernehmen(nummern); });
        return true;
    }
    if (Objekt == brBestpos && Ereignis->type() == QEvent::KeyPress) {
        // the position text in its editor (F6 and F7 are the window's)
        if (static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_F2) {
            mv::vcl::guarded([this] { _Positionstext_Bearbeiten(); });
            return true;
        }
        if (static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_Insert) {
            mv::vcl::guarded([this] { _Leere_Position_Anlegen(); });
            return true;
        }
    }
    return TFBelegfenster::eventFilter(Objekt, Ereignis);
}

// Opens the enquiry this order came from in a window of its own and returns that window, or null
// if the field is empty. The current document stays loaded.
TFBestell* TFBestell::ed_BESTNRANFRAGEDblClick()
{
    const QString nr = ed_BESTNRANFRAGE->text().trimmed();
    if (nr.isEmpty())
        return nullptr;
    // the enquiry is the new window's own key, read while it is made
    TFBestell* f = _Formular_Mit_Schluessel<TFBestell>(parentWidget(), TFormularSchluessel(nr));
    f->show();
    return f;
}

// --- search and steps ----------------------------------------------------------------------------

void TFBestell::BtSuchenClick()
{
    // The common way to load by number: the list, the steps and the deletion put a number into
    // edSuchen and then call this. Converting to int and back drops leading zeros, so 0042 is
    // looked up as 42.
    const QString text = edSuchen->text().trimmed();
    if (text.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Bestellnummer ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        edSuchen->setFocus();
        return;
    }
    // not found: the kit tells "Bestellung <n> ist nicht vorhanden."
    Laden(QString::number(text.toInt()));
    edSuchen->setFocus();
}

// Lets the user pick a document from the list, which is filled before it is shown. An empty number
// means that nothing was picked, and the window stays as it is.
void TFBestell::_Beleg_Auswaehlen()
{
    auto* liste = mv::vcl::createForm<TFBestLst>(this);
    liste->_Einkaufsbelege_Ermitteln();
    const QString nr = _Auswahl_Modal(liste).Nummer.trimmed();
    if (nr.isEmpty())
        return;
    edSuchen->setText(nr);
    BtSuchenClick();
}

// Steps from the loaded document, not from a number typed in the meantime. Direction 2 is the
// previous and 3 the next one, as the two button methods pass them.
void TFBestell::blaettern(quint8 Richtung)
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataGlobal)
        return;
    const TErgebnis<QString> schluessel =
        _dataGlobal->_Datensatz_Blaettern(Richtung, QStringLiteral("BESTKOPF"), QStringLiteral("BESTNR"), QString::number(nr));
    // A valid but empty key means that there is no document in this direction; the window then
    // stays on the current one.
    if (!_Hinweis_Zeigen(schluessel) || schluessel->trimmed().isEmpty())
        return;
    edSuchen->setText(schluessel->trimmed());
    BtSuchenClick();
}

void TFBestell::btn_VorherigerClick()
{
    blaettern(2);
}

void TFBestell::btn_NaechsterClick()
{
    blaettern(3);
}

// --- new and deleted documents -------------------------------------------------------------------

bool TFBestell::belegkopfAnlegen(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, int LiefNr)
{
    // Unsaved changes are stored before the new head is made. If that fails, nothing is created
    // and the user keeps the document with its changes.
    if (!_dataBestell || (Geaendert() && !Speichern()))
        return false;
    // The blanket order remembered for the previous document must not pass its terms to the new
    // one; _Lieferant_Setzen uses a number above 0.
    m_rahmenNr = -1;
    const TErgebnis<int> kopf = _dataBestell->_Belegkopf_Anlegen(Belegart, MKKZ, MKABRUF, LiefNr);
    // the failure with the retry message
    if (!_Ergebnis_Zeigen(kopf, QStringLiteral("T_dataBestell._Belegkopf_Anlegen()")))
        return false;
    const int nr = *kopf;
    edSuchen->setText(QString::number(nr));
    // The head already exists under its number at this point. Loading it through the normal way
    // brings the window's display up to date; false here means that it could not be shown, not
    // that it was not created.
    if (!_Beleg_Laden(nr))
        return false;
    ed_LIEFNR->setFocus();
    return true;
}

// Asks for the kind and creates the document. LiefNr is handed through unchanged; the "Neu" button
// passes -1 because no supplier is chosen yet.
bool TFBestell::_Beleg_Neu(int LiefNr)
{
    pc_Details->setEnabled(false);
    auto* wahl = mv::vcl::createForm<TFBestellNeu>(this);
    wahl->showModal();
    // The choice is read before free, after which the dialog must not be touched. The values are
    // the codes of _Belegart_Darstellung: 1 enquiry, 2 order, 3 call-off, 4 blanket order, 5
    // requisition; anything else counts as cancelled.
    const int art = wahl->Belegart();
    wahl->free();
    switch (art) {
    case 1:
        return _Anfrage_Neu(LiefNr);
    case 2:
        return _Bestellung_Neu(LiefNr);
    case 3:
        return _Abrufbestellung_Neu(LiefNr);
    case 4:
        return _Rahmenbestellung_Neu(LiefNr);
    case 5:
        return _Anforderung_Neu(LiefNr);
    default:
        // cancelled: the area stays as the loaded document has it
        pc_Details->setEnabled(BestNr() > 0);
        return false;
    }
}

// This and the following four methods differ only in the kind and its two flags, MKKZ and MKABRUF.
// The combination must match what _Belegart_Darstellung evaluates, or the new document would
// appear under another kind.
bool TFBestell::_Bestellung_Neu(int LiefNr)
{
    return belegkopfAnlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), LiefNr);
}

bool TFBestell::_Anfrage_Neu(int LiefNr)
{
    return belegkopfAnlegen(QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("N"), LiefNr);
}

bool TFBestell::_Anforderung_Neu(int LiefNr)
{
    return belegkopfAnlegen(QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("N"), LiefNr);
}

// A blanket order has no kind letter of its own: it is kind B with MKKZ set to J.
bool TFBestell::_Rahmenbestellung_Neu(int LiefNr)
{
    return belegkopfAnlegen(QStringLiteral("B"), QStringLiteral("J"), QStringLiteral("N"), LiefNr);
}

// A call-off is likewise kind B, marked by MKABRUF set to J.
bool TFBestell::_Abrufbestellung_Neu(int LiefNr)
{
    return belegkopfAnlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"), LiefNr);
}

// Deletes the loaded document after confirmation and moves to the one before it. The positions
// must be gone first; the method does not remove them itself but asks the user to.
void TFBestell::btn_BelegLoeschenClick()
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell || !_dataGlobal)
        return;
    if (QBestpos->active() && !QBestpos->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte erst Bestellpositionen löschen."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    const QString art = Belegart();
    const QString wort = art == QLatin1String("B")   ? QStringLiteral("Bestellung")
                         : art == QLatin1String("A") ? QStringLiteral("Anfrage")
                                                     : QString();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie ") + wort + QLatin1Char(' ') + QString::number(nr)
                                + QStringLiteral(" wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The neighbour is determined while the document still exists, since the step starts from its
    // number.
    const TErgebnis<QString> davor =
        _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("BESTKOPF"), QStringLiteral("BESTNR"), QString::number(nr));
    // A failed search for the neighbour is shown but does not stop the deletion; vorher is then
    // empty, just as for the first document.
    _Hinweis_Zeigen(davor);
    const QString vorher = davor.wertOder(QString()).trimmed();
    // what the window holds of the document is dropped with it
    Abbrechen();
    if (!_Ergebnis_Zeigen(_dataBestell->_Belegkopf_Loeschen(nr), QStringLiteral("TFBestell.btn_BelegLoeschenClick")))
        return;
    // Reached only after the deletion succeeded. The number of the previous document is what
    // BtSuchenClick reads next.
    edSuchen->setText(vorher);
    if (vorher.isEmpty()) {
        // no document before it: the window shows none
        qry_Kopf->close();
        Satz_Geladen();
    }
    BtSuchenClick();
}

// --- supplier ------------------------------------------------------------------------------------

void TFBestell::lieferantAnzeigen()
{
    // A closed or empty query counts as supplier 0, as does an empty field. The method can
    // therefore be called in any state of the window.
    const int nr = qry_Kopf->active() && !qry_Kopf->isEmpty()
                       ? qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger()
                       : 0;
    // Stored even when it is 0, because two places rely on it as the last supplier shown: the edit
    // field's handler, to tell a real change from mere leaving, and _Lieferant_Setzen, to restore
    // the number after a refusal.
    lbl_Lieferant->setProperty("LiefNr", nr);
    lbl_Lieferant->clear();
    if (nr <= 0 || !_dataBestell)
        return;
    lbl_Lieferant->setText(_dataBestell->_Lieferant_Anschrift(nr));
}

// Puts a supplier into the head with everything that follows from it: terms, contacts, positions
// and notices. Returns false, with the old supplier kept, if there is no record or the supplier is
// blocked. The head is posted on success, so the caller finds it out of edit state.
bool TFBestell::_Lieferant_Setzen(int LiefNr)
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return false;
    // The new object is not assigned here although _dataLieferant is used right below, so its
    // constructor has to set that pointer. The form as parent owns it.
    if (!_dataLieferant)
        new T_dataLieferant(this);
    // a block that could not be read takes the supplier no more than a block
    const TErgebnis<bool> gesperrt = _dataLieferant->_Lieferant_Gesperrt(QString::number(LiefNr));
    // There are three outcomes: the answer could not be read, blocked, or not blocked. The value
    // is looked at only if there is one, and the first two refuse the supplier with different
    // messages.
    if (!gesperrt || *gesperrt) {
        if (gesperrt)
            mv::vcl::messageDlg(
                QStringLiteral("Der Lieferant ist gesperrt.\r\nBitte wählen Sie einen anderen Lieferanten aus."),
                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(gesperrt, QStringLiteral("T_dataLieferant._Lieferant_Gesperrt()"));
        // the head keeps the supplier it had
        const int bisher = lbl_Lieferant->property("LiefNr").toInt();
        // The bound field may already hold the refused number if it was typed. It goes back to the
        // last shown supplier, or to NULL if there was none.
        if (qry_Kopf->isEditing())
            qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).setValue(bisher > 0 ? QVariant(bisher) : QVariant());
        ed_LIEFNR->clear();
        return false;
    }
    // -1 stands for "nothing found"; if all three keep it, the head's terms are not touched below.
    int lieferbed = -1, versandart = -1, zahlziel = -1;
    // the terms that could not be read stay as they are, as for a supplier without terms
    _Ergebnis_Zeigen(_dataLieferant->_Lieferant_Get_Bedingungen(LiefNr, lieferbed, versandart, zahlziel),
                     QStringLiteral("T_dataLieferant._Lieferant_Get_Bedingungen()"));
    if (!qry_Kopf->isEditing())
        qry_Kopf->edit();
    // Numbers of 0 and below are written as NULL, so a missing term is stored as empty and not as
    // a reference to a number 0.
    const auto setzen = [this](const char* feld, int wert) {
        qry_Kopf->fieldByName(QLatin1String(feld)).setValue(wert > 0 ? QVariant(wert) : QVariant());
    };
    qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).setAsInteger(LiefNr);
    // the terms of an existing supplier
    if (lieferbed >= 0 || versandart >= 0 || zahlziel >= 0) {
        // One term found is enough to write all three. With 3, -1 and 0 the delivery term becomes
        // 3, and the shipping and payment terms are emptied, so nothing of the previous supplier's
        // terms remains.
        setzen("LIEFERBEDNR", lieferbed);
        setzen("VERSANDARTNR", versandart);
        setzen("ZAHLZIELNR", zahlziel);
    }
    // a call-off takes the one set of terms of its blanket order, if set so
    const bool rahmenBedingungen =
        m_code == 3 && m_rahmenNr > 0 && _dataGlobal
        && _dataGlobal->BEDINGUNGEN_RAHMENBESTELLUNG.trimmed().toUpper() == QLatin1String("J")
        && _dataBestell->_Rahmen_Bedingungen(m_rahmenNr, lieferbed, zahlziel, versandart);
    // These values overwrite the supplier's own terms written just above. The lookup has put them
    // into the same three variables, and it takes them in another order than
    // _Lieferant_Get_Bedingungen: payment comes before shipping there.
    if (rahmenBedingungen) {
        setzen("LIEFERBEDNR", lieferbed);
        setzen("VERSANDARTNR", versandart);
        setzen("ZAHLZIELNR", zahlziel);
    }
    // The head is stored before its positions are changed, so both carry the same supplier when
    // the positions are read again.
    qry_Kopf->post();
    if (rahmenBedingungen)
        mv::vcl::messageDlg(QStringLiteral("Der Lieferant wurde aus der Rahmenbestellung übernommen und\r\nkann ab jetzt "
                                           "nicht mehr geändert werden.\r\n\r\nDieser Abrufbestellung können nur noch "
                                           "Positionen aus Rahmen-\r\nbestellungen mit diesem Lieferanten hinzugefügt "
                                           "werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Also renews the stored supplier number, so that leaving the edit field afterwards does not
    // start the whole change again.
    lieferantAnzeigen();
    ansprechpartnerFuellen();
    // the positions follow the head's supplier
    if (QBestpos->active() && !QBestpos->isEmpty() && _dataBestell) {
        // A position still being edited is stored before the supplier is changed for all of them;
        // the change goes past the open query, which is why the positions are read again
        // afterwards.
        _Positionen_Speichern();
        _Ergebnis_Zeigen(_dataBestell->_Positionen_Lieferant_Setzen(BestNr(), LiefNr, Belegart()),
                         QStringLiteral("T_dataBestell._BestPos_Speichern()"));
        _Positionen_Laden();
    }
    // the supplier's automatic notices for orders and for enquiries
    const QString art = Belegart();
    if (_dataGlobal && (art == QLatin1String("B") || art == QLatin1String("A")))
        _dataGlobal->_Check_AutoHinweis_Lief(LiefNr, art == QLatin1String("B") ? QStringLiteral("LiefBest")
                                                                             : QStringLiteral("LiefAnfrage"));
    return true;
}

// Replaces the supplier with one from the list. The question about overwriting comes only if the
// head already has a supplier; a cancelled list or a "no" leaves everything as it was.
void TFBestell::btn_LieferantenlisteClick()
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return;
    const std::optional<TLieferantGewaehlt> gewaehlt = _Lieferant_Waehlen();
    if (!gewaehlt)
        return;
    const int nr = gewaehlt->LiefNr;
    if (qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger() > 0
        && mv::vcl::messageDlg(QStringLiteral("Soll der bestehende Lieferant ersetzt werden ?\r\n(Dabei werden evtl. "
                                              "Bestelltext, Preise, Konto u. Steuer überschrieben!)"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (!_Lieferant_Setzen(nr))
        return;
    // _Lieferant_Setzen has posted the head, so it must be put into edit state again. The contact
    // is emptied because it belonged to the previous supplier.
    qry_Kopf->edit();
    qry_Kopf->fieldByName(QStringLiteral("ANSPRECHPARTNER")).setAsString(QString());
    qry_Kopf->post();
    ed_KOMMISSION->setFocus();
}

void TFBestell::btn_LieferantenstammClick()
{
    const int nr = qry_Kopf->active() && !qry_Kopf->isEmpty() ? qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger()
                                                              : 0;
    if (nr > 0)
        _Satzfenster_Oeffnen(QStringLiteral("TFLieferst"), QString::number(nr));
}

// Fills the contact box for the head's supplier and stores the matching salutations with it.
// Without a supplier both become empty. If a name occurs twice, the list shows it twice but the
// map keeps the later salutation.
void TFBestell::ansprechpartnerFuellen()
{
    const int nr = qry_Kopf->active() && !qry_Kopf->isEmpty() ? qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger()
                                                              : 0;
    QStringList namen;
    QVariantMap anreden;
    if (nr > 0 && _dataBestell)
        for (const auto& [name, anrede] : _dataBestell->_Lieferant_Ansprechpartner(nr)) {
            namen << name;
            anreden.insert(name, anrede);
        }
    cb_ANSPRECHPARTNER->setItems(namen);
    cb_ANSPRECHPARTNER->setProperty("Anreden", anreden);
}

// --- head panel, texts and evaluations ------------------------------------------------------------

void TFBestell::btn_KopfEinAusClick()
{
    // The panel's visibility is the state itself, so there is no flag to keep in step. Tooltip and
    // icon describe what the next click will do.
    const bool zeigen = !pnl_Kopfdaten->isVisible();
    pnl_Kopfdaten->setVisible(zeigen);
    btn_KopfEinAus->setToolTip(zeigen ? QStringLiteral("Kopfdaten ausblenden") : QStringLiteral("Kopfdaten einblenden"));
    btn_KopfEinAus->setIcon(style()->standardIcon(zeigen ? QStyle::SP_TitleBarShadeButton : QStyle::SP_TitleBarUnshadeButton));
}

// Shared by both text buttons; Nachspann selects the footer, otherwise the header is meant. A
// cancelled choice or an unreadable text leaves the head unchanged.
void TFBestell::kopftextWaehlen(bool Nachspann)
{
    if (BestNr() <= 0 || !_dataBestell)
        return;
    TKopftextWahl wahl;
    if (!_Kopftext_Auswaehlen(this, Nachspann, wahl))
        return;
    QString text;
    if (!_dataBestell->_Kopftext_Lesen(Nachspann, wahl.Nummer, text))
        return;
    // the picked text replaces the head's text
    if (!qry_Kopf->isEditing())
        qry_Kopf->edit();
    qry_Kopf->fieldByName(Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN")).setAsString(text);
    // The change is saved straight away, together with anything else still unsaved in the head.
    Speichern();
}

void TFBestell::btn_VorspannClick()
{
    kopftextWaehlen(false);
}

void TFBestell::btn_NachspannClick()
{
    kopftextWaehlen(true);
}

void TFBestell::liefbewertAnzeigen()
{
    const int nr = BestNr();
    // The head's field is read only if a document is loaded, so a closed query is not touched.
    const int lieferant = nr > 0 ? qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger() : 0;
    int anzahl = 0;
    if (nr >= 1) {
        if (!_dataLieferant)
            new T_dataLieferant(this);
        TLiefBewertFilter filter;
        // The count is limited by supplier and document together, the same range
        // btnLiefbewertClick opens, so the number on the button fits the list behind it.
        filter.LiefNr = lieferant;
        filter.BestNr = QString::number(nr);
        const TErgebnis<int> gezaehlt = _dataLieferant->_LIEFBEWERT_ANZAHL(filter);
        _Ergebnis_Zeigen(gezaehlt, QStringLiteral("_LIEFBEWERT_ANZAHL"));
        // A count that could not be read is reported and then treated as 0, which leaves the
        // button disabled.
        anzahl = gezaehlt.wertOder(0);
    }
    btnLiefbewert->setText(anzahl > 0 ? QStringLiteral("Lieferantenbewertungen (") + QString::number(anzahl)
                                            + QLatin1Char(')')
                                      : QStringLiteral("Lieferantenbewertungen"));
    btnLiefbewert->setEnabled(anzahl > 0);
}

// Opens the evaluations of this document and returns their window, or null if no document is
// loaded or the area gives no window.
QWidget* TFBestell::btnLiefbewertClick()
{
    const int nr = BestNr();
    if (nr <= 0)
        return nullptr;
    const QString klasse = QStringLiteral("TFLiefBewert");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return nullptr;
    // the supplier and this document as the evaluations' range
    TBewertungsbereich bereich;
    bereich.LiefNr = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asString().trimmed();
    bereich.BestNr = QString::number(nr);
    mv::vcl::Form* f = Schnittstelle<ILieferantenbewertungen>().Bewertungen_Zeigen(bereich);
    if (!f)
        return nullptr;
    // When the evaluations' window is gone, the document is loaded again, which also renews the
    // count on the button. This happens only while the same document is shown: if the user has
    // moved from 100 to 101 meanwhile, 101 stays.
    const QPointer<TFBestell> fenster(this);
    connect(f, &QObject::destroyed, this, [fenster, nr] {
        if (fenster && fenster->BestNr() == nr)
            mv::vcl::guarded([&fenster, nr] { fenster->_Beleg_Laden(nr); });
    });
    return f;
}
